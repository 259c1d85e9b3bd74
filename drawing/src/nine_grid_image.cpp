/*
 * Cuts a picture marked with guide pixels into nine pieces and draws them to fill a rectangle,
 * with the corners at their own size and the edges and centre tiled. Load runs Split for each
 * given state image: GuideScanner finds the guides, LocatePieces turns them into rectangles, and
 * CutPiece stores each usable one as PNG bytes. DrawPieces uses the rectangle from SetRect and the
 * GridPieceDrawing inside each piece, which decodes the PNG on first use and keeps the bitmap and
 * brush.
 */
#include "drawing/nine_grid_image.h"

#include "drawing/gx_brush.h"
#include "drawing/gx_graphics.h"
#include "drawing/gx_image.h"

using namespace Gdiplus;

namespace zelvor {

namespace {

// The present flag only says that a rectangle was worked out; its size can still be zero or
// negative, which CutPiece rejects.
struct PieceRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool present = false;
};

class GuideScanner {
 public:
  GuideScanner(const GxBitmap& bitmap, int width, int height) : bitmap_(bitmap), width_(width), height_(height) {}

  bool IsGuide(int x, int y) const {
    // The scans run as far as x equal to the width or y equal to the height, so this check must
    // come before the pixel read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return bitmap_.BitmapGetPixel(x, y) == kGridGuideColor;
  }
  // First x from 1 up to the width with a guide in row y, or -1.
  int FirstInRow(int y) const {
    for (int x = 1; x <= width_; ++x)
      if (IsGuide(x, y)) return x;
    return -1;
  }
  int LastInRow(int y) const {
    for (int x = width_; x >= 1; --x)
      if (IsGuide(x, y)) return x;
    return -1;
  }
  int FirstInColumn(int x) const {
    for (int y = 1; y <= height_; ++y)
      if (IsGuide(x, y)) return y;
    return -1;
  }
  int LastInColumn(int x) const {
    for (int y = height_; y >= 1; --y)
      if (IsGuide(x, y)) return y;
    return -1;
  }

 private:
  // Held by reference, so the bitmap must outlive the scanner.
  const GxBitmap& bitmap_;
  int width_, height_;
};

PieceRect Piece(int x, int y, int w, int h) { return PieceRect{x, y, w, h, true}; }

// The nine rectangles, each computed from the ones before it.
void LocatePieces(const GuideScanner& scan, int W, int H, PieceRect r[kGridPieceCount]) {
  // Row 1 and column 1 hold the guides for the top-left piece. With W = 12 and guides at x = 4 and
  // x = 8 in row 1, w1 is 3, the top-right piece starts at x = 9 with width 3, and the top edge
  // starts at x = 5 with width 3.
  int gx = scan.FirstInRow(1);
  int gy = scan.FirstInColumn(1);
  // Without a guide the top-left piece spans the whole width, and the w1 != W tests below then
  // skip the right corners.
  int w1 = gx > 0 ? gx - 1 : W;
  int h1 = gy > 0 ? gy - 1 : H;
  r[kGridTopLeft] = Piece(0, 0, w1, h1);

  if (h1 != H) {
    int y = scan.LastInColumn(1);
    r[kGridBottomLeft] = Piece(0, y + 1, w1, H - y - 1);
  }
  if (w1 != W) {
    int x = scan.LastInRow(1);
    int rightGuide = scan.FirstInColumn(W - 1);
    int h3 = rightGuide > 0 ? rightGuide - 1 : H;
    r[kGridTopRight] = Piece(x + 1, 0, W - x - 1, h3);
  }
  if (h1 != H && w1 != W) {
    int y = scan.LastInColumn(W - 1);
    // Shares the column of the top-right piece, so that piece must be set first.
    if (y > 0) r[kGridBottomRight] = Piece(r[kGridTopRight].x, y + 1, r[kGridTopRight].w, H - y - 1);
  }

  // Absent corners count as 0 x 0.
  auto w = [&](int i) { return r[i].present ? r[i].w : 0; };
  auto h = [&](int i) { return r[i].present ? r[i].h : 0; };
  int h2 = h(kGridBottomLeft), w2 = w(kGridBottomLeft);
  int w3 = w(kGridTopRight), h3 = h(kGridTopRight);
  int w4 = w(kGridBottomRight), h4 = h(kGridBottomRight);
  // These sizes may be negative: with no guides and H = 12, the left edge gets 12 - 0 - 1 - 14 =
  // -3 and is later dropped.
  r[kGridLeftEdge] = Piece(0, h1 + 2, w1, H - h2 - 1 - (h1 + 2));
  r[kGridTopEdge] = Piece(w1 + 2, 0, W - w3 - 1 - (w1 + 2), h3);
  r[kGridRightEdge] = Piece(W - w3, h3 + 2, w3, H - h4 - 1 - (h3 + 2));
  r[kGridBottomEdge] = Piece(w2 + 2, H - h4, W - w4 - 1 - (w2 + 2), h4);
  r[kGridCentre] = Piece(w1 + 2, h1 + 2, W - w3 - 1 - (w1 + 2), H - h2 - 1 - (h1 + 2));
}

// A piece outside the picture or of no area is absent rather than an error.
GridPiece CutPiece(const GxBitmap& picture, const PieceRect& r, int W, int H) {
  GridPiece piece;
  if (!r.present || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > W || r.y + r.h > H) return piece;
  GxBitmap area;
  if (!picture.CloneBitmapAreaI(r.x, r.y, r.w, r.h, PixelFormat32bppARGB, area)) return piece;
  piece.png = area.SaveImageToStream(kGxPngFormat);
  if (!piece.png.empty()) {
    piece.width = r.w;
    piece.height = r.h;
  }
  return piece;
}

void DrawCorner(GxGraphics& graphics, const GridPiece& piece, int x, int y) {
  const GxBitmap* bitmap = piece.drawing.Bitmap(piece);
  if (bitmap == nullptr) return;
  // The explicit size keeps the bitmap's resolution from scaling it.
  graphics.DrawImageRect(*bitmap, static_cast<float>(x), static_cast<float>(y), static_cast<float>(piece.width),
                         static_cast<float>(piece.height));
}

// Tiles the piece over the area, its first tile at the area's top-left corner.
void FillTiled(GxGraphics& graphics, const GridPiece& piece, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  GxTextureBrush* brush = piece.drawing.BrushAt(piece, static_cast<float>(x), static_cast<float>(y));
  if (brush == nullptr) return;
  graphics.FillRectangle(*brush, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h));
}

}  // namespace

GridPieceDrawing& GridPieceDrawing::operator=(const GridPieceDrawing&) {
  // The cached bitmap and brush belong to the old PNG, so assignment drops them instead of
  // copying; they are rebuilt on the next draw.
  bitmap_ = GxBitmap();
  brush_ = GxTextureBrush();
  return *this;
}

const GxBitmap* GridPieceDrawing::Bitmap(const GridPiece& piece) {
  if (bitmap_.IsEmpty() && (piece.png.empty() || !bitmap_.CreateBitmapFromStream(piece.png))) return nullptr;
  return &bitmap_;
}

GxTextureBrush* GridPieceDrawing::BrushAt(const GridPiece& piece, float x, float y) {
  if (brush_.IsEmpty()) {
    const GxBitmap* bitmap = Bitmap(piece);
    if (bitmap == nullptr || !brush_.CreateTexture(*bitmap, WrapModeTile)) return nullptr;
  }
  // The brush is reused, so the shift from the last draw must be cleared before the new one, or
  // the two would add up.
  if (!brush_.ResetTextureTransform() || !brush_.TranslateTextureTransform(x, y)) return nullptr;
  return &brush_;
}

bool NineGridImage::Split(GxBytes imageBytes, GridPieceList& pieces) {
  pieces.clear();
  GxBitmap picture;
  if (!picture.CreateBitmapFromStream(imageBytes)) return false;
  int W = static_cast<int>(picture.GetImageWidth());
  int H = static_cast<int>(picture.GetImageHeight());
  if (W <= 0 || H <= 0) return false;
  GuideScanner scan(picture, W, H);
  PieceRect rects[kGridPieceCount];
  LocatePieces(scan, W, H, rects);
  pieces.reserve(kGridPieceCount);
  // An absent piece is pushed too, so list positions keep matching the kGrid indexes.
  for (const PieceRect& r : rects) pieces.push_back(CutPiece(picture, r, W, H));
  return true;
}

bool NineGridImage::Load(GxBytes normal, std::optional<GxBytes> hover, std::optional<GxBytes> pressed,
                         std::optional<GxBytes> disabled, std::optional<int> givenNumberA,
                         std::optional<int> givenNumberB) {
  loaded = 0;
  numberA = givenNumberA.value_or(kGridDefaultNumberA);
  numberB = givenNumberB.value_or(kGridDefaultNumberB);
  GridPieceList& first = statePieces[kFrameNormal];
  if (!Split(normal, first) || first.size() != kGridPieceCount) {
    first.clear();
    return false;
  }
  // Results are not checked: a state image that cannot be decoded leaves an empty list, and Load
  // still succeeds.
  if (hover) Split(*hover, statePieces[kFrameHover]);
  if (pressed) Split(*pressed, statePieces[kFramePressed]);
  if (disabled) Split(*disabled, statePieces[kFrameDisabled]);
  loaded = 1;
  return true;
}

void NineGridImage::SetRect(int left, int top, int w, int h) {
  x = left;
  y = top;
  width = w;
  height = h;
}

void NineGridImage::DrawPieces(GxGraphics& graphics, const GridPieceList& pieces) const {
  if (pieces.size() != kGridPieceCount) return;
  const int X = x, Y = y, Wd = width, Hd = height;
  auto w = [&](int i) { return pieces[i].width; };
  auto h = [&](int i) { return pieces[i].height; };

  DrawCorner(graphics, pieces[kGridTopLeft], X, Y);
  DrawCorner(graphics, pieces[kGridBottomLeft], X, Y + Hd - h(kGridBottomLeft));
  DrawCorner(graphics, pieces[kGridTopRight], X + Wd - w(kGridTopRight), Y);
  DrawCorner(graphics, pieces[kGridBottomRight], X + Wd - w(kGridBottomRight), Y + Hd - h(kGridBottomRight));

  int w1 = w(kGridTopLeft), h1 = h(kGridTopLeft), w2 = w(kGridBottomLeft), h2 = h(kGridBottomLeft);
  int w3 = w(kGridTopRight), h3 = h(kGridTopRight), w4 = w(kGridBottomRight), h4 = h(kGridBottomRight);
  // An edge fills what the corners leave: with Wd = 100 and top corners 3 wide, the top edge
  // starts at X + 3 and is 94 wide.
  FillTiled(graphics, pieces[kGridLeftEdge], X, Y + h1, w(kGridLeftEdge), Hd - h1 - h2);
  FillTiled(graphics, pieces[kGridTopEdge], X + w1, Y, Wd - w1 - w3, h(kGridTopEdge));
  FillTiled(graphics, pieces[kGridRightEdge], X + Wd - w(kGridRightEdge), Y + h3, w(kGridRightEdge), Hd - h3 - h4);
  FillTiled(graphics, pieces[kGridBottomEdge], X + w1, Y + Hd - h(kGridBottomEdge), Wd - w2 - w4,
            h(kGridBottomEdge));
  FillTiled(graphics, pieces[kGridCentre], X + w1, Y + h1, Wd - w1 - w3, Hd - h1 - h2);
}

}  // namespace zelvor

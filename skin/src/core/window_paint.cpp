// Painting of a skinned top-level window.
//
// A full repaint draws the whole client image into the back buffer, keeps the caption band and
// the status bar as they are before their contents are drawn (the two caches), and copies the
// finished image into the frame copy that child controls repaint from. Every later change of
// one part (caption text, a caption button's hover step or pressed look, a status pane)
// restores that part from its cache, draws it again and blits only its rectangle, so a hover
// fade never redraws the window.
#include "skin/window_paint.h"

#include <algorithm>
#include <cstdint>

#include "drawing/drawing.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"

using namespace Gdiplus;

namespace zelvor {
namespace {

// The frame outline: a dark outer line and a light inner one, both translucent.
constexpr float kFrameOuterRadius = 7;
constexpr float kFrameInnerRadius = 6;
constexpr float kFrameOuterWidth = 2;
constexpr int kFrameAlpha = 180;
constexpr int kFrameBand = 10;  // the outline lies within this many pixels of the edges

// The caption gloss without a client fill: white fading out down the caption band.
constexpr int kCaptionGlossAlpha = 150;

// Caption text: where it sits after the frame, and the icon before it.
constexpr int kCaptionTextInsetX = 6;
constexpr int kCaptionTextInsetY = 1;
constexpr int kCaptionTextRightGap = 10;
constexpr int kCaptionTextHeight = 42;
constexpr int kCaptionIconSize = 17;
constexpr int kCaptionTextAfterIcon = 20;
constexpr int kCaptionTextWithoutIcon = -3;
constexpr int kCaptionTextDown = 3;
constexpr int kCaptionGlowScale = 4;
constexpr int kCaptionOutlineSpread = 1;

// Caption buttons.
constexpr float kButtonCornerRadius = 1;
constexpr float kCloseCornerRadius = 5;
constexpr int kHoverShadeShare = 5;       // the dark under-layer has alpha / 5
constexpr float kHoverEdgeShare = 0.8f;   // the light edge: alpha · 0.8, over 80 % of the height
constexpr COLORREF kCloseHoverColor = 0x0000FF;
constexpr int kButtonGlossAlpha = 50;
constexpr int kFirstSeparatorAlpha = 100;
constexpr int kSeparatorAlpha = 60;
constexpr int kSeparatorBottomInset = 4;
constexpr int kPressedShadeAlpha = 80;
constexpr int kPressedLightAlpha = 5;
constexpr int kClosePressedLightAlpha = 30;

// Status panes.
constexpr int kPaneGlossTopAlpha = 60;
constexpr int kPaneGlossBottomAlpha = 10;
constexpr float kPaneIconShare = 0.7f;  // an icon as tall as the bar is shrunk to 70 % of it
constexpr int kPaneIconInset = 2;
constexpr int kPaneTextAfterIcon = 5;
constexpr int kPaneTextInset = 3;
constexpr int kPaneTextDown = 2;
constexpr int kPaneGlowScale = 4;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

enum BackgroundMode { kModeFadedLeft = 0, kModeFadedRight = 1, kModeCentred = 2, kModeStretched = 3, kModeTiled = 4 };

// Colours with "none" read as -1, as the records and options hold them.
int Signed(COLORREF color) { return static_cast<int>(color); }

// The window's DC for the length of one blit.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd, HDC given = nullptr, bool clipped = false)
      : hwnd_(hwnd), owned_(given == nullptr), dc_(clipped ? GetClippedDc(hwnd, given) : given ? given : GetDC(hwnd)) {}
  ~WindowDc() {
    if (owned_ && dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND hwnd_;
  bool owned_;
  HDC dc_;
};

void CopyArea(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY) {
  if (target && source && width > 0 && height > 0) BitBlt(target, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
}

void BlitToWindow(const SkinWindowRecord& record, int x, int y, int width, int height) {
  WindowDc window(record.hwnd);
  CopyArea(window.Get(), x, y, width, height, record.backBufferDc, x, y);
}

// GDI+ drawing straight into the back buffer's DIB bits. Wine's GDI+ draws onto a DC through a
// temporary bitmap that it blends back on every call; on an image over the same bits it
// writes in place, several times faster for the small fills of a fade step.
class BackBufferCanvas {
 public:
  explicit BackBufferCanvas(HDC backBuffer) {
    DIBSECTION dib = {};
    if (GetObjectW(GetCurrentObject(backBuffer, OBJ_BITMAP), sizeof dib, &dib) == sizeof dib &&
        dib.dsBm.bmBits != nullptr && dib.dsBm.bmBitsPixel == 32) {
      width_ = dib.dsBm.bmWidth;
      height_ = dib.dsBm.bmHeight;
      stride_ = dib.dsBm.bmWidthBytes;
      top_ = static_cast<BYTE*>(dib.dsBm.bmBits);
      // A bottom-up DIB starts with its last row.
      if (dib.dsBmih.biHeight > 0) {
        top_ += static_cast<ptrdiff_t>(height_ - 1) * stride_;
        stride_ = -stride_;
      }
      GdiFlush();
      // GDI+ leaves premultiplied pixels in a DIB it draws on through a DC; PARGB keeps that.
      if (pixels_.CreateBitmapFromScan0(width_, height_, stride_, PixelFormat32bppPARGB, top_))
        graphics_.GetImageGraphicsContext(pixels_);
    }
    if (graphics_.IsEmpty()) {
      top_ = nullptr;
      graphics_.CreateFromHDC(backBuffer);
    }
  }
  GxGraphics& Graphics() { return graphics_; }

  // Strokes a path that runs along the edges of the image, drawing it once into each of four
  // edge bands. Wine's GDI+ fills a stroke through a buffer the size of its bounds, which for
  // a frame outline is the whole window; the bands keep each buffer small. The pixels are the
  // same: each band is a view of the same bits with the same geometry.
  void StrokeAlongEdges(const GxPen& pen, const GxPath& path, int band) {
    if (top_ == nullptr || 2 * band >= width_ || 2 * band >= height_) {
      graphics_.DrawPath(pen, path);
      return;
    }
    const RECT bands[] = {{0, 0, width_, band},
                          {0, height_ - band, width_, height_},
                          {0, band, band, height_ - band},
                          {width_ - band, band, width_, height_ - band}};
    for (const RECT& r : bands) {
      GxBitmap view;
      GxGraphics graphics;
      BYTE* first = top_ + static_cast<ptrdiff_t>(r.top) * stride_ + static_cast<ptrdiff_t>(r.left) * 4;
      if (!view.CreateBitmapFromScan0(r.right - r.left, r.bottom - r.top, stride_, PixelFormat32bppPARGB, first) ||
          !graphics.GetImageGraphicsContext(view))
        continue;
      graphics.SetSmoothingMode(graphics_.GetSmoothingMode());
      graphics.TranslateWorldTransform(static_cast<float>(-r.left), static_cast<float>(-r.top));
      graphics.DrawPath(pen, path);
    }
  }

  // What GraphicsClear does with an opaque colour, written directly.
  void ClearOpaque(COLORREF color) {
    if (top_ == nullptr) {
      graphics_.GraphicsClear(ToArgb(color));
      return;
    }
    uint32_t argb = ToArgb(color);
    for (int y = 0; y < height_; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(top_ + static_cast<ptrdiff_t>(y) * stride_);
      std::fill(row, row + width_, argb);
    }
  }

 private:
  GxBitmap pixels_;  // outlives graphics_, which draws on it
  GxGraphics graphics_;
  BYTE* top_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

// The graphics a painter draws with: the caller's during a full repaint, otherwise its own
// on the back buffer, flushed before the painter reads the DC with GDI again.
class PainterGraphics {
 public:
  PainterGraphics(const SkinWindowRecord& record, GxGraphics* given, bool intoBackBufferOnly) {
    if (intoBackBufferOnly && given != nullptr) {
      graphics_ = given;
    } else {
      own_.emplace(record.backBufferDc);
      graphics_ = &own_->Graphics();
    }
  }
  GxGraphics& operator*() const { return *graphics_; }
  GxGraphics* operator->() const { return graphics_; }
  void Flush() { graphics_->Flush(FlushIntentionSync); }

 private:
  std::optional<BackBufferCanvas> own_;
  GxGraphics* graphics_;
};

// Puts an area of a cache back into the back buffer before a painter draws over it; GDI
// finishes the copy before GDI+ draws on the same bits.
void RestoreArea(const SkinWindowRecord& record, HDC cache, int x, int y, int width, int height, int cacheX,
                 int cacheY) {
  CopyArea(record.backBufferDc, x, y, width, height, cache, cacheX, cacheY);
  GdiFlush();
}

// Brushes and pens of a vertical gradient from `top` at y0 to `bottom` at y1.
bool MakeVerticalGradient(GxLinearGradientBrush& brush, float y0, float y1, ARGB top, ARGB bottom) {
  return brush.CreateLineBrush(PointF(0, y0), PointF(0, y1), top, bottom);
}

void FillRectVertical(GxGraphics& graphics, float x, float y, float width, float height, float y0, float y1, ARGB top,
                      ARGB bottom) {
  GxLinearGradientBrush brush;
  if (MakeVerticalGradient(brush, y0, y1, top, bottom)) graphics.FillRectangle(brush, x, y, width, height);
}

void FillPathVertical(GxGraphics& graphics, const GxPath& path, float y0, float y1, ARGB top, ARGB bottom) {
  GxLinearGradientBrush brush;
  if (MakeVerticalGradient(brush, y0, y1, top, bottom)) graphics.FillPath(brush, path);
}

void StrokePathVertical(GxGraphics& graphics, const GxPath& path, float y0, float y1, ARGB top, ARGB bottom) {
  GxLinearGradientBrush brush;
  GxPen pen;
  if (MakeVerticalGradient(brush, y0, y1, top, bottom) && pen.CreatePen2(brush, 1.0f)) graphics.DrawPath(pen, path);
}

void StrokeLineVertical(GxGraphics& graphics, float x, float y0, float y1, ARGB top, ARGB bottom) {
  GxLinearGradientBrush brush;
  GxPen pen;
  if (MakeVerticalGradient(brush, y0, y1, top, bottom) && pen.CreatePen2(brush, 1.0f))
    graphics.DrawLine(pen, x, y0, x, y1);
}


void StrokeFrame(BackBufferCanvas& canvas, float x, float y, float width, float height, float radius, ARGB color,
                 float penWidth) {
  GxPath path;
  GxPen pen;
  if (path.CreatePath() && AddRoundRect(path, x, y, width, height, radius) && pen.CreatePen1(color, penWidth))
    canvas.StrokeAlongEdges(pen, path, kFrameBand);
}

// --- Background --------------------------------------------------------------------------

// Tiles across the top of the client area, every second tile mirrored, as a texture brush in
// WrapModeTileFlipX lays them out.
void DrawMirroredTiles(GxGraphics& graphics, GxBytes image, int imageWidth, int imageHeight, int width) {
  for (int x = 0, tile = 0; x < width; x += imageWidth, ++tile) {
    if (tile % 2 == 0) {
      DrawPicture(graphics, image, static_cast<float>(x), 0, static_cast<float>(imageWidth),
                  static_cast<float>(imageHeight));
      continue;
    }
    GraphicsState state = graphics.SaveGraphics();
    graphics.TranslateWorldTransform(static_cast<float>(x + imageWidth), 0);
    graphics.ScaleWorldTransform(-1, 1);
    DrawPicture(graphics, image, 0, 0, static_cast<float>(imageWidth), static_cast<float>(imageHeight));
    graphics.RestoreGraphics(state);
  }
}

void DrawBackgroundPicture(GxGraphics& graphics, GxBytes image, int mode, int width, int height) {
  int imageWidth = 0;
  int imageHeight = 0;
  if (!PictureSize(image, &imageWidth, &imageHeight)) return;
  float naturalWidth = static_cast<float>(imageWidth);
  float naturalHeight = static_cast<float>(imageHeight);
  switch (mode) {
    case kModeTiled:
      DrawMirroredTiles(graphics, image, imageWidth, imageHeight, width);
      break;
    case kModeFadedRight:
      DrawPicture(graphics, image, static_cast<float>(width - imageWidth), 0, naturalWidth, naturalHeight);
      break;
    case kModeCentred:
      DrawPicture(graphics, image, static_cast<float>((width - imageWidth) / 2),
                  static_cast<float>((height - imageHeight) / 2), naturalWidth, naturalHeight);
      break;
    case kModeStretched:
      DrawPicture(graphics, image, 0, 0, static_cast<float>(width), static_cast<float>(height));
      break;
    default:
      DrawPicture(graphics, image, 0, 0, naturalWidth, naturalHeight);
      break;
  }
}

void PaintBackground(const SkinWindowRecord& record, BackBufferCanvas& canvas, int width, int height) {
  GxGraphics& graphics = canvas.Graphics();
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  float captionHeight = static_cast<float>(record.captionHeight);
  // The engine-wide picture may be replaced while a message box paints on its own thread: it
  // is copied under the lock (a memory copy) and decoded and drawn without it, which takes
  // long enough that the other thread's every skinned message would wait.
  const bool own = !record.backgroundImage.empty();
  SkinBackground shared;
  COLORREF clearColor = record.backgroundAverageColor;
  int mode = record.backgroundMode;
  if (!own) {
    shared = CurrentSkinBackground();
    clearColor = shared.color;
    mode = shared.mode;
  }
  canvas.ClearOpaque(clearColor);
  const SkinBytes& image = own ? record.backgroundImage : shared.image;
  if (!image.empty()) DrawBackgroundPicture(graphics, image, mode, width, height);

  int fill = Signed(record.clientFillColor);
  if (fill >= 0) {
    GxSolidBrush brush;
    if (brush.CreateSolidFill(ToArgb(record.clientFillColor, record.clientFillAlpha))) {
      if (record.captionGloss)
        graphics.FillRectangle(brush, 0, captionHeight, w, h - captionHeight);
      else
        graphics.FillRectangle(brush, 0, 0, w, h);
    }
  }
  if (record.captionGloss) {
    // Black (0) counts as no fill colour here: the band then keeps the white gloss.
    if (fill < 1)
      FillRectVertical(graphics, 0, 0, w, captionHeight, 0, captionHeight, ToArgb(kWhite, kCaptionGlossAlpha),
                       ToArgb(kWhite, 0));
    else
      FillRectVertical(graphics, 0, 0, w, captionHeight, 0, captionHeight,
                       ToArgb(record.clientFillColor, record.clientFillAlpha / 5),
                       ToArgb(record.clientFillColor, record.clientFillAlpha));
  }
}

// --- Caches ------------------------------------------------------------------------------
// A full repaint redraws every pixel of the back buffer, its two caches and the frame copy,
// so while the window keeps its size their bitmaps are drawn over again rather than
// replaced: under Wine the first touch of a fresh window-sized DIB alone costs several
// milliseconds.

bool HasSize(HGDIOBJ bitmap, int width, int height) {
  BITMAP info = {};
  return bitmap != nullptr && GetObjectW(bitmap, sizeof info, &info) == sizeof info && info.bmWidth == width &&
         info.bmHeight == height;
}

void DropCache(HDC& cacheDc, HGDIOBJ& oldBitmap, HBITMAP& bitmap) {
  if (cacheDc != nullptr) {
    if (oldBitmap != nullptr) SelectObject(cacheDc, oldBitmap);
    DeleteDC(cacheDc);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  cacheDc = nullptr;
  oldBitmap = nullptr;
  bitmap = nullptr;
}

// Keeps a band of the back buffer as it is now. A band without area gets no bitmap and is
// never drawn from.
void RebuildCache(HDC& cacheDc, HGDIOBJ& oldBitmap, HBITMAP& bitmap, HDC backBuffer, const SkinRect& band) {
  if (cacheDc == nullptr || !HasSize(bitmap, band.width, band.height)) {
    DropCache(cacheDc, oldBitmap, bitmap);
    cacheDc = CreateCompatibleDC(nullptr);
    if (band.width > 0 && band.height > 0) bitmap = CreateDib32(band.width, band.height);
    if (bitmap != nullptr) oldBitmap = SelectObject(cacheDc, bitmap);
  }
  CopyArea(cacheDc, 0, 0, band.width, band.height, backBuffer, band.x, band.y);
}

// The back buffer's bitmap, new when the size changed. The bitmap a new DC starts with is
// kept in "Ck_Ycjdx" until teardown; later ones are deleted as they are replaced.
bool RenewBackBuffer(SkinWindowRecord& record, int width, int height) {
  if (record.backBufferDc == nullptr) record.backBufferDc = CreateCompatibleDC(nullptr);
  if (record.backBufferDc == nullptr) return false;
  if (HasSize(GetSkinPropHandle<HBITMAP>(record.hwnd, kPropBackBufferBitmap), width, height)) return true;
  HBITMAP fresh = CreateDib32(width, height);
  if (fresh == nullptr) return false;
  HGDIOBJ displaced = SelectObject(record.backBufferDc, fresh);
  if (GetSkinProp(record.hwnd, kPropBackBufferFirstBitmap) == 0)
    SetSkinProp(record.hwnd, kPropBackBufferFirstBitmap, reinterpret_cast<LONG_PTR>(displaced));
  else
    DeleteObject(displaced);
  SetSkinProp(record.hwnd, kPropBackBufferBitmap, reinterpret_cast<LONG_PTR>(fresh));
  return true;
}

void RenewFrameCopy(SkinWindowRecord& record, int width, int height) {
  if (record.frameCopyDc == nullptr || !HasSize(GetCurrentObject(record.frameCopyDc, OBJ_BITMAP), width, height)) {
    ReleaseMemoryDc(record.frameCopyDc);
    record.frameCopyDc = CreateMemoryDc32(width, height);
  }
  CopyArea(record.frameCopyDc, 0, 0, width, height, record.backBufferDc, 0, 0);
  ++record.pictureGeneration;
}

// --- Children that paint from the frame copy ---------------------------------------------

void InvalidateWindow(HWND hwnd, bool erase) {
  if (hwnd != nullptr) InvalidateRect(hwnd, nullptr, erase ? TRUE : FALSE);
}

template <typename Entry>
void InvalidateFamily(const SkinList<Entry>& family, bool erase, HWND onlyChildrenOf = nullptr) {
  for (const Entry& entry : family)
    if (onlyChildrenOf == nullptr || GetParent(entry.hwnd) == onlyChildrenOf) InvalidateWindow(entry.hwnd, erase);
}

void InvalidateFramePainters(const SkinWindowRecord& record) {
  for (const ListEntry& list : record.lists) {
    if (list.hwnd == nullptr || GetParent(list.hwnd) != record.hwnd) continue;
    InvalidateWindow(list.hwnd, true);
    for (HWND child = FindWindowExW(list.hwnd, nullptr, nullptr, nullptr); child != nullptr;
         child = FindWindowExW(list.hwnd, child, nullptr, nullptr))
      if (IsWindowVisible(child)) InvalidateWindow(child, true);
  }
  InvalidateFamily(record.comboBoxes, true);
  InvalidateFamily(record.edits, true);
  InvalidateFamily(record.buttons, false);
  InvalidateFamily(record.trackbars, false);
  InvalidateFamily(record.progressBars, false);
  InvalidateFamily(record.upDowns, false, record.hwnd);
}

// --- Caption buttons ---------------------------------------------------------------------

bool IsRestoreShown(const SkinWindowRecord& record, const CaptionButton& button) {
  return button.kind == kCaptionMaximize && record.maximized && !button.image2.empty();
}

const SkinBytes& GlyphOf(const SkinWindowRecord& record, const CaptionButton& button) {
  return IsRestoreShown(record, button) ? button.image2 : button.image;
}

// The hover shape: rounded at the top, the close button only at its outer corner.
bool AddHoverShape(GxPath& path, const CaptionButton& button, float x, float y, float width, float height) {
  if (!path.CreatePath()) return false;
  return button.kind == kCaptionClose ? AddCloseShape(path, x, y, width, height, kCloseCornerRadius)
                                      : AddTopRoundRect(path, x, y, width, height, kButtonCornerRadius);
}

void DrawHoverOverlay(GxGraphics& graphics, const CaptionButton& button, float x, float y, float bw, float bh,
                      int alpha) {
  GxPath shape;
  if (!AddHoverShape(shape, button, x, y, bw, bh)) return;
  float bottom = y + bh + 1;
  FillPathVertical(graphics, shape, y, bottom, ToArgb(kBlack, alpha / kHoverShadeShare), ToArgb(kBlack, 0));
  COLORREF tint = button.kind == kCaptionClose ? kCloseHoverColor : skinThemeColor.load();
  FillPathVertical(graphics, shape, y, bottom, ToArgb(tint, alpha), ToArgb(kWhite, 0));
  GxPath edge;
  float edgeHeight = bh * kHoverEdgeShare;
  if (AddHoverShape(edge, button, x, y, bw - 1, edgeHeight))
    StrokePathVertical(graphics, edge, y, y + edgeHeight, ToArgb(kWhite, static_cast<int>(alpha * kHoverEdgeShare)),
                       ToArgb(kWhite, 0));
}

void DrawSeparators(GxGraphics& graphics, const SkinWindowRecord& record, int i) {
  float top = static_cast<float>(record.captionButtonsY + 1);
  float bottom = static_cast<float>(record.captionButtonsY + record.captionButtonsHeight - kSeparatorBottomInset);
  const CaptionButton& button = record.captionButtons[i];
  StrokeLineVertical(graphics, button.rect.X - 2, top, bottom,
                     ToArgb(kBlack, i == 1 ? kFirstSeparatorAlpha : kSeparatorAlpha), ToArgb(kBlack, 0));
  if (const CaptionButton* next = record.captionButtons.At(i + 1))
    StrokeLineVertical(graphics, next->rect.X - 2, top, bottom, ToArgb(kBlack, kSeparatorAlpha), ToArgb(kBlack, 0));
}

void DrawPressedButton(GxGraphics& graphics, const SkinWindowRecord& record, const CaptionButton& button, float x,
                       float y, float bw, float bh) {
  GxPath shape;
  if (!shape.CreatePath()) return;
  bool close = button.kind == kCaptionClose;
  if (close)
    AddCloseShape(shape, x, y, bw, bh, kCloseCornerRadius);
  else
    shape.AddPathRectangle(x, y, bw, bh);
  FillPathVertical(graphics, shape, y, y + bh, close ? ToArgb(kCloseHoverColor) : ToArgb(kBlack, kPressedShadeAlpha),
                   ToArgb(kWhite, close ? kClosePressedLightAlpha : kPressedLightAlpha));
  DrawPicture(graphics, GlyphOf(record, button), x, y, bw - 1, bh);
}

}  // namespace

// --- Full repaint ------------------------------------------------------------------------

void RepaintWindow(SkinWindowRecord& record, HDC dc, bool toScreen) {
  HWND hwnd = record.hwnd;
  SIZE size = ClientSize(hwnd);
  int w = size.cx;
  int h = size.cy;
  if (record.captionButtonsEnabled && toScreen) ApplyRoundRegion(hwnd);
  if (!RenewBackBuffer(record, w, h)) return;
  ForgetChildWindows(hwnd);

  {
    BackBufferCanvas canvas(record.backBufferDc);
    GxGraphics& graphics = canvas.Graphics();
    PaintBackground(record, canvas, w, h);
    if (record.captionButtonsEnabled) {
      StrokeFrame(canvas, 0, 0, static_cast<float>(w - 1), static_cast<float>(h - 1), kFrameOuterRadius,
                  ToArgb(kBlack, kFrameAlpha), kFrameOuterWidth);
      StrokeFrame(canvas, 1, 1, static_cast<float>(w - 3), static_cast<float>(h - 3), kFrameInnerRadius,
                  ToArgb(kWhite, kFrameAlpha), 1);
      graphics.Flush(FlushIntentionSync);
      RebuildCache(record.captionCacheDc, record.captionCacheOldBitmap, record.captionCacheBitmap,
                   record.backBufferDc, SkinRect{0, 0, w, record.captionHeight});
    }
    graphics.Flush(FlushIntentionSync);
    RebuildCache(record.statusCacheDc, record.statusCacheOldBitmap, record.statusCacheBitmap,
                 record.backBufferDc, record.statusBarRect);
    if (record.captionButtonsEnabled) {
      if (record.showCaptionText) PaintCaptionText(record, &graphics, true);
      for (int i = 1; i <= record.captionButtons.Count(); ++i) PaintCaptionButton(record, i, &graphics, true, false, 0);
    }
    if (record.statusBarHeight > 0)
      for (int i = 1; i <= record.statusPaneRects.Count(); ++i) PaintStatusPane(record, &graphics, true, i);
    graphics.Flush(FlushIntentionSync);
  }
  RenewFrameCopy(record, w, h);

  if (toScreen) {
    WindowDc window(hwnd, dc, true);
    CopyArea(window.Get(), 0, 0, w, h, record.backBufferDc, 0, 0);
  }
  record.needsFullRepaint = false;
  record.clientWidth = w;
  record.clientHeight = h;
  if (toScreen) InvalidateFramePainters(record);
}

// --- Caption text ------------------------------------------------------------------------

void PaintCaptionText(SkinWindowRecord& record, GxGraphics* given, bool intoBackBufferOnly, const char* text,
                      bool textGiven) {
  if (record.backBufferDc == nullptr) return;
  int x0 = skinBorderWidth + kCaptionTextInsetX;
  int y0 = skinBorderWidth + kCaptionTextInsetY;
  int textWidth = ClientSize(record.hwnd).cx - record.captionButtonsWidth - kCaptionTextRightGap - 2 * skinBorderWidth;

  PainterGraphics graphics(record, given, intoBackBufferOnly);
  if (!intoBackBufferOnly)
    RestoreArea(record, record.captionCacheDc, x0, y0, textWidth, kCaptionTextHeight, x0, y0);
  bool withIcon = !record.hideCaptionIcon;
  if (withIcon && appIcon != nullptr) {
    graphics.Flush();
    DrawIconEx(record.backBufferDc, x0, y0, appIcon, kCaptionIconSize, kCaptionIconSize, 0, nullptr, DI_NORMAL);
    GdiFlush();
  }

  RectF rect(static_cast<float>(x0 + (withIcon ? kCaptionTextAfterIcon : kCaptionTextWithoutIcon)),
             static_cast<float>(y0 + kCaptionTextDown), static_cast<float>(textWidth),
             static_cast<float>(kCaptionTextHeight));
  std::string windowText = textGiven ? std::string(text != nullptr ? text : "") : GetWindowTextAny(record.hwnd);
  int style = record.captionFontBold ? FontStyleBold : FontStyleRegular;
  float fontSize = static_cast<float>(record.captionFontSize);
  const char* fontName = record.captionFontName.c_str();
  if (record.captionGlowColor == kSkinNoColor) {
    GxFont font;
    GxSolidBrush brush;
    if (font.CreateFont(fontName, fontSize, style) && brush.CreateSolidFill(ToArgb(record.captionTextColor)))
      graphics->DrawString(windowText.c_str(), font, rect, GxStringFormat(), brush);
  } else if (record.captionTextGlow) {
    DrawGlowText(*graphics, windowText.c_str(), rect, record.captionTextColor, record.captionGlowColor,
                 kCaptionGlowScale, fontName, style, fontSize);
  } else {
    DrawOutlinedText(*graphics, windowText.c_str(), rect, record.captionTextColor, record.captionGlowColor,
                     kCaptionOutlineSpread, fontName, style, fontSize);
  }

  if (!intoBackBufferOnly) {
    graphics.Flush();
    WindowDc window(record.hwnd, nullptr, true);
    CopyArea(window.Get(), x0, skinBorderWidth, textWidth, kCaptionTextHeight, record.backBufferDc, x0,
             skinBorderWidth);
  }
}

// --- Caption buttons ---------------------------------------------------------------------

void PaintCaptionButton(SkinWindowRecord& record, int i, GxGraphics* given, bool intoBackBufferOnly, bool pressed,
                        int alpha) {
  if (record.backBufferDc == nullptr) return;
  const CaptionButton* button = record.captionButtons.At(i);
  if (button == nullptr) return;
  int x = static_cast<int>(button->rect.X) - 1;
  int y = record.captionButtonsY + 1;
  int bw = button->width;
  int bh = button->height;
  float fx = static_cast<float>(x);
  float fy = static_cast<float>(y);
  float fbw = static_cast<float>(bw);
  float fbh = static_cast<float>(bh);

  PainterGraphics graphics(record, given, intoBackBufferOnly);
  if (pressed) {
    RestoreArea(record, record.captionCacheDc, x, y, bw, bh, x, y);
    DrawPressedButton(*graphics, record, *button, fx, fy, fbw, fbh);
  } else {
    if (!intoBackBufferOnly) graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    // One pixel wider on both sides and one lower than the button: its separators and the
    // overlay's soft edge reach there.
    RestoreArea(record, record.captionCacheDc, x - 1, y, bw + 2, bh + 1, x - 1, y);
    if (alpha > 0) DrawHoverOverlay(*graphics, *button, fx, fy, fbw, fbh, alpha);
    FillRectVertical(*graphics, fx - 1, fy, fbw + 1, fbh - 1, fy, fy + fbh, ToArgb(kWhite, kButtonGlossAlpha),
                     ToArgb(kBlack, 0));
    DrawPicture(*graphics, GlyphOf(record, *button), fx, fy, fbw, fbh);
    DrawSeparators(*graphics, record, i);
  }
  if (!intoBackBufferOnly) {
    graphics.Flush();
    BlitToWindow(record, x, y, bw, bh);
  }
}

// --- Status panes ------------------------------------------------------------------------

void PaintStatusPane(SkinWindowRecord& record, GxGraphics* given, bool intoBackBufferOnly, int i) {
  if (record.backBufferDc == nullptr) return;
  const StatusPaneRect* place = record.statusPaneRects.At(i);
  const StatusPane* pane = record.statusPanes.At(i);
  if (place == nullptr || pane == nullptr) return;
  int x = place->x;
  int y = place->y;
  float fx = static_cast<float>(x);
  float fy = static_cast<float>(y);
  float pw = static_cast<float>(place->width);
  float ph = static_cast<float>(place->height);

  PainterGraphics graphics(record, given, intoBackBufferOnly);
  if (!intoBackBufferOnly)
    RestoreArea(record, record.statusCacheDc, x, y, place->width, place->height, x - record.statusBarRect.x,
                y - record.statusBarRect.y);
  FillRectVertical(*graphics, fx, fy, pw, ph, fy, fy + ph, ToArgb(kWhite, kPaneGlossTopAlpha),
                   ToArgb(kWhite, kPaneGlossBottomAlpha));

  RectF textRect(fx + kPaneTextInset, fy + kPaneTextDown, pw - kPaneTextInset, ph);
  int iconWidth = 0;
  int iconHeight = 0;
  if (!pane->icon.empty() && PictureSize(pane->icon, &iconWidth, &iconHeight)) {
    if (iconHeight >= record.statusBarHeight)
      iconWidth = iconHeight = static_cast<int>(record.statusBarHeight * kPaneIconShare);
    DrawPicture(*graphics, pane->icon, fx + kPaneIconInset, static_cast<float>(y + (place->height - iconHeight) / 2),
                static_cast<float>(iconWidth), static_cast<float>(iconHeight));
    textRect = RectF(fx + iconWidth + kPaneTextAfterIcon, fy + kPaneTextDown, pw - iconWidth - kPaneTextAfterIcon, ph);
  }

  float fontSize = static_cast<float>(record.statusFontSize);
  const char* fontName = record.statusFontName.c_str();
  if (record.statusTextGlow) {
    DrawGlowText(*graphics, pane->text.c_str(), textRect, record.statusGlowTextColor, record.statusGlowColor,
                 kPaneGlowScale, fontName, FontStyleRegular, fontSize, StringAlignmentNear, StringAlignmentCenter);
  } else {
    COLORREF color = record.statusTextInverse ? ~CurrentSkinBackground().color : pane->textColor;
    GxFont font;
    GxSolidBrush brush;
    GxStringFormat format;
    if (font.CreateFont(fontName, fontSize, FontStyleRegular) && brush.CreateSolidFill(ToArgb(color)) &&
        format.CreateStringFormat() && format.SetStringFormatAlign(StringAlignmentNear) &&
        format.SetStringFormatLineAlign(StringAlignmentCenter))
      graphics->DrawString(pane->text.c_str(), font, textRect, format, brush);
  }

  if (!intoBackBufferOnly) {
    graphics.Flush();
    BlitToWindow(record, x, y, place->width, place->height);
  }
}

// --- Backgrounds -------------------------------------------------------------------------

std::vector<unsigned char> PrepareBackgroundImage(GxBytes image, int mode, COLORREF fadeColor) {
  if (image.empty()) return {};
  if (mode == kModeFadedLeft) return MakeFadedBackground(image, std::nullopt, fadeColor);
  if (mode == kModeFadedRight) return MakeFadedBackground(image, std::nullopt, fadeColor, 0);
  const unsigned char* bytes = static_cast<const unsigned char*>(image.data);
  return std::vector<unsigned char>(bytes, bytes + image.size);
}

namespace {

// The engine-wide colour still to be measured from the engine-wide picture, and the number of
// the picture it belongs to (one more for each picture set). Under SkinRegistryLock.
bool skinBackgroundColorPending = false;
unsigned skinBackgroundGeneration = 0;

}  // namespace

SkinBackground CurrentSkinBackground() {
  SkinBackground current;
  unsigned generation = 0;
  {
    SkinRegistryLock lock;
    current = {skinBackgroundImage, skinBackgroundColor, skinBackgroundMode};
    if (!skinBackgroundColorPending || current.image.empty()) return current;
    generation = skinBackgroundGeneration;
  }
  // Measured without the lock, as the picture is set: a message box painting on its own thread
  // would wait for the decoding.
  const COLORREF measured = ImageAverageColor(current.image);
  SkinRegistryLock lock;
  if (skinBackgroundGeneration == generation) {
    // Another thread may have measured it meanwhile: its colour stands.
    if (skinBackgroundColorPending) {
      skinBackgroundColor = measured;
      skinBackgroundColorPending = false;
    }
    current.color = skinBackgroundColor;
  } else {
    current.color = measured;
  }
  return current;
}

void SetSkinBackground(const char* filePath, GxBytes imageBytes, std::optional<COLORREF> backgroundColor,
                       std::optional<COLORREF> themeColor, int mode) {
  bool themeFollowsBackground = themeColor && *themeColor == kSkinNoColor;
  bool hasPath = filePath != nullptr && *filePath != '\0';
  if (imageBytes.empty() && !hasPath) {
    SkinRegistryLock lock;
    if (!themeFollowsBackground) skinThemeColor = themeColor.value_or(kDefaultSkinThemeColor);
    if (!backgroundColor) return;
    skinBackgroundImage.clear();
    skinBackgroundColor = *backgroundColor;
    skinBackgroundColorPending = false;
    ++skinBackgroundGeneration;
    if (themeFollowsBackground) skinThemeColor = skinBackgroundColor;
    return;
  }

  // A file is read once and held as PNG bytes, the form every later step takes. Reading,
  // measuring and fading the picture is slow: it is done before the lock, which is taken only
  // to put the results in place.
  SkinBytes fromFile;
  if (hasPath) {
    GxBitmap picture;
    if (picture.CreateBitmapFromFile(filePath)) fromFile = picture.SaveImageToStream(kGxPngFormat);
    imageBytes = fromFile;
  }
  // The average is wanted now when the theme follows it or the picture is faded into it;
  // otherwise it is measured when first needed (CurrentSkinBackground).
  const bool fades = mode == kModeFadedLeft || mode == kModeFadedRight;
  const bool measureLater = !backgroundColor && !imageBytes.empty() && !themeFollowsBackground && !fades;
  COLORREF average = imageBytes.empty() || backgroundColor || measureLater ? 0 : ImageAverageColor(imageBytes);
  const COLORREF color = backgroundColor.value_or(average);
  SkinBytes prepared = PrepareBackgroundImage(imageBytes, mode, color);
  SkinRegistryLock lock;
  if (!themeFollowsBackground) skinThemeColor = themeColor.value_or(kDefaultSkinThemeColor);
  skinBackgroundColor = color;
  skinBackgroundColorPending = measureLater;
  ++skinBackgroundGeneration;
  if (themeFollowsBackground) skinThemeColor = skinBackgroundColor;
  skinBackgroundMode = mode;
  // The picture replaced goes with `prepared`, after the lock.
  skinBackgroundImage.swap(prepared);
}

bool SetWindowBackground(HWND hwnd, GxBytes imageBytes, std::optional<int> mode) {
  if (imageBytes.empty()) return false;
  // Called by the application, outside any message of the window: found by its handle.
  SkinWindowRecord* record = OwnRecordForMessage(hwnd);
  if (record == nullptr) return false;
  if (mode) record->backgroundMode = *mode;
  record->backgroundAverageColor = ImageAverageColor(imageBytes);
  record->backgroundImage = PrepareBackgroundImage(imageBytes, record->backgroundMode, record->backgroundAverageColor);
  record->needsFullRepaint = true;
  InvalidateRect(hwnd, nullptr, FALSE);
  MarkBackgroundsStale(hwnd, false);
  InvalidateChildren(hwnd);
  return true;
}

}  // namespace zelvor

// Cutting a frame picture by its guide pixels and drawing the pieces back.
#include <gtest/gtest.h>

#include "test_support.h"

using namespace Gdiplus;

namespace zelvor {
namespace {

constexpr ARGB kGuide = 0xFFFF00FF;

// Every pixel a different opaque colour, so that any misplaced pixel shows.
ARGB PatternAt(int x, int y) { return 0xFF000000u | (static_cast<ARGB>(x * 6) << 16) | (static_cast<ARGB>(y * 8) << 8) | 0x80u; }

// The 40 x 30 picture of the tests below: guides in row 1 at x = 10 and 29 and in columns 1
// and 39 at y = 8 and 21.
ARGB GuidedAt(int x, int y) {
  if (y == 1 && (x == 10 || x == 29)) return kGuide;
  if ((x == 1 || x == 39) && (y == 8 || y == 21)) return kGuide;
  return PatternAt(x, y);
}

// Every pixel of a 100 x 80 canvas after the frame is drawn on it at (x, y), 57 x 45.
std::vector<ARGB> DrawnAt(NineGridImage& frame, int x, int y) {
  GxBitmap canvas;
  if (!canvas.CreateBitmapFromScan0(100, 80)) return {};
  {
    GxGraphics g;
    if (!g.GetImageGraphicsContext(canvas)) return {};
    frame.SetRect(x, y, 57, 45);
    frame.DrawState(g, kFrameNormal);
  }
  std::vector<ARGB> pixels;
  for (int row = 0; row < 80; ++row)
    for (int column = 0; column < 100; ++column) pixels.push_back(canvas.BitmapGetPixel(column, row));
  return pixels;
}

TEST(NineGridImage, PictureWithoutGuidesIsOneWholeCorner) {
  std::vector<unsigned char> png = MakePicture(20, 10, PatternAt);
  NineGridImage grid;
  ASSERT_TRUE(grid.Load(png));
  EXPECT_EQ(grid.IsLoaded(), 1);
  EXPECT_EQ(grid.GetNumberA(), 10);
  EXPECT_EQ(grid.GetNumberB(), 3);
  const GridPieceList& pieces = grid.Pieces(kFrameNormal);
  ASSERT_EQ(pieces.size(), static_cast<size_t>(kGridPieceCount));
  EXPECT_EQ(pieces[kGridTopLeft].width, 20);
  EXPECT_EQ(pieces[kGridTopLeft].height, 10);
  EXPECT_FALSE(pieces[kGridTopLeft].png.empty());
  for (int corner : {kGridBottomLeft, kGridTopRight, kGridBottomRight}) {
    EXPECT_EQ(pieces[corner].width, 0) << corner;
    EXPECT_EQ(pieces[corner].height, 0) << corner;
    EXPECT_TRUE(pieces[corner].png.empty()) << corner;
  }
}

TEST(NineGridImage, UndecodablePictureLeavesNothingLoaded) {
  static const char kText[] = "no picture here";
  NineGridImage grid;
  EXPECT_FALSE(grid.Load(GxBytes(kText, sizeof kText), std::nullopt, std::nullopt, std::nullopt, 7, 9));
  EXPECT_EQ(grid.IsLoaded(), 0);
  EXPECT_TRUE(grid.Pieces(kFrameNormal).empty());
  EXPECT_EQ(grid.GetNumberA(), 7);
  EXPECT_EQ(grid.GetNumberB(), 9);
}

// A 40 x 30 picture with guides in row 1 at x = 10 and 29 and in columns 1 and 39 at y = 8
// and 21: corners of 9 x 7 (left) and 10 x 7 (right) at the top, 9 x 8 and 10 x 8 at the
// bottom; a top edge of 18 x 7 taken from x = 11.
TEST(NineGridImage, SplitThenDrawAtFullSizeReproducesTheCornersAndTilesTheEdges) {
  const int W = 40, H = 30;
  const auto colorAt = GuidedAt;
  std::vector<unsigned char> png = MakePicture(W, H, colorAt);
  NineGridImage grid;
  ASSERT_TRUE(grid.Load(png));
  const GridPieceList& p = grid.Pieces(kFrameNormal);
  ASSERT_EQ(p.size(), static_cast<size_t>(kGridPieceCount));
  EXPECT_EQ(std::make_pair(p[kGridTopLeft].width, p[kGridTopLeft].height), std::make_pair(9, 7));
  EXPECT_EQ(std::make_pair(p[kGridBottomLeft].width, p[kGridBottomLeft].height), std::make_pair(9, 8));
  EXPECT_EQ(std::make_pair(p[kGridTopRight].width, p[kGridTopRight].height), std::make_pair(10, 7));
  EXPECT_EQ(std::make_pair(p[kGridBottomRight].width, p[kGridBottomRight].height), std::make_pair(10, 8));
  EXPECT_EQ(std::make_pair(p[kGridTopEdge].width, p[kGridTopEdge].height), std::make_pair(18, 7));

  GxBitmap canvas;
  ASSERT_TRUE(canvas.CreateBitmapFromScan0(W, H));
  {
    GxGraphics g;
    ASSERT_TRUE(g.GetImageGraphicsContext(canvas));
    ASSERT_TRUE(g.GraphicsClear(0xFFFFFFFF));
    grid.SetRect(0, 0, W, H);
    grid.DrawState(g, kFrameNormal);
  }
  struct Corner {
    int x, y, w, h;
  } corners[] = {{0, 0, 9, 7}, {0, 22, 9, 8}, {30, 0, 10, 7}, {30, 22, 10, 8}};
  int wrong = 0;
  for (const Corner& c : corners)
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x)
        if (canvas.BitmapGetPixel(x, y) != colorAt(x, y)) ++wrong;
  EXPECT_EQ(wrong, 0);

  // The top edge fills x = 9..29 with its 18 columns (from x = 11 of the picture), wrapping.
  for (int x = 9; x < 30; ++x) {
    int source = 11 + (x - 9) % 18;
    EXPECT_EQ(canvas.BitmapGetPixel(x, 3), colorAt(source, 3)) << "x = " << x;
  }
}

TEST(NineGridImage, DrawingIntoALargerRectangleKeepsTheCornersAtTheirPlaces) {
  const int W = 40, H = 30;
  const auto colorAt = GuidedAt;
  NineGridImage grid;
  ASSERT_TRUE(grid.Load(MakePicture(W, H, colorAt)));
  const int X = 5, Y = 4, Wd = 90, Hd = 70;
  GxBitmap canvas;
  ASSERT_TRUE(canvas.CreateBitmapFromScan0(100, 80));
  {
    GxGraphics g;
    ASSERT_TRUE(g.GetImageGraphicsContext(canvas));
    grid.SetRect(X, Y, Wd, Hd);
    grid.DrawState(g, kFrameNormal);
  }
  // Bottom-right corner: picture (30..39, 22..29) at (X + Wd - 10, Y + Hd - 8).
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(canvas.BitmapGetPixel(X + Wd - 10 + x, Y + Hd - 8 + y), colorAt(30 + x, 22 + y)) << x << "," << y;
  // Nothing outside the rectangle.
  EXPECT_EQ(canvas.BitmapGetPixel(X - 1, Y), 0u);
  EXPECT_EQ(canvas.BitmapGetPixel(X + Wd, Y + Hd - 1), 0u);
  // The centre is covered.
  EXPECT_NE(canvas.BitmapGetPixel(X + Wd / 2, Y + Hd / 2), 0u);
}

// Each piece's bitmap and brush are made on the first draw and kept: a later draw at another
// place gives the pixels of a first draw there.
TEST(NineGridImage, KeptPiecesDrawLikeFreshOnes) {
  const std::vector<unsigned char> png = MakePicture(40, 30, GuidedAt);
  NineGridImage kept, fresh;
  ASSERT_TRUE(kept.Load(png));
  ASSERT_TRUE(fresh.Load(png));
  DrawnAt(kept, 3, 2);
  const std::vector<ARGB> again = DrawnAt(kept, 11, 7);
  const std::vector<ARGB> first = DrawnAt(fresh, 11, 7);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(again.size(), first.size());
  int different = 0;
  for (size_t i = 0; i < first.size(); ++i) different += again[i] != first[i];
  EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace zelvor

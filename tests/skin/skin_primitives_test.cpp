// The shared drawing primitives on real GDI+ under Wine: colours, the round path's radius
// clamp, the memory DC registry, text effects, image averaging, faded backgrounds and the
// pictures decoded once.
#include <gtest/gtest.h>

#include <vector>

#include "resources/builtin_pictures.h"
#include "skin/skin_primitives.h"
#include "skin_test_windows.h"
#include "test_support.h"

using namespace Gdiplus;

namespace zelvor {
namespace {

TEST(SkinColours, ToArgbSwapsRedAndBlueAndTakesTheAlpha) {
  struct Case {
    COLORREF color;
    int alpha;
    ARGB argb;
  };
  const Case cases[] = {
      {0x0000FF, 80, 0x50FF0000},    // pure red at alpha 80
      {0xDDCA22, 255, 0xFF22CADD},   // the default theme colour
      {0xFF123456, 255, 0xFF563412},  // an average colour's 0xFF top byte is ignored
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToArgb(c.color, c.alpha), c.argb);
    int alpha = -1;
    EXPECT_EQ(ToColorRef(c.argb, &alpha), c.color & 0xFFFFFF);
    EXPECT_EQ(alpha, c.alpha);
  }
}

// The first point of the figure: the top-left arc starts at (x, y + radius / 2).
PointF FirstPointOfRoundRect(float radius) {
  GxPath path;
  path.CreatePath();
  AddRoundRect(path, 10, 20, 400, 300, radius);
  std::vector<PointF> points(path.GetPointCount());
  if (points.empty()) return {};
  gdip::GdipGetPathPoints(path.Handle(), points.data(), static_cast<int>(points.size()));
  return points[0];
}

TEST(SkinShapes, RoundRectRadiusIsClampedToOneThroughAHundred) {
  struct Case {
    float radius;
    float usedRadius;
  };
  for (Case c : {Case{0, 1}, Case{150, 100}, Case{7, 7}}) {
    PointF first = FirstPointOfRoundRect(c.radius);
    EXPECT_FLOAT_EQ(first.X, 10) << c.radius;
    EXPECT_NEAR(first.Y, 20 + c.usedRadius / 2, 0.01) << c.radius;
  }
  GxPath path;
  path.CreatePath();
  ASSERT_TRUE(AddRoundRect(path, 10, 20, 400, 300, 150));
  RectF bounds = path.GetPathWorldBounds();
  EXPECT_NEAR(bounds.X, 10, 0.5);
  EXPECT_NEAR(bounds.Y, 20, 0.5);
  EXPECT_NEAR(bounds.Width, 400, 0.5);
  EXPECT_NEAR(bounds.Height, 300, 0.5);
}

TEST(MemoryDcRegistry, ForeignDcsAreLeftAloneAndReleasingTwiceIsHarmless) {
  HDC foreign = CreateCompatibleDC(nullptr);
  ASSERT_NE(foreign, nullptr);
  EXPECT_FALSE(ReleaseMemoryDc(foreign));
  EXPECT_EQ(GetObjectType(foreign), static_cast<DWORD>(OBJ_MEMDC));
  TestDib target(4, 4);
  UniqueBitmap bitmap(CreateDib32(4, 4));
  SelectScope selected(foreign, bitmap.Get());
  EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 4, 4, foreign, 0, 0, SRCCOPY));
  DeleteDC(foreign);

  HDC registered = CreateMemoryDc32(8, 8);
  ASSERT_NE(registered, nullptr);
  int count = MemoryDcCount();
  EXPECT_TRUE(ReleaseMemoryDc(registered));
  EXPECT_EQ(MemoryDcCount(), count - 1);
  EXPECT_EQ(GetObjectType(registered), 0u);
  EXPECT_FALSE(ReleaseMemoryDc(registered));
  EXPECT_FALSE(ReleaseMemoryDc(nullptr));
}

TEST(MemoryDcRegistry, RegisteringAgainReplacesTheEntry) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP first = CreateDib32(2, 2);
  HGDIOBJ original = SelectObject(dc, first);
  RegisterMemoryDc(dc, first, original);
  HBITMAP second = CreateDib32(2, 2);
  SelectObject(dc, second);
  DeleteObject(first);
  RegisterMemoryDc(dc, second, original);
  int count = MemoryDcCount();
  EXPECT_TRUE(ReleaseMemoryDc(dc));
  EXPECT_EQ(MemoryDcCount(), count - 1);
  EXPECT_EQ(GetObjectType(second), 0u);
}

// Pixels of the text effect's colour around the text: clearly more red than green.
int RedPixels(const TestDib& dib) {
  int count = 0;
  for (int y = 0; y < dib.height(); ++y)
    for (int x = 0; x < dib.width(); ++x) {
      uint32_t c = dib.Rgb(x, y);
      if (RedOf(c) > GreenOf(c) + 60) ++count;
    }
  return count;
}

int DarkPixels(const TestDib& dib) {
  int count = 0;
  for (int y = 0; y < dib.height(); ++y)
    for (int x = 0; x < dib.width(); ++x)
      if (RedOf(dib.Rgb(x, y)) < 60) ++count;
  return count;
}

// Draws "HHHH" in black with a red effect on white.
template <typename Draw>
void DrawEffect(TestDib& dib, Draw draw, const char* text = "HHHH") {
  dib.Fill(0xFFFFFF);
  GxGraphics graphics;
  ASSERT_TRUE(graphics.CreateFromHDC(dib.dc()));
  EXPECT_TRUE(draw(graphics, text, RectF(4, 4, 150, 32)));
}

bool IsText(uint32_t c) { return RedOf(c) < 200; }

TEST(SkinTextEffects, OutlineSurroundsTheTextInItsColour) {
  TestDib dib(160, 40);
  DrawEffect(dib, [](GxGraphics& g, const char* t, const RectF& r) {
    return DrawOutlinedText(g, t, r, 0x000000, 0x0000FF, 1, kSkinDefaultFontName, FontStyleBold, 20.0f);
  });
  EXPECT_GT(DarkPixels(dib), 20);  // the text, black
  EXPECT_GT(RedPixels(dib), 20);   // its outline, red
}

TEST(SkinTextEffects, GlowReachesBeyondTheTextAndItsEchoes) {
  TestDib dib(160, 40);
  // Solid squares: how far a halo reaches depends on how much ink it blurs, and a Song face's
  // thin strokes give little.
  DrawEffect(
      dib,
      [](GxGraphics& g, const char* t, const RectF& r) {
        return DrawGlowText(g, t, r, 0x000000, 0x0000FF, 4, kSkinDefaultFontName, FontStyleBold, 20.0f);
      },
      "■■■■");
  EXPECT_GT(DarkPixels(dib), 20);
  EXPECT_GT(RedPixels(dib), 20);
  // The faint echoes lie within a pixel of the text; only the blurred halo tints pixels
  // further out.
  int haloOnly = 0;
  for (int y = 3; y < dib.height() - 3; ++y)
    for (int x = 3; x < dib.width() - 3; ++x) {
      uint32_t c = dib.Rgb(x, y);
      if (RedOf(c) < GreenOf(c) + 8) continue;
      bool nearText = false;
      for (int dy = -3; dy <= 3 && !nearText; ++dy)
        for (int dx = -3; dx <= 3 && !nearText; ++dx) nearText = IsText(dib.Rgb(x + dx, y + dy));
      if (!nearText) ++haloOnly;
    }
  EXPECT_GT(haloOnly, 5);
}

TEST(SkinImages, AverageOfAFlatPictureIsItsColourAndMarginsSampleTheEdge) {
  std::vector<unsigned char> flat = MakePicture(40, 30, [](int, int) { return 0xFF3366CCu; });
  EXPECT_EQ(ImageAverageColor(flat), 0xFFCC6633u);
  // Black but for the last 8 columns, green: a margin of 5 sees only green.
  std::vector<unsigned char> edged =
      MakePicture(40, 30, [](int x, int) { return x >= 32 ? 0xFF00FF00u : 0xFF000000u; });
  EXPECT_EQ(ImageAverageColor(edged, 500, 5, 0), 0xFF00FF00u);
  EXPECT_EQ(ImageAverageColor(GxBytes()), 0u);
}

// A picture is measured by its colours as they are, not weighed by alpha as a picture kept for
// drawing is (premultiplied); a large one (a background) is measured on the copy its drawing
// then uses, drawn as before.
TEST(SkinImages, AverageOfATranslucentPictureIsItsColourWhetherKeptForDrawingOrNot) {
  const SIZE sizes[] = {{40, 30}, {400, 300}};  // decoded: 4.7 KB, kept; 469 KB, let go after drawing
  for (SIZE size : sizes) {
    SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
    std::vector<unsigned char> picture = MakePicture(size.cx, size.cy, [](int, int) { return 0x203366CCu; });
    int width = 0, height = 0;
    ASSERT_TRUE(PictureSize(picture, &width, &height));  // now in the cache
    EXPECT_EQ(ImageAverageColor(picture), 0xFFCC6633u);
    TestDib dib(20, 20);
    dib.Fill(0x000000);
    GxGraphics graphics;
    ASSERT_TRUE(graphics.CreateFromHDC(dib.dc()));
    ASSERT_TRUE(DrawPicture(graphics, picture, 0, 0, 20, 20));
    graphics.Flush();
    EXPECT_EQ(ImageAverageColor(picture), 0xFFCC6633u);
    // 0x20 of 0xFF: a blue of about 0x19 over black.
    EXPECT_NEAR(static_cast<int>(dib.Rgb(10, 10) & 0xFF), 0xCC * 0x20 / 0xFF, 2);
  }
}

TEST(SkinImages, FadedBackgroundBandIsThirtyPercentOfTheWidth) {
  constexpr COLORREF kRed = 0x0000FF;
  std::vector<unsigned char> blue = MakePicture(100, 50, [](int, int) { return 0xFF0000FFu; });
  // Placed at the left: the right side fades, bands start at x = 71 and y = 21.
  GxBitmap faded;
  ASSERT_TRUE(faded.CreateBitmapFromStream(MakeFadedBackground(blue, std::nullopt, kRed)));
  ASSERT_EQ(faded.GetImageWidth(), 100u);
  auto red = [&](int x, int y) { return static_cast<int>((faded.BitmapGetPixel(x, y) >> 16) & 0xFF); };
  EXPECT_EQ(faded.BitmapGetPixel(70, 10), 0xFF0000FFu);  // just outside the side band
  EXPECT_GT(red(73, 10), 8);                             // just inside it
  EXPECT_GT(red(99, 10), 200);                           // at its far edge, nearly the colour
  EXPECT_EQ(faded.BitmapGetPixel(10, 20), 0xFF0000FFu);  // just above the bottom band
  EXPECT_GT(red(10, 23), 8);
  EXPECT_GT(red(10, 49), 200);

  // Placed at the right: the left side fades over x in [0, 30).
  GxBitmap left;
  ASSERT_TRUE(left.CreateBitmapFromStream(MakeFadedBackground(blue, std::nullopt, kRed, 0)));
  EXPECT_GT((left.BitmapGetPixel(0, 10) >> 16) & 0xFF, 200u);
  EXPECT_GT((left.BitmapGetPixel(27, 10) >> 16) & 0xFF, 0u);
  EXPECT_EQ(left.BitmapGetPixel(30, 10), 0xFF0000FFu);
  EXPECT_EQ(left.BitmapGetPixel(99, 10), 0xFF0000FFu);

  EXPECT_TRUE(MakeFadedBackground(GxBytes(), std::nullopt, kRed).empty());
}

TEST(SkinPictures, BuiltinGlyphsAreDecodedOnceAndDrawn) {
  int width = 0, height = 0;
  ASSERT_TRUE(PictureSize(BuiltinGlyphBytes(kPictureCaptionClose), &width, &height));
  EXPECT_EQ(width, 38);
  EXPECT_EQ(height, 18);
  int decoded = DecodedPictureCount();
  TestDib dib(40, 20);
  dib.Fill(0x000000);
  {
    GxGraphics graphics;
    ASSERT_TRUE(graphics.CreateFromHDC(dib.dc()));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(DrawBuiltinGlyph(graphics, kPictureCaptionClose, 0, 0, 38, 18));
  }
  // A copy of the bytes (as a record keeps them) is the same picture.
  GxBytes glyph = BuiltinGlyphBytes(kPictureCaptionClose);
  const auto* first = static_cast<const unsigned char*>(glyph.data);
  SkinBytes copy(first, first + glyph.size);
  EXPECT_TRUE(PictureSize(copy, &width, &height));
  EXPECT_EQ(DecodedPictureCount(), decoded);
  int light = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 38; ++x)
      if (RedOf(dib.Rgb(x, y)) > 128) ++light;
  EXPECT_GT(light, 10);  // the light glyph on black
  GxGraphics unused;
  EXPECT_FALSE(DrawBuiltinGlyph(unused, "no such picture", 0, 0, 1, 1));
}

}  // namespace
}  // namespace zelvor

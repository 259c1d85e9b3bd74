// The GDI+ wrappers drawing into a real 32-bit DIB, encoding and decoding through byte
// buffers, and reporting failures through gxLastStatus.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "common/gbk_text.h"
#include "test_support.h"

using namespace Gdiplus;

namespace zelvor {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Draws through a graphics on the DIB; the graphics is gone (flushed) when this returns.
template <typename Paint>
void PaintOn(TestDib& dib, Paint paint) {
  GxGraphics graphics;
  ASSERT_TRUE(graphics.CreateFromHDC(dib.dc()));
  paint(graphics);
}

TEST(GxDrawing, SolidFillCoversExactlyItsRectangle) {
  TestDib dib(40, 40);
  dib.Fill(kWhite);
  PaintOn(dib, [](GxGraphics& g) {
    GxSolidBrush brush;
    ASSERT_TRUE(brush.CreateSolidFill(0xFF2040C0));
    ASSERT_TRUE(g.FillRectangle(brush, 10.0f, 10.0f, 20.0f, 20.0f));
  });
  EXPECT_EQ(dib.Rgb(10, 10), 0x2040C0u);
  EXPECT_EQ(dib.Rgb(29, 29), 0x2040C0u);
  EXPECT_EQ(dib.Rgb(9, 15), kWhite);
  EXPECT_EQ(dib.Rgb(30, 29), kWhite);
  EXPECT_EQ(dib.Rgb(15, 30), kWhite);
}

TEST(GxDrawing, RoundedPathFillsTheBodyAndLeavesTheCornersClear) {
  TestDib dib(64, 48);
  dib.Fill(kWhite);
  const float r = 20.0f, w = 64.0f, h = 48.0f;
  PaintOn(dib, [&](GxGraphics& g) {
    ASSERT_TRUE(g.SetSmoothingMode(SmoothingModeAntiAlias));
    GxPath path;
    ASSERT_TRUE(path.CreatePath());
    ASSERT_TRUE(path.AddPathArc(0, 0, r, r, 180, 90));
    ASSERT_TRUE(path.AddPathArc(w - r - 1, 0, r, r, 270, 90));
    ASSERT_TRUE(path.AddPathArc(w - r - 1, h - r - 1, r, r, 0, 90));
    ASSERT_TRUE(path.AddPathArc(0, h - r - 1, r, r, 90, 90));
    ASSERT_TRUE(path.ClosePathFigure());
    GxSolidBrush brush;
    ASSERT_TRUE(brush.CreateSolidFill(0xFF000000));
    ASSERT_TRUE(g.FillPath(brush, path));
  });
  EXPECT_EQ(dib.Rgb(32, 24), 0u);   // centre
  EXPECT_EQ(dib.Rgb(32, 1), 0u);    // middle of the straight top edge
  EXPECT_EQ(dib.Rgb(1, 24), 0u);    // middle of the straight left edge
  for (auto corner : {std::make_pair(0, 0), std::make_pair(62, 0), std::make_pair(0, 46), std::make_pair(62, 46)})
    EXPECT_EQ(dib.Rgb(corner.first, corner.second), kWhite) << corner.first << "," << corner.second;
}

// Chinese text in GBK drawn with the mapped 宋体 leaves dark pixels inside the text box only,
// whether the font comes by family name or from a GDI font on a DC.
TEST(GxDrawingText, ChineseTextIsDrawnWithTheSongtiFontBothWays) {
  static const char kText[] = "宋体网络";
  LOGFONTW logFont = {};
  logFont.lfHeight = -20;
  logFont.lfCharSet = GB2312_CHARSET;
  std::wstring face = WideFromGbk("宋体");
  wcsncpy(logFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  UniqueFont gdiFont(CreateFontIndirectW(&logFont));
  ASSERT_TRUE(gdiFont);

  for (int fromDc = 0; fromDc < 2; ++fromDc) {
    SCOPED_TRACE(fromDc ? "font from a DC and a GDI font" : "font by family name");
    TestDib dib(160, 40);
    dib.Fill(kWhite);
    GxFont font;
    if (fromDc) {
      ASSERT_TRUE(font.CreateFontFromDC(dib.dc(), gdiFont.Get()));
    } else {
      ASSERT_TRUE(font.CreateFont("宋体", 20.0f, FontStyleBold));
      EXPECT_EQ(font.GetFontStyle(), FontStyleBold);
    }
    GxFontFamily family;
    ASSERT_TRUE(font.GetFamily(family));
    EXPECT_FALSE(family.GetFamilyName().empty());
    PaintOn(dib, [&](GxGraphics& g) {
      ASSERT_TRUE(g.SetTextRenderingHint(TextRenderingHintAntiAlias));
      GxSolidBrush ink;
      ASSERT_TRUE(ink.CreateSolidFill(0xFF000000));
      GxStringFormat format;
      ASSERT_TRUE(format.CreateStringFormat());
      ASSERT_TRUE(format.SetStringFormatAlign(StringAlignmentNear));
      ASSERT_TRUE(format.SetStringFormatLineAlign(StringAlignmentCenter));
      ASSERT_TRUE(format.SetStringFormatTrimming(StringTrimmingEllipsisCharacter));
      ASSERT_TRUE(g.DrawString(kText, font, RectF(4, 0, 150, 40), format, ink));
    });
    int dark = 0, darkOutside = 0;
    for (int y = 0; y < dib.height(); ++y)
      for (int x = 0; x < dib.width(); ++x) {
        if (GreenOf(dib.Rgb(x, y)) >= 96) continue;
        ++dark;
        if (x < 4 || x > 4 + 4 * 24) ++darkOutside;  // four glyphs of at most 24 px
      }
    EXPECT_GT(dark, 60);
    EXPECT_EQ(darkOutside, 0);
  }
}

// A nickname may use any GBK character. Those outside GB2312 (丂 U+4E02, 銆 U+9286) are
// drawn in 宋体 too, as 宋体 covers all of GBK, not left blank.
TEST(GxDrawingText, GbkCharactersOutsideGb2312AreDrawnInSongti) {
  GxFont font;
  ASSERT_TRUE(font.CreateFont("宋体", 20.0f, FontStyleRegular));
  for (const char* text : {"丂", "銆"}) {
    SCOPED_TRACE(text);
    TestDib dib(40, 32);
    dib.Fill(kWhite);
    PaintOn(dib, [&](GxGraphics& g) {
      GxSolidBrush ink;
      ASSERT_TRUE(ink.CreateSolidFill(0xFF000000));
      GxStringFormat format;
      ASSERT_TRUE(format.CreateStringFormat());
      ASSERT_TRUE(g.DrawString(text, font, RectF(4, 4, 32, 24), format, ink));
    });
    int dark = 0;
    for (int y = 0; y < dib.height(); ++y)
      for (int x = 0; x < dib.width(); ++x)
        if (GreenOf(dib.Rgb(x, y)) < 96) ++dark;
    EXPECT_GT(dark, 15);
  }
}

// A 4 x 4 tile in four colours, shifted by (1, 2), repeats across the fill.
TEST(GxDrawing, TextureBrushTilesFromItsTranslatedOrigin) {
  const ARGB quadrant[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFF00}};
  auto tileColor = [&](int x, int y) { return quadrant[(y % 4) / 2][(x % 4) / 2]; };
  std::vector<unsigned char> png = MakePicture(4, 4, tileColor);
  GxBitmap tile;
  ASSERT_TRUE(tile.CreateBitmapFromStream(png));

  TestDib dib(17, 13);
  dib.Fill(kWhite);
  PaintOn(dib, [&](GxGraphics& g) {
    GxTextureBrush brush;
    ASSERT_TRUE(brush.CreateTexture(tile, WrapModeTile));
    ASSERT_TRUE(brush.TranslateTextureTransform(1.0f, 2.0f));
    ASSERT_TRUE(g.FillRectangle(brush, 0.0f, 0.0f, 17.0f, 13.0f));
  });
  int wrong = 0;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 17; ++x)
      if (dib.Rgb(x, y) != (tileColor(x + 3, y + 2) & 0xFFFFFF)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

struct RoundTrip {
  const char* name;
  const char* format;
  const unsigned char magic[2];
  int tolerance;
};

class GxRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GxRoundTrip, SavedBytesLoadBackAtTheSameSizeAndColours) {
  const RoundTrip& c = GetParam();
  // Flat blocks, so that JPEG's loss stays small away from the edges.
  auto colorAt = [](int x, int y) -> ARGB { return x < 18 ? 0xFF3366CC : (y < 12 ? 0xFFE0A020 : 0xFF20A060); };
  std::vector<unsigned char> bytes = MakePicture(37, 23, colorAt, c.format);
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ(0, std::memcmp(bytes.data(), c.magic, 2));

  GxBitmap loaded;
  ASSERT_TRUE(loaded.CreateBitmapFromStream(bytes));
  EXPECT_EQ(loaded.GetImageWidth(), 37u);
  EXPECT_EQ(loaded.GetImageHeight(), 23u);
  for (auto p : {std::make_pair(4, 4), std::make_pair(30, 4), std::make_pair(30, 20)}) {
    ARGB want = colorAt(p.first, p.second), got = loaded.BitmapGetPixel(p.first, p.second);
    for (int shift : {0, 8, 16, 24})
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), c.tolerance)
          << c.name << " at " << p.first << "," << p.second;
  }
  // Saved again in the format it was read from.
  std::vector<unsigned char> again = loaded.SaveImageToStream();
  ASSERT_GT(again.size(), 2u);
  EXPECT_EQ(0, std::memcmp(again.data(), c.magic, 2));
}

INSTANTIATE_TEST_SUITE_P(Formats, GxRoundTrip,
                         ::testing::Values(RoundTrip{"png", kGxPngFormat, {0x89, 'P'}, 0},
                                           RoundTrip{"jpeg", kGxJpegFormat, {0xFF, 0xD8}, 12}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(GxStatus, UndecodableBytesFailWithAStatusAndNoSize) {
  static const char kGarbage[] = "this is not a picture at all, just text";
  const GxBytes inputs[] = {GxBytes(kGarbage, sizeof kGarbage), GxBytes()};
  for (const GxBytes& bytes : inputs) {
    GxBitmap bitmap;
    gxLastStatus = 0;
    EXPECT_FALSE(bitmap.CreateBitmapFromStream(bytes));
    EXPECT_NE(gxLastStatus, 0);
    EXPECT_EQ(bitmap.GetImageWidth(), 0u);
    EXPECT_NE(gxLastStatus, 0);
    EXPECT_EQ(bitmap.GetImageHeight(), 0u);
    GxImage image;
    EXPECT_FALSE(image.LoadImageFromStream(bytes));
    EXPECT_NE(gxLastStatus, 0);
  }
}

TEST(GxStatus, DeletingAnEmptyWrapperFailsWithoutTouchingTheStatus) {
  GxBitmap bitmap;
  GxPen pen;
  gxLastStatus = 42;
  EXPECT_FALSE(bitmap.DisposeImage());
  EXPECT_FALSE(pen.DeletePen());
  EXPECT_EQ(gxLastStatus, 42);
  ASSERT_TRUE(pen.CreatePen1(0xFF000000, 2.0f));
  EXPECT_TRUE(pen.DeletePen());
  EXPECT_EQ(gxLastStatus, 0);
  EXPECT_TRUE(pen.IsEmpty());
}

TEST(GxStatus, SavingToAnUnknownFormatFails) {
  GxBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmapFromScan0(8, 8));
  EXPECT_TRUE(bitmap.SaveImageToStream("{00000000-0000-0000-0000-000000000000}").empty());
  EXPECT_NE(gxLastStatus, 0);
  // A bitmap made in memory has no encoder of its own format.
  EXPECT_TRUE(bitmap.SaveImageToStream().empty());
  EXPECT_NE(gxLastStatus, 0);
}

// A reply thread drawing a message box must not change what the UI thread reads.
TEST(GxStatus, EachThreadKeepsItsOwnStatus) {
  GxBitmap broken;
  EXPECT_FALSE(broken.CreateBitmapFromStream(GxBytes()));
  const int failure = gxLastStatus;
  ASSERT_NE(failure, 0);
  int otherThreadStatus = -1;
  std::thread other([&] {
    GxPen pen;
    pen.CreatePen1(0xFF000000);
    otherThreadStatus = gxLastStatus;
  });
  other.join();
  EXPECT_EQ(otherThreadStatus, 0);
  EXPECT_EQ(gxLastStatus, failure);
}

// Turning or scaling about a point P keeps P fixed: with prepend order in the brush's own
// space (before the transform it had), with append order in the space the transform maps to.
struct AtPointCase {
  const char* name;
  bool rotate;
  MatrixOrder order;
};

class GxAtPoint : public ::testing::TestWithParam<AtPointCase> {};

PointF Apply(const GxMatrixElements& e, PointF p) {
  return PointF(e.m[0] * p.X + e.m[2] * p.Y + e.m[4], e.m[1] * p.X + e.m[3] * p.Y + e.m[5]);
}

TEST_P(GxAtPoint, ThePointStaysWhereItWas) {
  const AtPointCase& c = GetParam();
  GxBitmap tile;
  ASSERT_TRUE(tile.CreateBitmapFromScan0(4, 4));
  GxTextureBrush brush;
  ASSERT_TRUE(brush.CreateTexture(tile));
  ASSERT_TRUE(brush.TranslateTextureTransform(3.0f, 4.0f));  // so that the order matters
  GxMatrixElements before, after;
  ASSERT_TRUE(brush.GetTextureTransform(&before));
  const PointF P(10.0f, 20.0f);
  ASSERT_TRUE(c.rotate ? brush.RotateTextureTransformAtPoint(90.0f, P.X, P.Y, c.order)
                       : brush.ScaleTextureTransformAtPoint(2.0f, 3.0f, P.X, P.Y, c.order));
  ASSERT_TRUE(brush.GetTextureTransform(&after));

  // Where an offset d from P goes: turned by 90 degrees (y down) or scaled by (2, 3).
  auto moved = [&](PointF d) { return c.rotate ? PointF(-d.Y, d.X) : PointF(2 * d.X, 3 * d.Y); };
  for (PointF d : {PointF(0, 0), PointF(1, 0), PointF(0, 1)}) {
    PointF got, want;
    if (c.order == MatrixOrderPrepend) {
      got = Apply(after, PointF(P.X + d.X, P.Y + d.Y));
      PointF m = moved(d);
      want = Apply(before, PointF(P.X + m.X, P.Y + m.Y));
    } else {
      // The point that the old transform took to P.
      PointF source(P.X - before.m[4] + d.X, P.Y - before.m[5] + d.Y);
      got = Apply(after, source);
      PointF m = moved(d);
      want = PointF(P.X + m.X, P.Y + m.Y);
    }
    EXPECT_NEAR(got.X, want.X, 1e-3) << c.name;
    EXPECT_NEAR(got.Y, want.Y, 1e-3) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GxAtPoint,
                         ::testing::Values(AtPointCase{"RotatePrepend", true, MatrixOrderPrepend},
                                           AtPointCase{"RotateAppend", true, MatrixOrderAppend},
                                           AtPointCase{"ScalePrepend", false, MatrixOrderPrepend},
                                           AtPointCase{"ScaleAppend", false, MatrixOrderAppend}),
                         [](const ::testing::TestParamInfo<AtPointCase>& info) { return std::string(info.param.name); });

// A loaded image must stay drawable after the bytes it came from are gone, since GDI+ may
// read its stream lazily.
TEST(GxImageBytes, ImageAndItsCopyOutliveTheBytesTheyCameFrom) {
  GxBitmap bitmap;
  {
    std::vector<unsigned char> png = MakePicture(6, 5, [](int, int) -> ARGB { return 0xFF10C020; });
    ASSERT_TRUE(bitmap.CreateBitmapFromStream(png));
    std::fill(png.begin(), png.end(), 0);
  }
  // A copy may share the stream it was decoded from; it must outlive the original.
  GxImage copy;
  ASSERT_TRUE(bitmap.CloneImage(copy));
  bitmap = GxBitmap();
  TestDib dib(6, 5);
  dib.Fill(kWhite);
  PaintOn(dib, [&](GxGraphics& g) { ASSERT_TRUE(g.DrawImageRect(copy, 0, 0, 6, 5)); });
  EXPECT_EQ(dib.Rgb(3, 2), 0x10C020u);
}

}  // namespace
}  // namespace zelvor

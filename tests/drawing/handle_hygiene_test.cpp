// Creating, drawing with and releasing every wrapper many times leaves no GDI object and no
// GDI+ object behind.
#include <gtest/gtest.h>

#include "test_support.h"

using namespace Gdiplus;

namespace zelvor {
namespace {

// One use of every wrapper, the way a painter uses them: everything created is released by
// the end of the call (most of it by going out of scope).
void PaintOnce(HDC dc, HFONT gdiFont, const std::vector<unsigned char>& png, const NineGridImage& frame) {
  GxGraphics g;
  g.CreateFromHDC(dc);
  g.SetSmoothingMode(SmoothingModeAntiAlias);
  g.SetPixelOffsetMode(PixelOffsetModeHalf);
  g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
  g.SetCompositingQuality(CompositingQualityGammaCorrected);

  GxBitmap picture;
  picture.CreateBitmapFromStream(png);
  GxImage image;
  image.LoadImageFromStream(png);
  GxBitmap scratch;
  scratch.CreateBitmapFromScan0(24, 24);
  scratch.BitmapSetPixel(1, 1, 0xFF00FF00);
  GxBitmap area;
  picture.CloneBitmapArea(0, 0, 8, 8, PixelFormat32bppARGB, area);
  {
    GxGraphics onImage;
    onImage.GetImageGraphicsContext(scratch);
    onImage.DrawImage(area, 2, 2);
  }
  std::vector<unsigned char> saved = scratch.SaveImageToStream(kGxPngFormat);

  GxPath path;
  path.CreatePath();
  path.AddPathArc(2, 2, 10, 10, 180, 90);
  path.AddPathLine(7, 2, 40, 2);
  path.AddPathRectangle(4, 4, 30, 20);
  path.ClosePathFigure();

  GxSolidBrush solid;
  solid.CreateSolidFill(0x80FFFFFF);
  GxLinearGradientBrush linear;
  linear.CreateLineBrush(PointF(0, 0), PointF(0, 30), 0xFF51AE51, 0x0051AE51);
  GxPathGradientBrush radial;
  radial.CreatePathGradientFromPath(path);
  radial.SetPathGradientCenterColor(0xFFFFFFFF);
  GxTextureBrush texture;
  texture.CreateTexture(picture, WrapModeTile);
  texture.TranslateTextureTransform(3, 3);
  GxPen pen;
  pen.CreatePen1(0xFF000000, 1.0f);
  GxPen brushPen;
  brushPen.CreatePen2(linear, 2.0f);

  g.SetClipPath(path);
  g.FillPath(radial, path);
  g.ResetClip();
  g.SetClipRect(0, 0, 60, 40);
  g.FillRectangle(texture, 0, 0, 60, 40);
  g.FillRectangle(linear, RectF(0, 0, 60, 20));
  g.FillPath(solid, path);
  g.DrawPath(brushPen, path);
  g.DrawLine(pen, 0, 0, 50, 30);
  g.DrawRectangle(pen, 1, 1, 40, 20);
  g.DrawImage(image, 10, 10);
  g.DrawImageRect(picture, 0, 0, 32, 20);
  g.ResetClip();

  GxFontFamily family;
  family.CreateFontFamilyFromName("宋体");
  GxFont byName;
  byName.CreateFont(family, 12.0f);
  GxFont fromDc;
  fromDc.CreateFontFromDC(dc, gdiFont);
  GxFontFamily familyOfFont;
  fromDc.GetFamily(familyOfFont);
  GxStringFormat format;
  format.CreateStringFormat();
  format.SetStringFormatAlign(StringAlignmentCenter);
  format.SetStringFormatTrimming(StringTrimmingEllipsisCharacter);
  g.DrawString("网址", byName, RectF(0, 0, 60, 20), format, solid);
  g.DrawString("天数", fromDc, PointF(0, 20), format, solid);

  GxMemoryStream stream;
  stream.CreateFromBytes(saved);
  stream.ReadAllBytes();

  NineGridImage copy = frame;
  copy.SetRect(0, 0, 60, 40);
  copy.DrawState(g, kFrameNormal);
}

// Memory a test's rounds may keep without leaking: a few pages of heap settling after the
// warm-up. An 8 x 8 GDI+ bitmap holds about 450 bytes, so one leaked per round of a thousand
// comes to seven times this, and a single leaked 4 MB bitmap to sixty times.
constexpr long long kMemoryAllowance = 64 * 1024;

long long MemoryGrowthSince(size_t before) {
  return static_cast<long long>(CommittedPrivateBytes()) - static_cast<long long>(before);
}

TEST(HandleHygiene, AThousandPaintsLeaveGdiObjectsAndMemoryWhereTheyWere) {
  const int kRounds = 1000;
  std::vector<unsigned char> png =
      MakePicture(16, 16, [](int x, int y) -> ARGB { return (y == 1 && x == 5) ? 0xFFFF00FF : 0xFF336699 + x + y; });
  NineGridImage frame;
  ASSERT_TRUE(frame.Load(png));
  LOGFONTW logFont = {};
  logFont.lfHeight = -12;
  UniqueFont gdiFont(CreateFontIndirectW(&logFont));
  TestDib dib(64, 48);

  // GDI+ keeps a few objects of its own from the first use, and the heaps grow to their size.
  for (int i = 0; i < 20; ++i) PaintOnce(dib.dc(), gdiFont.Get(), png, frame);
  const int before = CountGdiObjects();
  const size_t memoryBefore = CommittedPrivateBytes();
  for (int i = 0; i < kRounds; ++i) PaintOnce(dib.dc(), gdiFont.Get(), png, frame);
  EXPECT_EQ(CountGdiObjects(), before);
  EXPECT_LT(MemoryGrowthSince(memoryBefore), kMemoryAllowance);
}

// Creating into a wrapper that already holds an object lets the old one go: of 600 bitmaps of
// 4 MB made in one wrapper, one is left.
TEST(HandleHygiene, CreatingAgainIntoAWrapperReleasesWhatItHeld) {
  GxBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmapFromScan0(1024, 1024));
  const size_t memoryBefore = CommittedPrivateBytes();
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(bitmap.CreateBitmapFromScan0(1024, 1024)) << "round " << i << ", status " << gxLastStatus;
    ASSERT_TRUE(bitmap.BitmapSetPixel(1023, 1023, 0xFF000000));
  }
  EXPECT_LT(MemoryGrowthSince(memoryBefore), kMemoryAllowance);
  GxBitmap moved = std::move(bitmap);
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(moved.GetImageWidth(), 1024u);
}

}  // namespace
}  // namespace zelvor

// Every built-in picture decodes through the drawing library at its stated size: glyphs and
// icons as PNG with an alpha channel and transparent ground, the backgrounds as JPEG and PNG.
#include <gtest/gtest.h>

#include "common/gbk_text.h"
#include "drawing_test_support.h"
#include "resources/builtin_pictures.h"

using namespace Gdiplus;

namespace zelvor {
namespace {

struct Expected {
  const char* name;
  UINT width, height;
  const char* format;
  int minClearPixels;  // fully transparent ground around the glyph; icons have clear corners
};

const Expected kPictures[] = {
    {kPictureCaptionHelp, 26, 18, kGxPngFormat, 117},
    {kPictureCaptionMenu, 26, 18, kGxPngFormat, 117},
    {kPictureCaptionMinimize, 26, 18, kGxPngFormat, 117},
    {kPictureCaptionMaximize, 26, 18, kGxPngFormat, 117},
    {kPictureCaptionRestore, 26, 18, kGxPngFormat, 117},
    {kPictureCaptionClose, 38, 18, kGxPngFormat, 171},
    {kPictureDialogClose, 38, 18, kGxPngFormat, 171},
    {kPictureTick, 13, 12, kGxPngFormat, 39},
    {kPictureArrowUp, 7, 4, kGxPngFormat, 7},
    {kPictureArrowDown, 7, 4, kGxPngFormat, 7},
    {kPictureArrowLeft, 4, 7, kGxPngFormat, 7},
    {kPictureArrowRight, 4, 7, kGxPngFormat, 7},
    {kPictureMainBackground, 1000, 491, kGxJpegFormat, 0},
    {kPictureLoginBackground, 703, 439, kGxPngFormat, 0},
    {kPictureLoginIcon1, 32, 32, kGxPngFormat, 16},
    {kPictureLoginIcon2, 32, 32, kGxPngFormat, 16},
    {kPictureLoginIcon3, 32, 32, kGxPngFormat, 16},
    {kPictureLoginIcon4, 32, 32, kGxPngFormat, 16},
    {kPictureLoginIcon5, 32, 32, kGxPngFormat, 16},
};

TEST(BuiltinPictures, EachDecodesAtItsStatedSizeAndFormat) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.name);
    const BuiltinPicture* picture = FindBuiltinPicture(e.name);
    ASSERT_NE(picture, nullptr);
    GxBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmapFromStream(GxBytes(picture->bytes, picture->size)));
    EXPECT_EQ(bitmap.GetImageWidth(), e.width);
    EXPECT_EQ(bitmap.GetImageHeight(), e.height);
    GUID raw, expected;
    ASSERT_TRUE(bitmap.GetImageRawFormat(&raw));
    std::wstring text = WideFromGbk(e.format);
    ASSERT_TRUE(SUCCEEDED(CLSIDFromString(&text[0], &expected)));
    EXPECT_TRUE(IsEqualGUID(raw, expected));
    if (e.format == kGxPngFormat && e.width < 100) {
      EXPECT_NE(bitmap.GetImagePixelFormat() & PixelFormatAlpha, 0u);
    }
    if (e.minClearPixels > 0) {
      int clear = 0;
      for (UINT y = 0; y < e.height; ++y)
        for (UINT x = 0; x < e.width; ++x)
          if ((bitmap.BitmapGetPixel(x, y) >> 24) == 0) ++clear;
      EXPECT_GE(clear, e.minClearPixels);
    }
  }
  EXPECT_EQ(FindBuiltinPicture("no_such_picture"), nullptr);
}

// The check-box painter recolours the tick from each pixel's brightness and keeps pure white,
// so its ground must be white (at alpha 0) and its stroke dark.
TEST(BuiltinPictures, TickIsDarkOnTransparentWhite) {
  const BuiltinPicture* tick = FindBuiltinPicture(kPictureTick);
  ASSERT_NE(tick, nullptr);
  GxBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmapFromStream(GxBytes(tick->bytes, tick->size)));
  EXPECT_EQ(bitmap.BitmapGetPixel(0, 0), 0x00FFFFFFu);
  int dark = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 13; ++x) {
      ARGB p = bitmap.BitmapGetPixel(x, y);
      if ((p >> 24) == 0xFF && RedOf(p) + GreenOf(p) + BlueOf(p) < 3 * 96) ++dark;
    }
  EXPECT_GE(dark, 10);
}

}  // namespace
}  // namespace zelvor

// The painted looks of the gallery's trackbars, progress bars and up-down arrows as the
// screen shows them, read through each control's own DC; the hot and pressed looks come
// from the pointer itself (SetCursorPos, SendInput).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "button_test_support.h"
#include "skin/skin_primitives.h"
#include "skin/skin_ranges.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

int Brightness(uint32_t c) { return RedOf(c) + GreenOf(c) + BlueOf(c); }

RECT ChannelOf(HWND trackbar) {
  RECT channel = {};
  SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  return channel;
}

RECT ThumbOf(HWND trackbar) {
  RECT thumb = {};
  SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  return thumb;
}

class RangeTest : public GalleryTest {
 protected:
  const GalleryRanges& ranges() const { return gallery_->ranges(); }

  // Clearly lighter than the groove's top row at its far left, where neither the thumb nor
  // the theme line ever lies.
  bool IsThumbLight(HWND trackbar, POINT p) const {
    const RECT channel = ChannelOf(trackbar);
    const int groove = Brightness(ScreenPixel(trackbar, {channel.left + 2, channel.top}));
    return Brightness(ScreenPixel(trackbar, p)) > groove + 30;
  }

  // The width of the thumb's light inside (its grey outline left out) on the groove's middle
  // row: the run of pixels around `centre` clearly lighter than the groove beside the thumb.
  int ThumbWidth(HWND trackbar, int centre) const {
    const RECT channel = ChannelOf(trackbar);
    const int row = channel.top + 1;
    auto light = [&](int x) { return IsThumbLight(trackbar, {x, row}); };
    RECT client = {};
    GetClientRect(trackbar, &client);
    int left = centre, right = centre;
    while (left > 0 && light(left - 1)) --left;
    while (right < client.right - 1 && light(right + 1)) ++right;
    return light(centre) ? right - left + 1 : 0;
  }

  bool UpDownHot(HWND upDown) const {
    SkinRegistryLock lock;
    const UpDownEntry* entry = record().upDowns.At(static_cast<int>(GetSkinProp(upDown, kPropIndex)));
    return entry != nullptr && entry->hwnd == upDown && entry->hot;
  }
};

// At its maximum a trackbar's theme line runs 10 pixels on and the small thumb sits 8 pixels
// further right, so that the line reaches the dot.
TEST_F(RangeTest, TrackbarAtItsMaximumRunsTheLineIntoTheShiftedThumb) {
  HWND trackbar = ranges().trackbarAtMaximum;
  const RECT channel = ChannelOf(trackbar);
  const RECT thumb = ThumbOf(trackbar);
  const int row = channel.top + 1;
  const uint32_t line = ScreenPixel(trackbar, {thumb.left + 4, row});
  const uint32_t groove = ScreenPixel(trackbar, {channel.left + 4, channel.bottom - 1});
  EXPECT_LE(ColourDistance(line, ScreenPixel(trackbar, {channel.left + 8, row})), 12) << std::hex << line;
  EXPECT_GT(Greenness(line), Greenness(groove) + 20) << std::hex << line << " " << groove;
  EXPECT_TRUE(IsThumbLight(trackbar, {thumb.left + 10, row})) << std::hex << ScreenPixel(trackbar, {thumb.left + 10, row});
}

// The normal thumb is a 6-pixel dot; with the pointer over the trackbar it is an 11-pixel
// circle, and it goes back when the pointer leaves.
TEST_F(RangeTest, HotThumbIsAnElevenPixelCircleAndTheNormalOneASixPixelDot) {
  HWND trackbar = ranges().trackbar;
  const RECT thumb = ThumbOf(trackbar);
  const int normal = ThumbWidth(trackbar, thumb.left + 3);
  EXPECT_GE(normal, 4);
  EXPECT_LE(normal, 6);
  PointAt(trackbar, {ClientCentre(trackbar).x / 2, 4});
  ASSERT_TRUE(PumpUntil([&] { return ThumbWidth(trackbar, thumb.left + 5) >= 9; }, kButtonTimeoutMs))
      << ThumbWidth(trackbar, thumb.left + 5);
  EXPECT_LE(ThumbWidth(trackbar, thumb.left + 5), 11);
  PointAway();
  ASSERT_TRUE(PumpUntil([&] { return ThumbWidth(trackbar, thumb.left + 3) == normal; }, kButtonTimeoutMs));
}

// Neither half hot, over a dark picture: the upper half starts lighter (white at alpha 60)
// than the lower one (alpha 20), and both end in the same theme tint.
TEST_F(RangeTest, UpDownUpperHalfIsLighterThanTheLowerWhenNeitherIsHot) {
  HWND upDown = ranges().upDown;
  RECT client = {};
  GetClientRect(upDown, &client);
  {
    const RECT place = ChildRectInOwnerWindow(upDown);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(record().backBufferDc, &place, black);
    DeleteObject(black);
  }
  PaintUpDown(upDown);
  const int half = client.bottom / 2;
  const uint32_t upper = ScreenPixel(upDown, {3, 2});
  const uint32_t lower = ScreenPixel(upDown, {3, half + 2});
  EXPECT_GT(Brightness(upper), Brightness(lower) + 20) << std::hex << upper << " " << lower;
  EXPECT_LE(ColourDistance(ScreenPixel(upDown, {3, half - 2}), ScreenPixel(upDown, {3, client.bottom - 2})), 12);
}

// Pressing the hot upper half turns its gradient round (theme colour at the top, white at
// the bottom); the lower half keeps its plain look.
TEST_F(RangeTest, PressedUpperHalfShowsTheInvertedGradientOnThatHalfOnly) {
  HWND upDown = ranges().upDown;
  RECT client = {};
  GetClientRect(upDown, &client);
  const int half = client.bottom / 2;
  const POINT top = {3, 2}, bottom = {3, half - 3}, lower = {3, half + 2};
  const uint32_t plainLower = ScreenPixel(upDown, lower);
  PointAt(upDown, {client.right / 2, 3});
  ASSERT_TRUE(PumpUntil([&] { return UpDownHot(upDown); }, kButtonTimeoutMs));
  PumpPending();
  EXPECT_LT(Greenness(ScreenPixel(upDown, top)), Greenness(ScreenPixel(upDown, bottom)))
      << std::hex << ScreenPixel(upDown, top) << " " << ScreenPixel(upDown, bottom);
  PressLeftButton();
  const bool pressedShown = PumpUntil(
      [&] { return Greenness(ScreenPixel(upDown, top)) > Greenness(ScreenPixel(upDown, bottom)) + 10; },
      kButtonTimeoutMs);
  const uint32_t pressedTop = ScreenPixel(upDown, top), pressedBottom = ScreenPixel(upDown, bottom);
  const uint32_t pressedLower = ScreenPixel(upDown, lower);
  ReleaseLeftButton();
  PumpPending();
  EXPECT_TRUE(pressedShown) << std::hex << pressedTop << " " << pressedBottom;
  EXPECT_LE(ColourDistance(pressedLower, plainLower), 6) << std::hex << pressedLower << " " << plainLower;
}

// 40 of 0..100 fills 40 % of the bar: the theme fill ends just before x = 0.4 W, the bar's
// own face follows.
TEST_F(RangeTest, ProgressBarIsFilledToItsPosition) {
  HWND bar = ranges().progress;
  RECT client = {};
  GetClientRect(bar, &client);
  const int middle = client.bottom / 2;
  struct Case {
    int position;
  };
  for (const Case& c : {Case{40}, Case{75}}) {
    SendMessageW(bar, PBM_SETPOS, c.position, 0);
    UpdateWindow(bar);
    PumpPending();
    const int end = c.position * client.right / 100;
    const uint32_t filled = ScreenPixel(bar, {end - 4, middle});
    const uint32_t empty = ScreenPixel(bar, {end + 2, middle});
    EXPECT_GT(Greenness(filled), Greenness(empty) + 30) << c.position << std::hex << " " << filled << " " << empty;
    EXPECT_LE(ColourDistance(ScreenPixel(bar, {end / 2, middle}), filled), 16) << c.position;
  }
}

// A painter serves the control it is given and no other: when that control's index names a
// sibling's entry (as an index read before the records were renumbered would), the sibling
// is left as it is.
TEST_F(RangeTest, APainterLeavesTheControlAnOutdatedIndexNames) {
  const struct {
    HWND control;
    HWND sibling;
    void (*paint)(HWND);
    const char* name;
  } cases[] = {
      {ranges().trackbar, ranges().trackbarAtMaximum, [](HWND h) { PaintTrackbar(h); }, "trackbar"},
      {ranges().progress, ranges().progressVertical, [](HWND h) { PaintProgressBar(h); }, "progress bar"},
      {ranges().upDown, ranges().upDownHorizontal, [](HWND h) { PaintUpDown(h); }, "up-down"},
  };
  for (const auto& c : cases) {
    PumpPending();
    RECT client = {};
    GetClientRect(c.sibling, &client);
    HDC dc = GetDC(c.sibling);
    HBRUSH marker = CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(dc, &client, marker);
    DeleteObject(marker);
    ReleaseDC(c.sibling, dc);
    const uint32_t marked = ScreenPixel(c.sibling, {client.right / 2, client.bottom / 2});
    const LONG_PTR ownIndex = GetSkinProp(c.control, kPropIndex);
    SetSkinProp(c.control, kPropIndex, GetSkinProp(c.sibling, kPropIndex));
    c.paint(c.control);
    SetSkinProp(c.control, kPropIndex, ownIndex);
    int changed = 0;
    for (int y = 1; y < client.bottom; y += 3)
      for (int x = 1; x < client.right; x += 3) changed += ScreenPixel(c.sibling, {x, y}) != marked;
    EXPECT_EQ(changed, 0) << c.name;
    InvalidateRect(c.sibling, nullptr, TRUE);
  }
  PumpPending();
}

}  // namespace
}  // namespace zelvor

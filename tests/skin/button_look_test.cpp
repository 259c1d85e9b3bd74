// The painted looks of the gallery's buttons as the screen shows them: the disabled push
// button, and the hover fade, whose image must be opaque for its blends to cover the button
// rather than add to it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "button_test_support.h"
#include "skin/skin_buttons.h"
#include "skin/skin_primitives.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

bool IsGrey(uint32_t c, int tolerance) {
  return std::abs(RedOf(c) - GreenOf(c)) <= tolerance && std::abs(GreenOf(c) - BlueOf(c)) <= tolerance;
}

// Silver 0xC0C0C0 under a faint white gradient, whatever the background behind it; the
// caption in 0x606060 however the text colour is set.
TEST_F(GalleryTest, DisabledPushButtonIsSilverWithAGreyCaption) {
  HWND button = buttons().pushDisabled;
  RECT client = {};
  GetClientRect(button, &client);
  for (POINT p : {POINT{client.right / 2, 4}, POINT{8, client.bottom / 2}, POINT{client.right - 8, client.bottom - 5}}) {
    const uint32_t face = ScreenPixel(button, p);
    EXPECT_TRUE(IsGrey(face, 2)) << std::hex << face << " at " << std::dec << p.x << "," << p.y;
    EXPECT_GE(RedOf(face), 0xC0);
    EXPECT_LE(RedOf(face), 0xCE);
  }
  // The darkest pixel of the caption is the caption's own colour.
  uint32_t darkest = 0xFFFFFF;
  for (int y = 4; y < client.bottom - 4; ++y)
    for (int x = client.right / 4; x < client.right * 3 / 4; ++x) {
      const uint32_t c = ScreenPixel(button, {x, y});
      if (RedOf(c) + GreenOf(c) + BlueOf(c) < RedOf(darkest) + GreenOf(darkest) + BlueOf(darkest)) darkest = c;
    }
  EXPECT_LE(ColourDistance(darkest, 0x606060), 10) << std::hex << darkest;
}

// The fade covers whatever the screen showed: when it has ended the screen shows the hot
// button as it was committed to the frame copy.
TEST_F(GalleryTest, HoverFadeEndsOnTheFinishedHotButton) {
  HWND button = buttons().push;
  RECT client = {};
  GetClientRect(button, &client);
  {
    HDC dc = GetDC(button);
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &client, magenta);
    DeleteObject(magenta);
    ReleaseDC(button, dc);
  }
  PointAt(button, ClientCentre(button));
  ASSERT_TRUE(PumpUntil([&] { return CurrentButtonFade().window == button && CurrentButtonFade().source; },
                        kButtonTimeoutMs));
  ASSERT_TRUE(PumpUntil([&] { return CurrentButtonFade().step == kButtonFadeSteps; }, kButtonTimeoutMs));
  EXPECT_EQ(CurrentButtonFade().source, nullptr);
  for (POINT p : {POINT{client.right / 2, 3}, POINT{6, client.bottom / 2}, POINT{client.right / 2, client.bottom - 3}})
    EXPECT_LE(ColourDistance(ScreenPixel(button, p), FramePixel(button, p)), 6) << p.x << "," << p.y;
}

// GDI leaves alpha 0 in what it draws; blended with per-pixel alpha such an image would add
// to the button instead of covering it. The fade makes its image opaque first.
TEST_F(GalleryTest, FadeCoversTheButtonWithAGdiDrawnImage) {
  HWND button = buttons().push;
  RECT client = {};
  GetClientRect(button, &client);
  constexpr COLORREF kImageColour = RGB(0x20, 0x40, 0x80);
  const int memoryDcsBefore = MemoryDcCount();
  HDC image = CreateMemoryDc32(client.right, client.bottom);
  ASSERT_NE(image, nullptr);
  HBRUSH brush = CreateSolidBrush(kImageColour);
  FillRect(image, &client, brush);
  DeleteObject(brush);
  StartButtonFade(button, 0, 0, client.right, client.bottom, image, 0, 0);
  DIBSECTION dib = {};
  ASSERT_EQ(GetObjectW(GetCurrentObject(image, OBJ_BITMAP), sizeof dib, &dib), static_cast<int>(sizeof dib));
  EXPECT_EQ(static_cast<const uint32_t*>(dib.dsBm.bmBits)[0] >> 24, 0xFFu);
  ASSERT_TRUE(PumpUntil([&] { return CurrentButtonFade().step == kButtonFadeSteps; }, kButtonTimeoutMs));
  // The fade let its image go when it ended.
  EXPECT_EQ(MemoryDcCount(), memoryDcsBefore);
  for (POINT p : {POINT{client.right / 2, 3}, POINT{6, client.bottom / 2}})
    EXPECT_LE(ColourDistance(ScreenPixel(button, p), 0x204080), 6) << std::hex << ScreenPixel(button, p);
}

// Each hot paint takes a snapshot, a DC and a timer for its fade, and the next paint ends
// that fade: none of it may stay behind. Every tenth fade runs a few steps first.
TEST_F(GalleryTest, TenThousandHoverFadesLeaveHandleCountsFlat) {
  const HWND pair[] = {buttons().push, buttons().pushHot};
  auto fades = [&](int count) {
    for (int i = 0; i < count; ++i) {
      RepaintButton(pair[i % 2], 0, true);
      if (i % 10 == 0) {
        for (int step = 0; step < 3; ++step) ButtonFadeTimerProc(nullptr, WM_TIMER, CurrentButtonFade().timerId, 0);
      }
    }
    StopButtonFade();
  };
  fades(20);
  const int gdiObjects = CountGdiObjects();
  const int windows = CountWindows();
  const int memoryDcs = MemoryDcCount();
  const DWORD start = GetTickCount();
  fades(10000);
  printf("10000 hover paints with their fades: %lu ms\n", GetTickCount() - start);
  EXPECT_EQ(CountGdiObjects(), gdiObjects);
  EXPECT_EQ(CountWindows(), windows);
  EXPECT_EQ(MemoryDcCount(), memoryDcs);
}

}  // namespace
}  // namespace zelvor

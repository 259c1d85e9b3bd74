// The painted looks of the gallery's buttons as the screen shows them: the disabled push
// button, and the hover fade, whose image must be opaque for its blends to cover the button
// rather than add to it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "button_test_support.h"
#include "skin/skin_buttons.h"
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

// While the fade runs its image is opaque everywhere; when it has ended the screen shows the
// hot button as it was committed to the frame copy.
TEST_F(GalleryTest, HoverFadeBlendsAnOpaqueImageToTheFinishedButton) {
  HWND button = buttons().push;
  PointAt(button, ClientCentre(button));
  ASSERT_TRUE(PumpUntil([&] { return CurrentButtonFade().window == button && CurrentButtonFade().source; },
                        kButtonTimeoutMs));
  const ButtonFade& fade = CurrentButtonFade();
  ASSERT_LT(fade.step, kButtonFadeSteps);
  DIBSECTION dib = {};
  ASSERT_EQ(GetObjectW(GetCurrentObject(fade.source, OBJ_BITMAP), sizeof dib, &dib), static_cast<int>(sizeof dib));
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(dib.dsBm.bmBits);
  int notOpaque = 0;
  for (int i = 0; i < fade.width * fade.height; ++i)
    if ((pixels[i] >> 24) != 0xFF) ++notOpaque;
  EXPECT_EQ(notOpaque, 0);

  ASSERT_TRUE(PumpUntil([&] { return CurrentButtonFade().step == kButtonFadeSteps; }, kButtonTimeoutMs));
  EXPECT_EQ(CurrentButtonFade().source, nullptr);
  RECT client = {};
  GetClientRect(button, &client);
  for (POINT p : {POINT{client.right / 2, 3}, POINT{6, client.bottom / 2}, POINT{client.right / 2, client.bottom - 3}})
    EXPECT_LE(ColourDistance(ScreenPixel(button, p), FramePixel(button, p)), 6) << p.x << "," << p.y;
}

}  // namespace
}  // namespace zelvor

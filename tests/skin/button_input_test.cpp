// Push buttons under the user's hand (SetCursorPos, SendInput): the hot look comes once per
// entry, follows the pointer from one button to the next, and a press dragged off the button
// keeps it pushed until the release.
#include <gtest/gtest.h>

#include <windows.h>

#include "button_test_support.h"
#include "skin/skin_buttons.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

// Near the top edge of the face, clear of the caption: where the hot and pushed tints show.
POINT FaceProbe(HWND button) { return {ClientCentre(button).x / 2, 4}; }

bool FadeFinishedOn(HWND button) {
  return CurrentButtonFade().window == button && CurrentButtonFade().step == kButtonFadeSteps;
}

// After the first move has faded the button in, more moves inside it paint nothing: a mark
// drawn on the button stays and no new fade starts.
TEST_F(GalleryTest, HotLookIsPaintedOncePerEntry) {
  HWND button = buttons().push;
  const POINT centre = ClientCentre(button);
  PointAt(button, centre);
  ASSERT_TRUE(PumpUntil([&] { return FadeFinishedOn(button); }, kButtonTimeoutMs));
  const POINT mark = {4, centre.y};
  {
    HDC dc = GetDC(button);
    SetPixel(dc, mark.x, mark.y, RGB(255, 0, 255));
    ReleaseDC(button, dc);
  }
  ASSERT_EQ(ScreenPixel(button, mark), 0xFF00FFu);
  MessageWatch watch(button);
  for (int dx : {3, 6, 9}) {
    const int before = watch.moves();
    PointAt(button, {centre.x + dx, centre.y});
    ASSERT_TRUE(PumpUntil([&] { return watch.moves() > before; }, kButtonTimeoutMs)) << dx;
  }
  PumpPending();
  EXPECT_EQ(CurrentButtonFade().step, kButtonFadeSteps);
  EXPECT_EQ(ScreenPixel(button, mark), 0xFF00FFu);
}

// From A to B: A goes back to its plain look when the pointer leaves it, B fades in hot as
// the pointer moves on over it (A's leave may come after B's first move and cut that fade
// short: every push-button paint ends the running fade).
TEST_F(GalleryTest, MovingFromOneButtonToTheNextMovesTheHotLook) {
  HWND a = buttons().push;
  HWND b = buttons().pushHot;
  const uint32_t plainA = ScreenPixel(a, FaceProbe(a));
  const uint32_t plainB = ScreenPixel(b, FaceProbe(b));
  PointAt(a, ClientCentre(a));
  ASSERT_TRUE(PumpUntil([&] { return FadeFinishedOn(a); }, kButtonTimeoutMs));
  EXPECT_GT(Greenness(ScreenPixel(a, FaceProbe(a))), Greenness(plainA) + 8);

  PointAt(b, ClientCentre(b));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(a, FaceProbe(a)) == plainA; }, kButtonTimeoutMs))
      << std::hex << ScreenPixel(a, FaceProbe(a)) << " " << plainA;
  PointAt(b, {ClientCentre(b).x + 3, ClientCentre(b).y});
  ASSERT_TRUE(PumpUntil([&] { return FadeFinishedOn(b); }, kButtonTimeoutMs));
  EXPECT_EQ(ScreenPixel(a, FaceProbe(a)), plainA);
  EXPECT_GT(Greenness(ScreenPixel(b, FaceProbe(b))), Greenness(plainB) + 8);
}

// The system lifts a pushed button as soon as the held pointer leaves it; the skin keeps it
// pushed until the mouse button comes up.
TEST_F(GalleryTest, PressDraggedOffTheButtonKeepsItPushed) {
  HWND button = buttons().push;
  const POINT probe = FaceProbe(button);
  PointAt(button, ClientCentre(button));
  ASSERT_TRUE(PumpUntil([&] { return FadeFinishedOn(button); }, kButtonTimeoutMs));
  const uint32_t hot = ScreenPixel(button, probe);
  PressLeftButton();
  ASSERT_TRUE(PumpUntil([&] { return GetCapture() == button && ScreenPixel(button, probe) != hot; }, kButtonTimeoutMs));
  PumpPending();
  const uint32_t pushed = ScreenPixel(button, probe);

  MessageWatch watch(button);
  RECT client = {};
  GetClientRect(button, &client);
  PointAt(button, {ClientCentre(button).x, client.bottom + 40});
  ASSERT_TRUE(PumpUntil([&] { return watch.lastOutside(); }, kButtonTimeoutMs));
  PumpPending();
  EXPECT_LE(ColourDistance(ScreenPixel(button, probe), pushed), 2)
      << std::hex << ScreenPixel(button, probe) << " " << pushed;

  ReleaseLeftButton();
  ASSERT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }, kButtonTimeoutMs));
  PumpPending();
  EXPECT_GT(ColourDistance(ScreenPixel(button, probe), pushed), 2);
}

// A held button that loses the mouse (a box opening over it takes the pointer) is lifted at
// once: no release will come to it.
TEST_F(GalleryTest, HeldButtonThatLosesTheMouseIsLifted) {
  HWND button = buttons().push;
  const POINT probe = FaceProbe(button);
  PointAt(button, ClientCentre(button));
  ASSERT_TRUE(PumpUntil([&] { return FadeFinishedOn(button); }, kButtonTimeoutMs));
  const uint32_t hot = ScreenPixel(button, probe);
  PressLeftButton();
  ASSERT_TRUE(PumpUntil([&] { return GetCapture() == button && ScreenPixel(button, probe) != hot; }, kButtonTimeoutMs));
  PumpPending();
  const uint32_t pushed = ScreenPixel(button, probe);

  ReleaseCapture();
  PumpPending();
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  EXPECT_GT(ColourDistance(ScreenPixel(button, probe), pushed), 2)
      << std::hex << ScreenPixel(button, probe) << " " << pushed;
  ReleaseLeftButton();
  PumpPending();
}

// The second press of a double click arrives as a double-click message: it must not act as
// a second click, or the box would be toggled back.
TEST_F(GalleryTest, DoubleClickTogglesACheckBoxOnce) {
  HWND box = buttons().check;
  ASSERT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  MessageWatch watch(box);
  PointAt(box, {8, ClientCentre(box).y});
  ASSERT_TRUE(PumpUntil([&] { return watch.moves() > 0; }, kButtonTimeoutMs));
  for (int click = 0; click < 2; ++click) {
    PressLeftButton();
    ReleaseLeftButton();
  }
  ASSERT_TRUE(PumpUntil([&] { return watch.count(WM_LBUTTONUP) == 2; }, kButtonTimeoutMs));
  PumpPending();
  EXPECT_EQ(watch.count(WM_LBUTTONDBLCLK), 1);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

}  // namespace
}  // namespace zelvor

// Hovering every control of the gallery, round after round, leaves the process's GDI objects
// and windows as they were: no hot or normal look, fade or repaint keeps a handle. The
// controls are found by walking the gallery's children, so every family's section counts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "button_test_support.h"
#include "skin/skin_buttons.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

// A round takes 1.2 to 2 s under Wine on a shared two-core machine (25 ms or more a control,
// the figure the test prints): 60 rounds fit the test's time with room to spare, where 1,000
// would take half an hour. Every look and its change back is made in each round.
constexpr int kRounds = 60;
constexpr int kFewestControls = 20;

BOOL CALLBACK AddCentre(HWND control, LPARAM centres) {
  if (!IsWindowVisible(control)) return TRUE;
  RECT r;
  GetWindowRect(control, &r);
  reinterpret_cast<std::vector<POINT>*>(centres)->push_back({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  return TRUE;
}

std::vector<POINT> ControlCentres(HWND gallery) {
  std::vector<POINT> centres;
  EnumChildWindows(gallery, AddCentre, reinterpret_cast<LPARAM>(&centres));
  return centres;
}

// The paints a move causes are made as its messages are handled; a later move stops a fade
// still running, as the user's next move would.
void HandleUntilIdle() {
  do {
    PumpPending();
  } while (MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT);
}

// A fade holds a DC and a snapshot while it runs; it is over once it holds neither.
bool NoFadeRunning() { return CurrentButtonFade().dc == nullptr && CurrentButtonFade().source == nullptr; }

class GalleryHandlesTest : public GalleryTest {
 protected:
  void HoverRound(const std::vector<POINT>& centres) const {
    for (const POINT& centre : centres) {
      MovePointer(centre.x, centre.y);
      HandleUntilIdle();
    }
    PointAway();
    HandleUntilIdle();
  }
};

TEST_F(GalleryHandlesTest, HoveringEveryControlKeepsTheHandleCountsFlat) {
  const std::vector<POINT> centres = ControlCentres(hwnd());
  ASSERT_GE(centres.size(), static_cast<size_t>(kFewestControls));
  // The first round makes what lives as long as the window: snapshots, fonts, covers.
  HoverRound(centres);
  ASSERT_TRUE(PumpUntil(NoFadeRunning, kButtonTimeoutMs));
  const int gdiObjects = CountGdiObjects();
  const int windows = CountWindows();
  const DWORD start = GetTickCount();
  for (int round = 0; round < kRounds; ++round) HoverRound(centres);
  const DWORD elapsed = GetTickCount() - start;
  ASSERT_TRUE(PumpUntil(NoFadeRunning, kButtonTimeoutMs));
  std::printf("%d rounds over %zu controls in %lu ms (%.2f ms a control)\n", kRounds, centres.size(),
              static_cast<unsigned long>(elapsed), static_cast<double>(elapsed) / kRounds / centres.size());
  EXPECT_EQ(CountGdiObjects(), gdiObjects);
  EXPECT_EQ(CountWindows(), windows);
}

}  // namespace
}  // namespace zelvor

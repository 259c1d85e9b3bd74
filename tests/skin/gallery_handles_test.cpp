// Hovering every control of the gallery, round after round, leaves the process's GDI objects
// and windows as they were: no hot or normal look, fade or repaint keeps a handle. The
// controls are found by walking the gallery's children, so every family's section counts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "button_test_support.h"
#include "skin/skin_buttons.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

// A round takes 1.2 to 2 s under Wine on a shared two-core machine (25 ms or more a control,
// the figure the test prints): 60 rounds fit the test's time with room to spare, where 1,000
// would take half an hour. Every look and its change back is made in each round. The full
// soak sets ZELVOR_HOVER_ROUNDS (scripts/gallery-hover-soak.sh runs 1,000) and reads the
// counts printed every 100 rounds.
constexpr int kRounds = 60;
constexpr int kRoundsBetweenCounts = 100;
constexpr int kFewestControls = 20;

int Rounds() {
  const char* asked = std::getenv("ZELVOR_HOVER_ROUNDS");
  const int rounds = asked ? std::atoi(asked) : 0;
  return rounds > 0 ? rounds : kRounds;
}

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
  std::printf("after the first round: %d GDI objects, %d windows\n", gdiObjects, windows);
  const int rounds = Rounds();
  const DWORD start = GetTickCount();
  for (int round = 1; round <= rounds; ++round) {
    HoverRound(centres);
    if (round % kRoundsBetweenCounts == 0) {
      std::printf("round %d: %d GDI objects, %d windows, %lu ms\n", round, CountGdiObjects(), CountWindows(),
                  static_cast<unsigned long>(GetTickCount() - start));
      std::fflush(stdout);
    }
  }
  const DWORD elapsed = GetTickCount() - start;
  ASSERT_TRUE(PumpUntil(NoFadeRunning, kButtonTimeoutMs));
  std::printf("%d rounds over %zu controls in %lu ms (%.2f ms a control)\n", rounds, centres.size(),
              static_cast<unsigned long>(elapsed), static_cast<double>(elapsed) / rounds / centres.size());
  EXPECT_EQ(CountGdiObjects(), gdiObjects);
  EXPECT_EQ(CountWindows(), windows);
}

}  // namespace
}  // namespace zelvor

// The user at a skinned list: the pointer lights the frame up and leaving puts the thin one
// back (theme-coloured while the list has the focus), arrow keys move the painted thumb with
// the system's on every press, and long sessions of scrolling and typing leave the handle
// counts flat.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>

#include "list_test_support.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

TEST_F(ListWindowTest, PointerLightsTheFrameAndLeavingPutsTheThinOneBack) {
  HWND list = AddListBox({20, 20, 180, 140}, 3);
  SkinAndShow();
  RECT place = {};
  GetWindowRect(list, &place);
  const auto enter = [&] {
    MovePointer(place.left + 60, place.top + 40);
    ASSERT_TRUE(PumpUntil([&] { return record().hotChildKind == kHotList && record().hotChildIndex != 0; },
                          kEditTimeoutMs));
  };
  const auto leave = [&] {
    MovePointer(place.left + 300, place.top + 250);
    ASSERT_TRUE(PumpUntil([&] { return record().hotChildIndex == 0; }, kEditTimeoutMs));
  };
  const auto focus = [&] {
    SetForegroundWindow(hwnd());
    SetFocus(list);
    PumpPending();
  };
  const uint32_t black = Over(kVeil, 0, 90);
  const uint32_t theme = Over(kVeil, kTheme, 200);
  const struct {
    const char* after;
    std::function<void()> step;
    uint32_t edge;   // the outer pixel of the border ring
    uint32_t inner;  // the pixel inside it
  } steps[] = {
      {"shown", [] {}, black, kVeil},
      {"entering", enter, theme, theme},
      {"leaving", leave, black, kVeil},
      {"focused", focus, theme, kVeil},
      {"entering with the focus", enter, theme, theme},
      {"leaving with the focus", leave, theme, kVeil},
  };
  for (const auto& s : steps) {
    s.step();
    EXPECT_LE(ColourDistance(WindowPixel(list, 0, 40), s.edge), kColourTolerance) << s.after;
    EXPECT_LE(ColourDistance(WindowPixel(list, 1, 40), s.inner), kColourTolerance) << s.after;
  }
}

// Each arrow key moves the list's thumb as soon as the selection leaves the page; the painted
// thumb must be where the system's is after every press, not one press behind.
TEST_F(ListWindowTest, ArrowKeysMoveThePaintedThumbOnEachPress) {
  constexpr int kRows = 40;
  constexpr int kPresses = 14;
  HWND box = AddListBox({20, 20, 180, 120}, kRows);
  HWND report = AddReport({200, 20, 500, 140}, kRows);
  SkinAndShow();
  SetForegroundWindow(hwnd());
  for (HWND list : {box, report}) {
    SetFocus(list);
    PumpPending();
    const int firstRow = static_cast<int>(
        SendMessageW(list, box == list ? LB_GETTOPINDEX : LVM_GETTOPINDEX, 0, 0));
    for (int i = 0; i < kPresses; ++i) {
      PressKey(VK_DOWN);
      ASSERT_TRUE(PumpUntil([&] { return GetKeyState(VK_DOWN) >= 0 && GetQueueStatus(QS_KEY) == 0; },
                            kEditTimeoutMs));
      PumpPending();
      ExpectThumbInStep(list, ListEntryOf(list).vScrollBar, box == list ? "list box" : "report view");
    }
    EXPECT_GT(SendMessageW(list, box == list ? LB_GETTOPINDEX : LVM_GETTOPINDEX, 0, 0), firstRow)
        << "the keys scrolled the rows";
  }
}

TEST_F(ListWindowTest, ScrollingAndTypingLeaveHandleCountsFlat) {
  HWND list = AddReport({20, 20, 320, 200}, 60);
  SkinAndShow();
  int direction = SB_LINEDOWN;
  const auto round = [&] {
    SendMessageW(list, WM_CHAR, '1', 0);
    SendMessageW(list, WM_VSCROLL, direction, 0);
    direction = direction == SB_LINEDOWN ? SB_LINEUP : SB_LINEDOWN;
    UpdateWindow(list);
    PumpPending();
  };
  ExpectRoundsLeaveHandlesFlat(round);
}

}  // namespace
}  // namespace zelvor

// The user at a skinned edit: keys and typing move the system's thumb and the painted one
// with it, the pointer lights the frame up once and leaving puts it back, and long sessions
// of scrolling and typing leave the handle counts flat.
#include <gtest/gtest.h>

#include <windows.h>

#include "edit_test_support.h"
#include "skin/skin_scroll_bars.h"
#include "test_support.h"


namespace zelvor {
namespace {

constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
const wchar_t kManyLines[] = L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16";

TEST_F(EditWindowTest, ArrowKeysAndTypingKeepThePaintedThumbInStep) {
  HWND edit = AddEdit(kMultiLine, WS_EX_CLIENTEDGE, {20, 20, 220, 140}, kManyLines);
  SkinAndShow();
  HWND cover = EntryOf(edit).vScrollBar;
  SetForegroundWindow(hwnd());
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, 0);
  PumpPending();
  int firstLine = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  for (int i = 0; i < 12; ++i) {
    PressKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return GetKeyState(VK_DOWN) >= 0 && GetQueueStatus(QS_KEY) == 0; }, kEditTimeoutMs));
    PumpPending();
    ExpectThumbInStep(edit, cover, "a down arrow");
  }
  EXPECT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), firstLine) << "the keys scrolled the text";
  // New lines at the end lengthen the text: the thumb shrinks and moves down.
  SendMessageW(edit, EM_SETSEL, -1, -1);
  for (int i = 0; i < 6; ++i) {
    PressKey(VK_RETURN);
    PressKey('A');
    ASSERT_TRUE(PumpUntil([&] { return GetQueueStatus(QS_KEY) == 0; }, kEditTimeoutMs));
    PumpPending();
    ExpectThumbInStep(edit, cover, "typing");
  }
}

TEST_F(EditWindowTest, PointerLightsTheFrameOnceAndLeavingPutsItBack) {
  HWND edit = AddEdit(ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {20, 20, 220, 45}, L"text");
  SkinAndShow();
  const uint32_t normal = WindowPixel(edit, 1, 10);
  RECT place = {};
  GetWindowRect(edit, &place);
  MovePointer(place.left + 50, place.top + 12);
  EXPECT_TRUE(PumpUntil([&] { return record().hotChildKind == kHotEdit && record().hotChildIndex != 0; },
                        kEditTimeoutMs));
  EXPECT_GT(ColourDistance(WindowPixel(edit, 1, 10), normal), 40) << "the inner ring of the hot border";
  MovePointer(place.left + 300, place.top + 200);
  EXPECT_TRUE(PumpUntil([&] { return record().hotChildIndex == 0; }, kEditTimeoutMs));
  EXPECT_LE(ColourDistance(WindowPixel(edit, 1, 10), normal), 2);
}

TEST_F(EditWindowTest, ScrollingAndTypingLeaveHandleCountsFlat) {
  HWND edit = AddEdit(kMultiLine | WS_HSCROLL, WS_EX_CLIENTEDGE, {20, 20, 220, 140}, kManyLines);
  SkinAndShow();
  const auto round = [&] {
    SendMessageW(edit, WM_CHAR, 'x', 0);
    SendMessageW(edit, WM_VSCROLL, SB_LINEUP, 0);
    UpdateWindow(edit);
    PumpPending();
  };
  ExpectRoundsLeaveHandlesFlat(round);
}

}  // namespace
}  // namespace zelvor

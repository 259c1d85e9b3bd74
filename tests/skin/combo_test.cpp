// Skinned combo boxes over the edit tests' even grey window: a drop-down list's current text
// from the start, the hover and focus colours of frame and drop button read back from the
// screen, the edit of a drop-down combo box kept translucent while the user types, the list
// a drop-down drops wearing the skin, handles flat over many paints and drops, and the
// opaque mode.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <initializer_list>

#include "edit_test_support.h"
#include "skin/skin_combo_boxes.h"
#include "skin/skin_edits.h"
#include "skin/skin_lists.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr int kComboWidth = 160;
constexpr int kDroppedHeight = 120;
// Darker than any veil, frame or gradient pixel: only text is.
constexpr int kTextLevel = 0x60;

class ComboBoxTest : public EditWindowTest {
 protected:
  // A combo box at (x, y) on the window, holding the items, the one at `selected` chosen.
  HWND AddComboBox(DWORD style, int x, int y, std::initializer_list<const wchar_t*> items, int selected = 0) {
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | style, x,
                                 y, kComboWidth, kDroppedHeight, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const wchar_t* item : items) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_SETCURSEL, selected, 0);
    return combo;
  }

  void PointAt(HWND control, int x, int y) {
    RECT place = {};
    GetWindowRect(control, &place);
    MovePointer(place.left + x, place.top + y);
  }
  void WaitUntilHot(bool hot) {
    ASSERT_TRUE(PumpUntil([&] { return (record().hotChildIndex != 0 && record().hotChildKind == kHotComboBox) == hot; },
                          kEditTimeoutMs));
    PumpPending();
  }
};

HWND DroppedList(HWND combo) {
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetComboBoxInfo(combo, &info));
  return info.hwndList;
}

RECT DropButton(HWND combo) {
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  EXPECT_TRUE(SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)));
  return info.rcButton;
}

SIZE SizeOf(HWND control) {
  RECT place = {};
  GetWindowRect(control, &place);
  return {place.right - place.left, place.bottom - place.top};
}

// The pixels darker than kTextLevel in the rectangle of the control's window.
int DarkPixels(HWND control, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  TestDib dib(width, height);
  HDC dc = GetWindowDC(control);
  BitBlt(dib.dc(), 0, 0, width, height, dc, area.left, area.top, SRCCOPY);
  ReleaseDC(control, dc);
  GdiFlush();
  int dark = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t c = dib.Rgb(x, y);
      dark += std::max({RedOf(c), GreenOf(c), BlueOf(c)}) < kTextLevel;
    }
  return dark;
}

// The drop button's gradient at a row: from `top` at its first inner row to `bottom` at its
// last, in colour and alpha alike, over the veil.
uint32_t GradientAt(const RECT& button, int y, uint32_t top, int topAlpha, uint32_t bottom, int bottomAlpha) {
  const double t = static_cast<double>(y - (button.top + 1)) / (button.bottom - button.top - 2);
  const auto mix = [&](int shift) {
    const int a = (top >> shift) & 0xFF;
    const int b = (bottom >> shift) & 0xFF;
    return static_cast<uint32_t>(a + (b - a) * t + 0.5) << shift;
  };
  return Over(kVeil, mix(16) | mix(8) | mix(0), static_cast<int>(topAlpha + (bottomAlpha - topAlpha) * t + 0.5));
}

// What the tests read of a drop-down list: its frame's left edge, its drop button's outline
// (left edge) and the button's gradient near its top and its bottom.
struct ComboLook {
  uint32_t frame, outline, gradientTop, gradientBottom;
};

ComboLook LookOf(HWND combo) {
  const RECT b = DropButton(combo);
  const int middle = (b.top + b.bottom) / 2;
  return {WindowPixel(combo, 0, SizeOf(combo).cy / 2), WindowPixel(combo, b.left, middle),
          WindowPixel(combo, b.left + 3, b.top + 2), WindowPixel(combo, b.left + 3, b.bottom - 3)};
}

ComboLook Expected(HWND combo, bool hot, bool focused) {
  const RECT b = DropButton(combo);
  const uint32_t black80 = Over(kVeil, 0, 80);
  const uint32_t theme200 = Over(kVeil, kTheme, 200);
  const auto gradient = [&](int y) {
    return hot ? GradientAt(b, y, 0xFFFFFF, 100, kTheme, 150) : GradientAt(b, y, kTheme, 30, kTheme, 100);
  };
  return {hot || focused ? theme200 : black80, hot ? theme200 : black80, gradient(b.top + 2), gradient(b.bottom - 3)};
}

void ExpectLook(HWND combo, bool hot, bool focused, const char* when) {
  const ComboLook seen = LookOf(combo);
  const ComboLook expected = Expected(combo, hot, focused);
  const auto expectClose = [&](uint32_t s, uint32_t e, const char* what) {
    EXPECT_LE(ColourDistance(s, e), kColourTolerance)
        << when << ", " << what << ": seen 0x" << std::hex << s << ", expected 0x" << e;
  };
  expectClose(seen.frame, expected.frame, "frame");
  expectClose(seen.outline, expected.outline, "button outline");
  expectClose(seen.gradientTop, expected.gradientTop, "gradient at the top");
  expectClose(seen.gradientBottom, expected.gradientBottom, "gradient at the bottom");
}

// The text area of a drop-down list: from the left edge to the drop button.
RECT TextArea(HWND combo) {
  const RECT b = DropButton(combo);
  return {2, 2, b.left - 1, SizeOf(combo).cy - 2};
}

TEST_F(ComboBoxTest, DropDownListShowsItsSelectionFromTheStart) {
  HWND chosen = AddComboBox(CBS_DROPDOWNLIST, 20, 20, {L"WWWW", L"MMMMMM"}, 1);
  HWND none = AddComboBox(CBS_DROPDOWNLIST, 20, 60, {L"WWWW", L"MMMMMM"}, -1);
  SkinAndShow();
  EXPECT_GT(DarkPixels(chosen, TextArea(chosen)), 30) << "the selected item's text is drawn";
  EXPECT_EQ(DarkPixels(none, TextArea(none)), 0) << "no selection, no text";
  // Around the text the face is the veil.
  EXPECT_LE(ColourDistance(WindowPixel(chosen, 1, 1), kVeil), kColourTolerance);
}

TEST_F(ComboBoxTest, HoverLightsFrameAndButtonAndLeavingPutsThemBack) {
  HWND combo = AddComboBox(CBS_DROPDOWNLIST, 20, 20, {L"item"});
  SkinAndShow();
  ExpectLook(combo, false, false, "before");
  PointAt(combo, 40, SizeOf(combo).cy / 2);
  WaitUntilHot(true);
  ExpectLook(combo, true, false, "hot");
  PointAt(combo, 300, 200);
  WaitUntilHot(false);
  ExpectLook(combo, false, false, "after leaving");
}

TEST_F(ComboBoxTest, FocusedComboBoxKeepsItsFrameWhileThePointerIsAway) {
  HWND combo = AddComboBox(CBS_DROPDOWNLIST, 20, 20, {L"item"});
  SkinAndShow();
  SetForegroundWindow(hwnd());
  SetFocus(combo);
  PumpPending();
  ExpectLook(combo, false, true, "focused");
  PointAt(combo, 40, SizeOf(combo).cy / 2);
  WaitUntilHot(true);
  PointAt(combo, 300, 200);
  WaitUntilHot(false);
  ExpectLook(combo, false, true, "focused, after the pointer has come and gone");
}

// The edit draws its own text over the veil the combo box answers for it; the face around it
// leaves it alone, also when the pointer lights the face up.
TEST_F(ComboBoxTest, DropDownEditStaysTranslucentWhileTyping) {
  HWND combo = AddComboBox(CBS_DROPDOWN | CBS_AUTOHSCROLL, 20, 20, {L"item"}, -1);
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  SkinAndShow();
  EXPECT_EQ(EntryOf(edit).hwnd, edit) << "the edit is skinned as an edit";
  RECT client = {};
  GetClientRect(edit, &client);
  const RECT typed = {0, 0, client.right / 2, client.bottom};
  const auto veilAt = [&](int x) { return ColourDistance(WindowPixel(edit, x, client.bottom / 2), kVeil); };
  SetForegroundWindow(hwnd());
  SetFocus(combo);
  // The blinking caret is dark too.
  HideCaret(edit);
  for (int i = 0; i < 5; ++i) PressKey('W');
  ASSERT_TRUE(PumpUntil([&] { return GetWindowTextLengthW(edit) == 5 && GetQueueStatus(QS_ALLINPUT) == 0; },
                        kEditTimeoutMs));
  PumpPending();
  EXPECT_GT(DarkPixels(edit, typed), 30) << "the typed text shows";
  EXPECT_LE(veilAt(client.right - 3), kColourTolerance) << "beside the text, the veil";
  const RECT button = DropButton(combo);
  PointAt(combo, button.left + 3, button.top + 3);
  WaitUntilHot(true);
  EXPECT_GT(DarkPixels(edit, typed), 30) << "the hot face is painted around the edit";
  for (int i = 0; i < 5; ++i) PressKey(VK_BACK);
  ASSERT_TRUE(PumpUntil([&] { return GetWindowTextLengthW(edit) == 0 && GetQueueStatus(QS_ALLINPUT) == 0; },
                        kEditTimeoutMs));
  PumpPending();
  EXPECT_EQ(DarkPixels(edit, typed), 0) << "the deleted text leaves nothing behind";
  EXPECT_LE(veilAt(client.right / 4), kColourTolerance) << "where the text was, the veil";
}

TEST_F(ComboBoxTest, PaintingAndTypingLeaveHandleCountsFlat) {
  HWND list = AddComboBox(CBS_DROPDOWNLIST, 20, 20, {L"item"});
  HWND combo = AddComboBox(CBS_DROPDOWN, 20, 60, {L"item"});
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  SkinAndShow();
  const auto round = [&](int i) {
    for (HWND c : {list, combo}) PaintComboBox(c, i % 2 == 0);
    SendMessageW(edit, WM_CHAR, 'x', 0);
    UpdateWindow(edit);
    PumpPending();
  };
  for (int i = 0; i < 10; ++i) round(i);
  const int gdi = CountGdiObjects();
  for (int i = 0; i < 200; ++i) round(i);
  // A leak would show once per round; a few objects come and go with Wine's own caches.
  EXPECT_LE(CountGdiObjects() - gdi, 5);
}

// The list a drop-down drops is a window of its own over the owner window: its frame stands
// on the window's picture under the veil, where the list lies.
TEST_F(ComboBoxTest, DroppedListWearsTheSkin) {
  HWND combos[] = {AddComboBox(CBS_DROPDOWNLIST, 20, 20, {L"one", L"two"}),
                   AddComboBox(CBS_DROPDOWN, 220, 20, {L"one", L"two"})};
  SkinAndShow();
  for (HWND combo : combos) {
    SCOPED_TRACE(FindWindowExW(combo, nullptr, L"Edit", nullptr) ? "drop-down combo box" : "drop-down list");
    HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list, GWLP_WNDPROC)), &ListControlWndProc);
    const ListEntry* entry = record().lists.At(static_cast<int>(GetSkinProp(list, kPropIndex)));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->hwnd, list);

    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(list) != FALSE; }, kEditTimeoutMs));
    UpdateWindow(list);
    PumpPending();
    EXPECT_LE(ColourDistance(WindowPixel(list, 0, SizeOf(list).cy / 2), Over(kVeil, 0, 90)), kColourTolerance)
        << "the list's frame, over the window under the veil";
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    PumpPending();
  }
}

TEST_F(ComboBoxTest, DroppingLeavesHandlesFlatAndTheListGoesWithItsComboBox) {
  HWND combo = AddComboBox(CBS_DROPDOWNLIST, 20, 20, {L"one", L"two"});
  HWND list = DroppedList(combo);
  SkinAndShow();
  const int windows = CountWindows();
  ExpectRoundsLeaveHandlesFlat([&] {
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    UpdateWindow(list);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    PumpPending();
  });
  DestroyWindow(combo);
  PumpPending();
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(CountWindows(), windows - 2) << "the combo box and its list, nothing more";
  for (const ListEntry& entry : record().lists) EXPECT_NE(entry.hwnd, list) << "no entry names the gone list";
}

TEST_F(ComboBoxTest, OpaqueModeWithoutAGivenAlpha) {
  SetSkinOptions(true);
  HWND list = AddComboBox(CBS_DROPDOWNLIST, 20, 20, {L"item"});
  HWND combo = AddComboBox(CBS_DROPDOWN, 20, 60, {L"item"});
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  SkinAndShow();
  EXPECT_LE(ColourDistance(WindowPixel(list, 1, 1), 0xFFFFFF), kColourTolerance) << "an opaque white face";
  EXPECT_LE(ColourDistance(WindowPixel(list, 0, SizeOf(list).cy / 2), Over(0xFFFFFF, 0, 80)), kColourTolerance);
  EXPECT_EQ(GetSkinProp(edit, kPropOwner), 0) << "the edit is left to the system";
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC)), &EditWndProc);
  EXPECT_EQ(record().comboBoxes.Count(), 2);
}

}  // namespace
}  // namespace zelvor

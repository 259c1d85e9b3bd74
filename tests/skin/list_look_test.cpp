// How skinned list controls look and which ones the skin takes: a translucent report view
// shows the window through its veil with no box behind its text, on the screen and in the
// owner's frame copy; sorted list views and owner-drawn combo lists keep the system's look;
// every other list gets one entry, the first taking the list's initial empty entry.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "list_test_support.h"
#include "skin/skin_controls.h"
#include "skin/skin_lists.h"
#include "skin/skin_primitives.h"
#include "skin/window_paint.h"
#include "test_support.h"

namespace zelvor {
namespace {

TEST_F(ListWindowTest, ReportViewShowsTheWindowThroughTheVeilWithoutTextBoxes) {
  constexpr int kRows = 5;
  HWND list = AddReport({20, 20, 320, 200}, kRows);
  SkinAndShow();
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE);

  RECT client = {};
  GetClientRect(list, &client);
  RECT last = {};
  ListView_GetItemRect(list, kRows - 1, &last, LVIR_BOUNDS);
  POINT below = {client.right - 10, (last.bottom + client.bottom) / 2};
  EXPECT_LE(ColourDistance(ClientPixel(list, below), kVeil), kColourTolerance) << "below the rows";
  // The owner's frame copy holds the same content, at the client area's place.
  MapWindowPoints(list, hwnd(), &below, 1);
  EXPECT_LE(ColourDistance(PixelOf(record().frameCopyDc, below.x, below.y), kVeil), kColourTolerance);

  // Over the first row's label nothing is lighter than the veil (an opaque text background
  // would be white), and the text itself is there.
  RECT label = {};
  ListView_GetItemRect(list, 0, &label, LVIR_LABEL);
  int lighter = 0;
  int dark = 0;
  for (int y = label.top; y < label.bottom; ++y) {
    for (int x = label.left; x < label.right; ++x) {
      const uint32_t seen = ClientPixel(list, {x, y});
      lighter += RedOf(seen) > RedOf(kVeil) + kColourTolerance;
      dark += RedOf(seen) < kGrey;
    }
  }
  EXPECT_EQ(lighter, 0);
  EXPECT_GT(dark, 0) << "the row's text";
}

// A list keeps its veiled picture of the window between paints. Once the window has a new
// background, the list's next paint, and a scroll after it, show the new one through the veil.
TEST_F(ListWindowTest, ReportViewShowsTheWindowsNewBackgroundThroughTheVeil) {
  constexpr COLORREF kDark = 0x404040;
  struct RestoreBackground {
    ~RestoreBackground() { SetSkinBackground(nullptr, GxBytes(), RGB(kGrey, kGrey, kGrey)); }
  } restore;
  HWND list = AddReport({20, 20, 320, 200}, 40);
  SkinAndShow();
  RECT client = {};
  GetClientRect(list, &client);
  const POINT p = {client.right - 10, client.bottom - 10};
  const auto shows = [&](uint32_t colour) {
    return PumpUntil([&] { return ColourDistance(ClientPixel(list, p), colour) <= kColourTolerance; }, kEditTimeoutMs);
  };
  SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  ASSERT_TRUE(shows(kVeil)) << "before";

  SetSkinBackground(nullptr, GxBytes(), kDark);
  record().needsFullRepaint = true;
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const uint32_t darkVeil = Over(Rgb(0x40, 0x40, 0x40), 0xFFFFFF, kEditControlAlpha);
  EXPECT_TRUE(shows(darkVeil)) << "after the window's repaint";
  SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_TRUE(shows(darkVeil)) << "after a scroll";
}

TEST_F(ListWindowTest, SortedListViewsAndOwnerDrawnComboListsKeepTheSystemLook) {
  HWND box = AddListBox({10, 10, 110, 110}, 3);
  HWND sorted = AddReport({120, 10, 280, 110}, 3, LVS_SORTASCENDING);
  HWND ownerDrawn = AddChild(L"ComboBox", WS_VISIBLE | CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0,
                             {290, 10, 390, 110});
  HWND combo = AddChild(L"ComboBox", WS_VISIBLE | CBS_SIMPLE, 0, {400, 10, 500, 110});
  HWND report = AddReport({10, 120, 280, 220}, 3);
  HWND ownerDrawnList = FindWindowExW(ownerDrawn, nullptr, L"ComboLBox", nullptr);
  HWND comboList = FindWindowExW(combo, nullptr, L"ComboLBox", nullptr);
  ASSERT_NE(ownerDrawnList, nullptr);
  ASSERT_NE(comboList, nullptr);
  SkinAndShow();
  // A second run over the same window takes nothing again.
  SkinListControls(*OwningSkinRecord(hwnd()), hwnd());

  ASSERT_EQ(record().lists.Count(), 3) << "the initial empty entry taken, then one entry each";
  EXPECT_EQ(record().lists[1].hwnd, box);
  EXPECT_EQ(record().lists[2].hwnd, comboList);
  EXPECT_EQ(record().lists[3].hwnd, report);
  for (HWND skinned : {box, comboList, report})
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(skinned, GWLP_WNDPROC)), &ListControlWndProc);
  for (HWND plain : {sorted, ownerDrawnList}) {
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(plain, GWLP_WNDPROC)), &ListControlWndProc);
    EXPECT_EQ(GetSkinProp(plain, kPropOwner), 0);
  }
  EXPECT_NE(ListEntryOf(box).vScrollBar, nullptr);
  EXPECT_NE(ListEntryOf(report).hScrollBar, nullptr) << "both covers, though the rows fit";
  EXPECT_EQ(ListEntryOf(comboList).vScrollBar, nullptr);
}

}  // namespace
}  // namespace zelvor

// The painted scroll bars over an edit's system bars: the disabled bar's look, the hit test
// of the lower arrow, covers placed once a hidden edit is shown, and covers gone with their
// control.
#include <gtest/gtest.h>

#include <windows.h>

#include "edit_test_support.h"
#include "skin/skin_scroll_bars.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
const wchar_t kManyLines[] = L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16";

SIZE SizeOf(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// Whether painting the lower arrow hot changes what it shows.
bool LowerArrowLightsUp(HWND edit, HWND cover) {
  const SIZE size = SizeOf(cover);
  const POINT inArrow = {3, size.cy - 14};
  PaintVScrollBar(edit, kScrollPartNone, 0);
  const uint32_t normal = WindowPixel(cover, inArrow.x, inArrow.y);
  PaintVScrollBar(edit, kScrollPartSecondArrow, 1);
  return ColourDistance(WindowPixel(cover, inArrow.x, inArrow.y), normal) > 8;
}

TEST_F(EditWindowTest, ADisabledSystemBarShowsNoThumbAndNoArrowHighlight) {
  HWND fits = AddEdit(kMultiLine, WS_EX_CLIENTEDGE, {10, 10, 210, 130}, L"fits");
  HWND scrolls = AddEdit(kMultiLine, WS_EX_CLIENTEDGE, {230, 10, 430, 130}, kManyLines);
  SkinAndShow();
  SCROLLBARINFO info = {};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(fits, OBJID_VSCROLL, &info));
  ASSERT_EQ(info.rgstate[0], static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE)) << "the content fits: the bar is disabled";
  HWND fitsCover = EntryOf(fits).vScrollBar;
  HWND scrollsCover = EntryOf(scrolls).vScrollBar;

  PaintVScrollBar(fits, kScrollPartNone, 0);
  EXPECT_EQ(PaintedThumbRows(fitsCover, 20), std::make_pair(-1, -1)) << "no thumb on a disabled bar";
  EXPECT_FALSE(LowerArrowLightsUp(fits, fitsCover));
  // The same checks see the thumb and the highlight of a bar that can scroll.
  PaintVScrollBar(scrolls, kScrollPartNone, 0);
  EXPECT_NE(PaintedThumbRows(scrollsCover, SizeOf(scrollsCover).cy - 20).first, -1);
  EXPECT_TRUE(LowerArrowLightsUp(scrolls, scrollsCover));
}

TEST_F(EditWindowTest, LowerArrowHitBandOfAHundredPixelBar) {
  // A client edge of 2 pixels above and below leaves the bar 100 pixels tall.
  HWND edit = AddEdit(kMultiLine, WS_EX_CLIENTEDGE, {10, 10, 210, 114}, kManyLines);
  SkinAndShow();
  HWND cover = EntryOf(edit).vScrollBar;
  ASSERT_EQ(SizeOf(cover).cy, 100);
  const int width = SizeOf(cover).cx;
  RECT place = {};
  GetWindowRect(cover, &place);
  const auto hit = [&](int x, int y) { return HitTestVScrollBar(edit, MAKELPARAM(place.left + x, place.top + y)); };
  PaintVScrollBar(edit, kScrollPartNone, 0);
  for (int y = 83; y <= 99; ++y) {
    EXPECT_EQ(hit(1, y), kScrollPartSecondArrow) << "y " << y;
    EXPECT_EQ(hit(width - 2, y), kScrollPartSecondArrow) << "y " << y;
  }
  EXPECT_NE(hit(5, 82), kScrollPartSecondArrow);
  EXPECT_EQ(hit(0, 90), kScrollPartNone);
  EXPECT_EQ(hit(width - 1, 90), kScrollPartNone);
  EXPECT_EQ(hit(5, 5), kScrollPartFirstArrow);
}

TEST_F(EditWindowTest, CoversArePlacedWhenAHiddenEditIsShown) {
  HWND edit = AddEdit(kMultiLine | WS_HSCROLL, WS_EX_CLIENTEDGE, {30, 30, 230, 150}, kManyLines, false);
  SkinAndShow();
  const EditEntry entry = EntryOf(edit);
  ASSERT_NE(entry.vScrollBar, nullptr);
  ASSERT_NE(entry.hScrollBar, nullptr);
  EXPECT_FALSE(IsWindowVisible(entry.vScrollBar));
  EXPECT_EQ(SizeOf(entry.vScrollBar).cx, 10) << "made hidden at 10 x 10";

  ShowWindow(edit, SW_SHOW);
  PumpPending();
  const struct {
    HWND cover;
    LONG bar;
  } covers[] = {{entry.vScrollBar, OBJID_VSCROLL}, {entry.hScrollBar, OBJID_HSCROLL}};
  for (const auto& c : covers) {
    EXPECT_TRUE(IsWindowVisible(c.cover));
    SCROLLBARINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(edit, c.bar, &info));
    RECT place = {};
    GetWindowRect(c.cover, &place);
    EXPECT_TRUE(EqualRect(&place, &info.rcScrollBar));
  }
  // Hidden again with its edit.
  ShowWindow(edit, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(entry.vScrollBar));
}

// A control destroyed before its parent takes its covers with it: left standing, they would
// hide what comes to lie there.
TEST_F(EditWindowTest, CoversGoWithTheirControl) {
  HWND edit = AddEdit(kMultiLine | WS_HSCROLL, WS_EX_CLIENTEDGE, {10, 10, 210, 130}, kManyLines);
  HWND list = AddChild(L"ListBox", WS_VSCROLL | LBS_DISABLENOSCROLL, WS_EX_CLIENTEDGE, {230, 10, 430, 130});
  SkinAndShow();
  const ListEntry& listEntry = record().lists[static_cast<int>(GetSkinProp(list, kPropIndex))];
  const HWND covers[] = {EntryOf(edit).vScrollBar, EntryOf(edit).hScrollBar, listEntry.vScrollBar,
                         listEntry.hScrollBar};
  for (HWND cover : covers) ASSERT_TRUE(IsWindow(cover));
  const int windows = CountWindows();
  DestroyWindow(edit);
  DestroyWindow(list);
  for (HWND cover : covers) EXPECT_FALSE(IsWindow(cover));
  EXPECT_EQ(CountWindows(), windows - 6) << "two controls and their four covers";
}

}  // namespace
}  // namespace zelvor

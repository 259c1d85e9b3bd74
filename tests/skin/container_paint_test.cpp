// Group boxes and tab controls as the skin paints them, read back from the owner's frame
// copy: where a group box's caption goes and how its frame gives way to it, and a tab
// control's selected tab joined to its body, repainted in full when the user picks another,
// on every side.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "container_test_support.h"
#include "skin/skin_containers.h"
#include "skin/skin_primitives.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr COLORREF kRedText = 0x0000FF;  // 0xBBGGRR

// The colour a one-pixel line of `color` at `alpha` gives over `under` (0x00RRGGBB).
uint32_t LineOver(uint32_t under, int color, int alpha) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int u = (under >> shift) & 0xFF;
    result |= static_cast<uint32_t>(u + (color - u) * alpha / 255) << shift;
  }
  return result;
}

TEST(GroupBoxPaintTest, CaptionPlacedByAlignmentAndFrameStopsAtIt) {
  constexpr int kLeft = 60, kTop = 70, kWidth = 220, kHeight = 120;
  const struct {
    DWORD style;
    const char* name;
  } cases[] = {{0, "no alignment"}, {BS_LEFT, "BS_LEFT"}, {BS_CENTER, "BS_CENTER"}};
  for (const auto& c : cases) {
    SkinnedOwner owner;
    HWND box = owner.AddChild(L"Button", L"Caption", BS_GROUPBOX | c.style, kLeft, kTop, kWidth, kHeight);
    SetSkinProp(box, kPropTextColor, kRedText);
    SkinGroupBox(box);
    const int entry = FindContainer(owner.index(), box);
    ASSERT_EQ(entry, 1) << c.name;
    PaintContainer(owner.record(), box);
    const ContainerEntry& record = owner.record().containers[entry];
    const int m = MeasureTextWidth("Caption", record.fontFace.c_str(), record.fontSize, record.fontStyle);
    const int expected = c.style == 0 ? kWidth - m - 10 : c.style == BS_LEFT ? 10 : (kWidth - m) / 2;
    // The outer frame line (black at 40) runs along y = 5, the inner one (white at 90) along
    // y = 6; both leave out exactly the caption's columns.
    for (const auto& line : {std::pair<int, int>{5, 0x00}, std::pair<int, int>{6, 0xFF}}) {
      const int alpha = line.second == 0 ? 40 : 90;
      std::vector<int> gap;
      for (int x = 8; x < kWidth - 8; ++x) {
        const uint32_t back = owner.Back(kLeft + x, kTop + line.first);
        const uint32_t seen = owner.Frame(kLeft + x, kTop + line.first);
        if (ChannelDistance(seen, LineOver(back, line.second, alpha)) > 6) gap.push_back(x);
      }
      ASSERT_FALSE(gap.empty()) << c.name << " y " << line.first;
      EXPECT_EQ(gap.front(), expected) << c.name << " y " << line.first;
      EXPECT_EQ(gap.back(), expected + m - 1) << c.name << " y " << line.first;
      EXPECT_EQ(static_cast<int>(gap.size()), m) << c.name << " y " << line.first;
    }
  }
}

// Where the body's frame line lies under the middle of an item, for each side.
POINT FrameLinePoint(HWND tab, int item, TabSide side) {
  RECT r = {};
  SendMessageW(tab, TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
  const RECT body = TabBodyRect(tab, item);
  const int midX = (r.left + r.right) / 2;
  const int midY = (r.top + r.bottom) / 2;
  switch (side) {
    case kTabsTop: return {midX, body.top};
    case kTabsBottom: return {midX, body.bottom - 1};
    case kTabsLeft: return {body.left, midY};
    case kTabsRight: return {body.right - 1, midY};
  }
  return {};
}

POINT ItemMiddle(HWND tab, int item) {
  RECT r = {};
  SendMessageW(tab, TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void AddTabs(HWND tab) {
  const wchar_t* texts[] = {L"One", L"Two", L"Three"};
  for (int i = 0; i < 3; ++i) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(texts[i]);
    SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
}

bool ContainerStale(const SkinnedOwner& owner, int entry) {
  const ContainerEntry& c = owner.record().containers[entry];
  return c.backgroundStale || c.childrenMoved;
}

TEST(TabControlPaintTest, SelectingAnotherTabRepaintsItJoinedToTheBody) {
  constexpr int kLeft = 40, kTop = 60;
  const struct {
    DWORD style;
    TabSide side;
  } cases[] = {{0, kTabsTop},
               {TCS_BOTTOM, kTabsBottom},
               {TCS_VERTICAL | TCS_MULTILINE, kTabsLeft},
               {TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE, kTabsRight}};
  for (const auto& c : cases) {
    SkinnedOwner owner;
    HWND tab = owner.AddChild(WC_TABCONTROLW, L"", c.style, kLeft, kTop, 300, 180);
    AddTabs(tab);
    ASSERT_EQ(TabSideOf(tab), c.side);
    SkinContainer(tab);
    const int entry = FindContainer(owner.index(), tab);
    ASSERT_EQ(entry, 1);
    owner.Show();
    ASSERT_TRUE(PumpUntil([&] { return !ContainerStale(owner, entry); }, 5000)) << "side " << c.side;

    // Joined: the body's frame line is not drawn under the selected tab, only under others.
    auto joined = [&](int item) {
      const POINT p = FrameLinePoint(tab, item, c.side);
      return ChannelDistance(owner.Frame(kLeft + p.x, kTop + p.y), owner.Back(kLeft + p.x, kTop + p.y)) <= 4;
    };
    EXPECT_TRUE(joined(0)) << "side " << c.side;
    EXPECT_FALSE(joined(1)) << "side " << c.side;

    // The user picks the second tab.
    const POINT second = ItemMiddle(tab, 1);
    SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.x, second.y));
    SendMessageW(tab, WM_LBUTTONUP, 0, MAKELPARAM(second.x, second.y));
    ASSERT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1) << "side " << c.side;
    EXPECT_TRUE(ContainerStale(owner, entry)) << "side " << c.side;
    InvalidateRect(tab, nullptr, FALSE);
    ASSERT_TRUE(PumpUntil([&] { return !ContainerStale(owner, entry); }, 5000)) << "side " << c.side;
    EXPECT_FALSE(joined(0)) << "side " << c.side;
    EXPECT_TRUE(joined(1)) << "side " << c.side;
  }
}

// The size of the box around the text pixels in the rectangle.
SIZE TextExtent(const SkinnedOwner& owner, const RECT& rect) {
  RECT ink = {rect.right, rect.bottom, rect.left - 1, rect.top - 1};
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const uint32_t p = owner.Frame(x, y);
      if (RedOf(p) <= GreenOf(p) + 60 || RedOf(p) <= BlueOf(p) + 60) continue;
      ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x),
             std::max<LONG>(ink.bottom, y)};
    }
  return {ink.right - ink.left + 1, ink.bottom - ink.top + 1};
}

TEST(TabControlPaintTest, SideTabsDrawTheirTextsDownwards) {
  constexpr int kLeft = 40, kTop = 60;
  SkinnedOwner owner;
  HWND tab = owner.AddChild(WC_TABCONTROLW, L"", TCS_VERTICAL | TCS_MULTILINE, kLeft, kTop, 300, 180);
  // Dashes drawn downwards make a vertical stroke.
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(L"--------");
  SendMessageW(tab, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  SetSkinProp(tab, kPropTextColor, kRedText);
  SkinContainer(tab);
  PaintContainer(owner.record(), tab);
  RECT r = {};
  SendMessageW(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  OffsetRect(&r, kLeft, kTop);
  // Laid across and wrapped, the dashes would stand in rows as wide as the tab.
  const SIZE extent = TextExtent(owner, r);
  EXPECT_GT(extent.cy, 2 * extent.cx) << extent.cx << " x " << extent.cy;
}

}  // namespace
}  // namespace zelvor

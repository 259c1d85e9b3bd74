// The column header of a report list view on a skinned window: its cells read back from the
// owner's frame copy, where every header paint is committed, and the user's pointer moving
// over its columns and onto a divider.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "container_test_support.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr DWORD kTimeoutMs = 5000;
constexpr int kListWidth = 300;
constexpr int kFirstColumnWidth = 100;
constexpr int kSecondColumnWidth = 80;

class SkinnedHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = owner_.AddChild(WC_LISTVIEWW, L"", LVS_REPORT, 20, 130, kListWidth, 120);
    ASSERT_NE(list_, nullptr);
    const struct {
      const wchar_t* text;
      int width;
    } columns[] = {{L"A", kFirstColumnWidth}, {L"B", kSecondColumnWidth}};
    int i = 0;
    for (const auto& c : columns) {
      LVCOLUMNW column = {};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = const_cast<wchar_t*>(c.text);
      column.cx = c.width;
      SendMessageW(list_, LVM_INSERTCOLUMNW, i++, reinterpret_cast<LPARAM>(&column));
    }
    header_ = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header_, nullptr);
    SkinHeaders(owner_.record(), owner_.hwnd());
    ASSERT_EQ(owner_.record().headers[1].hwnd, header_);
    RECT r = {};
    GetClientRect(header_, &r);
    height_ = r.bottom;
    owner_.Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(header_) != FALSE; }, kTimeoutMs));
    PumpPending();
    // Whatever the screen held there before, the header's painter alone decides what follows.
    HDC dc = GetDC(header_);
    HBRUSH marker = CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(dc, &r, marker);
    DeleteObject(marker);
    ReleaseDC(header_, dc);
    PaintHeader(header_);
  }
  void TearDown() override { MovePointer(0, 0); }

  // The frame copy at a point of the header's client area.
  uint32_t Cell(int x, int y) const {
    const RECT place = ChildRectInOwnerClient(header_);
    return owner_.Frame(place.left + x, place.top + y);
  }
  void PointAt(int x, int y) const {
    POINT p = {x, y};
    ClientToScreen(header_, &p);
    MovePointer(p.x, p.y);
  }
  const HeaderEntry& Entry() const { return owner_.record().headers[1]; }

  SkinnedOwner owner_;
  HWND list_ = nullptr;
  HWND header_ = nullptr;
  int height_ = 0;
};

// Right of the last column the list's header is one cell more of the last column's look,
// not what lies behind the list.
TEST_F(SkinnedHeaderTest, LastCellStretchesToTheListsRightEdge) {
  const int y = height_ - 2;
  const int inLastColumn = kFirstColumnWidth + kSecondColumnWidth - 10;
  const int pastIt = kListWidth - 20;
  const RECT place = ChildRectInOwnerClient(header_);
  EXPECT_LE(ChannelDistance(Cell(pastIt, y), Cell(inLastColumn, y)), 6);
  EXPECT_GT(ChannelDistance(Cell(pastIt, y), owner_.Back(place.left + pastIt, place.top + y)), 20);
}

// Hover follows the pointer per column; within 5 pixels of a column's edge it is cleared and
// the column looks as it did before.
TEST_F(SkinnedHeaderTest, DividerBandClearsTheHover) {
  const POINT probe = {kFirstColumnWidth / 2, height_ - 3};
  const uint32_t normal = Cell(probe.x, probe.y);
  PointAt(kFirstColumnWidth / 2, height_ / 2);
  ASSERT_TRUE(PumpUntil([&] { return Entry().hotColumn == 1 && Entry().lastHotColumnPainted == 1; }, kTimeoutMs));
  const uint32_t hot = Cell(probe.x, probe.y);
  EXPECT_GT(ChannelDistance(hot, normal), 10);
  PointAt(kFirstColumnWidth - 3, height_ / 2);
  ASSERT_TRUE(PumpUntil([&] { return Entry().hotColumn == 0; }, kTimeoutMs)) << "still hot on the divider";
  EXPECT_FALSE(Entry().hot);
  EXPECT_LE(ChannelDistance(Cell(probe.x, probe.y), normal), 3);
}

}  // namespace
}  // namespace zelvor

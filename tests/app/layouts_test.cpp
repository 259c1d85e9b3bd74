// The three windows as the window layer builds them, checked against properties that a wrong
// layout table breaks (controls inside their window, no stray overlaps, texts that fit) and
// against values of the windows' design written out here rather than read from the tables.
#include "layouts.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "common/gbk_text.h"
#include "ui/window_layer.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

const WindowHandlers kNoHandlers = {};

// Room a push button keeps around its text, and a group box before and after its caption.
constexpr int kButtonTextPadding = 4;
constexpr int kGroupCaptionIndent = 8;

struct BuiltControl {
  HWND hwnd;
  std::string name;  // UTF-8, for messages: the layout name; a days box's arrows "<box> arrows"
  RECT rect;         // in the window's client coordinates
  std::wstring className;
};

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

RECT RectInParent(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool IsGroupBox(const BuiltControl& control) {
  return control.className == L"Button" &&
         (GetWindowLongW(control.hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Utf8(const char* gbk) { return CodePageFromWide(CP_UTF8, WideFromGbk(gbk)); }

// Every child window the layer made, named by the layout row it was built for.
std::vector<BuiltControl> BuiltControls(HWND window, const WindowLayout& layout) {
  std::vector<BuiltControl> controls;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    BuiltControl control = {child, "?", RectInParent(child), ClassOf(child)};
    for (int i = 0; i < layout.controlCount; ++i) {
      const char* name = layout.controls[i].name;
      if (FindControl(window, name) == child) control.name = Utf8(name);
      if (FindDaysBoxArrows(window, name) == child) control.name = Utf8(name) + " arrows";
    }
    controls.push_back(control);
  }
  return controls;
}

// The windows are built once for every test here: the tests only look at them.
class LayoutsTest : public testing::Test {
 protected:
  struct Window {
    std::string name;
    HWND hwnd;
    std::vector<BuiltControl> controls;
  };

  static void SetUpTestSuite() {
    UseThisThreadAsUiThread();
    for (const WindowLayout* layout :
         {&kMainWindowLayout, &kLoginWindowLayout, &kRegisterWindowLayout}) {
      HWND window = CreateLayoutWindow(*layout, kNoHandlers, nullptr);
      if (window) windows_.push_back({layout->name, window, BuiltControls(window, *layout)});
    }
  }
  static void TearDownTestSuite() {
    for (const Window& window : windows_) DestroyWindow(window.hwnd);
    windows_.clear();
  }
  void SetUp() override { ASSERT_EQ(windows_.size(), 3u) << "a window could not be built"; }

  static const Window& Named(const std::string& name) {
    for (const Window& window : windows_) {
      if (window.name == name) return window;
    }
    return windows_.front();
  }

  static std::vector<Window> windows_;
};

std::vector<LayoutsTest::Window> LayoutsTest::windows_;

TEST_F(LayoutsTest, EveryControlLiesInsideItsWindow) {
  for (const Window& window : windows_) {
    RECT client;
    GetClientRect(window.hwnd, &client);
    for (const BuiltControl& control : window.controls) {
      EXPECT_TRUE(Contains(client, control.rect)) << window.name << " " << control.name;
    }
  }
}

// Overlaps the windows are designed with: the labels and the separator of 用户信息 are wider
// than their group box and reach into the list's, and 天数： reaches into the days box.
struct DesignedOverlap {
  const char* window;
  const char* first;
  const char* second;
};

const DesignedOverlap kDesignedOverlaps[] = {
    {"MainWindow", "标签1", "分组框2"},    {"MainWindow", "标签2", "分组框2"},
    {"MainWindow", "标签10", "分组框2"},   {"MainWindow", "分隔条1", "分组框2"},
    {"MainWindow", "分隔条1", "超级列表框1"}, {"MainWindow", "标签5", "编辑框2"},
};

bool IsDesignedOverlap(const std::string& window, const std::string& a, const std::string& b) {
  for (const DesignedOverlap& overlap : kDesignedOverlaps) {
    const std::string first = Utf8(overlap.first), second = Utf8(overlap.second);
    if (window == overlap.window && ((a == first && b == second) || (a == second && b == first))) {
      return true;
    }
  }
  return false;
}

// A control overlaps a group box that holds it (its top left corner lies inside the box),
// and a days box its own arrows; any other overlap must be one of the design's.
bool Holds(const BuiltControl& outer, const BuiltControl& inner) {
  if (IsGroupBox(outer)) {
    const POINT corner = {inner.rect.left, inner.rect.top};
    return PtInRect(&outer.rect, corner) != FALSE;
  }
  return inner.className == UPDOWN_CLASSW &&
         reinterpret_cast<HWND>(SendMessageW(inner.hwnd, UDM_GETBUDDY, 0, 0)) == outer.hwnd;
}

TEST_F(LayoutsTest, NoTwoControlsOverlapUnlessOneHoldsTheOther) {
  for (const Window& window : windows_) {
    for (size_t i = 0; i < window.controls.size(); ++i) {
      for (size_t j = i + 1; j < window.controls.size(); ++j) {
        const BuiltControl& a = window.controls[i];
        const BuiltControl& b = window.controls[j];
        RECT common;
        if (!IntersectRect(&common, &a.rect, &b.rect)) continue;
        EXPECT_TRUE(Holds(a, b) || Holds(b, a) || IsDesignedOverlap(window.name, a.name, b.name))
            << window.name << ": " << a.name << " overlaps " << b.name;
      }
    }
  }
}

std::wstring TextOf(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, &text[0], length + 1)));
  return text;
}

// The size of a text drawn in the control's own font; `width` > 0 wraps it at that width.
SIZE DrawnSize(HWND hwnd, const std::wstring& text, int width) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  RECT rect = {0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (width > 0 ? DT_WORDBREAK : 0));
  SelectObject(dc, previous);
  ReleaseDC(hwnd, dc);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The room a control gives its text, in its client coordinates.
RECT TextRoom(const BuiltControl& control) {
  RECT room;
  GetClientRect(control.hwnd, &room);
  if (control.className == L"Edit") {
    SendMessageW(control.hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  } else if (IsGroupBox(control)) {
    InflateRect(&room, -kGroupCaptionIndent, 0);
  } else if (control.className == L"Button") {
    InflateRect(&room, -kButtonTextPadding, 0);
  }
  return room;
}

// A rule: a label whose text is one character repeated, drawn to the label's edge and cut
// there (the login window's line of hyphens under the figures is wider than its label, in
// 宋体 as in any face).
bool IsRule(const std::wstring& text) {
  return text.size() > 1 && text.find_first_not_of(text[0]) == std::wstring::npos;
}

// Labels, buttons, group box captions and edit texts fit their boxes in the font they are
// drawn in, rules but for their width; notes (transparent labels) wrap at their width and
// keep within their height.
TEST_F(LayoutsTest, EveryTextFitsItsBox) {
  for (const Window& window : windows_) {
    for (const BuiltControl& control : window.controls) {
      const std::wstring text = TextOf(control.hwnd);
      if (text.empty() || control.className == WC_LISTVIEWW) continue;
      const RECT room = TextRoom(control);
      const int roomWidth = room.right - room.left;
      const bool note = control.className == L"ZelvorTransparentLabel";
      const SIZE size = DrawnSize(control.hwnd, text, note ? roomWidth : 0);
      if (!IsRule(text)) {
        EXPECT_LE(size.cx, roomWidth) << window.name << " " << control.name;
      }
      EXPECT_LE(size.cy, room.bottom - room.top) << window.name << " " << control.name;
    }
  }
}

// A few controls where the design puts them, in the window's client coordinates (a control
// inside a group box at the box's position plus its own).
struct DesignedPlace {
  const char* window;
  const char* control;
  RECT rect;
};

const DesignedPlace kDesignedPlaces[] = {
    {"MainWindow", "按钮1", {16 + 30, 160 + 144, 16 + 30 + 80, 160 + 144 + 24}},
    {"MainWindow", "超级列表框1", {176 + 8, 24 + 16, 176 + 8 + 520, 24 + 16 + 336}},
    {"MainWindow", "标签10", {16 + 8, 24 + 50, 16 + 8 + 160, 24 + 50 + 16}},
    {"LoginWindow", "图片框4", {256, 376, 256 + 56, 376 + 48}},
    {"LoginWindow", "编辑框2", {472 + 48, 32 + 48, 472 + 48 + 160, 32 + 48 + 25}},
    {"LoginWindow", "标签6", {472 + 16, 216 + 40, 472 + 16 + 176, 216 + 40 + 24}},
    {"LoginWindow", "标签9", {472 + 16, 216 + 64, 472 + 16 + 176, 216 + 64 + 24}},
    {"RegisterWindow", "编辑框_密码1", {48, 144, 48 + 160, 144 + 25}},
    {"RegisterWindow", "按钮1", {48, 216, 48 + 128, 216 + 32}},
};

TEST_F(LayoutsTest, ControlsStandWhereTheDesignPutsThem) {
  const std::pair<const char*, SIZE> clientSizes[] = {
      {"MainWindow", {722, 394}}, {"LoginWindow", {703, 439}}, {"RegisterWindow", {225, 260}}};
  for (const auto& [name, size] : clientSizes) {
    RECT client;
    GetClientRect(Named(name).hwnd, &client);
    EXPECT_EQ(client.right, size.cx) << name;
    EXPECT_EQ(client.bottom, size.cy) << name;
  }
  for (const DesignedPlace& place : kDesignedPlaces) {
    HWND control = FindControl(Named(place.window).hwnd, place.control);
    ASSERT_NE(control, nullptr) << place.window << " " << Utf8(place.control);
    const RECT rect = RectInParent(control);
    EXPECT_TRUE(EqualRect(&rect, &place.rect))
        << place.window << " " << Utf8(place.control) << " at " << rect.left << "," << rect.top
        << " " << rect.right - rect.left << "x" << rect.bottom - rect.top;
  }
}

TEST_F(LayoutsTest, AddressListHasTheDesignedColumns) {
  const std::pair<const wchar_t*, int> columns[] = {
      {L"数量", 44},      {L"ID", 0},         {L"网址", 168},
      {L"结束日期", 138}, {L"刷流时间", 100}, {L"状态", 60}};
  HWND list = FindControl(Named("MainWindow").hwnd, "超级列表框1");
  ASSERT_NE(list, nullptr);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(std::size(columns)));
  for (int i = 0; i < static_cast<int>(std::size(columns)); ++i) {
    wchar_t title[32] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = title;
    column.cchTextMax = 32;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::wstring(title), columns[i].first) << "column " << i;
    EXPECT_EQ(column.cx, columns[i].second) << "column " << i;
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT) << "column " << i;
  }
}

// The days box (24 x 24 at 56,112 in 离线刷流量区) and its arrows stay within that square, and
// the number is drawn where the arrows leave it room.
TEST_F(LayoutsTest, DaysBoxShowsItsNumberBesideItsArrows) {
  const RECT designed = {16 + 56, 160 + 112, 16 + 56 + 24, 160 + 112 + 24};
  HWND window = Named("MainWindow").hwnd;
  HWND box = FindControl(window, "编辑框2");
  HWND arrows = FindDaysBoxArrows(window, "编辑框2");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(arrows, nullptr);
  const RECT boxRect = RectInParent(box);
  const RECT arrowsRect = RectInParent(arrows);
  EXPECT_TRUE(Contains(designed, boxRect));
  EXPECT_TRUE(Contains(designed, arrowsRect));
  EXPECT_TRUE(GetWindowLongW(arrows, GWL_STYLE) & WS_VISIBLE);

  RECT room;
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  MapWindowPoints(box, window, reinterpret_cast<POINT*>(&room), 2);
  RECT covered;
  EXPECT_FALSE(IntersectRect(&covered, &room, &arrowsRect)) << "the arrows lie over the number";
  RECT client;
  GetClientRect(box, &client);
  MapWindowPoints(box, window, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_TRUE(Contains(client, room)) << "the number is drawn outside the box";
  for (const wchar_t* digit : {L"1", L"2", L"3"}) {
    const SIZE size = DrawnSize(box, digit, 0);
    EXPECT_LE(size.cx, room.right - room.left);
    EXPECT_LE(size.cy, room.bottom - room.top);
  }
}

}  // namespace
}  // namespace zelvor

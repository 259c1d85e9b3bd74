#include "ui/window_layer.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "common/boundary.h"
#include "common/handles.h"
#include "control_names.h"
#include "layouts.h"
#include "ui/own_controls.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

const WindowHandlers kNoHandlers = {};

class WindowLayerTest : public testing::Test {
 protected:
  void SetUp() override { UseThisThreadAsUiThread(); }
};

POINT PositionInClientArea(HWND window, HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  POINT corner = {rect.left, rect.top};
  ScreenToClient(window, &corner);
  return corner;
}

// Every control is where its layout puts it (rows inside a group box relative to the box),
// has its size, and shows its text as the window system reads it back.
TEST_F(WindowLayerTest, BuildsEveryControlOfEveryLayout) {
  for (const WindowLayout* layout : {&kMainWindowLayout, &kLoginWindowLayout, &kRegisterWindowLayout}) {
    HWND window = CreateLayoutWindow(*layout, kNoHandlers, nullptr);
    ASSERT_NE(window, nullptr) << layout->name;
    EXPECT_EQ(GetControlText(window), layout->title);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, layout->width) << layout->name;
    EXPECT_EQ(client.bottom, layout->height) << layout->name;
    for (int i = 0; i < layout->controlCount; ++i) {
      const ControlLayout& row = layout->controls[i];
      HWND control = FindControl(window, row.name);
      if (row.kind == ControlKind::kTimer) {
        EXPECT_EQ(control, nullptr);
        continue;
      }
      ASSERT_NE(control, nullptr) << layout->name << " " << row.name;
      EXPECT_EQ(GetDlgCtrlID(control), row.id) << row.name;
      POINT expected = {row.x, row.y};
      if (row.parent) {
        const ControlLayout* group = FindControlLayout(*layout, row.parent);
        ASSERT_NE(group, nullptr);
        expected.x += group->x;
        expected.y += group->y;
      }
      const POINT actual = PositionInClientArea(window, control);
      EXPECT_EQ(actual.x, expected.x) << row.name;
      EXPECT_EQ(actual.y, expected.y) << row.name;
      RECT rect;
      GetWindowRect(control, &rect);
      EXPECT_EQ(rect.right - rect.left, row.width) << row.name;
      EXPECT_EQ(rect.bottom - rect.top, row.height) << row.name;
      if (row.text) {
        EXPECT_EQ(GetControlText(control), row.text) << row.name;
      }
    }
    DestroyWindow(window);
  }
}

std::wstring WithoutBreaksAndSpaces(const std::wstring& text) {
  std::wstring kept;
  for (wchar_t c : text)
    if (c != L'\r' && c != L'\n' && c != L' ') kept += c;
  return kept;
}

// The notes of the transparent labels were written for 宋体, whose lines are 12 pixels apart
// at its 12-pixel size: every line, the last one included, is drawn whole inside the label,
// none wider than the label, none lost.
TEST_F(WindowLayerTest, EveryLineOfATransparentLabelIsDrawnInsideIt) {
  for (const WindowLayout* layout : {&kMainWindowLayout, &kLoginWindowLayout, &kRegisterWindowLayout}) {
    HWND window = CreateLayoutWindow(*layout, kNoHandlers, nullptr);
    ASSERT_NE(window, nullptr) << layout->name;
    for (int i = 0; i < layout->controlCount; ++i) {
      const ControlLayout& row = layout->controls[i];
      if (row.kind != ControlKind::kTransparentLabel) continue;
      HWND label = FindControl(window, row.name);
      wchar_t text[256] = {};
      GetWindowTextW(label, text, 256);
      HDC dc = GetDC(label);
      HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
      const LabelTextLayout lines = LayOutLabelText(dc, text, row.width, true);
      std::wstring drawn;
      for (const std::wstring& line : lines.lines) {
        SIZE extent;
        GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
        EXPECT_LE(extent.cx, row.width) << row.name;
        drawn += line;
      }
      EXPECT_EQ(WithoutBreaksAndSpaces(drawn), WithoutBreaksAndSpaces(text)) << row.name;
      EXPECT_LE(lines.height, row.height) << row.name << ", " << lines.lines.size() << " lines";
      // The ink itself, drawn without a clip with room above and below: none outside the box.
      const int room = 16;
      UniqueMemoryDc memory(CreateCompatibleDC(dc));
      UniqueBitmap bitmap(CreateCompatibleBitmap(dc, row.width, row.height + 2 * room));
      SelectScope bits(memory.Get(), bitmap.Get());
      SelectScope inMemory(memory.Get(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
      RECT all = {0, 0, row.width, row.height + 2 * room};
      FillRect(memory.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      SetBkMode(memory.Get(), TRANSPARENT);
      for (size_t line = 0; line < lines.lines.size(); ++line)
        TextOutW(memory.Get(), 0, room + static_cast<int>(line) * lines.lineHeight,
                 lines.lines[line].c_str(), static_cast<int>(lines.lines[line].size()));
      int inkAbove = 0, inkBelow = 0, inkInLastLine = 0;
      for (int y = 0; y < row.height + 2 * room; ++y)
        for (int x = 0; x < row.width; ++x) {
          if (GetPixel(memory.Get(), x, y) == RGB(255, 255, 255)) continue;
          if (y < room) ++inkAbove;
          else if (y >= room + row.height) ++inkBelow;
          else if (y >= room + lines.height - lines.lineHeight) ++inkInLastLine;
        }
      EXPECT_EQ(inkAbove, 0) << row.name;
      EXPECT_EQ(inkBelow, 0) << row.name;
      EXPECT_GT(inkInLastLine, 0) << row.name;
      SelectObject(dc, previous);
      ReleaseDC(label, dc);
    }
    DestroyWindow(window);
  }
}

TEST_F(WindowLayerTest, TextsSurviveTheWindowSystemUnchanged) {
  HWND window = CreateLayoutWindow(kRegisterWindowLayout, kNoHandlers, nullptr);
  ASSERT_NE(window, nullptr);
  HWND box = FindControl(window, "编辑框_昵称");
  const std::string text = "昵称ゅっ①→abc丂";  // GBK two-byte forms, including a trail byte of 40
  SetControlText(box, text);
  wchar_t wide[64] = {};
  GetWindowTextW(box, wide, 64);
  EXPECT_EQ(std::wstring(wide), L"\u6635\u79F0\u3085\u3063\u2460\u2192abc\u4E02");
  EXPECT_EQ(GetControlText(box), text);
  DestroyWindow(window);
}

TEST_F(WindowLayerTest, DaysBoxStaysWithinItsRange) {
  HWND window = CreateLayoutWindow(kMainWindowLayout, kNoHandlers, nullptr);
  ASSERT_NE(window, nullptr);
  HWND box = FindControl(window, "编辑框2");
  HWND arrows = FindDaysBoxArrows(window, "编辑框2");
  ASSERT_NE(arrows, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(arrows, UDM_GETBUDDY, 0, 0)), box);
  EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & ES_READONLY, ES_READONLY);
  EXPECT_EQ(GetControlText(box), "1");
  // The arrow keys in the box move the value as the arrows do.
  for (int i = 0; i < 5; ++i) SendMessageW(box, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(GetControlText(box), "3");
  for (int i = 0; i < 5; ++i) SendMessageW(box, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(GetControlText(box), "1");
  DestroyWindow(window);
}

// Typed into the multi-line address box through the program's own message loop, which moves
// between controls as a dialog does: Enter stays in the box as a line break.
TEST_F(WindowLayerTest, EnterStartsANewLineInTheAddressBox) {
  HWND window = CreateLayoutWindow(kMainWindowLayout, kNoHandlers, nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  HWND box = FindControl(window, main_window::kAddressEdit);
  SetFocus(box);
  const WORD keys[] = {'A', 'B', 'C', VK_RETURN, 'X'};
  for (WORD key : keys) PostKeystroke(box, key);
  PostQuitMessage(0);  // taken once every key before it has been handled
  RunMessageLoop();
  EXPECT_EQ(GetControlText(box), "abc\r\nx");
  DestroyWindow(window);
}

// An exception from a handler stops at the window procedure and goes to the failure routine;
// a window whose created handler fails is not created.
TEST_F(WindowLayerTest, AHandlerThatThrowsStopsAtTheWindowProcedure) {
  static int failures;
  failures = 0;
  SetFailureRoutine([] { ++failures; });
  WindowHandlers handlers = {};
  handlers.buttonClicked = [](HWND, const char*) { throw std::runtime_error("no memory for it"); };
  HWND window = CreateLayoutWindow(kMainWindowLayout, handlers, nullptr);
  ASSERT_NE(window, nullptr);
  HWND button = FindControl(window, main_window::kAddButton);
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(failures, 1);
  DestroyWindow(window);

  // As when the connection's threads cannot be started.
  handlers.created = [](HWND) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  EXPECT_EQ(CreateLayoutWindow(kMainWindowLayout, handlers, nullptr), nullptr);
  EXPECT_EQ(failures, 2);
  SetFailureRoutine(nullptr);
}

TEST_F(WindowLayerTest, TimerPeriodStartsAndStopsTheTicks) {
  HWND window = CreateLayoutWindow(kMainWindowLayout, kNoHandlers, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetTimerPeriod(window, "时钟_心跳"), 0u);
  EXPECT_TRUE(SetTimerPeriod(window, "时钟_心跳", 50));
  EXPECT_EQ(GetTimerPeriod(window, "时钟_心跳"), 50u);
  EXPECT_FALSE(SetTimerPeriod(window, "标签1", 50));  // not a timer
  const ControlLayout* row = FindControlLayout(kMainWindowLayout, "时钟_心跳");
  MSG msg;
  const DWORD start = GetTickCount();
  bool ticked = false;
  while (!ticked && GetTickCount() - start < 5000) {
    if (PeekMessageW(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      ticked = msg.wParam == static_cast<WPARAM>(row->id);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_TIMER);
    }
  }
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(SetTimerPeriod(window, "时钟_心跳", 0));
  EXPECT_EQ(GetTimerPeriod(window, "时钟_心跳"), 0u);
  DestroyWindow(window);
}

// The period a timer already has, set again and again more often than it ticks, leaves it
// running on its own schedule: it still ticks. Restarted by each setting, it never would.
TEST_F(WindowLayerTest, TheSamePeriodAgainDoesNotRestartATimer) {
  HWND window = CreateLayoutWindow(kMainWindowLayout, kNoHandlers, nullptr);
  ASSERT_NE(window, nullptr);
  constexpr unsigned kPeriodMs = 300;
  constexpr DWORD kSetAgainEveryMs = 30;
  const ControlLayout* row = FindControlLayout(kMainWindowLayout, "时钟_防恶意刷新");
  ASSERT_TRUE(SetTimerPeriod(window, "时钟_防恶意刷新", kPeriodMs));
  const DWORD start = GetTickCount();
  bool ticked = false;
  while (!ticked && GetTickCount() - start < 10000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kSetAgainEveryMs, QS_TIMER);
    MSG msg;
    while (PeekMessageW(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE))
      ticked = ticked || msg.wParam == static_cast<WPARAM>(row->id);
    ASSERT_TRUE(SetTimerPeriod(window, "时钟_防恶意刷新", kPeriodMs));
  }
  EXPECT_TRUE(ticked);
  DestroyWindow(window);
}

}  // namespace
}  // namespace zelvor

// What the main window's "打开" and a confirmed registration do, on the program's own
// windows: the popup menu chosen from the list as a user does, and the registration reply
// handled while the registration window is open.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "address_list.h"
#include "app_windows.h"
#include "control_names.h"
#include "program_windows.h"
#include "reply_dispatcher.h"
#include "ui/window_layer.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

constexpr DWORD kPatienceMs = 10000;
constexpr DWORD kPollMs = 10;

// What the shell was asked to open, in place of the shell.
std::vector<std::wstring> g_opened;
std::atomic<bool> g_shellCalled{false};

void RecordShellOpen(HWND, const std::wstring& address) {
  g_opened.push_back(address);
  g_shellCalled = true;
}

// The user's side of a menu: once it is open, the first item ("打开") is lit with the arrow
// keys and chosen with Enter. The menu opens under the pointer, which may light an item of its
// own, so the pointer is moved off the menu first and the lit item is read before Enter.
void ChooseFirstMenuItem() {
  const DWORD start = GetTickCount();
  HWND menu = nullptr;
  while ((menu = OwnVisibleWindow(L"#32768")) == nullptr && GetTickCount() - start < kPatienceMs) Sleep(kPollMs);
  if (!menu) return ADD_FAILURE() << "no popup menu";
  const auto items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
  if (!items) return ADD_FAILURE() << "no menu behind the popup";
  RECT shown;
  GetWindowRect(menu, &shown);
  SetCursorPos(shown.right + 40, shown.bottom + 40);
  auto firstLit = [&] { return (GetMenuState(items, 0, MF_BYPOSITION) & MF_HILITE) != 0; };
  for (int presses = 0; presses < 2 * GetMenuItemCount(items) && !firstLit(); ++presses) {
    PostKeystroke(menu, VK_DOWN);
    const DWORD pressed = GetTickCount();
    while (!firstLit() && GetTickCount() - pressed < 200) Sleep(kPollMs);
  }
  if (!firstLit()) return ADD_FAILURE() << "打开 never lit";
  PostKeystroke(menu, VK_RETURN);
}

class WindowHandlersTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    g_opened.clear();
    g_shellCalled = false;
    previousShellOpen_ = ReplaceShellOpen(RecordShellOpen);
  }
  void TearDown() override {
    ReplaceShellOpen(previousShellOpen_);
    ProgramWindowsTest::TearDown();
  }
  ShellOpenRoutine previousShellOpen_ = nullptr;
};

// The right button pressed over a point of the list (relative to the list) selects the row
// under it, if any, and opens the popup menu there; the user chooses "打开".
MessageBoxOutcome ChooseOpenAt(HWND list, POINT point) {
  POINT screen = point;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  return AnswerMessageBox(
      [&] {
        PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
        PostMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
      },
      ChooseFirstMenuItem, [] { return g_shellCalled.load(); });
}

// "打开" opens the address column of the row under the pointer (not its identifier, though
// that would pass as an address too), and only a web address: anything else gets the notice
// and never reaches the shell.
TEST_F(WindowHandlersTest, OpenHandsTheSelectedWebAddressToTheShell) {
  ShowMainWindowAlone();
  HWND list = FindControl(main_, main_window::kAddressList);
  ASSERT_NE(list, nullptr);
  InsertAddressRows(list, PrepareAddressRows("7ゅwww.a.cnゅ1700000000ゅ60ゅ正常\r\n"
                                             "8ゅC:\\Windows\\notepad.exeゅ1700000000ゅ60ゅ正常"));
  PumpUntilIdle();
  RECT second;
  ASSERT_TRUE(ListView_GetItemRect(list, 1, &second, LVIR_BOUNDS));
  // In the number column, which any list style counts as the row.
  const POINT rowCentre = {10, (second.top + second.bottom) / 2};
  struct Case {
    const char* what;
    POINT point;
    const wchar_t* opened;  // null: nothing is opened
    const wchar_t* notice;  // null: no notice
  };
  const Case cases[] = {
      {"the first row", {rowCentre.x, rowCentre.y - (second.bottom - second.top)}, L"http://www.a.cn", nullptr},
      {"a program's path", rowCentre, nullptr, L"只能打开网址"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_opened.clear();
    g_shellCalled = false;
    const MessageBoxOutcome box = ChooseOpenAt(list, c.point);
    EXPECT_EQ(box.opened, c.notice != nullptr) << "the notice";
    if (c.notice) {
      EXPECT_EQ(box.text, c.notice);
      EXPECT_TRUE(box.skinned);
    }
    if (c.opened) {
      EXPECT_EQ(g_opened, std::vector<std::wstring>{c.opened});
    } else {
      EXPECT_TRUE(g_opened.empty()) << "the shell was called";
    }
  }
}

// A registration the service confirms empties the account, both password and the e-mail
// boxes before its words are shown; the nickname stays.
TEST_F(WindowHandlersTest, AConfirmedRegistrationEmptiesItsFourBoxes) {
  WithRegisterWindow([](HWND window) {
    const char* const boxes[] = {register_window::kAccountEdit, register_window::kPasswordEdit,
                                 register_window::kPasswordAgainEdit, register_window::kMailEdit};
    for (const char* box : boxes) SetControlText(FindControl(window, box), "abcde@x");
    SetControlText(FindControl(window, register_window::kNickEdit), "昵称");

    std::thread reply([] { ReplyDispatcher("&用户注册っ成功"); });
    HWND notice = nullptr;
    const bool shown = PumpUntil([&] { return (notice = OwnMessageBox()) != nullptr; }, kPatienceMs);
    EXPECT_TRUE(shown) << "the service's words";
    for (const char* box : boxes) EXPECT_EQ(GetControlText(FindControl(window, box)), "") << box;
    EXPECT_EQ(GetControlText(FindControl(window, register_window::kNickEdit)), "昵称");
    if (notice) PostMessageW(notice, WM_CLOSE, 0, 0);
    // The reply goes on to close the registration window.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, kPatienceMs));
    reply.join();
  });
}

}  // namespace
}  // namespace zelvor

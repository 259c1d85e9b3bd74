// The keyboard alone in the program's three windows, through its own message loop: Tab and
// Shift+Tab in the order the controls are seen, the focused control showing it in its skin,
// Enter for the default button, Escape for a message box.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "control_names.h"
#include "program_windows.h"
#include "ui/window_layer.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

// The focus look lies on a control's edge: the frame of an edit, the inner glow of a button.
constexpr int kEdgeDepth = 3;

// The pixels of a control's left and top edges, a few deep, at their middles.
std::vector<std::uint32_t> EdgePixels(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  const ScreenImage screen(r);
  std::vector<std::uint32_t> pixels;
  for (int d = 0; d < kEdgeDepth; ++d) {
    pixels.push_back(screen.At({r.left + d, (r.top + r.bottom) / 2}));
    pixels.push_back(screen.At({(r.left + r.right) / 2, r.top + d}));
  }
  return pixels;
}

bool ShowsFocusInItsSkin(HWND control) {
  wchar_t className[32] = {};
  GetClassNameW(control, className, 32);
  return lstrcmpiW(className, L"Button") == 0 || lstrcmpiW(className, L"Edit") == 0;
}

// Tabs once round the window and back with Shift+Tab. The window opens (or comes back) with
// its first control focused; each control is seen with the focus and without it.
void ExpectTabOrder(HWND window, const std::vector<std::string>& order) {
  ASSERT_EQ(FocusedControlName(window), order.front()) << "the control focused at the start";
  std::map<std::string, std::vector<std::uint32_t>> focused, unfocused;
  for (size_t i = 1; i <= order.size(); ++i) {
    const std::string& from = order[i - 1];
    const std::string& to = order[i % order.size()];
    focused[from] = EdgePixels(FindControl(window, from.c_str()));
    PressKey(VK_TAB);
    PumpUntilIdle();
    unfocused[from] = EdgePixels(FindControl(window, from.c_str()));
    EXPECT_EQ(FocusedControlName(window), to) << "Tab from " << from;
  }
  for (size_t i = order.size(); i > 0; --i) {
    PressKey(VK_TAB, true);
    EXPECT_EQ(FocusedControlName(window), order[i - 1]) << "Shift+Tab from " << order[i % order.size()];
  }
  for (const std::string& name : order) {
    if (!ShowsFocusInItsSkin(FindControl(window, name.c_str()))) continue;
    EXPECT_NE(focused[name], unfocused[name]) << name << " looks the same with the focus and without";
  }
}

class KeyboardTest : public ProgramWindowsTest {};

TEST_F(KeyboardTest, TabFollowsTheVisualOrderInEveryWindow) {
  {
    SCOPED_TRACE("login window");
    ExpectTabOrder(login_, {"编辑框1", "编辑框2", "按钮1", "按钮2"});
  }
  WithRegisterWindow([](HWND window) {
    SCOPED_TRACE("registration window");
    ExpectTabOrder(window, {"编辑框_账号", "编辑框_昵称", "编辑框_密码", "编辑框_密码1", "编辑框_邮箱", "按钮1"});
  });
  ShowMainWindowAlone();
  {
    SCOPED_TRACE("main window");
    // The multi-line address box wants every key, yet Tab still leaves it.
    ExpectTabOrder(main_, {"编辑框1", "编辑框2", "按钮1", "超级列表框1"});
  }
}

MessageBoxOutcome PressKeyForMessageBox(WORD key) {
  return AnswerMessageBox([key] { PostKeystroke(GetFocus(), key); });
}

void ExpectBox(const MessageBoxOutcome& box, const wchar_t* text, bool skinned) {
  ASSERT_TRUE(box.opened) << "no message box";
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.skinned, skinned);
  EXPECT_TRUE(box.closedByEscape) << "Escape left the box open";
}

// Enter in a box of a form presses the window's default button, and Enter on a focused push
// button presses that button; each button's refusal is a message box, plain or skinned,
// which Escape closes.
TEST_F(KeyboardTest, EnterPressesTheDefaultButtonAndEscapeClosesTheBox) {
  SetFocus(FindControl(login_, login_window::kPasswordEdit));
  {
    SCOPED_TRACE("login window: 登录 refuses the empty password");
    ExpectBox(PressKeyForMessageBox(VK_RETURN), L"请输入密码", false);
  }
  WithRegisterWindow([](HWND window) {
    SCOPED_TRACE("registration window: 注册 refuses the empty account");
    SetFocus(FindControl(window, register_window::kMailEdit));
    ExpectBox(PressKeyForMessageBox(VK_RETURN), L"请输入帐号", true);
  });
  ShowMainWindowAlone();
  {
    SCOPED_TRACE("main window: the focused 添加 refuses the empty address");
    SetFocus(FindControl(main_, main_window::kAddButton));
    ExpectBox(PressKeyForMessageBox(VK_RETURN), L"请输入正确的网址", true);
  }
}

}  // namespace
}  // namespace zelvor

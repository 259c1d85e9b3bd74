// The login window: the service's statistics, the account and password, and the way to the
// registration window. Closing it ends the program.
#include <windows.h>

#include <atomic>
#include <cstring>

#include "app_windows.h"
#include "connection.h"
#include "layouts.h"
#include "program.h"
#include "protocol/service_message.h"
#include "settings.h"
#include "ui/notice.h"
#include "ui/window_layer.h"

namespace zelvor {
namespace {

std::atomic<HWND> g_loginWindow{nullptr};

const char* const kPictureBoxes[] = {"图片框1", "图片框2", "图片框4", "图片框3", "图片框5"};
// System icons, shared: nothing to free.
const LPCWSTR kPictureIcons[] = {IDI_APPLICATION, IDI_INFORMATION, IDI_QUESTION, IDI_WARNING,
                                 IDI_ASTERISK};

void Login(HWND window) {
  const std::string password = GetControlText(FindControl(window, "编辑框2"));
  if (password.empty()) {
    ShowPlainMessage(window, "请输入密码", 0);
    return;
  }
  const std::string account = GetControlText(FindControl(window, "编辑框1"));
  if (account.empty()) {
    ShowPlainMessage(window, "请输入帐号", 0);
    return;
  }
  if (!SendRequest(LoginRequest(account, password))) {
    ShowPlainMessage(window, "登录失败,请你联系管理员QQ" ZELVOR_CONTACT_NUMBER, MB_ICONINFORMATION);
  }
}

void OnLoginWindowCreated(HWND window) {
  g_loginWindow = window;
  for (size_t i = 0; i < sizeof kPictureBoxes / sizeof kPictureBoxes[0]; ++i) {
    HICON icon = LoadIconW(nullptr, kPictureIcons[i]);
    SendMessageW(FindControl(window, kPictureBoxes[i]), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }
}

void OnCloseRequest(HWND) { EndProgram(0); }

void OnDestroyed(HWND) { g_loginWindow = nullptr; }

void OnButtonClicked(HWND window, const char* name) {
  if (std::strcmp(name, "按钮1") == 0) {
    Login(window);
  } else if (std::strcmp(name, "按钮2") == 0) {
    RunRegisterWindow(window);
  }
}

const WindowHandlers kLoginWindowHandlers = {
    OnLoginWindowCreated, OnCloseRequest, OnDestroyed, OnButtonClicked, nullptr, nullptr, nullptr,
};

}  // namespace

HWND LoginWindowHandle() { return g_loginWindow; }

HWND OpenLoginWindow() { return CreateLayoutWindow(kLoginWindowLayout, kLoginWindowHandlers, nullptr); }

}  // namespace zelvor

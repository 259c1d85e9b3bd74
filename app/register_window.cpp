// The registration window, opened over the login window. Its checks are local; the
// service's answer comes back as a reply.
#include <windows.h>

#include <atomic>
#include <cstring>

#include "app_windows.h"
#include "connection.h"
#include "layouts.h"
#include "register_checks.h"
#include "protocol/service_message.h"
#include "settings.h"
#include "ui/notice.h"
#include "ui/window_layer.h"

namespace zelvor {
namespace {

std::atomic<HWND> g_registerWindow{nullptr};

void Register(HWND window) {
  const std::string account = GetControlText(FindControl(window, "编辑框_账号"));
  const std::string nickname = GetControlText(FindControl(window, "编辑框_昵称"));
  const std::string password = GetControlText(FindControl(window, "编辑框_密码"));
  const std::string passwordAgain = GetControlText(FindControl(window, "编辑框_密码1"));
  const std::string mail = GetControlText(FindControl(window, "编辑框_邮箱"));
  const FormRefusal refusal = CheckRegisterForm(account, password, passwordAgain, mail);
  if (refusal.message) {
    ShowNotice(window, refusal.message, refusal.flags);
    return;
  }
  if (!SendRequest(RegisterRequest(account, password, mail, nickname))) {
    ShowNotice(window, "注册失败,请你联系管理员QQ" ZELVOR_CONTACT_NUMBER, MB_ICONINFORMATION);
  }
}

void OnRegisterWindowCreated(HWND window) {
  g_registerWindow = window;
}

void OnDestroyed(HWND) { g_registerWindow = nullptr; }

void OnButtonClicked(HWND window, const char* name) {
  if (std::strcmp(name, "按钮1") == 0) Register(window);
}

const WindowHandlers kRegisterWindowHandlers = {
    OnRegisterWindowCreated, nullptr, OnDestroyed, OnButtonClicked, nullptr, nullptr, nullptr,
};

}  // namespace

HWND RegisterWindowHandle() { return g_registerWindow; }

void RunRegisterWindow(HWND owner) {
  // One registration window at a time: the login window is disabled while it is open.
  if (g_registerWindow) return;
  RunModalLayoutWindow(kRegisterWindowLayout, kRegisterWindowHandlers, owner);
}

}  // namespace zelvor

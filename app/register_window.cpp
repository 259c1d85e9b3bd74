// The registration window, opened over the login window. Its checks are local; the
// service's answer comes back as a reply.
#include <windows.h>

#include <atomic>
#include <cstring>

#include "app_windows.h"
#include "connection.h"
#include "control_names.h"
#include "layouts.h"
#include "register_checks.h"
#include "protocol/service_message.h"
#include "settings.h"
#include "ui/notice.h"
#include "ui/ui_thread.h"
#include "ui/window_layer.h"
#include "window_skin.h"

namespace zelvor {

using namespace register_window;

namespace {

std::atomic<HWND> g_registerWindow{nullptr};

void Register(HWND window) {
  const std::string account = GetControlText(FindControl(window, kAccountEdit));
  const std::string nickname = GetControlText(FindControl(window, kNickEdit));
  const std::string password = GetControlText(FindControl(window, kPasswordEdit));
  const std::string passwordAgain = GetControlText(FindControl(window, kPasswordAgainEdit));
  const std::string mail = GetControlText(FindControl(window, kMailEdit));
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
  SkinApplicationWindow(window);
  SkinLabels({FindControl(window, kAccountLabel), FindControl(window, kPasswordLabel),
              FindControl(window, kPasswordAgainLabel), FindControl(window, kMailLabel),
              FindControl(window, kNickLabel)});
}

void OnDestroyed(HWND) { g_registerWindow = nullptr; }

void OnButtonClicked(HWND window, const char* name) {
  if (std::strcmp(name, kRegisterButton) == 0) Register(window);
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

void ClearRegisterForm() {
  RunOnUiThread([] {
    SetControlTexts(g_registerWindow, {{kMailEdit, ""},
                                       {kPasswordEdit, ""},
                                       {kPasswordAgainEdit, ""},
                                       {kAccountEdit, ""}});
  });
}

void CloseRegisterWindow() {
  RunOnUiThread([] {
    if (HWND window = g_registerWindow) SendMessageW(window, WM_CLOSE, 0, 0);
  });
}

}  // namespace zelvor

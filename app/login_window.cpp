// The login window: the service's statistics, the account and password, and the way to the
// registration window. Closing it ends the program.
#include <windows.h>

#include <atomic>
#include <cstring>

#include "app_windows.h"
#include "common/handles.h"
#include "connection.h"
#include "control_names.h"
#include "layouts.h"
#include "program.h"
#include "protocol/service_message.h"
#include "resources/builtin_pictures.h"
#include "settings.h"
#include "ui/notice.h"
#include "ui/ui_thread.h"
#include "ui/window_layer.h"
#include "window_skin.h"

namespace zelvor {

using namespace login_window;

namespace {

constexpr int kPictureIconSize = 32;
constexpr DWORD kIconFormatVersion = 0x00030000;  // the icon format CreateIconFromResourceEx reads

std::atomic<HWND> g_loginWindow{nullptr};

struct PictureBox {
  const char* box;
  const char* picture;
};

// The program's own icons, in the order of the boxes' numbers.
const PictureBox kPictureBoxes[] = {
    {kPicture1, kPictureLoginIcon1}, {kPicture2, kPictureLoginIcon2},
    {kPicture3, kPictureLoginIcon3}, {kPicture4, kPictureLoginIcon4},
    {kPicture5, kPictureLoginIcon5},
};

// Owned here for the window's life: a picture box only shows the icon it is given.
UniqueIcon g_pictureIcons[sizeof kPictureBoxes / sizeof kPictureBoxes[0]];

// An icon made from a built-in PNG picture; the window system reads PNG icon images itself.
HICON IconFromPicture(const char* name) {
  const BuiltinPicture* picture = FindBuiltinPicture(name);
  if (!picture) return nullptr;
  return CreateIconFromResourceEx(const_cast<PBYTE>(picture->bytes),
                                  static_cast<DWORD>(picture->size), TRUE, kIconFormatVersion,
                                  kPictureIconSize, kPictureIconSize, LR_DEFAULTCOLOR);
}

void ShowPictures(HWND window) {
  for (size_t i = 0; i < sizeof kPictureBoxes / sizeof kPictureBoxes[0]; ++i) {
    g_pictureIcons[i].Reset(IconFromPicture(kPictureBoxes[i].picture));
    SendMessageW(FindControl(window, kPictureBoxes[i].box), STM_SETICON,
                 reinterpret_cast<WPARAM>(g_pictureIcons[i].Get()), 0);
  }
}

void Login(HWND window) {
  const std::string password = GetControlText(FindControl(window, kPasswordEdit));
  if (password.empty()) {
    ShowPlainMessage(window, "请输入密码", 0);
    return;
  }
  const std::string account = GetControlText(FindControl(window, kAccountEdit));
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
  SkinApplicationWindow(window);
  SetLoginWindowBackground(window);
  SkinGroupBoxes({FindControl(window, kUserGroup), FindControl(window, kServerGroup)});
  SkinLabels({FindControl(window, kAccountLabel), FindControl(window, kPasswordLabel), FindControl(window, kServersLabel),
              FindControl(window, kRuleLabel), FindControl(window, kUsersLabel), FindControl(window, kPagesLabel)});
  ShowPictures(window);
}

void OnCloseRequest(HWND) { EndProgram(0); }

void OnDestroyed(HWND) {
  g_loginWindow = nullptr;
  // The boxes are gone with the window: nothing shows the icons any more.
  for (UniqueIcon& icon : g_pictureIcons) icon.Reset();
}

void OnButtonClicked(HWND window, const char* name) {
  if (std::strcmp(name, kLoginButton) == 0) {
    Login(window);
  } else if (std::strcmp(name, kRegisterButton) == 0) {
    RunRegisterWindow(window);
  }
}

const WindowHandlers kLoginWindowHandlers = {
    OnLoginWindowCreated, OnCloseRequest, OnDestroyed, OnButtonClicked, nullptr, nullptr, nullptr,
};

}  // namespace

HWND LoginWindowHandle() { return g_loginWindow; }

HWND OpenLoginWindow() { return CreateLayoutWindow(kLoginWindowLayout, kLoginWindowHandlers, nullptr); }

std::string EnteredAccountName() {
  std::string account;
  RunOnUiThread([&] { account = GetControlText(FindControl(g_loginWindow, kAccountEdit)); });
  return account;
}

void HideLoginWindow() {
  RunOnUiThread([] {
    if (HWND window = g_loginWindow) ShowWindow(window, SW_HIDE);
  });
}

void ShowServiceStatistics(const ServiceStatistics& statistics) {
  RunOnUiThread([&] {
    SetControlTexts(g_loginWindow,
                    {{kUsersLabel, "共有用户：" + statistics.users + " 个"},
                     {kPagesLabel, "网页总数：" + statistics.pages + " 个"},
                     {kVisitsLabel, "网页总刷数：" + statistics.visits + " 次"},
                     {kDailyVisitsLabel, "网页日刷数：" + statistics.dailyVisits + " 次"}});
  });
}

}  // namespace zelvor

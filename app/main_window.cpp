// The main window: hidden until the login succeeds, then the account's figures, its address
// list with the popup menu, the area for adding an address, and the two timers.
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cstring>
#include <string>

#include "address_list.h"
#include "app_windows.h"
#include "client_state.h"
#include "connection.h"
#include "common/gbk_text.h"
#include "control_names.h"
#include "layouts.h"
#include "program.h"
#include "protocol/dates.h"
#include "protocol/service_message.h"
#include "ui/notice.h"
#include "ui/ui_thread.h"
#include "ui/window_layer.h"
#include "web_address.h"
#include "window_skin.h"

namespace zelvor {

using namespace main_window;

namespace {

// The hint over the address box stands out from the other labels (0xBBGGRR: blue).
constexpr COLORREF kAddHintColor = 0xFF0000;

constexpr unsigned kRefreshLockPeriodMs = 5000;
constexpr unsigned kHeartbeatPeriodMs = 10000;

// Columns of the address list that the commands read.
constexpr int kIdColumn = 1;
constexpr int kAddressColumn = 2;

std::atomic<HWND> g_mainWindow{nullptr};

void OpenWithShell(HWND owner, const std::wstring& address) {
  ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::atomic<ShellOpenRoutine> g_shellOpen{OpenWithShell};

HWND AddressList(HWND window) { return FindControl(window, kAddressList); }

void AddAddress(HWND window) {
  const std::string address = GetControlText(FindControl(window, kAddressEdit));
  if (address.empty()) {
    ShowNotice(window, "请输入正确的网址", MB_ICONINFORMATION);
    return;
  }
  const std::string endSeconds = ComputeEndSeconds(GetControlText(FindControl(window, kDaysBox)));
  SendRequest(AddAddressRequest(AccountName(), address, endSeconds));
  SetControlText(FindControl(window, kAddressEdit), "");
}

void RefreshList(HWND window) {
  if (RefreshLocked()) {
    ShowNotice(window, "刷新速度太快了，请过一会再刷新吧！", MB_ICONINFORMATION);
    return;
  }
  SendRequest(QueryListRequest(AccountName()));
  SetRefreshLocked(1);
  // Started once and left running: every later refresh stays locked until its next tick.
  SetTimerPeriod(window, kRefreshLockTimer, kRefreshLockPeriodMs);
}

void OpenSelectedAddress(HWND window) {
  HWND list = AddressList(window);
  const std::string cell = ListCellText(list, SelectedListRow(list), kAddressColumn);
  const std::string address = WebAddressToOpen(cell);
  if (address.empty()) {
    ShowNotice(window, "只能打开网址", MB_ICONINFORMATION);
    return;
  }
  g_shellOpen.load()(window, WideFromGbk(address));
}

void DeleteSelectedAddress(HWND window) {
  HWND list = AddressList(window);
  const int row = SelectedListRow(list);
  SendRequest(DeleteAddressRequest(ListCellText(list, row, kAddressColumn),
                                   ListCellText(list, row, kIdColumn), AccountName()));
}

// The main window stays hidden until the login succeeds: its skin is put on once the login
// window shows and has painted, so that the first window the user sees does not wait for it.
// Whatever shows or fills the main window before then puts it on first.
bool g_mainWindowSkinned = false;  // UI thread
UINT_PTR g_skinLaterTimer = 0;     // UI thread

void SkinMainWindow() {
  if (g_skinLaterTimer != 0) {
    KillTimer(nullptr, g_skinLaterTimer);
    g_skinLaterTimer = 0;
  }
  HWND window = g_mainWindow;
  if (g_mainWindowSkinned || !window) return;
  g_mainWindowSkinned = true;
  SkinApplicationWindow(window);
  SkinGroupBoxes({FindControl(window, kUserGroup), FindControl(window, kListGroup), FindControl(window, kAddGroup)});
  SkinLabels({FindControl(window, kNickLabel), FindControl(window, kOfflineLabel), FindControl(window, kMakerLabel),
              FindControl(window, kDaysLabel), FindControl(window, kDaysUnitLabel),
              FindControl(window, kContactLabel), FindControl(window, kRemainingLabel)});
  SkinColoredLabel(FindControl(window, kAddHintLabel), kAddHintColor);
}

// A timer's turn comes only when no message and no paint is waiting: after the login window
// and its controls have painted.
void CALLBACK SkinMainWindowLater(HWND, UINT, UINT_PTR, DWORD) { SkinMainWindow(); }

void OnMainWindowCreated(HWND window) {
  g_mainWindow = window;
  g_mainWindowSkinned = false;
  // The engine-wide background and theme colour, which the login window's controls use too.
  SetApplicationSkinBackground();
  SetRefreshLocked(0);
  if (!Connected() && !ConnectToService()) {
    // With the main window hidden and no login window, nothing would be left for the user to
    // act on: the program ends with the message.
    EndAfterConnectionFailure();
    return;
  }
  SetConnected(1);
  OpenLoginWindow();
  SendRequest(QueryStatsRequest());
  if (!g_mainWindowSkinned) g_skinLaterTimer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, SkinMainWindowLater);
  if (g_skinLaterTimer == 0) SkinMainWindow();
}

void OnCloseRequest(HWND) { EndProgram(0); }

void OnDestroyed(HWND) {
  if (g_skinLaterTimer != 0) {
    KillTimer(nullptr, g_skinLaterTimer);
    g_skinLaterTimer = 0;
  }
  g_mainWindow = nullptr;
  PostQuitMessage(0);
}

void OnButtonClicked(HWND window, const char* name) {
  if (std::strcmp(name, kAddButton) == 0) AddAddress(window);
}

void OnTimerTick(HWND window, const char* name) {
  if (std::strcmp(name, kHeartbeatTimer) == 0) {
    SendRequest(HeartbeatRequest(AccountName()));
  } else if (std::strcmp(name, kRefreshLockTimer) == 0) {
    SetRefreshLocked(0);
  }
}

void OnMenuItemChosen(HWND window, const char* item) {
  if (std::strcmp(item, kMenuOpen) == 0) {
    OpenSelectedAddress(window);
  } else if (std::strcmp(item, kMenuDelete) == 0) {
    DeleteSelectedAddress(window);
  } else if (std::strcmp(item, kMenuRefresh) == 0) {
    RefreshList(window);
  }
}

void OnListRightButton(HWND window, const char*) {
  POINT pointer;
  GetCursorPos(&pointer);
  ShowPopupMenu(window, pointer);
}

const WindowHandlers kMainWindowHandlers = {
    OnMainWindowCreated, OnCloseRequest, OnDestroyed, OnButtonClicked, OnTimerTick, OnMenuItemChosen,
    OnListRightButton,
};

}  // namespace

HWND MainWindowHandle() { return g_mainWindow; }

ShellOpenRoutine ReplaceShellOpen(ShellOpenRoutine routine) { return g_shellOpen.exchange(routine); }

HWND CreateMainWindow() { return CreateLayoutWindow(kMainWindowLayout, kMainWindowHandlers, nullptr); }

void ShowMainWindow() {
  RunOnUiThread([] {
    HWND window = g_mainWindow;
    if (!window) return;
    SkinMainWindow();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
  });
}

void ShowAccountFigures(const AccountFigures& figures) {
  RunOnUiThread([&] {
    SkinMainWindow();
    SetControlTexts(g_mainWindow, {{kNickLabel, "昵称：" + figures.nickname},
                                   {kOfflineLabel, "离线数量：" + figures.offlineCount},
                                   {kRemainingLabel, "剩余数量：" + figures.remainingCount}});
  });
}

void ShowAddressList(const std::vector<AddressRow>& rows) {
  RunOnUiThread([&] {
    SkinMainWindow();
    if (HWND list = AddressList(g_mainWindow)) InsertAddressRows(list, rows);
  });
}

void StartHeartbeat() {
  RunOnUiThread([] {
    if (HWND window = g_mainWindow) SetTimerPeriod(window, kHeartbeatTimer, kHeartbeatPeriodMs);
  });
}

}  // namespace zelvor

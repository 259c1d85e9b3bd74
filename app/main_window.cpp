// The main window: hidden until the login succeeds, then the account's figures, its address
// list with the popup menu, the area for adding an address, and the two timers.
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cstring>

#include "address_list.h"
#include "app_windows.h"
#include "client_state.h"
#include "connection.h"
#include "protocol/dates.h"
#include "layouts.h"
#include "program.h"
#include "protocol/service_message.h"
#include "common/gbk_text.h"
#include "ui/notice.h"
#include "ui/window_layer.h"
#include "web_address.h"

namespace zelvor {
namespace {

constexpr unsigned kRefreshLockPeriodMs = 5000;

// Columns of the address list that the commands read.
constexpr int kIdColumn = 1;
constexpr int kAddressColumn = 2;

std::atomic<HWND> g_mainWindow{nullptr};

HWND AddressList(HWND window) { return FindControl(window, "超级列表框1"); }

void AddAddress(HWND window) {
  const std::string address = GetControlText(FindControl(window, "编辑框1"));
  if (address.empty()) {
    ShowNotice(window, "请输入正确的网址", MB_ICONINFORMATION);
    return;
  }
  const std::string endSeconds = ComputeEndSeconds(GetControlText(FindControl(window, "编辑框2")));
  SendRequest(AddAddressRequest(AccountName(), address, endSeconds));
  SetControlText(FindControl(window, "编辑框1"), "");
}

void RefreshList(HWND window) {
  if (RefreshLocked()) {
    ShowNotice(window, "刷新速度太快了，请过一会再刷新吧！", MB_ICONINFORMATION);
    return;
  }
  SendRequest(QueryListRequest(AccountName()));
  SetRefreshLocked(1);
  // Started once and left running: every later refresh stays locked until its next tick.
  SetTimerPeriod(window, "时钟_防恶意刷新", kRefreshLockPeriodMs);
}

void OpenSelectedAddress(HWND window) {
  HWND list = AddressList(window);
  const std::string cell = ListCellText(list, SelectedListRow(list), kAddressColumn);
  const std::string address = WebAddressToOpen(cell);
  if (address.empty()) {
    ShowNotice(window, "只能打开网址", MB_ICONINFORMATION);
    return;
  }
  ShellExecuteW(window, L"open", WideFromGbk(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void DeleteSelectedAddress(HWND window) {
  HWND list = AddressList(window);
  const int row = SelectedListRow(list);
  SendRequest(DeleteAddressRequest(ListCellText(list, row, kAddressColumn),
                                   ListCellText(list, row, kIdColumn), AccountName()));
}

void OnMainWindowCreated(HWND window) {
  g_mainWindow = window;
  SetRefreshLocked(0);
  if (!Connected()) {
    if (!ConnectToService()) {
      DisconnectFromService();
      SetConnected(0);
      ShowNotice(window, "请检查你的网络是否流畅", 0);
      // With the main window hidden and no login window, nothing would be left for the
      // user to act on: the program ends with the message.
      EndProgram(0);
      return;
    }
  }
  SetConnected(1);
  OpenLoginWindow();
  SendRequest(QueryStatsRequest());
}

void OnCloseRequest(HWND) { EndProgram(0); }

void OnDestroyed(HWND) {
  g_mainWindow = nullptr;
  PostQuitMessage(0);
}

void OnButtonClicked(HWND window, const char* name) {
  if (std::strcmp(name, "按钮1") == 0) AddAddress(window);
}

void OnTimerTick(HWND window, const char* name) {
  if (std::strcmp(name, "时钟_心跳") == 0) {
    SendRequest(HeartbeatRequest(AccountName()));
  } else if (std::strcmp(name, "时钟_防恶意刷新") == 0) {
    SetRefreshLocked(0);
  }
}

void OnMenuItemChosen(HWND window, const char* item) {
  if (std::strcmp(item, "打开") == 0) {
    OpenSelectedAddress(window);
  } else if (std::strcmp(item, "删除") == 0) {
    DeleteSelectedAddress(window);
  } else if (std::strcmp(item, "刷新") == 0) {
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

HWND CreateMainWindow() { return CreateLayoutWindow(kMainWindowLayout, kMainWindowHandlers, nullptr); }

}  // namespace zelvor

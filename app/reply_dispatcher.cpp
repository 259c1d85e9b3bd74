#include "reply_dispatcher.h"

#include <windows.h>

#include <chrono>
#include <thread>
#include <vector>

#include "address_list.h"
#include "app_windows.h"
#include "client_state.h"
#include "connection.h"
#include "program.h"
#include "reply_queue.h"
#include "net/service_client.h"
#include "protocol/service_message.h"
#include "ui/notice.h"
#include "ui/ui_thread.h"
#include "ui/window_layer.h"

namespace zelvor {
namespace {

// After a login, the service is given a moment before the list is asked for; after an add
// or a delete, the account query follows the list query a little later.
constexpr std::chrono::milliseconds kListQueryDelayAfterLogin{1000};
constexpr std::chrono::milliseconds kAccountQueryDelay{100};
constexpr unsigned kHeartbeatPeriodMs = 10000;

const char kConnectionLostText[] = "与服务器失去连接";

// Never freed: at the program's end the worker may still be blocked in a window call, so
// the queue is abandoned rather than destroyed.
ReplyQueue* g_replies = nullptr;

using Fields = std::vector<std::string>;

// Fields are numbered from 1. A reply shorter than its kind expects reads the missing
// fields as empty texts.
std::string Field(const Fields& fields, size_t number) {
  return number >= 1 && number <= fields.size() ? fields[number - 1] : std::string();
}

void ShowRefusal(const std::string& text) {
  ShowNotice(MainWindowHandle(), text, MB_ICONINFORMATION);
}

void ShowAccountFigures(const Fields& fields) {
  const std::string nickname = "昵称：" + Field(fields, 3);
  const std::string offline = "离线数量：" + Field(fields, 4);
  const std::string remaining = "剩余数量：" + Field(fields, 6);
  RunOnUiThread([&] {
    HWND main = MainWindowHandle();
    SetControlText(FindControl(main, "标签1"), nickname);
    SetControlText(FindControl(main, "标签2"), offline);
    SetControlText(FindControl(main, "标签10"), remaining);
  });
}

void QueryListThenAccount() {
  SendRequest(QueryListRequest(AccountName()));
  std::this_thread::sleep_for(kAccountQueryDelay);
  SendRequest(QueryAccountRequest(AccountName()));
}

void OnRegisterReply(const Fields& fields) {
  const std::string status = Field(fields, 2);
  if (status != kStatusOk) {
    ShowRefusal(status);
    return;
  }
  RunOnUiThread([] {
    HWND window = RegisterWindowHandle();
    if (!window) return;
    for (const char* box : {"编辑框_邮箱", "编辑框_密码", "编辑框_密码1", "编辑框_账号"}) {
      SetControlText(FindControl(window, box), "");
    }
  });
  ShowRefusal(status);
  // The new account can sign in at once: back to the login window.
  RunOnUiThread([] {
    if (HWND window = RegisterWindowHandle()) SendMessageW(window, WM_CLOSE, 0, 0);
  });
}

void OnLoginReply(const Fields& fields) {
  const std::string status = Field(fields, 2);
  if (status != kStatusOk) {
    ShowRefusal(status);
    return;
  }
  std::string account;
  RunOnUiThread([&] { account = GetControlText(FindControl(LoginWindowHandle(), "编辑框1")); });
  SetAccountName(account);
  RunOnUiThread([] {
    if (HWND login = LoginWindowHandle()) ShowWindow(login, SW_HIDE);
    HWND main = MainWindowHandle();
    ShowWindow(main, SW_SHOW);
    SetForegroundWindow(main);
  });
  ShowAccountFigures(fields);
  RunOnUiThread([] { SetTimerPeriod(MainWindowHandle(), "时钟_心跳", kHeartbeatPeriodMs); });
  std::this_thread::sleep_for(kListQueryDelayAfterLogin);
  SendRequest(QueryListRequest(AccountName()));
}

void OnAddressListReply(const Fields& fields) {
  const std::string status = Field(fields, 2);
  if (status != kStatusListInfo) {
    ShowRefusal(status);
    return;
  }
  FillAddressList(FindControl(MainWindowHandle(), "超级列表框1"), Field(fields, 3));
}

void OnAddOrDeleteReply(const Fields& fields, const char* successStatus) {
  const std::string status = Field(fields, 2);
  if (status != successStatus) {
    ShowRefusal(status);
    return;
  }
  QueryListThenAccount();
}

void OnAccountReply(const Fields& fields) {
  const std::string status = Field(fields, 2);
  if (status != kStatusOk) {
    ShowRefusal(status);
    return;
  }
  ShowAccountFigures(fields);
}

void OnStatisticsReply(const Fields& fields) {
  const std::string users = "共有用户：" + Field(fields, 2) + " 个";
  const std::string pages = "网页总数：" + Field(fields, 3) + " 个";
  const std::string visits = "网页总刷数：" + Field(fields, 4) + " 次";
  const std::string today = "网页日刷数：" + Field(fields, 5) + " 次";
  RunOnUiThread([&] {
    HWND login = LoginWindowHandle();
    SetControlText(FindControl(login, "标签5"), users);
    SetControlText(FindControl(login, "标签6"), pages);
    SetControlText(FindControl(login, "标签9"), visits);
    SetControlText(FindControl(login, "标签10"), today);
  });
}

}  // namespace

void OnServiceEvent(ServiceClient& client, const ServiceEvent& event) {
  const int kind = client.EventKind(&event);
  std::string payload;
  client.TakeData(&event, payload);
  if (kind == 0) {
    SetConnected(0);
    SetLossBeingReported();
    ShowPlainMessage(nullptr, kConnectionLostText, MB_OK | MB_TASKMODAL);
    EndProgram(0);
    return;
  }
  if (kind != 1) return;
  std::string text = PayloadText(payload);
  SetLastReplyText(text);
  if (g_replies) g_replies->Post(std::move(text));
}

void StartReplyThread() {
  if (!g_replies) g_replies = new ReplyQueue(ReplyDispatcher);
}

void AbandonReplyThread() {
  if (g_replies) g_replies->Abandon();
}

void ReplyDispatcher(const std::string& text) {
  const Fields fields = SplitText(text, kFieldSeparator);
  const std::string command = Field(fields, 1);
  if (command == kCmdRegister) {
    OnRegisterReply(fields);
  } else if (command == kCmdLogin) {
    OnLoginReply(fields);
  } else if (command == kCmdQueryList) {
    OnAddressListReply(fields);
  } else if (command == kCmdAddAddress) {
    OnAddOrDeleteReply(fields, kStatusAdded);
  } else if (command == kCmdQueryAccount) {
    OnAccountReply(fields);
  } else if (command == kCmdQueryStats) {
    OnStatisticsReply(fields);
  } else if (command == kCmdDeleteAddress) {
    OnAddOrDeleteReply(fields, kStatusOk);
  }
}

}  // namespace zelvor

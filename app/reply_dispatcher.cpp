#include "reply_dispatcher.h"

#include <windows.h>

#include <chrono>
#include <thread>
#include <variant>

#include "app_windows.h"
#include "client_state.h"
#include "common/boundary.h"
#include "connection.h"
#include "program.h"
#include "replies.h"
#include "reply_queue.h"
#include "net/service_client.h"
#include "protocol/service_message.h"
#include "ui/notice.h"

namespace zelvor {
namespace {

// After a login, the service is given a moment before the list is asked for; after an add
// or a delete, the account query follows the list query a little later.
constexpr std::chrono::milliseconds kListQueryDelayAfterLogin{1000};
constexpr std::chrono::milliseconds kAccountQueryDelay{100};

const char kConnectionLostText[] = "与服务器失去连接";

// Never freed: at the program's end the worker may still be blocked in a window call, so
// the queue is abandoned rather than destroyed.
ReplyQueue* g_replies = nullptr;

// The reply thread opens its message boxes itself and waits in them; the owner is only
// passed on to the window system.
void ShowServiceWords(const std::string& text) {
  ShowNotice(MainWindowHandle(), text, MB_ICONINFORMATION);
}

void Act(const IgnoredReply&) {}

void Act(const ServiceWords& reply) { ShowServiceWords(reply.text); }

void Act(const RegistrationAccepted& reply) {
  ClearRegisterForm();
  ShowServiceWords(reply.text);
  // The new account can sign in at once: back to the login window.
  CloseRegisterWindow();
}

void Act(const LoginAccepted& reply) {
  SetAccountName(EnteredAccountName());
  HideLoginWindow();
  ShowMainWindow();
  ShowAccountFigures(reply.figures);
  StartHeartbeat();
  std::this_thread::sleep_for(kListQueryDelayAfterLogin);
  SendRequest(QueryListRequest(AccountName()));
}

void Act(const AddressListRows& reply) { ShowAddressList(reply.rows); }

void Act(const AddressesChanged&) {
  SendRequest(QueryListRequest(AccountName()));
  std::this_thread::sleep_for(kAccountQueryDelay);
  SendRequest(QueryAccountRequest(AccountName()));
}

void Act(const AccountFigures& figures) { ShowAccountFigures(figures); }

void Act(const ServiceStatistics& statistics) { ShowServiceStatistics(statistics); }

void HandleServiceEvent(ServiceClient& client, const ServiceEvent& event) {
  const int kind = client.EventKind(&event);
  std::string payload;
  client.TakeData(&event, payload);
  if (kind == 0) {
    // The UI thread is ending the connection and waits for this thread: nothing to report.
    if (!ClaimLossReport()) return;
    SetConnected(0);
    ShowPlainMessage(nullptr, kConnectionLostText, MB_OK | MB_TASKMODAL);
    EndProgram(0);
    // The UI thread now ends the process. This thread waits for that rather than tear the
    // connection down meanwhile: cut short by the process's end in the middle of it, it could
    // leave a lock taken that the rest of the exit needs. Nothing waits for this thread (the
    // loss is being reported), and the process's end takes it along.
    for (;;) Sleep(INFINITE);
  }
  if (kind != 1) return;
  std::string text = PayloadText(payload);
  SetLastReplyText(text);
  // Waits while the queue is full; refused only once the program is ending.
  if (g_replies) g_replies->Post(std::move(text));
}

}  // namespace

void OnServiceEvent(ServiceClient& client, const ServiceEvent& event) {
  Guarded([&] { HandleServiceEvent(client, event); });
}

void StartReplyThread() {
  if (!g_replies) g_replies = new ReplyQueue(ReplyDispatcher);
}

bool StopReplyThread(unsigned long boundMs) {
  if (!g_replies) return true;
  g_replies->Stop();
  CloseNoticesOfOtherThreads();
  return g_replies->JoinWithin(boundMs);
}

void ReplyDispatcher(const std::string& text) {
  std::visit([](const auto& reply) { Act(reply); }, ParseReply(text));
}

}  // namespace zelvor

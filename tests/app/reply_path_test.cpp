// Replies on their real road: a peer on loopback writes them to the connection, whose
// receive thread hands them to the program's event routine, and from there to the reply thread
// and the windows. What the windows are told is recorded as it happens.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "app_windows.h"
#include "client_state.h"
#include "connection.h"
#include "control_names.h"
#include "net/socket_layer.h"
#include "protocol/framing.h"
#include "reply_dispatcher.h"
#include "ui/window_layer.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPatienceMs = 20000;
// What a login reply waits on the reply thread before it asks for the list.
constexpr std::chrono::milliseconds kLoginWait{1000};

// A label's new texts, in the order the UI thread set them, with the moment of each.
struct LabelChange {
  std::wstring text;
  Clock::time_point at;
};
std::vector<LabelChange> g_changes;
const wchar_t kOwnProcProperty[] = L"ReplyPathTest_OwnProc";

LRESULT CALLBACK RecordingLabelProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SETTEXT) g_changes.push_back({reinterpret_cast<const wchar_t*>(lp), Clock::now()});
  const auto own = reinterpret_cast<WNDPROC>(GetPropW(window, kOwnProcProperty));
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    RemovePropW(window, kOwnProcProperty);
  }
  return CallWindowProcW(own, window, msg, wp, lp);
}

void Record(HWND label) {
  SetPropW(label, kOwnProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(label, GWLP_WNDPROC)));
  SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingLabelProc));
}

class ReplyPathTest : public testing::Test {
 protected:
  void SetUp() override {
    UseThisThreadAsUiThread();
    // Taken as connected, the main window opens the login window without connecting itself.
    SetConnected(1);
    ASSERT_NE(CreateMainWindow(), nullptr);
    ASSERT_NE(LoginWindowHandle(), nullptr);
    StartReplyThread();
    ASSERT_TRUE(SocketLayerStart());
    int port = 0;
    listener_ = ListenTcp("127.0.0.1", 0, &port);
    ASSERT_NE(listener_, kNoSocket);
    // The program's own connection, so that the requests the replies make go out on it.
    CreateConnection();
    ASSERT_TRUE(ConnectToServiceAt(port, "127.0.0.1"));
    peer_ = AcceptOne(listener_, kPatienceMs);
    ASSERT_NE(peer_, kNoSocket);
  }
  void TearDown() override {
    WatchRequests(nullptr);
    // Before the peer goes, or its leaving would be a lost connection, which ends the program.
    DisconnectFromService();
    CloseSocket(peer_);
    CloseSocket(listener_);
    SocketLayerStop();
    DestroyWindow(LoginWindowHandle());
    DestroyWindow(MainWindowHandle());
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the main window's, for its loop
    SetConnected(0);
  }

  void PeerWrite(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      const long n = SendSome(peer_, bytes.data() + at, bytes.size() - at);
      ASSERT_GT(n, 0);
      at += static_cast<std::size_t>(n);
    }
  }

  SocketHandle listener_ = kNoSocket;
  SocketHandle peer_ = kNoSocket;
};

// Five replies written at once are handled one after another in the order they came, each
// to its end: the login's wait is over before the reply behind it changes anything.
TEST_F(ReplyPathTest, ABurstIsHandledInArrivalOrder) {
  g_changes.clear();
  Record(FindControl(MainWindowHandle(), main_window::kNickLabel));
  Record(FindControl(LoginWindowHandle(), login_window::kUsersLabel));
  const char* const replies[] = {
      "&用户登陆っ成功っ甲っ1っ0っ1",
      "&查询界面信息っ2っ0っ0っ0",
      "&查询账号信息っ成功っ乙っ3っ0っ3",
      "&查询界面信息っ4っ0っ0っ0",
      "&查询账号信息っ成功っ丙っ5っ0っ5",
  };
  std::string burst;
  int number = 11;
  for (const char* reply : replies) burst += EncodeMessage(MessageNumberText(number++), reply);
  PeerWrite(burst);

  ASSERT_TRUE(PumpUntil([] { return g_changes.size() >= 5; }, kPatienceMs)) << g_changes.size();
  std::vector<std::wstring> texts;
  for (const LabelChange& change : g_changes) texts.push_back(change.text);
  const std::vector<std::wstring> expected = {L"昵称：甲", L"共有用户：2 个", L"昵称：乙",
                                              L"共有用户：4 个", L"昵称：丙"};
  EXPECT_EQ(texts, expected);
  const auto gap =
      std::chrono::duration_cast<std::chrono::milliseconds>(g_changes[1].at - g_changes[0].at);
  EXPECT_GE(gap.count(), kLoginWait.count()) << "ms between the login's figures and the next reply";
}

// The requests the program has sent, with the moment each left.
struct SentRequest {
  std::string text;
  Clock::time_point at;
};
std::mutex g_sentLock;
std::vector<SentRequest> g_sent;

void RecordRequest(const std::string& text) {
  std::lock_guard<std::mutex> lock(g_sentLock);
  g_sent.push_back({text, Clock::now()});
}

std::vector<SentRequest> SentSoFar() {
  std::lock_guard<std::mutex> lock(g_sentLock);
  return g_sent;
}

// A confirmed addition or deletion brings the list and the figures up to date: the list query
// first, the account query at least 100 ms after it.
TEST_F(ReplyPathTest, AChangeOfTheListAsksForTheListThenTheAccountAMomentLater) {
  SetAccountName("甲");
  WatchRequests(RecordRequest);
  int number = 20;
  for (const char* reply : {"&添加网址っ添加成功", "&删除网址っ成功"}) {
    SCOPED_TRACE(reply);
    {
      std::lock_guard<std::mutex> lock(g_sentLock);
      g_sent.clear();
    }
    PeerWrite(EncodeMessage(MessageNumberText(number++), reply));
    ASSERT_TRUE(PumpUntil([] { return SentSoFar().size() >= 2; }, kPatienceMs));
    const std::vector<SentRequest> sent = SentSoFar();
    EXPECT_EQ(sent[0].text, "&查询离线网页っ甲");
    EXPECT_EQ(sent[1].text, "&查询账号信息っ甲");
    const auto gap = std::chrono::duration_cast<std::chrono::microseconds>(sent[1].at - sent[0].at);
    EXPECT_GE(gap.count(), 100000) << "microseconds between the two queries";
  }
}

}  // namespace
}  // namespace zelvor

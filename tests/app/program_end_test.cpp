// The program's end when two ways out meet: a failure caught on the UI thread while the
// connection's own thread is reporting the lost connection in its message box. The real
// connection on loopback, the real failure routine and the real end, in a child process (a
// death test), since the end is the process's.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "common/boundary.h"
#include "common/gbk_text.h"
#include "client_state.h"
#include "connection.h"
#include "net/socket_layer.h"
#include "program.h"
#include "protocol/framing.h"
#include "ui/notice.h"
#include "ui_test_support.h"
#include "window_skin.h"

namespace zelvor {
namespace {

constexpr DWORD kPatienceMs = 20000;
constexpr DWORD kLookEveryMs = 20;
// The child's exit codes when it did not end the way the program ends.
constexpr UINT kNoLossShown = 2;
constexpr UINT kFailurePathHung = 3;
constexpr UINT kFailurePathReturned = 4;

struct BoxSearch {
  std::wstring title;
  HWND found;
};

BOOL CALLBACK FindOwnBox(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<BoxSearch*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t className[16] = {}, text[64] = {};
  GetClassNameW(window, className, 16);
  GetWindowTextW(window, text, 64);
  if (process == GetCurrentProcessId() && lstrcmpW(className, L"#32770") == 0 && search.title == text) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// A message box of this process with the title (GBK), or null.
HWND OwnBox(const char* title) {
  BoxSearch search{WideFromGbk(title), nullptr};
  EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Handles this thread's messages until a box with the title shows (another thread's window,
// which sends this one nothing: looked for every few milliseconds); false after the patience.
bool PumpUntilBoxShows(const char* title) {
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  while (OwnBox(title) == nullptr) {
    if (GetTickCount64() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kLookEveryMs, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  return true;
}

// What a user does: once the failure's notice shows, dismisses it and the lost-connection
// message. Ends the process with kFailurePathHung when the notice never comes.
void DismissBoxesOnceTheNoticeShows() {
  if (!PumpUntilBoxShows("Zelvor网络")) ExitProcess(kFailurePathHung);
  PostMessageW(OwnBox("Zelvor网络"), WM_CLOSE, 0, 0);
  if (HWND loss = OwnBox("信息：")) PostMessageW(loss, WM_CLOSE, 0, 0);
}

// The program's start in the child, connected to a service of the test's own on loopback:
// answers the service's end of the connection.
SocketHandle StartConnectedProgram() {
  UseThisThreadAsUiThread();
  if (!StartSkin()) ExitProcess(1);
  InitGlobals();
  int port = 0;
  if (!SocketLayerStart()) ExitProcess(1);
  SocketHandle listener = ListenTcp("127.0.0.1", 0, &port);
  if (listener == kNoSocket || !ConnectToServiceAt(port, "127.0.0.1")) ExitProcess(1);
  SocketHandle peer = AcceptOne(listener, kPatienceMs);
  if (peer == kNoSocket) ExitProcess(1);
  return peer;
}

void FailOnUiThreadWhileTheLossIsReported() {
  SetFailureRoutine(EndAfterConnectionFailure);
  SocketHandle peer = StartConnectedProgram();
  // The service goes: the connection's thread shows "与服务器失去连接" and waits in it.
  CloseSocket(peer);
  if (!PumpUntilBoxShows("信息：")) ExitProcess(kNoLossShown);
  std::thread(DismissBoxesOnceTheNoticeShows).detach();
  // A window procedure of this thread fails now.
  Guarded([] { throw std::runtime_error("no memory for the list"); });
  ExitProcess(kFailurePathReturned);
}

// The failure path shows its notice and ends the program with code 0, rather than wait for
// the connection's thread, which stays in its message box and then waits for the process's
// end.
TEST(ProgramEndDeathTest, AFailureOnTheUiThreadWhileTheLossIsReportedEndsTheProgram) {
  EXPECT_EXIT(FailOnUiThreadWhileTheLossIsReported(), testing::ExitedWithCode(0), "");
}

constexpr UINT kNoNoticeShown = 5;
constexpr UINT kEndReturned = 6;
constexpr UINT kSecondEndCode = 7;
constexpr UINT kNoReplyTaken = 8;

// The service's "成功" to a login: its handling pauses a second before it asks for the list.
const char kLoginAccepted[] = "&用户登陆っ成功っ小明っ0っ0っ10";

// The user closes the program while another thread's notice is open and the reply thread is
// in the pause of a login reply. The program's end closes the notice and waits for the reply
// thread; meanwhile the notice's thread, done with it, asks for the end in turn (as a thread
// whose work then fails does). The end already under way is the one that counts: the
// clean-up runs once, to its end, and the program ends with the code it was first asked for.
void EndAskedFromTwoPlaces() {
  SocketHandle peer = StartConnectedProgram();
  std::thread([] {
    ShowNotice(nullptr, "回复", MB_ICONINFORMATION);
    EndProgram(kSecondEndCode);
  }).detach();
  if (!PumpUntilBoxShows("Zelvor网络")) ExitProcess(kNoNoticeShown);
  const std::string reply = EncodeMessage(MessageNumberText(kFirstMessageCounter + 1), kLoginAccepted);
  if (SendSome(peer, reply.data(), reply.size()) != static_cast<long>(reply.size())) ExitProcess(1);
  if (!PumpUntil([] { return LastReplyText() == kLoginAccepted; }, kPatienceMs)) ExitProcess(kNoReplyTaken);
  // The reply thread shows the main window through this one, then pauses.
  PumpUntil([] { return false; }, 200);
  EndProgram(0);
  ExitProcess(kEndReturned);
}

TEST(ProgramEndDeathTest, AnEndAskedForAgainWhileTheProgramEndsChangesNothing) {
  EXPECT_EXIT(EndAskedFromTwoPlaces(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zelvor

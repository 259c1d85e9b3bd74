#include "program.h"

#include <objbase.h>
#include <shellapi.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_windows.h"
#include "client_state.h"
#include "common/boundary.h"
#include "connection.h"
#include "reply_dispatcher.h"
#include "ui/notice.h"
#include "ui/ui_thread.h"
#include "ui/window_layer.h"
#include "window_skin.h"

namespace zelvor {
namespace {

std::atomic<bool> g_cleanedUp{false};

const char kCheckNetworkText[] = "请检查你的网络是否流畅";

// The exit code of a run refused for its command line.
constexpr int kBadCommandLineCode = 2;

// How long the program's end waits for the reply thread to finish the reply in hand once its
// box is closed: a login reply pauses a second before it asks for the list.
constexpr unsigned long kReplyThreadEndBoundMs = 3000;

void ExitCleanupAtExit() { ExitCleanup(); }

void EndProgramOnUiThread(int code) {
  ExitCleanup();
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace

void InitGlobals() {
  ClearClientState();
  CreateConnection();
  StartReplyThread();
}

void ExitCleanup() {
  if (g_cleanedUp.exchange(true)) return;
  // Two threads paint through the skin: this one and the reply thread, which may be inside
  // a message box (painting it, fading its buttons) at this moment. The skin's records, memory
  // DCs and GDI+ may only go once nothing else paints with them, so the order is:
  //  1. No more calls from other threads: the reply thread's window changes are dropped, and
  //     its EndProgram knows the end is under way here.
  //  2. The reply thread takes no more replies, its box is closed (and any it opens later
  //     closes at once), and it is given a bounded time to finish the reply in hand. This
  //     thread keeps answering what other threads send it meanwhile: closing a box tells its
  //     owner, one of this thread's windows.
  //  3. Only then the skin goes. A reply thread still busy after the bound (blocked
  //     somewhere) is left behind with the skin in place: the process's end takes both, and a
  //     skin torn down under a thread that paints is what crashes an exit.
  //  4. The connection, which does not wait for a receive thread reporting its loss.
  StopUiThreadCalls();
  if (StopReplyThread(kReplyThreadEndBoundMs)) EndSkin();
  DestroyConnection();
  ReleaseClientTexts();
  ShutdownWindowLayer();
}

void EndAfterConnectionFailure() {
  // Only the UI thread owns the connection's life; from any other thread it goes with the
  // program's end.
  if (OnUiThread()) DisconnectFromService();
  SetConnected(0);
  ShowNotice(MainWindowHandle(), kCheckNetworkText, 0);
  EndProgram(0);
}

void EndProgram(int code) {
  if (!OnUiThread()) {
    if (PostToUiThread(EndProgramOnUiThread, code)) return;
    // The UI thread takes no more calls because it is ending the program already; ending the
    // process from here would cut its clean-up short, perhaps holding a lock the exit needs.
    if (g_cleanedUp) return;
  }
  EndProgramOnUiThread(code);
}

// The arguments after the program's name, as the system splits a command line.
std::vector<std::wstring> ProgramArguments() {
  std::vector<std::wstring> arguments;
  int count = 0;
  if (wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) arguments.emplace_back(words[i]);
    LocalFree(words);
  }
  return arguments;
}

int RunClient(HINSTANCE instance) {
  ServiceAddress service = BuildServiceAddress();
  std::string problem;
  if (!ReadCommandLine(ProgramArguments(), service, problem)) {
    ShowPlainMessage(nullptr, problem, MB_ICONERROR);
    return kBadCommandLineCode;
  }
  UseServiceAddress(service);
  SetFailureRoutine(EndAfterConnectionFailure);
  // The shell's "open" verb may hand the address to a COM handler.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  if (!InitWindowLayer(instance) || !StartUiThreadCalls()) return 1;
  InitGlobals();
  std::atexit(ExitCleanupAtExit);
  if (!StartSkin() || !CreateMainWindow()) {
    ExitCleanup();
    return 1;
  }
  RunMessageLoop();
  ExitCleanup();
  return 0;
}

}  // namespace zelvor

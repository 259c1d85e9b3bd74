#include "program.h"

#include <objbase.h>

#include <atomic>
#include <cstdlib>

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
  // A reply in hand may be blocked in a call to this thread; it is left behind, and its
  // later calls find nothing to change.
  AbandonReplyThread();
  StopUiThreadCalls();
  EndSkin();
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
  if (!OnUiThread() && PostToUiThread(EndProgramOnUiThread, code)) return;
  EndProgramOnUiThread(code);
}

int RunClient(HINSTANCE instance) {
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

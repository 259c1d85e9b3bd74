#include "ui_test_support.h"

#include <algorithm>
#include <thread>

#include "ui/ui_thread.h"
#include "ui/window_layer.h"

namespace zelvor {
namespace {

constexpr DWORD kLookEveryMs = 10;

}  // namespace

void UseThisThreadAsUiThread() {
  static const bool started = InitWindowLayer(GetModuleHandleW(nullptr)) && StartUiThreadCalls();
  (void)started;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    // A condition that no message announces (another thread's window, a reply thread's
    // request) is looked at again every few milliseconds.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(timeoutMs - elapsed, kLookEveryMs), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

void PostKeystroke(HWND target, WORD key) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, key, MAKELPARAM(1, scan));
  PostMessageW(target, WM_KEYUP, key, MAKELPARAM(1, scan | KF_REPEAT | KF_UP));
}

bool RunOnWorkerWhilePumping(const std::function<void()>& work, DWORD timeoutMs) {
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread worker([&] {
    work();
    SetEvent(done);
  });
  const DWORD start = GetTickCount();
  bool finished = false;
  while (!finished) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) break;
    const DWORD wait = MsgWaitForMultipleObjects(1, &done, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) finished = true;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // A worker still blocked in a call to this thread is let go before it is joined.
  while (WaitForSingleObject(done, 0) != WAIT_OBJECT_0) {
    MSG msg;
    MsgWaitForMultipleObjects(1, &done, FALSE, 1000, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  worker.join();
  CloseHandle(done);
  return finished;
}

}  // namespace zelvor

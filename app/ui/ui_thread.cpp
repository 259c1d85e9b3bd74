/*
 * Carries calls from other threads to the UI thread as messages to one hidden window.
 * RunOnUiThread sends and blocks until the call has run, while PostToUiThread queues and returns.
 * StartUiThreadCalls must come first, since it stores the window and thread id both rely on; once
 * StopUiThreadCalls clears the window, calls from other threads are dropped.
 */
#include "ui/ui_thread.h"

#include <windows.h>

#include <atomic>

#include "common/boundary.h"

namespace zelvor {
namespace {

const wchar_t kCallWindowClass[] = L"ZelvorUiThreadCalls";
constexpr UINT kRunCallMessage = WM_APP + 1;
constexpr UINT kPostedCallMessage = WM_APP + 2;

std::atomic<HWND> g_callWindow{nullptr};
std::atomic<DWORD> g_uiThreadId{0};

LRESULT CALLBACK CallWindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kRunCallMessage:
      // The pointer refers to the sender's own function object, which outlives the call because
      // SendMessageW blocks.
      Guarded([&] { (*reinterpret_cast<const std::function<void()>*>(lp))(); });
      return 0;
    case kPostedCallMessage:
      // Function and argument travel inside the message itself, so an undelivered one leaves
      // nothing to free.
      Guarded([&] { reinterpret_cast<void (*)(int)>(wp)(static_cast<int>(lp)); });
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace

bool StartUiThreadCalls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = CallWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kCallWindowClass;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  // A message-only window: posted calls reach it even while a modal loop (a message box, a
  // popup menu) runs on the UI thread, which a thread message would not.
  HWND window = CreateWindowExW(0, kCallWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, instance, nullptr);
  if (!window) return false;
  g_uiThreadId = GetCurrentThreadId();
  g_callWindow = window;
  return true;
}

void StopUiThreadCalls() {
  // Cleared before the window is destroyed, so later callers find null rather than a dead handle.
  HWND window = g_callWindow.exchange(nullptr);
  if (window) DestroyWindow(window);
}

bool OnUiThread() { return GetCurrentThreadId() == g_uiThreadId; }

void RunOnUiThread(const std::function<void()>& call) {
  if (GetCurrentThreadId() == g_uiThreadId) {
    call();
    return;
  }
  HWND window = g_callWindow;
  if (window) SendMessageW(window, kRunCallMessage, 0, reinterpret_cast<LPARAM>(&call));
}

bool PostToUiThread(void (*call)(int), int argument) {
  HWND window = g_callWindow;
  return window && PostMessageW(window, kPostedCallMessage, reinterpret_cast<WPARAM>(call), argument);
}

}  // namespace zelvor

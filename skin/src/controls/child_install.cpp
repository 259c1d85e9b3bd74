/*
 * Sends a subclassed control's messages on to the window procedure it had before, looked up in a
 * process-wide table keyed by window handle. Installing a control fills its entry, forwarding
 * reads it, and WM_NCDESTROY removes it. One mutex guards the table for all threads.
 */
#include "controls/child_install.h"

#include <mutex>
#include <unordered_map>

namespace zelvor {
namespace {

struct PreviousProcs {
  std::mutex mutex;
  std::unordered_map<HWND, WNDPROC> byControl;
};

PreviousProcs& Remembered() {
  static PreviousProcs procs;
  return procs;
}

// With no previous procedure known, the message still gets the system's default handling.
LRESULT CallPrevious(WNDPROC previous, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return previous ? CallWindowProcW(previous, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void RememberPreviousProc(HWND control, WNDPROC previous) {
  PreviousProcs& procs = Remembered();
  std::lock_guard<std::mutex> lock(procs.mutex);
  procs.byControl[control] = previous;
}

WNDPROC RememberedPreviousProc(HWND control) {
  PreviousProcs& procs = Remembered();
  std::lock_guard<std::mutex> lock(procs.mutex);
  const auto found = procs.byControl.find(control);
  return found == procs.byControl.end() ? nullptr : found->second;
}

void ForgetPreviousProc(HWND control) {
  PreviousProcs& procs = Remembered();
  std::lock_guard<std::mutex> lock(procs.mutex);
  procs.byControl.erase(control);
}

LRESULT PassToPreviousProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = RememberedPreviousProc(hwnd);
  if (previous == nullptr) previous = GetSkinPropHandle<WNDPROC>(hwnd, kPropPreviousProc);
  // The table's lock is already released here: the previous procedure may send messages that
  // re-enter this function, and std::mutex is not recursive.
  const LRESULT result = CallPrevious(previous, hwnd, msg, wParam, lParam);
  // The handle may name another window once this one is gone.
  if (msg == WM_NCDESTROY) ForgetPreviousProc(hwnd);
  return result;
}

// InstallChildControl fills the table only for kPropPreviousProc, so this overload reads the named
// property every time.
LRESULT PassToPreviousProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const wchar_t* previousProc) {
  return CallPrevious(GetSkinPropHandle<WNDPROC>(hwnd, previousProc), hwnd, msg, wParam, lParam);
}

}  // namespace zelvor

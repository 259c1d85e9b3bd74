// Helpers of the dialog and message-box tests: "#32770" dialogs built from an in-memory
// template, and message boxes opened on a thread of their own, found and answered from the
// test's thread as a user would answer them.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace zelvor {

// A child of a template dialog: its class ("Button", "Static"), style, text and place in
// dialog units.
struct TemplateControl {
  const wchar_t* className;
  DWORD style;
  const wchar_t* text;
  short x, y, cx, cy;
  WORD id;
};

// A modeless "#32770" dialog of cx x cy dialog units with the controls, not shown. Its
// procedure destroys it on WM_CLOSE and counts the WM_CLOSEs it receives.
HWND CreateTemplateDialog(short cx, short cy, const std::vector<TemplateControl>& controls = {});
int TemplateDialogCloses(HWND dialog);

// The first "#32770" window of the thread, null when it has none.
HWND DialogOfThread(DWORD threadId);
// Waits for a visible "#32770" of the thread; null after the timeout.
HWND WaitDialogOfThread(DWORD threadId, DWORD timeoutMs);

// The children of a window of one class, in z-order.
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className);

// The alpha SetLayeredWindowAttributes left on the window; -1 when it has none.
int LayeredAlpha(HWND hwnd);

// SkinnedMessageBox on a thread of its own; the result is kept for Join.
class BoxThread {
 public:
  BoxThread(const std::string& text, UINT flags);
  ~BoxThread();
  DWORD ThreadId() const { return threadId_; }
  // The box's dialog once it shows; null after the timeout.
  HWND WaitDialog(DWORD timeoutMs = 10000) const { return WaitDialogOfThread(threadId_, timeoutMs); }
  // Waits for the box to close and answers its result.
  int Join();

 private:
  std::atomic<DWORD> threadId_{0};
  std::atomic<int> result_{-100};
  std::thread thread_;
};

// Clicks a button of a dialog as the keyboard's space bar or a click would (BM_CLICK).
void PressButton(HWND dialog, int id);

}  // namespace zelvor

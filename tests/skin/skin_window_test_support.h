// Helpers of the skinned-window tests: the skin started for the whole run, plain popups to
// skin, their records, this thread's messages handled until something holds, the process's
// window count, and the user's mouse.
#pragma once

#include <windows.h>

#include <functional>

#include "skin/skin_registry.h"
#include "skin/top_level_window.h"

namespace zelvor {

// A borderless popup of class "ZelvorSkinnedTestWindow" (double clicks on, TestWindowProc) whose
// client area is width x height at (x, y); destroyed with the object unless already gone.
class TestWindow {
 public:
  TestWindow(DWORD extraStyle, int width, int height, int x = 100, int y = 100);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// The test windows' own procedure: DefWindowProcW, signalling when the system's move loop
// starts, when a window moves and when a left button release reaches one.
LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HANDLE MoveLoopEntered();  // auto-reset events
HANDLE WindowMoved();
HANDLE LeftButtonReleased();

// The window's record; null when it has none.
SkinWindowRecord* RecordOf(HWND hwnd);

// Handles this thread's messages, one at a time, until `done` holds; false when it still
// does not after timeoutMs.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Handles the messages already queued (posted ones, and what they cause).
void PumpPending();

// Top-level windows of this process and all their descendants.
int CountWindows();

// Mouse input as the user gives it: the pointer to a screen point, the left button down/up.
void MovePointer(int x, int y);
void PressLeftButton();
void ReleaseLeftButton();

}  // namespace zelvor

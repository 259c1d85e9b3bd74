/*
 * Gives tests real skinned-window surroundings: a window class, mouse input, message pumping and
 * window counts. The global environment starts the skin, creates the events and registers the
 * class before the first test runs. From then on TestWindowProc signals the events as messages
 * arrive, and tests reach them through the accessor functions.
 */
#include "skin_window_test_support.h"

#include <gtest/gtest.h>

#include "skin/window_paint.h"

namespace zelvor {
namespace {

const wchar_t kTestWindowClass[] = L"ZelvorSkinnedTestWindow";
// The engine-wide background of the tests: an even grey, so that every effect over it reads
// plainly.
constexpr COLORREF kTestBackground = 0x808080;

// All test windows share these events, which are null until SetUp has run. They reset themselves:
// a signal stays until one wait takes it, and several moves before that wait count as one.
HANDLE g_moveLoopEntered = nullptr;
HANDLE g_windowMoved = nullptr;
HANDLE g_leftButtonReleased = nullptr;

class SkinEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(SkinStartup());
    g_moveLoopEntered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_windowMoved = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_leftButtonReleased = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    SetSkinBackground(nullptr, GxBytes(), kTestBackground);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    // Without this style a double click would arrive as a second plain button press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kTestWindowClass;
    ASSERT_NE(RegisterClassExW(&wc), 0);
  }
  void TearDown() override { SkinTeardown(); }
};
::testing::Environment* const skinEnvironment = ::testing::AddGlobalTestEnvironment(new SkinEnvironment);

BOOL CALLBACK CountDescendant(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK CountOwnTopLevel(HWND hwnd, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<int*>(count);
  // EnumChildWindows descends through all levels by itself, so CountDescendant must not enumerate
  // again or grandchildren would be counted twice.
  EnumChildWindows(hwnd, CountDescendant, count);
  return TRUE;
}

// The input carries no position, so the click lands where the pointer is; call MovePointer first.
void SendButton(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

}  // namespace

// DefWindowProcW runs the move loop inside its own call and returns only when the loop ends, so
// the events let another thread follow it meanwhile.
LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ENTERSIZEMOVE) SetEvent(g_moveLoopEntered);
  if (msg == WM_MOVE) SetEvent(g_windowMoved);
  if (msg == WM_LBUTTONUP) SetEvent(g_leftButtonReleased);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HANDLE MoveLoopEntered() { return g_moveLoopEntered; }
HANDLE WindowMoved() { return g_windowMoved; }
HANDLE LeftButtonReleased() { return g_leftButtonReleased; }

TestWindow::TestWindow(DWORD extraStyle, int width, int height, int x, int y) {
  hwnd_ = CreateWindowExW(0, kTestWindowClass, L"Skin test", WS_POPUP | extraStyle, x, y, width, height, nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

// The lock keeps the index and the record it names in step, but ends on return and does not cover
// the caller's use of the pointer.
SkinWindowRecord* RecordOf(HWND hwnd) {
  SkinRegistryLock lock;
  return SkinRecordAt(FindSkinWindow(hwnd));
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  // One message at a time, so that a condition reached on the way is seen there.
  MSG msg;
  while (!done()) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms. Returning once the limit is reached also keeps the remaining wait below from going
    // negative.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
  }
  return true;
}

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int CountWindows() {
  int count = 0;
  EnumWindows(CountOwnTopLevel, reinterpret_cast<LPARAM>(&count));
  return count;
}

void MovePointer(int x, int y) { SetCursorPos(x, y); }
void PressLeftButton() { SendButton(MOUSEEVENTF_LEFTDOWN); }
void ReleaseLeftButton() { SendButton(MOUSEEVENTF_LEFTUP); }

}  // namespace zelvor

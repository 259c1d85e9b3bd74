#include "program_windows.h"

#include <thread>

#include "app_windows.h"
#include "client_state.h"
#include "common/memory_dib.h"
#include "layouts.h"
#include "ui/window_layer.h"
#include "ui_test_support.h"
#include "window_skin.h"

namespace zelvor {
namespace {

constexpr DWORD kBoxPatienceMs = 10000;
constexpr DWORD kPollMs = 10;
constexpr int kMessageBoxTextId = 0xFFFF;

// Long enough for the X server's answers (exposures, focus) to have come in.
constexpr DWORD kIdleMs = 100;
constexpr DWORD kPatienceMs = 10000;
constexpr DWORD kChangeInput = QS_ALLINPUT & ~QS_TIMER;

std::function<void(HWND)> g_registerWindowBody;

template <typename Condition>
bool WaitFor(Condition condition) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start >= kBoxPatienceMs) return false;
    Sleep(kPollMs);
  }
  return true;
}

void CALLBACK RunRegisterWindowBody(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  HWND window = RegisterWindowHandle();
  if (window) {
    SetForegroundWindow(window);
    PumpUntilIdle();
    g_registerWindowBody(window);
    SendMessageW(window, WM_CLOSE, 0, 0);
  } else {
    ADD_FAILURE() << "no registration window";
  }
}

}  // namespace

void ProgramWindowsTest::SetUpTestSuite() {
  UseThisThreadAsUiThread();
  static const bool skinStarted = StartSkin();
  ASSERT_TRUE(skinStarted);
}

void ProgramWindowsTest::SetUp() {
  // The pointer is wherever the last program on this display left it; resting on a window's
  // caption buttons it would light them, so it is put away from where the windows open.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  SetConnected(1);
  main_ = CreateMainWindow();
  ASSERT_NE(main_, nullptr);
  login_ = LoginWindowHandle();
  ASSERT_NE(login_, nullptr);
  SetForegroundWindow(login_);
  PumpUntilIdle();
}

void ProgramWindowsTest::TearDown() {
  if (IsWindow(login_)) DestroyWindow(login_);
  if (IsWindow(main_)) DestroyWindow(main_);
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the main window's, for its loop
  SetConnected(0);
}

void ProgramWindowsTest::ShowMainWindowAlone() {
  ShowWindow(login_, SW_HIDE);
  ShowMainWindow();
  PumpUntilIdle();
}

void ProgramWindowsTest::WithRegisterWindow(const std::function<void(HWND)>& body) {
  g_registerWindowBody = body;
  // The body runs inside the window's modal loop, once the window is up.
  SetTimer(nullptr, 0, 0, RunRegisterWindowBody);
  RunRegisterWindow(login_);
  g_registerWindowBody = nullptr;
}

HWND OwnVisibleWindow(const wchar_t* className) {
  for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
       window = FindWindowExW(nullptr, window, className, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

HWND OwnMessageBox() { return OwnVisibleWindow(L"#32770"); }

// The box's own loop runs on this thread, so this one runs the program's loop until the user
// is done.
MessageBoxOutcome AnswerMessageBox(const std::function<void()>& act, const std::function<void()>& userFirst,
                                   const std::function<bool()>& overWithoutBox) {
  MessageBoxOutcome outcome;
  const DWORD uiThread = GetCurrentThreadId();
  std::thread user([&] {
    if (userFirst) userFirst();
    HWND box = nullptr;
    WaitFor([&] { return (box = OwnMessageBox()) != nullptr || (overWithoutBox && overWithoutBox()); });
    outcome.opened = box != nullptr;
    if (outcome.opened) {
      wchar_t text[256] = {};
      GetDlgItemTextW(box, kMessageBoxTextId, text, 256);
      outcome.text = text;
      outcome.skinned = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
      GUITHREADINFO info = {};
      info.cbSize = sizeof info;
      GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
      PostKeystroke(info.hwndFocus ? info.hwndFocus : box, VK_ESCAPE);
      outcome.closedByEscape = WaitFor([&] { return !IsWindow(box); });
      // A box Escape left open is closed for the test to go on.
      if (!outcome.closedByEscape) PostMessageW(box, WM_COMMAND, IDOK, 0);
      if (!WaitFor([&] { return !IsWindow(box); })) ADD_FAILURE() << "the message box stayed open";
    }
    PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
  });
  act();
  RunMessageLoop();
  user.join();
  return outcome;
}

void PressKey(WORD key, bool shift) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(state);
  HWND focus = GetFocus();
  ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
  PostKeystroke(focus, key);
  PostQuitMessage(0);  // taken once the keystroke has been handled
  RunMessageLoop();
  state[VK_SHIFT] = 0;
  SetKeyboardState(state);
}

std::string FocusedControlName(HWND window) {
  HWND focus = GetFocus();
  const WindowLayout* layouts[] = {&kMainWindowLayout, &kLoginWindowLayout, &kRegisterWindowLayout};
  for (const WindowLayout* layout : layouts) {
    for (int i = 0; i < layout->controlCount; ++i) {
      const char* name = layout->controls[i].name;
      if (focus && FindControl(window, name) == focus) return name;
    }
  }
  return "";
}

ScreenImage::ScreenImage(const RECT& area) : area_(area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  MemoryDib copy(width, height);
  HDC screen = GetDC(nullptr);
  BitBlt(copy.Dc(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  const std::uint32_t* pixels = copy.Pixels();
  pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height);
}

std::uint32_t ScreenImage::At(POINT p) const {
  const int width = area_.right - area_.left;
  if (p.x < area_.left || p.y < area_.top || p.x >= area_.right || p.y >= area_.bottom) return 0xFFFFFFFF;
  return pixels_[static_cast<size_t>(p.y - area_.top) * width + (p.x - area_.left)] & 0xFFFFFF;
}

std::uint32_t ScreenColour(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

void PumpUntilIdle() {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Input already queued counts too (a paint left behind by the last loop's quit). Timer
    // ticks do not: they are handled while they come, but a timer that repeats for as long as
    // a state lasts (a caption button's hover fade while the pointer rests on it, a caret's
    // blink) would never let the windows look idle, and no change is waiting on them.
    if (MsgWaitForMultipleObjectsEx(0, nullptr, kIdleMs, kChangeInput, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT) return;
  } while (GetTickCount() - start < kPatienceMs);
  ADD_FAILURE() << "the windows never went quiet";
}

}  // namespace zelvor

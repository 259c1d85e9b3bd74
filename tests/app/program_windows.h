// The program's three windows as it builds them, skinned, for tests that use them the way a
// user does: the keys go through the program's own message loop and the looks are read from
// the screen.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zelvor {

class ProgramWindowsTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  // The main window, hidden as at the start, and the login window over it. The main window
  // is taken as connected, so it opens the login window without a service.
  void SetUp() override;
  void TearDown() override;

  // Shows the main window alone, in front.
  void ShowMainWindowAlone();
  // Runs `body` with the registration window open over the login window, as 注册帐号 opens
  // it (modal), and closes it afterwards.
  void WithRegisterWindow(const std::function<void(HWND)>& body);

  HWND main_ = nullptr;
  HWND login_ = nullptr;
};

// What the user met after an action: the message box it opened, closed again with Escape.
struct MessageBoxOutcome {
  bool opened = false;
  std::wstring text;
  bool skinned = false;
  bool closedByEscape = false;
};

// A visible top-level window of this process of that class, or null.
HWND OwnVisibleWindow(const wchar_t* className);
// A visible message box of this process, or null.
HWND OwnMessageBox();

// Does `act` on this thread, then runs the program's loop while a second thread, standing for
// the user, first does `userFirst` (when given), then reads the message box the action opens
// and presses Escape in it. `overWithoutBox`, when given, tells the user that the action has
// ended without a box.
MessageBoxOutcome AnswerMessageBox(const std::function<void()>& act,
                                   const std::function<void()>& userFirst = nullptr,
                                   const std::function<bool()>& overWithoutBox = nullptr);

// A keystroke as the keyboard delivers it to the focused control, handled by the program's
// message loop before this returns. With `shift`, Shift is held meanwhile.
void PressKey(WORD key, bool shift = false);

// The layout name of the window's focused control, or "" when no control of it has the focus.
std::string FocusedControlName(HWND window);

// What the screen shows, in screen coordinates.
class ScreenImage {
 public:
  explicit ScreenImage(const RECT& area);
  // 0x00RRGGBB at a screen point inside the area.
  std::uint32_t At(POINT screen) const;

 private:
  RECT area_;
  std::vector<std::uint32_t> pixels_;
};

// A COLORREF (0x00BBGGRR) as the screen's 0x00RRGGBB.
std::uint32_t ScreenColour(COLORREF colour);

// Handles messages until nothing but timer ticks has come for a moment: the paints a change
// caused are done. Windows that never go quiet fail the test.
void PumpUntilIdle();

}  // namespace zelvor

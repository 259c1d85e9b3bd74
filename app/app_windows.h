// The three windows of the application. The handles are set and cleared on the UI thread
// and read by reply threads, which only pass them back to the UI thread.
#pragma once
#include <windows.h>

namespace zelvor {

HWND MainWindowHandle();
HWND LoginWindowHandle();
HWND RegisterWindowHandle();  // null unless the registration window is open

// Builds the hidden main window; its created handler carries the start-up on.
HWND CreateMainWindow();
// Opens the login window (not modal, no owner).
HWND OpenLoginWindow();
// Opens the registration window over its owner and returns when it has been closed.
void RunRegisterWindow(HWND owner);

}  // namespace zelvor

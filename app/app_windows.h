// The three windows of the application. The handles are set and cleared on the UI thread.
//
// What replies change in the windows is said here in the windows' own terms, so that the
// reply path knows no control. Each of those calls may come from any thread: it hands its
// change to the UI thread and returns when the change is made, and it does nothing when its
// window is not there.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "address_list.h"
#include "replies.h"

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

// The main window.
void ShowMainWindow();  // shown and brought to the front
void ShowAccountFigures(const AccountFigures& figures);
void ShowAddressList(const std::vector<AddressRow>& rows);
void StartHeartbeat();
// How "打开" hands an accepted address to the system: the shell's "open" verb, shown
// normally. Tests put a recorder in its place; the call answers the routine it replaces.
using ShellOpenRoutine = void (*)(HWND owner, const std::wstring& address);
ShellOpenRoutine ReplaceShellOpen(ShellOpenRoutine routine);

// The login window.
std::string EnteredAccountName();  // the text of its account box
void HideLoginWindow();
void ShowServiceStatistics(const ServiceStatistics& statistics);

// The registration window.
void ClearRegisterForm();
void CloseRegisterWindow();

}  // namespace zelvor

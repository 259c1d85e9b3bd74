// Mouse and keyboard input for another process's windows.
//
// Input is posted to the target window as the mouse and keyboard messages a user's action
// produces, at the given client point. Synthesised hardware input (SendInput) would also work
// under Wine, but it goes to whatever window lies under the pointer, and on a bare X server
// with no window manager the client's windows overlap each other at the same position.
// Keystrokes are the exception: typed keys go to whichever window has the keyboard, so
// SendKeystrokes gives them as the real keyboard does (SendInput).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace uidriver {

POINT CentreOf(HWND hwnd);
// Moves the real pointer to the client point: the window sees the motion, hover and leave
// that a user's pointer gives.
void MovePointerTo(HWND hwnd, POINT client);
void PostLeftClick(HWND hwnd, POINT client);
// Presses and releases the right button at the point. Some programs open their popup menu on
// the press, others on the release: when a popup menu is already open after the press, the
// release is not sent, so that it cannot choose an item of the menu.
void PostRightClick(HWND hwnd, POINT client);
void PostKey(HWND hwnd, WORD key);
// The keystrokes a word stands for, as real keyboard input: a key name ("tab", "shift+tab",
// "enter", "escape", "space", "up", "down", "left", "right") or "text:CHARACTERS", each
// character typed as itself. A key is also one letter or digit ("a", "7"), "backspace",
// "delete", "home", "end" or "f4", and may follow "shift+", "ctrl+" and "alt+" prefixes
// ("ctrl+a", "alt+f4"). False for a word that names no key.
bool AppendKeystrokes(const std::wstring& word, std::vector<INPUT>& inputs);
// Sends the keystrokes to whatever window has the keyboard, as the keyboard would; false when
// the system takes fewer than all of them.
bool SendKeystrokes(std::vector<INPUT>& inputs);
// A left click of the real mouse at a screen point: for the parts of a window that answer
// through its hit test (a skinned caption button), which posted client messages cannot reach.
void ClickScreenPoint(POINT screen);
// Real mouse input at screen points, to whatever window lies there, as the user's mouse gives
// it: a double click, a right click, a drag with the left button held, a turn of the wheel
// (notches, negative towards the user).
void DoubleClickScreenPoint(POINT screen);
void RightClickScreenPoint(POINT screen);
void DragScreen(POINT from, POINT to);
void TurnWheel(POINT screen, int notches);

}  // namespace uidriver

// The window layer: builds a top-level window and its controls from a layout table and hands
// the window's events to the application's handlers. Controls keep the names of their rows,
// and FindControl turns a name back into the control's window.
//
// Everything here runs on the UI thread. Other threads change windows through
// RunOnUiThread (ui_thread.h).
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "layouts.h"

namespace zelvor {

// The events of a window; a handler left null means the event is not used. Names and menu
// texts are the GBK texts of the layout.
struct WindowHandlers {
  void (*created)(HWND window);        // every control exists, nothing is shown yet
  void (*closeRequest)(HWND window);   // null: the window is simply destroyed
  void (*destroyed)(HWND window);
  void (*buttonClicked)(HWND window, const char* buttonName);
  void (*timerTick)(HWND window, const char* timerName);
  void (*menuItemChosen)(HWND window, const char* itemText);
  void (*listRightButton)(HWND window, const char* listName);
};

// Common controls, the layer's own window classes and the control font. Call once on the
// UI thread before any window is built.
bool InitWindowLayer(HINSTANCE instance);
// Releases the control font; windows built afterwards have the system font.
void ShutdownWindowLayer();

// Builds a window; it is shown when the layout says so. Null on failure.
HWND CreateLayoutWindow(const WindowLayout& layout, const WindowHandlers& handlers, HWND owner);
// Builds a window owned by `owner`, disables the owner and returns when the window has been
// closed, as a modal dialog does.
void RunModalLayoutWindow(const WindowLayout& layout, const WindowHandlers& handlers, HWND owner);
// The message loop of the UI thread; returns the code given to PostQuitMessage.
int RunMessageLoop();

// The control with that name in a window built by this layer, or null (also for timers).
HWND FindControl(HWND window, const char* name);
// The up-down arrows attached to a days box, or null.
HWND FindDaysBoxArrows(HWND window, const char* name);

std::string GetControlText(HWND control);
void SetControlText(HWND control, std::string_view text);

// Sets the texts of several controls of a window built by this layer, in the order given.
struct NamedText {
  const char* control;
  std::string text;
};
void SetControlTexts(HWND window, std::initializer_list<NamedText> texts);

// A timer's period in milliseconds: a positive value starts it, 0 stops it, and the value it
// already has changes nothing (a running timer is not restarted).
bool SetTimerPeriod(HWND window, const char* timerName, unsigned periodMs);
unsigned GetTimerPeriod(HWND window, const char* timerName);

// Shows the window's popup menu at a screen point; the chosen item reaches menuItemChosen.
void ShowPopupMenu(HWND window, POINT screenPoint);

}  // namespace zelvor

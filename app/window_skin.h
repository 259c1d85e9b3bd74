// The skin the application's windows wear: one look for all three, set up by each window's
// created handler.
#pragma once
#include <windows.h>

#include <initializer_list>

namespace zelvor {

// The skin's start: GDI+ and the skin's defaults with the controls translucent, before any
// window exists. False when the skin cannot draw.
bool StartSkin();
// The skin's tables and pictures released at the program's end; windows still alive keep
// their system look.
void EndSkin();

// Skins one of the application's windows: the tall glossed caption with its buttons, a fixed
// size, a status bar, the background stretched over the window.
void SkinApplicationWindow(HWND window);
// The background every window shows unless it has its own and the theme colour; the main
// window sets them once, after skinning itself.
void SetApplicationSkinBackground();
// The login window's own picture.
void SetLoginWindowBackground(HWND window);

// Group boxes painted by the skin, and labels drawn over the window's picture (black text
// unless a colour is given), on a window skinned already.
void SkinGroupBoxes(std::initializer_list<HWND> groupBoxes);
void SkinLabels(std::initializer_list<HWND> labels);
void SkinColoredLabel(HWND label, COLORREF textColor);

}  // namespace zelvor

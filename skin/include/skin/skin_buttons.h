// The button family: push buttons (owner-drawn, painted for the owner's WM_DRAWITEM), check
// boxes and auto radio buttons (painted by their own procedure), the 200 ms hover fade of
// push buttons and the recoloured tick. The installers and PaintPushButton are declared in
// skin_controls.h with the other families.
//
// Everything here runs on the thread that owns the buttons; the fade is a thread timer of
// that thread.
#pragma once

#include <windows.h>

#include <vector>

namespace zelvor {

// Skin kinds of ButtonEntry::kind.
enum ButtonKind { kPushButton = 0, kRadioButton = 4, kCheckBox = 5 };

// What the installers make of a button's BS_TYPEMASK part: a push button, a check box, a
// radio button, or -1 for a button that keeps the system look (or is owner-drawn already).
int ButtonKindOfStyle(LONG_PTR style);

// The procedure of every taken-over button.
LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Paints the button now, through its own window DC; hot adds ODS_HOTLIGHT to the state.
void RepaintButton(HWND button, UINT state, bool hot);
// Check boxes and radio buttons paint through their own window DC; their state is 0,
// ODS_SELECTED, ODS_FOCUS or ODS_HOTLIGHT.
void PaintRadioButton(HWND button, UINT state);
void PaintCheckBox(HWND button, UINT state);

// The one push-button fade of the thread: a finished hot image blended onto the button in
// ten steps of 20 ms, each at a constant alpha 25 higher than the last.
struct ButtonFade {
  HWND window = nullptr;
  HDC dc = nullptr;  // the button's GetDC, held while the fade runs
  UINT_PTR timerId = 0;
  int destX = 0;
  int destY = 0;
  int width = 0;
  int height = 0;
  HDC source = nullptr;  // a registered memory DC, released with the fade
  int srcX = 0;
  int srcY = 0;
  int step = 0;
};
constexpr int kButtonFadeSteps = 10;
constexpr UINT kButtonFadePeriodMs = 20;
constexpr int kButtonFadeAlphaStep = 25;

// The fade takes over the source DC (it releases it when it ends or is stopped).
void StartButtonFade(HWND window, int destX, int destY, int width, int height, HDC source, int srcX, int srcY);
// Ends a running fade where it is, releasing what it holds; harmless when none runs.
void StopButtonFade();
void CALLBACK ButtonFadeTimerProc(HWND, UINT, UINT_PTR, DWORD);
// The calling thread's fade as it stands (for the painters' callers and the tests).
const ButtonFade& CurrentButtonFade();

// The tick glyph recoloured in the theme colour, as PNG bytes.
std::vector<unsigned char> BuildTickImage();

}  // namespace zelvor

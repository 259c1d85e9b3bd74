// Skinned dialogs and the skin's message box. SkinnedMessageBox lets the system build an
// ordinary message box and, through a WH_CBT hook that lives only while the box opens, hands
// its "#32770" dialog to SkinDialog: the dialog gets a record, a rounded shape, a single close
// button, the dialog installers' child skins and SkinDialogProc, which paints it, hit-tests
// its caption and close button and fades it in.
//
// A message box may be opened from any thread; its dialog is skinned, painted and removed on
// that thread. The hook handle is kept per thread, and each dialog keeps its own fade thread.
#pragma once

#include <windows.h>

#include <string>

#include "drawing/drawing.h"

namespace zelvor {

struct SkinWindowRecord;

// Skins a "#32770" dialog; a dialog already in the registry is left as it is. Returns its
// registry index (0 when the window is gone).
int SkinDialog(HWND dialog);
// The height of the band under the dialog's buttons: from 10 pixels above its first button to
// its bottom; 0 without buttons.
int DialogButtonBandHeight(HWND dialog);
// Places the close button of the dialog's record in its top-right 36 x 22 pixels.
void LayoutCaptionButtons(SkinWindowRecord& record);

// The window procedure of skinned dialogs.
LRESULT CALLBACK SkinDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Paints the whole dialog (background, bands, frame, caption, close button) into its back
// buffer and onto the window.
void PaintDialog(SkinWindowRecord& record);
// Paints caption button i of the dialog's record. With intoBackBufferOnly the button
// is drawn with `graphics` during PaintDialog; otherwise its area is redrawn normal or hot in
// the back buffer and blitted to the window (`graphics` is not used then).
void PaintDialogCloseButton(SkinWindowRecord& record, int i, GxGraphics* graphics, bool intoBackBufferOnly, bool hot);
// HTCLOSE, HTCAPTION or HTCLIENT for a screen point (lParam of WM_NCHITTEST).
LRESULT DialogHitTest(HWND hwnd, LPARAM lParam);
// Body of a dialog's fade-in thread: ten steps of 24 alpha to 240, ended early once `stop`
// (a manual-reset event, when given) is set.
void DialogFadeIn(HWND hwnd, HANDLE stop = nullptr);
// Shrinks the dialog towards its centre while fading it out, in ten steps.
void DialogShrinkFade(HWND hwnd);
// Text (GBK) with a soft halo made from its outline path: the dialog caption's look.
bool DrawPathGlowText(GxGraphics& graphics, const char* text, const Gdiplus::RectF& rect, COLORREF textColor,
                      COLORREF glowColor, int scale = 4, const char* fontName = nullptr, int style = 0,
                      float size = 13.0f, GxStringFormat* format = nullptr);

// The system's message box (text and title GBK, flags MB_*), skinned as it opens. Returns the
// system's button code less one: 0 OK, 1 Cancel, ..., 5 Yes, 6 No; -1 when it fails to open.
// `reserved` is accepted and ignored.
int SkinnedMessageBox(HWND owner, const std::string& text, UINT flags, const std::string& title, int reserved = 1);
// For the program's end: closes the skinned message boxes open on other threads of this
// process (their SkinnedMessageBox calls return) and has any box opened on another thread
// from now on close as soon as it is skinned. The caller then waits for those threads before
// the skin is torn down under them.
void EndSkinnedBoxesOfOtherThreads();
// The WH_CBT hook of a message box being opened.
LRESULT CALLBACK MessageBoxHookProc(int code, WPARAM wParam, LPARAM lParam);
// This thread's message-box hook, null while no box is being opened.
HHOOK MessageBoxHookOfThisThread();
// Removes this thread's message-box hook if it is still installed (once only).
void RemoveMessageBoxHook();

// Look of a skinned dialog.
constexpr int kDialogCaptionHeight = 25;
constexpr int kDialogCloseWidth = 36;
constexpr int kDialogCloseHeight = 22;
constexpr int kDialogWidening = 10;
constexpr int kDialogCornerEllipse = 5;
constexpr int kDialogFadeSteps = 10;
constexpr int kDialogFadeAlphaStep = 24;  // ends at 240, not 255

}  // namespace zelvor

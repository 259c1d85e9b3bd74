// Painted scroll bars over the system's. A skinned edit or list keeps its system scroll bars
// (the system still scrolls the content and takes every click and drag on them); each bar is
// covered by a cover window: a disabled "Static" child of the control's parent, placed over
// the bar and painted by the skin. Being disabled, the cover is passed over by the system's
// hit testing, so the mouse still reaches the bar beneath.
//
// The control's own window procedure keeps the covers in step: it repaints them after the
// content scrolls, asks which part lies under the pointer, places them when the control
// moves, resizes or is shown, and destroys them with the control. The covers are kept in the
// control's entry: an edit's in its EditEntry, any other control's in its ListEntry.
#pragma once

#include <windows.h>

namespace zelvor {

// Part codes of a cover, as the hit tests answer them (there is no code 2).
enum ScrollBarPart {
  kScrollPartNone = 0,
  kScrollPartThumb = 1,
  kScrollPartFirstArrow = 3,   // up or left
  kScrollPartSecondArrow = 4,  // down or right
};

// A cover over the control's vertical (horizontal) system bar, created hidden at 10 x 10 when
// the control is not visible yet. The caller keeps it in the control's entry.
HWND CreateVScrollBar(HWND control, bool visible);
HWND CreateHScrollBar(HWND control, bool visible);

// Destroys the control's covers and forgets them, on the control's WM_DESTROY: a cover is a
// child of the control's parent and would otherwise stand until the parent goes.
void DestroyScrollBars(HWND control);

// Shows, hides and moves the control's covers onto its system bars.
void PlaceScrollBars(HWND control);

// Paints the cover now, `hotPart` highlighted (a ScrollBarPart). `state` (1 for a
// mouse-over, else 0) does not change the drawing.
void PaintVScrollBar(HWND control, int hotPart, int state);
void PaintHScrollBar(HWND control, int hotPart, int state);

// The part under the pointer of a non-client mouse message (screen point in lParam), from
// the part rectangles of the cover's last paint; kScrollPartNone before the first paint.
int HitTestVScrollBar(HWND control, LPARAM lParam);
int HitTestHScrollBar(HWND control, LPARAM lParam);

// Repaints the covers the control has and whose scroll style it shows.
void RepaintScrollBars(HWND control, int state = 0);

}  // namespace zelvor

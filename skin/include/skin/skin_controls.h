// What a skinned window asks of the control families: the installers that give each child
// control the skin of its kind, and the few painters the owner's window procedure calls for
// its children (owner-drawn push buttons, the translucent background of edits and statics;
// the scroll bar covers are in skin_scroll_bars.h).
//
// Each installer takes the owner's record (the one the caller found; an index could name
// another window's record once a box closes on another thread) and the window whose direct
// children it walks, and skins nothing while SkinOptions.controlSkinning is off. A family whose skin is
// not built yet installs nothing.
#pragma once

#include <windows.h>

#include <string>

namespace zelvor {

struct SkinWindowRecord;

void SkinPushButtons(SkinWindowRecord& owner, HWND parent);
void SkinCheckButtons(SkinWindowRecord& owner, HWND parent);
void SkinEditsAndComboBoxes(SkinWindowRecord& owner, HWND parent);
void SkinTrackbars(SkinWindowRecord& owner, HWND parent);
void SkinProgressBars(SkinWindowRecord& owner, HWND parent);
void SkinListControls(SkinWindowRecord& owner, HWND parent);
void SkinUpDowns(SkinWindowRecord& owner, HWND parent);
void SkinHeaders(SkinWindowRecord& owner, HWND parent);
void SkinToolbars(int ignored, HWND parent);
// Statics are skinned in dialogs only; text statics are widened by extraWidth.
void SkinStatics(SkinWindowRecord& owner, HWND parent, int extraWidth, int ignored);

// The painters of a skinned static and header. A static's image goes to the screen only; a header is drawn column by
// column onto dc (the header's own DC when null) and committed to the owner's frame copy.
void PaintStatic(HWND control);
void PaintHeader(HWND header, HDC dc = nullptr);
// The 1-based column of the header under the mouse position (header client coordinates, as
// WM_MOUSEMOVE gives them); 0 over no column and within 5 pixels of a column's edge.
int HitTestHeaderColumn(HWND header, LPARAM mousePosition);

// The installers in the order of a top-level window or a container: push buttons, check
// boxes and radio buttons, edits and combo boxes, trackbars, progress bars, list controls,
// up-down controls, headers, toolbars.
void InstallChildSkins(SkinWindowRecord& owner, HWND parent);
// The order of a dialog: the same families, then statics (8 pixels wider), then toolbars.
void InstallDialogChildSkins(SkinWindowRecord& owner, HWND parent);

// Draws a skinned owner-drawn push button (its entry's kind is 0) for the owner's WM_DRAWITEM.
void PaintPushButton(HWND button, HDC dc, UINT state, const RECT& rect);

// The owner's window background under the control's client area with white at the control
// alpha laid over it: the pattern of the control's WM_CTLCOLOR* brush. The caller owns the
// bitmap; null when the owner has not been painted yet.
HBITMAP MakeEditBackgroundBitmap(HWND control);

// The face, size (pixels) and GDI+ style of the font a control draws with: "宋体" 12 regular
// when it has none.
struct ControlFont {
  std::string face = "宋体";
  int size = 12;
  int style = 0;
};
ControlFont QueryControlFont(HWND control);

// A skinned child control is about to move or resize: the container it sits in (when its
// parent is a registered container) repaints in full next time instead of from its cache.
void MarkContainerForRepaint(HWND control);

}  // namespace zelvor

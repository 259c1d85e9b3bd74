// Skinned edit boxes. The system keeps editing and drawing the text; the skin paints the
// frame band (the window's picture under a white veil and a one-pixel border whose colour
// follows focus and hover), the client background (the same veiled picture, also the
// pattern of the owner's WM_CTLCOLOREDIT brush so the text cells match) and covers the
// system scroll bars with painted ones (skin_scroll_bars.h).
//
// The installer is SkinEditsAndComboBoxes (skin_controls.h); MakeEditBackgroundBitmap is
// there too, as the owners' WM_CTLCOLOR* answers use it for statics as well.
#pragma once

#include <windows.h>

#include <optional>

namespace zelvor {

struct SkinWindowRecord;

class GxGraphics;

// Which border an edit gets: none, a plain line (WS_BORDER), or an edge (client, window or
// dialog-modal edge), which alone shows the two-pixel hot border.
enum EditBorder { kEditNoBorder = 0, kEditLineBorder = 1, kEditEdgeBorder = 2 };

LRESULT CALLBACK EditWndProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam);

// Gives the edit of a drop-down combo box an entry in the owner's edit list (no scroll-bar
// covers, no search for an earlier entry) and the edit's skin; nothing while the controls
// are not translucent. Returns the entry's index, 0 when nothing was installed.
int SkinComboBoxEdit(SkinWindowRecord& owner, HWND comboBox);

// The client area in window coordinates, taking the frame as equally thick on opposite sides
// and a system scroll bar as thick as the system metric (SM_CXVSCROLL, SM_CYHSCROLL).
RECT EditClientRectInWindow(HWND edit);
EditBorder EditBorderKind(HWND edit);

// Paints the frame band now. Unless given, the focus comes from the edit's entry and hot is
// off.
void PaintEditFrame(HWND edit, std::optional<bool> focused = {}, std::optional<bool> hot = {});
// The border line, onto graphics over the edit's whole window.
void DrawEditBorder(HWND edit, GxGraphics& graphics, std::optional<bool> focused = {}, std::optional<bool> hot = {});
// The veiled picture under the client area: into `dc` at 0,0 (a client DC) when intoGivenDc,
// else into the edit's window DC at the client area's place.
void EraseEditBackground(HWND edit, HDC dc, bool intoGivenDc);

}  // namespace zelvor

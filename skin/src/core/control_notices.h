// What a skinned window or container does when the controls on it notify it: the answers to
// their WM_CTLCOLOR* in translucent mode, the repaints their notifications call for, and the
// skinned owner-drawn push buttons. Shared by the top-level window's procedure and the
// containers'.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>

namespace zelvor {

struct SkinWindowRecord;

// Whether controls show their window through them (control skinning with a chosen alpha).
bool TranslucentControls();
// The brush a WM_CTLCOLOR* message from `control` gets; empty when the message goes on.
std::optional<LRESULT> AnswerControlColor(UINT msg, HDC dc, HWND control);
// The answer to an edit's or static's WM_CTLCOLOR*: the window under it, whitened, as a
// pattern brush kept in the control's properties (the one before it freed); no background
// before the window has been painted.
LRESULT AnswerTranslucentControlColor(HDC dc, HWND control);
// Tree expansions repaint the tree; a tab about to change its page, or scrolled by its
// arrows, repaints its container in full.
void FollowControlNotify(const NMHDR& header);
// `owner` is the record of the skinned window the controls belong to, as the caller found it
// for the message.
// Content changes of translucent edits, list boxes and combo boxes repaint them.
void FollowControlCommand(const SkinWindowRecord& owner, WPARAM wParam, HWND control);
// An owner-drawn push button of the owner's button list is drawn by the skin.
void DrawOwnerDrawnControl(const SkinWindowRecord& owner, const DRAWITEMSTRUCT& item);

}  // namespace zelvor

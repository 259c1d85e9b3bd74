// Skinned list controls: list boxes, the lists of simple combo boxes, list views, tree views,
// IP address fields and date-time pickers. The controls keep drawing their own items; the
// skin adds a frame in the border ring (a thin dark line, theme-coloured while focused, two
// pixels wide while hot), lets the owner's picture show through their content under a white
// veil in translucent mode, and covers the system scroll bars of list boxes, list views and
// tree views with painted ones (skin_scroll_bars.h).
//
// The installer is SkinListControls (skin_controls.h); the veiled background the content is
// painted on is MakeTranslucentBackground, shared with the edits.
#pragma once

#include <windows.h>

#include <optional>

namespace zelvor {

LRESULT CALLBACK ListControlWndProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);

// Paints the frame of a skinned list control into its window DC and the owner's frame copy. Unless given, hot and focused come from the entry. A combo list or a
// control without a border gets no frame.
void PaintListFrame(HWND list, std::optional<bool> hot = std::nullopt, std::optional<bool> focused = std::nullopt);

// A "ListBox" that draws its own items (LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE).
bool IsOwnerDrawnListBox(HWND control);

}  // namespace zelvor

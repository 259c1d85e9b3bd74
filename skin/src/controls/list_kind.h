// The kinds of control the list family takes over, told apart by window class, and the two
// painters its window procedure calls for the content in translucent mode.
#pragma once

#include <windows.h>

namespace zelvor {

enum class ListKind { kListBox, kComboList, kListView, kTreeView, kIpAddress, kDateTimePicker, kOther };

ListKind ListKindOf(HWND control);

// The list of a drop-down combo box (CBS_DROPDOWN, CBS_DROPDOWNLIST): a window of the
// desktop's that floats over the owner window while dropped, not a child of the combo box.
bool IsDroppedComboList(HWND control);

// Validates the control's update region after the control has painted its content over the
// veiled picture; the image goes to the screen (children clipped out) and the owner's frame
// copy. The tree view paints its background in the key colour, which is left out.
void PaintContentOverVeil(HWND control);
void PaintTreeOverVeil(HWND tree);

// PaintListFrame, unless the frame shows already what it would draw.
void RefreshListFrame(HWND list);

}  // namespace zelvor

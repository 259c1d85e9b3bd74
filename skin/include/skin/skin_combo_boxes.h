// Skinned combo boxes. The skin paints the whole face (the window's picture under a white
// veil, a one-pixel frame whose colour follows focus and hover, a rounded drop button with a
// gradient and a small black arrow, and the current text of a drop-down list); the combo
// box's own child windows keep drawing themselves: the edit of a drop-down combo box is
// skinned as an edit (skin_edits.h), the list of a simple one by the list family.
//
// The installer is the second half of SkinEditsAndComboBoxes (skin_controls.h).
#pragma once

#include <windows.h>

#include <optional>

namespace zelvor {

struct SkinWindowRecord;

LRESULT CALLBACK ComboWndProc(HWND comboBox, UINT msg, WPARAM wParam, LPARAM lParam);

// Takes every "ComboBox" child of `parent` into the owner's combo-box list, once.
void SkinComboBoxes(SkinWindowRecord& owner, HWND parent);

// Paints the combo box now, through its window DC. The focus comes from its entry unless
// given.
void PaintComboBox(HWND combo, bool hot, std::optional<bool> focused = std::nullopt);

}  // namespace zelvor

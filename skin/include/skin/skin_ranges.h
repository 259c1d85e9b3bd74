// The range controls: trackbars, progress bars and up-down arrows, drawn whole by the skin.
// Each keeps its own input, position and range; the skin's procedure only takes over the
// painting and the hover look, and every paint asks the control for its values afresh. The
// installers are declared in skin_controls.h with the other families.
#pragma once

#include <windows.h>

#include <optional>

namespace zelvor {

LRESULT CALLBACK TrackbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ProgressWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK UpDownWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Each painter draws the control over its background capture, commits it to the owner's
// frame copy and shows it: the trackbar and the up-down through their window DC, the
// progress bar through `dc` when one is given. A control that has no entry of its own (gone,
// or another thread's) paints nothing.
void PaintTrackbar(HWND trackbar);
void PaintProgressBar(HWND progressBar, HDC dc = nullptr);
// What is not given is taken from the up-down's entry.
void PaintUpDown(HWND upDown, std::optional<bool> hot = std::nullopt, std::optional<bool> pressed = std::nullopt, std::optional<LPARAM> mousePosition = std::nullopt);

// The half of the up-down under a mouse position (client coordinates packed as in
// WM_MOUSEMOVE): 0 the upper (left) half, 1 the lower (right) one.
int UpDownHitPart(HWND upDown, LPARAM mousePosition);

}  // namespace zelvor

// Drawing steps the container painters share.
#pragma once

#include <windows.h>

#include <string>

#include "drawing/drawing.h"
#include "skin/skin_registry.h"

namespace zelvor {

constexpr COLORREF kFrameBlack = 0x000000;
constexpr COLORREF kFrameWhite = 0xFFFFFF;

// Draws into a control's background capture (of `rect`, in the control's window coordinates)
// the painted containers beneath it that it reaches over: a label wider than its group box
// then leaves the box's frame whole.
void DrawContainersBehind(HWND control, HDC capture, const RECT& rect);
// A one-pixel outline of AddRoundRect's shape.
void StrokeRoundRect(GxGraphics& graphics, float x, float y, float width, float height, float corner,
                     Gdiplus::ARGB color);
// A copy of the container's entry; false when the window is no registered container.
bool ContainerEntryOf(HWND container, ContainerEntry* entry, int* ownerIndex = nullptr);
// The colour of captions and tab texts: the container's "Kj_Ztys", black when absent.
COLORREF ContainerTextColor(HWND container);

}  // namespace zelvor

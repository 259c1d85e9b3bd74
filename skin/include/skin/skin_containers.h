// Labels and containers of skinned windows. A skinned label draws its text with GDI+ over what
// lies behind it, so it looks transparent on the window's picture. Containers are the windows
// other controls sit on: group boxes (a soft rounded double frame with the caption cut into
// it), tab controls (a rounded body with gradient tabs on any side) and plain windows the
// application hands over (with or without a frame). Each is painted in full only when its
// cached image has gone stale, and otherwise repainted from its owner's frame copy.
//
// Everything here runs on the thread that owns the windows. Texts are GBK.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "drawing/drawing.h"
#include "skin/skin_registry.h"

namespace zelvor {

// --- Labels ------------------------------------------------------------------------------

// SkinLabel's optional arguments; an empty one takes the default shown.
struct LabelOptions {
  std::optional<std::string> fontName;  // "宋体"
  std::optional<int> fontSize;          // 12
  std::optional<int> fontStyle;         // 0, GDI+ FontStyle bits
  std::optional<COLORREF> textColor;    // 0 (black)
  std::optional<COLORREF> glowColor;    // none; giving one draws glow text
  std::optional<int> alignment;         // 0 near, 1 centre, 2 far
  std::optional<int> lineAlignment;     // 1 (centred)
  std::optional<bool> wrap;             // false: one line, cut at the right edge
};

// Registers the label in its owning skin window's label list and subclasses it with
// LabelWndProc; false (and the window left alone) when no ancestor is skinned. A label skinned
// already keeps its first options.
bool SkinLabel(HWND hwnd, const LabelOptions& options = {});
LRESULT CALLBACK LabelWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Draws the label afresh over its background (text when given, else its window text), into
// its owner's frame copy and onto the label.
void PaintLabel(HWND hwnd, const char* text = nullptr, bool textGiven = false);
// Whether the owner named by the label's "Hw_FuID" is being sized (while it moves) or is
// active (otherwise): then an erase means the label's background may have changed.
bool OwnerMovingOrActive(HWND hwnd);

// --- Containers --------------------------------------------------------------------------

// SkinContainer's optional arguments; an empty one takes the default shown.
struct ContainerOptions {
  std::optional<bool> painted;     // true; group boxes and tab controls are always painted
  COLORREF fillColor = 0;          // 0: no face
  std::optional<int> fillAlpha;    // 255
  std::optional<bool> framed;      // false; a plain container's rounded double frame
};

// Registers a container with its owning skin window (once), skins the controls on it in the
// container order and subclasses it with ContainerWndProc. Does nothing without an owner.
void SkinContainer(HWND hwnd, const ContainerOptions& options = {});
// The application's group boxes: SkinContainer with every argument given, unless the box is
// registered already.
void SkinGroupBox(HWND hwnd, bool painted = true, COLORREF fillColor = 0, int fillAlpha = 255, bool framed = false);

// Registers a toolbar-family control in its owner's toolbar list ("Kj_" properties); one that
// has children becomes an unpainted container too.
void SkinToolbar(HWND hwnd, std::optional<COLORREF> background = std::nullopt, COLORREF containerFillColor = 0,
                 int containerFillAlpha = 0, int extraValue = 0);

LRESULT CALLBACK ContainerWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// On the container's WM_NCDESTROY: its procedure back, its entry in the owner's record gone,
// the later containers renumbered. Nothing when the owner holds no entry for that window.
void RemoveContainer(SkinWindowRecord& owner, HWND container);

// Full paint of a skinned container over its captured background, committed to the owner's
// frame copy and blitted through dc (the container's clipped DC when null). `owner` is the
// record the caller found for its message; a window that has no entry there paints nothing.
void PaintContainer(SkinWindowRecord& owner, HWND container, HDC dc = nullptr);
// Draw into a DC that already holds the group box's background.
void PaintGroupBox(const SkinWindowRecord& owner, HWND groupBox, HDC dc);
void PaintTabControl(HWND tab, HDC dc);
// One tab; without a DC it captures the tab's own background and blits the result.
void PaintTabItem(HWND tab, HDC dc, bool dcGiven, int item, bool selected, int side);

// The side a tab control's tabs sit on.
enum TabSide { kTabsTop = 0, kTabsLeft = 1, kTabsRight = 2, kTabsBottom = 3 };
TabSide TabSideOf(HWND tab);

// The width GDI+ measures for the text in that font, rounded down, plus 1.
int MeasureTextWidth(const char* text, const char* fontFace, int fontSize, int fontStyle);

// Tab outlines, each open on the side that meets the body.
bool AddTopTabPath(GxPath& path, float x, float y, float width, float height, float corner);
bool AddLeftTabPath(GxPath& path, float x, float y, float width, float height, float corner);
bool AddBottomTabPath(GxPath& path, float x, float y, float width, float height, float corner);
bool AddRightTabPath(GxPath& path, float x, float y, float width, float height, float corner);

}  // namespace zelvor

// The skinned top-level window: SkinTopLevelWindow turns an ordinary top-level window into one
// the skin draws and runs: its record, the caption button strip with tooltips, the status bar,
// the child controls' skins, and SkinWindowProc, which keeps it skinned (hover fades, caption
// button actions, dragging by the caption, edge resizing, maximising to the work area, the
// answers to the children's WM_CTLCOLOR* and notifications, the working-set trim).
//
// Painting lives in window_paint.h. Everything here runs on the thread that owns the window and
// works on the record the caller found for the message (records stay where they are while
// their window lives; an index would name another window's record once a box closes).
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "drawing/gx_common.h"
#include "skin/skin_registry.h"

namespace zelvor {

struct NineGridImage;

// The sixteen optional arguments of SkinTopLevelWindow; an argument left empty takes its
// default.
struct SkinWindowOptions {
  std::optional<int> captionHeight;           // 1: below 25 counts as 25 (also when not given)
  std::optional<bool> captionButtonsEnabled;  // 2: default true; the tooltip exists only when given true
  std::optional<bool> resizable;              // 3: default true
  std::optional<bool> helpButton;             // 4: default false
  std::optional<bool> menuButton;             // 5: default false
  std::optional<bool> showCaptionText;        // 6: default true
  std::optional<bool> captionGloss;           // 7: default false
  std::optional<int> statusBarHeight;         // 8: above 0 makes a status bar
  std::optional<std::vector<StatusPane>> statusPanes;  // 9: default one pane of width -1
  GxBytes backgroundImage;                    // 10: empty: the engine-wide background
  std::optional<int> backgroundMode;          // 11: default skinBackgroundMode
  std::optional<COLORREF> clientFillColor;    // 12: default kSkinNoColor
  std::optional<int> clientFillAlpha;         // 13: default 255
  std::optional<bool> noCloseButton;          // 14: default false
  std::optional<bool> hideCaptionIcon;        // 15: default false
  const NineGridImage* frameImage = nullptr;  // 16: kept only when it is loaded
};

// Skins the window and returns its registry index; a window that already has a record is left
// as it is (its index is returned). 0 when the window cannot be skinned.
int SkinTopLevelWindow(HWND hwnd, const SkinWindowOptions& options);

// The window procedure of every skinned top-level window.
LRESULT CALLBACK SkinWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Places the caption buttons at the right end of the caption and tells the tooltip.
void LayoutCaptionStrip(SkinWindowRecord& record);
// Gives the window a status bar of that height with the panes (or one shared pane).
void CreateStatusBar(SkinWindowRecord& record, int height, const std::vector<StatusPane>* panes);
// Places the status bar at the bottom of the client area and shares out the width left over
// by the fixed panes.
void LayoutStatusBar(SkinWindowRecord& record);

// What a caption button does when clicked: close, maximise or restore, minimise; the menu
// and help buttons do nothing.
void CaptionButtonClick(SkinWindowRecord& record, int button);

// Hit tests in client coordinates; buttons and panes are 1-based, 0 means none.
int HitCaptionButton(const SkinWindowRecord& record, int x, int y);
int HitStatusPane(const SkinWindowRecord& record, int x, int y);
bool OverCaptionStrip(const SkinWindowRecord& record, LPARAM point);
int FindMaximizeButton(const SkinWindowRecord& record);

// The client point of a mouse message, signed: left of or above the window is negative.
inline int PointX(LPARAM point) { return static_cast<short>(LOWORD(point)); }
inline int PointY(LPARAM point) { return static_cast<short>(HIWORD(point)); }

// Lets the system take back the process's memory pages while the application is inactive.
void TrimWorkingSet();

// Look of the caption button strip.
constexpr int kMinCaptionHeight = 25;
constexpr int kCaptionButtonWidth = 26;
constexpr int kCloseButtonWidth = 38;
constexpr int kCaptionButtonHeight = 18;
constexpr int kCaptionStripHeight = 22;
// The close button answers 2 pixels further right than its glyph reaches.
constexpr int kCloseButtonHitWidth = 40;
// The frame width the caption strip and status bar keep clear.
constexpr int kSkinFrameWidth = 3;
// One hover fade step every 20 ms; eight steps of 30 alpha each.
constexpr UINT kCaptionFadePeriodMs = 20;
constexpr int kCaptionFadeSteps = 8;
constexpr int kCaptionFadeAlphaStep = 30;

}  // namespace zelvor

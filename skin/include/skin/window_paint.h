// Painting of a skinned top-level window: the full repaint that builds its back buffer, the
// caption and status caches and the frame copy, and the small painters that redraw one part
// (caption text, one caption button, one status pane) from its cache. Also the two
// operations that set background pictures.
//
// All of it runs on the thread that owns the window, on the record the caller found for the
// message.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "drawing/gx_common.h"

namespace zelvor {

class GxGraphics;
struct SkinWindowRecord;

// Rebuilds the back buffer (background, client fill, caption gloss, frame outline, caption
// text, caption buttons, status panes), the caption and status caches and the frame copy;
// with toScreen, blits the result to the window (through dc when given) and invalidates the
// children that paint from the frame copy.
void RepaintWindow(SkinWindowRecord& record, HDC dc, bool toScreen);

// The painters below, with intoBackBufferOnly, draw with `graphics` (a graphics on the back
// buffer; null makes one) during a full repaint. Without it they restore their area from its
// cache, draw into the back buffer and blit the area to the window; `graphics` is not used.

// The caption icon and text: `text` (GBK) when textGiven, else the window's own text.
void PaintCaptionText(SkinWindowRecord& record, GxGraphics* graphics, bool intoBackBufferOnly,
                      const char* text = nullptr, bool textGiven = false);
// Caption button `button` (1-based): normal with its hover overlay at `alpha` (0 = none), or
// pressed.
void PaintCaptionButton(SkinWindowRecord& record, int button, GxGraphics* graphics, bool intoBackBufferOnly,
                        bool pressed, int alpha);
// Status pane `pane` (1-based).
void PaintStatusPane(SkinWindowRecord& record, GxGraphics* graphics, bool intoBackBufferOnly, int pane);

// The background of every skinned window that has none of its own. filePath (GBK, null when
// not given) or imageBytes name the picture; backgroundColor is the clear colour (the
// picture's average when not given); themeColor becomes the theme colour (0xDDCA22 when not
// given; CLR_INVALID makes the theme follow the background colour).
void SetSkinBackground(const char* filePath, GxBytes imageBytes, std::optional<COLORREF> backgroundColor = {},
                       std::optional<COLORREF> themeColor = {}, int mode = 4);
// The engine-wide background as it stands: picture, clear colour and mode. A colour left to
// the picture's average is measured on the first call that needs it (no window shows the
// engine-wide picture before the main window, so starting up does not wait for it).
struct SkinBackground {
  std::vector<unsigned char> image;
  COLORREF color = 0;
  int mode = 0;
};
SkinBackground CurrentSkinBackground();
// Gives one skinned window its own background; false when the window has no record or the
// bytes are empty. Without a mode the window keeps its own.
bool SetWindowBackground(HWND hwnd, GxBytes imageBytes, std::optional<int> mode = {});

// A background picture made ready for its placement mode: for mode 0 its right and bottom
// edges faded into fadeColor, for mode 1 its left and bottom edges; other modes keep the
// bytes as they are. Skinning a window with its own picture prepares it the same way.
std::vector<unsigned char> PrepareBackgroundImage(GxBytes image, int mode, COLORREF fadeColor);

}  // namespace zelvor

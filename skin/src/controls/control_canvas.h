// What the control painters share: the background snapshot a control is drawn on, with a
// GDI+ surface over it, and the few path and brush steps every painter takes.
#pragma once

#include <windows.h>

#include "drawing/drawing.h"

namespace zelvor {

// The painters' two neutral colours (COLORREFs; alphas are given where they are used).
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// Pixels of a control's image in this colour reach neither the screen nor the owner's frame
// copy: they mark what the control's own child windows draw, and no painter draws it.
constexpr COLORREF kKeyColor = 0xFF00FF;

// The skin background behind a control's rectangle (window coordinates of the control) and
// the GDI+ surface over it. The snapshot is released with the canvas unless handed on with
// TakeSnapshot.
class ControlCanvas {
 public:
  ControlCanvas(HWND control, const RECT& rect);
  ~ControlCanvas();
  ControlCanvas(const ControlCanvas&) = delete;
  ControlCanvas& operator=(const ControlCanvas&) = delete;

  bool Ready() const { return snapshot_ != nullptr && !graphics_.IsEmpty(); }
  GxGraphics& Graphics() { return graphics_; }
  // Ends the drawing; the snapshot then holds the finished control.
  HDC Finish() {
    graphics_.DeleteGraphics();
    return snapshot_;
  }
  HDC TakeSnapshot() {
    HDC taken = Finish();
    snapshot_ = nullptr;
    return taken;
  }

 private:
  HDC snapshot_;
  GxGraphics graphics_;
};

// A registered memory DC (release it with ReleaseMemoryDc) holding the owner's picture under
// the control's client area with white at the control alpha over it: what translucent edits
// and lists show their content on. Null when the control has no owner or no client area.
HDC MakeTranslucentBackground(HWND control);

// The ring between a control's window edge and its client area (window coordinates) veiled
// as the client area is in translucent mode, opaque white otherwise. Leaves the graphics
// clipped to the ring.
void VeilBorderRing(GxGraphics& graphics, SIZE window, const RECT& client);

GxPath RoundRectPath(float x, float y, float width, float height, float corner);
GxPath EllipsePath(float x, float y, float width, float height);
GxPath RectanglePath(float x, float y, float width, float height);

void FillSolid(GxGraphics& graphics, const GxPath& path, Gdiplus::ARGB color);
void FillLinear(GxGraphics& graphics, const GxPath& path, Gdiplus::PointF from, Gdiplus::PointF to,
                Gdiplus::ARGB fromColor, Gdiplus::ARGB toColor);
void Outline(GxGraphics& graphics, const GxPath& path, Gdiplus::ARGB color, float width = 1.0f);
// A path gradient from `centre` at the middle of the path to `edge` along its boundary; a
// focus above 0 widens the centre colour to that share of the path.
void FillRadial(GxGraphics& graphics, const GxPath& path, Gdiplus::ARGB centre, Gdiplus::ARGB edge,
                float focus = 0.0f);

}  // namespace zelvor

/*
 * Gives the control painters a memory DC holding the picture behind a control and the GDI+ steps
 * that draw on it. A canvas or MakeTranslucentBackground takes the snapshot; the path helpers
 * build shapes, which the fill and outline helpers then draw. A path, brush or pen that cannot be
 * created raises no error here: the shape is simply not drawn.
 */
#include "controls/control_canvas.h"

#include "skin/skin_edits.h"
#include "skin/skin_primitives.h"

namespace zelvor {

ControlCanvas::ControlCanvas(HWND control, const RECT& rect) : snapshot_(CaptureChildBackground(control, rect)) {
  if (snapshot_ != nullptr) graphics_.CreateFromHDC(snapshot_);
}

ControlCanvas::~ControlCanvas() {
  // The surface goes before the DC it draws on. After TakeSnapshot the surface is already deleted
  // and the DC null, so both calls must accept that.
  graphics_.DeleteGraphics();
  ReleaseMemoryDc(snapshot_);
}

HDC MakeTranslucentBackground(HWND control) {
  const RECT client = EditClientRectInWindow(control);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return nullptr;
  // The snapshot starts at the client corner, so the veil is laid from 0, 0: a client area of 2, 2
  // to 102, 22 takes a fill of 100 by 20.
  HDC snapshot = CaptureChildBackground(control, client);
  if (snapshot == nullptr) return nullptr;
  GxGraphics graphics;
  GxSolidBrush veil;
  // If the surface or brush fails, the caller still gets the snapshot, only without its veil.
  if (graphics.CreateFromHDC(snapshot) && veil.CreateSolidFill(ToArgb(kWhite, skinOptions.controlAlpha)))
    graphics.FillRectangleI(veil, 0, 0, width, height);
  return snapshot;
}

void VeilBorderRing(GxGraphics& graphics, SIZE window, const RECT& client) {
  graphics.SetClipRectI(0, 0, window.cx, window.cy);
  // Xor takes the client area out of the window's clip. A 100 by 20 window with its client at 2, 2
  // to 98, 18 keeps a band 2 pixels wide.
  graphics.SetClipRectI(client.left, client.top, client.right - client.left, client.bottom - client.top,
                        Gdiplus::CombineModeXor);
  if (!skinOptions.controlAlphaGiven) {
    graphics.GraphicsClear(ToArgb(kWhite));
    return;
  }
  GxSolidBrush veil;
  if (veil.CreateSolidFill(ToArgb(kWhite, skinOptions.controlAlpha)))
    graphics.FillRectangleI(veil, 0, 0, window.cx, window.cy);
}

GxPath RoundRectPath(float x, float y, float width, float height, float corner) {
  GxPath path;
  if (path.CreatePath()) AddRoundRect(path, x, y, width, height, corner);
  return path;
}

GxPath EllipsePath(float x, float y, float width, float height) {
  GxPath path;
  if (path.CreatePath()) path.AddPathEllipse(x, y, width, height);
  return path;
}

GxPath RectanglePath(float x, float y, float width, float height) {
  GxPath path;
  if (path.CreatePath()) path.AddPathRectangle(x, y, width, height);
  return path;
}

void FillSolid(GxGraphics& graphics, const GxPath& path, Gdiplus::ARGB color) {
  GxSolidBrush brush;
  if (brush.CreateSolidFill(color)) graphics.FillPath(brush, path);
}

void FillLinear(GxGraphics& graphics, const GxPath& path, Gdiplus::PointF from, Gdiplus::PointF to,
                Gdiplus::ARGB fromColor, Gdiplus::ARGB toColor) {
  GxLinearGradientBrush brush;
  if (brush.CreateLineBrush(from, to, fromColor, toColor)) graphics.FillPath(brush, path);
}

void Outline(GxGraphics& graphics, const GxPath& path, Gdiplus::ARGB color, float width) {
  GxPen pen;
  if (pen.CreatePen1(color, width)) graphics.DrawPath(pen, path);
}

void FillRadial(GxGraphics& graphics, const GxPath& path, Gdiplus::ARGB centre, Gdiplus::ARGB edge, float focus) {
  GxPathGradientBrush brush;
  if (!brush.CreatePathGradientFromPath(path)) return;
  brush.SetPathGradientCenterColor(centre);
  // One surround colour serves the whole boundary.
  brush.SetPathGradientSurroundColorsWithCount(&edge, 1);
  if (focus > 0.0f) brush.SetPathGradientFocusScales(focus, focus);
  graphics.FillPath(brush, path);
}

}  // namespace zelvor

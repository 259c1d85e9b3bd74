/*
 * Wraps a GDI+ pen: the create and clone calls store a new native pen, and the rest read or change
 * it in place. Failed setters return false, while failed getters return zero.
 */
#include "drawing/gx_pen.h"

#include "drawing/gx_brush.h"

using namespace Gdiplus;

namespace zelvor {

bool GxPen::CreatePen1(ARGB color, float width, Unit unit) {
  SetNative(nullptr);
  GpPen* pen = nullptr;
  if (!GxStore(gdip::GdipCreatePen1(color, width, unit, &pen))) return false;
  SetNative(pen);
  return true;
}

bool GxPen::CreatePen2(const GxBrush& brush, float width, Unit unit) {
  // Drops the old pen before creating, so a failure leaves this object empty.
  SetNative(nullptr);
  GpPen* pen = nullptr;
  if (!GxStore(gdip::GdipCreatePen2(brush.Handle(), width, unit, &pen))) return false;
  SetNative(pen);
  return true;
}

bool GxPen::ClonePen(GxPen& target) const {
  GpPen* copy = nullptr;
  if (!GxStore(gdip::GdipClonePen(Handle(), &copy))) return false;
  target.SetNative(copy);
  return true;
}

float GxPen::GetPenWidth() const {
  REAL width = 0;
  return GxStore(gdip::GdipGetPenWidth(Handle(), &width)) ? width : 0.0f;
}

bool GxPen::SetPenWidth(float width) { return GxStore(gdip::GdipSetPenWidth(Handle(), width)); }

// Zero can mean failure, but it is also a valid colour, fully transparent black.
ARGB GxPen::GetPenColor() const {
  ARGB color = 0;
  return GxStore(gdip::GdipGetPenColor(Handle(), &color)) ? color : 0;
}

bool GxPen::SetPenColor(ARGB color) { return GxStore(gdip::GdipSetPenColor(Handle(), color)); }

bool GxPen::SetPenLineJoin(LineJoin join) { return GxStore(gdip::GdipSetPenLineJoin(Handle(), join)); }

bool GxPen::SetPenDashStyle(DashStyle style) { return GxStore(gdip::GdipSetPenDashStyle(Handle(), style)); }

DashStyle GxPen::GetPenDashStyle() const {
  DashStyle style = DashStyleSolid;
  // Zero is also the value of DashStyleSolid, so a failed read looks like a solid pen.
  return GxStore(gdip::GdipGetPenDashStyle(Handle(), &style)) ? style : static_cast<DashStyle>(0);
}

}  // namespace zelvor

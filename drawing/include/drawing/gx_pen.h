// GxPen: a GDI+ pen of one colour or drawn with a brush.
#pragma once

#include "drawing/gx_object.h"

namespace zelvor {

// A declaration is enough here, since CreatePen2 takes the brush by reference only.
class GxBrush;

// Owns one native pen through GxObject, which deletes it with DeleteNativePen; a new wrapper holds
// none.
class GxPen : public GxObject {
 public:
  GxPen() : GxObject(&DeleteNativePen) {}
  GxPen(GxPen&&) = default;
  GxPen& operator=(GxPen&&) = default;

  Gdiplus::GpPen* Handle() const { return static_cast<Gdiplus::GpPen*>(GetNative()); }

  bool DeletePen() { return DeleteNative(); }
  bool CreatePen1(Gdiplus::ARGB color, float width = 1.0f, Gdiplus::Unit unit = Gdiplus::UnitPixel);
  bool CreatePen2(const GxBrush& brush, float width = 1.0f, Gdiplus::Unit unit = Gdiplus::UnitPixel);
  bool ClonePen(GxPen& target) const;
  float GetPenWidth() const;
  bool SetPenWidth(float width);
  Gdiplus::ARGB GetPenColor() const;
  bool SetPenColor(Gdiplus::ARGB color);
  bool SetPenLineJoin(Gdiplus::LineJoin join);
  bool SetPenDashStyle(Gdiplus::DashStyle style);
  Gdiplus::DashStyle GetPenDashStyle() const;

 private:
  // The base hands back the same untyped pointer it was given, so SetNative must never receive
  // anything but a GpPen here.
  static Gdiplus::GpStatus DeleteNativePen(void* handle) {
    return gdip::GdipDeletePen(static_cast<Gdiplus::GpPen*>(handle));
  }
};

}  // namespace zelvor

// GxPath: a GDI+ path of lines, arcs and shapes.
#pragma once

#include "drawing/gx_object.h"

namespace zelvor {

// Keeps one native path in the GxObject base, which stores it as an untyped pointer, and adds the
// typed view and the matching deleter. A new wrapper is empty, so Handle() is null until a native
// path is put in.
class GxPath : public GxObject {
 public:
  GxPath() : GxObject(&DeleteNativePath) {}
  // Copying is deleted in the base, so a path can only be moved; two wrappers holding one handle
  // would delete it twice.
  GxPath(GxPath&&) = default;
  GxPath& operator=(GxPath&&) = default;

  Gdiplus::GpPath* Handle() const { return static_cast<Gdiplus::GpPath*>(GetNative()); }

  bool DeletePath() { return DeleteNative(); }
  bool CreatePath(Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);
  bool ClonePath(GxPath& target) const;
  bool ResetPath();
  bool StartPathFigure();
  bool ClosePathFigure();
  bool AddPathLine(float x1, float y1, float x2, float y2);
  bool AddPathLineI(int x1, int y1, int x2, int y2);
  bool AddPathArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool AddPathArcI(int x, int y, int width, int height, float startAngle, float sweepAngle);
  // An arc, then the figure closed.
  bool AddPathArcClosed(float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool AddPathRectangle(float x, float y, float width, float height);
  bool AddPathRectangleI(int x, int y, int width, int height);
  bool AddPathEllipse(float x, float y, float width, float height);
  int GetPointCount() const;
  Gdiplus::RectF GetPathWorldBounds() const;

 private:
  // Static, so that its address fits the base's plain function pointer; the cast is valid only
  // while the stored handle is a GpPath.
  static Gdiplus::GpStatus DeleteNativePath(void* handle) {
    return gdip::GdipDeletePath(static_cast<Gdiplus::GpPath*>(handle));
  }
};

}  // namespace zelvor

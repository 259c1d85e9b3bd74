/*
 * Builds and queries a GDI+ path through the flat API, passing each status through GxStore to get
 * a bool. CreatePath, or ClonePath called on another object, supplies the native path that the
 * other calls work on. Segments then join the current figure in call order, and queries give zero
 * values on failure.
 */
#include "drawing/gx_path.h"

using namespace Gdiplus;

namespace zelvor {

bool GxPath::CreatePath(FillMode fillMode) {
  // The old path goes first, so a failed create leaves the object without one.
  SetNative(nullptr);
  GpPath* path = nullptr;
  if (!GxStore(gdip::GdipCreatePath(fillMode, &path))) return false;
  SetNative(path);
  return true;
}

bool GxPath::ClonePath(GxPath& target) const {
  GpPath* copy = nullptr;
  if (!GxStore(gdip::GdipClonePath(Handle(), &copy))) return false;
  // Reached only after a successful clone, so a failure leaves the target's path as it was.
  target.SetNative(copy);
  return true;
}

bool GxPath::ResetPath() { return GxStore(gdip::GdipResetPath(Handle())); }
bool GxPath::StartPathFigure() { return GxStore(gdip::GdipStartPathFigure(Handle())); }
bool GxPath::ClosePathFigure() { return GxStore(gdip::GdipClosePathFigure(Handle())); }

bool GxPath::AddPathLine(float x1, float y1, float x2, float y2) {
  return GxStore(gdip::GdipAddPathLine(Handle(), x1, y1, x2, y2));
}

bool GxPath::AddPathLineI(int x1, int y1, int x2, int y2) {
  return GxStore(gdip::GdipAddPathLineI(Handle(), x1, y1, x2, y2));
}

bool GxPath::AddPathArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
  return GxStore(gdip::GdipAddPathArc(Handle(), x, y, width, height, startAngle, sweepAngle));
}

bool GxPath::AddPathArcI(int x, int y, int width, int height, float startAngle, float sweepAngle) {
  return GxStore(gdip::GdipAddPathArcI(Handle(), x, y, width, height, startAngle, sweepAngle));
}

// The figure is closed only if the arc was added. Lines already in an open figure are joined to
// the arc and closed with it.
bool GxPath::AddPathArcClosed(float x, float y, float width, float height, float startAngle, float sweepAngle) {
  return AddPathArc(x, y, width, height, startAngle, sweepAngle) && ClosePathFigure();
}

bool GxPath::AddPathRectangle(float x, float y, float width, float height) {
  return GxStore(gdip::GdipAddPathRectangle(Handle(), x, y, width, height));
}

bool GxPath::AddPathRectangleI(int x, int y, int width, int height) {
  return GxStore(gdip::GdipAddPathRectangleI(Handle(), x, y, width, height));
}

bool GxPath::AddPathEllipse(float x, float y, float width, float height) {
  return GxStore(gdip::GdipAddPathEllipse(Handle(), x, y, width, height));
}

int GxPath::GetPointCount() const {
  INT count = 0;
  return GxStore(gdip::GdipGetPointCount(Handle(), &count)) ? count : 0;
}

RectF GxPath::GetPathWorldBounds() const {
  RectF bounds(0.0f, 0.0f, 0.0f, 0.0f);
  // The null matrix and pen ask for bounds without a transform or line width.
  if (!GxStore(gdip::GdipGetPathWorldBounds(Handle(), &bounds, nullptr, nullptr))) bounds = RectF(0, 0, 0, 0);
  return bounds;
}

}  // namespace zelvor

// GxRegion: a GDI+ region, an area built from rectangles and paths by union, intersection and
// the other combine modes. Measuring character ranges is what makes them in the engine.
#pragma once

#include <vector>

#include "drawing/gx_object.h"

namespace zelvor {

class GxGraphics;
class GxPath;

class GxRegion : public GxObject {
 public:
  GxRegion() : GxObject(&DeleteNativeRegion) {}
  GxRegion(GxRegion&&) = default;
  GxRegion& operator=(GxRegion&&) = default;

  Gdiplus::GpRegion* Handle() const { return static_cast<Gdiplus::GpRegion*>(GetNative()); }

  bool DeleteRegion() { return DeleteNative(); }
  // An infinite region, as GDI+ makes it.
  bool CreateRegion();
  bool CreateRegionRect(const Gdiplus::RectF& rect);
  bool CreateRegionRectI(const Gdiplus::Rect& rect);
  bool CreateRegionPath(const GxPath& path);
  // GDI+ copies the GDI region; the caller still owns it.
  bool CreateRegionHrgn(HRGN region);
  // From bytes that GetRegionData wrote.
  bool CreateRegionRgnData(GxBytes data);
  bool CloneRegion(GxRegion& target) const;

  bool SetInfinite();
  bool SetEmpty();
  bool CombineRegionRect(const Gdiplus::RectF& rect, Gdiplus::CombineMode mode);
  bool CombineRegionRectI(const Gdiplus::Rect& rect, Gdiplus::CombineMode mode);
  bool CombineRegionRegion(const GxRegion& other, Gdiplus::CombineMode mode);
  bool CombineRegionPath(const GxPath& path, Gdiplus::CombineMode mode);
  bool TranslateRegion(float dx, float dy);
  bool TranslateRegionI(int dx, int dy);
  bool TransformRegion(const GxMatrixElements& elements);

  // Bounds, emptiness and the GDI region are in the graphics' device space.
  Gdiplus::RectF GetRegionBounds(const GxGraphics& graphics) const;
  Gdiplus::Rect GetRegionBoundsI(const GxGraphics& graphics) const;
  UINT GetRegionDataSize() const;
  std::vector<unsigned char> GetRegionData() const;
  // A new GDI region the caller owns (DeleteObject); null on failure and for an infinite
  // region, which GDI cannot hold.
  HRGN GetRegionHRgn(const GxGraphics& graphics) const;
  bool IsEmptyRegion(const GxGraphics& graphics) const;
  bool IsInfiniteRegion(const GxGraphics& graphics) const;
  bool IsEqualRegion(const GxRegion& other, const GxGraphics& graphics) const;
  // Without a graphics, in the region's own coordinates.
  bool IsVisibleRegionPoint(float x, float y, const GxGraphics* graphics = nullptr) const;
  bool IsVisibleRegionPointI(int x, int y, const GxGraphics* graphics = nullptr) const;
  bool IsVisibleRegionRect(float x, float y, float width, float height, const GxGraphics* graphics = nullptr) const;
  bool IsVisibleRegionRectI(int x, int y, int width, int height, const GxGraphics* graphics = nullptr) const;
  // The region as horizontal bands of rectangles, after the transform.
  UINT GetRegionScansCount(const GxMatrixElements& transform = GxMatrixElements()) const;
  std::vector<Gdiplus::RectF> GetRegionScans(const GxMatrixElements& transform = GxMatrixElements()) const;
  std::vector<Gdiplus::Rect> GetRegionScansI(const GxMatrixElements& transform = GxMatrixElements()) const;

 private:
  static Gdiplus::GpStatus DeleteNativeRegion(void* handle) {
    return gdip::GdipDeleteRegion(static_cast<Gdiplus::GpRegion*>(handle));
  }
  bool Adopt(Gdiplus::GpStatus status, Gdiplus::GpRegion* region);
};

}  // namespace zelvor

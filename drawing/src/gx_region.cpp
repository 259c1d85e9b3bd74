/*
 * Creates GDI+ regions from shapes, HRGNs or saved data, changes them in place, and answers
 * questions about them. The create calls drop the old region first and then store the new one
 * through Adopt, so a failure leaves the object empty, whereas CloneRegion touches its target only
 * on success. Failed queries return zero, false, null or an empty list, which can also be genuine
 * answers. Calls taking a transform build a temporary matrix and stop if that fails.
 */
#include "drawing/gx_region.h"

#include <algorithm>

#include "drawing/gx_graphics.h"
#include "drawing/gx_path.h"
#include "gx_transform.h"

using namespace Gdiplus;

namespace zelvor {

namespace {

// Lets the visibility tests run without a graphics object, by passing GDI+ a null handle.
GpGraphics* HandleOf(const GxGraphics* graphics) { return graphics != nullptr ? graphics->Handle() : nullptr; }

// Reads the bands of a region into rectangles of either kind: GDI+ counts them first, then
// fills a buffer of that size.
template <typename RectT, typename Scans>
std::vector<RectT> ReadScans(GpRegion* region, const GxMatrixElements& transform, Scans scans) {
  std::vector<RectT> rects;
  GxScopedMatrix matrix(transform);
  // A matrix that could not be created must not reach the calls below.
  if (!GxStore(matrix.status())) return rects;
  UINT count = 0;
  // The count depends on the transform, so this call and the fill use the same matrix. A region
  // with no bands ends here, before a buffer is needed.
  if (!GxStore(gdip::GdipGetRegionScansCount(region, &count, matrix.get())) || count == 0) return rects;
  rects.resize(count);
  INT written = 0;
  if (!GxStore(scans(region, rects.data(), &written, matrix.get()))) return {};
  // Trims to what was really filled, within 0 and count: with a count of 3, written 2 gives 2
  // rectangles, 5 gives 3 and -1 gives 0.
  rects.resize(std::min<size_t>(std::max(written, 0), count));
  return rects;
}

}  // namespace

// Takes ownership of a newly created region only when its status is good. The caller has already
// cleared the old one.
bool GxRegion::Adopt(GpStatus status, GpRegion* region) {
  if (!GxStore(status)) return false;
  SetNative(region);
  return true;
}

bool GxRegion::CreateRegion() {
  SetNative(nullptr);
  GpRegion* region = nullptr;
  // Kept as its own statement because the order in which arguments are evaluated is not fixed:
  // inside the Adopt call, region could be read while still null.
  GpStatus status = gdip::GdipCreateRegion(&region);
  return Adopt(status, region);
}

bool GxRegion::CreateRegionRect(const RectF& rect) {
  SetNative(nullptr);
  GpRegion* region = nullptr;
  GpStatus status = gdip::GdipCreateRegionRect(&rect, &region);
  return Adopt(status, region);
}

bool GxRegion::CreateRegionRectI(const Rect& rect) {
  SetNative(nullptr);
  GpRegion* region = nullptr;
  GpStatus status = gdip::GdipCreateRegionRectI(&rect, &region);
  return Adopt(status, region);
}

bool GxRegion::CreateRegionPath(const GxPath& path) {
  SetNative(nullptr);
  GpRegion* region = nullptr;
  GpStatus status = gdip::GdipCreateRegionPath(path.Handle(), &region);
  return Adopt(status, region);
}

bool GxRegion::CreateRegionHrgn(HRGN source) {
  SetNative(nullptr);
  GpRegion* region = nullptr;
  GpStatus status = gdip::GdipCreateRegionHrgn(source, &region);
  return Adopt(status, region);
}

bool GxRegion::CreateRegionRgnData(GxBytes data) {
  SetNative(nullptr);
  // Empty data is reported as InvalidParameter without calling GDI+. The old region is already
  // gone by then.
  if (data.empty()) return GxStore(InvalidParameter);
  GpRegion* region = nullptr;
  GpStatus status =
      gdip::GdipCreateRegionRgnData(static_cast<const BYTE*>(data.data), static_cast<INT>(data.size), &region);
  return Adopt(status, region);
}

bool GxRegion::CloneRegion(GxRegion& target) const {
  GpRegion* copy = nullptr;
  if (!GxStore(gdip::GdipCloneRegion(Handle(), &copy))) return false;
  target.SetNative(copy);
  return true;
}

bool GxRegion::SetInfinite() { return GxStore(gdip::GdipSetInfinite(Handle())); }

bool GxRegion::SetEmpty() { return GxStore(gdip::GdipSetEmpty(Handle())); }

bool GxRegion::CombineRegionRect(const RectF& rect, CombineMode mode) {
  return GxStore(gdip::GdipCombineRegionRect(Handle(), &rect, mode));
}

bool GxRegion::CombineRegionRectI(const Rect& rect, CombineMode mode) {
  return GxStore(gdip::GdipCombineRegionRectI(Handle(), &rect, mode));
}

// The result replaces this region; other is only an operand.
bool GxRegion::CombineRegionRegion(const GxRegion& other, CombineMode mode) {
  return GxStore(gdip::GdipCombineRegionRegion(Handle(), other.Handle(), mode));
}

bool GxRegion::CombineRegionPath(const GxPath& path, CombineMode mode) {
  return GxStore(gdip::GdipCombineRegionPath(Handle(), path.Handle(), mode));
}

bool GxRegion::TranslateRegion(float dx, float dy) { return GxStore(gdip::GdipTranslateRegion(Handle(), dx, dy)); }

bool GxRegion::TranslateRegionI(int dx, int dy) { return GxStore(gdip::GdipTranslateRegionI(Handle(), dx, dy)); }

bool GxRegion::TransformRegion(const GxMatrixElements& elements) {
  GxScopedMatrix matrix(elements);
  if (!GxStore(matrix.status())) return false;
  return GxStore(gdip::GdipTransformRegion(Handle(), matrix.get()));
}

RectF GxRegion::GetRegionBounds(const GxGraphics& graphics) const {
  RectF bounds(0, 0, 0, 0);
  return GxStore(gdip::GdipGetRegionBounds(Handle(), graphics.Handle(), &bounds)) ? bounds : RectF(0, 0, 0, 0);
}

Rect GxRegion::GetRegionBoundsI(const GxGraphics& graphics) const {
  Rect bounds(0, 0, 0, 0);
  return GxStore(gdip::GdipGetRegionBoundsI(Handle(), graphics.Handle(), &bounds)) ? bounds : Rect(0, 0, 0, 0);
}

UINT GxRegion::GetRegionDataSize() const {
  UINT size = 0;
  return GxStore(gdip::GdipGetRegionDataSize(Handle(), &size)) ? size : 0;
}

std::vector<unsigned char> GxRegion::GetRegionData() const {
  std::vector<unsigned char> data(GetRegionDataSize());
  // A failed or zero size gives an empty vector, so the data call is skipped.
  if (data.empty()) return data;
  UINT written = 0;
  if (!GxStore(gdip::GdipGetRegionData(Handle(), data.data(), static_cast<UINT>(data.size()), &written)))
    return {};
  // The written count can only shorten the buffer: 60 bytes with 52 written keeps 52.
  data.resize(written < data.size() ? written : data.size());
  return data;
}

// On success the caller owns the HRGN and must free it with DeleteObject. Null can also stand for
// an infinite region.
HRGN GxRegion::GetRegionHRgn(const GxGraphics& graphics) const {
  HRGN region = nullptr;
  return GxStore(gdip::GdipGetRegionHRgn(Handle(), graphics.Handle(), &region)) ? region : nullptr;
}

// False means not empty or not known, since a failed call gives the same answer.
bool GxRegion::IsEmptyRegion(const GxGraphics& graphics) const {
  BOOL result = FALSE;
  return GxStore(gdip::GdipIsEmptyRegion(Handle(), graphics.Handle(), &result)) && result;
}

bool GxRegion::IsInfiniteRegion(const GxGraphics& graphics) const {
  BOOL result = FALSE;
  return GxStore(gdip::GdipIsInfiniteRegion(Handle(), graphics.Handle(), &result)) && result;
}

bool GxRegion::IsEqualRegion(const GxRegion& other, const GxGraphics& graphics) const {
  BOOL result = FALSE;
  return GxStore(gdip::GdipIsEqualRegion(Handle(), other.Handle(), graphics.Handle(), &result)) && result;
}

bool GxRegion::IsVisibleRegionPoint(float x, float y, const GxGraphics* graphics) const {
  BOOL result = FALSE;
  return GxStore(gdip::GdipIsVisibleRegionPoint(Handle(), x, y, HandleOf(graphics), &result)) && result;
}

bool GxRegion::IsVisibleRegionPointI(int x, int y, const GxGraphics* graphics) const {
  BOOL result = FALSE;
  return GxStore(gdip::GdipIsVisibleRegionPointI(Handle(), x, y, HandleOf(graphics), &result)) && result;
}

bool GxRegion::IsVisibleRegionRect(float x, float y, float width, float height, const GxGraphics* graphics) const {
  BOOL result = FALSE;
  return GxStore(gdip::GdipIsVisibleRegionRect(Handle(), x, y, width, height, HandleOf(graphics), &result)) &&
         result;
}

bool GxRegion::IsVisibleRegionRectI(int x, int y, int width, int height, const GxGraphics* graphics) const {
  BOOL result = FALSE;
  return GxStore(gdip::GdipIsVisibleRegionRectI(Handle(), x, y, width, height, HandleOf(graphics), &result)) &&
         result;
}

UINT GxRegion::GetRegionScansCount(const GxMatrixElements& transform) const {
  GxScopedMatrix matrix(transform);
  if (!GxStore(matrix.status())) return 0;
  UINT count = 0;
  return GxStore(gdip::GdipGetRegionScansCount(Handle(), &count, matrix.get())) ? count : 0;
}

// The rectangle type and the scan function must match, since ReadScans hands the function a buffer
// of that type.
std::vector<RectF> GxRegion::GetRegionScans(const GxMatrixElements& transform) const {
  return ReadScans<RectF>(Handle(), transform, gdip::GdipGetRegionScans);
}

std::vector<Rect> GxRegion::GetRegionScansI(const GxMatrixElements& transform) const {
  return ReadScans<Rect>(Handle(), transform, gdip::GdipGetRegionScansI);
}

}  // namespace zelvor

// Turning or scaling a transform about a point, for every class that has a transform.
#pragma once

#include "drawing/gx_common.h"

namespace zelvor {

// Prepend order: translate(P), the operation, translate(-P); append order: translate(-P),
// the operation, translate(P). Each step keeps the caller's order, so the point stays fixed
// either way. Stops at the first failing step.
template <typename Translate, typename Operation>
bool GxApplyAtPoint(float px, float py, Gdiplus::MatrixOrder order, Translate translate, Operation operation) {
  float sign = order == Gdiplus::MatrixOrderPrepend ? 1.0f : -1.0f;
  return translate(sign * px, sign * py, order) && operation(order) && translate(-sign * px, -sign * py, order);
}

// A GDI+ matrix that lives for one call.
class GxScopedMatrix {
 public:
  GxScopedMatrix() { status_ = gdip::GdipCreateMatrix(&matrix_); }
  explicit GxScopedMatrix(const GxMatrixElements& e) {
    status_ = gdip::GdipCreateMatrix2(e.m[0], e.m[1], e.m[2], e.m[3], e.m[4], e.m[5], &matrix_);
  }
  GxScopedMatrix(const GxScopedMatrix&) = delete;
  GxScopedMatrix& operator=(const GxScopedMatrix&) = delete;
  ~GxScopedMatrix() {
    if (matrix_ != nullptr) gdip::GdipDeleteMatrix(matrix_);
  }
  Gdiplus::GpMatrix* get() const { return matrix_; }
  Gdiplus::GpStatus status() const { return status_; }
  bool Read(GxMatrixElements* out) const { return GxStore(gdip::GdipGetMatrixElements(matrix_, out->m)); }

 private:
  Gdiplus::GpMatrix* matrix_ = nullptr;
  Gdiplus::GpStatus status_ = Gdiplus::Ok;
};

}  // namespace zelvor

// Shared ground of the drawing library: the GDI+ flat API, the thread's last-status word and
// a byte view for image data.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <gdiplus.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zelvor {

namespace gdip = Gdiplus::DllExports;

// Status of the most recent GDI+ call made through the library (0 = Ok). Each thread has its
// own: a status is only meaningful right after the call that set it, on the same thread, and
// reply threads draw message boxes while the UI thread paints.
extern thread_local int gxLastStatus;

// Records a GDI+ status and tells whether it was Ok.
inline bool GxStore(Gdiplus::GpStatus status) {
  gxLastStatus = static_cast<int>(status);
  return status == Gdiplus::Ok;
}

// The encoded bytes of an image (PNG, JPEG, ...), borrowed from the caller.
struct GxBytes {
  const void* data = nullptr;
  size_t size = 0;
  GxBytes() = default;
  GxBytes(const void* bytes, size_t count) : data(bytes), size(count) {}
  GxBytes(const std::vector<unsigned char>& bytes) : data(bytes.data()), size(bytes.size()) {}  // NOLINT
  bool empty() const { return data == nullptr || size == 0; }
};

// Format texts of the image encoders (the GUID of the format, as StringFromGUID2 writes it).
constexpr const char kGxPngFormat[] = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char kGxJpegFormat[] = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char kGxBmpFormat[] = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";

// A 2-D affine matrix as GDI+ stores it: m11, m12, m21, m22, dx, dy.
struct GxMatrixElements {
  float m[6] = {1, 0, 0, 1, 0, 0};
};

}  // namespace zelvor

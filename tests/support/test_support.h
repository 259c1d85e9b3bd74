// Helpers of the Windows tests that draw: a 32-bit DIB to draw into and read back, encoded
// test pictures, and the process's GDI object count. GDI+ must be running (each suite starts
// it for its whole run).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/memory_dib.h"
#include "drawing/drawing.h"

namespace zelvor {

// An off-screen DIB whose pixels read as 0x00RRGGBB.
class TestDib {
 public:
  TestDib(int width, int height) : dib_(width, height) {}
  HDC dc() const { return dib_.Dc(); }
  int width() const { return dib_.Width(); }
  int height() const { return dib_.Height(); }
  uint32_t Rgb(int x, int y) const { return dib_.Pixels()[y * width() + x] & 0xFFFFFF; }
  void Fill(uint32_t rgb);

 private:
  MemoryDib dib_;
};

// The pixel (0x00RRGGBB) at (x, y) of the 32-bit DIB section selected into a memory DC, once
// GDI has finished drawing into it; 0xDEADBEEF when the DC holds no DIB section.
uint32_t PixelOf(HDC dc, int x, int y);

// The pixel (0x00RRGGBB) the screen shows at point p of the window's client area.
uint32_t ScreenPixelOf(HWND window, POINT p);

// The process's GDI objects. Wine's GetGuiResources always answers 0, so there the live
// entries of the handle table are counted instead.
int CountGdiObjects();

// The process's committed private memory (what a leaked GDI+ object holds on to, pixels and
// all). Summed over the address space, since Wine leaves the private-bytes counter at 0.
size_t CommittedPrivateBytes();

// Encoded bytes of a width x height 32-bit ARGB picture whose pixels come from colorAt.
template <typename ColorAt>
std::vector<unsigned char> MakePicture(int width, int height, ColorAt colorAt, const char* format = kGxPngFormat) {
  GxBitmap bitmap;
  if (!bitmap.CreateBitmapFromScan0(width, height, PixelFormat32bppARGB)) return {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.BitmapSetPixel(x, y, colorAt(x, y));
  return bitmap.SaveImageToStream(format);
}

inline int RedOf(uint32_t c) { return (c >> 16) & 0xFF; }
inline int GreenOf(uint32_t c) { return (c >> 8) & 0xFF; }
inline int BlueOf(uint32_t c) { return c & 0xFF; }

// A channel-wise distance of two 0x00RRGGBB colours: the largest difference in one channel.
inline int ColourDistance(uint32_t a, uint32_t b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

}  // namespace zelvor

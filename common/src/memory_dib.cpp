/*
 * Builds a DC and a bitmap and selects one into the other; destruction in reverse order deselects
 * the bitmap before deleting it.
 */
#include "common/memory_dib.h"

namespace zelvor {
namespace {

HBITMAP CreateTopDownDib(int width, int height, std::uint32_t** pixels) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, so pixel (x, y) is at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *pixels = bitmap ? static_cast<std::uint32_t*>(bits) : nullptr;
  return bitmap;
}

}  // namespace

// pixels_ must stay declared before bitmap_, or its null initializer would overwrite the address
// stored here.
MemoryDib::MemoryDib(int width, int height)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(CreateTopDownDib(width, height, &pixels_)),
      selected_(dc_.Get(), bitmap_.Get()) {}

std::uint32_t* MemoryDib::Pixels() const {
  GdiFlush();
  return pixels_;
}

}  // namespace zelvor

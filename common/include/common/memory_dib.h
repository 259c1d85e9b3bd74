// A memory DC with a 32-bit DIB section selected into it: somewhere to draw off screen and
// read the pixels back. Rows run top-down; a pixel is 0xAARRGGBB.
#pragma once
#include <windows.h>

#include <cstdint>

#include "common/handles.h"

namespace zelvor {

class MemoryDib {
 public:
  MemoryDib(int width, int height);
  MemoryDib(const MemoryDib&) = delete;
  MemoryDib& operator=(const MemoryDib&) = delete;

  explicit operator bool() const { return pixels_ != nullptr; }
  HDC Dc() const { return dc_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixels, once GDI has finished the drawing it still holds back for this thread.
  std::uint32_t* Pixels() const;

 private:
  int width_;
  int height_;
  std::uint32_t* pixels_ = nullptr;
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  SelectScope selected_;
};

}  // namespace zelvor

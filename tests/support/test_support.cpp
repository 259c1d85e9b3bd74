/*
 * Reads pixels back from GDI surfaces and measures what the process holds, so that a test can
 * compare values before and after some work. Both pixel readers call GdiFlush before touching the
 * bits, because GDI may still hold batched drawing. ScreenPixelOf copies one pixel into a
 * temporary TestDib and reads it there.
 */
#include "test_support.h"

namespace zelvor {

void TestDib::Fill(uint32_t rgb) {
  uint32_t* pixels = dib_.Pixels();
  for (int i = 0; i < width() * height(); ++i) pixels[i] = rgb;
}

uint32_t PixelOf(HDC dc, int x, int y) {
  GdiFlush();
  DIBSECTION dib = {};
  if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr)
    return 0xDEADBEEF;
  // A positive height means bottom-up rows: with 10 rows, y = 0 is row 9 in memory.
  int row = dib.dsBmih.biHeight > 0 ? dib.dsBm.bmHeight - 1 - y : y;
  const auto* line = static_cast<const uint8_t*>(dib.dsBm.bmBits) + row * dib.dsBm.bmWidthBytes;
  return reinterpret_cast<const uint32_t*>(line)[x] & 0xFFFFFF;
}

uint32_t ScreenPixelOf(HWND window, POINT p) {
  TestDib dib(1, 1);
  HDC dc = GetDC(window);
  BitBlt(dib.dc(), 0, 0, 1, 1, dc, p.x, p.y, SRCCOPY);
  ReleaseDC(window, dc);
  GdiFlush();
  return dib.Rgb(0, 0);
}

int CountGdiObjects() {
  DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (count != 0) return static_cast<int>(count);
  // Wine: a handle whose upper word is 0 names table entry (low word) of any generation.
  int live = 0;
  for (ULONG_PTR handle = 1; handle <= 0xFFFF; ++handle)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0) ++live;
  return live;
}

size_t CommittedPrivateBytes() {
  size_t total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
    // Reserved address space, mapped files and loaded images are left out of the sum.
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break;  // the top of the address space
    at = next;
  }
  return total;
}

}  // namespace zelvor

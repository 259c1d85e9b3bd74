#include "skin/skin_primitives.h"

namespace zelvor {
bool DrawGlowText(GxGraphics&, const char*, const Gdiplus::RectF&, COLORREF, COLORREF, int, const char*, int, float,
                  Gdiplus::StringAlignment, Gdiplus::StringAlignment, int) {
  return false;
}
bool DrawOutlinedText(GxGraphics&, const char*, const Gdiplus::RectF&, COLORREF, COLORREF, int, const char*, int,
                      float, Gdiplus::StringAlignment, Gdiplus::StringAlignment, int) {
  return false;
}
}  // namespace zelvor

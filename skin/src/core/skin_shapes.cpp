#include <algorithm>

#include "skin/skin_primitives.h"

namespace zelvor {

namespace {

constexpr float kMinCornerRadius = 1.0f;
constexpr float kMaxCornerRadius = 100.0f;
constexpr int kWindowCornerSize = 5;

}  // namespace

Gdiplus::ARGB ToArgb(COLORREF color, int alpha) {
  return (static_cast<Gdiplus::ARGB>(alpha & 0xFF) << 24) | (static_cast<Gdiplus::ARGB>(GetRValue(color)) << 16) |
         (static_cast<Gdiplus::ARGB>(GetGValue(color)) << 8) | GetBValue(color);
}

COLORREF ToColorRef(Gdiplus::ARGB argb, int* alpha) {
  if (alpha != nullptr) *alpha = static_cast<int>(argb >> 24);
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

bool AddRoundRect(GxPath& path, float x, float y, float width, float height, float radius) {
  float r = std::clamp(radius, kMinCornerRadius, kMaxCornerRadius);
  bool ok = path.AddPathArc(x, y, r, r, 180, 90);
  ok &= path.AddPathArc(x + width - r, y, r, r, 270, 90);
  // The bottom-right arc is one pixel larger and one pixel further in, so that a stroked
  // frame closes on the pixel grid.
  ok &= path.AddPathArc(x + width - r - 1, y + height - r - 1, r + 1, r + 1, 0, 90);
  ok &= path.AddPathArc(x, y + height - r, r, r, 90, 90);
  ok &= path.ClosePathFigure();
  return ok;
}

bool AddTopRoundRect(GxPath& path, float x, float y, float width, float height, float radius) {
  bool ok = path.AddPathLine(x, y + height, x, y + radius);
  ok &= path.AddPathArc(x, y, radius, radius, 180, 90);
  ok &= path.AddPathLine(x + radius, y, x + width - radius, y);
  ok &= path.AddPathArc(x + width - radius, y, radius, radius, 270, 90);
  ok &= path.AddPathLine(x + width, y + radius, x + width, y + height);
  return ok;
}

bool AddCloseShape(GxPath& path, float x, float y, float width, float height, float radius) {
  bool ok = path.AddPathLine(x, y + height, x, y);
  ok &= path.AddPathLine(x, y, x + width - radius, y);
  ok &= path.AddPathArc(x + width - radius, y, radius, radius, 270, 90);
  ok &= path.AddPathLine(x + width, y + radius, x + width, y + height);
  return ok;
}

// Called by a full repaint, which draws the whole window next: the region is set without a
// redraw of its own, and only when the size changed it. Setting it never activates the
// window: the user may be typing in another one.
void ApplyRoundRegion(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  HRGN region = CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, kWindowCornerSize, kWindowCornerSize);
  if (region == nullptr) return;
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  const bool unchanged = current != nullptr && GetWindowRgn(hwnd, current) != ERROR && EqualRgn(current, region);
  if (current != nullptr) DeleteObject(current);
  // Once set, the region belongs to the window, which deletes it with the next region or
  // with itself; only a region that was refused or not needed is ours to delete.
  if (unchanged || !SetWindowRgn(hwnd, region, FALSE)) DeleteObject(region);
}

}  // namespace zelvor

// The translucent background that edits and statics are given through WM_CTLCOLOR*: what lies
// under the control in its owner's back buffer, whitened by the control alpha.
#include "skin/skin_controls.h"

#include "common/handles.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

// The control's client area in its window coordinates: the pattern brush is aligned to the
// client DC the control paints with.
RECT ClientRectInWindow(HWND control) {
  RECT window = {}, client = {};
  GetWindowRect(control, &window);
  GetClientRect(control, &client);
  POINT origin = {0, 0};
  ClientToScreen(control, &origin);
  const int left = origin.x - window.left;
  const int top = origin.y - window.top;
  return {left, top, left + client.right, top + client.bottom};
}

bool OwnerHasBackBuffer(HWND control) {
  SkinRegistryLock lock;
  const SkinWindowRecord* owner = SkinRecordAt(FindOwningSkinWindow(control));
  return owner != nullptr && owner->backBufferDc != nullptr;
}

}  // namespace

HBITMAP MakeEditBackgroundBitmap(HWND control) {
  const RECT area = ClientRectInWindow(control);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0 || !OwnerHasBackBuffer(control)) return nullptr;
  MemoryDcScope snapshot(CaptureChildBackground(control, area));
  if (!snapshot) return nullptr;
  {
    GxGraphics graphics;
    GxSolidBrush veil;
    if (graphics.CreateFromHDC(snapshot.Get()) && veil.CreateSolidFill(ToArgb(kWhite, skinOptions.controlAlpha))) {
      graphics.FillRectangleI(veil, 0, 0, width, height);
    }
  }
  // A bitmap of its own, so that the snapshot DC can go while the brush lives on.
  HBITMAP bitmap = CreateCompatibleBitmap(snapshot.Get(), width, height);
  UniqueMemoryDc copy(CreateCompatibleDC(nullptr));
  if (!bitmap || !copy) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  {
    SelectScope selected(copy.Get(), bitmap);
    BitBlt(copy.Get(), 0, 0, width, height, snapshot.Get(), 0, 0, SRCCOPY);
  }
  return bitmap;
}

}  // namespace zelvor

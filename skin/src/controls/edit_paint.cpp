// What the skin draws of an edit: the frame band with its border, and the veiled picture
// under the client area (the erase and the WM_CTLCOLOR* pattern). Each is composed in one
// snapshot of the owner's picture and reaches the screen with one blit, so typing does not
// flicker.
#include <cmath>

#include "common/handles.h"
#include "controls/child_install.h"
#include "controls/control_canvas.h"
#include "skin/skin_controls.h"
#include "skin/skin_edits.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

constexpr int kHotOuterWhiteAlpha = 60;
constexpr int kHotOuterThemeAlpha = 90;
constexpr int kFocusedBorderAlpha = 180;
constexpr int kNormalBorderAlpha = 80;

// The entry's focus; false for an edit without an entry.
bool EntryFocused(HWND edit) {
  SkinRegistryLock lock;
  const EditEntry* entry = FindChildEntry(edit, &SkinWindowRecord::edits);
  return entry && entry->focused;
}

bool OwnerHasBackBuffer(HWND control) {
  SkinRegistryLock lock;
  const SkinWindowRecord* owner = SkinRecordAt(FindOwningSkinWindow(control));
  return owner != nullptr && owner->backBufferDc != nullptr;
}

void DrawFrame(GxGraphics& graphics, COLORREF color, int alpha, int x, int y, int width, int height) {
  GxPen pen;
  if (pen.CreatePen1(ToArgb(color, alpha))) graphics.DrawRectangleI(pen, x, y, width, height);
}

}  // namespace

RECT EditClientRectInWindow(HWND edit) {
  const SIZE window = WindowSize(edit);
  RECT client = {};
  GetClientRect(edit, &client);
  const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
  // The system's bars are as thick as its metrics say.
  const int barHeight = (style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  const int barWidth = (style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  const int top = static_cast<int>(std::floor((window.cy - (client.bottom + barHeight)) / 2.0));
  const int left = static_cast<int>(std::floor((window.cx - (client.right + barWidth)) / 2.0));
  return {left, top, left + client.right, top + client.bottom};
}

EditBorder EditBorderKind(HWND edit) {
  if (GetWindowLongPtrW(edit, GWL_STYLE) & WS_BORDER) return kEditLineBorder;
  const LONG_PTR edges = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
  return (GetWindowLongPtrW(edit, GWL_EXSTYLE) & edges) ? kEditEdgeBorder : kEditNoBorder;
}

void DrawEditBorder(HWND edit, GxGraphics& graphics, std::optional<bool> focused, std::optional<bool> hot) {
  if (FindOwningSkinWindow(edit) == 0) return;
  const bool isFocused = focused.has_value() ? *focused : EntryFocused(edit);
  const SIZE size = WindowSize(edit);
  if (hot.value_or(false) && EditBorderKind(edit) == kEditEdgeBorder) {
    DrawFrame(graphics, kWhite, kHotOuterWhiteAlpha, 0, 0, size.cx - 1, size.cy - 1);
    DrawFrame(graphics, skinThemeColor, kHotOuterThemeAlpha, 0, 0, size.cx - 1, size.cy - 1);
    DrawFrame(graphics, skinThemeColor, kFocusedBorderAlpha, 1, 1, size.cx - 3, size.cy - 3);
    return;
  }
  if (isFocused)
    DrawFrame(graphics, skinThemeColor, kFocusedBorderAlpha, 0, 0, size.cx - 1, size.cy - 1);
  else
    DrawFrame(graphics, kBlack, kNormalBorderAlpha, 0, 0, size.cx - 1, size.cy - 1);
}

void PaintEditFrame(HWND edit, std::optional<bool> focused, std::optional<bool> hot) {
  const bool isFocused = focused.has_value() ? *focused : EntryFocused(edit);
  const bool isHot = hot.value_or(false);
  const SIZE size = WindowSize(edit);
  const RECT client = EditClientRectInWindow(edit);
  MemoryDcScope image(CaptureChildBackground(edit, {0, 0, size.cx, size.cy}));
  if (!image) return;
  {
    GxGraphics graphics;
    if (!graphics.CreateFromHDC(image.Get())) return;
    VeilBorderRing(graphics, size, client);
    if (EditBorderKind(edit) != kEditNoBorder) DrawEditBorder(edit, graphics, isFocused, isHot);
  }
  HDC screen = GetWindowDC(edit);
  if (screen == nullptr) return;
  ExcludeClipRect(screen, client.left, client.top, client.right, client.bottom);
  BitBlt(screen, 0, 0, size.cx, size.cy, image.Get(), 0, 0, SRCCOPY);
  CommitWindowToFrameKeyed(edit, image.Get(), kKeyColor);
  ReleaseDC(edit, screen);
}

void EraseEditBackground(HWND edit, HDC dc, bool intoGivenDc) {
  const RECT client = EditClientRectInWindow(edit);
  MemoryDcScope image(MakeTranslucentBackground(edit));
  if (!image) return;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (intoGivenDc) {
    BitBlt(dc, 0, 0, width, height, image.Get(), 0, 0, SRCCOPY);
    return;
  }
  if (HDC screen = GetWindowDC(edit)) {
    BitBlt(screen, client.left, client.top, width, height, image.Get(), 0, 0, SRCCOPY);
    ReleaseDC(edit, screen);
  }
}

HBITMAP MakeEditBackgroundBitmap(HWND control) {
  // Until the owner has painted there is no picture to show through.
  if (!OwnerHasBackBuffer(control)) return nullptr;
  const RECT client = EditClientRectInWindow(control);
  MemoryDcScope image(MakeTranslucentBackground(control));
  if (!image) return nullptr;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // A device-dependent bitmap of its own, so that the snapshot can go while the brush lives.
  HBITMAP bitmap = CreateCompatibleBitmap(image.Get(), width, height);
  UniqueMemoryDc copy(CreateCompatibleDC(nullptr));
  if (!bitmap || !copy) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  {
    SelectScope selected(copy.Get(), bitmap);
    BitBlt(copy.Get(), 0, 0, width, height, image.Get(), 0, 0, SRCCOPY);
  }
  return bitmap;
}

}  // namespace zelvor

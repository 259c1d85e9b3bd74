#include "skin/skin_primitives.h"

#include <commctrl.h>

#include <cstdlib>

#include "common/handles.h"

namespace zelvor {

namespace {

constexpr float kContainerFaceRadius = 5.0f;
// A group box's frame runs from 5 pixels below its top (the caption's middle) to its bottom.
constexpr float kGroupBoxFaceTop = 5.0f;
constexpr float kGroupBoxFaceHeightLoss = 6.0f;

// The registry index a control's painting belongs to: its owner ("Kj_FuID" for toolbars,
// else "Hw_FuID"), or its own record for a top-level window.
int PaintOwnerIndex(HWND hwnd, bool useToolbarOwner) {
  if (useToolbarOwner) return static_cast<int>(GetSkinProp(hwnd, kPropToolbarOwner));
  if (LONG_PTR owner = GetSkinProp(hwnd, kPropOwner)) return static_cast<int>(owner);
  return static_cast<int>(GetSkinProp(hwnd, kPropIndex));
}

POINT ScreenOriginOfClient(HWND hwnd) {
  POINT origin = {0, 0};
  ClientToScreen(hwnd, &origin);
  return origin;
}

// The nearest container, from the control itself up to its owner window, that has a face.
// Use under the caller's SkinRegistryLock.
bool FindFacedContainer(const SkinWindowRecord& owner, HWND control, ContainerEntry* found) {
  for (HWND window = control; window != nullptr && window != owner.hwnd; window = GetAncestor(window, GA_PARENT)) {
    for (const ContainerEntry& container : owner.containers) {
      if (container.hwnd != window || container.fillColor == 0) continue;
      *found = container;
      return true;
    }
  }
  return false;
}

// Lays the container's tint over a capture whose origin is captureOrigin (screen).
void PaintContainerFace(HDC dc, const ContainerEntry& container, POINT captureOrigin) {
  RECT client = {};
  GetClientRect(container.hwnd, &client);
  float width = static_cast<float>(client.right);
  float height = static_cast<float>(client.bottom);
  POINT containerOrigin = ScreenOriginOfClient(container.hwnd);
  GxGraphics graphics;
  if (!graphics.CreateFromHDC(dc)) return;
  graphics.TranslateWorldTransform(static_cast<float>(containerOrigin.x - captureOrigin.x),
                                   static_cast<float>(containerOrigin.y - captureOrigin.y));
  GxSolidBrush brush;
  brush.CreateSolidFill(ToArgb(container.fillColor, container.fillAlpha));
  GxPath shape;
  shape.CreatePath();
  if (container.kind == kContainerGroupBox) {
    AddRoundRect(shape, 0, kGroupBoxFaceTop, width, height - kGroupBoxFaceHeightLoss, kContainerFaceRadius);
  } else if (container.kind == kContainerTab) {
    RECT body = TabBodyRect(container.hwnd);
    AddRoundRect(shape, static_cast<float>(body.left), static_cast<float>(body.top),
                 static_cast<float>(body.right - body.left), static_cast<float>(body.bottom - body.top),
                 kContainerFaceRadius);
  } else {
    shape.AddPathRectangle(0, 0, width, height);
  }
  graphics.FillPath(brush, shape);
}

// A window of the desktop's, such as the list a drop-down combo box drops: it floats over its
// owner window ("Hw_FuID") rather than lying in it.
bool FloatsOverOwner(HWND hwnd, const SkinWindowRecord& owner) {
  return hwnd != owner.hwnd && GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow();
}

// What the owner's back buffer shows under a floating window at rect (the window's
// coordinates), into dc; where the window reaches past the back buffer, its picture's
// average colour. Use under the caller's SkinRegistryLock.
void CopyFloatingBackground(HDC dc, HWND hwnd, const RECT& rect, const SkinWindowRecord& owner) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  {
    UniqueBrush average(CreateSolidBrush(owner.backgroundAverageColor));
    const RECT all = {0, 0, width, height};
    FillRect(dc, &all, average.Get());
  }
  BITMAP buffer = {};
  if (owner.backBufferDc == nullptr ||
      GetObjectW(GetCurrentObject(owner.backBufferDc, OBJ_BITMAP), sizeof buffer, &buffer) != sizeof buffer)
    return;
  RECT window = {};
  RECT ownerWindow = {};
  GetWindowRect(hwnd, &window);
  GetWindowRect(owner.hwnd, &ownerWindow);
  // The captured rectangle in back-buffer coordinates, cut to the buffer.
  RECT source = rect;
  OffsetRect(&source, window.left - ownerWindow.left, window.top - ownerWindow.top);
  const RECT bufferRect = {0, 0, buffer.bmWidth, std::abs(buffer.bmHeight)};
  RECT shown = {};
  if (!IntersectRect(&shown, &source, &bufferRect)) return;
  BitBlt(dc, shown.left - source.left, shown.top - source.top, shown.right - shown.left, shown.bottom - shown.top,
         owner.backBufferDc, shown.left, shown.top, SRCCOPY);
}

}  // namespace

HDC CaptureChildBackground(HWND hwnd, const RECT& rect) {
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  // The lock only while the owner and its faced container are looked up: the face of a tab
  // control is placed by asking the control, a message that must not be sent under it.
  HDC backBuffer = nullptr;
  ContainerEntry container;
  bool faced = false;
  {
    SkinRegistryLock lock;
    SkinWindowRecord* owner = SkinRecordAt(FindOwningSkinWindow(hwnd));
    if (owner == nullptr) {
      // A window floating over its owner stands on the owner's picture where it lies.
      SkinWindowRecord* floatsOver = OwnerRecordOfChild(hwnd);
      if (floatsOver == nullptr || !FloatsOverOwner(hwnd, *floatsOver)) return nullptr;
      HDC dc = CreateMemoryDc32(width, height);
      if (dc != nullptr) CopyFloatingBackground(dc, hwnd, rect, *floatsOver);
      return dc;
    }
    backBuffer = owner->backBufferDc;
    faced = FindFacedContainer(*owner, hwnd, &container);
  }
  HDC dc = CreateMemoryDc32(width, height);
  if (dc == nullptr) return nullptr;
  // The back buffer holds the window as painted without any control, so what it shows at
  // the control's place is what the control stands on.
  if (backBuffer != nullptr) {
    RECT place = ChildRectInOwnerWindow(hwnd);
    BitBlt(dc, 0, 0, width, height, backBuffer, place.left + rect.left, place.top + rect.top, SRCCOPY);
  }
  if (faced) {
    RECT window = {};
    GetWindowRect(hwnd, &window);
    PaintContainerFace(dc, container, {window.left + rect.left, window.top + rect.top});
  }
  return dc;
}

namespace {

// Copies into the owner's frame copy at the control's place, through `blit` (frame, place),
// with the control's own shown children clipped out: they paint themselves into it.
template <typename Blit>
void CommitToFrame(HWND hwnd, bool useToolbarOwner, bool useWindowRect, Blit blit) {
  SkinRegistryLock lock;
  SkinWindowRecord* owner = SkinRecordAt(PaintOwnerIndex(hwnd, useToolbarOwner));
  // A window floating over the owner window is no part of its picture.
  if (owner == nullptr || owner->frameCopyDc == nullptr || FloatsOverOwner(hwnd, *owner)) return;
  RECT place = useWindowRect ? ChildRectInOwnerWindow(hwnd) : ChildRectInOwnerClient(hwnd);
  HDC frame = owner->frameCopyDc;
  int saved = SaveDC(frame);
  for (HWND child = FindWindowExW(hwnd, nullptr, nullptr, nullptr); child != nullptr;
       child = FindWindowExW(hwnd, child, nullptr, nullptr)) {
    if (!IsChildShown(child)) continue;
    RECT inner = ChildRectInParent(child);
    OffsetRect(&inner, place.left, place.top);
    ExcludeClipRect(frame, inner.left, inner.top, inner.right, inner.bottom);
  }
  blit(frame, place);
  RestoreDC(frame, saved);
}

// TransparentBlt between two DIB sections skips a key pixel only when its alpha is 0 (GDI+
// drawing leaves 0xFF there): make every key pixel of the DC's DIB section transparent.
void ClearKeyAlpha(HDC dc, COLORREF key) {
  DIBSECTION dib = {};
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  if (GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr ||
      dib.dsBm.bmBitsPixel != 32)
    return;
  GdiFlush();
  const DWORD rgb = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
  auto* pixels = static_cast<DWORD*>(dib.dsBm.bmBits);
  const size_t count = static_cast<size_t>(dib.dsBm.bmWidth) * static_cast<size_t>(std::abs(dib.dsBm.bmHeight));
  for (size_t i = 0; i < count; ++i)
    if ((pixels[i] & 0xFFFFFF) == rgb) pixels[i] = rgb;
}

}  // namespace

void CommitChildToFrame(HWND hwnd, HDC dc, bool useToolbarOwner, bool useWindowRect) {
  if (dc == nullptr) return;
  CommitToFrame(hwnd, useToolbarOwner, useWindowRect, [&](HDC frame, const RECT& place) {
    BitBlt(frame, place.left, place.top, place.right - place.left, place.bottom - place.top, dc, 0, 0, SRCCOPY);
  });
}

void CommitClientToFrame(HWND hwnd, HDC dc) {
  if (dc == nullptr) return;
  POINT client = {0, 0};
  ClientToScreen(hwnd, &client);
  RECT window = {};
  GetWindowRect(hwnd, &window);
  const SIZE size = ClientSize(hwnd);
  CommitToFrame(hwnd, false, false, [&](HDC frame, const RECT& place) {
    BitBlt(frame, place.left + client.x - window.left, place.top + client.y - window.top, size.cx, size.cy, dc, 0, 0,
           SRCCOPY);
  });
}

void CommitWindowToFrameKeyed(HWND hwnd, HDC dc, COLORREF key, bool useToolbarOwner) {
  if (dc == nullptr) return;
  ClearKeyAlpha(dc, key);
  CommitToFrame(hwnd, useToolbarOwner, true, [&](HDC frame, const RECT& place) {
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    TransparentBlt(frame, place.left, place.top, width, height, dc, 0, 0, width, height, key);
  });
}

void PaintFromFrameCopy(HWND hwnd, bool useToolbarOwner, bool useForeignClip, HDC dc) {
  HDC frame = nullptr;
  HWND ownerWindow = nullptr;
  {
    SkinRegistryLock lock;
    SkinWindowRecord* owner = SkinRecordAt(PaintOwnerIndex(hwnd, useToolbarOwner));
    if (owner == nullptr || owner->frameCopyDc == nullptr) return;
    frame = owner->frameCopyDc;
    ownerWindow = owner->hwnd;
  }
  bool ownDc = dc == nullptr;
  HDC target = useForeignClip ? GetClippedDcForeign(hwnd, dc) : GetClippedDc(hwnd, dc);
  if (target == nullptr) return;
  // The window's client area, placed in the owner's client coordinates (the frame copy's).
  POINT origin = ScreenOriginOfClient(hwnd);
  POINT ownerOrigin = ScreenOriginOfClient(ownerWindow);
  RECT client = {};
  GetClientRect(hwnd, &client);
  BitBlt(target, 0, 0, client.right, client.bottom, frame, origin.x - ownerOrigin.x, origin.y - ownerOrigin.y,
         SRCCOPY);
  if (ownDc) ReleaseDC(hwnd, target);
}

void MarkBackgroundsStale(HWND hwnd, bool containersOnly) {
  SkinRegistryLock lock;
  int index = static_cast<int>(GetSkinProp(hwnd, kPropIndex));
  SkinWindowRecord* record = SkinRecordAt(index);
  if (record == nullptr || record->hwnd != hwnd) return;
  ++record->pictureGeneration;
  for (ContainerEntry& container : record->containers) container.backgroundStale = container.childrenMoved = true;
  if (containersOnly) return;
  for (ToolbarEntry& toolbar : record->toolbars) toolbar.needsRepaint = true;
  for (LabelEntry& label : record->labels) label.needsRepaint = true;
  for (ListEntry& list : record->lists) list.needsRepaint = true;
  for (AuxiliaryWindow& window : SkinAuxiliaryWindows())
    if (window.hwnd != nullptr && GetSkinProp(window.hwnd, kPropOwner) == index) window.needsRepaint = true;
}

RECT TabBodyRect(HWND tab, int itemIndex) {
  RECT client = {};
  GetClientRect(tab, &client);
  RECT item = {};
  SendMessageW(tab, TCM_GETITEMRECT, itemIndex, reinterpret_cast<LPARAM>(&item));
  int rows = static_cast<int>(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0));
  int tabHeight = item.bottom - item.top;
  int tabWidth = item.right - item.left;
  LONG_PTR style = GetWindowLongPtrW(tab, GWL_STYLE);
  bool vertical = (style & TCS_VERTICAL) != 0;
  // TCS_RIGHT and TCS_BOTTOM are the same bit: its meaning follows TCS_VERTICAL.
  bool farSide = (style & TCS_BOTTOM) != 0;
  if (!vertical && !farSide) return {0, tabHeight * rows + 1, client.right, client.bottom};
  if (!vertical) return {0, 0, client.right, client.bottom - tabHeight * rows - 1};
  if (!farSide) return {tabWidth * rows + 1, 0, client.right, client.bottom};
  return {0, 0, client.right - tabWidth * rows - 1, client.bottom};
}

}  // namespace zelvor

/*
 * Creates 32-bit bitmaps with memory DCs to draw into, and pushes finished pictures to layered
 * windows. A DC entered in the table is owned by it until ReleaseMemoryDc or ReleaseAllMemoryDcs
 * takes the entry out; whoever removes the entry does the deleting. The table is touched only
 * under its mutex, while the GDI deletions run after the lock is dropped. The remaining functions
 * switch and query the extended styles that layered windows need.
 */
#include <mutex>
#include <unordered_map>

#include "skin/skin_primitives.h"
#include "skin_teardown.h"

namespace zelvor {

namespace {

struct MemoryDcEntry {
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousObject = nullptr;
};

// The MemoryDcRegistry. Capture DCs are made and released on whichever thread paints, so
// the table has its own lock.
std::mutex& MemoryDcMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<HDC, MemoryDcEntry>& MemoryDcs() {
  static std::unordered_map<HDC, MemoryDcEntry> dcs;
  return dcs;
}

// Puts the original object back first, because GDI does not delete a bitmap that is still selected
// into a DC. What gets deleted is whatever was selected at that moment.
void DeleteMemoryDc(HDC dc, const MemoryDcEntry& entry) {
  HGDIOBJ selected = SelectObject(dc, entry.previousObject);
  if (selected != nullptr) DeleteObject(selected);
  DeleteDC(dc);
}

}  // namespace

HBITMAP CreateDib32(int width, int height, void** bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A positive height makes the bitmap bottom-up: the first row in memory is the lowest row of the
  // picture.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bits != nullptr) *bits = pixels;
  return bitmap;
}

void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previousObject) {
  if (dc == nullptr) return;
  std::lock_guard<std::mutex> lock(MemoryDcMutex());
  MemoryDcs()[dc] = MemoryDcEntry{bitmap, previousObject};
}

bool ReleaseMemoryDc(HDC dc) {
  if (dc == nullptr) return false;
  MemoryDcEntry entry;
  {
    std::lock_guard<std::mutex> lock(MemoryDcMutex());
    auto found = MemoryDcs().find(dc);
    if (found == MemoryDcs().end()) return false;
    entry = found->second;
    // Erasing under the lock lets only one of two threads releasing the same DC reach the
    // deletion; the other gets false.
    MemoryDcs().erase(found);
  }
  DeleteMemoryDc(dc, entry);
  return true;
}

HDC CreateMemoryDc32(int width, int height) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  HBITMAP bitmap = CreateDib32(width, height);
  if (bitmap == nullptr) {
    DeleteDC(dc);
    return nullptr;
  }
  // SelectObject runs while the arguments are evaluated, so the entry records the object that the
  // new bitmap displaced.
  RegisterMemoryDc(dc, bitmap, SelectObject(dc, bitmap));
  return dc;
}

int MemoryDcCount() {
  std::lock_guard<std::mutex> lock(MemoryDcMutex());
  return static_cast<int>(MemoryDcs().size());
}

void ReleaseAllMemoryDcs() {
  std::unordered_map<HDC, MemoryDcEntry> dcs;
  {
    std::lock_guard<std::mutex> lock(MemoryDcMutex());
    dcs.swap(MemoryDcs());
  }
  for (const auto& [dc, entry] : dcs) DeleteMemoryDc(dc, entry);
}

bool UpdateLayered(HWND hwnd, HDC sourceDc, int alpha, std::optional<SkinRect> place, POINT source) {
  if (sourceDc == nullptr) {
    SkinRegistryLock lock;
    if (SkinWindowRecord* record = SkinRecordAt(FindSkinWindow(hwnd))) sourceDc = record->backBufferDc;
  }
  if (!place) {
    RECT window = {};
    GetWindowRect(hwnd, &window);
    place = SkinRect{window.left, window.top, window.right - window.left, window.bottom - window.top};
  }
  POINT position = {place->x, place->y};
  SIZE size = {place->width, place->height};
  // AC_SRC_ALPHA expects premultiplied pixels, and alpha scales them once more: at 128 an opaque
  // pixel shows at about half strength.
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(alpha), AC_SRC_ALPHA};
  return UpdateLayeredWindow(hwnd, nullptr, &position, &size, sourceDc, &source, 0, &blend, ULW_ALPHA) != FALSE;
}

void MakeLayered(HWND hwnd, bool clickThrough) {
  LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  if (!clickThrough) {
    if ((style & WS_EX_LAYERED) == 0) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED);
  } else if ((style & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == 0) {
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED | WS_EX_TRANSPARENT);
  }
}

void RemoveLayered(HWND hwnd) {
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
}

bool IsClickThrough(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0; }

}  // namespace zelvor

// Painting containers: the full paint over a captured background, the group box's double
// frame with its caption cut into it, and plain containers' frames.
#include <cmath>
#include <utility>
#include <vector>

#include "common/handles.h"
#include "containers/container_shapes.h"
#include "skin/skin_containers.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

// A group box's frame runs from the middle of its caption (5 pixels down) to its bottom.
constexpr float kGroupFrameTop = 5;
constexpr float kGroupFrameCorner = 5;
constexpr float kGroupInnerCorner = 3;
// Both frames pair a faint black outer line with a white inner line one pixel further in.
constexpr int kGroupOuterAlpha = 40;
constexpr int kGroupInnerAlpha = 90;
// The caption sits 10 pixels in from the side its alignment names, one pixel below the top,
// its box three pixels taller than the font; the fill under it starts at the frame.
constexpr int kCaptionInset = 10;
constexpr int kCaptionTop = 1;
constexpr int kCaptionExtraHeight = 3;
// Counted from the top of the caption box: 1 + 4 = 5, the height of the outer frame line.
constexpr int kCaptionFillOffset = 4;

constexpr float kPlainOuterCorner = 5;
constexpr float kPlainInnerCorner = 3;
constexpr int kPlainOuterAlpha = 40;
constexpr int kPlainInnerAlpha = 100;

// BS_CENTER is BS_LEFT and BS_RIGHT together, so the test for both bits has to come before the
// test for left alone. With a width of 200 and a caption of 60, centred gives 70, left gives 10
// and right gives 130.
int CaptionX(HWND groupBox, int width, int captionWidth) {
  const LONG_PTR style = GetWindowLongPtrW(groupBox, GWL_STYLE);
  const bool left = (style & BS_LEFT) != 0;
  const bool right = (style & BS_RIGHT) != 0;
  if (left && right) return (width - captionWidth) / 2;
  if (left) return kCaptionInset;
  return width - captionWidth - kCaptionInset;
}

// The sizes are reduced because a one-pixel line is drawn on its end coordinate: at a width of 100
// the outer line runs from 0 to 99 and the inner one from 1 to 98, both inside the client area.
void PaintPlainFrame(HDC dc, int width, int height) {
  GxGraphics graphics;
  if (!graphics.CreateFromHDC(dc)) return;
  StrokeRoundRect(graphics, 0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1), kPlainOuterCorner,
                  ToArgb(kFrameBlack, kPlainOuterAlpha));
  StrokeRoundRect(graphics, 1, 1, static_cast<float>(width - 3), static_cast<float>(height - 3), kPlainInnerCorner,
                  ToArgb(kFrameWhite, kPlainInnerAlpha));
}

// The owner's back buffer under the caption box: the frame lines do not run through it.
void RestoreUnderCaption(HDC dc, HWND groupBox, const RECT& box) {
  // The lock covers just the lookup of the handle; the copy runs after it is released. Without an
  // owner or a back buffer the caption area keeps the frame lines.
  HDC backBuffer = nullptr;
  {
    SkinRegistryLock lock;
    const SkinWindowRecord* owner = SkinRecordAt(FindOwningSkinWindow(groupBox));
    backBuffer = owner ? owner->backBufferDc : nullptr;
  }
  if (!backBuffer) return;
  const RECT place = ChildRectInOwnerWindow(groupBox);
  BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, backBuffer, place.left + box.left,
         place.top + box.top, SRCCOPY);
}

// The owner's entry for the container window itself, found under the caller's lock: a
// position in the list may since have gone to another container.
template <typename Record>
auto* EntryOfContainer(Record& owner, HWND container) {
  // The pointer type follows Record, so a const owner yields a const entry and a writable owner
  // one that can be updated. The result may be used only while the caller's lock is held; to go on
  // after that, copy the entry.
  decltype(owner.containers.At(0)) found = nullptr;
  for (auto& entry : owner.containers)
    if (container != nullptr && entry.hwnd == container) found = &entry;
  return found;
}

// The kind is tested before the framed flag, so a group box or tab control ignores that flag. A
// plain container without a frame adds nothing, and the captured background stands as its picture.
void DrawContainer(const SkinWindowRecord& owner, const ContainerEntry& container, HDC dc, SIZE size) {
  if (container.kind == kContainerGroupBox)
    PaintGroupBox(owner, container.hwnd, dc);
  else if (container.kind == kContainerTab)
    PaintTabControl(container.hwnd, dc);
  else if (container.framed)
    PaintPlainFrame(dc, size.cx, size.cy);
}

// GW_HWNDNEXT walks down the z-order among siblings. The walk starts after the upper window, so a
// window does not count as below itself.
bool IsBelow(HWND lower, HWND upper) {
  for (HWND next = GetWindow(upper, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT))
    if (next == lower) return true;
  return false;
}

}  // namespace

// Adds to a control's captured background the painted sibling containers that lie under it. The
// entries are copied under the lock and drawn after it is released, so the painting does not hold
// up the registry.
void DrawContainersBehind(HWND control, HDC capture, const RECT& rect) {
  const SkinWindowRecord* owner = OwningSkinRecord(control);
  std::vector<ContainerEntry> behind;
  {
    SkinRegistryLock lock;
    if (!owner) return;
    for (int i = 1; i <= owner->containers.Count(); ++i) {
      const ContainerEntry& c = owner->containers[i];
      if (c.hwnd && c.painted && GetParent(c.hwnd) == GetParent(control) && IsBelow(c.hwnd, control))
        behind.push_back(c);
    }
  }
  RECT area = rect;
  // Control and containers are compared in screen coordinates, the one system they share.
  MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&area), 2);
  for (const ContainerEntry& container : behind) {
    RECT place = {}, overlap = {};
    GetWindowRect(container.hwnd, &place);
    if (!IsChildShown(container.hwnd) || !IntersectRect(&overlap, &area, &place)) continue;
    // The container is drawn at full size even when a small part is needed, because its frame and
    // caption are placed from its own edges.
    const SIZE size = ClientSize(container.hwnd);
    MemoryDcScope image(CaptureChildBackground(container.hwnd, {0, 0, size.cx, size.cy}));
    if (!image) continue;
    DrawContainer(*owner, container, image.Get(), size);
    // With the area starting at 100 and the container at 80, the overlap starts at 100: column 20
    // of the container's image lands in column 0 of the capture.
    BitBlt(capture, overlap.left - area.left, overlap.top - area.top, overlap.right - overlap.left,
           overlap.bottom - overlap.top, image.Get(), overlap.left - place.left, overlap.top - place.top, SRCCOPY);
  }
}

void StrokeRoundRect(GxGraphics& graphics, float x, float y, float width, float height, float corner,
                     Gdiplus::ARGB color) {
  GxPath path;
  GxPen pen;
  if (path.CreatePath() && AddRoundRect(path, x, y, width, height, corner) && pen.CreatePen1(color))
    graphics.DrawPath(pen, path);
}

// Looks the entry up through the owner and index stored on the window, and copies it out so the
// caller needs no lock. On false, neither output is written; ownerIndex may be null, entry may
// not.
bool ContainerEntryOf(HWND container, ContainerEntry* entry, int* ownerIndex) {
  SkinRegistryLock lock;
  const int owner = static_cast<int>(GetSkinProp(container, kPropOwner));
  SkinWindowRecord* record = SkinRecordAt(owner);
  const ContainerEntry* found =
      record ? record->containers.At(static_cast<int>(GetSkinProp(container, kPropIndex))) : nullptr;
  // The stored index is a position in a list that shifts when a container is removed, so the entry
  // must still name this window.
  if (!found || found->hwnd != container) return false;
  *entry = *found;
  if (ownerIndex) *ownerIndex = owner;
  return true;
}

COLORREF ContainerTextColor(HWND container) { return static_cast<COLORREF>(GetSkinProp(container, kPropTextColor)); }

// Returns whole pixels, rounded up past the measured width: 43.2 and 43.0 both give 44. The result
// is at least 1, also on failure, so a caption box is never empty.
int MeasureTextWidth(const char* text, const char* fontFace, int fontSize, int fontStyle) {
  UniqueMemoryDc screen(CreateCompatibleDC(nullptr));
  GxGraphics graphics;
  GxFont font;
  if (!screen || !graphics.CreateFromHDC(screen.Get()) ||
      !font.CreateFont(fontFace, static_cast<float>(fontSize), fontStyle))
    return 1;
  // An empty layout rectangle sets no limit, so the text is measured on one line without wrapping.
  const Gdiplus::RectF bounds = graphics.MeasureString(text, font, Gdiplus::RectF(0, 0, 0, 0), GxStringFormat());
  return static_cast<int>(std::floor(bounds.Width)) + 1;
}

// The order matters: the frame is drawn first, the background is put back over its caption gap,
// then come the fill and the text.
void PaintGroupBox(const SkinWindowRecord& owner, HWND groupBox, HDC dc) {
  ContainerEntry box;
  {
    SkinRegistryLock lock;
    const ContainerEntry* entry = EntryOfContainer(owner, groupBox);
    if (!entry || !entry->hwnd) return;
    box = *entry;
  }
  const SIZE size = ClientSize(box.hwnd);
  const int w = size.cx;
  const int h = size.cy;
  {
    // This graphics object must be gone before RestoreUnderCaption copies with plain GDI on the
    // same device context; GDI+ may still hold drawing back until then.
    GxGraphics graphics;
    if (!graphics.CreateFromHDC(dc)) return;
    // At a height of 100 the outer line runs from 5 to 99 and the inner one from 6 to 98.
    StrokeRoundRect(graphics, 0, kGroupFrameTop, static_cast<float>(w - 1), static_cast<float>(h - 6),
                    kGroupFrameCorner, ToArgb(kFrameBlack, kGroupOuterAlpha));
    StrokeRoundRect(graphics, 1, kGroupFrameTop + 1, static_cast<float>(w - 3), static_cast<float>(h - 8),
                    kGroupInnerCorner, ToArgb(kFrameWhite, kGroupInnerAlpha));
  }
  const std::string caption = GetWindowTextAny(box.hwnd);
  const int captionWidth = MeasureTextWidth(caption.c_str(), box.fontFace.c_str(), box.fontSize, box.fontStyle);
  const int x = CaptionX(box.hwnd, w, captionWidth);
  // A font size of 12 gives a box from 1 to 16, and the fill below covers 5 to 16.
  const RECT captionBox = {x, kCaptionTop, x + captionWidth, kCaptionTop + box.fontSize + kCaptionExtraHeight};
  RestoreUnderCaption(dc, box.hwnd, captionBox);

  GxGraphics graphics;
  if (!graphics.CreateFromHDC(dc)) return;
  // A fill colour of 0 means no fill: the restored background shows behind the text.
  if (box.fillColor != 0) {
    GxSolidBrush fill;
    if (fill.CreateSolidFill(ToArgb(box.fillColor, box.fillAlpha)))
      graphics.FillRectangleI(fill, captionBox.left, captionBox.top + kCaptionFillOffset, captionWidth,
                              captionBox.bottom - captionBox.top - kCaptionFillOffset);
  }
  GxFont font;
  GxStringFormat format;
  GxSolidBrush brush;
  if (!font.CreateFont(box.fontFace.c_str(), static_cast<float>(box.fontSize), box.fontStyle) ||
      !format.CreateStringFormat() || !brush.CreateSolidFill(ToArgb(ContainerTextColor(box.hwnd))))
    return;
  format.SetStringFormatAlign(Gdiplus::StringAlignmentCenter);
  graphics.DrawString(caption.c_str(), font,
                      Gdiplus::RectF(static_cast<float>(x), static_cast<float>(kCaptionTop),
                                     static_cast<float>(captionWidth),
                                     static_cast<float>(box.fontSize + kCaptionExtraHeight)),
                      format, brush);
}

// Composes the container off screen, hands the image to the frame copy, then shows it. Returning
// early leaves backgroundStale as it was, so a pending full paint stays pending.
void PaintContainer(SkinWindowRecord& owner, HWND containerWindow, HDC dc) {
  ContainerEntry container;
  {
    SkinRegistryLock lock;
    const ContainerEntry* entry = EntryOfContainer(owner, containerWindow);
    // Nothing lies behind the container until its owner has painted once.
    if (!entry || !entry->hwnd || !owner.backBufferDc) return;
    container = *entry;
  }
  HWND hwnd = container.hwnd;
  const SIZE size = ClientSize(hwnd);
  if (size.cx <= 0 || size.cy <= 0) return;
  const RECT client = {0, 0, size.cx, size.cy};
  MemoryDcScope image(CaptureChildBackground(hwnd, client));
  if (!image) return;
  DrawContainer(owner, container, image.Get(), size);
  CommitChildToFrame(hwnd, image.Get());
  if (HDC target = GetClippedDc(hwnd, dc)) {
    BitBlt(target, 0, 0, size.cx, size.cy, image.Get(), 0, 0, SRCCOPY);
    // A device context passed in belongs to the caller; one obtained here is released here.
    if (!dc) ReleaseDC(hwnd, target);
  }
  SkinRegistryLock lock;
  // The lock was free during painting, so the container may have been removed or moved in the
  // list; it is looked up again rather than reached through the earlier pointer.
  if (ContainerEntry* entry = EntryOfContainer(owner, hwnd)) {
    entry->backgroundStale = entry->childrenMoved = false;
    entry->clientWidth = size.cx;
    entry->clientHeight = size.cy;
  }
}

}  // namespace zelvor

// Skinned labels: text drawn with GDI+ over the owner's picture, cached in the owner's frame
// copy. A label is drawn afresh only when what lies behind it or its text may have changed.
#include "common/boundary.h"
#include "common/gbk_text.h"
#include "containers/container_shapes.h"
#include "controls/child_install.h"
#include "skin/skin_containers.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

constexpr int kDefaultLabelFontSize = 12;
// Cast to a GDI+ StringAlignment, 1 means centred. A label without its own options is therefore
// centred vertically, while its horizontal alignment of 0 starts at the left.
constexpr int kLabelLineCentred = 1;
constexpr int kGlowScale = 4;

// The label's entry, under the caller's SkinRegistryLock; null when it has none.
LabelEntry* LabelOf(HWND hwnd) {
  SkinWindowRecord* owner = SkinRecordAt(static_cast<int>(GetSkinProp(hwnd, kPropOwner)));
  LabelEntry* label = owner ? owner->labels.At(static_cast<int>(GetSkinProp(hwnd, kPropIndex))) : nullptr;
  // The index is trusted only if the entry there still names this window; a slot that was emptied
  // or taken by another label gives null.
  return label && label->hwnd == hwnd ? label : nullptr;
}

bool OwnerHasBackBuffer(HWND hwnd) {
  SkinRegistryLock lock;
  const SkinWindowRecord* owner = SkinRecordAt(static_cast<int>(GetSkinProp(hwnd, kPropOwner)));
  return owner && owner->backBufferDc;
}

void SetNeedsRepaint(HWND hwnd, bool value) {
  SkinRegistryLock lock;
  if (LabelEntry* label = LabelOf(hwnd)) label->needsRepaint = value;
}

bool NeedsRepaint(HWND hwnd) {
  SkinRegistryLock lock;
  const LabelEntry* label = LabelOf(hwnd);
  return label && label->needsRepaint;
}

// Works on a copy of the entry, so it runs without the registry lock. If a GDI+ object can't be
// created, it leaves the background without text.
void DrawLabelText(HDC dc, const LabelEntry& label, const char* text, int width, int height) {
  GxGraphics graphics;
  if (!graphics.CreateFromHDC(dc)) return;
  const Gdiplus::RectF box(0, 0, static_cast<float>(width), static_cast<float>(height));
  const auto alignment = static_cast<Gdiplus::StringAlignment>(label.alignment);
  const auto lineAlignment = static_cast<Gdiplus::StringAlignment>(label.lineAlignment);
  // Both ways of drawing take this flag, but only the plain one adds LineLimit, which leaves out a
  // last line that would fit only in part.
  const int noWrap = label.wrap ? 0 : Gdiplus::StringFormatFlagsNoWrap;
  if (label.glow) {
    DrawGlowText(graphics, text, box, label.textColor, label.glowColor, kGlowScale, label.fontName.c_str(),
                 label.fontStyle, static_cast<float>(label.fontSize), alignment, lineAlignment, noWrap);
    return;
  }
  GxFont font;
  GxStringFormat format;
  GxSolidBrush brush;
  if (!font.CreateFont(label.fontName.c_str(), static_cast<float>(label.fontSize), label.fontStyle) ||
      !format.CreateStringFormat(Gdiplus::StringFormatFlagsLineLimit | noWrap) ||
      !brush.CreateSolidFill(ToArgb(label.textColor)))
    return;
  format.SetStringFormatAlign(alignment);
  format.SetStringFormatLineAlign(lineAlignment);
  graphics.DrawString(text, font, box, format, brush);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT paint;
  // BeginPaint comes before the test because it can send WM_ERASEBKGND, whose handler may mark the
  // label for repaint. PaintLabel draws through a DC of its own, yet BeginPaint is still needed to
  // validate the update region.
  HDC dc = BeginPaint(hwnd, &paint);
  if (NeedsRepaint(hwnd))
    PaintLabel(hwnd);
  else
    PaintFromFrameCopy(hwnd, false, false, dc);
  EndPaint(hwnd, &paint);
}

LRESULT OnEraseBackground(HWND hwnd, HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  // The mark is only ever raised here. Assigning it without the test would let an erase under an
  // inactive owner cancel a repaint that a move or resize had asked for.
  if (!NeedsRepaint(hwnd)) SetNeedsRepaint(hwnd, OwnerMovingOrActive(hwnd));
  return 1;
}

// Runs before the previous procedure has stored the new text, so the window would still report the
// old one; the text is taken from the message instead. Null counts as empty.
void OnSetText(HWND hwnd, LPARAM text) {
  const auto* wide = reinterpret_cast<const wchar_t*>(text);
  PaintLabel(hwnd, GbkFromWide(wide ? wide : L"").c_str(), true);
}

}  // namespace

bool SkinLabel(HWND hwnd, const LabelOptions& options) {
  // The owner's record is found once and installed in: an index would name another window's
  // record once a box closed on another thread in between.
  SkinWindowRecord* owner = OwningSkinRecord(hwnd);
  if (owner == nullptr) return false;
  // A label already installed reports success and keeps its first options; the new ones are
  // ignored.
  if (IsInstalled(*owner, &SkinWindowRecord::labels, hwnd)) return true;
  LabelEntry entry;
  entry.alignment = options.alignment.value_or(0);
  entry.lineAlignment = options.lineAlignment.value_or(kLabelLineCentred);
  entry.wrap = options.wrap.value_or(false);
  entry.textColor = options.textColor.value_or(0);
  entry.glow = options.glowColor.has_value();
  entry.glowColor = options.glowColor.value_or(kSkinNoColor);
  entry.fontName = options.fontName.value_or(kSkinDefaultFontName);
  entry.fontSize = options.fontSize.value_or(kDefaultLabelFontSize);
  entry.fontStyle = options.fontStyle.value_or(0);
  // The frame copy doesn't hold this label yet, so its first paint must draw it rather than copy
  // it.
  entry.needsRepaint = true;
  return InstallChildControl(*owner, &SkinWindowRecord::labels, hwnd, LabelWndProc, entry) != 0;
}

bool OwnerMovingOrActive(HWND hwnd) {
  SkinRegistryLock lock;
  const SkinWindowRecord* owner = SkinRecordAt(static_cast<int>(GetSkinProp(hwnd, kPropOwner)));
  if (!owner) return false;
  // During a move or resize only sizing counts: a plain drag gives false even for an active owner,
  // so the cached picture is kept. Otherwise the answer is whether the owner is active.
  return owner->moving ? owner->sizing : owner->active;
}

void PaintLabel(HWND hwnd, const char* text, bool textGiven) {
  LabelEntry label;
  {
    SkinRegistryLock lock;
    const LabelEntry* entry = LabelOf(hwnd);
    if (!entry) return;
    // The entry is copied so that the drawing below can run after the lock is released.
    label = *entry;
  }
  // Nothing lies behind the label until its owner has painted once; it stays due for a paint.
  if (!OwnerHasBackBuffer(hwnd)) return;
  // textGiven, not a null text, decides the source: null with textGiven set draws an empty label,
  // while without it the window's current text is read.
  const std::string own = textGiven ? std::string(text ? text : "") : GetWindowTextAny(hwnd);
  RECT client = {};
  GetClientRect(hwnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  MemoryDcScope image(CaptureChildBackground(hwnd, client));
  if (!image) return;
  // The containers go into the capture before the text, or their frames would cross it.
  DrawContainersBehind(hwnd, image.Get(), client);
  DrawLabelText(image.Get(), label, own.c_str(), client.right, client.bottom);
  // The finished image goes into the frame copy as well as onto the screen, so that later paints
  // can take it from there.
  CommitChildToFrame(hwnd, image.Get());
  if (HDC screen = GetClippedDc(hwnd)) {
    BitBlt(screen, 0, 0, client.right, client.bottom, image.Get(), 0, 0, SRCCOPY);
    ReleaseDC(hwnd, screen);
  }
  // Reached only once the image is drawn. A return above, for a missing back buffer, an empty
  // client area or a failed capture, leaves the label due for another try.
  SetNeedsRepaint(hwnd, false);
}

static LRESULT HandleLabelMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // A moved label has a different piece of the picture behind it, so its cached image no longer
    // fits and a paint is requested at once.
    case WM_MOVE: SetNeedsRepaint(hwnd, true); InvalidateRect(hwnd, nullptr, FALSE); break;
    case WM_SIZE: SetNeedsRepaint(hwnd, true); break;
    case WM_SHOWWINDOW: if (wParam) SetNeedsRepaint(hwnd, true); break;
    case WM_SETTEXT: OnSetText(hwnd, lParam); break;
    // The previous procedure is not given WM_PAINT, as it would draw the control's own text over
    // the skinned one.
    case WM_PAINT: OnPaint(hwnd); return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_WINDOWPOSCHANGING: MarkContainerForRepaint(hwnd); break;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK LabelWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleLabelMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

}  // namespace zelvor

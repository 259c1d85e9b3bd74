// Cover windows over the system scroll bars of skinned edits and lists, and their painter.
// A cover is drawn from what the system bar reports (GetScrollBarInfo): the skin never
// scrolls anything itself, it only shows where the system's thumb is.
#include "common/boundary.h"
#include "skin/skin_scroll_bars.h"

#include <cmath>
#include <utility>

#include "common/handles.h"
#include "controls/child_install.h"
#include "resources/builtin_pictures.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

enum class Axis { kVertical, kHorizontal };

// Cover window: WS_CHILD | WS_CLIPCHILDREN | WS_DISABLED, and WS_VISIBLE when shown at once.
constexpr DWORD kCoverStyle = WS_CHILD | WS_CLIPCHILDREN | WS_DISABLED;
constexpr int kHiddenCoverSize = 10;

// The arrow buttons are as long as the system's (17 pixels at the usual metrics); their
// rounded face two pixels shorter.
constexpr int kArrowFaceLoss = 2;
constexpr float kArrowCorner = 1;
constexpr float kThumbCorner = 2;

constexpr int kTrackThemeAlpha = 40;
constexpr int kHotThumbAlpha = 180;
constexpr int kThumbTintAlpha = 50;
constexpr int kThumbGlossAlpha = 150;
constexpr int kThumbOutlineAlpha = 100;
constexpr int kHotArrowWhiteAlpha = 100;
constexpr int kHotArrowThemeAlpha = 150;
constexpr int kArrowOutlineAlpha = 80;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

LONG ObjectIdOf(Axis axis) { return axis == Axis::kVertical ? OBJID_VSCROLL : OBJID_HSCROLL; }
LONG_PTR StyleOf(Axis axis) { return axis == Axis::kVertical ? WS_VSCROLL : WS_HSCROLL; }

bool IsEdit(HWND control) { return lstrcmpiA(GetClassNameText(control).c_str(), "Edit") == 0; }

// The control's entry holding its covers: an edit's in `edits`, anything else's in `lists`.
// `visit` runs under the registry lock; false when the control has no entry.
template <typename Visit>
bool WithCoverEntry(HWND control, Visit visit) {
  SkinRegistryLock lock;
  if (IsEdit(control)) {
    EditEntry* entry = FindChildEntry(control, &SkinWindowRecord::edits);
    if (entry) visit(*entry);
    return entry != nullptr;
  }
  ListEntry* entry = FindChildEntry(control, &SkinWindowRecord::lists);
  if (entry) visit(*entry);
  return entry != nullptr;
}

HWND CoverOf(HWND control, Axis axis) {
  HWND cover = nullptr;
  WithCoverEntry(control, [&](auto& entry) {
    cover = axis == Axis::kVertical ? entry.vScrollBar : entry.hScrollBar;
  });
  return cover;
}

void StoreParts(HWND control, Axis axis, const ScrollPartRects& parts) {
  WithCoverEntry(control, [&](auto& entry) {
    (axis == Axis::kVertical ? entry.vScrollParts : entry.hScrollParts) = parts;
  });
}

ScrollPartRects PartsOf(HWND control, Axis axis) {
  ScrollPartRects parts = {};
  WithCoverEntry(control, [&](auto& entry) {
    parts = axis == Axis::kVertical ? entry.vScrollParts : entry.hScrollParts;
  });
  return parts;
}

bool SystemBarInfo(HWND control, Axis axis, SCROLLBARINFO* info) {
  *info = {};
  info->cbSize = sizeof *info;
  return GetScrollBarInfo(control, ObjectIdOf(axis), info) != FALSE;
}

// The system bar's place among the control's siblings. A child is placed in its parent's
// client coordinates, which for a parent with a frame differ from its window coordinates.
RECT BarInParent(HWND control, const SCROLLBARINFO& info) {
  RECT bar = info.rcScrollBar;
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bar), 2);
  return bar;
}

// --- Painting ----------------------------------------------------------------------------

struct ArrowLayout {
  Gdiplus::RectF face;
  Gdiplus::PointF hotFrom, hotTo;
  const char* glyph;
};

// Where everything of a cover goes, for one axis. The two axes are not exact mirrors: the
// horizontal bar's glyphs sit one pixel further right and its second arrow stops short of
// the right edge.
struct BarLayout {
  ScrollPartRects parts;
  Gdiplus::PointF trackTo;
  Gdiplus::RectF thumb;
  Gdiplus::PointF thumbFrom, thumbTo;
  ArrowLayout arrows[2];
};

float F(int value) { return static_cast<float>(value); }

// The length of the system's arrow buttons along the bar.
int ArrowLength(Axis axis) { return GetSystemMetrics(axis == Axis::kVertical ? SM_CYVSCROLL : SM_CXHSCROLL); }

BarLayout VerticalLayout(int w, int h, int b, int t0, int t1) {
  const int length = ArrowLength(Axis::kVertical);
  const float face = F(length - kArrowFaceLoss);
  BarLayout l;
  l.parts = {RECT{1, 1, w - 2, length}, RECT{1, h - length, w - 2, h - 1}, RECT{1, t0, b + 1, t1}};
  l.trackTo = {F(w), 0};
  l.thumb = {F((w - b) / 2 + 1), F(t0), F(b - 3), F(t1 - t0 - 1)};
  l.thumbFrom = {1, F(t0)};
  l.thumbTo = {F(b - 2), F(t0)};
  l.arrows[0] = {{1, 1, F(b - 3), face}, {1, 1}, {F(b - 2), 1}, kPictureArrowUp};
  const float second = F(h - length);
  l.arrows[1] = {{1, second, F(b - 3), face}, {1, second}, {F(b - 2), second}, kPictureArrowDown};
  return l;
}

BarLayout HorizontalLayout(int w, int h, int b, int t0, int t1) {
  const int length = ArrowLength(Axis::kHorizontal);
  const float face = F(length - kArrowFaceLoss);
  BarLayout l;
  l.parts = {RECT{1, 1, length, h - 2}, RECT{w - length, 1, w - 4, h - 1}, RECT{t0, 1, t1, b + 1}};
  l.trackTo = {0, F(h)};
  l.thumb = {F(t0), F((h - b) / 2 + 1), F(t1 - t0 - 1), F(b - 3)};
  l.thumbFrom = {F(t0), 1};
  l.thumbTo = {F(t0), F(b - 2)};
  l.arrows[0] = {{1, 1, face, F(b - 3)}, {1, 1}, {1, F(b - 2)}, kPictureArrowLeft};
  const float second = F(w - length);
  l.arrows[1] = {{second, 1, face, F(b - 3)}, {second, 1}, {second, F(b - 2)}, kPictureArrowRight};
  return l;
}

// The glyph's top-left corner inside its arrow button (trunc: toward zero, as the rounding
// of the button's own shape).
Gdiplus::PointF GlyphPlace(Axis axis, int arrow, int w, int h, int b, int gw, int gh) {
  const auto cut = [](double v) { return static_cast<float>(std::trunc(v)); };
  const int length = ArrowLength(axis);
  const double face = length - kArrowFaceLoss;
  if (axis == Axis::kVertical) {
    const double y = arrow == 0 ? (face - gh) / 2 + 2 : h - face + (face - gh) / 2;
    return {cut((b - gw) / 2.0), cut(y)};
  }
  const double x = arrow == 0 ? (face - gw) / 2 + 1 : w - length + (face - gw) / 2 + 1;
  return {cut(x), cut((b - gh) / 2.0)};
}

void FillGradient(GxGraphics& graphics, const GxPath& path, Gdiplus::PointF from, Gdiplus::PointF to,
                  Gdiplus::ARGB start, Gdiplus::ARGB end) {
  GxLinearGradientBrush brush;
  if (brush.CreateLineBrush(from, to, start, end)) graphics.FillPath(brush, path);
}

void Outline(GxGraphics& graphics, const GxPath& path, int alpha) {
  GxPen pen;
  if (pen.CreatePen1(ToArgb(kBlack, alpha))) graphics.DrawPath(pen, path);
}

void DrawThumb(GxGraphics& graphics, const BarLayout& l, bool hot) {
  GxPath path;
  if (!path.CreatePath() || !AddRoundRect(path, l.thumb.X, l.thumb.Y, l.thumb.Width, l.thumb.Height, kThumbCorner))
    return;
  if (hot) {
    GxSolidBrush white;
    if (white.CreateSolidFill(ToArgb(kWhite, kHotThumbAlpha))) graphics.FillPath(white, path);
  }
  FillGradient(graphics, path, l.thumbFrom, l.thumbTo, ToArgb(kWhite, kThumbTintAlpha),
               ToArgb(skinThemeColor, kThumbTintAlpha));
  FillGradient(graphics, path, l.thumbFrom, l.thumbTo, ToArgb(kWhite, 0), ToArgb(kWhite, kThumbGlossAlpha));
  Outline(graphics, path, kThumbOutlineAlpha);
}

void DrawArrow(GxGraphics& graphics, const ArrowLayout& arrow, bool hot, Gdiplus::PointF glyphAt) {
  GxPath path;
  if (!path.CreatePath() ||
      !AddRoundRect(path, arrow.face.X, arrow.face.Y, arrow.face.Width, arrow.face.Height, kArrowCorner))
    return;
  if (hot)
    FillGradient(graphics, path, arrow.hotFrom, arrow.hotTo, ToArgb(kWhite, kHotArrowWhiteAlpha),
                 ToArgb(skinThemeColor, kHotArrowThemeAlpha));
  Outline(graphics, path, kArrowOutlineAlpha);
  int gw = 0, gh = 0;
  const GxBytes glyph = BuiltinGlyphBytes(arrow.glyph);
  if (PictureSize(glyph, &gw, &gh)) DrawPicture(graphics, glyph, glyphAt.X, glyphAt.Y, F(gw), F(gh));
}

void PaintCover(HWND control, Axis axis, int hotPart) {
  HWND cover = CoverOf(control, axis);
  if (cover == nullptr) return;
  RECT place = {};
  GetWindowRect(cover, &place);
  const int w = place.right - place.left;
  const int h = place.bottom - place.top;
  SCROLLBARINFO info;
  if (w <= 0 || h <= 0 || !SystemBarInfo(control, axis, &info)) return;
  // The arrow size comes from the bar's thickness: Wine reports the thumb's length in
  // dxyLineButton.
  const int b = GetSystemMetrics(axis == Axis::kVertical ? SM_CXVSCROLL : SM_CYHSCROLL);
  const bool available = info.rgstate[0] != STATE_SYSTEM_UNAVAILABLE;
  const BarLayout l = axis == Axis::kVertical ? VerticalLayout(w, h, b, info.xyThumbTop, info.xyThumbBottom)
                                              : HorizontalLayout(w, h, b, info.xyThumbTop, info.xyThumbBottom);
  StoreParts(control, axis, l.parts);

  MemoryDcScope image(CaptureChildBackground(cover, {0, 0, w, h}));
  if (!image) return;
  {
    GxGraphics graphics;
    if (!graphics.CreateFromHDC(image.Get())) return;
    GxLinearGradientBrush track;
    if (track.CreateLineBrush({0, 0}, l.trackTo, ToArgb(skinThemeColor, kTrackThemeAlpha), ToArgb(kWhite)))
      graphics.FillRectangleI(track, 0, 0, w, h);
    if (available) DrawThumb(graphics, l, hotPart == kScrollPartThumb);
    for (int arrow = 0; arrow < 2; ++arrow) {
      const int code = arrow == 0 ? kScrollPartFirstArrow : kScrollPartSecondArrow;
      int gw = 0, gh = 0;
      PictureSize(BuiltinGlyphBytes(l.arrows[arrow].glyph), &gw, &gh);
      DrawArrow(graphics, l.arrows[arrow], available && hotPart == code, GlyphPlace(axis, arrow, w, h, b, gw, gh));
    }
  }
  CommitChildToFrame(cover, image.Get());
  if (HDC screen = GetDC(cover)) {
    BitBlt(screen, 0, 0, w, h, image.Get(), 0, 0, SRCCOPY);
    ReleaseDC(cover, screen);
  }
}

int HitTest(HWND control, Axis axis, LPARAM lParam) {
  HWND cover = CoverOf(control, axis);
  if (cover == nullptr) return kScrollPartNone;
  RECT place = {};
  GetWindowRect(cover, &place);
  const POINT p = {static_cast<short>(LOWORD(lParam)) - place.left, static_cast<short>(HIWORD(lParam)) - place.top};
  const ScrollPartRects parts = PartsOf(control, axis);
  // Each side of a part counts as inside.
  const auto inside = [&](const RECT& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; };
  if (inside(parts[0])) return kScrollPartFirstArrow;
  if (inside(parts[1])) return kScrollPartSecondArrow;
  if (inside(parts[2])) return kScrollPartThumb;
  return kScrollPartNone;
}

// --- Cover windows -----------------------------------------------------------------------

LRESULT CoverProc(HWND cover, UINT msg, WPARAM wParam, LPARAM lParam, Axis axis) {
  if (msg == WM_PAINT) {
    PaintScope paint(cover);
    PaintCover(GetSkinPropHandle<HWND>(cover, kPropCoveredControl), axis, kScrollPartNone);
    return 0;
  }
  return PassToPreviousProc(cover, msg, wParam, lParam);
}

LRESULT CALLBACK VScrollBarWndProc(HWND cover, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return CoverProc(cover, msg, wParam, lParam, Axis::kVertical); }, LRESULT{0});
}

LRESULT CALLBACK HScrollBarWndProc(HWND cover, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return CoverProc(cover, msg, wParam, lParam, Axis::kHorizontal); }, LRESULT{0});
}

HWND CreateCover(HWND control, bool visible, Axis axis) {
  HWND parent = GetParent(control);
  SCROLLBARINFO info;
  SystemBarInfo(control, axis, &info);
  RECT place = {0, 0, kHiddenCoverSize, kHiddenCoverSize};
  if (visible) place = BarInParent(control, info);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  HWND cover = CreateWindowExW(0, L"Static", L"", kCoverStyle | (visible ? WS_VISIBLE : 0), place.left, place.top,
                               width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (cover == nullptr) return nullptr;
  SetSkinProp(cover, kPropCoveredControl, reinterpret_cast<LONG_PTR>(control));
  {
    // Read and written in one lock scope, so that a renumbering cannot fall in between.
    SkinRegistryLock lock;
    SetSkinProp(cover, kPropOwner, FindOwningSkinWindow(cover));
  }
  const WNDPROC proc = axis == Axis::kVertical ? VScrollBarWndProc : HScrollBarWndProc;
  const auto previous = SetWindowLongPtrW(cover, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  SetSkinProp(cover, kPropPreviousProc, previous);
  RememberPreviousProc(cover, reinterpret_cast<WNDPROC>(previous));
  SetWindowPos(cover, HWND_TOP, place.left, place.top, width, height, 0);
  return cover;
}

}  // namespace

HWND CreateVScrollBar(HWND control, bool visible) { return CreateCover(control, visible, Axis::kVertical); }
HWND CreateHScrollBar(HWND control, bool visible) { return CreateCover(control, visible, Axis::kHorizontal); }

void PlaceScrollBars(HWND control) {
  HWND covers[2] = {};
  CoverPlacement placed;
  const bool known = WithCoverEntry(control, [&](auto& entry) {
    covers[0] = entry.vScrollBar;
    covers[1] = entry.hScrollBar;
    placed = entry.coverPlacement;
  });
  if (!known) return;
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  const bool edit = IsEdit(control);
  const bool visible = edit ? (style & WS_VISIBLE) != 0 : IsWindowVisible(control) != FALSE;
  CoverPlacement now;
  GetWindowRect(control, &now.control);
  now.styles = style & (WS_VSCROLL | WS_HSCROLL);
  // Lists place their covers on every paint. Asking the system where its bars are is costly
  // under Wine: while the control keeps its place and bars, covers still standing where they
  // were put are left alone.
  const bool unchanged =
      placed.valid && EqualRect(&placed.control, &now.control) && placed.styles == now.styles;
  const Axis axes[2] = {Axis::kVertical, Axis::kHorizontal};
  for (int i = 0; i < 2; ++i) {
    if (covers[i] == nullptr) continue;
    const bool styled = (style & StyleOf(axes[i])) != 0;
    // A cover shows only while its control shows the bar it covers: a list loses its bars
    // when its rows come to fit, and a cover left standing would hide rows.
    const bool shown = styled && visible;
    if ((IsWindowVisible(covers[i]) != FALSE) != shown) ShowWindow(covers[i], shown ? SW_SHOWNA : SW_HIDE);
    if (!visible) continue;
    RECT current = {};
    GetWindowRect(covers[i], &current);
    if (unchanged && EqualRect(&current, &placed.bars[i])) {
      now.bars[i] = placed.bars[i];
      continue;
    }
    SCROLLBARINFO info;
    if (!SystemBarInfo(control, axes[i], &info)) continue;
    now.bars[i] = info.rcScrollBar;
    // A cover already in place is left alone.
    if (EqualRect(&current, &info.rcScrollBar)) continue;
    const RECT bar = BarInParent(control, info);
    SetWindowPos(covers[i], HWND_TOP, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, 0);
    GetWindowRect(covers[i], &now.bars[i]);
  }
  now.valid = visible;
  WithCoverEntry(control, [&](auto& entry) { entry.coverPlacement = now; });
}

void DestroyScrollBars(HWND control) {
  HWND covers[2] = {};
  WithCoverEntry(control, [&](auto& entry) {
    covers[0] = std::exchange(entry.vScrollBar, nullptr);
    covers[1] = std::exchange(entry.hScrollBar, nullptr);
  });
  // Only a cover still standing over this control is ours to destroy: when the parent goes
  // first, its children may be gone already and their handles reused.
  for (HWND cover : covers)
    if (cover && IsWindow(cover) && GetSkinPropHandle<HWND>(cover, kPropCoveredControl) == control)
      DestroyWindow(cover);
}

void PaintVScrollBar(HWND control, int hotPart, int) { PaintCover(control, Axis::kVertical, hotPart); }
void PaintHScrollBar(HWND control, int hotPart, int) { PaintCover(control, Axis::kHorizontal, hotPart); }

int HitTestVScrollBar(HWND control, LPARAM lParam) { return HitTest(control, Axis::kVertical, lParam); }
int HitTestHScrollBar(HWND control, LPARAM lParam) { return HitTest(control, Axis::kHorizontal, lParam); }

void RepaintScrollBars(HWND control, int state) {
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  if ((style & WS_VSCROLL) && CoverOf(control, Axis::kVertical)) PaintVScrollBar(control, kScrollPartNone, state);
  if ((style & WS_HSCROLL) && CoverOf(control, Axis::kHorizontal)) PaintHScrollBar(control, kScrollPartNone, state);
}

}  // namespace zelvor

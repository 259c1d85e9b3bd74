// The three range painters. Each draws the control's whole window over a snapshot of the
// skin background behind it, commits the image to the owner's frame copy and shows it with
// one blit. Values (position, range, channel, thumb) are asked of the control every time.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "controls/child_entry.h"
#include "controls/control_canvas.h"
#include "resources/builtin_pictures.h"
#include "skin/skin_primitives.h"
#include "skin/skin_ranges.h"

namespace zelvor {
namespace {

using Gdiplus::ARGB;
using Gdiplus::PointF;
using Gdiplus::RectF;

// Trackbar: the panel behind it, the groove, the selection and filled lines, the thumb.
constexpr float kPanelCorner = 5;
constexpr float kPanelInnerCorner = 3;
constexpr int kPanelOutlineAlpha = 30;
constexpr int kPanelTopAlpha = 160;
constexpr int kPanelBottomAlpha = 30;
constexpr float kGrooveCorner = 1;
constexpr int kSelectionGrooveHeight = 4;
constexpr int kGrooveTopAlpha = 50;
constexpr int kGrooveBottomAlpha = 40;
constexpr int kLineAlpha = 200;
// At the maximum the thumb's own pixels hold no filled line: the line runs on under it.
constexpr int kFilledLineAtMaximum = 10;
constexpr float kHotThumb = 11;
constexpr float kThumb = 6;
constexpr float kThumbAtMaximumShift = 8;
constexpr float kThumbRise = 1.5f;
constexpr int kThumbShadeAlpha = 60;
constexpr int kThumbShineAlpha = 32;

// Progress bar.
constexpr float kBarCorner = 5;
constexpr float kBarInnerCorner = 1;
constexpr float kFillCorner = 3;
constexpr int kBarOutlineAlpha = 50;
constexpr int kFillTopAlpha = 90;
constexpr int kFillOutlineAlpha = 150;

// Up-down.
constexpr float kHalfCorner = 3;
constexpr int kUpDownGroundAlpha = 160;
constexpr int kHotOutlineAlpha = 200;
constexpr int kHotLightAlpha = 100;
constexpr int kHotThemeAlpha = 150;
constexpr int kPressedThemeAlpha = 100;
constexpr int kPressedLightAlpha = 150;
constexpr int kPlainOutlineAlpha = 100;
constexpr int kPlainLightAlpha = 20;
// The upper arrow of a vertical pair is lit a little more, as if from above.
constexpr int kPlainUpperLightAlpha = 60;
constexpr int kPlainThemeAlpha = 100;

// Draws the control's whole window with draw(graphics, width, height) on its background and
// shows the result through `dc`, or the window DC when none is given.
template <typename Draw>
void PaintWholeWindow(HWND control, HDC dc, bool commitWindowRect, Draw draw) {
  const SIZE size = WindowSize(control);
  if (size.cx <= 0 || size.cy <= 0) return;
  ControlCanvas canvas(control, {0, 0, size.cx, size.cy});
  if (!canvas.Ready()) return;
  draw(canvas.Graphics(), size.cx, size.cy);
  HDC image = canvas.Finish();
  CommitChildToFrame(control, image, false, commitWindowRect);
  HDC screen = dc != nullptr ? dc : GetWindowDC(control);
  BitBlt(screen, 0, 0, size.cx, size.cy, image, 0, 0, SRCCOPY);
  if (dc == nullptr) ReleaseDC(control, screen);
}

float F(int value) { return static_cast<float>(value); }

// --- Trackbar ------------------------------------------------------------------------------

// The trackbar is laid out as if it lay horizontally ("along" is x, "across" is y); a
// vertical one has x and y exchanged on the way to the canvas.
class TrackAxis {
 public:
  explicit TrackAxis(bool vertical) : vertical_(vertical) {}
  RectF Rect(float along, float across, float length, float thickness) const {
    return vertical_ ? RectF(across, along, thickness, length) : RectF(along, across, length, thickness);
  }
  PointF Point(float along, float across) const { return vertical_ ? PointF(across, along) : PointF(along, across); }
  RECT Laid(const RECT& r) const { return vertical_ ? RECT{r.top, r.left, r.bottom, r.right} : r; }

 private:
  bool vertical_;
};

GxPath RoundRectOf(const RectF& r, float corner) { return RoundRectPath(r.X, r.Y, r.Width, r.Height, corner); }

// What the trackbar painter asks of the control, with its channel and thumb laid along x.
struct TrackbarState {
  int width = 0;  // along
  int height = 0;  // across
  int position = 0;
  int minimum = 0;
  int maximum = 0;
  int selectionStart = 0;
  int selectionEnd = 0;
  RECT channel = {};
  RECT thumb = {};
};

TrackbarState AskTrackbar(HWND trackbar, bool vertical, const TrackAxis& axis) {
  TrackbarState s;
  const SIZE size = WindowSize(trackbar);
  s.width = vertical ? size.cy : size.cx;
  s.height = vertical ? size.cx : size.cy;
  s.position = static_cast<int>(SendMessageW(trackbar, TBM_GETPOS, 0, 0));
  s.minimum = static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0));
  s.maximum = static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0));
  s.selectionStart = static_cast<int>(SendMessageW(trackbar, TBM_GETSELSTART, 0, 0));
  s.selectionEnd = static_cast<int>(SendMessageW(trackbar, TBM_GETSELEND, 0, 0));
  RECT channel = {};
  SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  // Windows hands a vertical trackbar's channel back with x and y exchanged, Wine as it lies
  // on the screen; a vertical channel is taller than wide, so the shape tells which it is.
  const bool asOnScreen = channel.bottom - channel.top > channel.right - channel.left;
  s.channel = vertical && asOnScreen ? axis.Laid(channel) : channel;
  RECT thumb = {};
  SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  s.thumb = axis.Laid(thumb);
  return s;
}

void DrawTrackbarPanel(GxGraphics& g, const TrackAxis& axis, const TrackbarState& s) {
  Outline(g, RoundRectOf(axis.Rect(0, 0, F(s.width - 1), F(s.height - 1)), kPanelCorner),
          ToArgb(kBlack, kPanelOutlineAlpha));
  FillLinear(g, RoundRectOf(axis.Rect(1, 1, F(s.width - 2), F(s.height - 2)), kPanelInnerCorner), axis.Point(0, 0),
             axis.Point(0, F(s.height - 1)), ToArgb(kWhite, kPanelTopAlpha), ToArgb(kBlack, kPanelBottomAlpha));
}

// A one-pixel line along the groove, drawn as the outline of a rectangle one pixel thick.
void DrawGrooveLine(GxGraphics& g, const TrackAxis& axis, float along, float across, float length, ARGB color) {
  if (length <= 0) return;
  const RectF line = axis.Rect(along, across, length, 1);
  Outline(g, RectanglePath(line.X, line.Y, line.Width, line.Height), color);
}

void DrawTrackbar(GxGraphics& g, const TrackbarEntry& entry, const TrackbarState& s) {
  const TrackAxis axis(entry.vertical);
  if (skinOptions.option3 != 0) DrawTrackbarPanel(g, axis, s);

  const RECT& c = s.channel;
  const int channelLength = c.right - c.left;
  const int channelThickness = c.bottom - c.top;
  const int grooveTop = entry.selectionRange ? c.top + (channelThickness - kSelectionGrooveHeight) / 2 : c.top;
  const int grooveThickness = entry.selectionRange ? kSelectionGrooveHeight : channelThickness;
  FillLinear(g, RoundRectOf(axis.Rect(F(c.left), F(grooveTop), F(channelLength), F(grooveThickness)), kGrooveCorner),
             axis.Point(0, F(grooveTop)), axis.Point(0, F(grooveTop + grooveThickness)),
             ToArgb(kBlack, kGrooveTopAlpha), ToArgb(kBlack, kGrooveBottomAlpha));

  // Positions are measured from the range's minimum, and both ends of the selection are
  // scaled to the channel.
  const int span = s.maximum - s.minimum;
  if (entry.selectionRange && span > 0) {
    const int start = (s.selectionStart - s.minimum) * channelLength / span;
    const int length = (s.selectionEnd - s.selectionStart) * channelLength / span;
    DrawGrooveLine(g, axis, F(c.left + start + 1), F(grooveTop + 1), F(length - 3), ToArgb(kWhite, kLineAlpha));
  }

  const bool atMaximum = s.position == s.maximum;
  const int filled = s.thumb.left - c.left - 2 + (atMaximum ? kFilledLineAtMaximum : 0);
  DrawGrooveLine(g, axis, F(c.left + 1), F(grooveTop + 1), F(filled), ToArgb(skinThemeColor, kLineAlpha));

  float diameter = kThumb;
  float along = F(s.thumb.left) + (atMaximum ? kThumbAtMaximumShift : 0);
  float across = F(grooveTop) - kThumbRise;
  if (entry.hot) {
    // The large thumb sits lower when the ticks are above the groove.
    static const float kHotRise[] = {2, 4, 3, 4};  // by tick side
    diameter = kHotThumb;
    along = F(s.thumb.left);
    across = F(grooveTop) - kHotRise[std::clamp(entry.tickSide, 0, 3)];
  }
  const RectF place = axis.Rect(along, across, diameter, diameter);
  GxPath thumb = EllipsePath(place.X, place.Y, place.Width, place.Height);
  FillSolid(g, thumb, ToArgb(kWhite));
  FillRadial(g, thumb, ToArgb(kWhite, kThumbShineAlpha), ToArgb(kBlack, kThumbShadeAlpha));
  Outline(g, thumb, ToArgb(kBlack, kThumbShadeAlpha));
}

// --- Progress bar --------------------------------------------------------------------------

void DrawProgressBar(GxGraphics& g, bool vertical, int width, int height, int position, PBRANGE range) {
  const PointF gradientEnd = vertical ? PointF(F(width - 1), 0) : PointF(0, F(height - 1));
  Outline(g, RoundRectPath(0, 0, F(width - 1), F(height - 1), kBarCorner), ToArgb(kBlack, kBarOutlineAlpha));
  FillLinear(g, RoundRectPath(1, 1, F(width - 2), F(height - 2), kBarInnerCorner), PointF(0, 0), gradientEnd,
             ToArgb(kWhite, kPanelTopAlpha), ToArgb(kBlack, kPanelBottomAlpha));
  // An empty range has nothing to fill; positions count from the range's low end.
  const int span = range.iHigh - range.iLow;
  if (span <= 0) return;
  const int done = std::clamp(position - range.iLow, 0, span);
  RectF fill;
  PointF from, to;
  if (vertical) {
    const int length = done * height / span;
    const int top = height - length;
    fill = RectF(0, F(top), F(width), F(length));
    from = PointF(0, F(top));
    to = PointF(F(width - 1), F(top));
  } else {
    fill = RectF(0, 0, F(done * width / span), F(height));
    from = PointF(0, 0);
    to = PointF(0, F(height - 1));
  }
  if (fill.Width <= 0 || fill.Height <= 0) return;
  GxPath bar = RoundRectPath(fill.X + 1, fill.Y + 1, fill.Width - 3, fill.Height - 3, kFillCorner);
  FillLinear(g, bar, from, to, ToArgb(kWhite, kFillTopAlpha), ToArgb(skinThemeColor));
  Outline(g, bar, ToArgb(skinThemeColor, kFillOutlineAlpha));
}

// --- Up-down -------------------------------------------------------------------------------

struct UpDownHalf {
  RectF rect;
  PointF from, to;  // where the gradient's first and second colours lie
  const char* arrow;
};

void DrawArrow(GxGraphics& g, const char* name, const RectF& half) {
  int width = 0, height = 0;
  if (!PictureSize(BuiltinGlyphBytes(name), &width, &height)) return;
  const int x = static_cast<int>(half.X) + (static_cast<int>(half.Width) - width) / 2;
  const int y = static_cast<int>(half.Y) + (static_cast<int>(half.Height) - height) / 2;
  DrawBuiltinGlyph(g, name, F(x), F(y), F(width), F(height));
}

// hotHalf: -1 when the control is not hot.
void DrawUpDown(GxGraphics& g, bool horizontal, int width, int height, int hotHalf, bool pressed) {
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
  UpDownHalf halves[2];
  if (horizontal) {
    const int w = width / 2;
    halves[0] = {RectF(0, 0, F(w), F(height)), PointF(0, 0), PointF(F(w - 1), 0), kPictureArrowLeft};
    halves[1] = {RectF(F(w), 0, F(w), F(height)), PointF(F(w - 1), 0), PointF(F(width), 0), kPictureArrowRight};
  } else {
    const int h = height / 2;
    halves[0] = {RectF(0, 0, F(width), F(h)), PointF(0, 0), PointF(0, F(h - 1)), kPictureArrowUp};
    halves[1] = {RectF(0, F(h), F(width), F(h)), PointF(0, F(h)), PointF(0, F(height)), kPictureArrowDown};
  }
  FillSolid(g, RoundRectPath(0, 0, F(width - 1), F(height - 1), kHalfCorner), ToArgb(kWhite, kUpDownGroundAlpha));
  for (int i = 0; i < 2; ++i) {
    const UpDownHalf& half = halves[i];
    GxPath path = RoundRectPath(half.rect.X, half.rect.Y, half.rect.Width - 1, half.rect.Height - 1, kHalfCorner);
    ARGB outline, first, second;
    if (i == hotHalf) {
      outline = ToArgb(skinThemeColor, kHotOutlineAlpha);
      first = pressed ? ToArgb(skinThemeColor, kPressedThemeAlpha) : ToArgb(kWhite, kHotLightAlpha);
      second = pressed ? ToArgb(kWhite, kPressedLightAlpha) : ToArgb(skinThemeColor, kHotThemeAlpha);
    } else {
      outline = ToArgb(kBlack, kPlainOutlineAlpha);
      first = ToArgb(kWhite, !horizontal && i == 0 ? kPlainUpperLightAlpha : kPlainLightAlpha);
      second = ToArgb(skinThemeColor, kPlainThemeAlpha);
    }
    FillLinear(g, path, half.from, half.to, first, second);
    DrawArrow(g, half.arrow, half.rect);
    Outline(g, path, outline);
  }
}

int HitPart(bool horizontal, SIZE size, LPARAM position) {
  // Client coordinates are signed 16-bit halves: a captured pointer may lie left of or above
  // the control.
  if (horizontal) return static_cast<short>(LOWORD(position)) > size.cx / 2 ? 1 : 0;
  return static_cast<short>(HIWORD(position)) > size.cy / 2 ? 1 : 0;
}

}  // namespace

void PaintTrackbar(HWND trackbar) {
  const auto entry = CopyChildEntry(trackbar, &SkinWindowRecord::trackbars);
  if (!entry) return;
  const TrackbarState state = AskTrackbar(entry->hwnd, entry->vertical, TrackAxis(entry->vertical));
  PaintWholeWindow(entry->hwnd, nullptr, false, [&](GxGraphics& g, int, int) { DrawTrackbar(g, *entry, state); });
}

void PaintProgressBar(HWND progressBar, HDC dc) {
  const auto entry = CopyChildEntry(progressBar, &SkinWindowRecord::progressBars);
  if (!entry) return;
  const int position = static_cast<int>(SendMessageW(entry->hwnd, PBM_GETPOS, 0, 0));
  PBRANGE range = {};
  SendMessageW(entry->hwnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  PaintWholeWindow(entry->hwnd, dc, true, [&](GxGraphics& g, int width, int height) {
    DrawProgressBar(g, entry->vertical, width, height, position, range);
  });
}

void PaintUpDown(HWND upDown, std::optional<bool> hot, std::optional<bool> pressed, std::optional<LPARAM> mousePosition) {
  const auto entry = CopyChildEntry(upDown, &SkinWindowRecord::upDowns);
  if (!entry) return;
  // Without a position the hot half is the one the pointer was last seen over: the last
  // button event's position may lie in the other half by now.
  const int part = mousePosition ? HitPart(entry->horizontal, WindowSize(entry->hwnd), *mousePosition)
                                 : entry->hotPart;
  const int hotHalf = hot.value_or(entry->hot) ? part : -1;
  const bool isPressed = pressed.value_or(entry->pressed);
  PaintWholeWindow(entry->hwnd, nullptr, false, [&](GxGraphics& g, int width, int height) {
    DrawUpDown(g, entry->horizontal, width, height, hotHalf, isPressed);
  });
}

int UpDownHitPart(HWND upDown, LPARAM mousePosition) {
  const auto entry = CopyChildEntry(upDown, &SkinWindowRecord::upDowns);
  if (!entry) return 0;
  return HitPart(entry->horizontal, WindowSize(entry->hwnd), mousePosition);
}

}  // namespace zelvor

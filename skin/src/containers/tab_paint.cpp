// Painting tab controls: a rounded body and gradient tabs on any of the four sides, the
// selected tab joined to the body, the side tabs' texts running downwards.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "common/gbk_text.h"
#include "containers/container_shapes.h"
#include "skin/skin_containers.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

constexpr float kBodyCorner = 5;
constexpr int kBodyOuterAlpha = 80;
constexpr int kBodyInnerAlpha = 120;

constexpr float kTabCorner = 5;
constexpr float kTabHighlightCorner = 3;
constexpr int kTabVeilAlpha = 80;        // an unselected tab's white, and its outer edge
constexpr int kTabThemeAlpha = 10;       // an unselected tab's edge at the body
constexpr int kTabOutlineAlpha = 70;
constexpr int kSelectedOuterAlpha = 220;
constexpr int kSelectedOutlineAlpha = 120;
constexpr int kSelectedHighlightAlpha = 120;
constexpr int kTabTextTop = 3;
constexpr int kTabTextHeightLoss = 2;
constexpr int kTabTextLength = 256;
constexpr float kQuarterTurn = 90;

// The rectangle stays all zero if the control doesn't fill it, and PaintTabItem then skips the
// item as empty.
RECT ItemRect(HWND tab, int item) {
  RECT rect = {};
  SendMessageW(tab, TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

std::string ItemText(HWND tab, int item) {
  wchar_t text[kTabTextLength] = {};
  TCITEMW info = {};
  info.mask = TCIF_TEXT | TCIF_IMAGE;
  info.pszText = text;
  info.cchTextMax = kTabTextLength;
  SendMessageW(tab, TCM_GETITEMW, item, reinterpret_cast<LPARAM>(&info));
  return GbkFromWide(text);
}

// The tab control's container entry, and whether the tab sits on another registered
// container (whose face then shows through instead of this one's fill).
struct TabLook {
  ContainerEntry container;
  bool onContainer = false;
};

TabLook LookOf(HWND tab) {
  TabLook look;
  int owner = 0;
  // Without a container entry the look keeps its default values and onContainer stays false; the
  // font fallbacks below still give it a usable font.
  if (ContainerEntryOf(tab, &look.container, &owner)) look.onContainer = FindContainer(owner, GetParent(tab)) != 0;
  if (look.container.fontFace.empty()) look.container.fontFace = kSkinDefaultFontName;
  if (look.container.fontSize == 0) look.container.fontSize = 12;
  return look;
}

// Top, left and bottom shapes give up one pixel each way because a GDI+ outline includes its end
// pixel: a top tab at x 10, 50 wide, is outlined from 10 to 59. An unknown side returns false, and
// the caller draws nothing.
bool AddTabShape(GxPath& path, TabSide side, float x, float y, float w, float h, float corner) {
  switch (side) {
    case kTabsTop: return AddTopTabPath(path, x, y, w - 1, h - 1, corner);
    case kTabsLeft: return AddLeftTabPath(path, x, y, w - 1, h - 1, corner);
    case kTabsBottom: return AddBottomTabPath(path, x, y, w - 1, h - 1, corner);
    case kTabsRight: return AddRightTabPath(path, x + 1, y, w, h - 1, corner);
  }
  return false;
}

// The selected tab's inner highlight: one pixel in, corner 3.
bool AddHighlightShape(GxPath& path, TabSide side, float x, float y, float w, float h) {
  // The highlight stays inside the outline except towards the body. For a top tab 50 wide and 20
  // high at 0,0, the outline spans 0 to 49 across and 0 to 19 down; the highlight spans 1 to 48
  // across but 1 to 20 down. A left tab does the same with its width.
  const float width = side == kTabsLeft ? w - 1 : w - 3;
  const float height = side == kTabsTop ? h - 1 : h - 3;
  switch (side) {
    case kTabsTop: return AddTopTabPath(path, x + 1, y + 1, width, height, kTabHighlightCorner);
    case kTabsLeft: return AddLeftTabPath(path, x + 1, y + 1, width, height, kTabHighlightCorner);
    case kTabsBottom: return AddBottomTabPath(path, x + 1, y + 1, width, height, kTabHighlightCorner);
    case kTabsRight: return AddRightTabPath(path, x + 1, y + 1, width, height, kTabHighlightCorner);
  }
  return false;
}

// A gradient across the tab from its outer edge to the edge at the body.
bool MakeAcrossBrush(GxLinearGradientBrush& brush, TabSide side, float x, float y, float w, float h,
                     Gdiplus::ARGB outer, Gdiplus::ARGB body) {
  const bool vertical = side == kTabsTop || side == kTabsBottom;
  const Gdiplus::PointF from(x, y);
  const Gdiplus::PointF to = vertical ? Gdiplus::PointF(x, y + h) : Gdiplus::PointF(x + w, y);
  // The gradient line always runs downwards or to the right. For top and left tabs that starts at
  // the outer edge; for bottom and right tabs it starts at the body, so the two colours change
  // places.
  const bool outerFirst = side == kTabsTop || side == kTabsLeft;
  // Pixels just past the end of the line get a mirrored, nearly equal colour; plain tiling would
  // start again with the opposite one there.
  return brush.CreateLineBrush(from, to, outerFirst ? outer : body, outerFirst ? body : outer,
                               Gdiplus::WrapModeTileFlipXY);
}

void Outline(GxGraphics& graphics, const GxPath& path, Gdiplus::ARGB color) {
  GxPen pen;
  if (pen.CreatePen1(color)) graphics.DrawPath(pen, path);
}

void Fill(GxGraphics& graphics, const GxPath& path, const GxBrush& brush) { graphics.FillPath(brush, path); }

void DrawTabShape(GxGraphics& graphics, const TabLook& look, TabSide side, bool selected, float x, float y, float w,
                  float h) {
  GxPath shape;
  if (!shape.CreatePath() || !AddTabShape(shape, side, x, y, w, h, kTabCorner)) return;
  const ContainerEntry& c = look.container;
  GxLinearGradientBrush across;
  if (selected) {
    // The white fades from the outer edge to the container's own fill alpha at the body, which
    // lets the selected tab run into the body.
    if (MakeAcrossBrush(across, side, x, y, w, h, ToArgb(kFrameWhite, kSelectedOuterAlpha), ToArgb(kFrameWhite, c.fillAlpha)))
      Fill(graphics, shape, across);
    Outline(graphics, shape, ToArgb(kFrameBlack, kSelectedOutlineAlpha));
    GxPath highlight;
    if (highlight.CreatePath() && AddHighlightShape(highlight, side, x, y, w, h))
      Outline(graphics, highlight, ToArgb(kFrameWhite, kSelectedHighlightAlpha));
    return;
  }
  // An unselected tab is built in layers: an even white veil, the gradient over it, then the
  // outline.
  GxSolidBrush veil;
  if (veil.CreateSolidFill(ToArgb(kFrameWhite, kTabVeilAlpha))) Fill(graphics, shape, veil);
  // A fill colour of 0 means no tint, so black can't be used as one. When tinted, both ends of the
  // gradient get the same colour and it comes out flat; otherwise it runs from white to a faint
  // theme colour.
  const bool tinted = c.fillColor != 0 && !look.onContainer;
  const Gdiplus::ARGB outer = tinted ? ToArgb(c.fillColor, c.fillAlpha) : ToArgb(kFrameWhite, kTabVeilAlpha);
  const Gdiplus::ARGB body = tinted ? ToArgb(c.fillColor, c.fillAlpha) : ToArgb(skinThemeColor, kTabThemeAlpha);
  if (MakeAcrossBrush(across, side, x, y, w, h, outer, body)) Fill(graphics, shape, across);
  Outline(graphics, shape, ToArgb(kFrameBlack, kTabOutlineAlpha));
}

// Side tabs' texts run downwards. The text is laid out across a box turned a quarter right
// rather than with StringFormatFlagsDirectionVertical, which Wine's GDI+ ignores.
void DrawTabText(GxGraphics& graphics, const TabLook& look, HWND tab, TabSide side, const char* text, float x,
                 float y, float w, float h) {
  const ContainerEntry& c = look.container;
  GxFont font;
  GxStringFormat format;
  GxSolidBrush brush;
  if (!font.CreateFont(c.fontFace.c_str(), static_cast<float>(c.fontSize), c.fontStyle) ||
      !format.CreateStringFormat(Gdiplus::StringFormatFlagsMeasureTrailingSpaces) ||
      !brush.CreateSolidFill(ToArgb(ContainerTextColor(tab))))
    return;
  format.SetStringFormatAlign(Gdiplus::StringAlignmentCenter);
  format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
  // Moves the centre of the text down a little: for a tab at y 0 and 20 high the box runs from 3
  // to 21, with its middle at 12 instead of 10.
  const Gdiplus::RectF box(x, y + kTabTextTop, w, h - kTabTextHeightLoss);
  if (side != kTabsLeft && side != kTabsRight) {
    graphics.DrawString(text, font, box, format, brush);
    return;
  }
  const Gdiplus::GraphicsState saved = graphics.SaveGraphics();
  // The origin goes to the box's top right corner, and after the quarter turn local x runs down
  // and local y runs left. A box at 10,20 that is 30 wide and 80 high puts the origin at 40,20;
  // the 80 by 30 layout rectangle then covers exactly that box. Hence height and width are swapped
  // in the call below.
  graphics.TranslateWorldTransform(box.X + box.Width, box.Y);
  graphics.RotateWorldTransform(kQuarterTurn);
  graphics.DrawString(text, font, Gdiplus::RectF(0, 0, box.Height, box.Width), format, brush);
  graphics.RestoreGraphics(saved);
}

}  // namespace

TabSide TabSideOf(HWND tab) {
  const LONG_PTR style = GetWindowLongPtrW(tab, GWL_STYLE);
  // TCS_RIGHT and TCS_BOTTOM are the same bit: its meaning follows TCS_VERTICAL.
  const bool farSide = (style & TCS_BOTTOM) != 0;
  if (style & TCS_VERTICAL) return farSide ? kTabsRight : kTabsLeft;
  return farSide ? kTabsBottom : kTabsTop;
}

bool AddTopTabPath(GxPath& path, float x, float y, float width, float height, float corner) {
  return AddTopRoundRect(path, x, y, width, height, corner);
}

// The path starts and ends at the body's side and is not closed, so an outline leaves that side
// open while a fill still covers the whole shape. GDI+ joins successive lines with straight ones,
// which makes the two outer corners slanted cuts of half the corner value: 2.5 pixels for a corner
// of 5.
bool AddLeftTabPath(GxPath& path, float x, float y, float width, float height, float corner) {
  const float c = corner / 2;
  bool ok = path.AddPathLine(x + width, y, x + c, y);
  ok &= path.AddPathLine(x, y + c, x, y + height - c);
  ok &= path.AddPathLine(x + c, y + height, x + width, y + height);
  return ok;
}

// Built like the left tab, but open at the top, where the body is.
bool AddBottomTabPath(GxPath& path, float x, float y, float width, float height, float corner) {
  const float c = corner / 2;
  bool ok = path.AddPathLine(x, y, x, y + height - c);
  ok &= path.AddPathLine(x + c, y + height, x + width - c, y + height);
  ok &= path.AddPathLine(x + width, y + height - c, x + width, y);
  return ok;
}

// Also open towards the body, here on the left, but with arcs for the outer corners.
bool AddRightTabPath(GxPath& path, float x, float y, float width, float height, float corner) {
  bool ok = path.AddPathLine(x, y, x + width - corner, y);
  ok &= path.AddPathArc(x + width - corner, y, corner, corner, 270, 90);
  ok &= path.AddPathLine(x + width, y + corner, x + width, y + height - corner);
  // This arc's box is one pixel larger and starts one pixel earlier, so its far edges still meet x
  // + width and y + height: with a corner of 5 it is 6 wide and starts 6 before the edge.
  ok &= path.AddPathArc(x + width - corner - 1, y + height - corner - 1, corner + 1, corner + 1, 0, 90);
  ok &= path.AddPathLine(x + width - corner, y + height, x, y + height);
  return ok;
}

// Has two ways of working. With dcGiven it draws into dc in the tab control's client coordinates
// and leaves showing the result to the caller. Without it, dc is ignored: the item is drawn over a
// capture of its background and copied to the screen here.
void PaintTabItem(HWND tab, HDC dc, bool dcGiven, int item, bool selected, int side) {
  const RECT rect = ItemRect(tab, item);
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  const std::string text = ItemText(tab, item);
  const TabLook look = LookOf(tab);
  MemoryDcScope capture(dcGiven ? nullptr : CaptureChildBackground(tab, rect));
  HDC target = dcGiven ? dc : capture.Get();
  if (!target) return;
  {
    // The inner scope destroys the GDI+ object before the BitBlt below reads the capture, so no
    // drawing is still pending in it.
    GxGraphics graphics;
    if (!graphics.CreateFromHDC(target)) return;
    // A capture holds the item alone: draw in the item's own coordinates.
    if (!dcGiven)
      graphics.TranslateWorldTransform(static_cast<float>(-rect.left), static_cast<float>(-rect.top));
    const auto tabSide = static_cast<TabSide>(side);
    const float x = static_cast<float>(rect.left);
    const float y = static_cast<float>(rect.top);
    DrawTabShape(graphics, look, tabSide, selected, x, y, static_cast<float>(w), static_cast<float>(h));
    DrawTabText(graphics, look, tab, tabSide, text.c_str(), x, y, static_cast<float>(w), static_cast<float>(h));
  }
  if (dcGiven) return;
  if (HDC screen = GetClippedDc(tab)) {
    BitBlt(screen, rect.left, rect.top, w, h, capture.Get(), 0, 0, SRCCOPY);
    ReleaseDC(tab, screen);
  }
}

void PaintTabControl(HWND tab, HDC dc) {
  const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
  const int selected = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
  const TabSide side = TabSideOf(tab);
  // With nothing selected, item 0 is used to find the body.
  const RECT body = TabBodyRect(tab, selected >= 0 ? selected : 0);
  {
    GxGraphics graphics;
    if (!graphics.CreateFromHDC(dc)) return;
    const float bw = static_cast<float>(body.right - body.left);
    const float bh = static_cast<float>(body.bottom - body.top);
    // The dark frame comes first and the light one sits a pixel inside it: for a body 100 wide at
    // 0 they span 0 to 99 and 1 to 98. Both are drawn before the tabs, which then lie over them.
    StrokeRoundRect(graphics, static_cast<float>(body.left), static_cast<float>(body.top), bw - 1, bh - 1,
                    kBodyCorner, ToArgb(kFrameBlack, kBodyOuterAlpha));
    StrokeRoundRect(graphics, static_cast<float>(body.left + 1), static_cast<float>(body.top + 1), bw - 3, bh - 3,
                    kBodyCorner, ToArgb(kFrameWhite, kBodyInnerAlpha));
  }
  for (int i = 0; i < count; ++i) PaintTabItem(tab, dc, true, i, i == selected, side);
  if (selected < 0) return;

  // The gap: the body's frame under the selected tab gives way to what lies behind it.
  const RECT s = ItemRect(tab, selected);
  // The strip stays one pixel inside the selected tab's sides so that their outlines survive. A
  // top tab at 10,0 to 60,20 gives 11,19 to 59,22: 48 wide and 3 deep, covering the tab's last row
  // and both frame lines.
  RECT gap = {};
  switch (side) {
    case kTabsTop: gap = {s.left + 1, s.bottom - 1, s.right - 1, s.bottom + 2}; break;
    case kTabsBottom: gap = {s.left + 1, s.top - 1, s.right - 1, s.top + 1}; break;
    case kTabsLeft: gap = {s.right - 1, s.top + 1, s.right + 2, s.bottom - 1}; break;
    case kTabsRight: gap = {s.left - 1, s.top + 1, s.left + 2, s.bottom - 1}; break;
  }
  const int gw = gap.right - gap.left;
  const int gh = gap.bottom - gap.top;
  // A selected tab two pixels wide or less along the body leaves no strip to clear.
  if (gw <= 0 || gh <= 0) return;
  MemoryDcScope capture(CaptureChildBackground(tab, gap));
  if (!capture) return;
  const TabLook look = LookOf(tab);
  const ContainerEntry& c = look.container;
  // The capture holds only what lies behind the control, so the container's fill is laid over it
  // again for top and left tabs. Bottom and right tabs, and controls on another container, get the
  // bare capture.
  if (c.fillColor != 0 && (side == kTabsTop || side == kTabsLeft) && !look.onContainer) {
    GxGraphics graphics;
    GxSolidBrush fill;
    if (graphics.CreateFromHDC(capture.Get()) && fill.CreateSolidFill(ToArgb(c.fillColor, c.fillAlpha)))
      graphics.FillRectangleI(fill, 0, 0, gw, gh);
  }
  // Must come after the frames and tabs are drawn, since it replaces their pixels in the caller's
  // DC.
  BitBlt(dc, gap.left, gap.top, gw, gh, capture.Get(), 0, 0, SRCCOPY);
}

}  // namespace zelvor

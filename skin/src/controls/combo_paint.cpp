// What the skin draws of a combo box: its whole face over a snapshot of the owner's picture,
// with the areas of its child windows keyed out so that they keep drawing themselves, put on
// the screen and into the owner's frame copy with one keyed blit each.
#include <string>

#include "controls/child_entry.h"
#include "controls/control_canvas.h"
#include "resources/builtin_pictures.h"
#include "skin/skin_combo_boxes.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

using Gdiplus::ARGB;
using Gdiplus::PointF;
using Gdiplus::RectF;

// CBS_SIMPLE and CBS_DROPDOWNLIST share the first style bit, CBS_DROPDOWN and
// CBS_DROPDOWNLIST the second.
constexpr LONG_PTR kListStyleBit = 0x1;
constexpr LONG_PTR kDropStyleBit = 0x2;

constexpr int kHotAlpha = 200;
constexpr int kNormalAlpha = 80;
constexpr float kButtonCorner = 4;
constexpr float kButtonFaceCorner = 1;
constexpr int kHotFaceTopAlpha = 100;  // white
constexpr int kHotFaceBottomAlpha = 150;
constexpr int kFaceTopAlpha = 30;
constexpr int kFaceBottomAlpha = 100;
constexpr float kArrowWidth = 7;
constexpr float kArrowHeight = 4;
// A simple combo box's list keeps this much of the skin's face around it.
constexpr int kListInset = 2;
constexpr float kTextSize = 12;
constexpr float kTextLeft = 2;
constexpr float kTextWidthLoss = 17;
constexpr float kTextHeightLoss = 4;

float F(LONG value) { return static_cast<float>(value); }

bool IsComboList(HWND child) { return lstrcmpiA(GetClassNameText(child).c_str(), "ComboLBox") == 0; }

void KeyOut(GxGraphics& g, RECT area) {
  g.SetClipRectI(area.left, area.top, area.right - area.left, area.bottom - area.top);
  g.GraphicsClear(ToArgb(kKeyColor));
  g.ResetClip();
}

// The edit of a drop-down combo box; every child of the other kinds (their list too).
void KeyOutChildren(GxGraphics& g, HWND comboBox, LONG_PTR style) {
  HWND child = GetWindow(comboBox, GW_CHILD);
  if (!(style & kListStyleBit)) {
    if (child) KeyOut(g, ChildRectInParent(child));
    return;
  }
  for (; child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT area = ChildRectInParent(child);
    if (IsComboList(child)) InflateRect(&area, -kListInset, -kListInset);
    KeyOut(g, area);
  }
}

void DrawDropButton(GxGraphics& g, const RECT& button, bool hot) {
  const float x = F(button.left);
  const float y = F(button.top);
  const float w = F(button.right - button.left);
  const float h = F(button.bottom - button.top);
  Outline(g, RoundRectPath(x, y, w - 1, h - 1, kButtonCorner),
          hot ? ToArgb(skinThemeColor, kHotAlpha) : ToArgb(kBlack, kNormalAlpha));
  const ARGB top = hot ? ToArgb(kWhite, kHotFaceTopAlpha) : ToArgb(skinThemeColor, kFaceTopAlpha);
  const ARGB bottom = ToArgb(skinThemeColor, hot ? kHotFaceBottomAlpha : kFaceBottomAlpha);
  FillLinear(g, RoundRectPath(x + 1, y + 1, w - 2, h - 2, kButtonFaceCorner), PointF(x + 1, y + 1),
             PointF(x + 1, y + h - 1), top, bottom);
  DrawBuiltinGlyph(g, kPictureArrowDown, x + (w - kArrowWidth) / 2, y + (h - kArrowHeight) / 2, kArrowWidth,
                   kArrowHeight);
}

// The current text of a drop-down list (a combo box with an edit leaves its text to the
// edit), grey while the combo box is disabled, as a disabled edit shows its text.
void DrawCurrentText(GxGraphics& g, HWND comboBox, SIZE size) {
  const std::string text = GetWindowTextAny(comboBox);
  if (text.empty()) return;
  const COLORREF colour = IsWindowEnabled(comboBox) ? static_cast<COLORREF>(GetSkinProp(comboBox, kPropTextColor))
                                                    : GetSysColor(COLOR_GRAYTEXT);
  GxFont font;
  GxSolidBrush brush;
  if (!font.CreateFont(kSkinDefaultFontName, kTextSize, Gdiplus::FontStyleRegular, Gdiplus::UnitWorld) ||
      !brush.CreateSolidFill(ToArgb(colour)))
    return;
  const RectF layout(kTextLeft, (F(size.cy) - kTextSize) / 2, F(size.cx) - kTextWidthLoss,
                     F(size.cy) - kTextHeightLoss);
  g.DrawString(text.c_str(), font, layout, GxStringFormat(), brush);
}

RECT DropButtonRect(HWND comboBox) {
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  if (!SendMessageW(comboBox, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info))) return {};
  return info.rcButton;
}

}  // namespace

void PaintComboBox(HWND combo, bool hot, std::optional<bool> focused) {
  const auto entry = CopyChildEntry(combo, &SkinWindowRecord::comboBoxes);
  if (!entry) return;
  HWND comboBox = entry->hwnd;
  const bool isFocused = focused.value_or(entry->focused);
  const LONG_PTR style = GetWindowLongPtrW(comboBox, GWL_STYLE);
  const SIZE size = WindowSize(comboBox);
  if (size.cx <= 0 || size.cy <= 0) return;
  ControlCanvas canvas(comboBox, {0, 0, size.cx, size.cy});
  if (!canvas.Ready()) return;
  GxGraphics& g = canvas.Graphics();
  if (skinOptions.controlAlphaGiven)
    FillSolid(g, RectanglePath(0, 0, F(size.cx), F(size.cy)), ToArgb(kWhite, skinOptions.controlAlpha));
  else
    g.GraphicsClear(ToArgb(kWhite));
  KeyOutChildren(g, comboBox, style);
  Outline(g, RectanglePath(0, 0, F(size.cx - 1), F(size.cy - 1)),
          hot || isFocused ? ToArgb(skinThemeColor, kHotAlpha) : ToArgb(kBlack, kNormalAlpha));
  const RECT button = DropButtonRect(comboBox);
  if ((style & kDropStyleBit) && !IsRectEmpty(&button)) DrawDropButton(g, button, hot);
  if ((style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) DrawCurrentText(g, comboBox, size);
  HDC image = canvas.Finish();
  HDC screen = GetWindowDC(comboBox);
  if (screen == nullptr) return;
  TransparentBlt(screen, 0, 0, size.cx, size.cy, image, 0, 0, size.cx, size.cy, kKeyColor);
  CommitWindowToFrameKeyed(comboBox, image, kKeyColor);
  ReleaseDC(comboBox, screen);
}

}  // namespace zelvor

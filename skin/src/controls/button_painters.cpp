// The three button painters. Each builds the finished button off screen, on a snapshot of the
// skin background behind it, commits that image to the owner's frame copy and puts it on the
// screen with one blit (a hot push button through the fade instead), so a button never shows
// an intermediate state.
#include <string>

#include "controls/control_canvas.h"
#include "drawing/drawing.h"
#include "resources/builtin_pictures.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

using Gdiplus::ARGB;
using Gdiplus::PointF;
using Gdiplus::RectF;

// The look: colours are COLORREFs, alphas 0..255.
constexpr COLORREF kMidGrey = 0x808080;
constexpr COLORREF kDisabledFace = 0xC0C0C0;
constexpr COLORREF kDisabledCaption = 0x606060;
// The focus glow keeps its own cyan whatever the theme.
constexpr COLORREF kFocusGlow = 0xDDCA22;
constexpr float kPushCorner = 5.0f;
constexpr float kCheckHaloCorner = 6.0f;
constexpr float kMarkSize = 12.0f;  // the radio circle and the check box
constexpr float kCaptionIndent = 15.0f;
constexpr float kCaptionTop = 2.0f;
constexpr float kTickWidth = 13.0f;
constexpr float kTickHeight = 12.0f;

// What the painters need of the button's entry, copied so that no registry pointer is held
// while drawing.
struct ButtonLook {
  std::string text;
  std::string fontFace = kSkinDefaultFontName;
  int fontSize = 12;
  int fontStyle = 0;
  COLORREF textColor = 0;
};

ButtonLook LookOf(HWND button) {
  ButtonLook look;
  look.textColor = static_cast<COLORREF>(GetSkinProp(button, kPropTextColor));
  SkinRegistryLock lock;
  const SkinWindowRecord* owner = OwnerRecordOfChild(button);
  const ButtonEntry* entry = owner ? owner->buttons.At(static_cast<int>(GetSkinProp(button, kPropIndex))) : nullptr;
  if (entry == nullptr || entry->hwnd != button) return look;
  look.text = entry->text;
  look.fontFace = entry->fontFace;
  look.fontSize = entry->fontSize;
  look.fontStyle = entry->fontStyle;
  return look;
}

// The hover glow around a radio circle or a check box: a white, then a theme-coloured halo,
// kept to the ring between `mark` and `halo`.
void DrawHoverHalo(GxGraphics& graphics, const GxPath& mark, const GxPath& halo) {
  constexpr float kWhiteFocus = 0.4f;
  constexpr float kThemeFocus = 0.3f;
  graphics.SetClipPath(mark, Gdiplus::CombineModeReplace);
  graphics.SetClipPath(halo, Gdiplus::CombineModeXor);
  FillRadial(graphics, halo, ToArgb(kWhite, 255), ToArgb(kWhite, 0), kWhiteFocus);
  FillRadial(graphics, halo, ToArgb(skinThemeColor, 255), ToArgb(kWhite, 0), kThemeFocus);
  graphics.ResetClip();
}

void DrawCaption(GxGraphics& graphics, const ButtonLook& look, ARGB color, Gdiplus::Unit unit,
                 Gdiplus::StringAlignment alignment, const RectF& layout) {
  if (look.text.empty()) return;
  GxFont font;
  if (!font.CreateFont(look.fontFace.c_str(), static_cast<float>(look.fontSize), look.fontStyle, unit)) return;
  GxSolidBrush brush;
  GxStringFormat format;
  if (!brush.CreateSolidFill(color) || !format.CreateStringFormat()) return;
  format.SetStringFormatAlign(alignment);
  format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
  graphics.DrawString(look.text.c_str(), font, layout, format, brush);
}

void DrawPushFace(GxGraphics& g, const ButtonLook& look, UINT state, float x, float y, float w, float h) {
  const ARGB theme60 = ToArgb(skinThemeColor, 60);
  GxPath face = RoundRectPath(x, y, w - 1, h - 1, kPushCorner);
  FillSolid(g, face, ToArgb(kWhite, 160));
  const PointF top(x, y);
  if (state & ODS_DISABLED) {
    FillSolid(g, face, ToArgb(kDisabledFace, 255));
    FillLinear(g, face, top, PointF(x, y + h), ToArgb(kWhite, 10), ToArgb(kWhite, 50));
    Outline(g, face, ToArgb(kBlack, 80));
  } else {
    const PointF bottom(x, y + h - 1);
    FillLinear(g, face, top, bottom, ToArgb(kWhite, 30), ToArgb(kMidGrey, 60));
    if (state & ODS_HOTLIGHT) {
      FillLinear(g, face, top, bottom, theme60, ToArgb(kWhite, 80));
      FillLinear(g, face, top, bottom, ToArgb(kWhite, 100), ToArgb(skinThemeColor, 30));
      Outline(g, face, ToArgb(kBlack, 150));
      Outline(g, face, ToArgb(skinThemeColor, 100));
    } else if (state & ODS_FOCUS) {
      // Clipped to the face, only the inner half of each stroke shows: a glow inside the rim.
      g.SetClipPath(face);
      for (float width : {1.0f, 2.0f, 3.0f}) Outline(g, face, ToArgb(kFocusGlow, 120), width);
      g.ResetClip();
      Outline(g, face, ToArgb(kBlack, 80));
    } else {
      Outline(g, face, ToArgb(kBlack, 120));
    }
    if (state & ODS_SELECTED) {
      GxPath pushed = RoundRectPath(x + 2, y + 2, w - 3, h - 3, kPushCorner);
      FillLinear(g, pushed, PointF(2, 2), PointF(2, h - 2), theme60, ToArgb(kWhite, 100));
    }
  }
  const ARGB caption = ToArgb((state & ODS_DISABLED) ? kDisabledCaption : look.textColor, 255);
  DrawCaption(g, look, caption, Gdiplus::UnitWorld, Gdiplus::StringAlignmentCenter, RectF(0, kCaptionTop, w, h));
}

struct MarkPlace {
  float x, y, w, h, cy;
};

MarkPlace PlaceMark(const RECT& rect) {
  const float h = static_cast<float>(rect.bottom - rect.top);
  const float y = static_cast<float>(rect.top);
  return {static_cast<float>(rect.left), y, static_cast<float>(rect.right - rect.left), h,
          y + (h - kMarkSize) / 2.0f};
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Radio buttons and check boxes: the mark drawn by drawMark at its place, the caption to
// its right, and the finished image to the frame copy and the screen (never faded).
template <typename DrawMark>
void PaintMarkButton(HWND button, Gdiplus::SmoothingMode smoothing, float captionWidthLoss, DrawMark drawMark) {
  RECT rect = {};
  GetClientRect(button, &rect);
  ControlCanvas canvas(button, rect);
  if (!canvas.Ready()) return;
  GxGraphics& g = canvas.Graphics();
  g.SetSmoothingMode(smoothing);
  const MarkPlace p = PlaceMark(rect);
  drawMark(g, p);
  const ButtonLook look = LookOf(button);
  DrawCaption(g, look, ToArgb(look.textColor, 255), Gdiplus::UnitPixel, Gdiplus::StringAlignmentNear,
              RectF(p.x + kCaptionIndent, kCaptionTop, p.w - captionWidthLoss, p.h));
  HDC image = canvas.Finish();
  CommitChildToFrame(button, image);
  HDC screen = GetDC(button);
  BitBlt(screen, 0, 0, rect.right - rect.left, rect.bottom - rect.top, image, 0, 0, SRCCOPY);
  ReleaseDC(button, screen);
}

}  // namespace

void PaintPushButton(HWND button, HDC dc, UINT state, const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  ControlCanvas canvas(button, rect);
  if (!canvas.Ready() || width <= 0 || height <= 0) return;
  DrawPushFace(canvas.Graphics(), LookOf(button), state, static_cast<float>(rect.left), static_cast<float>(rect.top),
               static_cast<float>(width), static_cast<float>(height));
  HDC image = canvas.Finish();
  CommitChildToFrame(button, image);
  StopButtonFade();
  // A DC that reports no screen (a metafile, a printer's) cannot show the button.
  const bool ownDc = dc == nullptr || GetDeviceCaps(dc, HORZRES) == 0;
  HDC output = ownDc ? GetDC(button) : dc;
  if (state & ODS_HOTLIGHT) {
    StartButtonFade(button, 0, 0, width, height, canvas.TakeSnapshot(), 0, 0);
  } else {
    BitBlt(output, 0, 0, width, height, image, 0, 0, SRCCOPY);
  }
  if (ownDc) ReleaseDC(button, output);
}

void PaintRadioButton(HWND button, UINT state) {
  PaintMarkButton(button, Gdiplus::SmoothingModeAntiAlias, 0.0f, [&](GxGraphics& g, const MarkPlace& p) {
    GxPath circle = EllipsePath(p.x + 2, p.cy, kMarkSize, kMarkSize);
    FillSolid(g, circle, ToArgb(kWhite, 255));
    // A soft inner shadow from the top left.
    FillLinear(g, circle, PointF(p.x + 3, p.cy + 1), PointF(p.x + 10, p.cy + 11), ToArgb(kBlack, 100),
               ToArgb(kBlack, 0));
    if (state & ODS_HOTLIGHT) DrawHoverHalo(g, circle, EllipsePath(p.x - 1, p.cy - 3, 18, 18));
    Outline(g, circle, ToArgb(kBlack, 200));
    Outline(g, EllipsePath(p.x + 3, p.y + (p.h - 11) / 2 + 1, 9, 9), ToArgb(kWhite, 255));
    if (IsChecked(button)) {
      GxPath dot = EllipsePath(p.x + 5, p.cy + 3, 6, 6);
      Outline(g, dot, ToArgb(kBlack, 150));
      Outline(g, dot, ToArgb(skinThemeColor, 150));
      FillRadial(g, dot, ToArgb(kWhite, 80), ToArgb(skinThemeColor, 255), 0.0f);
    }
  });
}

void PaintCheckBox(HWND button, UINT state) {
  constexpr float kCheckCaptionWidthLoss = 19.0f;
  PaintMarkButton(button, Gdiplus::SmoothingModeDefault, kCheckCaptionWidthLoss, [&](GxGraphics& g, const MarkPlace& p) {
    GxPath inside = RectanglePath(p.x + 3, p.cy + 1, 11, 11);
    FillSolid(g, inside, ToArgb(kWhite, 255));
    FillLinear(g, inside, PointF(p.x, p.cy), PointF(p.x, p.cy + kMarkSize), ToArgb(kBlack, 70), ToArgb(kWhite, 255));
    GxPath box = RectanglePath(p.x + 2, p.cy, kMarkSize, kMarkSize);
    if (state & ODS_HOTLIGHT) {
      DrawHoverHalo(g, box, RoundRectPath(p.x - 1, p.cy - 3, 18, 18, kCheckHaloCorner));
      const float top = p.y + (p.h - 11) / 2;
      FillLinear(g, box, PointF(p.x, top), PointF(p.x + 12, top + 12), ToArgb(skinThemeColor, 90),
                 ToArgb(kWhite, 30));
    }
    Outline(g, box, ToArgb(kBlack, 150));
    Outline(g, RectanglePath(p.x + 4, p.cy + 1, 9, 10), ToArgb(kWhite, 255));
    if (!IsChecked(button)) return;
    GxImage tick;
    if (!tick.LoadImageFromStream(BuildTickImage())) return;
    // Twice: one pass of the soft tick reads too faint.
    g.DrawImageRect(tick, p.x + 2, p.cy, kTickWidth, kTickHeight);
    g.DrawImageRect(tick, p.x + 2, p.cy, kTickWidth, kTickHeight);
  });
}

std::vector<unsigned char> BuildTickImage() {
  GxBitmap bitmap;
  if (!bitmap.CreateBitmapFromStream(BuiltinGlyphBytes(kPictureTick))) return {};
  const int themeRed = GetRValue(skinThemeColor), themeGreen = GetGValue(skinThemeColor),
            themeBlue = GetBValue(skinThemeColor);
  const int width = static_cast<int>(bitmap.GetImageWidth()), height = static_cast<int>(bitmap.GetImageHeight());
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const COLORREF color = ToColorRef(bitmap.BitmapGetPixel(x, y));
      // The white ground stays as it is: transparent.
      if (color == kWhite) continue;
      const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
      const COLORREF tinted = RGB(r * themeRed / 255, g * themeGreen / 255, b * themeBlue / 255);
      bitmap.BitmapSetPixel(x, y, ToArgb(tinted, 255 - (r + g + b) / 3));
    }
  }
  return bitmap.SaveImageToStream(kGxPngFormat);
}

}  // namespace zelvor

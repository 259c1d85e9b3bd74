// A skinned dialog's face, painted whole on every WM_PAINT: the skin's background under two
// white bands (the upper part and the button band), a double frame, the caption in glowing
// text and the close button. The hot close button is painted alone, over a background drawn
// again inside its clip.
#include <windows.h>

#include <string>

#include "common/gbk_text.h"
#include "common/handles.h"
#include "skin/skin_dialog.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"
#include "skin/window_paint.h"

using namespace Gdiplus;

namespace zelvor {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// A COLORREF is laid out as 0x00BBGGRR, so a set low byte means red.
constexpr COLORREF kCloseHotColor = 0x0000FF;

// Alphas run from 0 to 255. This tint covers about 59% of the picture with the skin's own colour,
// and the veil then covers about 20% of the result with white: a black picture pixel under a
// colour channel of 255 becomes 150, then about 171.
constexpr int kBackgroundTintAlpha = 150;
constexpr int kWhiteVeilAlpha = 50;
constexpr int kUpperTopAlpha = 50;
constexpr int kUpperBottomAlpha = 180;
constexpr int kUpperGradientBelowBand = 5;
constexpr int kBandTopAlpha = 150;
constexpr int kBandBottomAlpha = 20;
constexpr int kBandGradientAbove = 3;
constexpr int kOuterFrameAlpha = 120;
constexpr float kOuterFrameRadius = 5;
constexpr int kInnerFrameAlpha = 180;
constexpr float kInnerFrameRadius = 3;

// The caption: "黑体" 12 in black over a white halo. A system without that face shows the
// dialog's own caption face instead of no caption.
const char kCaptionFace[] = "黑体";
constexpr float kCaptionFontSize = 12;
// The width of 0 is a placeholder that PaintCaption replaces once it knows the dialog's width.
const RectF kCaptionBox(8, -3, 0, 30);  // runs to the right edge
constexpr int kCaptionGlowScale = 4;

// The hot close button: a red glass face with a light inner edge.
constexpr int kHotTopAlpha = 10;
constexpr int kHotBottomAlpha = 200;
constexpr int kHotEdgeAlpha = 100;
constexpr int kHotInnerEdgeAlpha = 130;
constexpr float kHotRadius = 5;
constexpr float kHotInnerRadius = 3;
constexpr int kCloseGlyphDown = 3;

constexpr int kHaloStrokeAlpha = 120;
// A pixel half covered by a glyph is 50% text colour after one fill and about 94% after four.
constexpr int kTextFills = 4;

// Both ends of the gradient line have x = 0, so the colour changes only with y. The line may reach
// beyond rect, and then only part of the gradient shows.
void FillVertical(GxGraphics& graphics, const RectF& rect, float y0, float y1, ARGB top, ARGB bottom) {
  GxLinearGradientBrush brush;
  if (brush.CreateLineBrush(PointF(0, y0), PointF(0, y1), top, bottom)) graphics.FillRectangle(brush, rect);
}

void FillSolid(GxGraphics& graphics, const RectF& rect, ARGB color) {
  GxSolidBrush brush;
  if (brush.CreateSolidFill(color)) graphics.FillRectangle(brush, rect);
}

void StrokeRoundRect(GxGraphics& graphics, float x, float y, float width, float height, float radius, ARGB color) {
  GxPath path;
  GxPen pen;
  if (path.CreatePath() && AddRoundRect(path, x, y, width, height, radius) && pen.CreatePen1(color, 1.0f))
    graphics.DrawPath(pen, path);
}

// The skin's background with its tint and veil, then the upper part's gradient: what lies
// under every part of the dialog but the button band.
void PaintBackground(GxGraphics& graphics, int width, int height, int band) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The engine-wide picture may be replaced on the UI thread while a box paints on its own:
  // a copy is taken under the lock, and decoded and drawn without it.
  const SkinBackground background = CurrentSkinBackground();
  const COLORREF color = background.color;
  const SkinBytes& image = background.image;
  // The plain colour stays visible under the tint wherever the picture does not reach, since the
  // picture is drawn at its own size from the top left corner. It is also all there is when the
  // picture is empty or its size can't be read.
  graphics.GraphicsClear(ToArgb(color));
  int imageWidth = 0;
  int imageHeight = 0;
  if (!image.empty() && PictureSize(image, &imageWidth, &imageHeight))
    DrawPicture(graphics, image, 0, 0, static_cast<float>(imageWidth), static_cast<float>(imageHeight));
  FillSolid(graphics, RectF(0, 0, w, h), ToArgb(color, kBackgroundTintAlpha));
  FillSolid(graphics, RectF(0, 0, w, h), ToArgb(kWhite, kWhiteVeilAlpha));
  // With a height of 200 and a band of 50 the upper part ends at 150 but its gradient runs on to
  // 155, so the last row gets an alpha of about 175, just short of 180.
  const float upper = static_cast<float>(height - band);
  FillVertical(graphics, RectF(0, 0, w, upper), 0, upper + kUpperGradientBelowBand, ToArgb(kWhite, kUpperTopAlpha),
               ToArgb(kWhite, kUpperBottomAlpha));
}

// The white is translucent, so this must follow PaintBackground. With a height of 200 and a band
// of 50 the gradient runs from 147 to 200 and row 150 starts at an alpha of about 143. A band of
// 0, for a dialog without a button, gives an empty rectangle and paints nothing.
void PaintButtonBand(GxGraphics& graphics, int width, int height, int band) {
  const float top = static_cast<float>(height - band);
  FillVertical(graphics, RectF(0, top, static_cast<float>(width), static_cast<float>(band)), top - kBandGradientAbove,
               static_cast<float>(height), ToArgb(kWhite, kBandTopAlpha), ToArgb(kWhite, kBandBottomAlpha));
}

void PaintFrame(GxGraphics& graphics, int width, int height) {
  StrokeRoundRect(graphics, 0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1), kOuterFrameRadius,
                  ToArgb(kBlack, kOuterFrameAlpha));
  // In a dialog 200 pixels wide the outer line runs from 0 to 199 and this one from 1 to 198, so
  // the two lie side by side without overlapping.
  StrokeRoundRect(graphics, 1, 1, static_cast<float>(width - 3), static_cast<float>(height - 3), kInnerFrameRadius,
                  ToArgb(kWhite, kInnerFrameAlpha));
}

void PaintCaption(GxGraphics& graphics, const SkinWindowRecord& record, int width) {
  const std::string text = GetWindowTextAny(record.hwnd);
  const RectF box(kCaptionBox.X, kCaptionBox.Y, static_cast<float>(width) - kCaptionBox.X, kCaptionBox.Height);
  GxFontFamily family;
  // The family is created only to find out whether the face exists; DrawPathGlowText creates its
  // own from the name. The pointer may refer into the record, which outlives the call.
  const char* face = family.CreateFontFamilyFromName(kCaptionFace) ? kCaptionFace : record.captionFontName.c_str();
  DrawPathGlowText(graphics, text.c_str(), box, kBlack, kWhite, kCaptionGlowScale, face, FontStyleRegular,
                   kCaptionFontSize);
}

// The dialog's window DC (the dialog paints over its whole window, caption included) with the
// visible children left out.
class DialogWindowDc {
 public:
  explicit DialogWindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetWindowDC(hwnd)) {
    if (dc_ == nullptr) return;
    // The back buffer holds no child pixels, so copying it over a visible child would wipe that
    // child off the screen. Hidden children are not excluded, and the dialog's face is painted
    // where they lie. The clip reflects the children at construction, so the object is made just
    // before the copy.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsChildShown(child)) continue;
      const RECT rect = ChildRectInParent(child);
      ExcludeClipRect(dc_, rect.left, rect.top, rect.right, rect.bottom);
    }
  }
  ~DialogWindowDc() {
    if (dc_ != nullptr) ReleaseDC(hwnd_, dc_);
  }
  // Two copies would release the same DC twice.
  DialogWindowDc(const DialogWindowDc&) = delete;
  DialogWindowDc& operator=(const DialogWindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// A fresh window-sized 32-bit back buffer; the first bitmap its DC held is kept in "Ck_Ycjdx"
// for the teardown, the current one in "Ck_wtjbdx".
bool RenewBackBuffer(SkinWindowRecord& record, int width, int height) {
  HWND hwnd = record.hwnd;
  ++record.pictureGeneration;
  ForgetChildWindows(hwnd);
  if (record.backBufferDc != nullptr) {
    // A bitmap can't be deleted while it is selected into a DC, so the first one goes back in
    // before the DC and then our bitmap are deleted.
    SelectObject(record.backBufferDc, GetSkinPropHandle<HGDIOBJ>(hwnd, kPropBackBufferFirstBitmap));
    DeleteDC(record.backBufferDc);
    DeleteObject(GetSkinPropHandle<HGDIOBJ>(hwnd, kPropBackBufferBitmap));
    // Cleared before anything new is created: if a step below fails, the record holds no stale DC,
    // and PaintDialogCloseButton returns at its null check.
    record.backBufferDc = nullptr;
    RemoveSkinProp(hwnd, kPropBackBufferFirstBitmap);
    RemoveSkinProp(hwnd, kPropBackBufferBitmap);
  }
  HBITMAP bitmap = CreateDib32(width, height);
  if (bitmap == nullptr) return false;
  record.backBufferDc = CreateCompatibleDC(nullptr);
  if (record.backBufferDc == nullptr) {
    DeleteObject(bitmap);
    return false;
  }
  // SelectObject returns the bitmap the new DC came with, which the next renewal has to put back.
  SetSkinProp(hwnd, kPropBackBufferFirstBitmap, reinterpret_cast<LONG_PTR>(SelectObject(record.backBufferDc, bitmap)));
  SetSkinProp(hwnd, kPropBackBufferBitmap, reinterpret_cast<LONG_PTR>(bitmap));
  return true;
}

// The size is in the units of the canvas and not in points, so 12 means an em of 12 pixels.
bool AddTextPath(GxPath& path, const std::wstring& text, const GxFontFamily& family, int style, float size,
                 const RectF& layout, const GxStringFormat& format) {
  return gdip::GdipAddPathString(path.Handle(), text.c_str(), static_cast<INT>(text.size()), family.Handle(), style,
                                 size, &layout, format.Handle()) == Ok;
}

// Glyphs are drawn here as paths, so their smooth edges come from the smoothing mode and not from
// a text rendering hint. The interpolation mode serves DrawHalo when it enlarges the small
// picture.
void SetTextQuality(GxGraphics& graphics) {
  graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  graphics.SetCompositingQuality(CompositingQualityHighQuality);
  graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
  graphics.SetPixelOffsetMode(PixelOffsetModeNone);
}

// The halo: the sharp text filled in the glow colour, shrunk by scale and blown up again.
bool DrawHalo(GxBitmap& canvas, GxGraphics& graphics, const GxPath& path, ARGB glow, int width, int height,
              int scale) {
  GxPen pen;
  GxSolidBrush brush;
  if (!pen.CreatePen1(glow, 1.0f) || !brush.CreateSolidFill(glow)) return false;
  graphics.DrawPath(pen, path);
  graphics.FillPath(brush, path);
  // A 192 by 30 canvas at scale 4 shrinks to 48 by 7. A side shorter than the scale would come out
  // as 0, so it is kept at 1.
  const int smallWidth = width / scale > 0 ? width / scale : 1;
  const int smallHeight = height / scale > 0 ? height / scale : 1;
  GxBitmap small;
  GxGraphics smallGraphics;
  if (!small.CreateBitmapFromScan0(smallWidth, smallHeight) || !smallGraphics.GetImageGraphicsContext(small))
    return false;
  smallGraphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
  smallGraphics.SetPixelOffsetMode(PixelOffsetModeNone);
  smallGraphics.DrawImageRect(canvas, 0, 0, static_cast<float>(smallWidth), static_cast<float>(smallHeight));
  smallGraphics.DeleteGraphics();
  // Removes the sharp text once the small copy is taken, so only the blurred enlargement remains
  // on the canvas.
  graphics.GraphicsClear(0);
  return graphics.DrawImageRect(small, 0, 0, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

// Everything is composed on a canvas of its own, first the halo, then the outline, then the text,
// and graphics is touched only by the last call. An earlier failure therefore returns false and
// leaves the target as it was. A null fontName selects the default face and a null format a
// freshly created one.
bool DrawPathGlowText(GxGraphics& graphics, const char* text, const RectF& rect, COLORREF textColor,
                      COLORREF glowColor, int scale, const char* fontName, int style, float size,
                      GxStringFormat* format) {
  const int width = static_cast<int>(rect.Width);
  const int height = static_cast<int>(rect.Height);
  if (text == nullptr || width <= 0 || height <= 0) return false;
  // DrawHalo divides by the scale, so it must not be 0.
  if (scale < 1) scale = 1;
  GxFontFamily family;
  if (!family.CreateFontFamilyFromName(fontName != nullptr ? fontName : kSkinDefaultFontName)) return false;
  GxBitmap canvas;
  GxGraphics canvasGraphics;
  if (!canvas.CreateBitmapFromScan0(width, height) || !canvasGraphics.GetImageGraphicsContext(canvas)) return false;
  SetTextQuality(canvasGraphics);
  const std::wstring wide = WideFromGbk(text);
  // Shifts the text by half a shrunken pixel, 2 pixels at scale 4. Halo and sharp text use the
  // same layout, so they stay aligned.
  const float half = static_cast<float>(scale) / 2;
  const RectF layout(half, half, static_cast<float>(width), static_cast<float>(height));
  // Wine's GDI+ wants a format for a path string; the default one lays the text out alike.
  GxStringFormat defaultFormat;
  if (format == nullptr) {
    if (!defaultFormat.CreateStringFormat()) return false;
    format = &defaultFormat;
  }
  GxPath path;
  if (!path.CreatePath() || !AddTextPath(path, wide, family, style, size, layout, *format)) return false;
  // The result is not checked: without a halo the outline and the text are still drawn.
  DrawHalo(canvas, canvasGraphics, path, ToArgb(glowColor), width, height, scale);

  GxPath again;
  GxPen pen;
  GxSolidBrush fill;
  if (!again.CreatePath() || !AddTextPath(again, wide, family, style, size, layout, *format) ||
      !pen.CreatePen1(ToArgb(glowColor, kHaloStrokeAlpha), 2.0f) || !fill.CreateSolidFill(ToArgb(textColor)))
    return false;
  // The stroke is 2 pixels wide and centred on the outline. The fills cover its inner half,
  // leaving about one translucent pixel around each glyph.
  canvasGraphics.DrawPath(pen, again);
  // Four fills darken the antialiased edges of the thin strokes.
  for (int i = 0; i < kTextFills; ++i) canvasGraphics.FillPath(fill, again);
  canvasGraphics.DeleteGraphics();
  return graphics.DrawImageRect(canvas, rect.X, rect.Y, static_cast<float>(width), static_cast<float>(height));
}

// Each call rebuilds the back buffer, paints the layers from the bottom up and copies the result
// to the window once. The buffer stays in the record, where PaintDialogCloseButton later draws on
// it.
void PaintDialog(SkinWindowRecord& record) {
  HWND hwnd = record.hwnd;
  const SIZE size = WindowSize(hwnd);
  if (size.cx <= 0 || size.cy <= 0 || !RenewBackBuffer(record, size.cx, size.cy)) return;
  {
    // The inner scope ends the GDI+ context before GDI reads the same bitmap in BitBlt.
    GxGraphics graphics;
    if (!graphics.CreateFromHDC(record.backBufferDc)) return;
    const int band = record.dialogButtonBandHeight;
    PaintBackground(graphics, size.cx, size.cy, band);
    PaintButtonBand(graphics, size.cx, size.cy, band);
    PaintFrame(graphics, size.cx, size.cy);
    PaintCaption(graphics, record, size.cx);
    // Buttons are numbered from 1. Each is drawn cold and into the buffer only, because the copy
    // below shows them together with the rest.
    for (int i = 1; i <= record.captionButtons.Count(); ++i) PaintDialogCloseButton(record, i, &graphics, true, false);
  }
  GdiFlush();
  DialogWindowDc window(hwnd);
  if (window.Get() != nullptr) BitBlt(window.Get(), 0, 0, size.cx, size.cy, record.backBufferDc, 0, 0, SRCCOPY);
}

// Works in two ways. With intoBackBufferOnly it draws just the glyph through the caller's
// graphics, ignores hot and leaves the copy to the caller. Otherwise it ignores the graphics
// passed in, opens its own on the back buffer, and copies the button's rectangle to the window.
void PaintDialogCloseButton(SkinWindowRecord& record, int i, GxGraphics* graphics, bool intoBackBufferOnly, bool hot) {
  if (!record.captionButtons.Has(i) || record.backBufferDc == nullptr) return;
  const CaptionButton& button = record.captionButtons[i];
  const float x = button.rect.X;
  const float y = button.rect.Y;
  const float bw = button.rect.Width;
  const float bh = button.rect.Height;
  GxGraphics own;
  if (!intoBackBufferOnly) {
    if (!own.CreateFromHDC(record.backBufferDc)) return;
    graphics = &own;
    // Keeps the straight frame lines intact, as they are not redrawn here. LayoutCaptionButtons
    // puts the button at the top right corner, so starting at y + 2 spares rows 0 and 1, and
    // ending 2 pixels early spares the last two columns.
    own.SetClipRect(x, y + 2, bw - 2, bh);
    if (hot) {
      GxPath face;
      GxPath edge;
      GxLinearGradientBrush brush;
      if (face.CreatePath() && AddRoundRect(face, x + 6, y + 2, bw - 12, bh - 4, kHotRadius) &&
          brush.CreateLineBrush(PointF(0, y + 2), PointF(0, y + bh - 2), ToArgb(kWhite, kHotTopAlpha),
                                ToArgb(kCloseHotColor, kHotBottomAlpha))) {
        own.FillPath(brush, face);
        GxPen pen;
        if (pen.CreatePen1(ToArgb(kBlack, kHotEdgeAlpha), 1.0f)) own.DrawPath(pen, face);
      }
      // One pixel inside the face on every side: the inset grows from 6 to 7 across and from 2 to
      // 3 down.
      StrokeRoundRect(own, x + 7, y + 3, bw - 14, bh - 6, kHotInnerRadius, ToArgb(kWhite, kHotInnerEdgeAlpha));
    } else {
      const SIZE size = WindowSize(record.hwnd);
      // Wipes off the hot face. The whole background is painted, but the clip limits it to the
      // button.
      PaintBackground(own, size.cx, size.cy, record.dialogButtonBandHeight);
    }
  }
  if (graphics == nullptr) return;
  int glyphWidth = 0;
  int glyphHeight = 0;
  if (PictureSize(button.image, &glyphWidth, &glyphHeight))
    DrawPicture(*graphics, button.image, x, y + kCloseGlyphDown, static_cast<float>(glyphWidth),
                static_cast<float>(glyphHeight));
  if (intoBackBufferOnly) return;
  // The context must be finished before BitBlt reads the buffer it draws on.
  own.DeleteGraphics();
  GdiFlush();
  DialogWindowDc window(record.hwnd);
  if (window.Get() != nullptr)
    BitBlt(window.Get(), static_cast<int>(x), static_cast<int>(y), static_cast<int>(bw), static_cast<int>(bh),
           record.backBufferDc, static_cast<int>(x), static_cast<int>(y), SRCCOPY);
}

}  // namespace zelvor

/*
 * Draws text that stays readable on a busy background, either with a glow or with an outline. Both
 * ways draw the same string several times at small offsets in the effect colour and then once on
 * top in the text colour. The font and format are built once per call and shared by all the
 * copies, so that they line up. The glow also lays a blurred halo underneath, which is left out if
 * it cannot be made.
 */
#include "skin/skin_primitives.h"

namespace zelvor {

namespace {

// Out of 255: an echo covers about 24 percent, an outline copy about 59 percent. Copies that
// overlap add up to more.
constexpr int kGlowEchoAlpha = 60;
constexpr int kOutlineAlpha = 150;

// The four faint copies around glowing text, and the text's own offset.
struct TextOffset {
  float x;
  float y;
};
// Seen from the text's own offset of {1, 1}, these lie one pixel to the left, to the right, above
// and below.
constexpr TextOffset kGlowEchoOffsets[] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
constexpr TextOffset kGlowTextOffset = {1, 1};

// The font and format are usable only when ready is true; callers check it before drawing.
struct TextTools {
  GxFont font;
  GxStringFormat format;
  bool ready = false;
};

TextTools MakeTextTools(const char* fontName, int style, float size, Gdiplus::StringAlignment alignment,
                        Gdiplus::StringAlignment lineAlignment, int formatFlags, bool ellipsis) {
  TextTools tools;
  tools.ready = tools.font.CreateFont(fontName != nullptr ? fontName : kSkinDefaultFontName, size, style) &&
                tools.format.CreateStringFormat(formatFlags);
  if (!tools.ready) return tools;
  tools.format.SetStringFormatAlign(alignment);
  tools.format.SetStringFormatLineAlign(lineAlignment);
  if (ellipsis) tools.format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  return tools;
}

bool DrawTextAt(GxGraphics& graphics, const char* text, const Gdiplus::RectF& rect, const TextOffset& offset,
                const TextTools& tools, Gdiplus::ARGB color) {
  GxSolidBrush brush;
  if (!brush.CreateSolidFill(color)) return false;
  // Only the position moves. The size stays the same, so each copy wraps and trims exactly like
  // the others.
  Gdiplus::RectF moved(rect.X + offset.x, rect.Y + offset.y, rect.Width, rect.Height);
  return graphics.DrawString(text, tools.font, moved, tools.format, brush);
}

// The halo: the text drawn in glowColor, shrunk by scale and blown up again, which blurs it
// at the cost of two resamplings instead of a convolution.
bool MakeHalo(const char* text, int width, int height, int scale, const TextTools& tools, COLORREF glowColor,
              GxBitmap& halo) {
  GxBitmap sharp;
  GxGraphics sharpGraphics;
  if (!sharp.CreateBitmapFromScan0(width, height) || !sharpGraphics.GetImageGraphicsContext(sharp)) return false;
  DrawTextAt(sharpGraphics, text, Gdiplus::RectF(0, 0, static_cast<float>(width), static_cast<float>(height)), {0, 0},
             tools, ToArgb(glowColor));
  // Closes the context before sharp serves as the source of the next drawing.
  sharpGraphics.DeleteGraphics();

  // Integer division, kept to at least 1 because a bitmap needs a size: 200 x 30 at scale 4
  // becomes 50 x 7, and a height of 3 becomes 1 instead of 0.
  int smallWidth = width / scale > 0 ? width / scale : 1;
  int smallHeight = height / scale > 0 ? height / scale : 1;
  GxBitmap small;
  GxGraphics smallGraphics;
  if (!small.CreateBitmapFromScan0(smallWidth, smallHeight) || !smallGraphics.GetImageGraphicsContext(small))
    return false;
  smallGraphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  smallGraphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
  smallGraphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
  smallGraphics.DrawImageRect(sharp, 0, 0, static_cast<float>(smallWidth), static_cast<float>(smallHeight));
  smallGraphics.DeleteGraphics();

  GxGraphics haloGraphics;
  if (!halo.CreateBitmapFromScan0(width, height) || !haloGraphics.GetImageGraphicsContext(halo)) return false;
  haloGraphics.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
  haloGraphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  haloGraphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // Starts at {1, 1} to match kGlowTextOffset, so the halo sits centred behind the text; the last
  // column and row fall outside the bitmap.
  return haloGraphics.DrawImageRect(small, 1, 1, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

// Paints from back to front: halo, echoes, text. The result reports only the final text, so a
// failed halo or echo does not count as an error.
bool DrawGlowText(GxGraphics& graphics, const char* text, const Gdiplus::RectF& rect, COLORREF textColor,
                  COLORREF glowColor, int scale, const char* fontName, int style, float size,
                  Gdiplus::StringAlignment alignment, Gdiplus::StringAlignment lineAlignment, int formatFlags) {
  if (text == nullptr) return false;
  TextTools tools = MakeTextTools(fontName, style, size, alignment, lineAlignment,
                                  formatFlags | Gdiplus::StringFormatFlagsLineLimit, true);
  if (!tools.ready) return false;
  // Fractions are cut off, so 120.7 becomes 120. A rectangle under one pixel wide or high gets no
  // halo, but the echoes and the text are still drawn.
  int width = static_cast<int>(rect.Width);
  int height = static_cast<int>(rect.Height);
  GxBitmap halo;
  // A scale of 0 or less becomes 1, since MakeHalo divides by it; at 1 the text is not shrunk.
  if (width > 0 && height > 0 && MakeHalo(text, width, height, scale > 0 ? scale : 1, tools, glowColor, halo))
    graphics.DrawImageRect(halo, rect.X, rect.Y, static_cast<float>(width), static_cast<float>(height));
  for (const TextOffset& offset : kGlowEchoOffsets)
    DrawTextAt(graphics, text, rect, offset, tools, ToArgb(glowColor, kGlowEchoAlpha));
  return DrawTextAt(graphics, text, rect, kGlowTextOffset, tools, ToArgb(textColor));
}

bool DrawOutlinedText(GxGraphics& graphics, const char* text, const Gdiplus::RectF& rect, COLORREF textColor,
                      COLORREF outlineColor, int spread, const char* fontName, int style, float size,
                      Gdiplus::StringAlignment alignment, Gdiplus::StringAlignment lineAlignment, int formatFlags) {
  if (text == nullptr) return false;
  TextTools tools = MakeTextTools(fontName, style, size, alignment, lineAlignment, formatFlags, false);
  if (!tools.ready) return false;
  float s = static_cast<float>(spread);
  // A spread of 2 puts the copies at {2, 0}, {-2, 0}, {0, 2} and {0, -2}. The text itself is not
  // shifted, unlike in DrawGlowText.
  const TextOffset outline[] = {{s, 0}, {-s, 0}, {0, s}, {0, -s}};
  for (const TextOffset& offset : outline)
    DrawTextAt(graphics, text, rect, offset, tools, ToArgb(outlineColor, kOutlineAlpha));
  return DrawTextAt(graphics, text, rect, {0, 0}, tools, ToArgb(textColor));
}

}  // namespace zelvor

// Helpers every control family shares: the control's font as GDI+ sees it, and the container
// repaint mark a moving control leaves.
#include <cmath>

#include "common/handles.h"
#include "drawing/gx_font.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"

namespace zelvor {

namespace {

// The em size and style the font was asked for. Wine's GDI+ answers for a font made from a
// LOGFONT with a size taken from the realised face's metrics and calls any face heavier than
// regular bold: the message font, -12 at weight 400 realised as a medium-weight face, came
// back as 13 bold, and text drawn by name in that size and style ran a quarter wider than
// the line the system had laid out. Windows' GDI+ answers what the LOGFONT asks for, which
// is what this reads directly.
void ReadRequestedSize(HDC dc, HFONT font, ControlFont* result) {
  LOGFONTW logFont = {};
  if (GetObjectW(font, sizeof(logFont), &logFont) != sizeof(logFont)) return;
  if (logFont.lfHeight < 0) {
    result->size = -logFont.lfHeight;
  } else if (logFont.lfHeight > 0) {
    // A positive height is the cell's: the em is the cell less its internal leading.
    TEXTMETRICW metrics = {};
    SelectScope selected(dc, font);
    if (GetTextMetricsW(dc, &metrics)) result->size = logFont.lfHeight - metrics.tmInternalLeading;
  }
  result->style = Gdiplus::FontStyleRegular;
  if (logFont.lfWeight >= FW_SEMIBOLD) result->style |= Gdiplus::FontStyleBold;
  if (logFont.lfItalic) result->style |= Gdiplus::FontStyleItalic;
  if (logFont.lfUnderline) result->style |= Gdiplus::FontStyleUnderline;
  if (logFont.lfStrikeOut) result->style |= Gdiplus::FontStyleStrikeout;
}

}  // namespace

ControlFont QueryControlFont(HWND control) {
  ControlFont result;
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  if (font == nullptr) return result;
  HDC dc = GetDC(control);
  if (dc == nullptr) return result;
  GxFont gxFont;
  if (gxFont.CreateFontFromDC(dc, font)) {
    const float size = gxFont.GetFontSize();
    result.size = std::fabs(size) > 1e-7f ? static_cast<int>(size) : 12;
    result.style = gxFont.GetFontStyle();
    GxFontFamily family;
    if (gxFont.GetFamily(family)) {
      std::string face = family.GetFamilyName();
      if (!face.empty()) result.face = std::move(face);
    }
    ReadRequestedSize(dc, font, &result);
  }
  ReleaseDC(control, dc);
  return result;
}

void MarkContainerForRepaint(HWND control) {
  HWND parent = GetParent(control);
  const int owner = static_cast<int>(GetSkinProp(parent, kPropOwner));
  SkinRegistryLock lock;
  SkinWindowRecord* record = SkinRecordAt(owner);
  if (record == nullptr) return;
  const int index = FindContainer(owner, parent);
  if (ContainerEntry* container = record->containers.At(index)) container->childrenMoved = true;
}

}  // namespace zelvor

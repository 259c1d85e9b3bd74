// Helpers every control family shares: the control's font as GDI+ sees it, and the container
// repaint mark a moving control leaves.
#include <cmath>

#include "drawing/gx_font.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"

namespace zelvor {

// Starts from the ControlFont defaults and replaces only what can be read, so a control without a
// font of its own, or a failed step, leaves them standing.
ControlFont QueryControlFont(HWND control) {
  ControlFont result;
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  if (font == nullptr) return result;
  HDC dc = GetDC(control);
  if (dc == nullptr) return result;
  GxFont gxFont;
  if (gxFont.CreateFontFromDC(dc, font)) {
    const float size = gxFont.GetFontSize();
    // The fraction is cut off, so 13.7 gives 13; a size of practically zero becomes 12.
    result.size = std::fabs(size) > 1e-7f ? static_cast<int>(size) : 12;
    result.style = gxFont.GetFontStyle();
    GxFontFamily family;
    if (gxFont.GetFamily(family)) {
      std::string face = family.GetFamilyName();
      if (!face.empty()) result.face = std::move(face);
    }
  }
  ReleaseDC(control, dc);
  return result;
}

// Only sets a mark on the parent's container entry and paints nothing itself. A parent with no
// skin record or no container entry is passed over.
void MarkContainerForRepaint(HWND control) {
  HWND parent = GetParent(control);
  const int owner = static_cast<int>(GetSkinProp(parent, kPropOwner));
  // Held until the mark is written, because the record and container pointers lead into the shared
  // registry.
  SkinRegistryLock lock;
  SkinWindowRecord* record = SkinRecordAt(owner);
  if (record == nullptr) return;
  const int index = FindContainer(owner, parent);
  if (ContainerEntry* container = record->containers.At(index)) container->childrenMoved = true;
}

}  // namespace zelvor

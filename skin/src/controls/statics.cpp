// Statics of skinned dialogs (a message box's icon and text): taken into the owner's static
// list with the kind and image placement their style gives, text statics widened for their
// glow. Until the static painter exists they keep the system's drawing; their procedure only
// marks a moving static's container.
#include "child_install.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

enum StaticKind { kStaticText = 1, kStaticBitmap = 2, kStaticIcon = 3 };
enum ImagePlacement { kPlaceTopLeft = 0, kPlaceBottomRight = 1, kPlaceCentred = 2, kPlaceStretched = 3 };

// Read from the style bits as the static itself reads them: SS_ICON has both low bits,
// SS_BITMAP three more.
constexpr LONG_PTR kIconBits = 0x3;
constexpr LONG_PTR kBitmapBits = 0xE;

int KindOf(LONG_PTR style) {
  if ((style & kIconBits) == kIconBits) return kStaticIcon;
  if ((style & kBitmapBits) == kBitmapBits) return kStaticBitmap;
  return kStaticText;
}

int PlacementOf(LONG_PTR style) {
  if (style & SS_CENTERIMAGE) return kPlaceCentred;
  if (style & SS_REALSIZECONTROL) return kPlaceStretched;
  if (style & SS_RIGHTJUST) return kPlaceBottomRight;
  return kPlaceTopLeft;
}

// The glow runs past the text's end; the static is widened so that it is not cut off.
void Widen(HWND control, int extraWidth) {
  const RECT rect = ChildRectInParentClient(control);
  SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left + extraWidth, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOOWNERZORDER);
}

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGING) MarkContainerForRepaint(hwnd);
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void SkinStatics(int ownerIndex, HWND parent, int extraWidth, int) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, L"Static", [&](HWND control) {
    if (IsInstalled(ownerIndex, &SkinWindowRecord::statics, control)) return;
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    StaticEntry entry;
    entry.kind = KindOf(style);
    entry.imagePlacement = entry.kind == kStaticText ? kPlaceTopLeft : PlacementOf(style);
    const ControlFont font = QueryControlFont(control);
    entry.fontFace = font.face;
    entry.fontSize = font.size;
    entry.fontStyle = font.style;
    if (entry.kind == kStaticText) Widen(control, extraWidth);
    InstallChildControl(ownerIndex, &SkinWindowRecord::statics, control, StaticWndProc, entry);
  });
}

}  // namespace zelvor

#include "core/control_notices.h"

#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"
#include "skin/skin_scroll_bars.h"

namespace zelvor {
namespace {

bool ClassIs(HWND hwnd, const char* className) {
  return hwnd && lstrcmpiA(GetClassNameText(hwnd).c_str(), className) == 0;
}

void PrepareControlDc(HDC dc, HWND control) {
  SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(control, kPropTextColor)));
  SetBkMode(dc, TRANSPARENT);
}

// Buttons and list boxes draw their own faces: they get no background at all.
LRESULT TransparentAnswer(HDC dc, HWND control) {
  PrepareControlDc(dc, control);
  DeleteObject(reinterpret_cast<HGDIOBJ>(GetSkinProp(control, kPropCtlColorBrush)));
  HBRUSH none = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  SetSkinProp(control, kPropCtlColorBrush, reinterpret_cast<LONG_PTR>(none));
  return reinterpret_cast<LRESULT>(none);
}

bool IsSkinnedDroppedList(HWND control) {
  return ClassIs(control, "ComboLBox") && GetSkinProp(control, kPropOwner) != 0 &&
         GetAncestor(control, GA_PARENT) == GetDesktopWindow();
}

}  // namespace

// Edits and statics get the window under them, whitened, as their background brush. Until
// the window has been painted there is nothing to show through: no background then.
LRESULT AnswerTranslucentControlColor(HDC dc, HWND control) {
  HBITMAP bitmap = MakeEditBackgroundBitmap(control);
  if (!bitmap) return TransparentAnswer(dc, control);
  PrepareControlDc(dc, control);
  DeleteObject(reinterpret_cast<HGDIOBJ>(GetSkinProp(control, kPropCtlColorBrush)));
  DeleteObject(reinterpret_cast<HGDIOBJ>(GetSkinProp(control, kPropCtlColorBitmap)));
  HBRUSH brush = CreatePatternBrush(bitmap);
  SetSkinProp(control, kPropCtlColorBrush, reinterpret_cast<LONG_PTR>(brush));
  SetSkinProp(control, kPropCtlColorBitmap, reinterpret_cast<LONG_PTR>(bitmap));
  return reinterpret_cast<LRESULT>(brush);
}

namespace {

// A tab control's container repaints in full: its page is about to change.
void MarkTabContainerStale(HWND tab) {
  SkinRegistryLock lock;
  SkinWindowRecord* owner = SkinRecordAt(static_cast<int>(GetSkinProp(tab, kPropOwner)));
  ContainerEntry* container = owner ? owner->containers.At(static_cast<int>(GetSkinProp(tab, kPropIndex))) : nullptr;
  if (container && container->hwnd == tab) container->backgroundStale = true;
}

// Only an edit of the owner's own list counts: the entry is checked to be the edit's.
bool EditHasScrollBars(const SkinWindowRecord& owner, HWND edit) {
  const EditEntry* entry = owner.edits.At(static_cast<int>(GetSkinProp(edit, kPropIndex)));
  return entry && entry->hwnd == edit && (entry->vScrollBar || entry->hScrollBar);
}

}  // namespace

bool TranslucentControls() { return skinOptions.controlSkinning && skinOptions.controlAlphaGiven; }

std::optional<LRESULT> AnswerControlColor(UINT msg, HDC dc, HWND control) {
  if (!TranslucentControls()) return std::nullopt;
  switch (msg) {
    case WM_CTLCOLOREDIT:
      // A combo box answers for its own edit.
      if (ClassIs(GetParent(control), "ComboBox")) return std::nullopt;
      return AnswerTranslucentControlColor(dc, control);
    case WM_CTLCOLORSTATIC: return AnswerTranslucentControlColor(dc, control);
    case WM_CTLCOLORBTN: return TransparentAnswer(dc, control);
    case WM_CTLCOLORLISTBOX: {
      const LONG_PTR ownerDrawn = LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE;
      if (ClassIs(control, "ListBox") && !(GetWindowLongPtrW(control, GWL_STYLE) & ownerDrawn))
        return TransparentAnswer(dc, control);
      // The list a drop-down combo box drops (its combo box passes the question on) paints
      // over the veiled picture once skinned; a simple combo box's list paints itself.
      if (IsSkinnedDroppedList(control)) return TransparentAnswer(dc, control);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void FollowControlNotify(const NMHDR& header) {
  switch (header.code) {
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDEDW: InvalidateRect(header.hwndFrom, nullptr, TRUE); break;
    case TCN_SELCHANGING: MarkTabContainerStale(header.hwndFrom); break;
    case UDN_DELTAPOS: {
      HWND parent = GetParent(header.hwndFrom);
      if (ClassIs(parent, WC_TABCONTROLA)) MarkTabContainerStale(parent);
      break;
    }
  }
}

// Translucent controls show the window through them, so whatever changes their content must
// repaint their background too.
void FollowControlCommand(const SkinWindowRecord& owner, WPARAM wParam, HWND control) {
  if (!control || !TranslucentControls()) return;
  const WORD code = HIWORD(wParam);
  if (ClassIs(control, "Edit")) {
    if (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_UPDATE || code == EN_CHANGE) {
      InvalidateRect(control, nullptr, TRUE);
    }
    if (code == EN_CHANGE && EditHasScrollBars(owner, control)) RepaintScrollBars(control);
  } else if (ClassIs(control, "ListBox")) {
    if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) InvalidateRect(control, nullptr, TRUE);
  } else if (ClassIs(control, "ComboBox")) {
    if (code == CBN_KILLFOCUS || code == CBN_SELCHANGE) InvalidateRect(control, nullptr, TRUE);
  }
}

void DrawOwnerDrawnControl(const SkinWindowRecord& owner, const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return;
  const ButtonEntry* button = owner.buttons.At(static_cast<int>(GetSkinProp(item.hwndItem, kPropIndex)));
  const bool skinned = button && button->hwnd == item.hwndItem && button->kind == 0;
  if (skinned) PaintPushButton(item.hwndItem, item.hDC, item.itemState, item.rcItem);
}

}  // namespace zelvor

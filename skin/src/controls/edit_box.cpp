// Skinned edits: taken into the owner's edit list with covers over their system scroll
// bars, and kept painted by EditWndProc as the user types, scrolls, points and focuses.
#include "common/boundary.h"
#include "controls/child_install.h"
#include "controls/painted_control_proc.h"
#include "skin/skin_combo_boxes.h"
#include "skin/skin_controls.h"
#include "skin/skin_edits.h"
#include "skin/skin_primitives.h"
#include "skin/skin_scroll_bars.h"

namespace zelvor {
namespace {

SkinWindowRecord* OwnerOf(HWND edit) { return SkinRecordAt(static_cast<int>(GetSkinProp(edit, kPropOwner))); }

template <typename Change>
void ChangeEntry(HWND edit, Change change) {
  ChangeChildEntry(edit, &SkinWindowRecord::edits, change);
}

EditEntry EntrySnapshot(HWND edit) { return ChildEntrySnapshot(edit, &SkinWindowRecord::edits); }

LONG_PTR ScrollStyles(HWND edit) { return GetWindowLongPtrW(edit, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL); }

bool ParentIsComboBox(HWND edit) { return lstrcmpiA(GetClassNameText(GetParent(edit)).c_str(), "ComboBox") == 0; }

// An edit without scroll bars is small: it is repainted whole, the veil under its text with
// it. One with scroll bars repaints only its bars.
void InvalidateWhenBarless(HWND edit) {
  if (skinOptions.controlAlphaGiven && !ScrollStyles(edit)) InvalidateRect(edit, nullptr, TRUE);
}

LRESULT PassOn(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PassToPreviousProc(edit, msg, wParam, lParam);
}

// The system moves its thumb while it handles these; the covers follow once it is done.
LRESULT PassOnThenRepaintBars(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = PassOn(edit, msg, wParam, lParam);
  RepaintScrollBars(edit);
  return result;
}

void OnDestroy(HWND edit) {
  DeleteObject(reinterpret_cast<HGDIOBJ>(RemoveSkinProp(edit, kPropCtlColorBrush)));
  DeleteObject(reinterpret_cast<HGDIOBJ>(RemoveSkinProp(edit, kPropCtlColorBitmap)));
  DestroyScrollBars(edit);
}

void OnMove(HWND edit) {
  if (skinOptions.controlAlphaGiven) InvalidateRect(edit, nullptr, TRUE);
  PlaceScrollBars(edit);
}

// Hot once per entry into the edit, not on every move.
void OnMouseMove(HWND edit) {
  TrackMouseLeave(edit);
  const int index = static_cast<int>(GetSkinProp(edit, kPropIndex));
  HWND parent = GetParent(edit);
  bool becameHot = false;
  bool dragging = false;
  {
    SkinRegistryLock lock;
    SkinWindowRecord* owner = OwnerOf(edit);
    const EditEntry* entry = FindChildEntry(edit, &SkinWindowRecord::edits);
    if (!entry) return;
    owner->childUnderMouse = index;
    becameHot = !(owner->hotChildIndex == index && owner->hotChildKind == kHotEdit && owner->hotChildParent == parent);
    dragging = entry->mouseDown;
  }
  if (becameHot) {
    PaintEditFrame(edit, std::nullopt, true);
    SkinRegistryLock lock;
    if (SkinWindowRecord* owner = OwnerOf(edit)) {
      owner->hotChildIndex = index;
      owner->hotChildKind = kHotEdit;
      owner->hotChildParent = parent;
    }
  }
  // A drag selection scrolls the text.
  if (dragging) {
    if (!ScrollStyles(edit)) InvalidateRect(edit, nullptr, TRUE);
    RepaintScrollBars(edit);
  }
}

void OnMouseLeave(HWND edit) {
  {
    SkinRegistryLock lock;
    if (SkinWindowRecord* owner = OwnerOf(edit)) owner->hotChildIndex = 0;
  }
  PaintEditFrame(edit, std::nullopt, false);
}

// The system repaints nothing of an edit that takes the focus with no selection to show: the
// focused frame is painted here, or the keyboard's way through a form would not be seen.
LRESULT OnSetFocus(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  ChangeEntry(edit, [](EditEntry& entry) { entry.focused = true; });
  const LRESULT result = PassOn(edit, msg, wParam, lParam);
  PaintEditFrame(edit);
  return result;
}

void OnKillFocus(HWND edit) {
  ChangeEntry(edit, [](EditEntry& entry) { entry.focused = false; });
  // A combo box paints its own face around its edit: only the edit's band is redrawn.
  if (ParentIsComboBox(edit))
    PaintEditFrame(edit, std::nullopt, false);
  else
    InvalidateRect(edit, nullptr, TRUE);
}

LRESULT OnEraseBackground(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!skinOptions.controlAlphaGiven) return PassOn(edit, msg, wParam, lParam);
  const auto dc = reinterpret_cast<HDC>(wParam);
  SetBkMode(dc, TRANSPARENT);
  EraseEditBackground(edit, dc, true);
  return 1;
}

LRESULT OnNcPaint(HWND edit, LPARAM lParam) {
  PaintEditFrame(edit);
  if (ScrollStyles(edit)) RepaintScrollBars(edit);
  // The band is the skin's: the system is given no region of its own to paint.
  return DefWindowProcW(edit, WM_NCPAINT, static_cast<WPARAM>(-1), lParam);
}

void OnNcMouseMove(HWND edit, LPARAM lParam) {
  const EditEntry entry = EntrySnapshot(edit);
  const LONG_PTR styles = ScrollStyles(edit);
  if (entry.vScrollBar && (styles & WS_VSCROLL)) PaintVScrollBar(edit, HitTestVScrollBar(edit, lParam), 1);
  if (entry.hScrollBar && (styles & WS_HSCROLL)) PaintHScrollBar(edit, HitTestHScrollBar(edit, lParam), 1);
}

LRESULT OnScroll(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (skinOptions.controlAlphaGiven) InvalidateRect(edit, nullptr, TRUE);
  // After the system has moved its thumb, so that the painted one follows it.
  const LRESULT result = PassOn(edit, msg, wParam, lParam);
  const EditEntry entry = EntrySnapshot(edit);
  const LONG_PTR styles = ScrollStyles(edit);
  if (msg == WM_VSCROLL && entry.vScrollBar && (styles & WS_VSCROLL)) PaintVScrollBar(edit, kScrollPartNone, 0);
  if (msg == WM_HSCROLL && entry.hScrollBar && (styles & WS_HSCROLL)) PaintHScrollBar(edit, kScrollPartNone, 0);
  return result;
}

// Entry, subclass and properties of a taken-over edit.
int InstallEdit(SkinWindowRecord& owner, HWND edit, bool withScrollBars) {
  EditEntry entry;
  if (withScrollBars) {
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
    const bool visible = (style & WS_VISIBLE) != 0;
    if (style & WS_VSCROLL) entry.vScrollBar = CreateVScrollBar(edit, visible);
    if (style & WS_HSCROLL) entry.hScrollBar = CreateHScrollBar(edit, visible);
  }
  const int index = InstallChildControl(owner, &SkinWindowRecord::edits, edit, EditWndProc, entry);
  // Black text on the veil.
  if (index) SetSkinProp(edit, kPropTextColor, 0);
  return index;
}

}  // namespace

static LRESULT HandleEditMessage(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY: OnDestroy(edit); break;
    case WM_MOVE: OnMove(edit); break;
    case WM_SHOWWINDOW:
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGED: PlaceScrollBars(edit); break;
    case WM_WINDOWPOSCHANGING: MarkContainerForRepaint(edit); break;
    case WM_MOUSEMOVE: OnMouseMove(edit); break;
    case WM_MOUSELEAVE: OnMouseLeave(edit); break;
    case WM_SETFOCUS: return OnSetFocus(edit, msg, wParam, lParam);
    case WM_KILLFOCUS: OnKillFocus(edit); break;
    case WM_PAINT: PaintEditFrame(edit); break;
    case WM_ERASEBKGND: return OnEraseBackground(edit, msg, wParam, lParam);
    case WM_NCPAINT: return OnNcPaint(edit, lParam);
    case WM_NCMOUSEMOVE: OnNcMouseMove(edit, lParam); break;
    case WM_SETTEXT:
    case WM_NCLBUTTONDOWN:
    case WM_MOUSEWHEEL: return PassOnThenRepaintBars(edit, msg, wParam, lParam);
    case WM_KEYDOWN: InvalidateWhenBarless(edit); return PassOnThenRepaintBars(edit, msg, wParam, lParam);
    case WM_VSCROLL:
    case WM_HSCROLL: return OnScroll(edit, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
      ChangeEntry(edit, [](EditEntry& e) { e.mouseDown = true; });
      InvalidateWhenBarless(edit);
      break;
    case WM_LBUTTONUP: ChangeEntry(edit, [](EditEntry& e) { e.mouseDown = false; }); break;
  }
  return PassOn(edit, msg, wParam, lParam);
}

LRESULT CALLBACK EditWndProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleEditMessage(edit, msg, wParam, lParam); }, LRESULT{0});
}

void SkinEditsAndComboBoxes(SkinWindowRecord& owner, HWND parent) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, L"Edit", [&](HWND edit) {
    if (!IsInstalled(owner, &SkinWindowRecord::edits, edit)) InstallEdit(owner, edit, true);
  });
  SkinComboBoxes(owner, parent);
}

int SkinComboBoxEdit(SkinWindowRecord& owner, HWND comboBox) {
  if (!skinOptions.controlAlphaGiven) return 0;
  HWND edit = FindWindowExW(comboBox, nullptr, L"Edit", nullptr);
  return edit ? InstallEdit(owner, edit, false) : 0;
}

}  // namespace zelvor

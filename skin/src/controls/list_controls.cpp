// Skinned list controls: taken into the owner's list family with covers over their system
// scroll bars, and kept painted by ListControlWndProc as the user points, focuses, scrolls and
// types. The controls keep every click, key and item of their own.
#include <windows.h>

#include <commctrl.h>

#include "common/boundary.h"
#include "controls/child_entry.h"
#include "controls/child_install.h"
#include "controls/control_canvas.h"
#include "controls/list_kind.h"
#include "skin/skin_controls.h"
#include "skin/skin_lists.h"
#include "skin/skin_primitives.h"
#include "skin/skin_scroll_bars.h"

namespace zelvor {
namespace {

// How often Wine looks for the pointer's leave while it rests on a list (see OnMouseMove).
constexpr DWORD kLeaveWatchPeriodMs = 2000;

bool Translucent() { return skinOptions.controlAlphaGiven; }

LRESULT PassOn(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PassToPreviousProc(list, msg, wParam, lParam);
}

template <typename Change>
void ChangeEntry(HWND list, Change change) {
  ChangeChildEntry(list, &SkinWindowRecord::lists, change);
}

ListEntry EntrySnapshot(HWND list) { return ChildEntrySnapshot(list, &SkinWindowRecord::lists); }

void MarkForRepaint(HWND list) {
  ChangeEntry(list, [](ListEntry& entry) { entry.needsRepaint = true; });
}

// Takes the hot part the covers show, leaving none.
int TakeHotScrollPart(HWND list) {
  int part = kScrollPartNone;
  ChangeEntry(list, [&](ListEntry& entry) { std::swap(part, entry.hotScrollPart); });
  return part;
}

void PaintOwnFrame(HWND list, std::optional<bool> hot = std::nullopt) {
  PaintListFrame(list, hot);
}

LONG_PTR ScrollStyles(HWND list) { return GetWindowLongPtrW(list, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL); }

// The covers of the bars the control shows, `hotPart` highlighted.
void PaintShownCovers(HWND list, bool vertical, bool horizontal, int hotPart) {
  const ListEntry entry = EntrySnapshot(list);
  const LONG_PTR styles = ScrollStyles(list);
  if (vertical && entry.vScrollBar && (styles & WS_VSCROLL)) PaintVScrollBar(list, hotPart, 1);
  if (horizontal && entry.hScrollBar && (styles & WS_HSCROLL)) PaintHScrollBar(list, hotPart, 1);
}

POINT ScrollPositions(HWND list) { return {GetScrollPos(list, SB_HORZ), GetScrollPos(list, SB_VERT)}; }

// A dropped list holds the mouse capture: it hears the pointer moving over the whole screen,
// and is hot only while the pointer is over it.
bool PointerOverList(HWND list, LPARAM lParam) {
  if (!IsDroppedComboList(list)) return true;
  RECT client = {};
  GetClientRect(list, &client);
  const POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&client, p) != FALSE;
}

void OnMouseMove(HWND list) {
  bool track = false;
  bool becameHot = false;
  {
    SkinRegistryLock lock;
    const auto child = FindRegisteredChild(list, &SkinWindowRecord::lists);
    if (child.entry == nullptr) return;
    track = !child.entry->mouseTracked;
    SkinWindowRecord& owner = *child.owner;
    owner.childUnderMouse = child.index;
    // Hot once per entry into the control, not on every move.
    becameHot = owner.hotChildIndex != child.index || owner.hotChildKind != kHotList;
    if (becameHot) {
      child.entry->hot = true;
      owner.hotChildIndex = child.index;
      owner.hotChildKind = kHotList;
    }
  }
  // The leave, once per entry into the control, with a hover that nothing waits for: Windows
  // tells a leave at once whatever the hover time, while Wine looks for it only at the hover
  // time's period (the system's 400 ms when no hover is asked for) for as long as the pointer
  // rests on the list. Moving on to the window or another control, Wine tells at once too (the
  // window or that control asks for its own leave); only a pointer leaving the window straight
  // from the list waits there for Wine's next look, its hot frame lingering that long.
  if (track) {
    TRACKMOUSEEVENT event = {sizeof event, TME_HOVER | TME_LEAVE, list, kLeaveWatchPeriodMs};
    if (TrackMouseEvent(&event)) ChangeEntry(list, [](ListEntry& e) { e.mouseTracked = true; });
  }
  if (becameHot) PaintListFrame(list, true);
  // Back from a cover's part into the content: the part is no longer lit.
  if (TakeHotScrollPart(list) != kScrollPartNone) RepaintScrollBars(list, 1);
}

void OnMouseLeave(HWND list) {
  {
    SkinRegistryLock lock;
    const auto child = FindRegisteredChild(list, &SkinWindowRecord::lists);
    if (child.entry == nullptr) return;
    child.entry->mouseTracked = false;
    child.entry->hot = false;
    child.owner->hotChildIndex = 0;
  }
  PaintOwnFrame(list, false);
  if (TakeHotScrollPart(list) != kScrollPartNone) RepaintScrollBars(list);
}

void OnFocus(HWND list, bool focused) {
  ChangeEntry(list, [&](ListEntry& entry) { entry.focused = focused; });
  PaintOwnFrame(list);
}

// While the owner window is dragged, a control that the pointer is not over and that has not
// changed shows itself from the owner's frame copy.
bool PaintsFromFrameCopy(HWND list, bool* ownerRestored) {
  // A dropped list is no part of the owner's picture.
  if (IsDroppedComboList(list)) return false;
  SkinRegistryLock lock;
  const auto child = FindRegisteredChild(list, &SkinWindowRecord::lists);
  if (child.entry == nullptr) return false;
  if (!(child.owner->moving && !child.entry->mouseTracked)) child.entry->needsRepaint = true;
  *ownerRestored = child.owner->restoredFromMinimize;
  return !child.entry->needsRepaint;
}

LRESULT OnPaint(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A paint into a DC of the caller's is the control's own.
  if (wParam != 0) return PassOn(list, msg, wParam, lParam);
  PlaceScrollBars(list);
  // The frame lies outside the client area: a paint of the content leaves it as it is.
  RefreshListFrame(list);
  bool ownerRestored = false;
  if (PaintsFromFrameCopy(list, &ownerRestored)) {
    PaintFromFrameCopy(list);
    return DefWindowProcW(list, msg, wParam, lParam);
  }
  if (!Translucent()) return PassOn(list, msg, wParam, lParam);
  switch (ListKindOf(list)) {
    case ListKind::kTreeView: PaintTreeOverVeil(list); break;
    case ListKind::kListView:
      // Right after a restore the owner repaints its list views itself, once it has its
      // picture back.
      if (ownerRestored) return DefWindowProcW(list, msg, wParam, lParam);
      PaintContentOverVeil(list);
      break;
    case ListKind::kListBox:
    case ListKind::kDateTimePicker: PaintContentOverVeil(list); break;
    // A simple combo box's list lies inside the combo box's face and paints itself; the list
    // a drop-down drops stands over the window on its own.
    case ListKind::kComboList:
      if (!IsDroppedComboList(list)) return PassOn(list, msg, wParam, lParam);
      PaintContentOverVeil(list);
      break;
    default: return PassOn(list, msg, wParam, lParam);
  }
  ChangeEntry(list, [](ListEntry& entry) { entry.needsRepaint = false; });
  return DefWindowProcW(list, msg, wParam, lParam);
}

LRESULT OnEraseBackground(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!Translucent()) return PassOn(list, msg, wParam, lParam);
  const auto dc = reinterpret_cast<HDC>(wParam);
  switch (ListKindOf(list)) {
    case ListKind::kComboList:
      if (!IsDroppedComboList(list)) break;
      [[fallthrough]];
    case ListKind::kListBox:
      if (IsOwnerDrawnListBox(list)) break;
      [[fallthrough]];
    case ListKind::kListView:
    case ListKind::kTreeView:
      // The paint lays the veiled picture under the content.
      SetBkMode(dc, TRANSPARENT);
      return 1;
    case ListKind::kIpAddress:
    case ListKind::kDateTimePicker:
      SetBkMode(dc, TRANSPARENT);
      return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(list, kPropTextColor))));
    default: break;
  }
  return PassOn(list, msg, wParam, lParam);
}

LRESULT OnNcPaint(HWND list, WPARAM wParam, LPARAM lParam) {
  DefWindowProcW(list, WM_NCPAINT, wParam, lParam);
  PaintOwnFrame(list);
  if (ScrollStyles(list)) RepaintScrollBars(list);
  return 0;
}

void OnNcMouseMove(HWND list, WPARAM hit, LPARAM lParam) {
  const ListEntry entry = EntrySnapshot(list);
  int part = kScrollPartNone;
  if (hit == HTVSCROLL && entry.vScrollBar) {
    part = HitTestVScrollBar(list, lParam);
    PaintVScrollBar(list, part, 1);
  } else if (hit == HTHSCROLL && entry.hScrollBar) {
    part = HitTestHScrollBar(list, lParam);
    PaintHScrollBar(list, part, 1);
  } else if (entry.hotScrollPart != kScrollPartNone) {
    RepaintScrollBars(list);
  }
  ChangeEntry(list, [&](ListEntry& e) { e.hotScrollPart = part; });
}

void OnNcButtonDown(HWND list, WPARAM hit, LPARAM lParam) {
  const ListEntry entry = EntrySnapshot(list);
  if (hit == HTVSCROLL && entry.vScrollBar) PaintVScrollBar(list, HitTestVScrollBar(list, lParam), 1);
  if (hit == HTHSCROLL && entry.hScrollBar) PaintHScrollBar(list, HitTestHScrollBar(list, lParam), 1);
}

// The content is repainted whole after a scroll. A vertical scroll leaves the control's
// children where they are (the list view's header): they keep their pixels, and the content's
// paint clips them out.
void InvalidateContent(HWND list, bool withChildren) {
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | (withChildren ? 0 : RDW_NOCHILDREN));
}

// The control scrolls its content by copying pixels, which in translucent mode would carry
// the picture along with the rows: whatever a key scrolled is repainted whole. The covers
// follow once the control has moved its thumb.
LRESULT OnKeyDown(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool arrow = wParam >= VK_LEFT && wParam <= VK_DOWN;
  ChangeEntry(list, [&](ListEntry& entry) {
    entry.needsRepaint = true;
    entry.keyScrolling = entry.keyScrolling || arrow;
  });
  const POINT before = ScrollPositions(list);
  const LRESULT result = PassOn(list, msg, wParam, lParam);
  const POINT after = ScrollPositions(list);
  const bool scrolled = before.x != after.x || before.y != after.y;
  if (scrolled && Translucent()) InvalidateContent(list, before.x != after.x);
  if (arrow || scrolled) RepaintScrollBars(list);
  return result;
}

LRESULT OnScroll(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  MarkForRepaint(list);
  const POINT before = ScrollPositions(list);
  if (Translucent()) InvalidateContent(list, false);
  const LRESULT result = PassOn(list, msg, wParam, lParam);
  if (Translucent() && ScrollPositions(list).x != before.x) InvalidateContent(list, true);
  const int hotPart = EntrySnapshot(list).hotScrollPart;
  PaintShownCovers(list, msg != WM_HSCROLL, msg != WM_VSCROLL, hotPart);
  return result;
}

// Entry, covers, subclass and properties of a control taken over; nothing for one taken
// already. `prepare` runs first, on a control about to be taken.
template <typename Prepare>
void InstallList(SkinWindowRecord& owner, HWND control, bool withScrollBars, Prepare prepare) {
  if (IsInstalled(owner, &SkinWindowRecord::lists, control)) return;
  prepare(control);
  ListEntry entry;
  entry.needsRepaint = true;
  if (withScrollBars) {
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const bool visible = (style & WS_VISIBLE) != 0;
    // Both covers, shown or not: a list gains and loses its bars as its rows come and go.
    entry.vScrollBar = CreateVScrollBar(control, visible && (style & WS_VSCROLL));
    entry.hScrollBar = CreateHScrollBar(control, visible && (style & WS_HSCROLL));
  }
  InstallChildControl(owner, &SkinWindowRecord::lists, control, ListControlWndProc, entry);
}

void InstallList(SkinWindowRecord& owner, HWND control, bool withScrollBars) {
  InstallList(owner, control, withScrollBars, [](HWND) {});
}

}  // namespace

static LRESULT HandleListControlMessage(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOVE:
      if (Translucent()) InvalidateRect(list, nullptr, TRUE);
      break;
    case WM_SHOWWINDOW: PlaceScrollBars(list); break;
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGED:
      PlaceScrollBars(list);
      MarkForRepaint(list);
      break;
    case WM_WINDOWPOSCHANGING: MarkContainerForRepaint(list); break;
    case WM_MOUSEMOVE:
      if (PointerOverList(list, lParam)) OnMouseMove(list);
      break;
    case WM_MOUSELEAVE: OnMouseLeave(list); break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocus(list, msg == WM_SETFOCUS); break;
    case WM_SETTEXT: MarkForRepaint(list); break;
    case WM_PAINT: return OnPaint(list, msg, wParam, lParam);
    case WM_ERASEBKGND: return OnEraseBackground(list, msg, wParam, lParam);
    case WM_NCPAINT: return OnNcPaint(list, wParam, lParam);
    case WM_NCMOUSEMOVE: OnNcMouseMove(list, wParam, lParam); break;
    case WM_NCLBUTTONDOWN: OnNcButtonDown(list, wParam, lParam); break;
    case WM_KEYDOWN: return OnKeyDown(list, msg, wParam, lParam);
    case WM_KEYUP:
      ChangeEntry(list, [](ListEntry& e) {
        e.needsRepaint = true;
        e.keyScrolling = false;
      });
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: return OnScroll(list, msg, wParam, lParam);
    case WM_DESTROY: DestroyScrollBars(list); break;
    // The entry no longer names the control: its handle may come back on another window.
    case WM_NCDESTROY: {
      HDC veil = nullptr;
      ChangeEntry(list, [&](ListEntry& e) {
        veil = e.veilDc;
        e = ListEntry{};
      });
      ReleaseMemoryDc(veil);
      break;
    }
  }
  return PassOn(list, msg, wParam, lParam);
}

LRESULT CALLBACK ListControlWndProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleListControlMessage(list, msg, wParam, lParam); }, LRESULT{0});
}

void SkinListControls(SkinWindowRecord& owner, HWND parent) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, L"ListBox", [&](HWND list) { InstallList(owner, list, true); });
  // The list of a simple combo box is a child of the combo box; the list a drop-down drops
  // is a window of the desktop's, made with the combo box. An owner-drawn one is left to its
  // owner.
  ForEachChildOfClass(parent, L"ComboBox", [&](HWND comboBox) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    HWND list = GetComboBoxInfo(comboBox, &info) ? info.hwndList : nullptr;
    if (list && !(GetWindowLongPtrW(list, GWL_STYLE) & LBS_OWNERDRAWFIXED)) InstallList(owner, list, false);
  });
  // A sorted list view is left as it is.
  ForEachChildOfClass(parent, WC_LISTVIEWW, [&](HWND list) {
    if (GetWindowLongPtrW(list, GWL_STYLE) & LVS_SORTASCENDING) return;
    InstallList(owner, list, true, [](HWND control) {
      if (Translucent()) SendMessageW(control, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
    });
  });
  ForEachChildOfClass(parent, WC_TREEVIEWW, [&](HWND tree) {
    InstallList(owner, tree, true, [](HWND control) {
      if (Translucent()) SendMessageW(control, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(kKeyColor));
    });
  });
  ForEachChildOfClass(parent, WC_IPADDRESSW, [&](HWND field) { InstallList(owner, field, false); });
  ForEachChildOfClass(parent, DATETIMEPICK_CLASSW, [&](HWND picker) { InstallList(owner, picker, false); });
}

}  // namespace zelvor

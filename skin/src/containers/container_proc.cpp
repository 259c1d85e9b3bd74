// ContainerWndProc: what keeps a registered container painted by the skin and answers for
// the controls on it as their skinned window would. Each message it handles is one line of
// the switch; the work is in the handlers above it.
#include "controls/child_entry.h"
#include "common/boundary.h"
#include "controls/child_install.h"
#include "core/control_notices.h"
#include "skin/skin_containers.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

// The owner's record is found once for the message, under the lock, and used for all of it: its
// index may name another window's record as soon as a box closes on another thread.
struct ContainerMessage {
  HWND hwnd;
  SkinWindowRecord* owner;  // null when the container has no entry (any more)
  int index;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// The container's entry, under the caller's SkinRegistryLock; null when it has none.
ContainerEntry* EntryOf(const ContainerMessage& m) {
  ContainerEntry* entry = m.owner ? m.owner->containers.At(m.index) : nullptr;
  return entry && entry->hwnd == m.hwnd ? entry : nullptr;
}

bool IsPainted(const ContainerMessage& m) {
  SkinRegistryLock lock;
  const ContainerEntry* entry = EntryOf(m);
  return entry && entry->painted;
}

void MarkStale(const ContainerMessage& m) {
  SkinRegistryLock lock;
  if (ContainerEntry* entry = EntryOf(m)) entry->backgroundStale = true;
  // The face it lays under its controls changes with it.
  if (m.owner != nullptr) ++m.owner->pictureGeneration;
}

HWND OwnerWindow(const ContainerMessage& m) { return m.owner ? m.owner->hwnd : nullptr; }

LRESULT PassOn(const ContainerMessage& m) { return PassToPreviousProc(m.hwnd, m.msg, m.wParam, m.lParam); }

// Children that let clicks through are painted over by the blit; they draw themselves again.
void InvalidateClickThroughChildren(HWND hwnd) {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsClickThrough(child)) InvalidateRect(child, nullptr, FALSE);
}

// Click-through siblings above the container do not clip its DC, so its blit covers them
// too: they draw themselves again over it.
void InvalidateClickThroughSiblingsAbove(HWND hwnd) {
  RECT own = {};
  GetWindowRect(hwnd, &own);
  for (HWND sibling = GetWindow(hwnd, GW_HWNDPREV); sibling; sibling = GetWindow(sibling, GW_HWNDPREV)) {
    RECT rect = {}, overlap = {};
    GetWindowRect(sibling, &rect);
    if (IsChildShown(sibling) && IsClickThrough(sibling) && IntersectRect(&overlap, &own, &rect))
      InvalidateRect(sibling, nullptr, FALSE);
  }
}

void OnMove(const ContainerMessage& m) {
  if (!IsPainted(m)) return;
  MarkStale(m);
  MarkBackgroundsStale(OwnerWindow(m), false);
  InvalidateRect(m.hwnd, nullptr, FALSE);
}

LRESULT OnPaint(const ContainerMessage& m) {
  if (!IsPainted(m)) return PassOn(m);
  bool stale = false;
  {
    SkinRegistryLock lock;
    const ContainerEntry* entry = EntryOf(m);
    stale = entry && (entry->backgroundStale || entry->childrenMoved);
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m.hwnd, &paint);
  if (stale)
    PaintContainer(*m.owner, m.hwnd);
  else
    PaintFromFrameCopy(m.hwnd, false, false, dc);
  EndPaint(m.hwnd, &paint);
  InvalidateClickThroughChildren(m.hwnd);
  InvalidateClickThroughSiblingsAbove(m.hwnd);
  return DefWindowProcW(m.hwnd, m.msg, m.wParam, m.lParam);
}

// While its owner is active an erase may mean the picture behind changed: paint in full. A
// window being dragged (not sized) keeps its picture: repaint from the cache.
LRESULT OnEraseBackground(const ContainerMessage& m) {
  {
    SkinRegistryLock lock;
    ContainerEntry* entry = EntryOf(m);
    const SkinWindowRecord* owner = m.owner;
    if (entry && owner && entry->painted && !entry->backgroundStale) {
      if (!owner->moving)
        entry->backgroundStale = owner->active;
      else if (!owner->sizing)
        entry->backgroundStale = false;
    }
  }
  SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
  return 1;
}

LRESULT OnShowWindow(const ContainerMessage& m) {
  const LRESULT result = PassOn(m);
  if (m.wParam && IsPainted(m)) MarkStale(m);
  return result;
}

LRESULT OnControlColor(const ContainerMessage& m) {
  if (auto answer = AnswerControlColor(m.msg, reinterpret_cast<HDC>(m.wParam), reinterpret_cast<HWND>(m.lParam)))
    return *answer;
  return PassOn(m);
}

// The procedure goes back first, so the message reaches the control's own.
LRESULT OnNcDestroy(const ContainerMessage& m) {
  if (m.owner) RemoveContainer(*m.owner, m.hwnd);
  return PassOn(m);
}

}  // namespace

static LRESULT HandleContainerMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto found = FindRegisteredChild(hwnd, &SkinWindowRecord::containers);
  const ContainerMessage m{hwnd, found.owner, found.index, msg, wParam, lParam};
  switch (msg) {
    case WM_MOVE: OnMove(m); break;
    case WM_SIZE: MarkStale(m); break;
    case WM_PARENTNOTIFY: OnParentNotify(hwnd, wParam); break;
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: return OnEraseBackground(m);
    case WM_SHOWWINDOW: return OnShowWindow(m);
    case WM_DRAWITEM:
      if (m.owner) DrawOwnerDrawnControl(*m.owner, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      break;
    case WM_WINDOWPOSCHANGING: MarkContainerForRepaint(hwnd); break;
    case WM_NOTIFY: FollowControlNotify(*reinterpret_cast<const NMHDR*>(lParam)); break;
    case WM_NCDESTROY: return OnNcDestroy(m);
    case WM_COMMAND:
      if (m.owner) FollowControlCommand(*m.owner, wParam, reinterpret_cast<HWND>(lParam));
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: return OnControlColor(m);
  }
  return PassOn(m);
}

LRESULT CALLBACK ContainerWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleContainerMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

}  // namespace zelvor

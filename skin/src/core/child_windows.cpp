#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "common/gbk_text.h"
#include "skin/skin_primitives.h"

namespace zelvor {

namespace {

constexpr int kClassNameLength = 255;

POINT ClientOrigin(HWND hwnd) {
  POINT origin = {0, 0};
  ClientToScreen(hwnd, &origin);
  return origin;
}

RECT WindowRectMinus(HWND hwnd, POINT origin) {
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  OffsetRect(&rect, -origin.x, -origin.y);
  return rect;
}

POINT WindowOrigin(HWND hwnd) {
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  return {rect.left, rect.top};
}

HWND OwnerWindow(HWND hwnd) {
  SkinRegistryLock lock;
  SkinWindowRecord* owner = SkinRecordAt(FindOwningSkinWindow(hwnd));
  return owner != nullptr ? owner->hwnd : nullptr;
}

// The size a skin window or a registered container last painted itself at; false for other
// windows. Read from the registry alone, without asking the window system.
bool RecordedSize(HWND hwnd, SIZE* size) {
  SkinRegistryLock lock;
  if (SkinWindowRecord* record = SkinRecordAt(FindSkinWindow(hwnd))) {
    *size = {record->clientWidth, record->clientHeight};
    return true;
  }
  for (int owner = 1; owner <= SkinRecordCount(); ++owner) {
    if (int entry = FindContainer(owner, hwnd)) {
      const ContainerEntry& container = SkinRecordAt(owner)->containers[entry];
      *size = {container.clientWidth, container.clientHeight};
      return true;
    }
  }
  return false;
}

std::vector<HWND> WalkDirectChildren(HWND hwnd) {
  std::vector<HWND> children;
  for (HWND child = FindWindowExW(hwnd, nullptr, nullptr, nullptr); child != nullptr;
       child = FindWindowExW(hwnd, child, nullptr, nullptr))
    children.push_back(child);
  return children;
}

// The direct children of skin windows and registered containers, kept between paints: under
// Wine every step of a walk over a window's children is a call to the server, and the walk
// cost more than the blit it clipped. A window's list is made again once a child comes or
// goes (WM_PARENTNOTIFY, which the skin's procedures of these windows pass to
// ForgetChildWindows), when the window is repainted whole or leaves the skin. Where the
// children are and whether they show is read afresh on every use, so moves, shows and hides
// need no notice. Both painting threads use it: one lock, held only to look up or store.
class ChildWindowLists {
 public:
  std::vector<HWND> Children(HWND hwnd) {
    unsigned changesBefore = 0;
    {
      std::lock_guard<std::mutex> hold(lock_);
      for (const Kept& kept : kept_)
        if (kept.parent == hwnd) return kept.children;
      changesBefore = changes_;
    }
    std::vector<HWND> children = WalkDirectChildren(hwnd);
    std::lock_guard<std::mutex> hold(lock_);
    // A child that came or went during the walk may be missing from it: keep nothing then.
    if (changes_ != changesBefore) return children;
    if (kept_.size() >= kMaxParents) kept_.erase(kept_.begin());
    kept_.push_back({hwnd, children});
    return children;
  }

  void Forget(HWND hwnd) {
    std::lock_guard<std::mutex> hold(lock_);
    ++changes_;
    for (size_t i = 0; i < kept_.size(); ++i) {
      if (kept_[i].parent != hwnd) continue;
      kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }

 private:
  static constexpr size_t kMaxParents = 64;
  struct Kept {
    HWND parent;
    std::vector<HWND> children;
  };
  std::mutex lock_;
  std::vector<Kept> kept_;
  unsigned changes_ = 0;
};

ChildWindowLists& KeptChildLists() {
  static ChildWindowLists lists;
  return lists;
}

template <typename Wanted>
HDC ClipChildren(HWND hwnd, HDC dc, Wanted wanted) {
  if (dc == nullptr) dc = GetDC(hwnd);
  if (dc == nullptr) return nullptr;
  SIZE limit = {};
  // Before its first paint a window has no recorded size to clamp to.
  const bool skinned = RecordedSize(hwnd, &limit);
  const bool limited = skinned && limit.cx > 0 && limit.cy > 0;
  const std::vector<HWND> children = skinned ? KeptChildLists().Children(hwnd) : WalkDirectChildren(hwnd);
  const POINT origin = ClientOrigin(hwnd);
  for (HWND child : children) {
    // A kept child may have been destroyed or given another parent since.
    if (skinned && (!IsWindow(child) || GetAncestor(child, GA_PARENT) != hwnd)) continue;
    if (!IsChildShown(child) || IsClickThrough(child) || !wanted(child)) continue;
    RECT rect = FindSkinWindow(child) != 0 ? RECT{} : WindowRectMinus(child, origin);
    if (rect.left < 0) rect.left = 0;
    if (rect.top < 0) rect.top = 0;
    if (limited) {
      if (rect.right > limit.cx) rect.right = limit.cx;
      if (rect.bottom > limit.cy) rect.bottom = limit.cy;
    }
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
  return dc;
}

}  // namespace

std::string GetClassNameText(HWND hwnd) {
  wchar_t name[kClassNameLength + 1] = {};
  int length = GetClassNameW(hwnd, name, kClassNameLength + 1);
  return GbkFromWide(std::wstring_view(name, length > 0 ? length : 0));
}

int FindContainer(int index, HWND hwnd) {
  if (hwnd == nullptr) return 0;
  SkinRegistryLock lock;
  SkinWindowRecord* record = SkinRecordAt(index);
  if (record == nullptr) return 0;
  for (int i = 1; i <= record->containers.Count(); ++i)
    if (record->containers[i].hwnd == hwnd) return i;
  return 0;
}

SIZE WindowSize(HWND hwnd) {
  RECT window = {};
  GetWindowRect(hwnd, &window);
  return {window.right - window.left, window.bottom - window.top};
}

SIZE ClientSize(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  return {client.right, client.bottom};
}

std::string GetWindowTextAny(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  int length = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  if (length <= 0) {
    // Some controls answer only the message, not the window-manager call.
    LRESULT wanted = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (wanted <= 0) return {};
    text.assign(static_cast<size_t>(wanted) + 1, L'\0');
    length = static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  }
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return GbkFromWide(text);
}

RECT ChildRectInParent(HWND hwnd) {
  if (FindSkinWindow(hwnd) != 0) return {};
  return WindowRectMinus(hwnd, WindowOrigin(GetAncestor(hwnd, GA_PARENT)));
}

RECT ChildRectInParentClient(HWND hwnd) {
  if (FindSkinWindow(hwnd) != 0) return {};
  return WindowRectMinus(hwnd, ClientOrigin(GetAncestor(hwnd, GA_PARENT)));
}

RECT ChildRectInOwnerWindow(HWND hwnd) {
  HWND owner = OwnerWindow(hwnd);
  return WindowRectMinus(hwnd, owner != nullptr ? WindowOrigin(owner) : POINT{0, 0});
}

RECT ChildRectInOwnerClient(HWND hwnd) {
  HWND owner = OwnerWindow(hwnd);
  return WindowRectMinus(hwnd, owner != nullptr ? ClientOrigin(owner) : POINT{0, 0});
}

bool IsChildShown(HWND child) { return (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0; }

void InvalidateChildren(HWND hwnd) {
  for (HWND child = FindWindowExW(hwnd, nullptr, nullptr, nullptr); child != nullptr;
       child = FindWindowExW(hwnd, child, nullptr, nullptr))
    if (IsChildShown(child)) InvalidateRect(child, nullptr, TRUE);
}

void ForgetChildWindows(HWND parent) {
  if (parent != nullptr) KeptChildLists().Forget(parent);
}

void OnParentNotify(HWND parent, WPARAM wParam) {
  if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) ForgetChildWindows(parent);
}

HDC GetClippedDc(HWND hwnd, HDC dc) {
  return ClipChildren(hwnd, dc, [](HWND) { return true; });
}

HDC GetClippedDcForeign(HWND hwnd, HDC dc) {
  return ClipChildren(hwnd, dc, [](HWND child) { return GetSkinProp(child, kPropOwner) == 0; });
}

}  // namespace zelvor

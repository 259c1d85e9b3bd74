/*
 * Turns names given as text into handles of windows and controls in other programs. ResolveWindow
 * fills a WindowTarget, which FindTop and WaitTop compare with the top-level windows; the layout
 * it found lets ResolveControlId turn a control name into the id that FindControl looks for. The
 * searches for a single window pass a small struct through LPARAM, and their callback returns
 * FALSE to end the enumeration at the first match. Without a match the handle in that struct stays
 * null.
 */
#include "targets.h"

#include <commctrl.h>

#include <cwchar>

#include "common/gbk_text.h"
#include "layouts.h"
#include "text.h"

namespace uidriver {
namespace {

constexpr DWORD kMessageTimeoutMs = 5000;

struct TopSearch {
  const WindowTarget* target;
  bool visibleOnly;
  HWND found;
};

bool OwnedByOtherProcess(HWND hwnd) { return ProcessOf(hwnd) != GetCurrentProcessId(); }

BOOL CALLBACK MatchTop(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<TopSearch*>(lp);
  if (search->visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
  const WindowTarget& target = *search->target;
  // The title counts only when no class is set, and must then match in full. WindowText sends
  // messages to the window, so a title search can wait on a slow program where a class search does
  // not.
  bool matches = target.className.empty() ? WindowText(hwnd) == target.title
                                          : ClassOf(hwnd) == target.className;
  if (!matches || !OwnedByOtherProcess(hwnd)) return TRUE;
  if (target.processId != 0 && ProcessOf(hwnd) != target.processId) return TRUE;
  search->found = hwnd;
  return FALSE;
}

HWND FindTop(const WindowTarget& target, bool visibleOnly) {
  TopSearch search = {&target, visibleOnly, nullptr};
  EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitTop(const WindowTarget& target, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND hwnd = FindTop(target, true)) return hwnd;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms. The check follows the search, so a timeout of 0 still looks once.
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(kPollIntervalMs);
  }
}

struct SystemWindows {
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectSystemWindow(HWND hwnd, LPARAM lp) {
  auto* collect = reinterpret_cast<SystemWindows*>(lp);
  if (IsWindowVisible(hwnd) && ClassOf(hwnd) == collect->className && OwnedByOtherProcess(hwnd)) {
    collect->found.push_back(hwnd);
  }
  return TRUE;
}

struct ChildSearch {
  int id;
  HWND buddy;
  HWND found;
};

// EnumChildWindows also visits nested children, so a control inside a panel is found; with
// repeated ids the first one enumerated wins.
BOOL CALLBACK MatchId(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<ChildSearch*>(lp);
  if (GetDlgCtrlID(hwnd) != search->id) return TRUE;
  search->found = hwnd;
  return FALSE;
}

BOOL CALLBACK MatchBuddy(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<ChildSearch*>(lp);
  // The class is checked first because UDM_GETBUDDY lies in the WM_USER range, where the same
  // number means something else to other classes.
  if (ClassOf(hwnd) != L"msctls_updown32") return TRUE;
  DWORD_PTR buddy = 0;
  SendMessageTimeoutW(hwnd, UDM_GETBUDDY, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &buddy);
  if (reinterpret_cast<HWND>(buddy) != search->buddy) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

bool ResolveWindow(const std::wstring& given, WindowTarget& out) {
  std::wstring name = given;
  out.processId = 0;
  const size_t at = name.rfind(L'@');
  // Only digits after the last @ make a process id: "LoginWindow@1234" becomes "LoginWindow" and
  // 1234, while "a@b" and "a@" stay whole.
  if (at != std::wstring::npos && at + 1 < name.size() &&
      name.find_first_not_of(L"0123456789", at + 1) == std::wstring::npos) {
    out.processId = static_cast<DWORD>(_wtoi(name.c_str() + at + 1));
    name.resize(at);
  }
  if (name.compare(0, 6, L"class=") == 0) {
    out.className = name.substr(6);
    out.layout = nullptr;
    // A bare "class=" is refused, since an empty class would make MatchTop compare titles instead.
    return !out.className.empty();
  }
  const zelvor::WindowLayout* layout = zelvor::FindWindowLayout(zelvor::GbkFromWide(name).c_str());
  if (!layout) {
    // The class must be cleared here, or a value left in out from before would take precedence
    // over the title.
    out.className.clear();
    out.title = name;
    out.layout = nullptr;
    return !name.empty();
  }
  out.className = layout->className;
  out.layout = layout;
  return true;
}

bool ResolveControlId(const WindowTarget& window, const std::wstring& name, int& id) {
  // "#12" gives 12 and needs no layout, so it also works for windows found by class or title.
  if (!name.empty() && name[0] == L'#') {
    id = _wtoi(name.c_str() + 1);
    return true;
  }
  if (!window.layout) return false;
  const zelvor::ControlLayout* control =
      zelvor::FindControlLayout(*window.layout, zelvor::GbkFromWide(name).c_str());
  if (!control) return false;
  id = control->id;
  return true;
}

HWND FindTopWindow(const WindowTarget& window, bool visibleOnly) {
  return FindTop(window, visibleOnly);
}

HWND WaitTopWindow(const WindowTarget& window, DWORD timeoutMs) {
  return WaitTop(window, timeoutMs);
}

HWND FindControl(HWND top, int id) {
  ChildSearch search = {id, nullptr, nullptr};
  EnumChildWindows(top, MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindBuddyOf(HWND top, HWND buddy) {
  ChildSearch search = {0, buddy, nullptr};
  EnumChildWindows(top, MatchBuddy, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitSystemWindow(const wchar_t* className, DWORD timeoutMs) {
  // The process id stays 0, so a window of any other process will do.
  WindowTarget target;
  target.className = className;
  return WaitTop(target, timeoutMs);
}

std::vector<HWND> VisibleSystemWindows(const wchar_t* className) {
  SystemWindows collect{className, {}};
  EnumWindows(CollectSystemWindow, reinterpret_cast<LPARAM>(&collect));
  return collect.found;
}

int PopupItemIndex(const std::wstring& text) {
  std::string gbk = zelvor::GbkFromWide(text);
  // The index counts within one layout's menu, not across them. A text present in several menus
  // gives its position in the first of these layouts that has it.
  for (const zelvor::WindowLayout* layout :
       {&zelvor::kMainWindowLayout, &zelvor::kLoginWindowLayout, &zelvor::kRegisterWindowLayout}) {
    for (int i = 0; i < layout->popupItemCount; ++i) {
      if (gbk == layout->popupItems[i].text) return i;
    }
  }
  return -1;
}

std::wstring WindowText(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &length)) {
    return {};
  }
  // Room to spare: the text may grow between the two messages.
  std::wstring text(length + 256, L'\0');
  DWORD_PTR copied = 0;
  // The system itself carries WM_GETTEXT's buffer across processes, so a local one works here. The
  // count returned leaves out the terminating null, and the resize below trims the spare room to
  // it.
  SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

std::wstring ClassOf(HWND hwnd) {
  // Zeroed, so a window that has gone meanwhile yields an empty name, not stray characters.
  wchar_t name[128] = {};
  GetClassNameW(hwnd, name, 128);
  return name;
}

}  // namespace uidriver

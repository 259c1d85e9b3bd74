// Finding the client's windows and controls.
//
// A window is named by its layout name ("LoginWindow"), which gives its unique class, or by
// "class=NAME" for any other program; any other name is taken as a window title. A control is named by its layout name ("编辑框1"),
// which gives its control id, or by "#ID". Only windows of other processes count. A window name
// may end in "@PID" to pick that process's window where several copies of a program run.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace zelvor { struct WindowLayout; }

namespace uidriver {

constexpr DWORD kDefaultTimeoutMs = 10000;
constexpr DWORD kPollIntervalMs = 20;

struct WindowTarget {
  std::wstring className;
  std::wstring title;  // when no class is known
  const zelvor::WindowLayout* layout = nullptr;  // nullptr for "class=NAME"
  DWORD processId = 0;  // 0: any process's
};

bool ResolveWindow(const std::wstring& name, WindowTarget& out);
bool ResolveControlId(const WindowTarget& window, const std::wstring& name, int& id);

// The first top-level window of the class; with visibleOnly, only a visible one.
HWND FindTopWindow(const WindowTarget& window, bool visibleOnly);
HWND WaitTopWindow(const WindowTarget& window, DWORD timeoutMs);
// Any descendant of `top` with that control id.
HWND FindControl(HWND top, int id);
// A child of `top` of the given class whose buddy is `buddy` (the days box's arrows).
HWND FindBuddyOf(HWND top, HWND buddy);

// A visible top-level window of that system class ("#32770" dialog, "#32768" popup menu).
HWND WaitSystemWindow(const wchar_t* className, DWORD timeoutMs);
inline HWND WaitMessageBox(DWORD timeoutMs) { return WaitSystemWindow(L"#32770", timeoutMs); }
inline HWND WaitPopupMenu(DWORD timeoutMs) { return WaitSystemWindow(L"#32768", timeoutMs); }
// Every visible top-level window of that system class, top first.
std::vector<HWND> VisibleSystemWindows(const wchar_t* className);

// The position of a popup-menu item in any layout's popup menu, by its text; -1 if none.
int PopupItemIndex(const std::wstring& text);

std::wstring WindowText(HWND hwnd);
DWORD ProcessOf(HWND hwnd);
std::wstring ClassOf(HWND hwnd);

}  // namespace uidriver

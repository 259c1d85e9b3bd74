// The skin's message box: the system builds the box, and a WH_CBT hook installed for the
// length of its opening hands the new "#32770" dialog to SkinDialog as it is activated.
//
// The hook is the calling thread's own (boxes are opened from reply threads as well as from
// the UI thread, and a single handle shared by all would be overwritten by a second box and
// its hook never removed). It is removed exactly once: by the skinned dialog's WM_ACTIVATE,
// or, when no dialog came (the box failed to open), once the box call returns.
#include <windows.h>

#include <atomic>

#include "common/boundary.h"
#include "common/gbk_text.h"
#include "skin/skin_dialog.h"
#include "skin/skin_registry.h"

namespace zelvor {
namespace {

thread_local HHOOK t_messageBoxHook = nullptr;
// Which thread ended the boxes of the others (0 while none has): the UI thread at the
// program's end. Its own boxes still open.
std::atomic<DWORD> g_boxesEndedBy{0};

constexpr int kClassNameLength = 255;

bool IsDialogClass(HWND hwnd) {
  wchar_t name[kClassNameLength + 1] = {};
  return GetClassNameW(hwnd, name, kClassNameLength + 1) > 0 && lstrcmpW(name, L"#32770") == 0;
}

bool BoxesEndedOnThisThread() {
  const DWORD endedBy = g_boxesEndedBy;
  return endedBy != 0 && endedBy != GetCurrentThreadId();
}

BOOL CALLBACK CloseSkinnedBoxOfOtherThread(HWND window, LPARAM caller) {
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && thread != static_cast<DWORD>(caller) && IsDialogClass(window) &&
      GetSkinProp(window, kPropPreviousProc) != 0)
    PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

void EndSkinnedBoxesOfOtherThreads() {
  const DWORD caller = GetCurrentThreadId();
  DWORD none = 0;
  if (!g_boxesEndedBy.compare_exchange_strong(none, caller) && none != caller) return;
  // A box skinned on another thread after this sweep sees the flag set before it (its hook
  // looks after skinning), so every box is either closed here or closes itself.
  EnumWindows(CloseSkinnedBoxOfOtherThread, static_cast<LPARAM>(caller));
}

HHOOK MessageBoxHookOfThisThread() { return t_messageBoxHook; }

void RemoveMessageBoxHook() {
  HHOOK hook = t_messageBoxHook;
  t_messageBoxHook = nullptr;
  if (hook != nullptr) UnhookWindowsHookEx(hook);
}

LRESULT CALLBACK MessageBoxHookProc(int code, WPARAM wParam, LPARAM lParam) {
  HHOOK hook = t_messageBoxHook;
  if (code == HCBT_ACTIVATE) {
    Guarded([&] {
      HWND window = reinterpret_cast<HWND>(wParam);
      if (IsDialogClass(window) && GetSkinProp(window, kPropPreviousProc) == 0) {
        SkinDialog(window);
        if (BoxesEndedOnThisThread()) PostMessageW(window, WM_CLOSE, 0, 0);
      }
    });
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

int SkinnedMessageBox(HWND owner, const std::string& text, UINT flags, const std::string& title, int) {
  if (BoxesEndedOnThisThread()) return -1;  // the program ends: no box opens on this thread
  // A box opened while another is still opening on this thread shares its hook.
  if (t_messageBoxHook == nullptr)
    t_messageBoxHook = SetWindowsHookExW(WH_CBT, MessageBoxHookProc, nullptr, GetCurrentThreadId());
  const int result = MessageBoxExW(owner, WideFromGbk(text).c_str(), WideFromGbk(title).c_str(), flags, 0);
  RemoveMessageBoxHook();
  return result - 1;
}

}  // namespace zelvor

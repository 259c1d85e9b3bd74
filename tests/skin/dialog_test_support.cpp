/*
 * Builds modeless dialogs from a template assembled in memory, and opens message boxes on a second
 * thread so that the test's thread stays free to find and answer them. Template bytes go out in
 * the order the system parses them, and the dialog procedure keeps its count of closes in a window
 * property. Dialogs are found by enumerating a thread's windows for their class; clicks and the
 * destructor's close are posted, so the poster does not wait for them to be handled.
 */
#include "dialog_test_support.h"

#include <cstring>

#include "skin/skin_dialog.h"

namespace zelvor {
namespace {

const wchar_t kClosesProp[] = L"ZelvorTestCloses";

INT_PTR CALLBACK TemplateDialogProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_CLOSE) {
    // The count is the property's handle value itself: a missing property reads as null, so the
    // first WM_CLOSE stores 1.
    SetPropW(hwnd, kClosesProp, reinterpret_cast<HANDLE>(reinterpret_cast<INT_PTR>(GetPropW(hwnd, kClosesProp)) + 1));
    DestroyWindow(hwnd);
    return TRUE;
  }
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

// DLGTEMPLATE and DLGITEMTEMPLATE records are DWORD-aligned, their strings UTF-16.
class TemplateWriter {
 public:
  // Pads to the next multiple of four, counted from the start of the buffer. After the header of
  // CreateTemplateDialog the size is 82 bytes, so two zeros bring the first item to 84.
  void Align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  template <typename T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof value);
  }
  void PutText(const wchar_t* text) {
    for (; *text; ++text) Put(static_cast<WORD>(*text));
    Put(static_cast<WORD>(0));
  }
  const void* Data() const { return bytes_.data(); }

 private:
  std::vector<unsigned char> bytes_;
};

struct FindDialog {
  HWND found;
  bool visibleOnly;
};

BOOL CALLBACK FindThreadDialog(HWND hwnd, LPARAM param) {
  auto* find = reinterpret_cast<FindDialog*>(param);
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  // TRUE goes on to the next window, FALSE below stops at the first match; without a match found
  // keeps the null its caller put there.
  if (lstrcmpW(name, L"#32770") != 0 || (find->visibleOnly && !IsWindowVisible(hwnd))) return TRUE;
  find->found = hwnd;
  return FALSE;
}

}  // namespace

HWND CreateTemplateDialog(short cx, short cy, const std::vector<TemplateControl>& controls) {
  TemplateWriter writer;
  DLGTEMPLATE dialog = {};
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  dialog.cdit = static_cast<WORD>(controls.size());
  dialog.x = 10;
  dialog.y = 10;
  dialog.cx = cx;
  dialog.cy = cy;
  writer.Put(dialog);
  writer.Put(static_cast<WORD>(0));  // no menu
  writer.Put(static_cast<WORD>(0));  // the predefined dialog class
  writer.PutText(L"Template dialog");
  // DS_SETFONT makes the system expect a point size and a typeface name right after the title.
  writer.Put(static_cast<WORD>(9));
  writer.PutText(L"MS Shell Dlg");
  for (const TemplateControl& control : controls) {
    writer.Align();
    DLGITEMTEMPLATE item = {};
    item.style = WS_CHILD | WS_VISIBLE | control.style;
    item.x = control.x;
    item.y = control.y;
    item.cx = control.cx;
    item.cy = control.cy;
    item.id = control.id;
    writer.Put(item);
    writer.PutText(control.className);
    writer.PutText(control.text);
    writer.Put(static_cast<WORD>(0));  // no creation data
  }
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), static_cast<const DLGTEMPLATE*>(writer.Data()),
                                    nullptr, TemplateDialogProc, 0);
}

int TemplateDialogCloses(HWND dialog) { return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(dialog, kClosesProp))); }

HWND DialogOfThread(DWORD threadId) {
  FindDialog find = {nullptr, false};
  EnumThreadWindows(threadId, FindThreadDialog, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

HWND WaitDialogOfThread(DWORD threadId, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    FindDialog find = {nullptr, true};
    EnumThreadWindows(threadId, FindThreadDialog, reinterpret_cast<LPARAM>(&find));
    if (find.found) return find.found;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32. Testing after the search means that a timeout of 0 still looks once.
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(1);
  }
}

std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className) {
  std::vector<HWND> children;
  for (HWND child = FindWindowExW(parent, nullptr, className, nullptr); child;
       child = FindWindowExW(parent, child, className, nullptr))
    children.push_back(child);
  return children;
}

int LayeredAlpha(HWND hwnd) {
  BYTE alpha = 0;
  DWORD flags = 0;
  // A window layered with a colour key alone has no LWA_ALPHA flag and also gives -1.
  if (!GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) return -1;
  return alpha;
}

BoxThread::BoxThread(const std::string& text, UINT flags) {
  HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this, text, flags, started] {
    threadId_ = GetCurrentThreadId();
    SetEvent(started);
    result_ = SkinnedMessageBox(nullptr, text, flags, "Zelvor网络", 1);
  });
  // The thread stores its id before it signals, so ThreadId and WaitDialog have a valid id as soon
  // as the constructor returns.
  WaitForSingleObject(started, INFINITE);
  CloseHandle(started);
}

BoxThread::~BoxThread() {
  // Still joinable means Join was not called: an open box is closed first, as join would otherwise
  // wait for it, and destroying a joinable std::thread ends the process.
  if (thread_.joinable()) {
    if (HWND dialog = DialogOfThread(threadId_)) PostMessageW(dialog, WM_CLOSE, 0, 0);
    thread_.join();
  }
}

int BoxThread::Join() {
  // Reading the result after the join guarantees that the box has answered. A second call would
  // throw, the thread being no longer joinable.
  thread_.join();
  return result_;
}

void PressButton(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

}  // namespace zelvor

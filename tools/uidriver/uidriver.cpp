// uidriver: drives the client's windows from outside, as a user would, for the end-to-end
// tests. A Windows console program run under the same Wine prefix as the client.
//
//   uidriver wait TITLE [TIMEOUT_MS]   waits for a visible top-level window with that title
//   uidriver close TITLE               asks that window to close (WM_CLOSE)
//
// Exit code 0 on success, 1 on failure (with a line on stderr).
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

struct FindRequest {
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK MatchTitle(HWND hwnd, LPARAM lp) {
  auto* request = reinterpret_cast<FindRequest*>(lp);
  wchar_t text[512];
  if (!IsWindowVisible(hwnd)) return TRUE;
  GetWindowTextW(hwnd, text, 512);
  if (wcscmp(text, request->title) == 0) {
    request->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND FindTopLevel(const wchar_t* title, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    FindRequest request = {title, nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&request));
    if (request.found) return request.found;
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(100);
  }
}

int Fail(const wchar_t* what, const wchar_t* title) {
  fwprintf(stderr, L"uidriver: %ls: %ls\n", what, title);
  return 1;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) {
    fwprintf(stderr, L"usage: uidriver wait|close TITLE [TIMEOUT_MS]\n");
    return 2;
  }
  std::wstring command = argv[1];
  const wchar_t* title = argv[2];
  DWORD timeout = argc > 3 ? static_cast<DWORD>(_wtoi(argv[3])) : 10000;
  if (command == L"wait") {
    HWND hwnd = FindTopLevel(title, timeout);
    if (!hwnd) return Fail(L"no window", title);
    wprintf(L"%p\n", static_cast<void*>(hwnd));
    return 0;
  }
  if (command == L"close") {
    HWND hwnd = FindTopLevel(title, timeout);
    if (!hwnd) return Fail(L"no window", title);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
  }
  return Fail(L"unknown command", command.c_str());
}

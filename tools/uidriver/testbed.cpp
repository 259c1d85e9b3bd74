// A window with one control of each kind the driver handles: an edit box, a button that opens
// a message box with the box's text, a report list with a popup menu, a read-only box with
// up-down arrows, and a label that tells which menu item was chosen on which row.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

// The menu ids run on from 151 in the order of kMenuTexts, so id minus kMenuOpen is the index of
// the text: kMenuDelete, 152, gives 1. They must stay clear of the control ids, 11 to 15, because
// both arrive in WM_COMMAND.
enum Ids { kEdit = 11, kButton, kList, kDays, kChoice, kMenuOpen = 151, kMenuDelete, kMenuRefresh };

const wchar_t* const kMenuTexts[] = {L"打开", L"删除", L"刷新"};
const wchar_t* const kColumns[] = {L"数量", L"ID", L"网址"};
const wchar_t* const kRows[][3] = {
    {L"1", L"7", L"http://甲.example/"},
    {L"2", L"8", L"http://乙.example/"},
    {L"3", L"9", L""},
};

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w,
           int h, int id) {
  // For a child window the menu parameter carries the control id, widened to pointer size first.
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

void FillList(HWND list) {
  for (int c = 0; c < 3; ++c) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(kColumns[c]);
    column.cx = 100;
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  for (int r = 0; r < 3; ++r) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<wchar_t*>(kRows[r][0]);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int c = 1; c < 3; ++c) {
      // Inserting creates the row with its column 0 text only; the others are set one by one.
      // LVM_SETITEMTEXTW takes the row from wParam and the column from iSubItem.
      item.iSubItem = c;
      item.pszText = const_cast<wchar_t*>(kRows[r][c]);
      SendMessageW(list, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
    }
  }
}

void Create(HWND hwnd) {
  Child(hwnd, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, kEdit);
  Child(hwnd, L"Button", L"OK", BS_PUSHBUTTON, 220, 10, 80, 24, kButton);
  HWND list = Child(hwnd, L"SysListView32", L"", WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                    LVS_SHOWSELALWAYS, 10, 44, 320, 160, kList);
  FillList(list);
  HWND days = Child(hwnd, L"Edit", L"1", WS_BORDER | ES_READONLY, 10, 214, 40, 24, kDays);
  // Created with no size because attaching the buddy places the arrows at its right edge.
  // UDS_SETBUDDYINT makes them write their position into the box, which the user cannot type into.
  HWND arrows = Child(hwnd, UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS,
                      0, 0, 0, 0, 0);
  SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(days), 0);
  // The range comes before the position, which the control holds within it.
  SendMessageW(arrows, UDM_SETRANGE32, 1, 3);
  SendMessageW(arrows, UDM_SETPOS32, 0, 1);
  Child(hwnd, L"Static", L"", 0, 10, 248, 300, 24, kChoice);
}

void ShowPopup(HWND hwnd) {
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < 3; ++i) AppendMenuW(menu, MF_STRING, kMenuOpen + i, kMenuTexts[i]);
  POINT at;
  GetCursorPos(&at);
  // Returns once the menu is closed. Without TPM_RETURNCMD the choice reaches hwnd as WM_COMMAND,
  // carrying only the id, so the menu can be destroyed at once. It belongs to no window and would
  // otherwise stay allocated.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, hwnd, nullptr);
  DestroyMenu(menu);
}

void ReportChoice(HWND hwnd, int item) {
  int row = static_cast<int>(
      SendDlgItemMessageW(hwnd, kList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  // Rows are shown counting from 1: the second item on row index 1 reads "删除 2". With nothing
  // selected the message returns -1, which shows as 0.
  std::wstring text = std::wstring(kMenuTexts[item - kMenuOpen]) + L" " + std::to_wstring(row + 1);
  SetDlgItemTextW(hwnd, kChoice, text.c_str());
}

void ShowEditText(HWND hwnd) {
  // Holds 255 characters and the null; longer text is cut.
  wchar_t text[256] = {};
  GetDlgItemTextW(hwnd, kEdit, text, 256);
  MessageBoxW(hwnd, text, L"信息：", MB_OK);
}

LRESULT CALLBACK TestbedProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: Create(hwnd); return 0;
    case WM_NOTIFY:
      if (reinterpret_cast<NMHDR*>(lp)->code == NM_RCLICK) ShowPopup(hwnd);
      return 0;
    case WM_COMMAND:
      // The edit boxes also send WM_COMMAND, so both id and notification code are checked. A menu
      // choice is known by its id range alone, which keeps the index in ReportChoice within
      // kMenuTexts.
      if (LOWORD(wp) == kButton && HIWORD(wp) == BN_CLICKED) ShowEditText(hwnd);
      if (LOWORD(wp) >= kMenuOpen && LOWORD(wp) <= kMenuRefresh) ReportChoice(hwnd, LOWORD(wp));
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // Must precede the window's creation: WM_CREATE arrives inside CreateWindowExW and already
  // creates the list and the arrows, whose classes are registered here.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = TestbedProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour serves as a class brush when passed as its index plus 1.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"UidriverTestbed";
  if (!RegisterClassExW(&wc)) return 1;
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"testbed", WS_OVERLAPPEDWINDOW, 60, 60, 360,
                              320, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  MSG msg;
  // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

/*
 * Fills list views and list boxes with numbered rows for the list tests, on top of the edit
 * fixture's window. Controls are added first, then the window is skinned, and only then can a
 * control's skin entry be looked up.
 */
#include "list_test_support.h"

#include <commctrl.h>

#include <string>


namespace zelvor {
namespace {

constexpr int kFirstColumnWidth = 60;
constexpr int kSecondColumnWidth = 200;

}  // namespace

// The list view class has to be registered before AddReport can create one.
void ListWindowTest::SetUp() {
  EditWindowTest::SetUp();
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&controls));
}

HWND ListWindowTest::AddReport(RECT place, int rows, DWORD style) {
  HWND list = AddChild(WC_LISTVIEWW, WS_VISIBLE | LVS_REPORT | style, WS_EX_CLIENTEDGE, place);
  const int widths[] = {kFirstColumnWidth, kSecondColumnWidth};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = widths[i];
    column.pszText = const_cast<wchar_t*>(i == 0 ? L"No" : L"Address");
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  for (int row = 0; row < rows; ++row) {
    std::wstring number = std::to_wstring(row + 1);
    std::wstring address = L"http://www.example.com/" + number;
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = number.data();
    // In a sorted list the row may not land at its loop position: "10" sorts before "2", so the
    // address goes to the index the insertion returned.
    const int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    LVITEMW cell = {};
    cell.iSubItem = 1;
    cell.pszText = address.data();
    SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
  }
  return list;
}

HWND ListWindowTest::AddListBox(RECT place, int rows) {
  HWND list = AddChild(L"ListBox", WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, WS_EX_CLIENTEDGE, place);
  for (int row = 1; row <= rows; ++row)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"item " + std::to_wstring(row)).c_str()));
  return list;
}

// Valid only once the list is skinned, since the index is read from a property on its window.
const ListEntry& ListWindowTest::ListEntryOf(HWND list) const {
  return record().lists[static_cast<int>(GetSkinProp(list, kPropIndex))];
}

}  // namespace zelvor

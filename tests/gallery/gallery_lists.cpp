// The gallery's list section: a list box lit as the pointer would light it, a report view of
// many rows scrolled part way with the picture showing through it, a tree view with the focus
// frame, the list of a simple combo box, an IP address field, a date-time picker, and a sorted
// report view the skin leaves to the system.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "common/gbk_text.h"
#include "gallery_window.h"
#include "skin/skin_lists.h"
#include "skin/skin_registry.h"

namespace zelvor {
namespace {

// Two rows to fit the gallery's right-hand column: the list box and the report view, then
// the tree, the simple combo box and the three fields.
constexpr int kRowHeight = 100;
constexpr int kCellGap = 6;
constexpr int kListBoxWidth = 100;
constexpr int kReportWidth = 250;
constexpr int kTreeWidth = 120;
constexpr int kComboWidth = 100;
constexpr int kFieldWidth = 134;
constexpr int kFieldHeight = 22;
// A field of 22 and a gap of 6. Two steps take 56 of the row's 100 pixels, which leaves 44 for the
// sorted report view under the two fields.
constexpr int kFieldStep = 28;
constexpr int kListRows = 14;
constexpr int kReportRows = 30;
constexpr int kScrolledRows = 3;
constexpr int kSectionHeight = 2 * kRowHeight + kCellGap;

struct Column {
  const char* header;
  int width;
};
// The widths add up to 260, more than the 250 of kReportWidth, so the report view scrolls sideways
// as well as down.
const Column kReportColumns[] = {{"序号", 40}, {"网址", 150}, {"状态", 70}};

RECT Cell(const RECT& area, int x, int y, int width, int height) {
  return {area.left + x, area.top + y, area.left + x + width, area.top + y + height};
}

// Serves the list box and the combo box alike, as both take the text in lParam. The converted
// string is a temporary that lives until SendMessageW returns, which is long enough because the
// control copies it.
void AddString(HWND control, UINT message, const std::string& text) {
  SendMessageW(control, message, 0, reinterpret_cast<LPARAM>(WideFromGbk(text).c_str()));
}

// The first column counts down from rows to 1, so that an ascending sort has to reorder the rows;
// with style 0 they stay as inserted.
HWND AddReport(GalleryWindow& gallery, const RECT& place, DWORD style, int rows) {
  HWND list = gallery.AddControl(WC_LISTVIEWW, "", LVS_REPORT | LVS_SHOWSELALWAYS | style, place, WS_EX_CLIENTEDGE);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int i = 0; i < static_cast<int>(std::size(kReportColumns)); ++i) {
    std::wstring header = WideFromGbk(kReportColumns[i].header);
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = kReportColumns[i].width;
    column.pszText = header.data();
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  for (int row = 0; row < rows; ++row) {
    // Rows 0, 3, 6 and so on get the second state text, the others the first.
    std::wstring cells[] = {std::to_wstring(rows - row), WideFromGbk("http://www.example.com/页面/") + std::to_wstring(row),
                            WideFromGbk(row % 3 ? "刷流中" : "已到期")};
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = cells[0].data();
    // A sorting list ignores iItem, so the other cells must go to the index returned. With three
    // rows "3" goes in at 0, then "2" also at 0, before it; writing to row 1 would put the texts
    // of "2" beside "3".
    const int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (int column = 1; column < static_cast<int>(std::size(cells)); ++column) {
      LVITEMW cell = {};
      cell.iSubItem = column;
      cell.pszText = cells[column].data();
      SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
    }
  }
  return list;
}

// The parent is TVI_ROOT or a handle returned by an earlier call, so a parent has to be added
// before its children. TVI_LAST keeps siblings in the order of the calls.
HTREEITEM AddTreeItem(HWND tree, HTREEITEM parent, const char* text) {
  std::wstring wide = WideFromGbk(text);
  TVINSERTSTRUCTW insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = wide.data();
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HWND AddTree(GalleryWindow& gallery, const RECT& place) {
  HWND tree = gallery.AddControl(WC_TREEVIEWW, "", TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | WS_TABSTOP,
                                 place, WS_EX_CLIENTEDGE);
  HTREEITEM sites = AddTreeItem(tree, TVI_ROOT, "网址");
  AddTreeItem(tree, sites, "刷流中");
  AddTreeItem(tree, sites, "已到期");
  HTREEITEM account = AddTreeItem(tree, TVI_ROOT, "帐号");
  AddTreeItem(tree, account, "昵称");
  // Expanding comes after the children are in, since an item without children has nothing to
  // expand.
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(sites));
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(account));
  return tree;
}

}  // namespace

GalleryLists AddListSection(GalleryWindow& gallery) {
  const RECT area = gallery.AddSection("列表框、列表视图与树", kSectionHeight);
  GalleryLists l;
  int left = 0;
  int top = 0;
  // Gives the x offset of the next cell and moves left past that cell and the gap: in the lower
  // row 0, then 126, then 232.
  const auto next = [&](int width) {
    const int x = left;
    left += width + kCellGap;
    return x;
  };
  const auto nextRow = [&] {
    left = 0;
    top += kRowHeight + kCellGap;
  };
  l.listBox = gallery.AddControl(L"ListBox", "", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP,
                                 Cell(area, next(kListBoxWidth), top, kListBoxWidth, kRowHeight), WS_EX_CLIENTEDGE);
  for (int i = 1; i <= kListRows; ++i) AddString(l.listBox, LB_ADDSTRING, "第" + std::to_string(i) + "项");
  l.report = AddReport(gallery, Cell(area, next(kReportWidth), top, kReportWidth, kRowHeight), 0, kReportRows);
  nextRow();
  l.tree = AddTree(gallery, Cell(area, next(kTreeWidth), top, kTreeWidth, kRowHeight));
  l.simpleCombo = gallery.AddControl(L"ComboBox", "", CBS_SIMPLE | CBS_NOINTEGRALHEIGHT | WS_TABSTOP,
                                     Cell(area, next(kComboWidth), top, kComboWidth, kRowHeight));
  for (const char* text : {"简单组合框", "一", "二", "三"}) AddString(l.simpleCombo, CB_ADDSTRING, text);
  // Taken once, because the three fields stand one under another: a second call would move the
  // next field to the right.
  const int fields = next(kFieldWidth);
  l.ipAddress = gallery.AddControl(WC_IPADDRESSW, "", WS_TABSTOP, Cell(area, fields, top, kFieldWidth, kFieldHeight),
                                   WS_EX_CLIENTEDGE);
  SendMessageW(l.ipAddress, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, 10));
  l.datePicker = gallery.AddControl(DATETIMEPICK_CLASSW, "", DTS_SHORTDATEFORMAT | WS_TABSTOP,
                                    Cell(area, fields, top + kFieldStep, kFieldWidth, kFieldHeight), WS_EX_CLIENTEDGE);
  l.sortedReport =
      AddReport(gallery, Cell(area, fields, top + 2 * kFieldStep, kFieldWidth, kRowHeight - 2 * kFieldStep),
                LVS_SORTASCENDING | LVS_NOCOLUMNHEADER, 3);
  return l;
}

void PoseListStates(const GalleryLists& l) {
  // In a report view LVM_SCROLL counts pixels, so the height of a row is measured first: rows 17
  // high would give 3 * 17 = 51. If no rectangle comes back, the height stays zero and the list
  // does not move.
  RECT row = {};
  ListView_GetItemRect(l.report, 0, &row, LVIR_BOUNDS);
  SendMessageW(l.report, LVM_SCROLL, 0, kScrolledRows * (row.bottom - row.top));
  // Row 4 is the second one visible once row 3 is at the top. It shows as selected without the
  // focus because of LVS_SHOWSELALWAYS.
  ListView_SetItemState(l.report, kScrolledRows + 1, LVIS_SELECTED, LVIS_SELECTED);
  SendMessageW(l.listBox, LB_SETCURSEL, 2, 0);
  // Only one control has the focus (the button section's): the hot and focused frames are
  // painted as the pointer and the focus would have them.
  RedrawWindow(l.report, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  // Hot comes before focused here, the reverse of PaintEditFrame as the edit section calls it.
  PaintListFrame(l.listBox, true);
  PaintListFrame(l.tree, false, true);
}

}  // namespace zelvor

#include "address_list.h"

#include <commctrl.h>

#include "common/gbk_text.h"
#include "protocol/dates.h"
#include "protocol/service_message.h"

namespace zelvor {
namespace {

constexpr int kFirstCellBufferChars = 256;
constexpr int kMaxCellChars = 1 << 20;

int ListColumnCount(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::wstring ShownCell(const std::string& column) {
  return WideFromGbk(IsNumberText(column) ? EpochSecondsToText(column) : column);
}

}  // namespace

std::vector<AddressRow> PrepareAddressRows(const std::string& rowsField) {
  std::vector<AddressRow> rows;
  const std::vector<std::string> lines = SplitText(rowsField, kRowSeparator);
  rows.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> columns = SplitText(lines[i], kColumnSeparator);
    AddressRow row;
    if (!columns.empty()) {
      row.reserve(columns.size() + 1);
      row.push_back(std::to_wstring(i + 1));
      // The first column is the row's identifier, which the hidden column keeps as it came:
      // a delete sends it back, and an identifier made of digits is not a date.
      row.push_back(WideFromGbk(columns[0]));
      for (size_t j = 1; j < columns.size(); ++j) row.push_back(ShownCell(columns[j]));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void InsertAddressRows(HWND list, const std::vector<AddressRow>& rows) {
  const size_t columnCount = static_cast<size_t>(ListColumnCount(list));
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const AddressRow& row = rows[i];
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(row.empty() ? L"" : row[0].c_str());
    const int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (index < 0) continue;
    for (size_t j = 1; j < row.size() && j < columnCount; ++j) {
      if (row[j].empty()) continue;
      LVITEMW cell = {};
      cell.iSubItem = static_cast<int>(j);
      cell.pszText = const_cast<wchar_t*>(row[j].c_str());
      SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

int SelectedListRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::string ListCellText(HWND list, int row, int column) {
  if (!list || row < 0) return {};
  // The list cannot tell a text's length in advance: read into a larger buffer until the
  // text fits with room to spare.
  for (int capacity = kFirstCellBufferChars;; capacity *= 2) {
    std::wstring text(static_cast<size_t>(capacity), L'\0');
    LVITEMW cell = {};
    cell.iSubItem = column;
    cell.pszText = &text[0];
    cell.cchTextMax = capacity;
    const int length =
        static_cast<int>(SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell)));
    if (length < capacity - 1 || capacity >= kMaxCellChars) {
      text.resize(length > 0 ? static_cast<size_t>(length) : 0);
      return GbkFromWide(text);
    }
  }
}

}  // namespace zelvor

// The main window's address list: filling it from the service's rows and reading the
// selected row back.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace zelvor {

// One list row as it will be shown: the number column first, then the service's columns.
// A row that had no columns at all has no cells, its number included.
using AddressRow = std::vector<std::wstring>;

// Splits the rows field of an address-list reply ("\r\n" between rows, "ゅ" between
// columns), numbers the rows from 1 and shows number cells as dates, except the first column:
// the row's identifier, kept as it came for the hidden identifier column.
std::vector<AddressRow> PrepareAddressRows(const std::string& rowsField);

// Replaces every row of the list; cells beyond the list's columns are left out. UI thread
// only; redraw is off while the rows go in.
void InsertAddressRows(HWND list, const std::vector<AddressRow>& rows);

// The index of the selected row, or -1.
int SelectedListRow(HWND list);
// A cell's text as GBK; empty for a row of -1 or a cell that does not exist.
std::string ListCellText(HWND list, int row, int column);

}  // namespace zelvor

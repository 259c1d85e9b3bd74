// Reading a report list view of another process. Its item messages carry pointers, which the
// system does not carry across processes, so the records live in memory allocated inside the
// list's own process.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace uidriver {

int ListRowCount(HWND list);
// Every row, each as its cells from column 0 on; false when the list's process is unreachable.
bool ReadListRows(HWND list, std::vector<std::vector<std::wstring>>& rows);
// The rectangle, in the list's client coordinates, of the label of row `row` (0-based).
bool ListRowLabelRect(HWND list, int row, RECT& rect);

}  // namespace uidriver

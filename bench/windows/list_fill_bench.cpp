// How long the address list takes to show a reply's rows: from the moment a reply thread has
// the rows field until the list holds every row and has painted, for 1,000 and 10,000 rows.
// Beside it, the floor: the same rows (already converted) inserted straight into a list view
// on the UI thread with the plain item messages. Prints one line per size, in milliseconds,
// the median of a few runs.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "address_list.h"
#include "layouts.h"
#include "ui/ui_thread.h"

namespace {

constexpr int kRuns = 5;
constexpr int kSizes[] = {1000, 10000};
constexpr long long kFirstEndSeconds = 1797274754;  // a date a year ahead, like a live row

// Rows the way the service writes them: id, address, end seconds, days, status.
std::string ServiceRows(int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) {
    if (i) rows += "\r\n";
    rows += "W" + std::to_string(i + 1) + "ゅhttp://www.example.com/页面/" + std::to_string(i) +
            "ゅ" + std::to_string(kFirstEndSeconds + i * 37) + "ゅ3天ゅ刷流中";
  }
  return rows;
}

double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The floor: plain item messages on the UI thread, redraw off while they go in.
void InsertDirectly(HWND list, const std::vector<zelvor::AddressRow>& rows) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(rows[i][0].c_str());
    int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (size_t j = 1; j < rows[i].size(); ++j) {
      LVITEMW cell = {};
      cell.iSubItem = static_cast<int>(j);
      cell.pszText = const_cast<wchar_t*>(rows[i][j].c_str());
      SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

double PaintMs(HWND list) {
  double start = NowMs();
  zelvor::RunOnUiThread([list] { UpdateWindow(list); });
  return NowMs() - start;
}

// Runs on a thread of its own, as the client's reply threads do.
void Measure(HWND window, HWND list) {
  std::printf("%8s %14s %10s %14s %10s\n", "rows", "fill (ms)", "paint", "floor (ms)", "paint");
  for (int size : kSizes) {
    const std::string field = ServiceRows(size);
    const std::vector<zelvor::AddressRow> prepared = zelvor::PrepareAddressRows(field);
    std::vector<double> fill, fillPaint, floor, floorPaint;
    for (int run = 0; run < kRuns; ++run) {
      double start = NowMs();
      zelvor::FillAddressList(list, field);
      fill.push_back(NowMs() - start);
      fillPaint.push_back(PaintMs(list));
      int shown = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
      if (shown != size) std::printf("the list shows %d rows, not %d\n", shown, size);

      start = NowMs();
      zelvor::RunOnUiThread([&] { InsertDirectly(list, prepared); });
      floor.push_back(NowMs() - start);
      floorPaint.push_back(PaintMs(list));
    }
    std::printf("%8d %14.1f %10.1f %14.1f %10.1f\n", size, Median(fill), Median(fillPaint),
                Median(floor), Median(floorPaint));
    std::fflush(stdout);
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK BenchProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// A report list of the address list's size and columns.
HWND CreateAddressList(HWND parent) {
  const zelvor::ControlLayout* layout =
      zelvor::FindControlLayout(zelvor::kMainWindowLayout, "超级列表框1");
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | layout->style,
                              8, 16, layout->width, layout->height, parent, nullptr, nullptr, nullptr);
  for (int i = 0; i < layout->columnCount; ++i) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(L"");
    column.cx = layout->columns[i].width;
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  return list;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = BenchProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"ListFillBench";
  RegisterClassExW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"list fill", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                50, 50, 722, 394, nullptr, nullptr, instance, nullptr);
  if (!window || !zelvor::StartUiThreadCalls()) return 1;
  HWND list = CreateAddressList(window);
  std::thread worker(Measure, window, list);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  worker.join();
  zelvor::StopUiThreadCalls();
  return 0;
}

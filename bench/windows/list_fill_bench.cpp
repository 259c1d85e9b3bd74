// How long the address list takes to show a reply's rows: from the moment a reply thread has
// the rows field until the list holds every row and has painted, for 1,000 and 10,000 rows,
// in the main window skinned as the client skins it and in the same window unskinned. Beside
// it, the same rows (already converted) inserted with the plain item messages on the UI
// thread: into the unskinned window's list, and into a list view of the same style whose
// parent is a bare window (the floor: no work per notification). Then a scroll of the full
// list by one page, painted with its bar covers, skinned beside unskinned. Prints one line per
// size, in milliseconds, the median of a few runs.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "address_list.h"
#include "control_names.h"
#include "layouts.h"
#include "ui/ui_thread.h"
#include "ui/window_layer.h"
#include "window_skin.h"

namespace {

constexpr int kRuns = 5;
constexpr int kPageScrolls = 15;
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

// Plain item messages on the UI thread, redraw off while they go in.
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

double InsertDirectlyMs(HWND list, const std::vector<zelvor::AddressRow>& rows) {
  double start = NowMs();
  zelvor::RunOnUiThread([&] { InsertDirectly(list, rows); });
  return NowMs() - start;
}

double PageScrollMs(HWND list) {
  std::vector<double> times;
  for (int page = 0; page < kPageScrolls; ++page) {
    const double start = NowMs();
    zelvor::RunOnUiThread([list] {
      SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
      UpdateWindow(list);
    });
    times.push_back(NowMs() - start);
  }
  zelvor::RunOnUiThread([list] { SendMessageW(list, WM_VSCROLL, SB_TOP, 0); });
  return Median(times);
}

struct Lists {
  HWND skinnedWindow;  // the client's main window, built from its layout and skinned as it is
  HWND skinned;        // its address list
  HWND plainWindow;    // the same window without the skin
  HWND plain;          // its address list
  HWND bare;           // a list view of the same style under a bare window
};

// The rows as a reply puts them in: prepared on this thread, inserted by the UI thread.
double FillMs(HWND list, const std::string& field) {
  const double start = NowMs();
  const std::vector<zelvor::AddressRow> rows = zelvor::PrepareAddressRows(field);
  zelvor::RunOnUiThread([&] { zelvor::InsertAddressRows(list, rows); });
  return NowMs() - start;
}

// Runs on a thread of its own, as the client's reply threads do.
void Measure(Lists lists) {
  std::printf("%8s %14s %14s %6s %10s %10s %12s %12s\n", "rows", "fill skinned", "unskinned", "ratio",
              "paint skin", "unskinned", "plain msgs", "bare parent");
  for (int size : kSizes) {
    const std::string field = ServiceRows(size);
    const std::vector<zelvor::AddressRow> prepared = zelvor::PrepareAddressRows(field);
    std::vector<double> fill, fillPlain, paint, paintPlain, direct, bare;
    for (int run = 0; run < kRuns; ++run) {
      fill.push_back(FillMs(lists.skinned, field));
      paint.push_back(PaintMs(lists.skinned));
      fillPlain.push_back(FillMs(lists.plain, field));
      paintPlain.push_back(PaintMs(lists.plain));
      for (HWND list : {lists.skinned, lists.plain}) {
        const int shown = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        if (shown != size) std::printf("the list shows %d rows, not %d\n", shown, size);
      }
      direct.push_back(InsertDirectlyMs(lists.plain, prepared));
      bare.push_back(InsertDirectlyMs(lists.bare, prepared));
    }
    std::printf("%8d %14.1f %14.1f %6.2f %10.1f %10.1f %12.1f %12.1f\n", size, Median(fill), Median(fillPlain),
                Median(fill) / Median(fillPlain), Median(paint), Median(paintPlain), Median(direct), Median(bare));
    std::fflush(stdout);
  }
  // The lists hold the last size's rows, filled the client's way.
  for (HWND list : {lists.skinned, lists.plain}) FillMs(list, ServiceRows(kSizes[std::size(kSizes) - 1]));
  const double skinned = PageScrollMs(lists.skinned);
  const double plain = PageScrollMs(lists.plain);
  std::printf("page scroll of %d rows, painted (ms, median of %d): skinned %.2f, unskinned %.2f, ratio %.2f\n",
              kSizes[std::size(kSizes) - 1], kPageScrolls, skinned, plain, skinned / plain);
  std::fflush(stdout);
  PostMessageW(lists.skinnedWindow, WM_CLOSE, 0, 0);  // no close handler: the window is simply destroyed
  PostMessageW(lists.plainWindow, WM_CLOSE, 0, 0);
}

// A list view like the client's (style, columns, font) under a window that only does the
// default processing.
HWND CreatePlainList(HINSTANCE instance, HWND like) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = L"BareListParent";
  RegisterClassExW(&wc);
  HWND parent = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 730, 0, 540,
                                340, nullptr, nullptr, instance, nullptr);
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                              static_cast<DWORD>(GetWindowLongW(like, GWL_STYLE)), 0, 0, 520,
                              336, parent, nullptr, instance, nullptr);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               SendMessageW(like, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  SendMessageW(list, WM_SETFONT, SendMessageW(like, WM_GETFONT, 0, 0), FALSE);
  HWND header = reinterpret_cast<HWND>(SendMessageW(like, LVM_GETHEADER, 0, 0));
  int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < columns; ++i) {
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    SendMessageW(like, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  return list;
}

// The main window from its layout, at (x, y); skinned as the client skins it when asked.
int g_openWindows = 0;

HWND CreateMainWindow(bool skinned, int x, int y) {
  zelvor::WindowHandlers handlers = {};
  if (skinned) handlers.created = zelvor::SkinApplicationWindow;
  handlers.destroyed = [](HWND) {
    if (--g_openWindows == 0) PostQuitMessage(0);
  };
  HWND window = zelvor::CreateLayoutWindow(zelvor::kMainWindowLayout, handlers, nullptr);
  if (!window) return nullptr;
  ++g_openWindows;
  if (skinned) zelvor::SetApplicationSkinBackground();
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOW);
  return window;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The main windows as the client builds them: the lists have the client's font and parent.
  if (!zelvor::InitWindowLayer(instance) || !zelvor::StartUiThreadCalls() || !zelvor::StartSkin()) return 1;
  HWND skinnedWindow = CreateMainWindow(true, 0, 0);
  HWND plainWindow = CreateMainWindow(false, 0, 400);
  HWND skinned = skinnedWindow ? zelvor::FindControl(skinnedWindow, zelvor::main_window::kAddressList) : nullptr;
  HWND plain = plainWindow ? zelvor::FindControl(plainWindow, zelvor::main_window::kAddressList) : nullptr;
  if (!skinned || !plain) return 1;
  std::thread worker(Measure, Lists{skinnedWindow, skinned, plainWindow, plain, CreatePlainList(instance, plain)});
  zelvor::RunMessageLoop();
  worker.join();
  zelvor::StopUiThreadCalls();
  zelvor::EndSkin();
  return 0;
}

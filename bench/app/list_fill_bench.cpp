// How long the address list takes to fill from a reply of many rows: the preparation on the
// reply thread, the insertion on the UI thread, and both through the real path (a worker
// thread handing the rows to the UI thread).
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
#include "ui/window_layer.h"

namespace {

constexpr int kRowCounts[] = {1000, 10000};
constexpr int kRepeats = 3;

double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string RowsField(int count) {
  std::string field;
  for (int i = 0; i < count; ++i) {
    field += std::to_string(100000 + i) + "ゅhttp://www.example" + std::to_string(i) +
             ".com/page.htmlゅ" + std::to_string(1462255509 + i * 60) + "ゅ30秒ゅ正常\r\n";
  }
  return field;
}

// Runs the fill on a worker while this thread serves its call, as the client does.
double FillFromWorker(HWND list, const std::string& field) {
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const double start = NowMs();
  std::thread worker([&] {
    zelvor::FillAddressList(list, field);
    SetEvent(done);
  });
  for (;;) {
    if (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) break;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  const double elapsed = NowMs() - start;
  worker.join();
  CloseHandle(done);
  return elapsed;
}

}  // namespace

int main() {
  if (!zelvor::InitWindowLayer(GetModuleHandleW(nullptr)) || !zelvor::StartUiThreadCalls()) return 1;
  const zelvor::WindowHandlers none = {};
  HWND window = zelvor::CreateLayoutWindow(zelvor::kMainWindowLayout, none, nullptr);
  HWND list = zelvor::FindControl(window, "超级列表框1");
  if (!list) return 1;
  ShowWindow(window, SW_SHOW);
  std::printf("rows   prepare_ms  insert_ms  worker_fill_ms  (best of %d)\n", kRepeats);
  for (int count : kRowCounts) {
    const std::string field = RowsField(count);
    double prepareBest = 1e9, insertBest = 1e9, workerBest = 1e9;
    for (int r = 0; r < kRepeats; ++r) {
      double start = NowMs();
      const std::vector<zelvor::AddressRow> rows = zelvor::PrepareAddressRows(field);
      prepareBest = std::min(prepareBest, NowMs() - start);
      start = NowMs();
      zelvor::InsertAddressRows(list, rows);
      insertBest = std::min(insertBest, NowMs() - start);
      workerBest = std::min(workerBest, FillFromWorker(list, field));
    }
    const int shown = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::printf("%5d  %10.1f  %9.1f  %14.1f  (%d rows shown)\n", count, prepareBest, insertBest,
                workerBest, shown);
  }
  DestroyWindow(window);
  return 0;
}

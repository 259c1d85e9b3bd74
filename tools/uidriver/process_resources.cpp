#include "process_resources.h"

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <vector>

#include "targets.h"

namespace uidriver {
namespace {

// Wine keeps each process's GDI handle table in that process's memory, as Windows once did,
// and names it in the process environment block; GetGuiResources answers 0 there. An entry
// is 24 bytes whatever the bitness, and its type byte is 0 while the entry is free. Entries
// are taken from the front and never given back to zeros, so the table ends at its first
// page of zeros. Reading a page makes it resident in the process read: the table (1.5 MiB)
// is read a page at a time and only as far as it is used.
constexpr size_t kGdiTableEntries = 0x10000;
constexpr size_t kGdiEntrySize = 24;
constexpr size_t kGdiEntryTypeOffset = 14;
constexpr size_t kPageSize = 4096;
constexpr size_t kPebGdiTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;

class ProcessHandle {
 public:
  explicit ProcessHandle(DWORD id)
      : handle_(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id)) {}
  ~ProcessHandle() {
    if (handle_) CloseHandle(handle_);
  }
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

bool ReadRemote(HANDLE process, const void* at, void* into, size_t size) {
  SIZE_T read = 0;
  return ReadProcessMemory(process, at, into, size, &read) && read == size;
}

long CountGdiTableEntries(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic = {};
  ULONG length = 0;
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, &length) != 0 ||
      !basic.PebBaseAddress) {
    return -1;
  }
  const void* table = nullptr;
  const auto* peb = reinterpret_cast<const char*>(basic.PebBaseAddress);
  if (!ReadRemote(process, peb + kPebGdiTableOffset, &table, sizeof table) || !table) return -1;
  const size_t tableSize = kGdiTableEntries * kGdiEntrySize;
  std::vector<unsigned char> entries;
  for (size_t at = 0; at < tableSize; at += kPageSize) {
    unsigned char page[kPageSize];
    const size_t size = std::min(kPageSize, tableSize - at);
    if (!ReadRemote(process, static_cast<const char*>(table) + at, page, size)) return -1;
    if (std::all_of(page, page + size, [](unsigned char byte) { return byte == 0; })) break;
    entries.insert(entries.end(), page, page + size);
  }
  long live = 0;
  for (size_t i = 0; (i + 1) * kGdiEntrySize <= entries.size(); ++i) {
    if (entries[i * kGdiEntrySize + kGdiEntryTypeOffset] != 0) ++live;
  }
  return live;
}

struct WindowCount {
  DWORD processId;
  long count;
};

BOOL CALLBACK CountChild(HWND, LPARAM lp) {
  ++reinterpret_cast<WindowCount*>(lp)->count;
  return TRUE;
}

void CountWindowAndChildren(HWND hwnd, WindowCount& count) {
  if (ProcessOf(hwnd) != count.processId) return;
  ++count.count;
  EnumChildWindows(hwnd, CountChild, reinterpret_cast<LPARAM>(&count));
}

BOOL CALLBACK CountTop(HWND hwnd, LPARAM lp) {
  CountWindowAndChildren(hwnd, *reinterpret_cast<WindowCount*>(lp));
  return TRUE;
}

long CountWindows(DWORD processId) {
  WindowCount count = {processId, 0};
  EnumWindows(CountTop, reinterpret_cast<LPARAM>(&count));
  for (HWND hwnd = nullptr; (hwnd = FindWindowExW(HWND_MESSAGE, hwnd, nullptr, nullptr));) {
    CountWindowAndChildren(hwnd, count);
  }
  return count.count;
}

}  // namespace

bool ReadProcessResources(DWORD processId, ProcessResources& out) {
  ProcessHandle process(processId);
  if (!process.Get()) return false;
  // The memory first, before reading the handle table can add to it.
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(process.Get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    return false;
  }
  out.workingSet = memory.WorkingSetSize;
  // Wine leaves PrivateUsage 0 for another process; PagefileUsage is the same figure on Windows.
  out.privateBytes = memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
  const DWORD gdi = GetGuiResources(process.Get(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(process.Get(), GR_USEROBJECTS);
  out.gdiObjects = gdi != 0 ? static_cast<long>(gdi) : CountGdiTableEntries(process.Get());
  out.userObjects = user != 0 ? static_cast<long>(user) : CountWindows(processId);
  return true;
}

}  // namespace uidriver

/*
 * Reads cell texts and a label rectangle out of a list view that belongs to another process. Each
 * request record is written into a RemoteBlock in that process, the message carries the block's
 * address there, and the answer is copied back from the same block. Row and column counts come
 * back as plain message results and need no block.
 */
#include "remote_list.h"

#include <commctrl.h>

namespace uidriver {
namespace {

constexpr DWORD kMessageTimeoutMs = 5000;
constexpr int kCellChars = 1024;

// The result starts at 0, so a call that times out without setting it reads as zero: no rows, no
// header, an empty cell.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

// A block of memory in the list's process, freed with the guard.
class RemoteBlock {
 public:
  RemoteBlock(HWND owner, SIZE_T size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) {
      address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
  }
  ~RemoteBlock() {
    // The memory goes before the handle, which VirtualFreeEx still needs; MEM_RELEASE requires a
    // size of 0.
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  bool ok() const { return address_ != nullptr; }
  char* at(SIZE_T offset) const { return static_cast<char*>(address_) + offset; }
  bool Write(SIZE_T offset, const void* data, SIZE_T size) const {
    return offset + size <= size_ &&
           WriteProcessMemory(process_, at(offset), data, size, nullptr);
  }
  bool Read(SIZE_T offset, void* data, SIZE_T size) const {
    return offset + size <= size_ && ReadProcessMemory(process_, at(offset), data, size, nullptr);
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  SIZE_T size_;
};

int ColumnCount(HWND list) {
  HWND header = reinterpret_cast<HWND>(Send(list, LVM_GETHEADER, 0, 0));
  // Without a header the list still has column 0, hence 1.
  return header ? static_cast<int>(Send(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
}

}  // namespace

int ListRowCount(HWND list) { return static_cast<int>(Send(list, LVM_GETITEMCOUNT, 0, 0)); }

bool ReadListRows(HWND list, std::vector<std::vector<std::wstring>>& rows) {
  // The block holds the LVITEMW at offset 0 and the text buffer right behind it, and is reused for
  // every cell.
  constexpr SIZE_T kTextOffset = sizeof(LVITEMW);
  RemoteBlock block(list, kTextOffset + kCellChars * sizeof(wchar_t));
  if (!block.ok()) return false;
  int count = ListRowCount(list);
  int columns = ColumnCount(list);
  rows.assign(count, {});
  for (int row = 0; row < count; ++row) {
    for (int column = 0; column < columns; ++column) {
      LVITEMW item = {};
      item.iSubItem = column;
      item.pszText = reinterpret_cast<LPWSTR>(block.at(kTextOffset));
      item.cchTextMax = kCellChars;
      if (!block.Write(0, &item, sizeof item)) return false;
      auto length = static_cast<SIZE_T>(
          Send(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(block.at(0))));
      // The message returns the characters copied, without the terminating null: 5 characters mean
      // 10 bytes to read. Text beyond 1023 characters is cut.
      std::wstring cell(length, L'\0');
      if (length && !block.Read(kTextOffset, cell.data(), length * sizeof(wchar_t))) return false;
      rows[row].push_back(cell);
    }
  }
  return true;
}

bool ListRowLabelRect(HWND list, int row, RECT& rect) {
  RemoteBlock block(list, sizeof(RECT));
  if (!block.ok()) return false;
  RECT request = {};
  // LVM_GETITEMRECT takes the wanted part in the left field of the RECT it then overwrites, so the
  // request must be written first.
  request.left = LVIR_LABEL;
  if (!block.Write(0, &request, sizeof request)) return false;
  if (!Send(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(block.at(0)))) return false;
  return block.Read(0, &rect, sizeof rect);
}

}  // namespace uidriver

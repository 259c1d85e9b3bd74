/*
 * Holds one record for each skinned window and hands records out by an index that starts at 1,
 * with 0 meaning no window. The index is also stored as a property on the window and on its
 * skinned children, so every removal is followed by RenumberSkinWindows. A recursive lock guards
 * the list, and callers take it through SkinRegistryLock. SkinStartup starts GDI+ and resets the
 * options; SkinTeardown empties the tables before it shuts GDI+ down.
 */
#include "skin/skin_registry.h"

#include <utility>

#include "skin/skin_primitives.h"
#include "skin_teardown.h"

namespace zelvor {

SkinOptions skinOptions;
std::atomic<COLORREF> skinThemeColor{kDefaultSkinThemeColor};
SkinBytes skinBackgroundImage;
COLORREF skinBackgroundColor = 0;
int skinBackgroundMode = 0;
int skinBorderWidth = 0;
HICON appIcon = nullptr;
bool firstSize = true;
// Zero means that GDI+ is not running; SkinStartup and SkinTeardown both decide by it.
ULONG_PTR gdiplusToken = 0;

namespace {

constexpr int kAppIconResource = 129;

// Recursive because the functions here call each other with the lock held: AddSkinWindow calls
// FindSkinWindow, AppendRecord and SkinRecordAt, each of which locks again. A plain mutex would
// deadlock there.
std::recursive_mutex& RegistryMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

// Records by pointer, so that a record stays where it is while others are added and removed.
std::vector<std::unique_ptr<SkinWindowRecord>>& Records() {
  static std::vector<std::unique_ptr<SkinWindowRecord>> records;
  return records;
}

// Puts the first bitmap back into a DC, deletes the one it displaces and the DC; answers
// the displaced bitmap.
HGDIOBJ DeleteSelectedDc(HDC dc, HGDIOBJ firstBitmap) {
  if (dc == nullptr) return nullptr;
  // Without a first bitmap nothing is displaced and the answer is null, which tells the caller
  // that its bitmap has not been deleted yet.
  HGDIOBJ displaced = firstBitmap != nullptr ? SelectObject(dc, firstBitmap) : nullptr;
  if (displaced != nullptr) DeleteObject(displaced);
  DeleteDC(dc);
  return displaced;
}

// Deletes the GDI object a property holds and forgets it, so that no one deletes it twice.
void DeletePropObject(HWND hwnd, const wchar_t* property) {
  if (HGDIOBJ object = reinterpret_cast<HGDIOBJ>(RemoveSkinProp(hwnd, property))) DeleteObject(object);
}

// Frees the brushes that a record's edits paint their backgrounds with.
void FreeEditBrushes(SkinWindowRecord& record) {
  for (const EditEntry& edit : record.edits) {
    if (edit.hwnd == nullptr) continue;
    DeletePropObject(edit.hwnd, kPropCtlColorBitmap);
    DeletePropObject(edit.hwnd, kPropCtlColorBrush);
  }
}

// Writes the owner index into property on every window of the given family lists.
template <typename... Entries>
void SetOwnerOfChildren(const wchar_t* property, int index, const SkinList<Entries>&... lists) {
  // Generic, because each family list has its own entry type; an entry only needs an hwnd member.
  // The fold below runs it once per list.
  auto setAll = [&](const auto& list) {
    for (const auto& entry : list)
      if (entry.hwnd != nullptr) SetSkinProp(entry.hwnd, property, index);
  };
  (setAll(lists), ...);
}

template <typename Entry>
void SetOwnerOfScrollBars(const SkinList<Entry>& list, int index) {
  for (const Entry& entry : list) {
    if (entry.vScrollBar != nullptr) SetSkinProp(entry.vScrollBar, kPropOwner, index);
    if (entry.hScrollBar != nullptr) SetSkinProp(entry.hScrollBar, kPropOwner, index);
  }
}

}  // namespace

void FreeWindowBuffers(SkinWindowRecord& record) {
  // Removing the properties reads and forgets them in one step, so a second call finds null
  // instead of a deleted handle.
  HGDIOBJ firstBitmap = reinterpret_cast<HGDIOBJ>(RemoveSkinProp(record.hwnd, kPropBackBufferFirstBitmap));
  HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(RemoveSkinProp(record.hwnd, kPropBackBufferBitmap));
  HGDIOBJ displaced = DeleteSelectedDc(record.backBufferDc, firstBitmap);
  // A handle value once deleted may already name someone else's object.
  if (bitmap != nullptr && bitmap != displaced) DeleteObject(bitmap);
  // If the DC still held the cache bitmap, the helper has deleted it and answers the same handle,
  // so it is not deleted again. If there was no DC, the answer is null and a leftover bitmap is
  // deleted here. Null on both sides means there is nothing to do.
  if (DeleteSelectedDc(record.captionCacheDc, record.captionCacheOldBitmap) != record.captionCacheBitmap)
    DeleteObject(record.captionCacheBitmap);
  if (DeleteSelectedDc(record.statusCacheDc, record.statusCacheOldBitmap) != record.statusCacheBitmap)
    DeleteObject(record.statusCacheBitmap);
  ReleaseMemoryDc(record.frameCopyDc);
  for (ListEntry& list : record.lists) ReleaseMemoryDc(std::exchange(list.veilDc, nullptr));
  record.backBufferDc = record.captionCacheDc = record.statusCacheDc = record.frameCopyDc = nullptr;
  record.captionCacheBitmap = record.statusCacheBitmap = nullptr;
  record.captionCacheOldBitmap = record.statusCacheOldBitmap = nullptr;
}

// A missing property reads as 0, the same as a stored 0. Indexes start at 1, so for them 0 can
// stand for "none".
LONG_PTR GetSkinProp(HWND hwnd, const wchar_t* name) {
  return reinterpret_cast<LONG_PTR>(GetPropW(hwnd, name));
}

bool SetSkinProp(HWND hwnd, const wchar_t* name, LONG_PTR value) {
  return SetPropW(hwnd, name, reinterpret_cast<HANDLE>(value)) != FALSE;
}

LONG_PTR RemoveSkinProp(HWND hwnd, const wchar_t* name) {
  return reinterpret_cast<LONG_PTR>(RemovePropW(hwnd, name));
}

SkinRegistryLock::SkinRegistryLock() { RegistryMutex().lock(); }
SkinRegistryLock::~SkinRegistryLock() { RegistryMutex().unlock(); }

int SkinRecordCount() {
  SkinRegistryLock lock;
  return static_cast<int>(Records().size());
}

// Index 1 is the first element; 0 and anything past the end give null. The lock ends with this
// call, so a caller that must keep the record from being removed while using it has to hold
// SkinRegistryLock itself.
SkinWindowRecord* SkinRecordAt(int index) {
  SkinRegistryLock lock;
  if (index < 1 || index > static_cast<int>(Records().size())) return nullptr;
  return Records()[index - 1].get();
}

// Trusts the stored property instead of searching, which is why the property must be rewritten
// whenever positions shift.
SkinWindowRecord* RecordOfWindow(HWND hwnd) { return SkinRecordAt(static_cast<int>(GetSkinProp(hwnd, kPropIndex))); }

SkinWindowRecord* OwnRecordForMessage(HWND hwnd) {
  // This runs for every message of every skinned window (a list being filled sends its owner
  // a notification per row), and under Wine reading a window property is a round trip to the
  // window server: the few records are searched instead of reading "Hw_lbID".
  SkinRegistryLock lock;
  return SkinRecordAt(FindSkinWindow(hwnd));
}

SkinWindowRecord* OwningSkinRecord(HWND hwnd) {
  SkinRegistryLock lock;
  // One lock spans both steps; a removal between them would shift the index onto another window's
  // record.
  return SkinRecordAt(FindOwningSkinWindow(hwnd));
}

SkinWindowRecord* OwnerRecordOfChild(HWND child) {
  return SkinRecordAt(static_cast<int>(GetSkinProp(child, kPropOwner)));
}

SkinList<AuxiliaryWindow>& SkinAuxiliaryWindows() {
  static SkinList<AuxiliaryWindow> windows;
  return windows;
}

// Can be called again: GDI+ starts only while the token is 0, but the icon, options and theme
// colour are set anew each time. If GDI+ fails to start, those are left as they were.
bool SkinStartup() {
  if (gdiplusToken == 0) {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr) != Gdiplus::Ok) {
      gdiplusToken = 0;
      return false;
    }
  }
  HINSTANCE module = GetModuleHandleW(nullptr);
  appIcon = LoadIconW(module, MAKEINTRESOURCEW(kAppIconResource));
  if (appIcon == nullptr) appIcon = LoadIconW(module, L"DEFAULT_ICON");
  firstSize = true;
  skinOptions = SkinOptions{};
  skinThemeColor = kDefaultSkinThemeColor;
  return true;
}

void SetSkinOptions(bool controlSkinning, std::optional<int> controlAlpha, std::optional<int> option3) {
  skinOptions.controlSkinning = controlSkinning;
  skinOptions.controlAlpha = controlAlpha.value_or(kDefaultControlAlpha);
  // Keeps apart a caller who passed the default alpha from one who passed none, since controlAlpha
  // looks the same in both cases.
  skinOptions.controlAlphaGiven = controlAlpha.has_value();
  skinOptions.option3 = option3.value_or(1);
}

int FindSkinWindow(HWND hwnd) {
  SkinRegistryLock lock;
  const auto& records = Records();
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i]->hwnd == hwnd) return static_cast<int>(i + 1);
  return 0;
}

// Answers the nearest skinned window, starting with hwnd itself. For an edit in a panel in a
// skinned window it tries the edit, the panel, then the window. GetParent yields the owner of a
// popup, so the walk also passes from a popup to the window that owns it.
int FindOwningSkinWindow(HWND hwnd) {
  if (hwnd == nullptr) return 0;
  SkinRegistryLock lock;
  HWND rootOwner = GetAncestor(hwnd, GA_ROOTOWNER);
  for (HWND window = hwnd; window != nullptr; window = GetParent(window)) {
    if (int index = FindSkinWindow(window)) return index;
    if (window == rootOwner) break;
  }
  return 0;
}

// Copies the record before taking the lock, to keep the locked part short. The new size is the new
// record's index. Duplicates are not checked here and no property is set; AddSkinWindow does both.
int AppendRecord(const SkinWindowRecord& record) {
  auto copy = std::make_unique<SkinWindowRecord>(record);
  SkinRegistryLock lock;
  Records().push_back(std::move(copy));
  return static_cast<int>(Records().size());
}

SkinWindowRecord* AddSkinWindow(HWND hwnd, const SkinWindowRecord& record) {
  // Held across the search and the append, so that two threads cannot both register the same
  // window.
  SkinRegistryLock lock;
  if (FindSkinWindow(hwnd)) return nullptr;
  const int index = AppendRecord(record);
  SetSkinProp(hwnd, kPropIndex, index);
  return SkinRecordAt(index);
}

void UnregisterSkinWindow(HWND hwnd) {
  std::unique_ptr<SkinWindowRecord> removed;
  {
    SkinRegistryLock lock;
    if (int index = FindSkinWindow(hwnd)) {
      SkinWindowRecord& record = *Records()[index - 1];
      // The brushes and buffers go first, while the record still lists the edits and holds the DC
      // handles.
      FreeEditBrushes(record);
      FreeWindowBuffers(record);
      if (WNDPROC previous = GetSkinPropHandle<WNDPROC>(hwnd, kPropPreviousProc))
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      ForgetChildWindows(hwnd);
      removed = std::move(Records()[index - 1]);
      Records().erase(Records().begin() + (index - 1));
    }
    // Removing the second of three records moves the third to index 2; until its property and
    // those of its children say 2, lookups through them would miss it.
    RenumberSkinWindows();
  }
  // The record's texts, pictures and lists go outside the lock.
}

void RenumberSkinWindows() {
  SkinRegistryLock lock;
  const auto& records = Records();
  for (size_t i = 0; i < records.size(); ++i) {
    const SkinWindowRecord& record = *records[i];
    int index = static_cast<int>(i + 1);
    SetSkinProp(record.hwnd, kPropIndex, index);
    SetOwnerOfChildren(kPropOwner, index, record.lists, record.buttons, record.edits, record.comboBoxes,
                       record.headers, record.upDowns, record.trackbars, record.progressBars, record.statics,
                       record.containers, record.labels);
    SetOwnerOfChildren(kPropToolbarOwner, index, record.toolbars);
    SetOwnerOfScrollBars(record.lists, index);
    SetOwnerOfScrollBars(record.edits, index);
  }
  // These windows belong to no record's lists, so their owner is worked out afresh from the window
  // they serve; it becomes 0 when that window has no skinned ancestor.
  for (const AuxiliaryWindow& window : SkinAuxiliaryWindows())
    if (window.hwnd != nullptr) SetSkinProp(window.hwnd, kPropOwner, FindOwningSkinWindow(window.served));
}

void SkinTeardown() {
  std::vector<std::unique_ptr<SkinWindowRecord>> records;
  {
    SkinRegistryLock lock;
    // Swapping empties the registry at once under the lock; the records themselves are destroyed
    // after it is released.
    records.swap(Records());
    SkinAuxiliaryWindows().Clear();
  }
  records.clear();
  ReleaseAllMemoryDcs();
  ForgetDecodedPictures();
  // Comes last because GDI+ objects have to be gone before GdiplusShutdown. Clearing the token
  // lets SkinStartup start GDI+ again.
  if (gdiplusToken != 0) {
    Gdiplus::GdiplusShutdown(gdiplusToken);
    gdiplusToken = 0;
  }
}

}  // namespace zelvor

// Finding a skinned child's entry in its owner's family list: by the control itself (its
// "Hw_FuID" and "Hw_lbID"), for its own window procedure, or by index, for a painter.
#pragma once

#include <windows.h>

#include <optional>

#include "skin/skin_registry.h"

namespace zelvor {

// A control's entry and its owner; all null when the control is not (or no longer) in the
// list. The pointers are valid for the length of one message on the owner's thread.
template <typename Entry>
struct RegisteredChild {
  SkinWindowRecord* owner = nullptr;
  Entry* entry = nullptr;
  int ownerIndex = 0;
  int index = 0;
};

template <typename Entry>
RegisteredChild<Entry> FindRegisteredChild(HWND control, SkinList<Entry> SkinWindowRecord::*list) {
  SkinRegistryLock lock;
  RegisteredChild<Entry> found;
  found.ownerIndex = static_cast<int>(GetSkinProp(control, kPropOwner));
  found.owner = SkinRecordAt(found.ownerIndex);
  if (found.owner == nullptr) return {};
  found.index = static_cast<int>(GetSkinProp(control, kPropIndex));
  found.entry = (found.owner->*list).At(found.index);
  if (found.entry == nullptr || found.entry->hwnd != control) return {};
  return found;
}

// A copy of the entry at `index`, so that a painter holds no registry pointer while it
// draws; none when the entry is empty or its window gone. The indices come from the control's
// own message, and a box closing on another thread since may have renumbered the records:
// an entry whose window is not this thread's is another window's, and nothing is copied.
template <typename Entry>
std::optional<Entry> CopyChildEntry(int ownerIndex, int index, SkinList<Entry> SkinWindowRecord::*list) {
  SkinRegistryLock lock;
  const SkinWindowRecord* owner = SkinRecordAt(ownerIndex);
  const Entry* entry = owner ? (owner->*list).At(index) : nullptr;
  if (entry == nullptr || entry->hwnd == nullptr || !IsWindow(entry->hwnd) ||
      GetWindowThreadProcessId(entry->hwnd, nullptr) != GetCurrentThreadId())
    return std::nullopt;
  return *entry;
}

}  // namespace zelvor

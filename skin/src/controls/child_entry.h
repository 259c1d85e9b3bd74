// Finding a skinned child's entry in its owner's family list by the control itself (its
// "Hw_FuID" and "Hw_lbID"), for its own window procedure or for a painter.
#pragma once

#include <windows.h>

#include <optional>

#include "skin/skin_registry.h"

namespace zelvor {

// A control's entry and its owner; all null when the control is not (or no longer) in the
// list. The pointers are valid for the length of one message on the owner's thread.
template <typename Entry>
struct RegisteredChild {
  HWND hwnd = nullptr;  // the control
  SkinWindowRecord* owner = nullptr;
  Entry* entry = nullptr;
  int index = 0;
};

template <typename Entry>
RegisteredChild<Entry> FindRegisteredChild(HWND control, SkinList<Entry> SkinWindowRecord::*list) {
  SkinRegistryLock lock;
  RegisteredChild<Entry> found;
  found.owner = SkinRecordAt(static_cast<int>(GetSkinProp(control, kPropOwner)));
  if (found.owner == nullptr) return {};
  found.index = static_cast<int>(GetSkinProp(control, kPropIndex));
  found.entry = (found.owner->*list).At(found.index);
  if (found.entry == nullptr || found.entry->hwnd != control) return {};
  found.hwnd = control;
  return found;
}

// A copy of `control`'s own entry, so that a painter holds no registry pointer while it
// draws; none when the control is not (or no longer) in the list, or is another thread's.
// The entry is found from the control's properties under the same lock that reads the
// entry, and must name the control itself: indices read earlier in the message may since
// have been renumbered by a box closing on another thread, and would find a neighbour.
template <typename Entry>
std::optional<Entry> CopyChildEntry(HWND control, SkinList<Entry> SkinWindowRecord::*list) {
  SkinRegistryLock lock;
  const RegisteredChild<Entry> found = FindRegisteredChild(control, list);
  if (found.entry == nullptr || control == nullptr || !IsWindow(control) ||
      GetWindowThreadProcessId(control, nullptr) != GetCurrentThreadId())
    return std::nullopt;
  return *found.entry;
}

}  // namespace zelvor

// Finding a skinned child's entry in its owner's family list by the control itself (its
// "Hw_FuID" and "Hw_lbID"), for its own window procedure or for a painter.
#pragma once

#include <windows.h>

#include <optional>
#include <unordered_map>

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

// Where each control of a family was last found (owner and entry index), so that the painters
// of a scroll or a hover need not read the two properties again: under Wine each read is a
// call to the server. A remembered place is used only while that entry still names the
// control; after a renumbering or a removal the properties are read as before. One table
// per family, used under the registry lock.
struct ChildPlace {
  int owner;
  int index;
};

template <typename Entry>
std::unordered_map<HWND, ChildPlace>& RememberedChildPlaces() {
  static std::unordered_map<HWND, ChildPlace> places;
  return places;
}

template <typename Entry>
RegisteredChild<Entry> FindRegisteredChild(HWND control, SkinList<Entry> SkinWindowRecord::*list) {
  constexpr size_t kMaxRemembered = 4096;
  SkinRegistryLock lock;
  auto& places = RememberedChildPlaces<Entry>();
  RegisteredChild<Entry> found;
  const auto remembered = places.find(control);
  if (remembered != places.end()) {
    found.owner = SkinRecordAt(remembered->second.owner);
    found.index = remembered->second.index;
    found.entry = found.owner != nullptr ? (found.owner->*list).At(found.index) : nullptr;
    if (found.entry != nullptr && found.entry->hwnd == control) {
      found.hwnd = control;
      return found;
    }
    places.erase(remembered);
  }
  const int owner = static_cast<int>(GetSkinProp(control, kPropOwner));
  found.owner = SkinRecordAt(owner);
  if (found.owner == nullptr) return {};
  found.index = static_cast<int>(GetSkinProp(control, kPropIndex));
  found.entry = (found.owner->*list).At(found.index);
  if (found.entry == nullptr || found.entry->hwnd != control) return {};
  found.hwnd = control;
  if (places.size() >= kMaxRemembered) places.clear();
  places[control] = {owner, found.index};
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

// What every control family's installer does for one control: take an entry in the owner's
// list of that family (the initial empty entry first), put the family's window procedure in
// front of the control's own and leave the three properties the procedure finds it by.
#pragma once

#include <windows.h>

#include "controls/child_entry.h"
#include "skin/skin_registry.h"

namespace zelvor {

// The three properties a skinned control is found by: "Hw_" for most families, "Kj_" for
// the toolbar family.
struct ChildPropertyNames {
  const wchar_t* index;
  const wchar_t* owner;
  const wchar_t* previousProc;
};
constexpr ChildPropertyNames kChildProperties = {kPropIndex, kPropOwner, kPropPreviousProc};
constexpr ChildPropertyNames kToolbarProperties = {kPropToolbarIndex, kPropToolbarOwner, kPropToolbarPreviousProc};

// The procedure the skin replaced on a control is kept in the process as well as in the
// control's "Hw_hProc": every message a skinned control gets goes on to that procedure (tens
// of thousands while a list or its header is filled), and under Wine reading a window
// property is a round trip to the window server. Forgotten with the control's WM_NCDESTROY.
void RememberPreviousProc(HWND control, WNDPROC previous);
WNDPROC RememberedPreviousProc(HWND control);
void ForgetPreviousProc(HWND control);

// Registers `control` in the owner's `list` with `entry` (its hwnd and previousProc are set
// here) and subclasses it with `proc`. Returns the entry's index, 0 when the owner is gone.
// Holds the registry lock only for the entry and the properties (no message is sent under
// it): the owner's index written into the control is read in the same lock scope, so a
// renumbering on another thread either comes before and is read, or after and rewrites it.
template <typename Entry>
int InstallChildControl(SkinWindowRecord& owner, SkinList<Entry> SkinWindowRecord::*list, HWND control, WNDPROC proc,
                        Entry entry = Entry{}, const ChildPropertyNames& names = kChildProperties) {
  SkinRegistryLock lock;
  const int ownerIndex = FindSkinWindow(owner.hwnd);
  if (ownerIndex == 0 || control == nullptr) return 0;
  SkinList<Entry>& family = owner.*list;
  const int index = TakeEmptyOrAppend(family);
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
  entry.hwnd = control;
  entry.previousProc = previous;
  family[index] = entry;
  // The properties go first: the new procedure may see a message as soon as it is in place.
  SetSkinProp(control, names.index, index);
  SetSkinProp(control, names.owner, ownerIndex);
  SetSkinProp(control, names.previousProc, reinterpret_cast<LONG_PTR>(previous));
  if (lstrcmpW(names.previousProc, kPropPreviousProc) == 0) RememberPreviousProc(control, previous);
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  return index;
}

// Whether the owner's `list` holds `control` already. The owner's lists change only on its
// own thread, the caller's.
template <typename Entry>
bool IsInstalled(const SkinWindowRecord& owner, SkinList<Entry> SkinWindowRecord::*list, HWND control) {
  for (const Entry& entry : owner.*list)
    if (entry.hwnd == control) return true;
  return false;
}

// The control's entry in its owner's `list`, found through its "Hw_FuID" and "Hw_lbID"; null
// when it has none there. Use under the caller's SkinRegistryLock.
template <typename Entry>
Entry* FindChildEntry(HWND control, SkinList<Entry> SkinWindowRecord::*list) {
  return FindRegisteredChild(control, list).entry;
}

// Runs change(entry) on the control's entry under the registry lock; nothing when it has none.
template <typename Entry, typename Change>
void ChangeChildEntry(HWND control, SkinList<Entry> SkinWindowRecord::*list, Change change) {
  SkinRegistryLock lock;
  if (Entry* entry = FindChildEntry(control, list)) change(*entry);
}

// A copy of the control's entry, zeroed when it has none.
template <typename Entry>
Entry ChildEntrySnapshot(HWND control, SkinList<Entry> SkinWindowRecord::*list) {
  Entry copy;
  ChangeChildEntry(control, list, [&](Entry& entry) { copy = entry; });
  return copy;
}

// Calls visit(child) for each direct child of `parent` of the window class `className`, in
// the order FindWindowEx gives them.
template <typename Visit>
void ForEachChildOfClass(HWND parent, const wchar_t* className, Visit visit) {
  for (HWND child = FindWindowExW(parent, nullptr, className, nullptr); child != nullptr;
       child = FindWindowExW(parent, child, className, nullptr))
    visit(child);
}

// Hands a message on to the procedure the skin replaced ("Hw_hProc").
LRESULT PassToPreviousProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The same through the procedure in the property named (the toolbar family's "Kj_hProc").
LRESULT PassToPreviousProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const wchar_t* previousProc);

}  // namespace zelvor

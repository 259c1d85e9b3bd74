// Registering containers: the windows other skinned controls sit on. A container is taken
// once per owner registration, the controls on it are skinned in the container order, and it
// goes again on its own WM_NCDESTROY.
#include <windows.h>
#include <commctrl.h>

#include "controls/child_install.h"
#include "skin/skin_containers.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

constexpr int kOpaque = 255;

bool IsGroupBox(HWND hwnd) {
  // The button type is a number, not a set of bits: radio buttons and three-state boxes
  // share bits with BS_GROUPBOX.
  return GetClassNameText(hwnd) == "Button" && (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsTabControl(HWND hwnd) { return lstrcmpiA(GetClassNameText(hwnd).c_str(), WC_TABCONTROLA) == 0; }

}  // namespace

void SkinContainer(HWND hwnd, const ContainerOptions& options) {
  // The owner is found once and is the record the container is installed in: an index found
  // here would name another window's record once a box closed on another thread.
  SkinWindowRecord* found = OwningSkinRecord(hwnd);
  if (found == nullptr || IsInstalled(*found, &SkinWindowRecord::containers, hwnd)) return;
  SkinWindowRecord& owner = *found;
  RECT client = {};
  GetClientRect(hwnd, &client);
  ContainerEntry entry;
  entry.fillColor = options.fillColor;
  entry.fillAlpha = options.fillAlpha.value_or(kOpaque);
  entry.framed = options.framed.value_or(false);
  entry.painted = options.painted.value_or(true);
  entry.clientWidth = client.right;
  entry.clientHeight = client.bottom;
  const bool groupBox = IsGroupBox(hwnd);
  if (groupBox || IsTabControl(hwnd)) {
    entry.painted = true;
    entry.kind = groupBox ? kContainerGroupBox : kContainerTab;
    const ControlFont font = QueryControlFont(hwnd);
    entry.fontFace = font.face;
    entry.fontSize = font.size;
    entry.fontStyle = font.style;
  }
  // A top-level pass sees direct children only: the controls on the container are found here.
  InstallChildSkins(owner, hwnd);
  // Its first paint is a full one.
  entry.backgroundStale = true;
  InstallChildControl(owner, &SkinWindowRecord::containers, hwnd, ContainerWndProc, entry);
}

void SkinGroupBox(HWND hwnd, bool painted, COLORREF fillColor, int fillAlpha, bool framed) {
  const SkinWindowRecord* owner = OwningSkinRecord(hwnd);
  if (owner != nullptr && IsInstalled(*owner, &SkinWindowRecord::containers, hwnd)) return;
  ContainerOptions options;
  options.painted = painted;
  options.fillColor = fillColor;
  options.fillAlpha = fillAlpha;
  options.framed = framed;
  SkinContainer(hwnd, options);
}

void RemoveContainer(SkinWindowRecord& owner, HWND container) {
  SkinRegistryLock lock;
  int containerIndex = 0;
  for (int i = 1; i <= owner.containers.Count(); ++i)
    if (owner.containers[i].hwnd == container) containerIndex = i;
  const ContainerEntry* entry = owner.containers.At(containerIndex);
  if (!entry || container == nullptr) return;
  if (entry->hwnd && entry->previousProc)
    SetWindowLongPtrW(entry->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry->previousProc));
  owner.containers.RemoveAt(containerIndex);
  ForgetChildWindows(container);
  for (int i = 1; i <= owner.containers.Count(); ++i)
    if (HWND later = owner.containers[i].hwnd) SetSkinProp(later, kPropIndex, i);
}

}  // namespace zelvor

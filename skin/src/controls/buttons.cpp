// Push buttons of skinned windows: taken into the owner's button list. Until the button
// painters exist they keep the system's drawing; their procedure only passes messages on.
#include "child_install.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

bool IsPlainPushButton(HWND button) {
  const LONG_PTR type = GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool AlreadyInstalled(int ownerIndex, HWND button) {
  SkinRegistryLock lock;
  const SkinWindowRecord* owner = SkinRecordAt(ownerIndex);
  if (owner == nullptr) return true;
  for (const ButtonEntry& entry : owner->buttons)
    if (entry.hwnd == button) return true;
  return false;
}

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGING) MarkContainerForRepaint(hwnd);
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void SkinPushButtons(int ownerIndex, HWND parent) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, L"Button", [&](HWND button) {
    if (!IsPlainPushButton(button) || AlreadyInstalled(ownerIndex, button)) return;
    ButtonEntry entry;
    entry.kind = 0;
    entry.text = GetWindowTextAny(button);
    const ControlFont font = QueryControlFont(button);
    entry.fontFace = font.face;
    entry.fontSize = font.size;
    entry.fontStyle = font.style;
    InstallChildControl(ownerIndex, &SkinWindowRecord::buttons, button, ButtonWndProc, entry);
  });
}

void SkinCheckButtons(int, HWND) {}

}  // namespace zelvor

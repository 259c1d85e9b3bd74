// Toolbar-family controls: registered in their owner's toolbar list under the "Kj_"
// properties. None of the application's windows has one, so they keep the system's drawing;
// a toolbar with controls on it becomes an unpainted container, so that those are skinned.
#include <windows.h>
#include <commctrl.h>

#include "common/boundary.h"
#include "controls/child_install.h"
#include "skin/skin_containers.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

static LRESULT HandleToolbarMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGING) MarkContainerForRepaint(hwnd);
  return PassToPreviousProc(hwnd, msg, wParam, lParam, kPropToolbarPreviousProc);
}

LRESULT CALLBACK ToolbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleToolbarMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

}  // namespace

void SkinToolbars(int, HWND parent) {
  // A toolbar's image list stays its owner's (the one that set it frees it): the skin keeps
  // nothing of it, so that nothing of the skin's deletes it.
  ForEachChildOfClass(parent, TOOLBARCLASSNAMEW, [](HWND toolbar) { SkinToolbar(toolbar); });
}

void SkinToolbar(HWND hwnd, std::optional<COLORREF> background, COLORREF containerFillColor, int containerFillAlpha,
                 int extraValue) {
  SkinWindowRecord* owner = OwningSkinRecord(hwnd);
  if (owner == nullptr || IsInstalled(*owner, &SkinWindowRecord::toolbars, hwnd)) return;
  ToolbarEntry entry;
  entry.isToolbar = lstrcmpiA(GetClassNameText(hwnd).c_str(), TOOLBARCLASSNAMEA) == 0;
  const ControlFont font = QueryControlFont(hwnd);
  entry.fontFace = font.face;
  entry.fontSize = font.size;
  entry.fontStyle = font.style;
  entry.callerValue = extraValue;
  entry.backgroundColor = background.value_or(GetSysColor(COLOR_BTNFACE));
  InstallChildControl(*owner, &SkinWindowRecord::toolbars, hwnd, ToolbarWndProc, entry, kToolbarProperties);
  if (GetWindow(hwnd, GW_CHILD) == nullptr) return;
  ContainerOptions options;
  options.painted = false;
  options.fillColor = containerFillColor;
  options.fillAlpha = containerFillAlpha;
  SkinContainer(hwnd, options);
}

}  // namespace zelvor

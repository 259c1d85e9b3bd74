#include "input.h"

#include "targets.h"

namespace uidriver {
namespace {

constexpr DWORD kPopupAfterPressMs = 300;

LPARAM PointParam(POINT p) { return MAKELPARAM(p.x, p.y); }

// Popup menus open at the pointer: move it where the user's pointer would be.
void MovePointerTo(HWND hwnd, POINT client) {
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  SetCursorPos(screen.x, screen.y);
}

}  // namespace

POINT CentreOf(HWND hwnd) {
  RECT rect = {};
  GetClientRect(hwnd, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void PostLeftClick(HWND hwnd, POINT client) {
  MovePointerTo(hwnd, client);
  PostMessageW(hwnd, WM_MOUSEMOVE, 0, PointParam(client));
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(client));
  PostMessageW(hwnd, WM_LBUTTONUP, 0, PointParam(client));
}

void PostRightClick(HWND hwnd, POINT client) {
  MovePointerTo(hwnd, client);
  PostMessageW(hwnd, WM_MOUSEMOVE, 0, PointParam(client));
  PostMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, PointParam(client));
  if (WaitPopupMenu(kPopupAfterPressMs)) return;
  PostMessageW(hwnd, WM_RBUTTONUP, 0, PointParam(client));
}

void ClickScreenPoint(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof input[0]);
}

void PostKey(HWND hwnd, WORD key) {
  UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(hwnd, WM_KEYDOWN, key, MAKELPARAM(1, scan));
  PostMessageW(hwnd, WM_KEYUP, key, MAKELPARAM(1, scan | KF_REPEAT | KF_UP));
}

}  // namespace uidriver

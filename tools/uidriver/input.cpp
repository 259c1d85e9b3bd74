/*
 * Delivers mouse and keyboard input by two routes. The Post functions queue messages to one given
 * window and return without waiting for it to handle them, while the screen-point functions and
 * SendKeystrokes go through SendInput, where the system picks the receiver. Keystrokes take two
 * steps: AppendKeystrokes translates words into a vector that the caller owns, and SendKeystrokes
 * injects the whole vector in one call. Both routes for the mouse first move the real pointer, so
 * its position agrees with the click.
 */
#include "input.h"

#include <cwctype>
#include <initializer_list>

#include "targets.h"

namespace uidriver {
namespace {

constexpr DWORD kPopupAfterPressMs = 300;

LPARAM PointParam(POINT p) { return MAKELPARAM(p.x, p.y); }

INPUT KeyInput(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// With KEYEVENTF_UNICODE the scan code field carries the UTF-16 unit and the virtual key must stay
// 0, so no keyboard layout is involved.
INPUT CharacterInput(wchar_t c, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = c;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

struct NamedKey {
  const wchar_t* name;
  WORD key;
};

const NamedKey kNamedKeys[] = {
    {L"tab", VK_TAB},   {L"enter", VK_RETURN}, {L"escape", VK_ESCAPE},  {L"space", VK_SPACE},
    {L"up", VK_UP},     {L"down", VK_DOWN},    {L"left", VK_LEFT},      {L"right", VK_RIGHT},
    {L"home", VK_HOME}, {L"end", VK_END},      {L"backspace", VK_BACK}, {L"delete", VK_DELETE},
    {L"f4", VK_F4},
};

const NamedKey kModifiers[] = {{L"shift+", VK_SHIFT}, {L"ctrl+", VK_CONTROL}, {L"alt+", VK_MENU}};

const wchar_t kTextPrefix[] = L"text:";

// The virtual key of a key name or of one ASCII letter or digit; 0 for none.
WORD KeyNamed(const std::wstring& name) {
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.name) return named.key;
  }
  // The virtual keys of letters and digits equal their upper-case ASCII codes, so "a" gives 0x41.
  // The range check keeps out other letters that iswalnum may accept.
  if (name.size() == 1 && name[0] < 0x80 && iswalnum(name[0])) return static_cast<WORD>(towupper(name[0]));
  return 0;
}

// Absolute coordinates run from 0 to 65535 across the screen; this rounds up so that the
// system's scaling back lands on the very pixel.
INPUT MouseInput(POINT screen, DWORD flags, DWORD data = 0) {
  const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // On a 1920-pixel screen, x = 100 gives 3414, which scales back to 100.02 and so pixel 100;
  // rounding down would give 3413, which scales back to 99.99 and so pixel 99.
  input.mi.dx = (screen.x * 65536 + width - 1) / width;
  input.mi.dy = (screen.y * 65536 + height - 1) / height;
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input.mi.mouseData = data;
  return input;
}

// One SendInput call keeps the events together, with no other input inserted between them.
void SendMouse(std::initializer_list<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.begin()), sizeof(INPUT));
}

}  // namespace

bool AppendKeystrokes(const std::wstring& word, std::vector<INPUT>& inputs) {
  if (word.rfind(kTextPrefix, 0) == 0) {
    for (wchar_t c : word.substr(wcslen(kTextPrefix))) {
      inputs.push_back(CharacterInput(c, false));
      inputs.push_back(CharacterInput(c, true));
    }
    return true;
  }
  std::wstring name = word;
  std::vector<WORD> held;
  // Strips prefixes in any order, rescanning until a pass finds none: "ctrl+shift+a" loses "ctrl+"
  // in the first pass and "shift+" in the second, leaving "a". A bare "shift+" is not stripped and
  // then fails as an unknown key.
  for (bool more = true; more;) {
    more = false;
    for (const NamedKey& modifier : kModifiers) {
      if (name.rfind(modifier.name, 0) != 0 || name.size() == wcslen(modifier.name)) continue;
      held.push_back(modifier.key);
      name = name.substr(wcslen(modifier.name));
      more = true;
    }
  }
  const WORD key = KeyNamed(name);
  // Nothing has been appended yet, so a failed word leaves the vector as it was.
  if (key == 0) return false;
  for (WORD modifier : held) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  // Modifiers are released in reverse order, after the key, so that they are down for the whole
  // keystroke.
  for (auto it = held.rbegin(); it != held.rend(); ++it) inputs.push_back(KeyInput(*it, true));
  return true;
}

bool SendKeystrokes(std::vector<INPUT>& inputs) {
  const UINT count = static_cast<UINT>(inputs.size());
  return count == 0 || SendInput(count, inputs.data(), sizeof(INPUT)) == count;
}

// Popup menus open at the pointer: clicks move it where the user's pointer would be.
void MovePointerTo(HWND hwnd, POINT client) {
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  SetCursorPos(screen.x, screen.y);
}

// The result is in client coordinates, as the Post functions expect: a 400 x 300 client area gives
// (200, 150).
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
  // The press is only queued, so the program gets up to kPopupAfterPressMs to open its menu before
  // the release is posted.
  if (WaitPopupMenu(kPopupAfterPressMs)) return;
  PostMessageW(hwnd, WM_RBUTTONUP, 0, PointParam(client));
}

void ClickScreenPoint(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  // These events carry no position; they act where SetCursorPos has just put the pointer.
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof input[0]);
}

void DoubleClickScreenPoint(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  SendMouse({MouseInput(screen, MOUSEEVENTF_LEFTDOWN), MouseInput(screen, MOUSEEVENTF_LEFTUP),
             MouseInput(screen, MOUSEEVENTF_LEFTDOWN), MouseInput(screen, MOUSEEVENTF_LEFTUP)});
}

void RightClickScreenPoint(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  SendMouse({MouseInput(screen, MOUSEEVENTF_RIGHTDOWN), MouseInput(screen, MOUSEEVENTF_RIGHTUP)});
}

// In steps, with a pause after each, as a hand moves: a window's move loop or a list's
// selection follows the pointer from message to message.
void DragScreen(POINT from, POINT to) {
  constexpr int kSteps = 8;
  constexpr DWORD kStepMs = 15;
  SetCursorPos(from.x, from.y);
  SendMouse({MouseInput(from, MOUSEEVENTF_LEFTDOWN)});
  for (int i = 1; i <= kSteps; ++i) {
    Sleep(kStepMs);
    // Multiplying before dividing keeps the remainder, and the last step lands exactly on the
    // target: from x = 100 to 180 the stops are 110, 120 and so on to 180. Flags of 0 leave a pure
    // move, since MouseInput adds the move flags.
    SendMouse({MouseInput({from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps}, 0)});
  }
  SendMouse({MouseInput(to, MOUSEEVENTF_LEFTUP)});
}

void TurnWheel(POINT screen, int notches) {
  SetCursorPos(screen.x, screen.y);
  // A negative turn travels as its two's complement in the unsigned field: -2 notches are -240.
  SendMouse({MouseInput(screen, MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA))});
}

void PostKey(HWND hwnd, WORD key) {
  UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(hwnd, WM_KEYDOWN, key, MAKELPARAM(1, scan));
  // The high word marks the key as previously down and now released; for Enter, scan code 0x1C, it
  // is 0xC01C. The low word is the repeat count.
  PostMessageW(hwnd, WM_KEYUP, key, MAKELPARAM(1, scan | KF_REPEAT | KF_UP));
}

}  // namespace uidriver

#include "input.h"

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
    {L"tab", VK_TAB},   {L"enter", VK_RETURN}, {L"escape", VK_ESCAPE}, {L"space", VK_SPACE},
    {L"up", VK_UP},     {L"down", VK_DOWN},    {L"left", VK_LEFT},     {L"right", VK_RIGHT},
};

const wchar_t kShiftPrefix[] = L"shift+";
const wchar_t kTextPrefix[] = L"text:";

}  // namespace

bool AppendKeystrokes(const std::wstring& word, std::vector<INPUT>& inputs) {
  if (word.rfind(kTextPrefix, 0) == 0) {
    for (wchar_t c : word.substr(wcslen(kTextPrefix))) {
      inputs.push_back(CharacterInput(c, false));
      inputs.push_back(CharacterInput(c, true));
    }
    return true;
  }
  const bool shifted = word.rfind(kShiftPrefix, 0) == 0;
  const std::wstring name = shifted ? word.substr(wcslen(kShiftPrefix)) : word;
  for (const NamedKey& named : kNamedKeys) {
    if (name != named.name) continue;
    if (shifted) inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(named.key, false));
    inputs.push_back(KeyInput(named.key, true));
    if (shifted) inputs.push_back(KeyInput(VK_SHIFT, true));
    return true;
  }
  return false;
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

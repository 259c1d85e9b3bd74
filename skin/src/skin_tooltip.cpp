#include "skin/skin_tooltip.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

#include "common/gbk_text.h"

namespace zelvor {

namespace {

// The first-version layout (40 bytes) is understood by every version of the control.
// No TTF_SUBCLASS: the control would put a subclass in front of the owner's procedure that
// looks up its data in a window property for every message the owner gets, and under Wine
// each such look-up is a round trip to the window server. A list filling its rows sends its
// parent a notification per row; the owner relays the few mouse messages itself instead.
TTTOOLINFOW MakeToolInfo(HWND owner, UINT_PTR id) {
  TTTOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V1_SIZE;
  info.hwnd = owner;
  info.uId = id;
  return info;
}

}  // namespace

HWND SkinTooltip::Create(HWND owner, bool balloon) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ownerWindow = owner;
  DWORD style = WS_POPUP | TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0);
  tooltipWindow = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (tooltipWindow != nullptr) SetMaxTipWidth(kSkinTooltipMaxWidth);
  return tooltipWindow;
}

LRESULT SkinTooltip::AddTool(RECT* rect, bool rectGiven, const char* text, UINT_PTR id) {
  RECT area = {};
  if (rectGiven && rect != nullptr) {
    area = *rect;
  } else {
    GetClientRect(ownerWindow, &area);
    if (rect != nullptr) *rect = area;
  }
  std::wstring wide = WideFromGbk(text);
  TTTOOLINFOW info = MakeToolInfo(ownerWindow, id);
  info.rect = area;
  info.lpszText = &wide[0];
  return SendMessageW(tooltipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

LRESULT SkinTooltip::AddToolTextCallback(const RECT& rect, UINT_PTR id) {
  TTTOOLINFOW info = MakeToolInfo(ownerWindow, id);
  info.rect = rect;
  info.lpszText = LPSTR_TEXTCALLBACKW;
  return SendMessageW(tooltipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

LRESULT SkinTooltip::SetTipBkColor(COLORREF color) {
  return SendMessageW(tooltipWindow, TTM_SETTIPBKCOLOR, color, 0);
}

LRESULT SkinTooltip::SetTipTextColor(COLORREF color) {
  return SendMessageW(tooltipWindow, TTM_SETTIPTEXTCOLOR, color, 0);
}

LRESULT SkinTooltip::SetMaxTipWidth(int width) { return SendMessageW(tooltipWindow, TTM_SETMAXTIPWIDTH, 0, width); }

LRESULT SkinTooltip::DelTool(UINT_PTR id) {
  TTTOOLINFOW info = MakeToolInfo(ownerWindow, id);
  return SendMessageW(tooltipWindow, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

int SkinTooltip::GetToolCount() const {
  return static_cast<int>(SendMessageW(tooltipWindow, TTM_GETTOOLCOUNT, 0, 0));
}

LRESULT SkinTooltip::NewToolRect(UINT_PTR id, const RECT& rect) {
  TTTOOLINFOW info = MakeToolInfo(ownerWindow, id);
  info.rect = rect;
  return SendMessageW(tooltipWindow, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

LRESULT SkinTooltip::UpdateTipText(UINT_PTR id, const char* text) {
  std::wstring wide = WideFromGbk(text);
  TTTOOLINFOW info = MakeToolInfo(ownerWindow, id);
  info.lpszText = &wide[0];
  return SendMessageW(tooltipWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void SkinTooltip::RelayMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: break;
    default: return;
  }
  if (tooltipWindow == nullptr) return;
  const DWORD position = GetMessagePos();
  MSG relayed = {ownerWindow, msg, wParam, lParam, static_cast<DWORD>(GetMessageTime()),
                 {GET_X_LPARAM(position), GET_Y_LPARAM(position)}};
  SendMessageW(tooltipWindow, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace zelvor

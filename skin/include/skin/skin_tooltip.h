// SkinTooltip: one Windows tooltip control showing the tools of a skinned window.
//
// The tooltip window is owned by ownerWindow, so Windows destroys it with its owner; the
// object itself holds no resource and may be copied freely. The tooltip does not subclass the
// owner: the owner's procedure hands it the mouse messages (RelayMouseMessage).
#pragma once

#include <windows.h>

namespace zelvor {

struct SkinTooltip {
  HWND tooltipWindow = nullptr;
  HWND ownerWindow = nullptr;

  // A "ToolTips_class32" window that always shows its tips, as a balloon when asked, with
  // tips at most kSkinTooltipMaxWidth pixels wide; null on failure.
  HWND Create(HWND owner, bool balloon);
  // Without a given rectangle, the owner's client rectangle is used and written back.
  // Texts are GBK.
  LRESULT AddTool(RECT* rect, bool rectGiven, const char* text, UINT_PTR id);
  // The owner supplies the text when the tip shows: TTN_GETDISPINFOW, or TTN_GETDISPINFOA
  // when the owner answers WM_NOTIFYFORMAT with NFR_ANSI.
  LRESULT AddToolTextCallback(const RECT& rect, UINT_PTR id);
  LRESULT SetTipBkColor(COLORREF color);
  LRESULT SetTipTextColor(COLORREF color);
  LRESULT SetMaxTipWidth(int width);
  LRESULT DelTool(UINT_PTR id);
  int GetToolCount() const;
  LRESULT NewToolRect(UINT_PTR id, const RECT& rect);
  LRESULT UpdateTipText(UINT_PTR id, const char* text);
  HWND GetWindow() const { return tooltipWindow; }
  // What the tooltip needs to see of the owner's messages: the pointer's moves and the
  // button presses, from which it shows and hides its tips. Other messages are ignored.
  void RelayMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) const;
};

constexpr int kSkinTooltipMaxWidth = 600;

}  // namespace zelvor

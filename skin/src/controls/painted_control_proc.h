// What the window procedures of skinned controls share: the leave notice that ends a hot
// look, and the painting messages of the controls the skin paints whole (their system
// drawing is never shown).
#pragma once

#include <windows.h>

#include <optional>

#include "skin/skin_controls.h"

namespace zelvor {

// Asks for WM_MOUSELEAVE once the pointer leaves the control; the hot look ends there.
inline void TrackMouseLeave(HWND control) {
  TRACKMOUSEEVENT track = {};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = control;
  TrackMouseEvent(&track);
}

// WM_ERASEBKGND of a control whose paint covers it whole: nothing is erased, and text drawn
// on the DC keeps what lies under it.
inline LRESULT SkipErase(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return 1;
}

// The painting messages of a control the skin paints whole; `paint` paints it now. No
// answer: the message goes on to the control.
template <typename Paint>
std::optional<LRESULT> OnWholeWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Paint paint) {
  switch (msg) {
    case WM_MOVE: paint(); return std::nullopt;
    case WM_PAINT: {
      // The system's drawing is validated away unseen; the skin's paint is the only one shown.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      paint();
      EndPaint(hwnd, &ps);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_ERASEBKGND: return SkipErase(reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT: paint(); return 1;
    case WM_WINDOWPOSCHANGING: MarkContainerForRepaint(hwnd); return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace zelvor

// What the dialog's files share about its window: its size, which the skin paints whole
// (caption and frame included).
#pragma once

#include <windows.h>

namespace zelvor {

inline SIZE DialogWindowSize(HWND hwnd) {
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace zelvor

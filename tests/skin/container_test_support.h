// Helpers of the label and container tests: a skinned popup painted once (so that its back
// buffer and frame copy exist), controls on it, and its pixels read back as 0x00RRGGBB.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "skin/skin_registry.h"
#include "skin_window_test_support.h"

namespace zelvor {

class SkinnedOwner {
 public:
  // A hidden skinned popup of that client size, painted into its back buffer.
  SkinnedOwner(int width = 400, int height = 300);
  HWND hwnd() const { return window_.hwnd(); }
  int index() const { return index_; }
  SkinWindowRecord& record() const { return *RecordOf(hwnd()); }
  // A child control of `parent` (the owner when null).
  HWND AddChild(const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width, int height,
                HWND parent = nullptr) const;
  // Pixels in the owner's client coordinates.
  uint32_t Frame(int x, int y) const;
  uint32_t Back(int x, int y) const;
  // Shows the window without activating it.
  void Show() const;

 private:
  TestWindow window_;
  int index_ = 0;
};

inline int ChannelDistance(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    if (d > most) most = d;
  }
  return most;
}

}  // namespace zelvor

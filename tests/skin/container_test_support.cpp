/*
 * Gives tests a popup that is skinned and painted at construction while still hidden, then lets
 * them read pixels from the two device contexts in its record. Those reads show what the last
 * paint left there, not the screen.
 */
#include "container_test_support.h"

#include "skin/window_paint.h"
#include "test_support.h"

namespace zelvor {

SkinnedOwner::SkinnedOwner(int width, int height) : window_(0, width, height, 60, 60) {
  SkinWindowOptions options;
  options.captionButtonsEnabled = true;
  index_ = SkinTopLevelWindow(window_.hwnd(), options);
  // Skinning must come first, since the record dereferenced here is found through it.
  RepaintWindow(*RecordOf(window_.hwnd()), nullptr, false);
}

HWND SkinnedOwner::AddChild(const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width,
                            int height, HWND parent) const {
  return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y, width, height,
                         parent ? parent : hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
}

uint32_t SkinnedOwner::Frame(int x, int y) const { return PixelOf(record().frameCopyDc, x, y); }
uint32_t SkinnedOwner::Back(int x, int y) const { return PixelOf(record().backBufferDc, x, y); }

void SkinnedOwner::Show() const { ShowWindow(hwnd(), SW_SHOWNOACTIVATE); }

}  // namespace zelvor

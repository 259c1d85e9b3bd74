// The hover fade of push buttons: one at a time for each thread, a thread timer that blends
// the finished hot image onto the button in ten cumulative steps.
#include "skin/skin_buttons.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

// Each thread paints its own windows' buttons (a message box's on its reply thread, the rest on
// the UI thread), and the fade's thread timer and window DC can only be killed and released by
// the thread that took them: every thread keeps its own fade, so one thread's paints never cut
// another's fade short.
thread_local ButtonFade fade;

// The hot image is drawn by GDI and GDI+ and may hold alpha 0 where GDI wrote; blended with
// AC_SRC_ALPHA such pixels would add to the screen instead of covering it.
void MakeOpaque(HDC memoryDc) {
  DIBSECTION dib = {};
  if (GetObjectW(GetCurrentObject(memoryDc, OBJ_BITMAP), sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr ||
      dib.dsBm.bmBitsPixel != 32)
    return;
  GdiFlush();
  auto* pixels = static_cast<DWORD*>(dib.dsBm.bmBits);
  const size_t count = static_cast<size_t>(dib.dsBm.bmWidthBytes / 4) * static_cast<size_t>(dib.dsBm.bmHeight);
  for (size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
}

// Lets go of the DC and the image the fade holds, each once.
void ReleaseHeld() {
  if (fade.dc != nullptr) ReleaseDC(fade.window, fade.dc);
  ReleaseMemoryDc(fade.source);
  fade.dc = nullptr;
  fade.source = nullptr;
}

}  // namespace

const ButtonFade& CurrentButtonFade() { return fade; }

void StartButtonFade(HWND window, int destX, int destY, int width, int height, HDC source, int srcX, int srcY) {
  StopButtonFade();
  MakeOpaque(source);
  fade.window = window;
  fade.destX = destX;
  fade.destY = destY;
  fade.width = width;
  fade.height = height;
  fade.source = source;
  fade.srcX = srcX;
  fade.srcY = srcY;
  fade.dc = GetDC(window);
  fade.step = 0;
  // A thread timer: the system picks the id, and the one it returns is what gets killed.
  constexpr UINT_PTR kRequestedTimerId = 1011;
  fade.timerId = SetTimer(nullptr, kRequestedTimerId, kButtonFadePeriodMs, ButtonFadeTimerProc);
}

void StopButtonFade() {
  if (fade.timerId != 0) KillTimer(nullptr, fade.timerId);
  fade.timerId = 0;
  ReleaseHeld();
  fade.step = 0;
}

void CALLBACK ButtonFadeTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
  if (timerId != fade.timerId || fade.source == nullptr) {
    KillTimer(nullptr, timerId);
    return;
  }
  ++fade.step;
  // The blends add up: each covers what the last left, the last at 250 rather than 255.
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(kButtonFadeAlphaStep * fade.step), AC_SRC_ALPHA};
  GdiAlphaBlend(fade.dc, fade.destX, fade.destY, fade.width, fade.height, fade.source, fade.srcX, fade.srcY,
                fade.width, fade.height, blend);
  if (fade.step < kButtonFadeSteps) return;
  KillTimer(nullptr, fade.timerId);
  fade.timerId = 0;
  ReleaseHeld();
}

}  // namespace zelvor

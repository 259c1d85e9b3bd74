// Shows the gallery window for a screenshot: every control in its state, the hot looks
// painted once the window has settled. Ends after the seconds given (default 30) or when
// the window is closed.
#include <windows.h>

#include <cstdlib>

#include "gallery_window.h"
#include "window_skin.h"

namespace {

constexpr UINT kPoseDelayMs = 500;
constexpr int kDefaultSeconds = 30;

}  // namespace

int main(int argc, char** argv) {
  using namespace zelvor;
  if (!GalleryWindow::Start()) return 1;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : kDefaultSeconds;
  {
    GalleryWindow gallery;
    if (!gallery.hwnd()) return 1;
    const UINT_PTR poseTimer = SetTimer(nullptr, 0, kPoseDelayMs, nullptr);
    const UINT_PTR endTimer = SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, nullptr);
    MSG msg;
    while (IsWindow(gallery.hwnd()) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == poseTimer) {
        KillTimer(nullptr, poseTimer);
        gallery.PoseStates();
        continue;
      }
      if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == endTimer) break;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  EndSkin();
  return 0;
}

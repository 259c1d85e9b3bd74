#include "skin/skin_primitives.h"

namespace zelvor {
HDC CaptureChildBackground(HWND, const RECT&) { return nullptr; }
void CommitChildToFrame(HWND, HDC, bool, bool) {}
void PaintFromFrameCopy(HWND, bool, bool, HDC) {}
void MarkBackgroundsStale(HWND, bool) {}
RECT TabBodyRect(HWND) { return {}; }
}  // namespace zelvor

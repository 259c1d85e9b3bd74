#include "skin/window_paint.h"

namespace zelvor {

void RepaintWindow(int, HDC, bool) {}
void PaintCaptionText(int, GxGraphics*, bool, const char*, bool) {}
void PaintCaptionButton(int, int, GxGraphics*, bool, bool, int) {}
void PaintStatusPane(int, GxGraphics*, bool, int) {}
void SetSkinBackground(const char*, GxBytes, std::optional<COLORREF>, std::optional<COLORREF>, int) {}
bool SetWindowBackground(HWND, GxBytes, std::optional<int>) { return false; }
std::vector<unsigned char> PrepareBackgroundImage(GxBytes, int, COLORREF) { return {}; }

}  // namespace zelvor

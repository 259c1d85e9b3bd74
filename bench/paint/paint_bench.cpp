// What one full repaint of a skinned window costs: decoding the built-in 1000 x 491 JPEG
// background and drawing it stretched into a window-sized 32-bit DIB, beside a plain BitBlt
// of the same size (the floor any repaint pays to reach the screen); and a nine-grid frame
// drawn over a button.
#include <cstdio>
#include <vector>

#include "common/memory_dib.h"
#include "drawing/drawing.h"
#include "resources/builtin_pictures.h"

using namespace Gdiplus;
using namespace zelvor;

namespace {

// The main window's size, over which the background is stretched.
constexpr int kWindowWidth = 722;
constexpr int kWindowHeight = 394;

double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Runs op once to warm up, then `rounds` times; prints the mean per call.
template <typename Op>
double Measure(const char* what, int rounds, Op op) {
  op();
  double start = Seconds();
  for (int i = 0; i < rounds; ++i) op();
  double mean = (Seconds() - start) / rounds * 1e3;
  std::printf("  %-58s %6d x  %9.3f ms\n", what, rounds, mean);
  return mean;
}

// A 20 x 20 frame picture cut by guides into 5 x 5 corners, 6-pixel edges and a 6 x 6 centre,
// every pixel a different colour; its PNG bytes.
std::vector<unsigned char> MakeFramePicture() {
  constexpr int kSide = 20;
  GxBitmap bitmap;
  if (!bitmap.CreateBitmapFromScan0(kSide, kSide)) return {};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool guide = (y == 1 && (x == 6 || x == 13)) || ((x == 1 || x == kSide - 1) && (y == 6 || y == 13));
      bitmap.BitmapSetPixel(x, y, guide ? kGridGuideColor : 0xFF000000u | (x * 12u << 16) | (y * 12u << 8) | 0x80u);
    }
  }
  return bitmap.SaveImageToStream(kGxPngFormat);
}

void DrawStretched(HDC dc, const GxImage& image, InterpolationMode mode) {
  GxGraphics graphics;
  graphics.CreateFromHDC(dc);
  graphics.SetInterpolationMode(mode);
  graphics.DrawImageRect(image, 0, 0, kWindowWidth, kWindowHeight);
}

}  // namespace

int main() {
  GxSession session;
  if (!session.IsStarted()) {
    std::printf("GDI+ did not start\n");
    return 1;
  }
  const BuiltinPicture* background = FindBuiltinPicture(kPictureMainBackground);
  if (background == nullptr) return 1;
  GxBytes jpeg(background->bytes, background->size);
  MemoryDib window(kWindowWidth, kWindowHeight), screen(kWindowWidth, kWindowHeight);
  GxBitmap decoded;
  if (!decoded.CreateBitmapFromStream(jpeg)) {
    std::printf("background does not decode (status %d)\n", gxLastStatus);
    return 1;
  }

  std::printf("Background %ux%u JPEG (%u bytes) into a %dx%d 32-bit DIB; mean per operation:\n",
              decoded.GetImageWidth(), decoded.GetImageHeight(), static_cast<unsigned>(background->size),
              kWindowWidth, kWindowHeight);
  Measure("decode the JPEG (stream, bitmap, first pixel, dispose)", 100, [&] {
    GxBitmap bitmap;
    bitmap.CreateBitmapFromStream(jpeg);
    bitmap.BitmapGetPixel(0, 0);
  });
  Measure("draw the decoded picture stretched, default interpolation", 100,
          [&] { DrawStretched(window.Dc(), decoded, InterpolationModeDefault); });
  Measure("draw the decoded picture stretched, high-quality bicubic", 50,
          [&] { DrawStretched(window.Dc(), decoded, InterpolationModeHighQualityBicubic); });
  double repaint = Measure("full repaint: decode + stretch (default) + dispose", 100, [&] {
    GxBitmap bitmap;
    bitmap.CreateBitmapFromStream(jpeg);
    DrawStretched(window.Dc(), bitmap, InterpolationModeDefault);
  });
  double blit = Measure("BitBlt of the same size, DIB to DIB", 2000, [&] {
    BitBlt(screen.Dc(), 0, 0, kWindowWidth, kWindowHeight, window.Dc(), 0, 0, SRCCOPY);
    GdiFlush();
  });
  std::printf("  full repaint / BitBlt: %.1f\n", blit > 0 ? repaint / blit : 0.0);

  // The login window's own background needs no stretching: it is drawn at its size.
  const BuiltinPicture* login = FindBuiltinPicture(kPictureLoginBackground);
  if (login == nullptr) return 1;
  GxBytes png(login->bytes, login->size);
  MemoryDib loginWindow(703, 439);
  Measure("login window: decode the 703x439 PNG + draw it unscaled", 100, [&] {
    GxBitmap bitmap;
    bitmap.CreateBitmapFromStream(png);
    GxGraphics graphics;
    graphics.CreateFromHDC(loginWindow.Dc());
    graphics.DrawImageRect(bitmap, 0, 0, 703, 439);
  });

  // A button's frame: four corners drawn, four edges and the centre tiled.
  NineGridImage frame;
  if (!frame.Load(MakeFramePicture())) {
    std::printf("the frame picture does not split (status %d)\n", gxLastStatus);
    return 1;
  }
  MemoryDib button(80, 24);
  GxGraphics onButton;
  onButton.CreateFromHDC(button.Dc());
  frame.SetRect(0, 0, 80, 24);
  Measure("nine-grid frame over an 80x24 button", 1000, [&] { frame.DrawState(onButton, kFrameNormal); });
  return 0;
}

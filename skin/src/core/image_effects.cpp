#include <cstdint>

#include "decoded_pictures.h"
#include "skin/skin_primitives.h"

namespace zelvor {

namespace {

constexpr double kFadeShareOfWidth = 0.3;
// Days from the start of FILETIME (1601-01-01) to the day count's origin (1899-12-30).
constexpr double kDaysFrom1601To1899 = 109205.0;
constexpr double kFileTimeTicksPerDay = 864000000000.0;

// Now as a day count with the time as its fraction, the clock the samples are seeded from.
double NowAsDayCount() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  FILETIME file = {};
  SystemTimeToFileTime(&now, &file);
  ULARGE_INTEGER ticks = {};
  ticks.LowPart = file.dwLowDateTime;
  ticks.HighPart = file.dwHighDateTime;
  return static_cast<double>(ticks.QuadPart) / kFileTimeTicksPerDay - kDaysFrom1601To1899;
}

// A draw from [low, high] by a generator reseeded with seed. The seeds of consecutive samples
// differ by one or three, and the first draw of a linear congruential generator follows its
// seed almost linearly (2,000 samples would see a handful of columns), so the seed is mixed
// first (the splitmix64 finaliser).
int DrawInRange(unsigned seed, int low, int high) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
  return low + static_cast<int>(((z >> 32) * span) >> 32);
}

COLORREF AverageOf(const GxBitmap& image, int samples, int marginX, int marginY) {
  int width = static_cast<int>(image.GetImageWidth());
  int height = static_cast<int>(image.GetImageHeight());
  if (width <= 0 || height <= 0 || samples <= 0) return 0;
  // Columns and rows counted from 1; with a margin only the last ones.
  int firstColumn = marginX >= 1 ? (width - marginX > 1 ? width - marginX : 1) : 1;
  int firstRow = marginY >= 1 ? (height - marginY > 1 ? height - marginY : 1) : 1;
  double day = NowAsDayCount();
  unsigned long long red = 0, green = 0, blue = 0;
  for (int i = 1; i <= samples; ++i) {
    int x = DrawInRange(static_cast<unsigned>(day + 3.0 * i), firstColumn, width);
    int y = DrawInRange(static_cast<unsigned>(day + i), firstRow, height);
    Gdiplus::ARGB pixel = image.BitmapGetPixel(x - 1, y - 1);
    red += (pixel >> 16) & 0xFF;
    green += (pixel >> 8) & 0xFF;
    blue += pixel & 0xFF;
  }
  return RGB(red / samples, green / samples, blue / samples) | 0xFF000000;
}

std::vector<unsigned char> FadedOf(const GxBitmap& image, std::optional<int> fade, COLORREF color,
                                   std::optional<int> fadeLeft) {
  int width = static_cast<int>(image.GetImageWidth());
  int height = static_cast<int>(image.GetImageHeight());
  GxBitmap faded;
  GxGraphics graphics;
  if (width <= 0 || height <= 0 || !faded.CreateBitmapFromScan0(width, height) ||
      !graphics.GetImageGraphicsContext(faded))
    return {};
  graphics.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
  graphics.DrawImageRect(image, 0, 0, static_cast<float>(width), static_cast<float>(height));

  float band = static_cast<float>(fade.value_or(static_cast<int>(width * kFadeShareOfWidth)));
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  const Gdiplus::ARGB clear = ToArgb(0xFFFFFF, 0);
  GxLinearGradientBrush side;
  if (fadeLeft.has_value() && *fadeLeft == 0) {
    side.CreateLineBrush(MakePointF(0, 0), MakePointF(band, 0), ToArgb(color), clear);
    graphics.FillRectangle(side, 0, 0, band, h);
  } else {
    side.CreateLineBrush(MakePointF(w - band, 0), MakePointF(w, 0), clear, ToArgb(color));
    graphics.FillRectangle(side, w - band + 1, 0, band, h);
  }
  GxLinearGradientBrush bottom;
  bottom.CreateLineBrush(MakePointF(0, h - band), MakePointF(0, h), ToArgb(color, 0), ToArgb(color));
  graphics.FillRectangle(bottom, 0, h - band + 1, w, band);
  graphics.DeleteGraphics();
  return faded.SaveImageToStream(kGxPngFormat);
}

}  // namespace

COLORREF ImageAverageColor(GxBytes image, int samples, int marginX, int marginY) {
  COLORREF average = 0;
  UseDecodedPicture(image, [&](const GxBitmap& bitmap) { average = AverageOf(bitmap, samples, marginX, marginY); });
  return average;
}

COLORREF ImageAverageColorOfFile(const char* path, int samples, int marginX, int marginY) {
  GxBitmap bitmap;
  return bitmap.CreateBitmapFromFile(path) ? AverageOf(bitmap, samples, marginX, marginY) : 0;
}

std::vector<unsigned char> MakeFadedBackground(GxBytes image, std::optional<int> fade, COLORREF color,
                                               std::optional<int> fadeLeft) {
  GxBitmap bitmap;
  return bitmap.CreateBitmapFromStream(image) ? FadedOf(bitmap, fade, color, fadeLeft)
                                              : std::vector<unsigned char>();
}

std::vector<unsigned char> MakeFadedBackgroundOfFile(const char* path, std::optional<int> fade, COLORREF color,
                                                     std::optional<int> fadeLeft) {
  GxBitmap bitmap;
  return bitmap.CreateBitmapFromFile(path) ? FadedOf(bitmap, fade, color, fadeLeft) : std::vector<unsigned char>();
}

}  // namespace zelvor

#include "skin/skin_primitives.h"

namespace zelvor {
COLORREF ImageAverageColor(GxBytes, int, int, int) { return 0; }
COLORREF ImageAverageColorOfFile(const char*, int, int, int) { return 0; }
std::vector<unsigned char> MakeFadedBackground(GxBytes, std::optional<int>, COLORREF, std::optional<int>) {
  return {};
}
std::vector<unsigned char> MakeFadedBackgroundOfFile(const char*, std::optional<int>, COLORREF, std::optional<int>) {
  return {};
}
}  // namespace zelvor

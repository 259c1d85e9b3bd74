// The login window as the program opens it, with its own handlers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "app_windows.h"
#include "common/memory_dib.h"
#include "drawing/drawing.h"
#include "resources/builtin_pictures.h"
#include "ui/window_layer.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

constexpr int kIconSize = 32;
constexpr std::uint32_t kGround = 0xFF102030;

// Each picture box shows the program's icon of the same number, drawn as the box draws it:
// where the picture is opaque, the box shows the picture's own colour.
TEST(LoginWindow, PictureBoxesShowTheProgramsOwnIcons) {
  UseThisThreadAsUiThread();
  GxSession gdiplus;
  ASSERT_TRUE(gdiplus.IsStarted());
  HWND window = OpenLoginWindow();
  ASSERT_NE(window, nullptr);
  const std::pair<const char*, const char*> boxes[] = {
      {"图片框1", kPictureLoginIcon1}, {"图片框2", kPictureLoginIcon2},
      {"图片框3", kPictureLoginIcon3}, {"图片框4", kPictureLoginIcon4},
      {"图片框5", kPictureLoginIcon5}};
  for (const auto& [box, name] : boxes) {
    SCOPED_TRACE(name);
    HICON icon = reinterpret_cast<HICON>(SendMessageW(FindControl(window, box), STM_GETICON, 0, 0));
    ASSERT_NE(icon, nullptr);
    MemoryDib shown(kIconSize, kIconSize);
    for (int i = 0; i < kIconSize * kIconSize; ++i) shown.Pixels()[i] = kGround;
    ASSERT_TRUE(DrawIconEx(shown.Dc(), 0, 0, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL));
    const BuiltinPicture* picture = FindBuiltinPicture(name);
    ASSERT_NE(picture, nullptr);
    GxBitmap expected;
    ASSERT_TRUE(expected.CreateBitmapFromStream(GxBytes(picture->bytes, picture->size)));
    int opaque = 0, differing = 0;
    for (int y = 0; y < kIconSize; ++y) {
      for (int x = 0; x < kIconSize; ++x) {
        const Gdiplus::ARGB colour = expected.BitmapGetPixel(x, y);
        if ((colour >> 24) != 0xFF) continue;
        ++opaque;
        if ((shown.Pixels()[y * kIconSize + x] & 0xFFFFFF) != (colour & 0xFFFFFF)) ++differing;
      }
    }
    EXPECT_GT(opaque, kIconSize * kIconSize / 2);
    EXPECT_EQ(differing, 0);
  }
  DestroyWindow(window);
}

}  // namespace
}  // namespace zelvor

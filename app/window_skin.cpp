#include "window_skin.h"

#include "drawing/nine_grid_image.h"
#include "resources/builtin_pictures.h"
#include "skin/skin_containers.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"
#include "skin/top_level_window.h"
#include "skin/window_paint.h"

namespace zelvor {
namespace {

constexpr int kCaptionHeight = 111;
constexpr int kStatusBarHeight = 30;
constexpr int kBackgroundStretched = 3;
constexpr COLORREF kThemeColor = 0x51AE51;
constexpr int kControlAlpha = 100;

}  // namespace

bool StartSkin() {
  if (!SkinStartup()) return false;
  // Translucent from the start: the address list is made ready for it as the main window is
  // skinned, before the background arrives.
  SetSkinOptions(true, kControlAlpha);
  return true;
}

void EndSkin() { SkinTeardown(); }

void SkinApplicationWindow(HWND window) {
  // No frame picture is drawn; the skin is handed an empty one.
  const NineGridImage noFrame;
  SkinWindowOptions options;
  options.captionHeight = kCaptionHeight;
  options.captionButtonsEnabled = true;
  options.resizable = false;
  options.helpButton = false;
  options.menuButton = false;
  options.showCaptionText = true;
  options.captionGloss = true;
  options.statusBarHeight = kStatusBarHeight;
  options.backgroundMode = kBackgroundStretched;
  options.frameImage = &noFrame;
  SkinTopLevelWindow(window, options);
}

void SetApplicationSkinBackground() {
  SetSkinBackground(nullptr, BuiltinGlyphBytes(kPictureMainBackground), std::nullopt, kThemeColor, kBackgroundStretched);
}

void SetLoginWindowBackground(HWND window) {
  SetWindowBackground(window, BuiltinGlyphBytes(kPictureLoginBackground), kBackgroundStretched);
}

void SkinGroupBoxes(std::initializer_list<HWND> groupBoxes) {
  for (HWND groupBox : groupBoxes) SkinGroupBox(groupBox);
}

void SkinLabels(std::initializer_list<HWND> labels) {
  for (HWND label : labels) SkinLabel(label);
}

void SkinColoredLabel(HWND label, COLORREF textColor) {
  LabelOptions options;
  options.textColor = textColor;
  SkinLabel(label, options);
}

}  // namespace zelvor

// The pictures built into the program (PNG and JPEG files held as constant data), found by
// name. tools/make-pictures.sh draws them; the build embeds resources/pictures/*.
#pragma once

#include <cstddef>

namespace zelvor {

struct BuiltinPicture {
  const char* name;
  const unsigned char* bytes;
  size_t size;
};

// Null when there is no picture of that name.
const BuiltinPicture* FindBuiltinPicture(const char* name);

extern const BuiltinPicture kBuiltinPictures[];
extern const size_t kBuiltinPictureCount;

// Caption button glyphs, 26 x 18 (close 38 x 18): light glyphs with light separator lines.
constexpr const char kPictureCaptionHelp[] = "caption_help";
constexpr const char kPictureCaptionMenu[] = "caption_menu";
constexpr const char kPictureCaptionMinimize[] = "caption_minimize";
constexpr const char kPictureCaptionMaximize[] = "caption_maximize";
constexpr const char kPictureCaptionRestore[] = "caption_restore";
constexpr const char kPictureCaptionClose[] = "caption_close";
// The close glyph of skinned dialogs, 38 x 18.
constexpr const char kPictureDialogClose[] = "dialog_close";
// The check-box tick, 13 x 12, dark green on transparent white.
constexpr const char kPictureTick[] = "tick";
// Solid black arrows: up and down 7 x 4, left and right 4 x 7.
constexpr const char kPictureArrowUp[] = "arrow_up";
constexpr const char kPictureArrowDown[] = "arrow_down";
constexpr const char kPictureArrowLeft[] = "arrow_left";
constexpr const char kPictureArrowRight[] = "arrow_right";
// Backgrounds: the engine-wide one (JPEG, 1000 x 491) and the login window's (PNG, 703 x 439).
constexpr const char kPictureMainBackground[] = "main_background";
constexpr const char kPictureLoginBackground[] = "login_background";
// The login window's picture boxes, 32 x 32, in the order of 图片框1 to 图片框5.
constexpr const char kPictureLoginIcon1[] = "login_icon_1";
constexpr const char kPictureLoginIcon2[] = "login_icon_2";
constexpr const char kPictureLoginIcon3[] = "login_icon_3";
constexpr const char kPictureLoginIcon4[] = "login_icon_4";
constexpr const char kPictureLoginIcon5[] = "login_icon_5";

}  // namespace zelvor

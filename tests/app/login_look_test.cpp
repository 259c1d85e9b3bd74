// The login window's looks a user would call broken: what should show the background
// picture shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "control_names.h"
#include "program_windows.h"
#include "ui/window_layer.h"

namespace zelvor {
namespace {

// Neighbouring pixels of the stretched background picture differ by a level or two; a box
// filled with the system's face colour stands apart from it by ten or more.
constexpr int kNeighbourTolerance = 3;

int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

class LoginLookTest : public ProgramWindowsTest {};

// A picture box shows its icon over the background, as a skinned static would, and a plain
// label (the visit counts, which the skin does not take) its text: around what they draw,
// each corner of the control looks like the picture just outside it.
TEST_F(LoginLookTest, PictureBoxesAndPlainLabelsShowTheBackgroundAroundWhatTheyDraw) {
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  PumpUntilIdle();
  RECT area;
  GetWindowRect(login_, &area);
  const ScreenImage screen(area);
  for (const char* name : {login_window::kPicture1, login_window::kPicture2, login_window::kPicture3,
                           login_window::kPicture4, login_window::kPicture5, login_window::kVisitsLabel,
                           login_window::kDailyVisitsLabel}) {
    HWND box = FindControl(login_, name);
    ASSERT_NE(box, nullptr) << name;
    RECT r;
    GetWindowRect(box, &r);
    const struct {
      POINT inside, outside;
    } corners[] = {{{r.left, r.top}, {r.left - 1, r.top}},
                   {{r.right - 1, r.top}, {r.right, r.top}},
                   {{r.left, r.bottom - 1}, {r.left - 1, r.bottom - 1}},
                   {{r.right - 1, r.bottom - 1}, {r.right, r.bottom - 1}}};
    for (const auto& corner : corners) {
      const std::uint32_t inside = screen.At(corner.inside), outside = screen.At(corner.outside);
      EXPECT_LE(ChannelDistance(inside, outside), kNeighbourTolerance)
          << name << " at " << corner.inside.x - r.left << "," << corner.inside.y - r.top << ": " << std::hex << inside
          << " beside " << outside;
    }
  }
}

}  // namespace
}  // namespace zelvor

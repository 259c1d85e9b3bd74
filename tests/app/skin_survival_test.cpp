// The skin survives what a user does to the windows: every control of the three windows
// shows the same pixels, at chosen points, after the main window is maximised and restored,
// after a minimise and restore, after the focus has gone round every control with Tab, and
// after 100 full repaints, as it showed when the window first came up.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "program_windows.h"
#include "skin/skin_primitives.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

constexpr int kFullRepaints = 100;
constexpr UINT kFullRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
constexpr DWORD kLookPatienceMs = 5000;
constexpr int kMostTabStops = 64;
// The system's own grey faces: a control showing only these has lost its skin.
constexpr std::uint32_t kClassicFace = 0xC0C0C0;
// A look kept is the same within this much in each channel: a level for GDI+'s blending, where
// a lost skin is tens of levels away (the system's grey or white, a veil missing).
constexpr int kChannelTolerance = 1;

struct SamplePoint {
  HWND control;
  POINT offset;  // from the control's window rectangle's top left
};

// Points on each side's middle just inside the edge (frames, rings, a button's face beside its
// caption) and a quarter in from the left and right on the middle line (faces, the veil of
// an edit, the picture behind a label).
std::vector<SamplePoint> SamplePoints(HWND window) {
  std::vector<SamplePoint> points;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT r;
    GetWindowRect(child, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const POINT offsets[] = {{1, h / 2}, {w - 2, h / 2}, {w / 2, 1}, {w / 2, h - 2}, {w / 4, h / 2}, {3 * w / 4, h / 2}};
    for (POINT offset : offsets) points.push_back({child, offset});
  }
  return points;
}

std::vector<std::uint32_t> Look(HWND window, const std::vector<SamplePoint>& points) {
  RECT area;
  GetWindowRect(window, &area);
  const ScreenImage screen(area);
  std::vector<std::uint32_t> pixels;
  for (const SamplePoint& p : points) {
    RECT r;
    GetWindowRect(p.control, &r);
    pixels.push_back(screen.At({r.left + p.offset.x, r.top + p.offset.y}));
  }
  return pixels;
}

std::string Describe(HWND control) {
  std::ostringstream out;
  out << "control id " << GetDlgCtrlID(control) << " (" << GetClassNameText(control) << ")";
  return out.str();
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > kChannelTolerance || d < -kChannelTolerance) return false;
  }
  return true;
}

bool SameLook(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!Near(a[i], b[i])) return false;
  return true;
}

std::string Differences(const std::vector<SamplePoint>& points, const std::vector<std::uint32_t>& wanted,
                        const std::vector<std::uint32_t>& shown) {
  std::ostringstream out;
  for (size_t i = 0; i < points.size(); ++i) {
    if (Near(wanted[i], shown[i])) continue;
    out << "\n  " << Describe(points[i].control) << " at " << points[i].offset.x << "," << points[i].offset.y
        << ": " << std::hex << shown[i] << " instead of " << wanted[i] << std::dec;
  }
  return out.str();
}

// The pointer away from every window, no control focused (no caret, no focus ring): the
// state each look is taken in.
void Settle(HWND window) {
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  SetForegroundWindow(window);
  SetFocus(nullptr);
  PumpUntilIdle();
}

void ExpectSkinned(const std::vector<SamplePoint>& points, const std::vector<std::uint32_t>& look) {
  const std::uint32_t systemFace = ScreenColour(GetSysColor(COLOR_BTNFACE));
  for (size_t i = 0; i < points.size();) {
    size_t end = i;
    bool skinned = false;
    for (; end < points.size() && points[end].control == points[i].control; ++end)
      skinned = skinned || (look[end] != systemFace && look[end] != kClassicFace);
    EXPECT_TRUE(skinned) << Describe(points[i].control) << " shows only the system's grey";
    i = end;
  }
}

void TabRound(HWND window) {
  HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  ASSERT_NE(first, nullptr);
  SetFocus(first);
  for (int i = 0; i < kMostTabStops; ++i) {
    PressKey(VK_TAB);
    if (GetFocus() == first) return;
  }
  ADD_FAILURE() << "Tab never came back to the first control";
}

void SystemCommand(HWND window, WPARAM command) {
  SendMessageW(window, WM_SYSCOMMAND, command, 0);
  PumpUntilIdle();
}

struct Ordeal {
  const char* what;
  std::function<void(HWND)> run;
};

// Takes the window's look, puts it through each ordeal and waits for the same look again.
void ExpectSkinSurvives(HWND window, const std::vector<Ordeal>& ordeals) {
  Settle(window);
  const std::vector<SamplePoint> points = SamplePoints(window);
  ASSERT_FALSE(points.empty());
  const std::vector<std::uint32_t> first = Look(window, points);
  ExpectSkinned(points, first);
  for (const Ordeal& ordeal : ordeals) {
    SCOPED_TRACE(ordeal.what);
    ordeal.run(window);
    Settle(window);
    std::vector<std::uint32_t> now;
    const bool kept = PumpUntil([&] { return SameLook(now = Look(window, points), first); }, kLookPatienceMs);
    EXPECT_TRUE(kept) << Differences(points, first, now);
  }
}

const Ordeal kMinimiseAndRestore = {"minimise and restore", [](HWND w) {
                                      SystemCommand(w, SC_MINIMIZE);
                                      SystemCommand(w, SC_RESTORE);
                                    }};
const Ordeal kTabRound = {"Tab through every control", TabRound};
const Ordeal kFullRepaintsOrdeal = {"100 full repaints", [](HWND w) {
                                      for (int i = 0; i < kFullRepaints; ++i)
                                        RedrawWindow(w, nullptr, nullptr, kFullRepaint);
                                    }};

class SkinSurvivalTest : public ProgramWindowsTest {};

TEST_F(SkinSurvivalTest, MainWindow) {
  ShowMainWindowAlone();
  const Ordeal maximiseAndRestore = {"maximise and restore", [](HWND w) {
                                       SystemCommand(w, SC_MAXIMIZE);
                                       SystemCommand(w, SC_RESTORE);
                                     }};
  ExpectSkinSurvives(main_, {maximiseAndRestore, kMinimiseAndRestore, kTabRound, kFullRepaintsOrdeal});
}

TEST_F(SkinSurvivalTest, LoginWindow) {
  ExpectSkinSurvives(login_, {kMinimiseAndRestore, kTabRound, kFullRepaintsOrdeal});
}

TEST_F(SkinSurvivalTest, RegistrationWindow) {
  WithRegisterWindow([](HWND window) {
    ExpectSkinSurvives(window, {kMinimiseAndRestore, kTabRound, kFullRepaintsOrdeal});
  });
}

}  // namespace
}  // namespace zelvor

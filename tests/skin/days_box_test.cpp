// The main window's days box with its skinned up-down arrows: the arrows change the number
// under the user's hand, by a click on either half and by the arrow keys in the box.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "control_names.h"
#include "gallery_window.h"
#include "layouts.h"
#include "skin/skin_ranges.h"
#include "skin/skin_registry.h"
#include "skin_window_test_support.h"
#include "ui/window_layer.h"
#include "window_skin.h"

namespace zelvor {
namespace {

constexpr DWORD kTimeoutMs = 5000;

// Passed as the layout window's created handler, so that the window gets its skin the way the main
// window does and not by a separate call in the test.
void SkinAsTheMainWindowDoes(HWND window) {
  SkinApplicationWindow(window);
  SetApplicationSkinBackground();
}

// Presses and releases the key as real input. It goes to whichever control has the keyboard focus,
// so the window must be in the foreground and the caller must set the focus first.
void PressKey(WORD key) {
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

class DaysBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static runs the start-up once per process; later tests reuse its result, and a failure
    // fails each of them.
    static const bool started = GalleryWindow::Start() && InitWindowLayer(GetModuleHandleW(nullptr));
    ASSERT_TRUE(started);
    WindowHandlers handlers = {};
    handlers.created = SkinAsTheMainWindowDoes;
    window_ = CreateLayoutWindow(kMainWindowLayout, handlers, nullptr);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    box_ = FindControl(window_, main_window::kDaysBox);
    arrows_ = FindDaysBoxArrows(window_, main_window::kDaysBox);
    ASSERT_NE(box_, nullptr);
    ASSERT_NE(arrows_, nullptr);
    // The record is tested before its frame copy, since it may not exist yet. A frame copy means
    // the window has been painted, so the arrows can be clicked.
    ASSERT_TRUE(PumpUntil([&] { return RecordOf(window_) && RecordOf(window_)->frameCopyDc != nullptr; }, kTimeoutMs));
    PumpPending();
  }
  void TearDown() override {
    DestroyWindow(window_);
    PumpPending();
  }

  std::string Days() const { return GetControlText(box_); }
  // The y is in the arrows' own client coordinates; it alone picks the half, as x stays at 6.
  void ClickArrow(int y) const {
    POINT p = {6, y};
    ClientToScreen(arrows_, &p);
    MovePointer(p.x, p.y);
    PressLeftButton();
    ReleaseLeftButton();
  }

  HWND window_ = nullptr;
  HWND box_ = nullptr;
  HWND arrows_ = nullptr;
};

TEST_F(DaysBoxTest, ArrowsAreSkinnedAndChangeTheNumberByMouseAndKeyboard) {
  ASSERT_NE(GetSkinPropHandle<WNDPROC>(arrows_, kPropPreviousProc), nullptr);
  EXPECT_EQ(GetWindowLongPtrW(arrows_, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(UpDownWndProc));
  ASSERT_EQ(Days(), "1");
  RECT client = {};
  GetClientRect(arrows_, &client);
  // Three pixels from the top lies in the upper half and counts up; three from the bottom lies in
  // the lower half and counts down.
  ClickArrow(3);
  EXPECT_TRUE(PumpUntil([&] { return Days() == "2"; }, kTimeoutMs)) << Days();
  ClickArrow(client.bottom - 3);
  EXPECT_TRUE(PumpUntil([&] { return Days() == "1"; }, kTimeoutMs)) << Days();

  SetFocus(box_);
  // The mouse clicks left the number at 1, so the keys take it to 2, 3 and back to 2. Each step is
  // waited for because the input arrives through the queue.
  PressKey(VK_UP);
  EXPECT_TRUE(PumpUntil([&] { return Days() == "2"; }, kTimeoutMs)) << Days();
  PressKey(VK_UP);
  EXPECT_TRUE(PumpUntil([&] { return Days() == "3"; }, kTimeoutMs)) << Days();
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return Days() == "2"; }, kTimeoutMs)) << Days();
}

}  // namespace
}  // namespace zelvor

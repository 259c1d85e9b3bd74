// A skinned window under the user's hand: the pointer over a caption button fades it in step
// by step and shows its tooltip, a drag on the caption moves the window, a click on the close
// button closes it. Input is real (SetCursorPos, SendInput); during the system's move loop it
// comes from a second thread, as a user's hand would. Also: many fade steps leave the
// process's GDI objects and windows as they were.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/gbk_text.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr int kLeft = 120;
constexpr int kTop = 90;
constexpr int kWidth = 722;
constexpr int kHeight = 394;
// Minimise then close: the strip starts at 722 - 68 + 1 = 655.
constexpr int kMinimizeButton = 1;
constexpr int kCloseButton = 2;
constexpr POINT kOverClose = {700, 10};
constexpr POINT kOverMinimize = {670, 10};
// Inside the close button's face, clear of its glyph's lines and cross.
constexpr POINT kCloseFaceProbe = {688, 4};
constexpr DWORD kTimeoutMs = 5000;

int Redness(uint32_t pixel) { return RedOf(pixel) - (GreenOf(pixel) + BlueOf(pixel)) / 2; }

class CaptionInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer starts away from where the window will be.
    MovePointer(kLeft + kWidth + 100, kTop + kHeight + 100);
    window_ = std::make_unique<TestWindow>(WS_MINIMIZEBOX, kWidth, kHeight, kLeft, kTop);
    SkinWindowOptions options;
    options.captionButtonsEnabled = true;
    options.resizable = false;
    options.captionHeight = 111;
    options.captionGloss = true;
    ASSERT_GT(SkinTopLevelWindow(hwnd(), options), 0);
    ShowWindow(hwnd(), SW_SHOW);
    ASSERT_TRUE(PumpUntil([this] { return record().backBufferDc != nullptr; }, kTimeoutMs));
    PumpPending();
  }

  HWND hwnd() const { return window_->hwnd(); }
  SkinWindowRecord& record() const { return *RecordOf(hwnd()); }
  uint32_t BackPixel(POINT p) const { return PixelOf(record().backBufferDc, p.x, p.y); }
  void PointAt(POINT client) { MovePointer(kLeft + client.x, kTop + client.y); }

  std::unique_ptr<TestWindow> window_;
};

// Eight 20 ms steps tint the close button redder each time; when the pointer leaves, eight
// more take it back to its plain look and the timer stops.
TEST_F(CaptionInputTest, HoverFadesTheButtonInStepByStepAndOutAgain) {
  std::vector<uint32_t> seen = {BackPixel(kCloseFaceProbe)};
  PointAt(kOverClose);
  for (int step = 1; step <= 8; ++step) {
    ASSERT_TRUE(PumpUntil([&] { return record().fadeIn.step >= step; }, kTimeoutMs)) << "step " << step;
    EXPECT_EQ(record().fadeIn.button, kCloseButton);
    seen.push_back(BackPixel(kCloseFaceProbe));
    EXPECT_GT(Redness(seen[step]), Redness(seen[step - 1])) << "step " << step;
  }
  EXPECT_GT(Redness(seen[8]), Redness(seen[0]) + 60);

  PointAt({kWidth + 50, kHeight + 50});
  ASSERT_TRUE(PumpUntil([&] { return !record().fadeTimerRunning && record().hoveredCaptionButton == 0; }, kTimeoutMs));
  EXPECT_NEAR(Redness(BackPixel(kCloseFaceProbe)), Redness(seen[0]), 2);
}

// Whether the system is asked to tell this window of the pointer's leave.
bool LeaveWatched(HWND hwnd) {
  TRACKMOUSEEVENT query = {sizeof query, TME_QUERY, nullptr, 0};
  return TrackMouseEvent(&query) && query.hwndTrack == hwnd && (query.dwFlags & TME_LEAVE) != 0;
}

// The leave is wanted only while a caption button can light: a pointer resting anywhere else
// on the window leaves nothing watching it (under Wine that watch polls for as long as it
// rests), and a button lit before fades out all the same.
TEST_F(CaptionInputTest, OnlyThePointerOverTheButtonsIsWatchedForItsLeave) {
  const POINT onCaption = {300, 12};
  PointAt(onCaption);
  PumpPending();
  EXPECT_FALSE(LeaveWatched(hwnd()));
  PointAt(kOverClose);
  ASSERT_TRUE(PumpUntil([&] { return record().hoveredCaptionButton == kCloseButton; }, kTimeoutMs));
  EXPECT_TRUE(LeaveWatched(hwnd()));
  PointAt(onCaption);
  // The fade-out has run its steps once the timer let the button go.
  ASSERT_TRUE(PumpUntil([&] { return record().hoveredCaptionButton == 0 && record().fadeOut.button == 0; }, kTimeoutMs));
  EXPECT_FALSE(LeaveWatched(hwnd()));
}

TEST_F(CaptionInputTest, TooltipNamesTheButtonUnderThePointer) {
  HWND tip = record().captionTooltip.GetWindow();
  ASSERT_NE(tip, nullptr);
  auto shownTip = [tip, this](UINT_PTR id, std::string* text) {
    if (!IsWindowVisible(tip)) return false;
    wchar_t buffer[80] = {};
    TTTOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    info.lpszText = buffer;
    if (!SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)) || info.uId != id) return false;
    *text = GbkFromWide(buffer);
    return info.hwnd == hwnd();
  };
  std::string text;
  PointAt(kOverClose);
  ASSERT_TRUE(PumpUntil([&] { return shownTip(kCloseButton, &text); }, kTimeoutMs));
  EXPECT_EQ(text, "关闭");
  PointAt(kOverMinimize);
  ASSERT_TRUE(PumpUntil([&] { return shownTip(kMinimizeButton, &text); }, kTimeoutMs));
  EXPECT_EQ(text, "最小化");
}

// The press starts the system's move loop on this thread; the hand that drags goes on from
// another one.
TEST_F(CaptionInputTest, DraggingTheCaptionMovesTheWindow) {
  const POINT grip = {kLeft + 200, kTop + 60};
  const POINT delta = {60, 40};
  HANDLE handDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  MovePointer(grip.x, grip.y);
  PumpPending();
  ResetEvent(MoveLoopEntered());
  ResetEvent(WindowMoved());
  std::thread hand([&] {
    PressLeftButton();
    if (WaitForSingleObject(MoveLoopEntered(), kTimeoutMs) == WAIT_OBJECT_0) {
      MovePointer(grip.x + delta.x / 2, grip.y + delta.y / 2);
      MovePointer(grip.x + delta.x, grip.y + delta.y);
      // With full-window dragging the window follows before the release; without it, only
      // after: either way the release ends the drag.
      WaitForSingleObject(WindowMoved(), 1000);
    }
    ReleaseLeftButton();
    SetEvent(handDone);
  });
  const bool done = PumpUntil([&] { return WaitForSingleObject(handDone, 0) == WAIT_OBJECT_0; }, 3 * kTimeoutMs);
  hand.join();
  CloseHandle(handDone);
  ASSERT_TRUE(done);
  RECT rect = {};
  ASSERT_TRUE(PumpUntil([&] {
    GetWindowRect(hwnd(), &rect);
    return rect.left != kLeft || rect.top != kTop;
  }, kTimeoutMs));
  EXPECT_EQ(rect.left, kLeft + delta.x);
  EXPECT_EQ(rect.top, kTop + delta.y);
  EXPECT_EQ(rect.right - rect.left, kWidth);
}

TEST_F(CaptionInputTest, ClickingTheCloseButtonClosesTheWindow) {
  PointAt(kOverClose);
  PumpPending();
  PressLeftButton();
  ReleaseLeftButton();
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd()); }, kTimeoutMs));
}

// A caption button acts on a release only when the press began on it: a press begun off the
// window, or on the minimise button, and released over the close button closes nothing.
TEST_F(CaptionInputTest, ReleaseOverCloseActsOnlyWhenThePressBeganThere) {
  const struct {
    const char* name;
    POINT start;
  } cases[] = {{"on minimise", kOverMinimize}, {"off the window", {kWidth + 60, kHeight + 60}}};
  for (const auto& c : cases) {
    PointAt(c.start);
    PumpPending();
    PressLeftButton();
    PointAt(kOverClose);
    EXPECT_TRUE(PumpUntil([&] { return record().hoveredCaptionButton == kCloseButton; }, kTimeoutMs)) << c.name;
    ResetEvent(LeftButtonReleased());
    ReleaseLeftButton();
    ASSERT_TRUE(PumpUntil(
        [&] { return !IsWindow(hwnd()) || WaitForSingleObject(LeftButtonReleased(), 0) == WAIT_OBJECT_0; },
        kTimeoutMs))
        << c.name;
    PumpPending();
    ASSERT_TRUE(IsWindow(hwnd())) << c.name;
    EXPECT_FALSE(IsIconic(hwnd())) << c.name;
    PointAt({kWidth + 60, kHeight + 60});
    PumpPending();
  }
}

// Every fade step restores the button from the caption cache, draws over it and blits it:
// none of that may stay behind.
TEST_F(CaptionInputTest, TenThousandFadeStepsLeaveHandleCountsFlat) {
  auto fadeSteps = [this](int steps) {
    SkinWindowRecord& r = record();
    for (int done = 0, round = 0; done < steps; ++round) {
      // Both set: the timer's stop test leaves the fades running.
      r.mouseTracked = true;
      r.fadeTimerRunning = true;
      const bool even = round % 2 == 0;
      r.fadeIn = {even ? kCloseButton : kMinimizeButton, 0};
      r.fadeOut = {even ? kMinimizeButton : kCloseButton, 0};
      for (int tick = 0; tick < 8; ++tick, done += 2) {
        SendMessageW(hwnd(), WM_TIMER, reinterpret_cast<WPARAM>(hwnd()), 0);
      }
    }
  };
  fadeSteps(32);
  const int gdiObjects = CountGdiObjects();
  const int windows = CountWindows();
  fadeSteps(10000);
  EXPECT_EQ(CountGdiObjects(), gdiObjects);
  EXPECT_EQ(CountWindows(), windows);
  EXPECT_EQ(record().fadeIn.step, 8);
}

}  // namespace
}  // namespace zelvor

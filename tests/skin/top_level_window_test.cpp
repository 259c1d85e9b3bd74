// Skinning a top-level window: what its record holds, where the caption buttons and status
// panes go, what the caption buttons and a caption double click do, and that skinning twice
// changes nothing. Real windows under Wine; the messages the system would send are sent.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/gbk_text.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr int kWidth = 722;
constexpr int kHeight = 394;

// The caption tooltip's text for a button, as the tooltip control holds it.
std::string TipText(const SkinWindowRecord& record, int button) {
  wchar_t text[80] = {};
  TTTOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V1_SIZE;
  info.hwnd = record.hwnd;
  info.uId = button;
  info.lpszText = text;
  SendMessageW(record.captionTooltip.GetWindow(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
  return GbkFromWide(text);
}

RECT TipRect(const SkinWindowRecord& record, int button) {
  TTTOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V1_SIZE;
  info.hwnd = record.hwnd;
  info.uId = button;
  SendMessageW(record.captionTooltip.GetWindow(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info));
  return info.rect;
}

SkinWindowOptions CaptionOnly() {
  SkinWindowOptions options;
  options.captionButtonsEnabled = true;
  return options;
}

TEST(SkinTopLevelWindowTest, CaptionHeightIsAtLeast25) {
  const struct {
    int given;
    int stored;
  } cases[] = {{10, 25}, {25, 25}, {111, 111}};
  for (const auto& c : cases) {
    TestWindow window(0, 300, 200);
    SkinWindowOptions options;
    options.captionHeight = c.given;
    ASSERT_GT(SkinTopLevelWindow(window.hwnd(), options), 0);
    EXPECT_EQ(RecordOf(window.hwnd())->captionHeight, c.stored) << "given " << c.given;
  }
}

// Minimise 26, maximise 26 and close 38 wide, one pixel apart, three around: 95 pixels, the
// strip ending one pixel beyond the client; the close button answers two pixels further
// right than its glyph.
TEST(SkinTopLevelWindowTest, CaptionStripOnA722PixelClient) {
  TestWindow window(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, kWidth, kHeight);
  const int index = SkinTopLevelWindow(window.hwnd(), CaptionOnly());
  const SkinWindowRecord& record = *RecordOf(window.hwnd());
  EXPECT_EQ(record.captionButtonsWidth, 95);
  EXPECT_EQ(record.captionButtonsX, 628);
  ASSERT_EQ(record.captionButtons.Count(), 3);
  const struct {
    int kind;
    int x;
    const char* tip;
  } buttons[] = {{kCaptionMinimize, 630, "最小化"}, {kCaptionMaximize, 657, "最大化"}, {kCaptionClose, 684, "关闭"}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(record.captionButtons[i].kind, buttons[i - 1].kind) << i;
    EXPECT_EQ(record.captionButtons[i].rect.X, buttons[i - 1].x) << i;
    EXPECT_EQ(TipText(record, i), buttons[i - 1].tip) << i;
  }
  const RECT closeTip = TipRect(record, 3);
  EXPECT_EQ(closeTip.left, 684);
  EXPECT_EQ(closeTip.right, 724);
  for (POINT inside : {POINT{685, 2}, POINT{723, 2}, POINT{685, 18}, POINT{723, 18}, POINT{700, 10}}) {
    EXPECT_EQ(HitCaptionButton(index, inside.x, inside.y), 3) << inside.x << "," << inside.y;
  }
  for (POINT outside : {POINT{684, 10}, POINT{724, 10}, POINT{700, 1}, POINT{700, 19}}) {
    EXPECT_NE(HitCaptionButton(index, outside.x, outside.y), 3) << outside.x << "," << outside.y;
  }
}

// Border 3: 494 pixels across, 100 of them fixed, the rest halved.
TEST(SkinTopLevelWindowTest, SharingPanesSplitWhatTheFixedOnesLeave) {
  TestWindow window(0, 500, 200);
  SkinWindowOptions options;
  options.statusBarHeight = 30;
  options.statusPanes = std::vector<StatusPane>{{-1, "a", {}, 0}, {-1, "b", {}, 0}, {100, "c", {}, 0}};
  SkinTopLevelWindow(window.hwnd(), options);
  const SkinWindowRecord& record = *RecordOf(window.hwnd());
  ASSERT_EQ(record.statusPaneRects.Count(), 3);
  const int expectedX[] = {3, 200, 397};
  const int expectedWidth[] = {197, 197, 100};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(record.statusPaneRects[i].x, expectedX[i - 1]) << i;
    EXPECT_EQ(record.statusPaneRects[i].width, expectedWidth[i - 1]) << i;
    EXPECT_EQ(record.statusPaneRects[i].y, 200 - 3 - 30 - 1) << i;
  }
  EXPECT_EQ(HitStatusPane(FindSkinWindow(window.hwnd()), 250, 180), 2);
}

TEST(SkinTopLevelWindowTest, MaximiseButtonPressedTwiceRestores) {
  TestWindow window(WS_MAXIMIZEBOX, kWidth, kHeight);
  ShowWindow(window.hwnd(), SW_SHOW);
  const int index = SkinTopLevelWindow(window.hwnd(), CaptionOnly());
  const int button = FindMaximizeButton(index);
  ASSERT_EQ(button, 1);
  const SkinWindowRecord& record = *RecordOf(window.hwnd());
  RECT restored;
  GetWindowRect(window.hwnd(), &restored);

  CaptionButtonClick(index, button);
  PumpPending();
  EXPECT_TRUE(record.maximized);
  EXPECT_EQ(TipText(record, button), "还原");
  EXPECT_TRUE(IsZoomed(window.hwnd()));

  CaptionButtonClick(index, button);
  PumpPending();
  EXPECT_FALSE(record.maximized);
  EXPECT_EQ(TipText(record, button), "最大化");
  RECT now;
  GetWindowRect(window.hwnd(), &now);
  EXPECT_TRUE(EqualRect(&now, &restored));
}

// Pixels of the back buffer, every 16th of each row and column.
std::vector<uint32_t> BackBufferSamples(const SkinWindowRecord& record) {
  std::vector<uint32_t> samples;
  for (int y = 0; y < kHeight; y += 16)
    for (int x = 0; x < kWidth; x += 16) samples.push_back(PixelOf(record.backBufferDc, x, y));
  return samples;
}

TEST(SkinTopLevelWindowTest, AHiddenWindowGivesBackItsBuffersAndPaintsTheSameWhenShown) {
  TestWindow window(0, kWidth, kHeight);
  ShowWindow(window.hwnd(), SW_SHOW);
  ASSERT_GT(SkinTopLevelWindow(window.hwnd(), CaptionOnly()), 0);
  UpdateWindow(window.hwnd());
  PumpPending();
  const SkinWindowRecord& record = *RecordOf(window.hwnd());
  ASSERT_NE(record.backBufferDc, nullptr);
  const std::vector<uint32_t> shown = BackBufferSamples(record);

  std::vector<int> gdiWhileShown;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("hidden and shown " + std::to_string(i + 1) + " times");
    ShowWindow(window.hwnd(), SW_HIDE);
    PumpPending();
    EXPECT_EQ(record.backBufferDc, nullptr);
    EXPECT_EQ(record.frameCopyDc, nullptr);
    EXPECT_EQ(record.captionCacheDc, nullptr);
    const int gdiWhileHidden = CountGdiObjects();

    ShowWindow(window.hwnd(), SW_SHOW);
    UpdateWindow(window.hwnd());
    PumpPending();
    ASSERT_NE(record.backBufferDc, nullptr);
    EXPECT_NE(record.frameCopyDc, nullptr);
    EXPECT_EQ(BackBufferSamples(record), shown);
    gdiWhileShown.push_back(CountGdiObjects());
    // Two window-sized bitmaps and their DCs at least.
    EXPECT_LE(gdiWhileHidden, gdiWhileShown.back() - 4);
  }
  EXPECT_EQ(gdiWhileShown, std::vector<int>(3, gdiWhileShown[0]));
}

// Only a window that can be resized takes a caption double click as the maximise button.
TEST(SkinTopLevelWindowTest, CaptionDoubleClickMaximisesOnlyResizableWindows) {
  for (bool resizable : {false, true}) {
    TestWindow window(WS_MAXIMIZEBOX, kWidth, kHeight);
    ShowWindow(window.hwnd(), SW_SHOW);
    SkinWindowOptions options = CaptionOnly();
    options.resizable = resizable;
    SkinTopLevelWindow(window.hwnd(), options);
    SendMessageW(window.hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 10));
    PumpPending();
    EXPECT_EQ(RecordOf(window.hwnd())->maximized, resizable) << "resizable " << resizable;
    EXPECT_EQ(IsZoomed(window.hwnd()) != 0, resizable) << "resizable " << resizable;
  }
}

// The low word of WM_ACTIVATE says whether the window is activated; the high word only that
// it is minimised.
TEST(SkinTopLevelWindowTest, ActiveFollowsTheActivationStateNotTheMinimisedFlag) {
  TestWindow window(0, 300, 200);
  ASSERT_GT(SkinTopLevelWindow(window.hwnd(), CaptionOnly()), 0);
  const struct {
    WPARAM wParam;
    bool active;
  } cases[] = {{MAKEWPARAM(WA_ACTIVE, 0), true},
               {MAKEWPARAM(WA_INACTIVE, 1), false},
               {MAKEWPARAM(WA_CLICKACTIVE, 1), true},
               {MAKEWPARAM(WA_INACTIVE, 0), false}};
  for (const auto& c : cases) {
    SendMessageW(window.hwnd(), WM_ACTIVATE, c.wParam, 0);
    EXPECT_EQ(RecordOf(window.hwnd())->active, c.active) << std::hex << c.wParam;
  }
}

TEST(SkinTopLevelWindowTest, SkinningTwiceKeepsOneRecord) {
  TestWindow window(WS_MINIMIZEBOX, 300, 200);
  const int before = SkinRecordCount();
  const int index = SkinTopLevelWindow(window.hwnd(), CaptionOnly());
  const WNDPROC replaced = GetSkinPropHandle<WNDPROC>(window.hwnd(), kPropPreviousProc);
  EXPECT_EQ(SkinTopLevelWindow(window.hwnd(), CaptionOnly()), index);
  EXPECT_EQ(SkinRecordCount(), before + 1);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window.hwnd(), GWLP_WNDPROC)), &SkinWindowProc);
  EXPECT_EQ(GetSkinProp(window.hwnd(), kPropIndex), index);
  // The procedure to give back is still the one the first skinning replaced.
  EXPECT_EQ(GetSkinPropHandle<WNDPROC>(window.hwnd(), kPropPreviousProc), replaced);
  EXPECT_NE(replaced, &SkinWindowProc);
}

}  // namespace
}  // namespace zelvor

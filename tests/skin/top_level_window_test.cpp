// Skinning a top-level window: what its record holds, where the caption buttons and status
// panes go, what the caption buttons and a caption double click do, and that skinning twice
// changes nothing. Real windows under Wine; the messages the system would send are sent.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/gbk_text.h"
#include "skin/skin_primitives.h"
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
  ASSERT_GT(SkinTopLevelWindow(window.hwnd(), CaptionOnly()), 0);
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
    EXPECT_EQ(HitCaptionButton(record, inside.x, inside.y), 3) << inside.x << "," << inside.y;
  }
  for (POINT outside : {POINT{684, 10}, POINT{724, 10}, POINT{700, 1}, POINT{700, 19}}) {
    EXPECT_NE(HitCaptionButton(record, outside.x, outside.y), 3) << outside.x << "," << outside.y;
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
  EXPECT_EQ(HitStatusPane(record, 250, 180), 2);
}

TEST(SkinTopLevelWindowTest, MaximiseButtonPressedTwiceRestores) {
  TestWindow window(WS_MAXIMIZEBOX, kWidth, kHeight);
  ShowWindow(window.hwnd(), SW_SHOW);
  ASSERT_GT(SkinTopLevelWindow(window.hwnd(), CaptionOnly()), 0);
  SkinWindowRecord& record = *RecordOf(window.hwnd());
  const int button = FindMaximizeButton(record);
  ASSERT_EQ(button, 1);
  RECT restored;
  GetWindowRect(window.hwnd(), &restored);

  CaptionButtonClick(record, button);
  PumpPending();
  EXPECT_TRUE(record.maximized);
  EXPECT_EQ(TipText(record, button), "还原");
  EXPECT_TRUE(IsZoomed(window.hwnd()));

  CaptionButtonClick(record, button);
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

// GetClippedDc keeps a skinned window's list of children between blits: children that come,
// go, move or hide after it was made are clipped where they are now. Each step changes the
// children with the real window calls, then asks for a clipped DC again.
TEST(SkinTopLevelWindowTest, ClippedDcFollowsChildrenChangedAfterItsFirstUse) {
  TestWindow window(0, 300, 200);
  ASSERT_GT(SkinTopLevelWindow(window.hwnd(), SkinWindowOptions{}), 0);
  const auto child = [&](int x, int y) {
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, x, y, 20, 20, window.hwnd(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  };
  HWND moving = child(10, 150);
  HWND hiding = child(60, 150);
  HWND going = child(110, 150);
  HWND added = nullptr;
  const struct {
    const char* step;
    std::function<void()> change;
    POINT clipped, painted;  // a point under a child now, a point no child covers now
  } steps[] = {
      {"first use", [] {}, {15, 155}, {200, 100}},
      {"a child added", [&] { added = child(200, 100); }, {205, 105}, {250, 30}},
      {"a child moved", [&] { SetWindowPos(moving, nullptr, 250, 30, 20, 20, SWP_NOZORDER); }, {255, 35}, {15, 155}},
      {"a child hidden", [&] { ShowWindow(hiding, SW_HIDE); }, {205, 105}, {65, 155}},
      {"a child destroyed", [&] { DestroyWindow(going); }, {255, 35}, {115, 155}},
  };
  for (const auto& s : steps) {
    s.change();
    TestDib dib(300, 200);
    ASSERT_EQ(GetClippedDc(window.hwnd(), dib.dc()), dib.dc());
    EXPECT_FALSE(PtVisible(dib.dc(), s.clipped.x, s.clipped.y)) << s.step;
    EXPECT_TRUE(PtVisible(dib.dc(), s.painted.x, s.painted.y)) << s.step;
  }
  ASSERT_NE(added, nullptr);
}

// A window closed in the middle of another's message renumbers the records; the rest of that
// message still works on its own window's record. Three skinned windows; while the second
// relays a press on its close button to its tooltip, the first is destroyed: the second's
// close button is drawn pressed, the third's stays as it was.
HWND g_destroyOnRelay = nullptr;
HWND g_relayTooltip = nullptr;

LRESULT CALLBACK DestroyOnRelay(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == TTM_RELAYEVENT && sent->hwnd == g_relayTooltip && g_destroyOnRelay) {
    HWND doomed = g_destroyOnRelay;
    g_destroyOnRelay = nullptr;
    DestroyWindow(doomed);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(SkinTopLevelWindowTest, AWindowClosedDuringAnothersMessageLeavesItsRecordToIt) {
  // Minimise and close: the close button's face starts at x = 684.
  constexpr POINT kOnClose = {700, 10};
  constexpr POINT kCloseFace = {688, 4};
  auto first = std::make_unique<TestWindow>(WS_MINIMIZEBOX, kWidth, kHeight);
  TestWindow second(WS_MINIMIZEBOX, kWidth, kHeight);
  TestWindow third(WS_MINIMIZEBOX, kWidth, kHeight);
  for (HWND hwnd : {first->hwnd(), second.hwnd(), third.hwnd()}) {
    ASSERT_GT(SkinTopLevelWindow(hwnd, CaptionOnly()), 0);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
  }
  PumpPending();
  const SkinWindowRecord& secondRecord = *RecordOf(second.hwnd());
  const SkinWindowRecord& thirdRecord = *RecordOf(third.hwnd());
  ASSERT_NE(secondRecord.backBufferDc, nullptr);
  ASSERT_NE(thirdRecord.backBufferDc, nullptr);
  const uint32_t plain = PixelOf(secondRecord.backBufferDc, kCloseFace.x, kCloseFace.y);
  ASSERT_EQ(PixelOf(thirdRecord.backBufferDc, kCloseFace.x, kCloseFace.y), plain);

  g_relayTooltip = secondRecord.captionTooltip.GetWindow();
  ASSERT_NE(g_relayTooltip, nullptr);
  g_destroyOnRelay = first->hwnd();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, DestroyOnRelay, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  SendMessageW(second.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kOnClose.x, kOnClose.y));
  UnhookWindowsHookEx(hook);
  ASSERT_EQ(g_destroyOnRelay, nullptr) << "the first window was not destroyed during the message";
  EXPECT_FALSE(IsWindow(first->hwnd()));

  const auto redness = [](uint32_t c) { return RedOf(c) - (GreenOf(c) + BlueOf(c)) / 2; };
  EXPECT_GT(redness(PixelOf(secondRecord.backBufferDc, kCloseFace.x, kCloseFace.y)), redness(plain) + 60)
      << "the second window's close button is not drawn pressed";
  EXPECT_EQ(PixelOf(thirdRecord.backBufferDc, kCloseFace.x, kCloseFace.y), plain)
      << "the third window's close button was drawn on";
}

}  // namespace
}  // namespace zelvor

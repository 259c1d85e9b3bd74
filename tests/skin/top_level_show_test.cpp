// A skinned window repainted in full, or hidden and shown again, while the user works in
// another window: the focus stays where the user put it, and what the window shows again
// (its labels, its group boxes) is all there. Read back from the screen through the
// controls' own DCs.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "skin/skin_containers.h"
#include "skin/window_paint.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr DWORD kTimeoutMs = 5000;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

SkinWindowOptions WithCaptionButtons() {
  SkinWindowOptions options;
  options.captionButtonsEnabled = true;
  return options;
}

SIZE ClientSizeOf(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  return {client.right, client.bottom};
}

// The window's last full repaint is done and was for its present size.
bool RepaintedInFull(HWND hwnd) {
  const SkinWindowRecord* r = RecordOf(hwnd);
  const SIZE size = ClientSizeOf(hwnd);
  return r != nullptr && r->backBufferDc != nullptr && !r->needsFullRepaint && r->clientWidth == size.cx &&
         r->clientHeight == size.cy;
}

// A plain window, beside the skinned ones, with an edit the user is typing in.
class Workplace {
 public:
  Workplace() : window_(0, 300, 120, 700, 500) {
    edit_ = CreateWindowExW(0, L"Edit", L"typing", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, window_.hwnd(),
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  HWND hwnd() const { return window_.hwnd(); }
  HWND edit() const { return edit_; }
  // Shown, brought to the front and the caret put in the edit, as a click there would.
  bool TakeFocus() const {
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    SetFocus(edit_);
    return PumpUntil([this] { return GetForegroundWindow() == hwnd() && GetFocus() == edit_; }, kTimeoutMs);
  }

 private:
  TestWindow window_;
  HWND edit_ = nullptr;
};

// A new background, a new size, a hide and show: each repaints the skinned window in full,
// and none may take the focus from the window the user types in. The window keeps its
// rounded region, sized to its client area.
TEST(SkinnedWindowFocusTest, FullRepaintLeavesTheFocusWhereItWas) {
  TestWindow skinned(WS_MINIMIZEBOX, kWidth, kHeight - 1, 100, 100);
  ASSERT_GT(SkinTopLevelWindow(skinned.hwnd(), WithCaptionButtons()), 0);
  // The skin takes the first size change of the run for the one that comes with creation and
  // repaints nothing for it: it is made here, before anything is shown.
  SetWindowPos(skinned.hwnd(), nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(skinned.hwnd(), SW_SHOWNOACTIVATE);
  ASSERT_TRUE(PumpUntil([&] { return RepaintedInFull(skinned.hwnd()); }, kTimeoutMs));
  Workplace work;
  ASSERT_TRUE(work.TakeFocus());

  const std::vector<unsigned char> picture =
      MakePicture(64, 64, [](int x, int y) { return static_cast<Gdiplus::ARGB>(0xFF000000 | (x * 4) << 16 | y * 4); });
  const struct {
    const char* name;
    std::function<void()> cause;
  } cases[] = {
      {"new background", [&] { SetWindowBackground(skinned.hwnd(), picture); }},
      {"new size",
       [&] {
         SetWindowPos(skinned.hwnd(), nullptr, 0, 0, kWidth + 40, kHeight + 20,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
      {"hidden and shown", [&] {
         ShowWindow(skinned.hwnd(), SW_HIDE);
         ShowWindow(skinned.hwnd(), SW_SHOWNOACTIVATE);
       }},
  };
  for (const auto& c : cases) {
    c.cause();
    ASSERT_TRUE(PumpUntil([&] { return RepaintedInFull(skinned.hwnd()); }, kTimeoutMs)) << c.name;
    PumpPending();
    EXPECT_EQ(GetForegroundWindow(), work.hwnd()) << c.name;
    EXPECT_EQ(GetFocus(), work.edit()) << c.name;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(skinned.hwnd(), region), COMPLEXREGION) << c.name;
    RECT box = {};
    GetRgnBox(region, &box);
    DeleteObject(region);
    const SIZE size = ClientSizeOf(skinned.hwnd());
    EXPECT_GE(box.right, size.cx) << c.name;
    EXPECT_GE(box.bottom, size.cy) << c.name;
    // Work goes on in the edit: the test's own focus check above would not see a focus taken
    // and given back.
    work.TakeFocus();
  }
}

// What the screen shows of the control, through its own DC.
std::vector<uint32_t> OnScreen(HWND control) {
  RECT client = {};
  GetClientRect(control, &client);
  TestDib screen(client.right, client.bottom);
  HDC dc = GetDC(control);
  BitBlt(screen.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(control, dc);
  GdiFlush();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) pixels.push_back(screen.Rgb(x, y));
  return pixels;
}

// Pixels that clearly differ between two pictures of the same control.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (ColourDistance(a[i], b[i]) > 40) ++count;
  return count;
}

// A hidden window gives its buffers back; shown again without being activated (the user is
// at work elsewhere) it must still draw its labels and group boxes as before, not the bare
// picture behind them.
TEST(SkinnedWindowShowTest, ShownAgainWithoutActivationDrawsLabelsAndGroupBoxes) {
  TestWindow owner(0, kWidth, kHeight, 100, 100);
  ASSERT_GT(SkinTopLevelWindow(owner.hwnd(), WithCaptionButtons()), 0);
  auto child = [&](const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int w, int h) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y, w, h,
                           owner.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  };
  HWND label = child(L"Static", L"Label text", 0, 40, 80, 120, 30);
  HWND box = child(L"Button", L"Group", BS_GROUPBOX, 200, 70, 150, 120);
  ASSERT_TRUE(SkinLabel(label));
  SkinGroupBox(box);
  const HWND controls[] = {label, box};

  ShowWindow(owner.hwnd(), SW_SHOW);
  SetForegroundWindow(owner.hwnd());
  ASSERT_TRUE(PumpUntil([&] { return RepaintedInFull(owner.hwnd()) && !GetUpdateRect(label, nullptr, FALSE) &&
                                     !GetUpdateRect(box, nullptr, FALSE); },
                        kTimeoutMs));
  PumpPending();
  // Drawn: the text and the frame stand out from the window's even grey.
  std::vector<uint32_t> shown[2];
  for (int i = 0; i < 2; ++i) {
    shown[i] = OnScreen(controls[i]);
    const std::vector<uint32_t> grey(shown[i].size(), shown[i][0]);
    ASSERT_GT(Differing(shown[i], grey), 20) << "control " << i;
  }

  ShowWindow(owner.hwnd(), SW_HIDE);
  ASSERT_TRUE(PumpUntil([&] { return RecordOf(owner.hwnd())->backBufferDc == nullptr; }, kTimeoutMs));
  Workplace work;
  ASSERT_TRUE(work.TakeFocus());
  ShowWindow(owner.hwnd(), SW_SHOWNOACTIVATE);
  ASSERT_TRUE(PumpUntil([&] { return RepaintedInFull(owner.hwnd()); }, kTimeoutMs));
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(PumpUntil([&] { return Differing(OnScreen(controls[i]), shown[i]) == 0; }, kTimeoutMs))
        << "control " << i << ": " << Differing(OnScreen(controls[i]), shown[i]) << " pixels differ";
  EXPECT_EQ(GetForegroundWindow(), work.hwnd());
}

}  // namespace
}  // namespace zelvor

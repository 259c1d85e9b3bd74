// Statics of a skinned dialog as the screen shows them, read back through each static's own
// DC: a text drawn black over a white glow on what lies behind it, an icon, and a text of
// nothing but spaces left to the static's own procedure.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialog_test_support.h"
#include "skin/skin_controls.h"
#include "skin/skin_dialog.h"
#include "skin/skin_primitives.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr DWORD kTimeoutMs = 5000;
constexpr WORD kTextId = 101;
constexpr WORD kSpacesId = 102;
constexpr WORD kIconId = 103;
// What the static's own procedure paints, in a colour the skin never uses.
constexpr COLORREF kOwnPaintColor = RGB(255, 0, 255);

// The static's pixels as the screen shows them.
std::vector<uint32_t> ScreenPixels(HWND control, int* width, int* height) {
  RECT client = {};
  GetClientRect(control, &client);
  *width = client.right;
  *height = client.bottom;
  TestDib dib(client.right, client.bottom);
  HDC dc = GetDC(control);
  BitBlt(dib.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(control, dc);
  GdiFlush();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) pixels.push_back(dib.Rgb(x, y));
  return pixels;
}

// What lies behind the static: the picture its painter starts from.
std::vector<uint32_t> BackgroundPixels(HWND control) {
  RECT client = {};
  GetClientRect(control, &client);
  HDC capture = CaptureChildBackground(control, client);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) pixels.push_back(PixelOf(capture, x, y));
  ReleaseMemoryDc(capture);
  return pixels;
}

int Lightness(uint32_t c) { return (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3; }

// Stands in for the static's own procedure under the skin's: its paint into a given DC is a
// plain fill, and it counts those paints.
WNDPROC g_staticProc = nullptr;
std::map<HWND, int> g_ownPaints;

LRESULT CALLBACK OwnPaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT && wParam != 0) {
    ++g_ownPaints[hwnd];
    RECT client = {};
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(kOwnPaintColor);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
    DeleteObject(brush);
    return 0;
  }
  return CallWindowProcW(g_staticProc, hwnd, msg, wParam, lParam);
}

class SkinnedStaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateTemplateDialog(200, 90, {{L"Static", SS_LEFT, L"消息文字", 10, 20, 60, 8, kTextId},
                                             {L"Static", SS_LEFT, L"   ", 10, 40, 60, 10, kSpacesId},
                                             {L"Static", SS_ICON, L"", 100, 20, 20, 20, kIconId}});
    ASSERT_NE(dialog_, nullptr);
    icon_ = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION));
    SendDlgItemMessageW(dialog_, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
    g_ownPaints.clear();
    for (WORD id : {kTextId, kSpacesId}) {
      g_staticProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(GetDlgItem(dialog_, id), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnPaintProc)));
    }
    RECT text = {};
    GetWindowRect(GetDlgItem(dialog_, kTextId), &text);
    systemTextWidth_ = text.right - text.left;
    ASSERT_GT(SkinDialog(dialog_), 0);
    ShowWindow(dialog_, SW_SHOWNOACTIVATE);
    UpdateWindow(dialog_);
    RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpPending();
  }
  void TearDown() override {
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
  }
  HWND Item(WORD id) const { return GetDlgItem(dialog_, id); }

  HWND dialog_ = nullptr;
  HICON icon_ = nullptr;
  int systemTextWidth_ = 0;
};

// Black text on a white halo: dark pixels for the strokes and, around them, pixels lighter
// than what lies behind. The static is as tight around its line as a message box's.
TEST_F(SkinnedStaticTest, TextIsEightPixelsWiderAndCarriesAWhiteGlow) {
  HWND text = Item(kTextId);
  RECT r = {};
  GetWindowRect(text, &r);
  EXPECT_EQ(r.right - r.left, systemTextWidth_ + 8);
  int w = 0;
  int h = 0;
  const std::vector<uint32_t> shown = ScreenPixels(text, &w, &h);
  const std::vector<uint32_t> behind = BackgroundPixels(text);
  ASSERT_EQ(shown.size(), behind.size());
  int dark = 0;
  int glow = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (Lightness(shown[i]) < 60) ++dark;
    if (Lightness(shown[i]) > Lightness(behind[i]) + 20) ++glow;
  }
  EXPECT_GT(dark, 20) << "no text strokes in " << w << "x" << h;
  EXPECT_GT(glow, 20) << "no glow around the text";
  EXPECT_EQ(g_ownPaints[text], 0) << "a text static with text is the skin's to paint";
}

// A text of nothing but spaces has no face of its own: its procedure paints it, over the
// background, and that is what shows.
TEST_F(SkinnedStaticTest, SpaceOnlyTextIsPaintedByItsOwnProcedure) {
  HWND spaces = Item(kSpacesId);
  RedrawWindow(spaces, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GT(g_ownPaints[spaces], 0);
  int w = 0;
  int h = 0;
  const std::vector<uint32_t> shown = ScreenPixels(spaces, &w, &h);
  ASSERT_GT(w, 4);
  EXPECT_EQ(shown[(h / 2) * w + w / 2], 0xFF00FFu);
}

// The icon as DrawIcon puts it at the static's top left, over the background, not the
// dialog's face colour around it.
TEST_F(SkinnedStaticTest, IconIsDrawnOverTheBackground) {
  HWND icon = Item(kIconId);
  int w = 0;
  int h = 0;
  const std::vector<uint32_t> shown = ScreenPixels(icon, &w, &h);
  const std::vector<uint32_t> behind = BackgroundPixels(icon);
  ASSERT_GE(w, 32);
  ASSERT_GE(h, 32);
  TestDib expected(w, h);
  HDC capture = CaptureChildBackground(icon, {0, 0, w, h});
  BitBlt(expected.dc(), 0, 0, w, h, capture, 0, 0, SRCCOPY);
  ReleaseMemoryDc(capture);
  DrawIcon(expected.dc(), 0, 0, icon_);
  GdiFlush();
  int iconPixels = 0;
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t want = expected.Rgb(x, y);
      if (want != behind[y * w + x]) ++iconPixels;
      if (std::abs(Lightness(shown[y * w + x]) - Lightness(want)) > 8) ++wrong;
    }
  EXPECT_GT(iconPixels, 100);
  EXPECT_EQ(wrong, 0);
}

// Text is drawn smoothed: its strokes' edges are grey.
constexpr int kInkLightness = 128;

// The columns that hold ink (dark strokes) in a picture of width w: first and last, or -1, -1.
std::pair<int, int> InkColumns(const std::vector<uint32_t>& pixels, int w) {
  int first = -1;
  int last = -1;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (Lightness(pixels[i]) >= kInkLightness) continue;
    const int x = static_cast<int>(i % static_cast<size_t>(w));
    if (first < 0 || x < first) first = x;
    if (x > last) last = x;
  }
  return {first, last};
}

// The ink of the text as the system writes it in the static's own font, black on white.
std::pair<int, int> SystemInkColumns(HWND control, const wchar_t* text, int w, int h) {
  TestDib dib(w, h);
  RECT all = {0, 0, w, h};
  FillRect(dib.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ previous = SelectObject(dib.dc(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SetTextColor(dib.dc(), 0);
  SetBkMode(dib.dc(), TRANSPARENT);
  TextOutW(dib.dc(), 0, 0, text, lstrlenW(text));
  SelectObject(dib.dc(), previous);
  GdiFlush();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(dib.Rgb(x, y));
  return InkColumns(pixels, w);
}

// A message box sizes its text static to the line the system writes; the skin's glowing text
// must be written in that font, as wide as the system's line, and end inside the static, not
// run off its right edge with its last characters cut away.
TEST(SkinnedMessageBoxTextTest, ShowsTheWholeLineAsWideAsTheSystemWritesIt) {
  const struct {
    const char* gbk;
    const wchar_t* wide;
  } cases[] = {
      {"请输入正确的网址", L"请输入正确的网址"},
      {"注册失败,请你联系管理员QQ12345", L"注册失败,请你联系管理员QQ12345"},
      {"刷新速度太快了，请过一会再刷新吧！", L"刷新速度太快了，请过一会再刷新吧！"},
  };
  constexpr int kMessageBoxTextId = 0xFFFF;
  constexpr int kWidthTolerance = 2;
  constexpr int kFadedInAlpha = 240;
  for (const auto& c : cases) {
    BoxThread box(c.gbk, MB_ICONINFORMATION);
    HWND dialog = box.WaitDialog(kTimeoutMs);
    ASSERT_NE(dialog, nullptr);
    HWND text = GetDlgItem(dialog, kMessageBoxTextId);
    int w = 0;
    int h = 0;
    // The box paints on its own thread before it starts to fade in; once it has, its text
    // is on the screen.
    const DWORD start = GetTickCount();
    while (LayeredAlpha(dialog) != kFadedInAlpha && GetTickCount() - start < kTimeoutMs) Sleep(1);
    ASSERT_EQ(LayeredAlpha(dialog), kFadedInAlpha);
    const std::vector<uint32_t> pixels = ScreenPixels(text, &w, &h);
    const std::pair<int, int> shown = InkColumns(pixels, w);
    const std::pair<int, int> system = SystemInkColumns(text, c.wide, w, h);
    ASSERT_GE(system.first, 0);
    ASSERT_GE(shown.first, 0) << "no text shown";
    EXPECT_LT(shown.second, w - 1) << "the text runs to the static's right edge (" << w << " wide)";
    EXPECT_NEAR(shown.second - shown.first, system.second - system.first, kWidthTolerance)
        << "the skin's line is not as wide as the system's: its font is not the static's";
    PressButton(dialog, IDOK);
    box.Join();
  }
}

}  // namespace
}  // namespace zelvor

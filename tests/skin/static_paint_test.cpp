// Statics of a skinned dialog as the screen shows them, read back through each static's own
// DC: a text drawn black over a white glow on what lies behind it, an icon, and a text of
// nothing but spaces left to the static's own procedure.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>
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

}  // namespace
}  // namespace zelvor

/*
 * Gives the edit tests a real window with child controls, and reads back what was painted on them.
 * A test adds its controls, then calls SkinAndShow, which skins the window and pumps messages
 * until the record's back buffer and frame copy exist; entries and pixels are looked up after
 * that. The free functions measure pixels, thumb rows and handle counts on live windows, and send
 * keys through the system's input.
 */
#include "edit_test_support.h"

#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr int kWindowWidth = 520;
constexpr int kWindowHeight = 340;
constexpr int kWindowX = 40;
constexpr int kWindowY = 40;

}  // namespace

void EditWindowTest::SetUp() {
  SetSkinOptions(true, kEditControlAlpha);
  // Real pointer input follows: the pointer starts away from the window.
  MovePointer(kWindowX + kWindowWidth + 100, kWindowY + kWindowHeight + 100);
  window_ = std::make_unique<TestWindow>(0, kWindowWidth, kWindowHeight, kWindowX, kWindowY);
  ASSERT_NE(hwnd(), nullptr);
}

void EditWindowTest::TearDown() {
  // The window goes before the options change, and the messages its destruction leaves behind are
  // handled before the next test.
  window_.reset();
  PumpPending();
  SetSkinOptions(true);
}

HWND EditWindowTest::AddEdit(DWORD style, DWORD exStyle, RECT place, const wchar_t* text, bool visible) {
  return AddChild(L"Edit", (visible ? WS_VISIBLE : 0) | style, exStyle, place, text);
}

HWND EditWindowTest::AddChild(const wchar_t* className, DWORD style, DWORD exStyle, RECT place, const wchar_t* text) {
  return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_CLIPSIBLINGS | style, place.left, place.top,
                         place.right - place.left, place.bottom - place.top, hwnd(), nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void EditWindowTest::SkinAndShow() {
  ASSERT_GT(SkinTopLevelWindow(hwnd(), SkinWindowOptions()), 0);
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
  ASSERT_TRUE(PumpUntil([this] { return record().backBufferDc != nullptr && record().frameCopyDc != nullptr; },
                        kEditTimeoutMs));
  PumpPending();
}

// The index comes from a property on the control, so the edit must have been skinned first.
const EditEntry& EditWindowTest::EntryOf(HWND edit) const {
  return record().edits[static_cast<int>(GetSkinProp(edit, kPropIndex))];
}

namespace {

// Takes over the DC and releases it. The caller's choice of DC sets the origin of p: the window's
// corner, frame included, or the client area's.
uint32_t PixelThrough(HWND control, HDC dc, POINT p) {
  TestDib dib(1, 1);
  BitBlt(dib.dc(), 0, 0, 1, 1, dc, p.x, p.y, SRCCOPY);
  ReleaseDC(control, dc);
  // GDI may batch its calls, so the copy must be flushed before the DIB's memory is read directly.
  GdiFlush();
  return dib.Rgb(0, 0);
}

}  // namespace

uint32_t WindowPixel(HWND control, int x, int y) { return PixelThrough(control, GetWindowDC(control), {x, y}); }

uint32_t ClientPixel(HWND control, POINT p) { return PixelThrough(control, GetDC(control), p); }

void ExpectRoundsLeaveHandlesFlat(const std::function<void()>& round) {
  constexpr int kWarmUpRounds = 10;
  constexpr int kRounds = 1000;
  constexpr int kGdiDrift = 5;
  for (int i = 0; i < kWarmUpRounds; ++i) round();
  // Counting starts after the warm-up, so handles created once and then kept don't look like a
  // leak. One object lost per round would add 1000, far beyond the allowed drift.
  const int gdi = CountGdiObjects();
  const int windows = CountWindows();
  for (int i = 0; i < kRounds; ++i) round();
  EXPECT_LE(CountGdiObjects() - gdi, kGdiDrift);
  EXPECT_EQ(CountWindows(), windows);
}

// Rows that differ from the colour at trackRow count as thumb, so trackRow must lie on bare track.
// Both returned rows are inclusive, and {-1, -1} means that none differed.
std::pair<int, int> PaintedThumbRows(HWND cover, int trackRow) {
  RECT place = {};
  GetWindowRect(cover, &place);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  TestDib dib(width, height);
  HDC dc = GetDC(cover);
  BitBlt(dib.dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(cover, dc);
  GdiFlush();
  // The track's gradient runs across the bar: down the middle column it is one colour.
  const int x = width / 2;
  const uint32_t track = dib.Rgb(x, trackRow);
  std::pair<int, int> rows = {-1, -1};
  // The 17 rows at each end are left out, since the arrows there would count as thumb.
  for (int y = 17; y < height - 17; ++y) {
    if (ColourDistance(dib.Rgb(x, y), track) <= 2) continue;
    if (rows.first < 0) rows.first = y;
    rows.second = y;
  }
  return rows;
}

void ExpectThumbInStep(HWND control, HWND cover, const char* after) {
  SCROLLBARINFO info = {};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(control, OBJID_VSCROLL, &info));
  const int height = info.rcScrollBar.bottom - info.rcScrollBar.top;
  // Picks a track row clear of the thumb: a thumb top of 40 gives row 18 above it, while a top of
  // 17 in a bar 120 high gives row 102 near the lower arrow.
  const int trackRow = info.xyThumbTop > 22 ? 18 : height - 18;
  const auto painted = PaintedThumbRows(cover, trackRow);
  EXPECT_NEAR(painted.first, info.xyThumbTop, 1) << after;
  // xyThumbBottom is the row after the thumb, hence the minus one.
  EXPECT_NEAR(painted.second, info.xyThumbBottom - 1, 1) << after;
}

void PressKey(WORD key) {
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // Sending both events in one call keeps other input from coming between press and release.
  SendInput(2, input, sizeof input[0]);
}

// Blends each channel separately and rounds to the nearest value: black at alpha 80 over white
// gives 255 - 80 = 175, so 0xAFAFAF.
uint32_t Over(uint32_t base, uint32_t colour, int alpha) {
  const auto mix = [&](int shift) {
    const int b = (base >> shift) & 0xFF;
    const int c = (colour >> shift) & 0xFF;
    return static_cast<uint32_t>(b + (c - b) * alpha / 255.0 + 0.5) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

}  // namespace zelvor

// The edit tests' fixture: a shown skinned popup over the tests' even grey background with
// translucent controls (alpha 100, as the client sets it), edits added on it before it is
// skinned, and what the tests read: pixels through a control's own window DC, and the
// painted thumb's extent in a vertical cover.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "skin/skin_registry.h"
#include "skin_window_test_support.h"

namespace zelvor {

constexpr DWORD kEditTimeoutMs = 5000;
constexpr int kEditControlAlpha = 100;
// A 10-pixel tolerance per channel: GDI+ rounds alpha blends its own way.
constexpr int kColourTolerance = 10;

class EditWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An edit on the window (visible unless told), created before Skin().
  HWND AddEdit(DWORD style, DWORD exStyle, RECT place, const wchar_t* text = L"", bool visible = true);
  // A visible child of any class, likewise.
  HWND AddChild(const wchar_t* className, DWORD style, DWORD exStyle, RECT place, const wchar_t* text = L"");
  // Skins the window (its edits with it), shows it and waits for its first paint.
  void SkinAndShow();
  HWND hwnd() const { return window_->hwnd(); }
  SkinWindowRecord& record() const { return *RecordOf(hwnd()); }
  const EditEntry& EntryOf(HWND edit) const;

  std::unique_ptr<TestWindow> window_;
};

// What the screen shows at a point of the control's window, or of its client area
// (0x00RRGGBB).
uint32_t WindowPixel(HWND control, int x, int y);
uint32_t ClientPixel(HWND control, POINT p);
// The rows between the arrows of a vertical cover's middle column that differ from the
// track there (its colour read at trackRow, a row the thumb does not cover): the painted
// thumb's first and last row; {-1, -1} when there is none.
std::pair<int, int> PaintedThumbRows(HWND cover, int trackRow);

// One key pressed and released through SendInput.
void PressKey(WORD key);
// Runs `round` a few times, then a thousand times more: a leak would show once per round,
// so the GDI objects may drift by a few (Wine's own caches) and the windows not at all.
void ExpectRoundsLeaveHandlesFlat(const std::function<void()>& round);
// The control's system thumb and the thumb painted on its vertical cover agree.
void ExpectThumbInStep(HWND control, HWND cover, const char* after);

inline uint32_t Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
// `colour` at `alpha` laid over `base`, channel by channel.
uint32_t Over(uint32_t base, uint32_t colour, int alpha);

// The tests' background grey, the default theme colour (R 34, G 202, B 221), and the white
// veil of the controls over the grey.
constexpr int kGrey = 0x80;
constexpr uint32_t kTheme = 0x22CADD;
const uint32_t kVeil = Over(Rgb(kGrey, kGrey, kGrey), 0xFFFFFF, kEditControlAlpha);

}  // namespace zelvor

// Skinning a "#32770" dialog built from a template: its shape and record, where its caption,
// close button and client area answer the mouse, that a close-button click acts on the release
// only, and which records its push buttons and statics get.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <set>
#include <vector>

#include "dialog_test_support.h"
#include "skin/skin_dialog.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

// In pixels, unlike the template's sizes, so the mouse positions below can be fixed numbers: a
// close button 36 wide starts at 300 - 36 = 264.
constexpr int kDialogWidth = 300;

// The snapshot lists the threads of the whole system, whatever process is passed, so they are
// filtered by owner.
std::set<DWORD> ThreadsOfProcess() {
  std::set<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  THREADENTRY32 entry = {};
  // Thread32First fails unless the size is filled in.
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
  CloseHandle(snapshot);
  return ids;
}

class SkinnedDialogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Some tests destroy the dialog themselves, so the handle may already be dead here.
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
  }
  // A dialog skinned and then sized to kDialogWidth, as a resize would leave it.
  int SkinSized(const std::vector<TemplateControl>& controls = {}) {
    dialog_ = CreateTemplateDialog(150, 80, controls);
    const int index = SkinDialog(dialog_);
    RECT r = {};
    GetWindowRect(dialog_, &r);
    // The size is set after skinning because skinning itself widens the dialog. The height stays
    // as the template gave it.
    SetWindowPos(dialog_, nullptr, 0, 0, kDialogWidth, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    return index;
  }
  // WM_NCHITTEST takes screen coordinates, so the offsets are added to the window's corner. The
  // rectangle is read on each call and follows a moved or resized dialog.
  LRESULT HitAt(int dx, int dy) const {
    RECT r = {};
    GetWindowRect(dialog_, &r);
    return SendMessageW(dialog_, WM_NCHITTEST, 0, MAKELPARAM(r.left + dx, r.top + dy));
  }
  LPARAM ScreenPoint(int dx, int dy) const {
    RECT r = {};
    GetWindowRect(dialog_, &r);
    return MAKELPARAM(r.left + dx, r.top + dy);
  }
  HWND dialog_ = nullptr;
};

// The size before skinning is measured, not assumed, because the template's units depend on the
// font. The left edge must stay put, so the ten extra pixels appear on the right.
TEST_F(SkinnedDialogTest, IsTenPixelsWiderRoundedAndTransparentWithOneCloseButton) {
  dialog_ = CreateTemplateDialog(150, 80);
  RECT before = {};
  GetWindowRect(dialog_, &before);
  const int index = SkinDialog(dialog_);
  ASSERT_GT(index, 0);
  RECT after = {};
  GetWindowRect(dialog_, &after);
  const int w = after.right - after.left;
  const int h = after.bottom - after.top;
  EXPECT_EQ(w, before.right - before.left + 10);
  EXPECT_EQ(h, before.bottom - before.top);
  EXPECT_EQ(after.left, before.left);

  // GetWindowRgn copies into a region that already exists, hence the empty one made here. It
  // returns ERROR for a window without a region, so the assertion also proves that one was set.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(dialog_, region), ERROR);
  // The corners are cut off, the edges between them kept.
  const struct {
    int x, y;
    bool inside;
  } points[] = {{0, 0, false},     {w - 1, 0, false},     {0, h - 1, false},     {w - 1, h - 1, false},
                {w / 2, 0, true},  {0, h / 2, true},      {w - 1, h / 2, true},  {w / 2, h - 1, true},
                {3, 3, true},      {w - 4, h - 4, true}};
  for (const auto& p : points) EXPECT_EQ(PtInRegion(region, p.x, p.y) != FALSE, p.inside) << p.x << "," << p.y;
  DeleteObject(region);

  // Not shown yet, so never painted: fully transparent.
  EXPECT_EQ(LayeredAlpha(dialog_), 0);
  EXPECT_TRUE(GetWindowLongPtrW(dialog_, GWL_STYLE) & WS_SYSMENU);
  const SkinWindowRecord& record = *RecordOf(dialog_);
  EXPECT_EQ(record.captionHeight, 25);
  ASSERT_EQ(record.captionButtons.Count(), 1);
  EXPECT_EQ(record.captionButtons[1].kind, kCaptionClose);
  // The button ends flush with the right edge: its left side is the width less its own 36.
  EXPECT_EQ(record.captionButtonsX, w - 36);
  const Gdiplus::RectF& close = record.captionButtons[1].rect;
  EXPECT_EQ(close.X, w - 36);
  EXPECT_EQ(close.Y, 0);
  EXPECT_EQ(close.Width, 36);
  EXPECT_EQ(close.Height, 22);
  EXPECT_TRUE(record.childrenInstalled);
  // The property carries the record's index as a plain number cast to a handle, not a pointer.
  EXPECT_EQ(GetPropW(dialog_, L"Hw_lbID"), reinterpret_cast<HANDLE>(static_cast<INT_PTR>(index)));
  // A second skinning changes nothing.
  EXPECT_EQ(SkinDialog(dialog_), index);
  // Widening again would give w + 10 here.
  GetWindowRect(dialog_, &before);
  EXPECT_EQ(before.right - before.left, w);
}

TEST_F(SkinnedDialogTest, CaptionCloseButtonAndClientAnswerTheirBands) {
  ASSERT_GT(SkinSized(), 0);
  ASSERT_EQ(RecordOf(dialog_)->captionButtonsX, kDialogWidth - 36);
  // The area that answers as the close button is smaller than its 36 by 22 rectangle. Across, 265
  // and 294 hit it while 264 and 295 are caption; down, rows 4 and 20 hit it while 3 and 21 are
  // caption. Row 25 is still caption and row 26 is client, also below the button.
  const struct {
    int dx, dy;
    LRESULT hit;
  } cases[] = {
      {265, 4, HTCLOSE},   {294, 20, HTCLOSE},   {280, 12, HTCLOSE},   {264, 10, HTCAPTION}, {295, 10, HTCAPTION},
      {280, 3, HTCAPTION}, {280, 21, HTCAPTION}, {280, 22, HTCAPTION}, {280, 25, HTCAPTION}, {280, 26, HTCLIENT},
      {10, 10, HTCAPTION}, {150, 26, HTCLIENT},  {10, 60, HTCLIENT},
  };
  for (const auto& c : cases) EXPECT_EQ(HitAt(c.dx, c.dy), c.hit) << "at +" << c.dx << ",+" << c.dy;
}

TEST_F(SkinnedDialogTest, CloseButtonClosesOnReleaseOnly) {
  ASSERT_GT(SkinSized(), 0);
  SendMessageW(dialog_, WM_NCLBUTTONDOWN, HTCLOSE, ScreenPoint(280, 10));
  EXPECT_EQ(TemplateDialogCloses(dialog_), 0);
  // A press that leaves the button before it is released closes nothing.
  SendMessageW(dialog_, WM_NCLBUTTONUP, HTCAPTION, ScreenPoint(200, 10));
  EXPECT_EQ(TemplateDialogCloses(dialog_), 0);
  ASSERT_TRUE(IsWindow(dialog_));
  // Nor does a release over it of a press begun off the dialog.
  SendMessageW(dialog_, WM_NCLBUTTONUP, HTCLOSE, ScreenPoint(280, 10));
  // This also shows that the abandoned press was forgotten: had it still counted, this release
  // would have closed the dialog.
  EXPECT_EQ(TemplateDialogCloses(dialog_), 0);
  ASSERT_TRUE(IsWindow(dialog_));
  SendMessageW(dialog_, WM_NCLBUTTONDOWN, HTCLOSE, ScreenPoint(280, 10));
  // Sent messages are handled before the call returns, so the window is already gone at the next
  // line without pumping.
  SendMessageW(dialog_, WM_NCLBUTTONUP, HTCLOSE, ScreenPoint(280, 10));
  EXPECT_FALSE(IsWindow(dialog_));
}

TEST_F(SkinnedDialogTest, HoverOverTheCloseButtonMakesItHotAndLeavingMakesItPlain) {
  ASSERT_GT(SkinSized(), 0);
  ShowWindow(dialog_, SW_SHOWNA);
  // The back buffer appears only with a paint, and there is no pixel to compare before that.
  ASSERT_TRUE(PumpUntil([&] { return RecordOf(dialog_)->backBufferDc != nullptr; }, 5000));
  HDC back = RecordOf(dialog_)->backBufferDc;
  const uint32_t plain = PixelOf(back, 282, 6);
  SendMessageW(dialog_, WM_NCMOUSEMOVE, HTCLOSE, ScreenPoint(282, 6));
  EXPECT_TRUE(RecordOf(dialog_)->closeHot);
  // Read straight after the move message, so the handler must have repainted the button into the
  // back buffer before returning.
  const uint32_t hot = PixelOf(back, 282, 6);
  // Redness is measured as red less blue, which ignores a mere change in brightness. If the plain
  // pixel has a difference of 5, the hot one needs more than 25.
  EXPECT_GT(RedOf(hot) - BlueOf(hot), RedOf(plain) - BlueOf(plain) + 20) << std::hex << plain << " " << hot;
  SendMessageW(dialog_, WM_NCMOUSEMOVE, HTCAPTION, ScreenPoint(100, 6));
  EXPECT_FALSE(RecordOf(dialog_)->closeHot);
  // An exact match, with no tolerance: leaving has to paint the very same pixel again.
  EXPECT_EQ(PixelOf(back, 282, 6), plain);
}

// The caption text is drawn dark over the light caption band, left of the close button.
TEST_F(SkinnedDialogTest, PaintShowsTheCaptionTextInTheCaptionBand) {
  ASSERT_GT(SkinSized(), 0);
  ShowWindow(dialog_, SW_SHOWNA);
  ASSERT_TRUE(PumpUntil([&] { return RecordOf(dialog_)->backBufferDc != nullptr; }, 5000));
  PumpPending();
  HDC back = RecordOf(dialog_)->backBufferDc;
  auto darkIn = [&](int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t p = PixelOf(back, x, y);
        // Dark means an average channel below 80: (70, 70, 70) sums to 210 and counts, (100, 100,
        // 100) sums to 300 and does not.
        if (RedOf(p) + GreenOf(p) + BlueOf(p) < 3 * 80) ++dark;
      }
    return dark;
  };
  EXPECT_GT(darkIn(8, 2, 150, 24), 20) << "no caption text";
  // The dialog has no controls, so nothing dark is expected in these rows. The check guards
  // against a threshold that would also count the background.
  EXPECT_EQ(darkIn(8, 40, 150, 60), 0) << "dark pixels below the caption";
}

TEST_F(SkinnedDialogTest, TwoPushButtonsAndAStaticGetTheirRecords) {
  const std::vector<TemplateControl> controls = {
      {L"Button", BS_PUSHBUTTON, L"One", 10, 50, 40, 14, 101},
      {L"Button", BS_DEFPUSHBUTTON, L"Two", 60, 50, 40, 14, 102},
      {L"Static", SS_LEFT, L"Some text", 10, 10, 80, 10, 103},
  };
  dialog_ = CreateTemplateDialog(150, 80, controls);
  HWND one = GetDlgItem(dialog_, 101);
  HWND two = GetDlgItem(dialog_, 102);
  HWND text = GetDlgItem(dialog_, 103);
  // Taken before skinning, because skinning widens the static by 8 pixels.
  RECT textBefore = {};
  GetWindowRect(text, &textBefore);
  const int index = SkinDialog(dialog_);
  ASSERT_GT(index, 0);
  const SkinWindowRecord& record = *RecordOf(dialog_);
  ASSERT_EQ(record.buttons.Count(), 2);
  EXPECT_EQ(record.buttons[1].hwnd, one);  // the initial empty record, reused
  EXPECT_EQ(record.buttons[2].hwnd, two);
  ASSERT_EQ(record.statics.Count(), 1);
  EXPECT_EQ(record.statics[1].hwnd, text);
  EXPECT_EQ(record.statics[1].kind, 1);
  const struct {
    HWND control;
    INT_PTR index;
  } cases[] = {{one, 1}, {two, 2}, {text, 1}};
  // The first property is the control's place in the list for its own kind, which is why the first
  // button and the static both carry 1. The second is the dialog's index, the same for all three,
  // and the third must hold a saved procedure.
  for (const auto& c : cases) {
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropW(c.control, L"Hw_lbID")), c.index);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropW(c.control, L"Hw_FuID")), index);
    EXPECT_NE(GetPropW(c.control, L"Hw_hProc"), nullptr);
  }
  RECT textAfter = {};
  GetWindowRect(text, &textAfter);
  EXPECT_EQ(textAfter.right - textAfter.left, textBefore.right - textBefore.left + 8);
  // The button band reaches 10 pixels above the first button.
  RECT dialogRect = {};
  GetWindowRect(dialog_, &dialogRect);
  RECT oneRect = {};
  GetWindowRect(one, &oneRect);
  // Measured from the dialog's bottom edge: with a bottom at 200 and the button's top at 160, the
  // band is 200 - 160 + 10 = 50 high.
  EXPECT_EQ(record.dialogButtonBandHeight, dialogRect.bottom - oneRect.top + 10);
}

TEST_F(SkinnedDialogTest, StaticKindsAndPlacementsComeFromTheStyle) {
  const std::vector<TemplateControl> controls = {
      {L"Static", SS_ICON, L"", 10, 10, 20, 20, 201},
      {L"Static", SS_BITMAP | SS_CENTERIMAGE, L"", 40, 10, 20, 20, 202},
      {L"Static", SS_BITMAP | SS_RIGHTJUST, L"", 70, 10, 20, 20, 203},
      {L"Static", SS_CENTER, L"text", 10, 40, 40, 10, 204},
  };
  dialog_ = CreateTemplateDialog(150, 80, controls);
  ASSERT_GT(SkinDialog(dialog_), 0);
  const SkinWindowRecord& record = *RecordOf(dialog_);
  // The kind follows the type bits: 1 for text, 2 for a bitmap, 3 for an icon. The placement
  // follows the image flags: 2 for SS_CENTERIMAGE, 1 for SS_RIGHTJUST, 0 with neither. SS_CENTER
  // centres text and is no image flag, so control 204 keeps 0.
  const struct {
    int id, kind, placement;
  } cases[] = {{201, 3, 0}, {202, 2, 2}, {203, 2, 1}, {204, 1, 0}};
  ASSERT_EQ(record.statics.Count(), 4);
  for (const auto& c : cases) {
    // Each entry is found through the control's own property, so the test does not depend on the
    // order in which the statics were recorded.
    const StaticEntry* entry = record.statics.At(static_cast<int>(
        reinterpret_cast<INT_PTR>(GetPropW(GetDlgItem(dialog_, c.id), L"Hw_lbID"))));
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(entry->kind, c.kind) << c.id;
    EXPECT_EQ(entry->imagePlacement, c.placement) << c.id;
  }
}

// The fade-in runs on a thread of the dialog's own; a dialog closed while it fades takes the
// thread with it, so that no later step reaches a window that is gone or the next box given
// the same handle.
TEST_F(SkinnedDialogTest, DialogClosedDuringItsFadeInTakesTheFadeThreadWithIt) {
  ASSERT_GT(SkinSized(), 0);
  // Taken before the dialog is shown, since showing it starts the fade; a thread missing from this
  // set is new.
  const std::set<DWORD> before = ThreadsOfProcess();
  ShowWindow(dialog_, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(PumpUntil([&] { return LayeredAlpha(dialog_) > 0; }, 5000));
  std::vector<HANDLE> started;
  for (DWORD id : ThreadsOfProcess())
    if (!before.count(id))
      if (HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id)) started.push_back(thread);
  ASSERT_FALSE(started.empty());
  // The product is the alpha of the finished fade. At or above it the thread might have ended by
  // itself, and the test would prove nothing.
  ASSERT_LT(LayeredAlpha(dialog_), kDialogFadeSteps * kDialogFadeAlphaStep);
  DestroyWindow(dialog_);
  for (HANDLE thread : started) {
    // A zero timeout only asks whether the thread has already ended, so it must be over by the
    // time DestroyWindow returns, not merely soon after.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    CloseHandle(thread);
  }
}

}  // namespace
}  // namespace zelvor

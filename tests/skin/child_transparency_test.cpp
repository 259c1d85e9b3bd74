// Controls that look transparent: the background captured behind a control comes from its
// owner's back buffer (tinted by a container's face), a finished control image lands in the
// owner's frame copy, and the capture/release round leaves no GDI object behind.
#include <gtest/gtest.h>

#include "skin/skin_primitives.h"
#include "skin_test_windows.h"
#include "test_support.h"

namespace zelvor {
namespace {

// A back buffer whose every pixel names its place: red = x, green = y.
constexpr uint32_t PlaceColor(int x, int y) { return 0xFF000000u | (x << 16) | (y << 8); }

// GetPixel gives 0x00BBGGRR, reordered here to match PlaceColor, with alpha forced to 0xFF:
// comparisons through this function say nothing about the alpha in the bitmap. GdiFlush first
// completes drawing the thread still has batched.
uint32_t PixelOf(HDC dc, int x, int y) {
  GdiFlush();
  COLORREF c = GetPixel(dc, x, y);
  return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Gives the window's record a 200 by 120 back buffer that encodes coordinates and a frame copy
// left as created, so a test can tell from a pixel's colour which place it was copied from. Both
// coordinates stay below 256 and so fit in a colour byte each.
class ChildTransparencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateTestSkinWindow(200, 120, 1);
    ASSERT_NE(window_.hwnd, nullptr);
    record_ = RecordOfWindow(window_.hwnd);
    ASSERT_NE(record_, nullptr);
    record_->backBufferDc = CreateMemoryDc32(200, 120);
    record_->frameCopyDc = CreateMemoryDc32(200, 120);
    void* bits = nullptr;
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(record_->backBufferDc, OBJ_BITMAP));
    DIBSECTION section = {};
    GetObjectW(bitmap, sizeof section, &section);
    bits = section.dsBm.bmBits;
    auto* pixels = static_cast<uint32_t*>(bits);
    // Written straight into the DIB's memory, where the last row comes first: place (0, 0) lands
    // at index 119 * 200 = 23800 and (0, 119) at index 0.
    for (int y = 0; y < 120; ++y)  // bottom-up rows
      for (int x = 0; x < 200; ++x) pixels[(119 - y) * 200 + x] = PlaceColor(x, y);
  }
  void TearDown() override {
    // The back buffer here is a registered DC, not the property-tracked one of a painted window.
    ReleaseMemoryDc(record_->backBufferDc);
    record_->backBufferDc = nullptr;
    DestroyWindow(window_.hwnd);
  }

  TestSkinWindow window_;
  SkinWindowRecord* record_ = nullptr;
};

TEST_F(ChildTransparencyTest, CaptureCopiesTheBackBufferBehindTheControl) {
  HWND control = CreateTestChild(window_.hwnd, L"STATIC", 30, 40, 50, 20);
  SetSkinProp(control, kPropOwner, 1);
  struct Case {
    RECT rect;
    POINT firstPlace;
  };
  // The second rectangle starts inside the control: 30 + 5 and 40 + 3 give place (35, 43), and its
  // 20 by 10 size puts the last pixel at (54, 52).
  for (Case c : {Case{{0, 0, 50, 20}, {30, 40}}, Case{{5, 3, 25, 13}, {35, 43}}}) {
    MemoryDcScope capture(CaptureChildBackground(control, c.rect));
    ASSERT_TRUE(capture);
    int w = c.rect.right - c.rect.left, h = c.rect.bottom - c.rect.top;
    EXPECT_EQ(PixelOf(capture.Get(), 0, 0), PlaceColor(c.firstPlace.x, c.firstPlace.y));
    EXPECT_EQ(PixelOf(capture.Get(), w - 1, h - 1), PlaceColor(c.firstPlace.x + w - 1, c.firstPlace.y + h - 1));
  }
}

TEST_F(ChildTransparencyTest, ControlsInsideAContainerWithAFaceGetItsTint) {
  HWND group = CreateTestChild(window_.hwnd, L"BUTTON", 20, 20, 160, 90);
  HWND inside = CreateTestChild(group, L"STATIC", 10, 30, 40, 20);
  ContainerEntry container;
  container.hwnd = group;
  container.fillColor = 0x0000FF;  // red, opaque
  // Full alpha makes the tint replace the background, so the expected colour is pure red rather
  // than a mix with the place colours.
  container.fillAlpha = 255;
  container.kind = kContainerGroupBox;
  record_->containers[1] = container;
  SetSkinProp(group, kPropOwner, 1);

  MemoryDcScope capture(CaptureChildBackground(inside, {0, 0, 40, 20}));
  ASSERT_TRUE(capture);
  EXPECT_EQ(PixelOf(capture.Get(), 20, 10), 0xFFFF0000u);
  // The group box's face starts 5 pixels below its top: its caption row keeps the window.
  MemoryDcScope top(CaptureChildBackground(group, {0, 0, 160, 90}));
  EXPECT_EQ(PixelOf(top.Get(), 80, 2), PlaceColor(100, 22));
  EXPECT_EQ(PixelOf(top.Get(), 80, 40), 0xFFFF0000u);
}

TEST_F(ChildTransparencyTest, CommitPutsTheControlImageIntoTheFrameCopyAroundItsChildren) {
  HWND control = CreateTestChild(window_.hwnd, L"STATIC", 30, 40, 50, 20);
  HWND grandchild = CreateTestChild(control, L"STATIC", 0, 0, 10, 10);
  SetSkinProp(control, kPropOwner, 1);
  MemoryDib image(50, 20);
  for (int i = 0; i < 50 * 20; ++i) image.Pixels()[i] = 0xFF00FFFF;
  CommitChildToFrame(control, image.Dc());
  // (40, 55) is the control's own point (10, 15), just outside the 10 by 10 grandchild; (35, 45)
  // is its point (5, 5), inside it.
  EXPECT_EQ(PixelOf(record_->frameCopyDc, 40, 55), 0xFF00FFFFu);
  EXPECT_EQ(PixelOf(record_->frameCopyDc, 35, 45), 0xFF000000u);  // under the grandchild: untouched
  EXPECT_EQ(PixelOf(record_->frameCopyDc, 29, 45), 0xFF000000u);  // beside the control: untouched
  DestroyWindow(grandchild);
}

TEST_F(ChildTransparencyTest, PaintFromFrameCopyShowsTheFramePixelsAtTheControlsPlace) {
  HWND control = CreateTestChild(window_.hwnd, L"STATIC", 30, 40, 50, 20);
  SetSkinProp(control, kPropOwner, 1);
  // The frame copy takes over the place colours, so each pixel painted from it names its origin:
  // the corners (0, 0) and (49, 19) must show places (30, 40) and (79, 59).
  BitBlt(record_->frameCopyDc, 0, 0, 200, 120, record_->backBufferDc, 0, 0, SRCCOPY);
  TestDib shown(50, 20);
  PaintFromFrameCopy(control, false, false, shown.dc());
  EXPECT_EQ(shown.Rgb(0, 0), PlaceColor(30, 40) & 0xFFFFFF);
  EXPECT_EQ(shown.Rgb(49, 19), PlaceColor(79, 59) & 0xFFFFFF);
}

TEST_F(ChildTransparencyTest, StaleBackgroundsAreMarkedForTheWindowsOwnRecordOnly) {
  TestSkinWindow other = CreateTestSkinWindow(50, 50, 0);
  SkinWindowRecord* otherRecord = RecordOfWindow(other.hwnd);
  HWND cover = CreateTestChild(window_.hwnd, L"STATIC", 0, 0, 5, 5);
  SetSkinProp(cover, kPropOwner, 1);
  {
    SkinRegistryLock lock;
    SkinAuxiliaryWindows().Append({cover, window_.buttons[0], false});
  }
  record_->labels[1].needsRepaint = false;
  otherRecord->labels[1].needsRepaint = false;

  // With true, the containers are marked stale and their children moved, while the label stays as
  // it was; the call with false below reaches the labels.
  MarkBackgroundsStale(window_.hwnd, true);
  EXPECT_TRUE(record_->containers[1].backgroundStale);
  EXPECT_TRUE(record_->containers[1].childrenMoved);
  EXPECT_FALSE(record_->labels[1].needsRepaint);

  MarkBackgroundsStale(window_.hwnd, false);
  EXPECT_TRUE(record_->labels[1].needsRepaint);
  EXPECT_TRUE(record_->lists[1].needsRepaint);
  EXPECT_TRUE(record_->toolbars[1].needsRepaint);
  EXPECT_FALSE(otherRecord->labels[1].needsRepaint);
  EXPECT_FALSE(otherRecord->containers[1].backgroundStale);
  SkinRegistryLock lock;
  EXPECT_TRUE(SkinAuxiliaryWindows()[1].needsRepaint);
  // The auxiliary list belongs to no single window record, so the entry for this test's cover is
  // removed here rather than left for the next test.
  SkinAuxiliaryWindows().Clear();
  DestroyWindow(other.hwnd);
}

TEST_F(ChildTransparencyTest, CaptureAndReleaseLeaveTheGdiObjectCountFlat) {
  HWND control = CreateTestChild(window_.hwnd, L"STATIC", 30, 40, 50, 20);
  SetSkinProp(control, kPropOwner, 1);
  // Objects made once on first use are created here, before the count is taken, so they are not
  // mistaken for a leak.
  ReleaseMemoryDc(CaptureChildBackground(control, {0, 0, 50, 20}));  // warm-up
  const int before = CountGdiObjects();
  for (int i = 0; i < 1000; ++i) ReleaseMemoryDc(CaptureChildBackground(control, {0, 0, 50, 20}));
  EXPECT_EQ(CountGdiObjects(), before);
}

}  // namespace
}  // namespace zelvor

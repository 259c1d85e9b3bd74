// The window functions the painters place themselves with: child rectangles relative to the
// parent and the owner, DCs with the children clipped out, the round window region, and the
// teardown at exit.
#include <gtest/gtest.h>

#include "resources/builtin_pictures.h"
#include "skin/skin_primitives.h"
#include "skin_test_windows.h"
#include "test_support.h"

namespace zelvor {
namespace {

// Builds a 300 x 200 window holding a bordered panel with a control inside it, fresh for each
// fixture test, so that expected rectangles follow from known offsets. Clipping and regions are
// checked by probing single points, and leaks by comparing GDI object counts. The teardown test
// needs no real window; it empties state shared by the whole process and therefore starts the
// engine again at its end.
bool RectIs(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
  return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

class WindowFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateTestSkinWindow(300, 200, 0);
    ASSERT_NE(window_.hwnd, nullptr);
    // A bordered panel: its client origin lies 1 pixel inside its window rectangle.
    panel_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 30, 200, 100, window_.hwnd,
                             nullptr, nullptr, nullptr);
    control_ = CreateTestChild(panel_, L"STATIC", 10, 5, 40, 20);
  }
  // Destroying the parent also destroys its children, including those a test adds.
  void TearDown() override { DestroyWindow(window_.hwnd); }

  TestSkinWindow window_;
  HWND panel_ = nullptr;
  HWND control_ = nullptr;
};

TEST_F(WindowFunctionsTest, ChildRectanglesAreRelativeToParentAndOwner) {
  // The control's 10,5 offset counts from the panel's client area; the 1-pixel border makes it
  // 11,6 from the panel's window corner.
  EXPECT_TRUE(RectIs(ChildRectInParent(control_), 11, 6, 51, 26));
  EXPECT_TRUE(RectIs(ChildRectInParentClient(control_), 10, 5, 50, 25));
  // Panel offset, border and control offset add up: 20 + 1 + 10 = 31 and 30 + 1 + 5 = 36.
  EXPECT_TRUE(RectIs(ChildRectInOwnerWindow(control_), 31, 36, 71, 56));
  EXPECT_TRUE(RectIs(ChildRectInOwnerClient(control_), 31, 36, 71, 56));
  // A top-level window has no parent to measure against and yields an empty rectangle.
  EXPECT_TRUE(RectIs(ChildRectInParent(window_.hwnd), 0, 0, 0, 0));
  EXPECT_TRUE(RectIs(ChildRectInParentClient(window_.hwnd), 0, 0, 0, 0));
}

TEST_F(WindowFunctionsTest, ClippedDcsLeaveOutTheChildrenTheyShould) {
  HWND skinned = CreateTestChild(window_.hwnd, L"STATIC", 250, 10, 20, 20);
  SetSkinProp(skinned, kPropOwner, 1);
  HWND clickThrough = CreateTestChild(window_.hwnd, L"STATIC", 250, 150, 20, 20);
  MakeLayered(clickThrough, true);
  ASSERT_TRUE(IsClickThrough(clickThrough));
  struct Case {
    bool foreign;
    bool panelClipped, skinnedClipped;
  };
  // The foreign variant clips out children without the owner property, such as the panel, and
  // leaves the marked one paintable.
  for (Case c : {Case{false, true, true}, Case{true, true, false}}) {
    TestDib dib(300, 200);
    SelectClipRgn(dib.dc(), nullptr);
    HDC dc = c.foreign ? GetClippedDcForeign(window_.hwnd, dib.dc()) : GetClippedDc(window_.hwnd, dib.dc());
    ASSERT_EQ(dc, dib.dc());
    EXPECT_EQ(!PtVisible(dc, 25, 35), c.panelClipped);
    EXPECT_EQ(!PtVisible(dc, 255, 15), c.skinnedClipped);
    EXPECT_TRUE(PtVisible(dc, 255, 155));  // click-through children are painted over
    EXPECT_TRUE(PtVisible(dc, 5, 5));
  }
}

TEST_F(WindowFunctionsTest, RoundRegionCutsTheCornersWithoutLeakingRegions) {
  // Applied once before counting, so the baseline already includes the one region the window
  // keeps.
  ApplyRoundRegion(window_.hwnd);
  const int before = CountGdiObjects();
  for (int i = 0; i < 100; ++i) ApplyRoundRegion(window_.hwnd);
  EXPECT_EQ(CountGdiObjects(), before);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window_.hwnd, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_TRUE(PtInRegion(region, 150, 100));
  // Column 299 is the last of the 300, so a region one pixel too narrow fails here.
  EXPECT_TRUE(PtInRegion(region, 299, 100));
  DeleteObject(region);
}

TEST_F(WindowFunctionsTest, TextAndClassNamesComeBackInGbk) {
  SetWindowTextW(panel_, L"\u9762\u677f");  // 面板
  EXPECT_EQ(GetWindowTextAny(panel_), "面板");
  // Class names match without regard to case, but the name comes back as registered, not as passed
  // at creation.
  EXPECT_EQ(GetClassNameText(panel_), "Static");
}

TEST(SkinTeardownTest, TeardownFreesRecordsMemoryDcsAndPicturesAndStartupComesBack) {
  // Counted before anything is created, so the final comparison covers all that follows.
  const int before = CountGdiObjects();
  SkinWindowRecord record;
  record.hwnd = reinterpret_cast<HWND>(0x4321);
  AppendRecord(record);
  ASSERT_NE(CreateMemoryDc32(10, 10), nullptr);
  int width = 0, height = 0;
  ASSERT_TRUE(PictureSize(BuiltinGlyphBytes(kPictureTick), &width, &height));

  SkinTeardown();
  EXPECT_EQ(SkinRecordCount(), 0);
  EXPECT_EQ(MemoryDcCount(), 0);
  EXPECT_EQ(DecodedPictureCount(), 0);
  EXPECT_EQ(gdiplusToken, 0u);
  EXPECT_EQ(CountGdiObjects(), before);

  ASSERT_TRUE(SkinStartup());
  EXPECT_TRUE(PictureSize(BuiltinGlyphBytes(kPictureTick), &width, &height));
  EXPECT_EQ(skinThemeColor, kDefaultSkinThemeColor);
}

}  // namespace
}  // namespace zelvor

// The registry of skinned windows over real windows: removal renumbers the others and their
// children, owners are found through the parent chain, records are copied whole, and a
// second thread may register and remove while the UI thread looks records up.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "skin/skin_registry.h"
#include "skin_test_windows.h"

namespace zelvor {
namespace {

LONG_PTR Prop(HWND hwnd, const wchar_t* name) { return GetSkinProp(hwnd, name); }

// Each test starts from an empty registry, so the first record it adds has index 1. Windows from
// Make are destroyed in TearDown, and their window procedure unregisters them there. A record
// added without such a window has to be unregistered by the test itself, or the final count fails.
class SkinRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SkinRecordCount(), 0); }
  void TearDown() override {
    for (HWND window : windows_)
      if (IsWindow(window)) DestroyWindow(window);
    EXPECT_EQ(SkinRecordCount(), 0);
  }
  TestSkinWindow Make() {
    TestSkinWindow window = CreateTestSkinWindow();
    windows_.push_back(window.hwnd);
    return window;
  }

  std::vector<HWND> windows_;
};

// The three windows take indexes 1, 2 and 3. Once the first is gone, second has to move to 1 and
// third to 2, in the registry and in the properties on the window, its buttons and its label
// alike.
TEST_F(SkinRegistryTest, DestroyingTheFirstOfThreeRenumbersTheOthersAndTheirChildren) {
  TestSkinWindow first = Make(), second = Make(), third = Make();
  ASSERT_EQ(FindSkinWindow(third.hwnd), 3);

  DestroyWindow(first.hwnd);

  EXPECT_EQ(SkinRecordCount(), 2);
  EXPECT_EQ(FindSkinWindow(first.hwnd), 0);
  int expected = 1;
  for (const TestSkinWindow* window : {&second, &third}) {
    EXPECT_EQ(FindSkinWindow(window->hwnd), expected);
    EXPECT_EQ(Prop(window->hwnd, kPropIndex), expected);
    for (HWND button : window->buttons) EXPECT_EQ(Prop(button, kPropOwner), expected);
    EXPECT_EQ(Prop(window->label, kPropOwner), expected);
    // A child's own index in its list is not a registry index and stays.
    EXPECT_EQ(Prop(window->buttons[1], kPropIndex), 2);
    ++expected;
  }
}

// A cover is in none of the record's control lists; it is tied to second only by its auxiliary
// entry and its owner property. When first goes, second drops from index 2 to 1, and the cover's
// property has to follow.
TEST_F(SkinRegistryTest, AuxiliaryWindowsFollowTheControlTheyServe) {
  TestSkinWindow first = Make(), second = Make();
  HWND cover = CreateTestChild(second.hwnd, L"STATIC", 0, 0, 10, 10);
  SetSkinProp(cover, kPropOwner, 2);
  {
    SkinRegistryLock lock;
    SkinAuxiliaryWindows().Append({cover, second.buttons[0], false});
  }
  DestroyWindow(first.hwnd);
  EXPECT_EQ(Prop(cover, kPropOwner), 1);
  // TearDown counts records only, so an entry left in this shared list would go unnoticed into the
  // next test.
  SkinRegistryLock lock;
  SkinAuxiliaryWindows().Clear();
}

TEST_F(SkinRegistryTest, OwnerIsFoundThroughTheParentChain) {
  // This window takes index 1, so that the expected owner is 2 and cannot be mistaken for the
  // first record.
  Make();
  TestSkinWindow owner = Make();
  HWND group = CreateTestChild(owner.hwnd, L"BUTTON", 5, 5, 100, 80);
  HWND inner = CreateTestChild(group, L"STATIC", 5, 5, 20, 20);
  // With no owner property on inner, the 2 expected below can only come from climbing through
  // group to the registered window.
  ASSERT_EQ(Prop(inner, kPropOwner), 0);

  EXPECT_EQ(FindOwningSkinWindow(inner), 2);
  EXPECT_EQ(FindOwningSkinWindow(owner.hwnd), 2);
  EXPECT_EQ(FindSkinWindow(inner), 0);

  HWND stranger = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND strangerChild = CreateTestChild(stranger, L"STATIC", 0, 0, 5, 5);
  EXPECT_EQ(FindOwningSkinWindow(strangerChild), 0);
  EXPECT_EQ(FindOwningSkinWindow(nullptr), 0);
  DestroyWindow(stranger);
}

TEST_F(SkinRegistryTest, AppendKeepsItsOwnCopyOfEverythingTheRecordHolds) {
  SkinWindowRecord source;
  // The handle belongs to no real window; it serves only as the key under which the record is
  // removed at the end.
  source.hwnd = reinterpret_cast<HWND>(0x1234);
  source.captionFontName = "font";
  source.backgroundImage = {1, 2, 3};
  source.captionButtons[1].image = {9, 9};
  source.captionButtons[1].tooltipText = "tip";
  source.statusBarRect = {1, 2, 3, 4};
  GridPiece piece;
  piece.width = 2;
  piece.height = 2;
  piece.png = {7};
  source.frameImage.statePieces[kFrameNormal].push_back(piece);
  int index = AppendRecord(source);
  ASSERT_EQ(index, 1);

  // Every kind of member is changed in place, nested lists and grid pieces included, so any buffer
  // the copy shared with source would show here. The appended caption button leaves source with
  // two entries while the copy must keep one.
  source.captionFontName[0] = 'X';
  source.backgroundImage[0] = 0;
  source.captionButtons[1].image[0] = 0;
  source.captionButtons[1].tooltipText = "changed";
  source.captionButtons.Append(CaptionButton{});
  source.statusBarRect.x = 99;
  source.frameImage.statePieces[kFrameNormal][0].png[0] = 0;

  const SkinWindowRecord* copy = SkinRecordAt(index);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->captionFontName, "font");
  EXPECT_EQ(copy->backgroundImage, (SkinBytes{1, 2, 3}));
  ASSERT_EQ(copy->captionButtons.Count(), 1);
  EXPECT_EQ(copy->captionButtons[1].image, (SkinBytes{9, 9}));
  EXPECT_EQ(copy->captionButtons[1].tooltipText, "tip");
  EXPECT_EQ(copy->statusBarRect.x, 1);
  EXPECT_EQ(copy->frameImage.statePieces[kFrameNormal][0].png[0], 7);
  // A record nobody's window holds goes the way a destroyed window's does.
  UnregisterSkinWindow(source.hwnd);
}

TEST_F(SkinRegistryTest, NewRecordListsHoldOneEmptyEntry) {
  SkinWindowRecord record;
  EXPECT_EQ(record.buttons.Count(), 1);
  EXPECT_EQ(record.containers.Count(), 1);
  EXPECT_EQ(record.captionButtons.Count(), 1);
  // Lists count from 1. The entry a new list starts with has no handle, so it is handed out first;
  // once it has one, the next call has to append and returns 2.
  EXPECT_EQ(TakeEmptyOrAppend(record.buttons), 1);
  record.buttons[1].hwnd = reinterpret_cast<HWND>(1);
  EXPECT_EQ(TakeEmptyOrAppend(record.buttons), 2);
}

TEST_F(SkinRegistryTest, LookupsStayConsistentWhileAnotherThreadRegistersAndRemoves) {
  TestSkinWindow a = Make(), b = Make();
  std::atomic<bool> stop{false};
  std::atomic<int> cycles{0};
  std::atomic<int> workerFaults{0};
  std::thread worker([&] {
    while (!stop) {
      TestSkinWindow mine = CreateTestSkinWindow(60, 40, 1);
      if (mine.hwnd == nullptr) ++workerFaults;
      // Removal of an earlier record renumbers the UI thread's windows from here.
      TestSkinWindow second = CreateTestSkinWindow(60, 40, 1);
      // The UI thread's windows hold 1 and 2, so mine takes 3 and second takes 4. Destroying mine
      // first makes second move to 3 in each cycle.
      DestroyWindow(mine.hwnd);
      DestroyWindow(second.hwnd);
      ++cycles;
    }
  });
  int inconsistent = 0;
  for (int i = 0; i < 10000; ++i) {
    // The lock spans the whole pass, because an index and the property compared with it must come
    // from the same numbering; a removal between the two reads would count as an inconsistency.
    SkinRegistryLock lock;
    for (const TestSkinWindow* window : {&a, &b}) {
      int index = FindSkinWindow(window->hwnd);
      if (index < 1 || Prop(window->hwnd, kPropIndex) != index || Prop(window->buttons[0], kPropOwner) != index)
        ++inconsistent;
    }
    for (int r = 1; r <= SkinRecordCount(); ++r) {
      const SkinWindowRecord* record = SkinRecordAt(r);
      if (record == nullptr || Prop(record->hwnd, kPropIndex) != r) ++inconsistent;
    }
    if (i % 100 == 0) std::this_thread::yield();
  }
  stop = true;
  worker.join();
  EXPECT_EQ(inconsistent, 0);
  EXPECT_EQ(workerFaults, 0);
  // Without one full cycle by the worker, the lookups would have met no competing changes and the
  // zero counts would prove nothing.
  EXPECT_GT(cycles, 0);
  EXPECT_EQ(SkinRecordCount(), 2);
  EXPECT_EQ(FindSkinWindow(b.hwnd), 2);
}

TEST(SkinOptionsTest, OptionsTakeTheirDefaultsWhenNotGiven) {
  SetSkinOptions(true, 100);
  EXPECT_TRUE(skinOptions.controlSkinning);
  EXPECT_EQ(skinOptions.controlAlpha, 100);
  EXPECT_TRUE(skinOptions.controlAlphaGiven);
  EXPECT_EQ(skinOptions.option3, 1);
  // An alpha left out is told apart from a given one: the value falls back to 160 and
  // controlAlphaGiven turns false, even though the call before had set 100.
  SetSkinOptions(false, std::nullopt, 0);
  EXPECT_FALSE(skinOptions.controlSkinning);
  EXPECT_EQ(skinOptions.controlAlpha, 160);
  EXPECT_FALSE(skinOptions.controlAlphaGiven);
  EXPECT_EQ(skinOptions.option3, 0);
  // The options are global, so control skinning is switched on again for the tests that run after
  // this one.
  SetSkinOptions(true);
}

}  // namespace
}  // namespace zelvor

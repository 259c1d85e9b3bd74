// Registering containers: once per owner whatever the calls, the controls nested in a group
// box found through it, and the container list renumbered when one goes.
#include <gtest/gtest.h>

#include <windows.h>

#include "container_test_support.h"
#include "skin/skin_containers.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

// The system procedure is read before the first call, because afterwards only the saved property
// still holds it. Finding it there after two calls shows that the second call did not subclass
// again; that would have saved ContainerWndProc as its own predecessor.
TEST(ContainerInstallTest, SkinningAGroupBoxTwiceRegistersItOnce) {
  SkinnedOwner owner;
  HWND box = owner.AddChild(L"Button", L"Box", BS_GROUPBOX, 20, 40, 200, 100);
  const auto systemProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(box, GWLP_WNDPROC));
  SkinGroupBox(box);
  SkinGroupBox(box);
  EXPECT_EQ(owner.record().containers.Count(), 1);
  EXPECT_EQ(owner.record().containers[1].hwnd, box);
  EXPECT_EQ(owner.record().containers[1].kind, kContainerGroupBox);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(box, GWLP_WNDPROC)), &ContainerWndProc);
  EXPECT_EQ(GetSkinPropHandle<WNDPROC>(box, kPropPreviousProc), systemProc);
}

TEST(ContainerInstallTest, ControlsInAGroupBoxAreFoundByTheContainerStep) {
  TestWindow window(0, 400, 300);
  HWND box = CreateWindowExW(0, L"Button", L"Box", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 20, 40, 200, 100,
                             window.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND button = CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 20, 60, 24, box,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  // Skinning returns the record's index, which is above 0 on success. The same number is later
  // expected as the button's owner, although the button's parent is the box.
  const int index = SkinTopLevelWindow(window.hwnd(), SkinWindowOptions());
  ASSERT_GT(index, 0);
  EXPECT_EQ(GetSkinProp(button, kPropOwner), 0) << "the window's own pass sees direct children only";
  SkinGroupBox(box);
  EXPECT_EQ(GetSkinProp(button, kPropOwner), index);
  const SkinWindowRecord& record = *RecordOf(window.hwnd());
  const int entry = static_cast<int>(GetSkinProp(button, kPropIndex));
  // The property is checked against the list before it is used as an index, so a wrong number ends
  // the test here instead of reading a missing entry.
  ASSERT_TRUE(record.buttons.Has(entry));
  EXPECT_EQ(record.buttons[entry].hwnd, button);
}

TEST(ContainerInstallTest, RemovingAContainerRenumbersTheOthers) {
  SkinnedOwner owner;
  HWND boxes[3];
  for (int i = 0; i < 3; ++i) {
    // The boxes start at x = 10, 130 and 250 and are 110 wide, so they do not overlap.
    boxes[i] = owner.AddChild(L"Button", L"Box", BS_GROUPBOX, 10 + 120 * i, 40, 110, 80);
    SkinGroupBox(boxes[i]);
  }
  ASSERT_EQ(owner.record().containers.Count(), 3);
  // Destroying the window is enough to drop its entry, with no call to RemoveContainer and no
  // message pumping.
  DestroyWindow(boxes[0]);
  ASSERT_EQ(owner.record().containers.Count(), 2);
  // Entries count from 1, so with boxes[0] gone the number i is both the array index and the
  // expected entry.
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(owner.record().containers[i].hwnd, boxes[i]);
    EXPECT_EQ(GetSkinProp(boxes[i], kPropIndex), i);
  }
  // A container taken out while its window lives gets its own procedure back.
  const WNDPROC systemProc = owner.record().containers[1].previousProc;
  // The procedure had to be copied out beforehand, as boxes[2] moves into entry 1 during this
  // call.
  RemoveContainer(owner.record(), boxes[1]);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(boxes[1], GWLP_WNDPROC)), systemProc);
  EXPECT_EQ(GetSkinProp(boxes[2], kPropIndex), 1);
}

}  // namespace
}  // namespace zelvor

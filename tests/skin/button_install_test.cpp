// Which buttons the skin takes over, and how they enter their owner's button list: the
// first takes the list's initial empty entry, the others follow it, and skinning the same
// window again adds nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "button_test_support.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"
#include "skin_window_test_support.h"

namespace zelvor {
namespace {

LONG_PTR Index(HWND button) { return GetSkinProp(button, kPropIndex); }

// The gallery's push buttons are taken first, in the order of the window's children; the
// check boxes and radio buttons after them.
TEST_F(GalleryTest, ButtonIndexesStartAtTheInitialEmptyEntry) {
  const GalleryButtons& b = buttons();
  const std::vector<HWND> inOrder = {b.push, b.pushHot, b.pushPressed, b.pushFocused, b.pushDisabled, b.defaultPush,
                                     b.check};
  for (size_t i = 0; i < inOrder.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    EXPECT_EQ(Index(inOrder[i]), index);
    ASSERT_NE(record().buttons.At(index), nullptr);
    EXPECT_EQ(record().buttons[index].hwnd, inOrder[i]);
  }
  EXPECT_EQ(record().buttons.Count(), 6 + 12);
  EXPECT_EQ(record().buttons[1].kind, kPushButton);
  EXPECT_EQ(record().buttons[7].kind, kCheckBox);
  EXPECT_EQ(record().buttons[Index(b.radio)].kind, kRadioButton);
}

TEST_F(GalleryTest, SkinningTheWindowAgainAddsNoButton) {
  SkinWindowRecord& owner = *OwningSkinRecord(hwnd());
  const auto procedure = GetWindowLongPtrW(buttons().radio, GWLP_WNDPROC);
  const auto pushStyle = GetWindowLongPtrW(buttons().push, GWL_STYLE);
  InstallChildSkins(owner, hwnd());
  EXPECT_EQ(record().buttons.Count(), 6 + 12);
  EXPECT_EQ(Index(buttons().push), 1);
  EXPECT_EQ(GetWindowLongPtrW(buttons().radio, GWLP_WNDPROC), procedure);
  EXPECT_EQ(GetWindowLongPtrW(buttons().push, GWL_STYLE), pushStyle);
  // Still one procedure in front of the system's: a click reaches the system and comes back.
  SendMessageW(buttons().check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(buttons().check, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// Every button type (the low four style bits): the skin kind it gets, or none when it keeps
// the system look.
TEST(ButtonStyles, OnlyPushCheckAndAutoRadioTypesAreTakenOver) {
  constexpr int kNone = -1;
  const struct {
    LONG type;
    int kind;
  } cases[] = {
      {BS_PUSHBUTTON, kPushButton},  {BS_DEFPUSHBUTTON, kPushButton},  {BS_CHECKBOX, kCheckBox},
      {BS_AUTOCHECKBOX, kCheckBox},  {BS_RADIOBUTTON, kNone},          {BS_3STATE, kNone},
      {BS_AUTO3STATE, kNone},        {BS_GROUPBOX, kNone},             {BS_USERBUTTON, kPushButton},
      {BS_AUTORADIOBUTTON, kRadioButton}, {BS_PUSHBOX, kCheckBox},     {BS_OWNERDRAW, kNone},
      {12, kNone},                   {13, kNone},                      {14, kNone},
      {15, kNone},
  };
  TestWindow window(0, 600, 200);
  std::vector<HWND> controls;
  for (const auto& c : cases) {
    const int n = static_cast<int>(controls.size());
    controls.push_back(CreateWindowExW(0, L"Button", L"x", WS_CHILD | WS_VISIBLE | c.type, 10 + (n % 8) * 70,
                                       40 + (n / 8) * 40, 64, 24, window.hwnd(), nullptr, GetModuleHandleW(nullptr),
                                       nullptr));
    ASSERT_NE(controls.back(), nullptr) << "type " << c.type;
  }
  SkinWindowOptions options;
  ASSERT_GT(SkinTopLevelWindow(window.hwnd(), options), 0);
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "type " << cases[i].type);
    const LONG_PTR index = Index(controls[i]);
    if (cases[i].kind == kNone) {
      EXPECT_EQ(index, 0);
      EXPECT_EQ(GetWindowLongPtrW(controls[i], GWL_STYLE) & BS_TYPEMASK, cases[i].type);
      continue;
    }
    ASSERT_GE(index, 1);
    EXPECT_EQ(RecordOf(window.hwnd())->buttons[static_cast<int>(index)].kind, cases[i].kind);
    // Push buttons become owner-drawn; the others keep their style.
    const LONG expectedType = cases[i].kind == kPushButton ? BS_OWNERDRAW : cases[i].type;
    EXPECT_EQ(GetWindowLongPtrW(controls[i], GWL_STYLE) & BS_TYPEMASK, expectedType);
  }
}

}  // namespace
}  // namespace zelvor

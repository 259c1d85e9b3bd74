// The main window's address list as the client skins it: the skin starts, the window is built
// from its layout and skinned the way the main window skins itself, and the list wears the
// list skin, ready for translucency although the window's background comes later, with its
// painted bar over the system's while the rows overflow and gone when they fit again.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "address_list.h"
#include "control_names.h"
#include "layouts.h"
#include "skin/skin_lists.h"
#include "skin/skin_registry.h"
#include "skin_window_test_support.h"
#include "ui/window_layer.h"
#include "window_skin.h"

namespace zelvor {
namespace {

constexpr DWORD kTimeoutMs = 5000;

// The service's rows: id, address, end seconds, days, status.
std::string ServiceRows(int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) {
    if (i) rows += "\r\n";
    rows += "W" + std::to_string(i + 1) + "ゅhttp://www.example.com/" + std::to_string(i) + "ゅ1797274754ゅ3天ゅ刷流中";
  }
  return rows;
}

class AddressListSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    static const bool started = InitCommonControlsEx(&controls) && InitWindowLayer(GetModuleHandleW(nullptr));
    ASSERT_TRUE(started);
    // As the program starts: the skin first, then the main window, skinned by its created
    // handler before anything else.
    ASSERT_TRUE(StartSkin());
    WindowHandlers handlers = {};
    handlers.created = SkinApplicationWindow;
    window_ = CreateLayoutWindow(kMainWindowLayout, handlers, nullptr);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOW);
    list_ = FindControl(window_, main_window::kAddressList);
    ASSERT_NE(list_, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return RecordOf(window_) && RecordOf(window_)->frameCopyDc != nullptr; }, kTimeoutMs));
    PumpPending();
  }
  void TearDown() override {
    DestroyWindow(window_);
    PumpPending();
    SetSkinOptions(true);
  }

  HWND VerticalCover() const {
    const SkinWindowRecord* record = RecordOf(window_);
    return record->lists[static_cast<int>(GetSkinProp(list_, kPropIndex))].vScrollBar;
  }

  void ShowRows(int count) {
    InsertAddressRows(list_, PrepareAddressRows(ServiceRows(count)));
    UpdateWindow(window_);
    PumpPending();
  }

  HWND window_ = nullptr;
  HWND list_ = nullptr;
};

TEST_F(AddressListSkinTest, TheListWearsTheSkinAndItsBarCoverFollowsTheRows) {
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list_, GWLP_WNDPROC)), &ListControlWndProc);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list_, LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE)
      << "text without a background box";
  HWND cover = VerticalCover();
  ASSERT_NE(cover, nullptr) << "a cover although the empty list shows no bar yet";
  EXPECT_FALSE(IsWindowVisible(cover));

  ShowRows(100);
  ASSERT_TRUE(GetWindowLongPtrW(list_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(IsWindowVisible(cover));
  SCROLLBARINFO bar = {};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetScrollBarInfo(list_, OBJID_VSCROLL, &bar));
  RECT covered = {};
  GetWindowRect(cover, &covered);
  EXPECT_TRUE(EqualRect(&covered, &bar.rcScrollBar)) << "the cover lies over the system's bar";

  ShowRows(2);
  ASSERT_FALSE(GetWindowLongPtrW(list_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(IsWindowVisible(cover)) << "no cover over rows that fit";
}

}  // namespace
}  // namespace zelvor

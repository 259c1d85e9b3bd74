// The tooltip object over a real "ToolTips_class32" window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "skin/skin_tooltip.h"

namespace zelvor {
namespace {

// The owner is created without WS_VISIBLE and stays hidden. Each test gets a new one, and
// destroying it in TearDown also removes the tooltips it owns.
class SkinTooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 10, 10, 320, 240, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(owner_)) DestroyWindow(owner_);
  }

  // What the control holds for the tool: its rectangle and its text.
  bool ReadTool(const SkinTooltip& tip, UINT_PTR id, RECT* rect, std::wstring* text) {
    wchar_t buffer[256] = {};
    TTTOOLINFOW info = {};
    // The V1 size ends the structure at lpszText, leaving out the later fields that older common
    // controls do not accept.
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    info.hwnd = owner_;
    info.uId = id;
    info.lpszText = buffer;
    // The control finds a tool by owner window and id together. A false result means it holds no
    // such tool, which is how the deletion test sees that one is gone.
    if (!SendMessageW(tip.tooltipWindow, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) return false;
    *rect = info.rect;
    // Pointing at buffer again makes the text land there whatever the first message left in the
    // field; 256 is the buffer's length in characters.
    info.lpszText = buffer;
    SendMessageW(tip.tooltipWindow, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
    *text = buffer;
    return true;
  }

  HWND owner_ = nullptr;
};

TEST_F(SkinTooltipTest, BalloonStyleFollowsTheFlagAndTipsAreAtMost600Wide) {
  for (bool balloon : {true, false}) {
    SkinTooltip tip;
    HWND window = tip.Create(owner_, balloon);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tip.GetWindow(), window);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    EXPECT_EQ(lstrcmpiW(className, L"tooltips_class32"), 0);
    LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_EQ((style & TTS_BALLOON) != 0, balloon);
    EXPECT_NE(style & TTS_ALWAYSTIP, 0);
    EXPECT_EQ(SendMessageW(window, TTM_GETMAXTIPWIDTH, 0, 0), 600);
    DestroyWindow(window);
  }
}

TEST_F(SkinTooltipTest, AddToolWithoutARectangleTakesTheOwnersClientArea) {
  SkinTooltip tip;
  ASSERT_NE(tip.Create(owner_, false), nullptr);
  RECT client;
  GetClientRect(owner_, &client);
  // These values differ from the client area, so the comparison after the call shows that AddTool
  // wrote the area it used back to the caller.
  RECT rect = {1, 2, 3, 4};
  EXPECT_TRUE(tip.AddTool(&rect, false, "关闭", 7));
  EXPECT_TRUE(EqualRect(&rect, &client));
  EXPECT_EQ(tip.GetToolCount(), 1);
  RECT held;
  std::wstring text;
  ASSERT_TRUE(ReadTool(tip, 7, &held, &text));
  EXPECT_TRUE(EqualRect(&held, &client));
  EXPECT_EQ(text, L"\u5173\u95ED");  // 关闭, read back as UTF-16
}

TEST_F(SkinTooltipTest, ToolsAreMovedRetextedAndDeletedById) {
  SkinTooltip tip;
  ASSERT_NE(tip.Create(owner_, true), nullptr);
  RECT first = {0, 0, 20, 18}, second = {30, 0, 50, 18};
  ASSERT_TRUE(tip.AddTool(&first, true, "最小化", 1));
  // The second tool stays untouched through the move and the new text, to show later that deletion
  // by id removes only the one named.
  ASSERT_TRUE(tip.AddToolTextCallback(second, 2));
  EXPECT_EQ(tip.GetToolCount(), 2);

  RECT moved = {100, 5, 140, 23};
  tip.NewToolRect(1, moved);
  tip.UpdateTipText(1, "还原");
  RECT held;
  std::wstring text;
  ASSERT_TRUE(ReadTool(tip, 1, &held, &text));
  EXPECT_TRUE(EqualRect(&held, &moved));
  EXPECT_EQ(text, L"\u8FD8\u539F");  // 还原

  tip.DelTool(1);
  EXPECT_EQ(tip.GetToolCount(), 1);
  EXPECT_FALSE(ReadTool(tip, 1, &held, &text));
  // The count alone would not tell which of the two tools was deleted.
  EXPECT_TRUE(ReadTool(tip, 2, &held, &text));
}

// The tooltip belongs to its owner: it must not outlive it as a stray window.
TEST_F(SkinTooltipTest, TooltipGoesWithItsOwner) {
  SkinTooltip tip;
  HWND window = tip.Create(owner_, false);
  ASSERT_NE(window, nullptr);
  // Windows destroys owned windows together with their owner, so this link is what the last check
  // rests on.
  EXPECT_EQ(GetWindow(window, GW_OWNER), owner_);
  DestroyWindow(owner_);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace zelvor

// The main window stays hidden until the login succeeds: it gets its skin once the login
// window is up and has painted, and, should it be shown or filled before then, first.
#include <windows.h>

#include <gtest/gtest.h>

#include "app_windows.h"
#include "program_windows.h"
#include "skin/skin_registry.h"
#include "ui_test_support.h"

namespace zelvor {
namespace {

class HiddenMainWindowTest : public ProgramWindowsTest {};

TEST_F(HiddenMainWindowTest, IsSkinnedOnceTheLoginWindowIsUp) {
  // SetUp ran the program's loop until it was idle, the login window shown.
  EXPECT_TRUE(IsWindowVisible(login_));
  EXPECT_FALSE(IsWindowVisible(main_));
  EXPECT_NE(FindSkinWindow(main_), 0);
}

TEST_F(HiddenMainWindowTest, ShownBeforeItsTurnIsSkinnedFirst) {
  DestroyWindow(login_);
  DestroyWindow(main_);
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the destroyed main window's
  main_ = CreateMainWindow();
  ASSERT_NE(main_, nullptr);
  login_ = LoginWindowHandle();
  // No message has been handled since: the login window has not painted yet.
  EXPECT_EQ(FindSkinWindow(main_), 0);
  ShowMainWindow();
  EXPECT_NE(FindSkinWindow(main_), 0);
  EXPECT_TRUE(IsWindowVisible(main_));
}

}  // namespace
}  // namespace zelvor

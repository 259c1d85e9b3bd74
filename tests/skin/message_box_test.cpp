// The skin's message box, opened on a thread of its own and answered from the test's thread
// as a user would: what the box holds and answers, that it is skinned while it opens and only
// then, and that each box fades in to 240.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "dialog_test_support.h"
#include "skin/skin_dialog.h"
#include "skin_window_test_support.h"

namespace zelvor {
namespace {

constexpr DWORD kTimeoutMs = 10000;
constexpr int kMessageBoxIconId = 1088;
constexpr int kMessageBoxTextId = 0xFFFF;

bool IsSkinned(HWND dialog) { return GetPropW(dialog, L"Hw_hProc") != nullptr && FindSkinWindow(dialog) != 0; }

std::vector<HWND> VisibleButtons(HWND dialog) {
  std::vector<HWND> shown;
  for (HWND button : ChildrenOfClass(dialog, L"Button"))
    if (IsWindowVisible(button)) shown.push_back(button);
  return shown;
}

TEST(SkinnedMessageBoxTest, AnswersTheSystemsButtonLessOne) {
  const struct {
    UINT flags;
    int press;
    size_t buttons;
    int result;
  } cases[] = {
      {MB_ICONINFORMATION, IDOK, 1, 0},
      {MB_OK, IDOK, 1, 0},
      {MB_YESNO, IDYES, 2, 5},
      {MB_YESNO, IDNO, 2, 6},
  };
  for (const auto& c : cases) {
    BoxThread box("消息", c.flags);
    HWND dialog = box.WaitDialog(kTimeoutMs);
    ASSERT_NE(dialog, nullptr) << c.flags;
    EXPECT_TRUE(IsSkinned(dialog));
    EXPECT_EQ(VisibleButtons(dialog).size(), c.buttons) << c.flags;
    if (c.flags == MB_ICONINFORMATION) {
      HWND icon = GetDlgItem(dialog, kMessageBoxIconId);
      ASSERT_NE(icon, nullptr);
      EXPECT_TRUE(IsWindowVisible(icon));
      EXPECT_EQ(SendMessageW(icon, STM_GETICON, 0, 0),
                reinterpret_cast<LRESULT>(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION))));
    }
    PressButton(dialog, c.press);
    EXPECT_EQ(box.Join(), c.result) << "flags " << c.flags << " button " << c.press;
  }
}

// The box the skin makes is the system's box, 10 pixels wider, with its icon and text statics
// and its button in the dialog's lists.
TEST(SkinnedMessageBoxTest, IsTheSystemsBoxTenPixelsWiderWithItsChildrenSkinned) {
  int systemWidth = 0;
  int systemTextWidth = 0;
  std::thread plain([&] {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const DWORD id = GetCurrentThreadId();
    std::thread closer([&] {
      HWND dialog = WaitDialogOfThread(id, kTimeoutMs);
      RECT r = {};
      GetWindowRect(dialog, &r);
      systemWidth = r.right - r.left;
      GetWindowRect(GetDlgItem(dialog, kMessageBoxTextId), &r);
      systemTextWidth = r.right - r.left;
      PressButton(dialog, IDOK);
    });
    MessageBoxW(nullptr, L"消息", L"Zelvor网络", MB_ICONINFORMATION);
    closer.join();
    CloseHandle(done);
  });
  plain.join();
  ASSERT_GT(systemWidth, 0);

  BoxThread box("消息", MB_ICONINFORMATION);
  HWND dialog = box.WaitDialog(kTimeoutMs);
  ASSERT_NE(dialog, nullptr);
  RECT r = {};
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.right - r.left, systemWidth + 10);
  RECT text = {};
  GetWindowRect(GetDlgItem(dialog, kMessageBoxTextId), &text);
  EXPECT_EQ(text.right - text.left, systemTextWidth + 8);
  {
    SkinRegistryLock lock;
    const SkinWindowRecord* record = SkinRecordAt(FindSkinWindow(dialog));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->statics.Count(), 2);  // icon and text
    EXPECT_EQ(record->buttons.Count(), 1);
    RECT button = {};
    GetWindowRect(GetDlgItem(dialog, IDOK), &button);
    EXPECT_EQ(record->dialogButtonBandHeight, r.bottom - button.top + 10);
  }
  PressButton(dialog, IDOK);
  EXPECT_EQ(box.Join(), 0);
}

TEST(SkinnedMessageBoxTest, ADialogOpenedWhileNoBoxOpensStaysUnskinned) {
  BoxThread box("消息", MB_OK);
  HWND boxDialog = box.WaitDialog(kTimeoutMs);
  ASSERT_NE(boxDialog, nullptr);
  // Another thread's box being open does not reach this thread's dialogs.
  HWND dialog = CreateTemplateDialog(150, 80);
  ShowWindow(dialog, SW_SHOW);
  PumpPending();
  EXPECT_FALSE(IsSkinned(dialog));
  EXPECT_EQ(LayeredAlpha(dialog), -1);
  DestroyWindow(dialog);
  PressButton(boxDialog, IDOK);
  EXPECT_EQ(box.Join(), 0);
  EXPECT_EQ(MessageBoxHookOfThisThread(), nullptr);
}

// Read on the box's thread from inside the box's own message loop.
std::atomic<int> g_hookSeenWhileOpen{-1};

void CALLBACK ReadHookWhileOpen(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_hookSeenWhileOpen = MessageBoxHookOfThisThread() != nullptr ? 1 : 0;
}

TEST(SkinnedMessageBoxTest, TheHookGoesWhenTheBoxIsActiveOrWhenTheBoxFailsToOpen) {
  g_hookSeenWhileOpen = -1;
  std::thread opener([] {
    const DWORD id = GetCurrentThreadId();
    std::thread user([id] {
      HWND dialog = WaitDialogOfThread(id, kTimeoutMs);
      const DWORD start = GetTickCount();
      while (g_hookSeenWhileOpen < 0 && GetTickCount() - start < kTimeoutMs) Sleep(1);
      PressButton(dialog, IDOK);
    });
    SetTimer(nullptr, 0, 1, ReadHookWhileOpen);
    EXPECT_EQ(SkinnedMessageBox(nullptr, "消息", MB_OK, "Zelvor网络"), 0);
    user.join();
    EXPECT_EQ(MessageBoxHookOfThisThread(), nullptr);
    // A destroyed owner makes the system refuse the box: no dialog comes to remove the hook.
    HWND gone = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_LT(SkinnedMessageBox(gone, "消息", MB_OK, "Zelvor网络"), 0);
    EXPECT_EQ(MessageBoxHookOfThisThread(), nullptr);
    HWND later = CreateTemplateDialog(150, 80);
    ShowWindow(later, SW_SHOW);
    EXPECT_EQ(GetPropW(later, L"Hw_hProc"), nullptr);
    DestroyWindow(later);
  });
  opener.join();
  EXPECT_EQ(g_hookSeenWhileOpen, 0);
}

// Each box fades in on its own: alpha 0 until painted, then steps of 24 up to 240.
TEST(SkinnedMessageBoxTest, TwoBoxesInARowAreBothSkinnedAndBothFadeInTo240) {
  for (int round = 1; round <= 2; ++round) {
    BoxThread box("消息", MB_ICONINFORMATION);
    const DWORD start = GetTickCount();
    HWND dialog = nullptr;
    while (!(dialog = DialogOfThread(box.ThreadId())) && GetTickCount() - start < kTimeoutMs) Sleep(0);
    ASSERT_NE(dialog, nullptr);
    std::vector<int> seen;
    while (GetTickCount() - start < kTimeoutMs) {
      const int alpha = LayeredAlpha(dialog);
      if (alpha < 0) continue;  // not skinned yet
      if (seen.empty() || alpha != seen.back()) seen.push_back(alpha);
      if (alpha == 240) break;
      Sleep(1);
    }
    EXPECT_TRUE(IsSkinned(dialog)) << "box " << round;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 240) << "box " << round;
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i] % 24, 0) << "box " << round << " step " << i << ": " << seen[i];
      if (i > 0) {
        EXPECT_GT(seen[i], seen[i - 1]) << "box " << round;
      }
    }
    EXPECT_GE(seen.size(), 5u) << "box " << round << ": too few steps seen";
    // The box keeps its place and size after its fade-in.
    RECT r = {};
    GetWindowRect(dialog, &r);
    EXPECT_GT(r.right - r.left, 100);
    PressButton(dialog, IDOK);
    EXPECT_EQ(box.Join(), 0);
  }
}

// Each dialog keeps its own fade: a box opened on a second thread while the first is still up
// fades in too, instead of staying transparent.
TEST(SkinnedMessageBoxTest, TwoBoxesOpenAtOnceOnTwoThreadsBothFadeInTo240) {
  BoxThread first("消息", MB_ICONINFORMATION);
  HWND firstDialog = first.WaitDialog(kTimeoutMs);
  ASSERT_NE(firstDialog, nullptr);
  BoxThread second("消息", MB_ICONINFORMATION);
  HWND secondDialog = second.WaitDialog(kTimeoutMs);
  ASSERT_NE(secondDialog, nullptr);
  const DWORD start = GetTickCount();
  while ((LayeredAlpha(firstDialog) != 240 || LayeredAlpha(secondDialog) != 240) &&
         GetTickCount() - start < 3000)
    Sleep(5);
  EXPECT_EQ(LayeredAlpha(firstDialog), 240);
  EXPECT_EQ(LayeredAlpha(secondDialog), 240);
  PressButton(secondDialog, IDOK);
  PressButton(firstDialog, IDOK);
  EXPECT_EQ(second.Join(), 0);
  EXPECT_EQ(first.Join(), 0);
}

}  // namespace
}  // namespace zelvor

// Many message boxes: opened and closed on a worker thread while this (the UI) thread keeps
// repainting skinned windows and replacing one of them, so that the registry is renumbered
// under the open boxes; and a thousand boxes in a row leave the process's GDI objects,
// windows and hooks as they were.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <thread>

#include "dialog_test_support.h"
#include "skin/skin_dialog.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr DWORD kTimeoutMs = 10000;

// Boxes opened one after the other on one worker thread, each answered by the caller.
class BoxWorker {
 public:
  explicit BoxWorker(int boxes) {
    thread_ = std::thread([this, boxes] {
      threadId_ = GetCurrentThreadId();
      for (int i = 0; i < boxes; ++i) {
        if (SkinnedMessageBox(nullptr, "消息", MB_ICONINFORMATION, "Zelvor网络") != 0) ++wrongResults_;
        if (MessageBoxHookOfThisThread() != nullptr) ++hooksLeft_;
      }
      // A dialog of this thread opened after all those boxes is not skinned.
      HWND later = CreateTemplateDialog(150, 80);
      ShowWindow(later, SW_SHOWNA);
      laterSkinned_ = GetPropW(later, L"Hw_hProc") != nullptr || LayeredAlpha(later) >= 0;
      DestroyWindow(later);
      done_ = true;
    });
    while (threadId_ == 0) Sleep(0);
  }
  ~BoxWorker() {
    if (thread_.joinable()) thread_.join();
  }
  DWORD ThreadId() const { return threadId_; }
  bool Done() const { return done_; }
  void Join() { thread_.join(); }
  int wrongResults() const { return wrongResults_; }
  int hooksLeft() const { return hooksLeft_; }
  bool laterSkinned() const { return laterSkinned_; }

 private:
  std::atomic<DWORD> threadId_{0};
  std::atomic<bool> done_{false};
  std::atomic<int> wrongResults_{0};
  std::atomic<int> hooksLeft_{0};
  std::atomic<bool> laterSkinned_{false};
  std::thread thread_;
};

// Presses OK on the worker's box once it is skinned and visible; true when it pressed.
bool AnswerBox(DWORD threadId, HWND& lastPressed) {
  HWND dialog = DialogOfThread(threadId);
  if (dialog == nullptr || dialog == lastPressed || !IsWindowVisible(dialog) ||
      GetPropW(dialog, L"Hw_hProc") == nullptr)
    return false;
  PressButton(dialog, IDOK);
  lastPressed = dialog;
  return true;
}

// Each registered window's "Hw_lbID" names its own record.
int WrongIndices(HWND a, HWND b, HWND box) {
  SkinRegistryLock lock;
  int wrong = 0;
  for (HWND hwnd : {a, b, box}) {
    if (hwnd == nullptr || !IsWindow(hwnd)) continue;
    const int index = FindSkinWindow(hwnd);
    if (index != 0 && reinterpret_cast<INT_PTR>(GetPropW(hwnd, L"Hw_lbID")) != index) ++wrong;
  }
  return wrong;
}

std::unique_ptr<TestWindow> SkinnedWindow(int x) {
  auto window = std::make_unique<TestWindow>(0, 300, 200, x, 50);
  SkinWindowOptions options;
  options.captionButtonsEnabled = true;
  SkinTopLevelWindow(window->hwnd(), options);
  ShowWindow(window->hwnd(), SW_SHOWNA);
  return window;
}

TEST(MessageBoxThreadsTest, BoxesFromAWorkerWhileTheUiThreadRepaintsAndRenumbers) {
  constexpr int kBoxes = 200;
  constexpr int kReplaceEvery = 10;
  const int recordsBefore = SkinRecordCount();
  auto a = SkinnedWindow(10);
  auto b = SkinnedWindow(350);
  BoxWorker worker(kBoxes);
  HWND lastPressed = nullptr;
  int pressed = 0;
  int wrongIndices = 0;
  const DWORD start = GetTickCount();
  while (!worker.Done()) {
    ASSERT_LT(GetTickCount() - start, 300000u) << "stuck after " << pressed << " boxes";
    RedrawWindow(a->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpPending();
    wrongIndices += WrongIndices(a->hwnd(), b->hwnd(), DialogOfThread(worker.ThreadId()));
    if (!AnswerBox(worker.ThreadId(), lastPressed)) continue;
    // The box's record moves down a place while it is open.
    if (++pressed % kReplaceEvery == 0) b = SkinnedWindow(350);
    wrongIndices += WrongIndices(a->hwnd(), b->hwnd(), lastPressed);
  }
  worker.Join();
  EXPECT_EQ(pressed, kBoxes);
  EXPECT_EQ(worker.wrongResults(), 0);
  EXPECT_EQ(worker.hooksLeft(), 0);
  EXPECT_FALSE(worker.laterSkinned());
  EXPECT_EQ(wrongIndices, 0);
  EXPECT_EQ(SkinRecordCount(), recordsBefore + 2);
  EXPECT_EQ(WrongIndices(a->hwnd(), b->hwnd(), nullptr), 0);
}

void OpenAndAnswer(int boxes) {
  BoxWorker worker(boxes);
  HWND lastPressed = nullptr;
  while (!worker.Done()) {
    if (!AnswerBox(worker.ThreadId(), lastPressed)) Sleep(1);
  }
  worker.Join();
  EXPECT_EQ(worker.hooksLeft(), 0);
  EXPECT_FALSE(worker.laterSkinned());
}

TEST(MessageBoxHandlesTest, AThousandBoxesLeaveGdiObjectsWindowsAndHooksFlat) {
  constexpr int kBoxes = 1000;
  // First-use allocations of the system's message box and of GDI+ (two objects, within the
  // first few dozen boxes).
  OpenAndAnswer(50);
  // The fade threads of the last boxes end within half a second.
  Sleep(500);
  const int gdiBefore = CountGdiObjects();
  const int windowsBefore = CountWindows();
  const int recordsBefore = SkinRecordCount();
  OpenAndAnswer(kBoxes);
  Sleep(500);
  EXPECT_EQ(CountGdiObjects(), gdiBefore);
  EXPECT_EQ(CountWindows(), windowsBefore);
  EXPECT_EQ(SkinRecordCount(), recordsBefore);
}

}  // namespace
}  // namespace zelvor

// The skin's message boxes at the program's end: the thread that ends the program closes the
// boxes other threads wait in, and those threads open no more, so that they can be waited for
// before the skin is torn down. One-way for the process, so a program of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "skin/skin_dialog.h"
#include "skin/skin_registry.h"
#include "skin_window_test_support.h"  // the skin started for the run

namespace zelvor {
namespace {

constexpr DWORD kPatienceMs = 10000;
constexpr DWORD kLookEveryMs = 20;
constexpr int kNotReturned = -2;

struct BoxSearch {
  DWORD thread;
  HWND found;
};

BOOL CALLBACK FindSkinnedBox(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<BoxSearch*>(context);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (GetWindowThreadProcessId(window, nullptr) == search.thread && lstrcmpW(className, L"#32770") == 0 &&
      GetSkinProp(window, kPropPreviousProc) != 0) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// The skinned box open on the thread, or null.
HWND SkinnedBoxOf(DWORD thread) {
  BoxSearch search{thread, nullptr};
  EnumWindows(FindSkinnedBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST(EndSkinnedBoxesTest, TheBoxesOfOtherThreadsCloseAndTheyOpenNoMore) {
  std::atomic<int> first{kNotReturned}, second{kNotReturned};
  std::atomic<DWORD> workerId{0};
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread worker([&] {
    workerId = GetCurrentThreadId();
    first = SkinnedMessageBox(nullptr, "第一个", MB_OK, "Zelvor网络");
    second = SkinnedMessageBox(nullptr, "第二个", MB_OK, "Zelvor网络");
    SetEvent(done);
  });
  // The worker's box, skinned: another thread's window, which sends this one nothing, so it is
  // looked for every few milliseconds.
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  while (workerId == 0 || SkinnedBoxOf(workerId) == nullptr) {
    ASSERT_LT(GetTickCount64(), deadline) << "no skinned box on the worker";
    WaitForSingleObject(done, kLookEveryMs);
  }

  EndSkinnedBoxesOfOtherThreads();
  const bool returned = WaitForSingleObject(done, kPatienceMs) == WAIT_OBJECT_0;
  EXPECT_TRUE(returned) << "the worker still waits in a box";
  EXPECT_NE(first, kNotReturned);
  EXPECT_EQ(second, -1) << "a box opened after the end";
  // Let a worker that failed go, so that the test ends.
  while (!returned && WaitForSingleObject(done, 0) != WAIT_OBJECT_0) {
    if (HWND box = SkinnedBoxOf(workerId)) PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitForSingleObject(done, 100);
  }
  worker.join();
  CloseHandle(done);
}

}  // namespace
}  // namespace zelvor

// The skin's window procedures stand between the system and the program's own, so an
// exception inside one would unwind through the system's frames. Here the skin's own work
// runs out of memory (this test program's allocations fail on demand): the exception must
// stop in the skin's procedure and go to the program's failure routine, and the system's
// call must come back normally.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <new>

#include "common/boundary.h"
#include "skin/top_level_window.h"
#include "skin_window_test_support.h"

namespace {

// Set on a thread, every allocation of this program on it fails as with no memory left.
thread_local bool t_noMemory = false;

}  // namespace

void* operator new(std::size_t size) {
  if (t_noMemory) throw std::bad_alloc();
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace zelvor {
namespace {

int g_failures = 0;

// A long caption, so that every copy of it is allocated rather than held in place.
const wchar_t kLongCaption[] = L"A caption far too long for any string's own small buffer";

class ProcedureBarrierTest : public testing::Test {
 protected:
  void SetUp() override {
    g_failures = 0;
    SetFailureRoutine([] { ++g_failures; });
  }
  void TearDown() override { SetFailureRoutine(nullptr); }

  // Sends the messages with allocations failing; true when every call came back here (an
  // exception that got through would arrive in this function instead).
  static bool SendWithoutMemory(HWND window) {
    bool returned = false;
    try {
      t_noMemory = true;
      SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kLongCaption));
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
      t_noMemory = false;
      returned = true;
    } catch (...) {
      t_noMemory = false;
    }
    return returned;
  }
};

TEST_F(ProcedureBarrierTest, AnExceptionStopsInTheSkinnedWindowsProcedure) {
  TestWindow window(WS_CAPTION | WS_SYSMENU, 400, 300);
  SetWindowTextW(window.hwnd(), kLongCaption);
  SkinWindowOptions options;
  options.captionButtonsEnabled = true;
  options.showCaptionText = true;
  ASSERT_NE(SkinTopLevelWindow(window.hwnd(), options), 0);
  ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
  PumpPending();
  ASSERT_EQ(GetWindowLongPtrW(window.hwnd(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SkinWindowProc));

  EXPECT_TRUE(SendWithoutMemory(window.hwnd())) << "an exception came through the system's call";
  EXPECT_GE(g_failures, 1) << "the failure did not reach the failure routine";
  // Skinned and answering as before once memory is back.
  PumpPending();
  EXPECT_EQ(GetWindowLongPtrW(window.hwnd(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SkinWindowProc));
}

}  // namespace
}  // namespace zelvor

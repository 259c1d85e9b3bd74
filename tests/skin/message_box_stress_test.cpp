// Many message boxes: opened and closed on a worker thread while this (the UI) thread keeps
// repainting skinned windows and replacing one of them, so that the registry is renumbered
// under the open boxes; a thousand boxes in a row leave the process's GDI objects, windows
// and hooks as they were; and the boxes' buttons fade under the pointer while this thread
// fades its own button, each thread's fade ending on its own button.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "dialog_test_support.h"
#include "skin/skin_buttons.h"
#include "skin/skin_dialog.h"
#include "skin/skin_primitives.h"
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

// --- Fades on two threads ------------------------------------------------------------------

// Points this program's imports of user32.dll's `name` at `replacement` and answers what they
// pointed at: the skin's own calls then pass through the test.
void* ReplaceImport(const char* name, void* replacement) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  void* original = nullptr;
  for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name != 0;
       ++module) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + module->Name), "user32.dll") != 0) continue;
    auto* named = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
    auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
    for (; named->u1.AddressOfData != 0; ++named, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(named->u1.Ordinal)) continue;
      const auto* import = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + named->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(import->Name), name) != 0) continue;
      DWORD protection = 0;
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection);
      original = reinterpret_cast<void*>(slot->u1.Function);
      slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
    }
  }
  return original;
}

// Which thread got each window DC still held, and the two ways a thread meddles with another
// thread's fade: releasing a DC it did not get, killing a thread timer that is not its own.
struct ThreadUse {
  std::mutex mutex;
  std::unordered_map<HDC, DWORD> dcGetters;
  std::atomic<int> wrongThreadReleases{0};
  std::atomic<int> failedTimerKills{0};
  decltype(&GetDC) getDc = nullptr;
  decltype(&ReleaseDC) releaseDc = nullptr;
  decltype(&KillTimer) killTimer = nullptr;
};
ThreadUse threadUse;

HDC WINAPI WatchedGetDC(HWND hwnd) {
  HDC dc = threadUse.getDc(hwnd);
  std::lock_guard<std::mutex> lock(threadUse.mutex);
  if (dc != nullptr) threadUse.dcGetters[dc] = GetCurrentThreadId();
  return dc;
}

int WINAPI WatchedReleaseDC(HWND hwnd, HDC dc) {
  {
    std::lock_guard<std::mutex> lock(threadUse.mutex);
    const auto found = threadUse.dcGetters.find(dc);
    if (found != threadUse.dcGetters.end()) {
      if (found->second != GetCurrentThreadId()) ++threadUse.wrongThreadReleases;
      threadUse.dcGetters.erase(found);
    }
  }
  return threadUse.releaseDc(hwnd, dc);
}

BOOL WINAPI WatchedKillTimer(HWND hwnd, UINT_PTR id) {
  const BOOL killed = threadUse.killTimer(hwnd, id);
  if (!killed && hwnd == nullptr) ++threadUse.failedTimerKills;
  return killed;
}

// GetDC, ReleaseDC and KillTimer watched for the object's life.
class ThreadUseWatch {
 public:
  ThreadUseWatch() {
    threadUse.getDc = reinterpret_cast<decltype(&GetDC)>(ReplaceImport("GetDC", reinterpret_cast<void*>(&WatchedGetDC)));
    threadUse.releaseDc =
        reinterpret_cast<decltype(&ReleaseDC)>(ReplaceImport("ReleaseDC", reinterpret_cast<void*>(&WatchedReleaseDC)));
    threadUse.killTimer =
        reinterpret_cast<decltype(&KillTimer)>(ReplaceImport("KillTimer", reinterpret_cast<void*>(&WatchedKillTimer)));
  }
  ~ThreadUseWatch() {
    if (threadUse.getDc) ReplaceImport("GetDC", reinterpret_cast<void*>(threadUse.getDc));
    if (threadUse.releaseDc) ReplaceImport("ReleaseDC", reinterpret_cast<void*>(threadUse.releaseDc));
    if (threadUse.killTimer) ReplaceImport("KillTimer", reinterpret_cast<void*>(threadUse.killTimer));
  }
  bool Watching() const { return threadUse.getDc && threadUse.releaseDc && threadUse.killTimer; }
};

// The screen shows the button as it was last committed to its owner's frame copy: a hot paint
// shows it once its fade has run to the end. Called on the button's thread.
bool ScreenShowsFrame(HWND button) {
  const SkinWindowRecord* owner = OwnerRecordOfChild(button);
  if (owner == nullptr || owner->frameCopyDc == nullptr) return false;
  const RECT place = ChildRectInOwnerClient(button);
  RECT client = {};
  GetClientRect(button, &client);
  for (POINT p : {POINT{client.right / 2, 3}, POINT{6, client.bottom / 2}, POINT{client.right / 2, client.bottom - 3}}) {
    const uint32_t frame = PixelOf(owner->frameCopyDc, place.left + p.x, place.top + p.y);
    if (ColourDistance(ScreenPixelOf(button, p), frame) > 6) return false;
  }
  return true;
}

bool OwnerHasHotChild(HWND button) {
  const SkinWindowRecord* owner = OwnerRecordOfChild(button);
  return owner != nullptr && owner->hotChildIndex != 0;
}

void PointAtClient(HWND hwnd, POINT p) {
  ClientToScreen(hwnd, &p);
  MovePointer(p.x, p.y);
}

// Boxes with three buttons opened one after the other on a worker thread. While a box is open
// the worker's own thread timer, run by the box's message loop, moves the pointer from button
// to button (each entry starts that button's fade, the next cuts it short), then off the
// buttons; it paints one of them hot and waits for that fade to end on the button before it
// answers the box. (That last fade is started by hand: the late leave of the button the pointer
// came from repaints it plain, which ends this thread's running fade.)
class HoveringBoxWorker {
 public:
  static constexpr int kMovesPerBox = 40;
  static constexpr UINT kStepMs = 15;
  static constexpr int kMaxWaitSteps = 200;

  explicit HoveringBoxWorker(int boxes) {
    thread_ = std::thread([this, boxes] {
      worker = this;
      threadId_ = GetCurrentThreadId();
      const UINT_PTR timer = SetTimer(nullptr, 0, kStepMs, &Step);
      for (int i = 0; i < boxes; ++i) {
        phase_ = moves_ = waits_ = 0;
        SkinnedMessageBox(nullptr, "消息", MB_YESNOCANCEL | MB_ICONINFORMATION, "Zelvor网络");
      }
      KillTimer(nullptr, timer);
      done_ = true;
    });
  }
  ~HoveringBoxWorker() {
    if (thread_.joinable()) thread_.join();
  }
  bool Done() const { return done_; }
  void Join() { thread_.join(); }
  int boxFades() const { return boxFades_; }
  int boxFadesCut() const { return boxFadesCut_; }

 private:
  static thread_local HoveringBoxWorker* worker;

  static void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD) { worker->StepOnce(); }

  void StepOnce() {
    HWND dialog = DialogOfThread(GetCurrentThreadId());
    if (dialog == nullptr || !IsWindowVisible(dialog) || GetPropW(dialog, L"Hw_hProc") == nullptr) return;
    const std::vector<HWND> buttons = ChildrenOfClass(dialog, L"Button");
    if (buttons.size() != 3) return;
    HWND last = buttons[1];
    const POINT probe = {ClientCentre(last).x, 3};
    if (phase_ == 0) {  // from button to button
      PointAtClient(buttons[moves_ % 3], ClientCentre(buttons[moves_ % 3]));
      if (++moves_ == kMovesPerBox) phase_ = 1;
    } else if (phase_ == 1) {  // off the buttons, until the last one entered has gone plain
      PointAtClient(dialog, {8, 8});
      if (!OwnerHasHotChild(last) && ++waits_ > 2) phase_ = 2;
    } else if (phase_ == 2) {  // one button painted hot, whose fade must run to its end
      plain_ = ScreenPixelOf(last, probe);
      RepaintButton(last, 0, true);
      waits_ = 0;
      phase_ = 3;
    } else if (phase_ == 3) {
      const bool ended = CurrentButtonFade().window == last && CurrentButtonFade().step == kButtonFadeSteps &&
                         ColourDistance(ScreenPixelOf(last, probe), plain_) >= 12;
      if (!ended && ++waits_ < kMaxWaitSteps) return;
      ++boxFades_;
      if (!ended) ++boxFadesCut_;
      PressButton(dialog, IDCANCEL);
      phase_ = 4;
    }
  }

  static POINT ClientCentre(HWND control) {
    RECT client = {};
    GetClientRect(control, &client);
    return {client.right / 2, client.bottom / 2};
  }

  std::atomic<DWORD> threadId_{0};
  std::atomic<bool> done_{false};
  std::atomic<int> boxFades_{0};
  std::atomic<int> boxFadesCut_{0};
  int phase_ = 0;
  int moves_ = 0;
  int waits_ = 0;
  uint32_t plain_ = 0;
  std::thread thread_;
};
thread_local HoveringBoxWorker* HoveringBoxWorker::worker = nullptr;

// This thread's own skinned window with one push button, clear of the boxes in the middle of
// the screen.
struct WindowWithButton {
  WindowWithButton() : window(0, 300, 200, 10, 50) {
    button = CreateWindowExW(0, L"Button", L"按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40, 60, 120, 32,
                             window.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SkinWindowOptions options;
    options.captionButtonsEnabled = true;
    SkinTopLevelWindow(window.hwnd(), options);
    ShowWindow(window.hwnd(), SW_SHOWNA);
    RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  // The window repainted whole (the button plain), then the button's hot paint, whose fade
  // must end on the hot button however the boxes' buttons fade meanwhile; false if it did not.
  bool RepaintAndFade() {
    RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RepaintButton(button, 0, true);
    return PumpUntil([&] { return ScreenShowsFrame(button); }, 2000);
  }
  TestWindow window;
  HWND button = nullptr;
};

TEST(MessageBoxThreadsTest, BoxButtonsFadeOnAWorkerWhileTheUiThreadFadesItsOwnButton) {
  constexpr int kBoxes = 12;
  ThreadUseWatch watch;
  ASSERT_TRUE(watch.Watching());
  WindowWithButton own;
  ASSERT_NE(OwnerRecordOfChild(own.button), nullptr);
  {
    // The hot paint differs from the plain one where the screen is compared, or the
    // comparisons would prove nothing.
    RECT client = {};
    GetClientRect(own.button, &client);
    const POINT probe = {client.right / 2, 3};
    const uint32_t plain = ScreenPixelOf(own.button, probe);
    RepaintButton(own.button, 0, true);
    const RECT place = ChildRectInOwnerClient(own.button);
    const uint32_t hot = PixelOf(OwnerRecordOfChild(own.button)->frameCopyDc, place.left + probe.x, place.top + probe.y);
    ASSERT_GE(ColourDistance(plain, hot), 12) << std::hex << plain << " " << hot;
    ASSERT_TRUE(PumpUntil([&] { return ScreenShowsFrame(own.button); }, 2000));
  }
  // First uses of the system's box, GDI+ and the fades.
  OpenAndAnswer(50);
  {
    HoveringBoxWorker warmUp(1);
    while (!warmUp.Done()) own.RepaintAndFade();
  }
  threadUse.wrongThreadReleases = 0;
  threadUse.failedTimerKills = 0;
  const int gdiBefore = CountGdiObjects();
  const int windowsBefore = CountWindows();
  const int memoryDcsBefore = MemoryDcCount();

  HoveringBoxWorker worker(kBoxes);
  int ownFades = 0;
  int ownFadesCut = 0;
  const DWORD start = GetTickCount();
  while (!worker.Done()) {
    ASSERT_LT(GetTickCount() - start, 300000u) << "stuck after " << worker.boxFades() << " boxes";
    if (!own.RepaintAndFade()) ++ownFadesCut;
    ++ownFades;
  }
  worker.Join();
  std::printf("%d fades of this thread's button (%d cut short), %d of the boxes' (%d cut short); "
              "%d DCs released on another thread, %d thread timers not killed\n",
              ownFades, ownFadesCut, worker.boxFades(), worker.boxFadesCut(), threadUse.wrongThreadReleases.load(),
              threadUse.failedTimerKills.load());
  EXPECT_GE(ownFades, kBoxes);
  EXPECT_EQ(ownFadesCut, 0);
  EXPECT_EQ(worker.boxFades(), kBoxes);
  EXPECT_EQ(worker.boxFadesCut(), 0);
  EXPECT_EQ(threadUse.wrongThreadReleases, 0);
  EXPECT_EQ(threadUse.failedTimerKills, 0);
  // The boxes' fade-in threads end soon after their boxes.
  EXPECT_TRUE(PumpUntil(
      [&] {
        return CountGdiObjects() == gdiBefore && CountWindows() == windowsBefore && MemoryDcCount() == memoryDcsBefore;
      },
      5000))
      << CountGdiObjects() - gdiBefore << " GDI objects, " << CountWindows() - windowsBefore << " windows, "
      << MemoryDcCount() - memoryDcsBefore << " memory DCs more";
}

}  // namespace
}  // namespace zelvor

/*
 * Builds real popups with child controls and enters them in the skin registry, so that tests can
 * exercise it without painting. CreateTestSkinWindow first makes the windows and fills a record,
 * then appends it and writes the resulting index into the window properties under one registry
 * lock. The window procedure takes the record out again on WM_NCDESTROY, so destroying the window
 * is all the cleanup a test owes.
 */
#include "skin_test_windows.h"

#include <gtest/gtest.h>

#include "skin/skin_primitives.h"

namespace zelvor {

namespace {

constexpr wchar_t kTestWindowClass[] = L"ZelvorSkinTestWindow";

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) UnregisterSkinWindow(hwnd);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The static initialiser runs once even when two threads arrive together, which matters because
// tests also create windows from a worker thread.
void RegisterTestClass() {
  static const bool registered = [] {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kTestWindowClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)registered;
}

class SkinEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(SkinStartup()); }
  void TearDown() override { SkinTeardown(); }
};

::testing::Environment* const skinEnvironment = ::testing::AddGlobalTestEnvironment(new SkinEnvironment);

}  // namespace

HWND CreateTestChild(HWND parent, const wchar_t* className, int x, int y, int width, int height) {
  return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

TestSkinWindow CreateTestSkinWindow(int width, int height, int buttonCount) {
  RegisterTestClass();
  TestSkinWindow window;
  window.hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kTestWindowClass, L"skin test", WS_POPUP, 40, 40, width, height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window.hwnd == nullptr) return window;
  SkinWindowRecord record;
  record.hwnd = window.hwnd;
  record.clientWidth = width;
  record.clientHeight = height;
  // A new list already holds one empty entry. Left in place, it would push the first button to
  // position 2 while its index property, set below, says 1.
  record.buttons.Clear();
  for (int i = 0; i < buttonCount; ++i) {
    HWND button = CreateTestChild(window.hwnd, L"BUTTON", 10 + 40 * i, 10, 30, 20);
    ButtonEntry entry;
    entry.hwnd = button;
    record.buttons.Append(entry);
    window.buttons.push_back(button);
  }
  window.label = CreateTestChild(window.hwnd, L"STATIC", 10, 60, 80, 20);
  record.labels[1].hwnd = window.label;

  // Registration and the properties that name it belong together: a removal on another
  // thread in between would renumber before the window carries its index.
  SkinRegistryLock lock;
  int index = AppendRecord(record);
  SetSkinProp(window.hwnd, kPropIndex, index);
  for (size_t i = 0; i < window.buttons.size(); ++i) {
    SetSkinProp(window.buttons[i], kPropOwner, index);
    SetSkinProp(window.buttons[i], kPropIndex, static_cast<LONG_PTR>(i + 1));
  }
  SetSkinProp(window.label, kPropOwner, index);
  SetSkinProp(window.label, kPropIndex, 1);
  return window;
}

}  // namespace zelvor

/*
 * Keeps one GDI+ session open around the whole test run, and lets tests fill a DIB and measure GDI
 * objects and committed memory. Both measurements cover the whole process, so only the difference
 * between two readings says something about one piece of code.
 */
#include "drawing_test_support.h"

#include <gtest/gtest.h>

namespace zelvor {

namespace {

class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Created here, not as a static object, so that GDI+ starts after static initialisation and
    // TearDown decides when it ends.
    session_ = new GxSession;
    ASSERT_TRUE(session_->IsStarted());
  }
  void TearDown() override { delete session_; }

 private:
  GxSession* session_ = nullptr;
};

::testing::Environment* const gdiplusEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

}  // namespace

void TestDib::Fill(uint32_t rgb) {
  uint32_t* pixels = dib_.Pixels();
  for (int i = 0; i < width() * height(); ++i) pixels[i] = rgb;
}

int CountGdiObjects() {
  DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (count != 0) return static_cast<int>(count);
  // Wine: a handle whose upper word is 0 names table entry (low word) of any generation.
  int live = 0;
  for (ULONG_PTR handle = 1; handle <= 0xFFFF; ++handle)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0) ++live;
  return live;
}

size_t CommittedPrivateBytes() {
  size_t total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
    // Reserved address space, mapped files and loaded modules are left out.
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break;  // the top of the address space
    at = next;
  }
  return total;
}

}  // namespace zelvor

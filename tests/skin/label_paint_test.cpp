// Skinned labels, read back from the owner's frame copy: a long text on one line cut at the
// label's right edge unless the label wraps, plain text unless a glow colour is given, a group
// box's frame under a label kept, and labels without a skinned owner left alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "container_test_support.h"
#include "skin/skin_containers.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr int kLeft = 50, kTop = 80, kWidth = 90, kHeight = 40;

// The rows and the rightmost column where the label's text put ink over its background.
struct Ink {
  int top = kHeight, bottom = -1, right = -1;
};
Ink InkOf(const SkinnedOwner& owner) {
  Ink ink;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (ChannelDistance(owner.Frame(kLeft + x, kTop + y), owner.Back(kLeft + x, kTop + y)) < 60) continue;
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.right = std::max(ink.right, x);
    }
  return ink;
}

TEST(LabelPaintTest, LongTextStaysOnOneLineCutAtTheRightEdgeUnlessWrapped) {
  const struct {
    bool wrap;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    SkinnedOwner owner;
    HWND label = owner.AddChild(L"Static", L"one two three four five six seven eight", 0, kLeft, kTop, kWidth, kHeight);
    LabelOptions options;
    options.wrap = c.wrap;
    ASSERT_TRUE(SkinLabel(label, options));
    PaintLabel(label);
    const Ink ink = InkOf(owner);
    ASSERT_GE(ink.bottom, 0) << "wrap " << c.wrap;
    const int lineHeight = 12 + 4;
    if (c.wrap) {
      EXPECT_GT(ink.bottom - ink.top + 1, lineHeight);
    } else {
      EXPECT_LE(ink.bottom - ink.top + 1, lineHeight);
      EXPECT_GE(ink.right, kWidth - 12);  // within a character of the edge
    }
  }
}

// Pixels where green clearly leads: the glow's colour over the grey background.
int GreenPixels(const SkinnedOwner& owner) {
  int count = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = owner.Frame(kLeft + x, kTop + y);
      if (GreenOf(p) > RedOf(p) + 30 && GreenOf(p) > BlueOf(p) + 30) ++count;
    }
  return count;
}

TEST(LabelPaintTest, GlowOnlyWhenAGlowColourIsGiven) {
  const struct {
    bool glow;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    SkinnedOwner owner;
    HWND label = owner.AddChild(L"Static", L"Glowing", 0, kLeft, kTop, kWidth, kHeight);
    LabelOptions options;
    options.textColor = 0xFF0000;  // blue
    if (c.glow) options.glowColor = 0x00FF00;
    ASSERT_TRUE(SkinLabel(label, options));
    PaintLabel(label);
    EXPECT_GE(InkOf(owner).bottom, 0) << "glow " << c.glow;
    if (c.glow)
      EXPECT_GT(GreenPixels(owner), 20);
    else
      EXPECT_EQ(GreenPixels(owner), 0);
  }
}

// A label reaching over a group box's frame leaves the frame whole.
TEST(LabelPaintTest, GroupBoxFrameShowsThroughALabelOverIt) {
  SkinnedOwner owner;
  HWND box = owner.AddChild(L"Button", L"", BS_GROUPBOX, 40, 60, 100, 100);
  SkinGroupBox(box);
  HWND label = owner.AddChild(L"Static", L"", 0, 50, 80, 120, 20);
  SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(SkinLabel(label));
  PaintLabel(label);
  // The box's outer line (black at 40) runs down its right edge, x = 40 + 99.
  const uint32_t back = owner.Back(139, 90);
  const uint32_t line = ((RedOf(back) * 215 / 255) << 16) | ((GreenOf(back) * 215 / 255) << 8) | (BlueOf(back) * 215 / 255);
  EXPECT_LE(ChannelDistance(owner.Frame(139, 90), line), 6);
}

TEST(LabelPaintTest, LabelWithoutSkinnedOwnerIsLeftAlone) {
  TestWindow plain(0, 200, 100);
  HWND label = CreateWindowExW(0, L"Static", L"x", WS_CHILD, 0, 0, 50, 20, plain.hwnd(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  const LONG_PTR proc = GetWindowLongPtrW(label, GWLP_WNDPROC);
  EXPECT_FALSE(SkinLabel(label));
  EXPECT_EQ(GetWindowLongPtrW(label, GWLP_WNDPROC), proc);
}

}  // namespace
}  // namespace zelvor

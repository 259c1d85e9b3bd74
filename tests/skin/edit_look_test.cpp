// How skinned edits look: the border of each kind in its normal, focused and hot colours over
// the veiled frame band, the client area found beside scroll bars (also of another thickness
// than the usual 17 pixels), the opaque mode, one entry per edit, and the WM_CTLCOLOREDIT
// brushes freed as they are replaced.
#include <gtest/gtest.h>

#include <windows.h>

#include "edit_test_support.h"
#include "skin/skin_controls.h"
#include "skin/skin_edits.h"
#include "skin/skin_primitives.h"
#include "skin/skin_scroll_bars.h"
#include "test_support.h"

namespace zelvor {
namespace {

// Wine takes WS_BORDER off an edit without an edge and draws that line in the client area
// itself, so a line border (kind 1) is shown here on an edit that has a client edge too.
struct BorderCase {
  const char* name;
  DWORD style;
  DWORD exStyle;
  bool focused;
  bool hot;
  POINT at;  // in the edit's window
  uint32_t expected;
};

const BorderCase kBorderCases[] = {
    {"client edge, normal: black at 80", 0, WS_EX_CLIENTEDGE, false, false, {0, 10}, Over(kVeil, 0, 80)},
    {"client edge, focused: theme at 180", 0, WS_EX_CLIENTEDGE, true, false, {0, 10}, Over(kVeil, kTheme, 180)},
    {"client edge, hot: outer white 60 then theme 90", 0, WS_EX_CLIENTEDGE, false, true, {0, 10},
     Over(Over(kVeil, 0xFFFFFF, 60), kTheme, 90)},
    {"client edge, hot: inner theme 180", 0, WS_EX_CLIENTEDGE, false, true, {1, 10}, Over(kVeil, kTheme, 180)},
    {"client edge, hot and focused: still two pixels", 0, WS_EX_CLIENTEDGE, true, true, {1, 10},
     Over(kVeil, kTheme, 180)},
    {"client edge, normal: the band's inner pixel is veil only", 0, WS_EX_CLIENTEDGE, false, false, {1, 10}, kVeil},
    {"WS_BORDER, hot: no two-pixel border", WS_BORDER, WS_EX_CLIENTEDGE, false, true, {1, 10}, kVeil},
    {"WS_BORDER, hot: the line stays black", WS_BORDER, WS_EX_CLIENTEDGE, false, true, {0, 10}, Over(kVeil, 0, 80)},
    {"WS_BORDER, focused: theme at 180", WS_BORDER, WS_EX_CLIENTEDGE, true, false, {0, 10}, Over(kVeil, kTheme, 180)},
    {"window edge counts as an edge: hot", 0, WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, false, true, {1, 10},
     Over(kVeil, kTheme, 180)},
};

TEST_F(EditWindowTest, BorderKindsAndColours) {
  std::vector<HWND> edits;
  int y = 10;
  for (const BorderCase& c : kBorderCases) {
    edits.push_back(AddEdit(ES_AUTOHSCROLL | c.style, c.exStyle, {10, y, 170, y + 25}));
    y += 30;
  }
  SkinAndShow();
  for (size_t i = 0; i < edits.size(); ++i) {
    const BorderCase& c = kBorderCases[i];
    PaintEditFrame(edits[i], c.focused, c.hot);
    const uint32_t seen = WindowPixel(edits[i], c.at.x, c.at.y);
    EXPECT_LE(ColourDistance(seen, c.expected), kColourTolerance)
        << c.name << ": seen 0x" << std::hex << seen << ", expected 0x" << c.expected;
    // The owner's frame copy holds the same band, for whatever paints over it later.
    const RECT place = ChildRectInOwnerWindow(edits[i]);
    const uint32_t kept = PixelOf(record().frameCopyDc, place.left + c.at.x, place.top + c.at.y);
    EXPECT_LE(ColourDistance(kept, c.expected), kColourTolerance) << c.name << ": in the frame copy";
  }
}

// GDI+ leaves alpha 0xFF on the key colour, and TransparentBlt between DIBs copies such
// pixels: the keyed commit must still leave them out.
TEST_F(EditWindowTest, KeyedCommitLeavesTheKeyColourOut) {
  HWND edit = AddEdit(0, WS_EX_CLIENTEDGE, {10, 10, 170, 35});
  SkinAndShow();
  const RECT place = ChildRectInOwnerWindow(edit);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  const uint32_t before = PixelOf(record().frameCopyDc, place.left + 5, place.top + 5);
  HDC image = CreateMemoryDc32(width, height);
  ASSERT_NE(image, nullptr);
  {
    GxGraphics graphics;
    GxSolidBrush key, blue;
    ASSERT_TRUE(graphics.CreateFromHDC(image) && key.CreateSolidFill(0xFFFF00FF) && blue.CreateSolidFill(0xFF0000FF));
    graphics.FillRectangleI(key, 0, 0, width / 2, height);
    graphics.FillRectangleI(blue, width / 2, 0, width - width / 2, height);
  }
  CommitWindowToFrameKeyed(edit, image, 0xFF00FF);
  ReleaseMemoryDc(image);
  EXPECT_EQ(PixelOf(record().frameCopyDc, place.left + 5, place.top + 5), before);
  EXPECT_EQ(PixelOf(record().frameCopyDc, place.right - 5, place.top + 5), 0x0000FFu);
}

TEST_F(EditWindowTest, BorderKindFollowsStyles) {
  HWND line = AddEdit(WS_BORDER, WS_EX_CLIENTEDGE, {10, 10, 170, 35});
  HWND edge = AddEdit(0, WS_EX_DLGMODALFRAME, {10, 40, 170, 65});
  HWND none = AddEdit(0, 0, {10, 70, 170, 95});
  EXPECT_EQ(EditBorderKind(line), kEditLineBorder) << "WS_BORDER wins over an edge";
  EXPECT_EQ(EditBorderKind(edge), kEditEdgeBorder);
  EXPECT_EQ(EditBorderKind(none), kEditNoBorder);
  SkinAndShow();
  // The band as the system's own non-client paint leaves it.
  RedrawWindow(edge, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_LE(ColourDistance(WindowPixel(edge, 0, 10), Over(kVeil, 0, 80)), kColourTolerance);
  EXPECT_LE(ColourDistance(WindowPixel(edge, 1, 10), kVeil), kColourTolerance);
  PaintEditFrame(none, true, true);
  EXPECT_LE(ColourDistance(WindowPixel(none, 0, 10), kVeil), kColourTolerance) << "no line, only the veil";
}

// The veil under the text must sit exactly on the client area, which the system places after
// its frame and before its scroll bars.
void ExpectClientAreaFound(HWND control, bool veiled = true) {
  RECT window = {};
  GetWindowRect(control, &window);
  POINT origin = {0, 0};
  ClientToScreen(control, &origin);
  RECT client = {};
  GetClientRect(control, &client);
  const RECT found = EditClientRectInWindow(control);
  EXPECT_EQ(found.left, origin.x - window.left);
  EXPECT_EQ(found.top, origin.y - window.top);
  EXPECT_EQ(found.right - found.left, client.right);
  EXPECT_EQ(found.bottom - found.top, client.bottom);
  if (!veiled) return;
  // The erased client area is the veiled grey right up to its corner, beside and below the
  // text.
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_LE(ColourDistance(WindowPixel(control, found.left, found.bottom - 1), kVeil), kColourTolerance);
}

TEST_F(EditWindowTest, ClientAreaFoundBesideScrollBars) {
  const struct {
    DWORD style;
    DWORD exStyle;
  } cases[] = {
      {ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE},
      {ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | WS_BORDER, WS_EX_CLIENTEDGE},
      {ES_MULTILINE | WS_VSCROLL, WS_EX_CLIENTEDGE},
      {ES_MULTILINE | WS_HSCROLL, WS_EX_CLIENTEDGE},
      {0, WS_EX_CLIENTEDGE},
      {0, 0},
  };
  std::vector<HWND> edits;
  int y = 10;
  for (const auto& c : cases) {
    edits.push_back(AddEdit(c.style, c.exStyle, {10 + (y / 300) * 250, y % 300, 210 + (y / 300) * 250, y % 300 + 60}));
    y += 65;
  }
  SkinAndShow();
  for (HWND edit : edits) ExpectClientAreaFound(edit);
}

// The system's scroll bars as thick as asked (this process only) while the guard lives.
class ScrollBarThickness {
 public:
  explicit ScrollBarThickness(int pixels) {
    saved_.cbSize = sizeof saved_;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
    NONCLIENTMETRICSW changed = saved_;
    changed.iScrollWidth = changed.iScrollHeight = pixels;
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof changed, &changed, 0);
  }
  ~ScrollBarThickness() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0); }

 private:
  NONCLIENTMETRICSW saved_ = {};
};

// With bars of another thickness the veil still lies on the client area, of edits and lists
// alike, and the painted arrows are as long as the system's.
TEST_F(EditWindowTest, ClientAreaAndArrowsFollowTheScrollBarMetric) {
  constexpr int kThickness = 24;
  ScrollBarThickness thickness(kThickness);
  ASSERT_EQ(GetSystemMetrics(SM_CXVSCROLL), kThickness);
  HWND edit = AddEdit(ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, {10, 10, 210, 130},
                      L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12");
  HWND list = AddChild(L"ListBox", WS_VSCROLL | LBS_DISABLENOSCROLL, WS_EX_CLIENTEDGE, {230, 10, 430, 130});
  SkinAndShow();
  ExpectClientAreaFound(edit);
  ExpectClientAreaFound(list, false);

  HWND cover = EntryOf(edit).vScrollBar;
  ASSERT_NE(cover, nullptr);
  RECT place = {};
  GetWindowRect(cover, &place);
  ASSERT_EQ(place.right - place.left, kThickness) << "the cover lies on the thicker bar";
  PaintVScrollBar(edit, kScrollPartNone, 0);
  const auto hit = [&](int y) { return HitTestVScrollBar(edit, MAKELPARAM(place.left + 5, place.top + y)); };
  EXPECT_EQ(hit(kThickness - 2), kScrollPartFirstArrow) << "near the end of the system's upper arrow";
  EXPECT_EQ(hit(place.bottom - place.top - kThickness + 2), kScrollPartSecondArrow);
}

TEST_F(EditWindowTest, OpaqueModeWithoutAGivenAlpha) {
  HWND edit = AddEdit(ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {10, 10, 170, 35}, L"text");
  SkinAndShow();
  SetSkinOptions(true);
  PaintEditFrame(edit, false, false);
  EXPECT_LE(ColourDistance(WindowPixel(edit, 1, 10), 0xFFFFFF), kColourTolerance) << "the band is opaque white";
  EXPECT_LE(ColourDistance(WindowPixel(edit, 0, 10), Over(0xFFFFFF, 0, 80)), kColourTolerance);
}

TEST_F(EditWindowTest, EachEditIsTakenOnceFromTheEmptyEntry) {
  HWND first = AddEdit(ES_MULTILINE | WS_VSCROLL, WS_EX_CLIENTEDGE, {10, 10, 170, 80});
  HWND second = AddEdit(0, WS_EX_CLIENTEDGE, {10, 90, 170, 115});
  SkinAndShow();
  SkinEditsAndComboBoxes(*OwningSkinRecord(hwnd()), hwnd());
  ASSERT_EQ(record().edits.Count(), 2) << "the initial empty entry taken, no second entry";
  EXPECT_EQ(record().edits[1].hwnd, first);
  EXPECT_EQ(record().edits[2].hwnd, second);
  EXPECT_NE(record().edits[1].vScrollBar, nullptr);
  EXPECT_EQ(record().edits[1].hScrollBar, nullptr);
  EXPECT_EQ(record().edits[2].vScrollBar, nullptr);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(first, GWLP_WNDPROC)), &EditWndProc);
  int covers = 0;
  for (HWND child = GetWindow(hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    covers += GetSkinProp(child, kPropCoveredControl) != 0;
  EXPECT_EQ(covers, 1);
}

// Each WM_CTLCOLOREDIT answer replaces the brush and bitmap of the one before, and the last
// pair goes with the edit.
TEST_F(EditWindowTest, ControlColourBrushesAreReplacedAndFreed) {
  HWND edit = AddEdit(ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {10, 10, 170, 35}, L"text");
  SkinAndShow();
  const auto repaint = [&] { RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); };
  repaint();
  const int before = CountGdiObjects();
  for (int i = 0; i < 300; ++i) repaint();
  EXPECT_LE(CountGdiObjects() - before, 2);
  const auto brush = GetSkinPropHandle<HGDIOBJ>(edit, kPropCtlColorBrush);
  const auto bitmap = GetSkinPropHandle<HGDIOBJ>(edit, kPropCtlColorBitmap);
  ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  ASSERT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
  DestroyWindow(edit);
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(GetObjectType(bitmap), 0u);
}

}  // namespace
}  // namespace zelvor

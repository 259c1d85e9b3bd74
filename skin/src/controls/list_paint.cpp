// What the skin draws of a list control: the frame in its border ring, and the content the
// control paints itself, laid over the owner's veiled picture. Each is composed off screen and
// reaches the screen with one blit.
#include <windows.h>

#include <commctrl.h>

#include <utility>

#include "common/handles.h"
#include "controls/child_entry.h"
#include "controls/child_install.h"
#include "controls/control_canvas.h"
#include "controls/list_kind.h"
#include "skin/skin_edits.h"
#include "skin/skin_lists.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

constexpr int kThemeFrameAlpha = 200;
constexpr int kNormalFrameAlpha = 90;
constexpr float kHotFrameWidth = 2.0f;

struct ListClass {
  const char* name;
  ListKind kind;
};

const ListClass kListClasses[] = {
    {"ListBox", ListKind::kListBox},          {"ComboLBox", ListKind::kComboList},
    {"SysListView32", ListKind::kListView},   {"SysTreeView32", ListKind::kTreeView},
    {"SysIPAddress32", ListKind::kIpAddress}, {"SysDateTimePick32", ListKind::kDateTimePicker},
};

// Hot (with the theme option on): two pixels wide, one pixel in. Otherwise one pixel on the
// edge, the theme colour while focused.
void DrawListFrame(GxGraphics& graphics, SIZE size, bool hot, bool focused) {
  const auto w = static_cast<float>(size.cx);
  const auto h = static_cast<float>(size.cy);
  if (hot && skinOptions.option4 != 0) {
    Outline(graphics, RectanglePath(1, 1, w - 2, h - 2), ToArgb(skinThemeColor, kThemeFrameAlpha), kHotFrameWidth);
    return;
  }
  const Gdiplus::ARGB colour =
      hot || focused ? ToArgb(skinThemeColor, kThemeFrameAlpha) : ToArgb(kBlack, kNormalFrameAlpha);
  Outline(graphics, RectanglePath(0, 0, w - 1, h - 1), colour);
}

// The control's window rectangle in its owner's window coordinates. Use under the registry
// lock.
RECT PlaceInOwner(HWND control, const SkinWindowRecord& owner) {
  RECT place = {};
  RECT ownerWindow = {};
  GetWindowRect(control, &place);
  GetWindowRect(owner.hwnd, &ownerWindow);
  OffsetRect(&place, -ownerWindow.left, -ownerWindow.top);
  return place;
}

// The frame a paint would show now: the state given or recorded, over the owner's picture as
// it is.
std::optional<ListEntry::FrameShown> FrameToShow(HWND list, std::optional<bool> hot, std::optional<bool> focused) {
  SkinRegistryLock lock;
  const auto child = FindRegisteredChild(list, &SkinWindowRecord::lists);
  if (child.entry == nullptr) return std::nullopt;
  ListEntry::FrameShown shown;
  shown.valid = true;
  shown.hot = hot.value_or(child.entry->hot);
  shown.focused = focused.value_or(child.entry->focused);
  shown.place = PlaceInOwner(list, *child.owner);
  shown.ownerPicture = child.owner->pictureGeneration;
  return shown;
}

bool SameFrame(const ListEntry::FrameShown& a, const ListEntry::FrameShown& b) {
  return a.valid && b.valid && a.hot == b.hot && a.focused == b.focused && EqualRect(&a.place, &b.place) &&
         a.ownerPicture == b.ownerPicture;
}

// The owner's frame copy leaves out a dropped list (CommitClientToFrame skips it).
void ShowAndCommit(HWND control, HDC image, HDC dc) {
  const SIZE size = ClientSize(control);
  GetClippedDc(control, dc);
  BitBlt(dc, 0, 0, size.cx, size.cy, image, 0, 0, SRCCOPY);
  CommitClientToFrame(control, image);
}

}  // namespace

ListKind ListKindOf(HWND control) {
  const std::string name = GetClassNameText(control);
  for (const ListClass& c : kListClasses)
    if (lstrcmpiA(name.c_str(), c.name) == 0) return c.kind;
  return ListKind::kOther;
}

bool IsDroppedComboList(HWND control) {
  return ListKindOf(control) == ListKind::kComboList && GetAncestor(control, GA_PARENT) == GetDesktopWindow();
}

bool IsOwnerDrawnListBox(HWND control) {
  const LONG_PTR ownerDrawn = LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE;
  return ListKindOf(control) == ListKind::kListBox && (GetWindowLongPtrW(control, GWL_STYLE) & ownerDrawn) != 0;
}

void PaintListFrame(HWND list, std::optional<bool> hot, std::optional<bool> focused) {
  const std::optional<ListEntry> entry = CopyChildEntry(list, &SkinWindowRecord::lists);
  if (!entry) return;
  if (const std::optional<ListEntry::FrameShown> shown = FrameToShow(list, hot, focused))
    ChangeChildEntry(list, &SkinWindowRecord::lists, [&](ListEntry& e) { e.frameShown = *shown; });
  // A simple combo box's list lies inside its combo box's face, and a borderless list has no
  // ring. The list a drop-down drops has its own frame.
  const bool insideComboBox = ListKindOf(list) == ListKind::kComboList && !IsDroppedComboList(list);
  if (insideComboBox || EditBorderKind(list) == kEditNoBorder) return;
  const SIZE size = WindowSize(list);
  const RECT client = EditClientRectInWindow(list);
  MemoryDcScope image(CaptureChildBackground(list, {0, 0, size.cx, size.cy}));
  if (!image) return;
  {
    GxGraphics graphics;
    if (!graphics.CreateFromHDC(image.Get())) return;
    VeilBorderRing(graphics, size, client);
    DrawListFrame(graphics, size, hot.value_or(entry->hot), focused.value_or(entry->focused));
    // The client area is the control's own: keyed out of the frame copy.
    graphics.SetClipRectI(client.left, client.top, client.right - client.left, client.bottom - client.top);
    graphics.GraphicsClear(ToArgb(kKeyColor));
  }
  if (HDC screen = GetWindowDC(list)) {
    ExcludeClipRect(screen, client.left, client.top, client.right, client.bottom);
    TransparentBlt(screen, 0, 0, size.cx, size.cy, image.Get(), 0, 0, size.cx, size.cy, kKeyColor);
    ReleaseDC(list, screen);
  }
  CommitWindowToFrameKeyed(list, image.Get(), kKeyColor);
}

void RefreshListFrame(HWND list) {
  const std::optional<ListEntry> entry = CopyChildEntry(list, &SkinWindowRecord::lists);
  const std::optional<ListEntry::FrameShown> now = FrameToShow(list, std::nullopt, std::nullopt);
  if (entry && now && SameFrame(entry->frameShown, *now)) return;
  PaintListFrame(list);
}

namespace {

// The owner's picture under the control's client area with the white veil over it, as
// MakeTranslucentBackground makes it, in a registered memory DC of the caller's. The control
// keeps a copy until the owner's picture, its place or the veil changes: the veil is the
// costly part of a scroll.
HDC MakeVeiledClientImage(HWND list) {
  // A dropped list stands wherever it drops: no picture worth keeping.
  if (IsDroppedComboList(list)) return MakeTranslucentBackground(list);
  const RECT client = EditClientRectInWindow(list);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return nullptr;
  RECT place = {};
  unsigned picture = 0;
  HDC kept = nullptr;
  {
    SkinRegistryLock lock;
    const auto child = FindRegisteredChild(list, &SkinWindowRecord::lists);
    if (child.entry == nullptr) return MakeTranslucentBackground(list);
    place = client;
    const RECT window = PlaceInOwner(list, *child.owner);
    OffsetRect(&place, window.left, window.top);
    picture = child.owner->pictureGeneration;
    const ListEntry& e = *child.entry;
    if (e.veilDc != nullptr && EqualRect(&e.veilPlace, &place) && e.veilOwnerPicture == picture &&
        e.veilAlpha == skinOptions.controlAlpha)
      kept = e.veilDc;
  }
  if (kept == nullptr) {
    kept = MakeTranslucentBackground(list);
    if (kept == nullptr) return nullptr;
    HDC replaced = nullptr;
    bool stored = false;
    ChangeChildEntry(list, &SkinWindowRecord::lists, [&](ListEntry& e) {
      replaced = std::exchange(e.veilDc, kept);
      e.veilPlace = place;
      e.veilOwnerPicture = picture;
      e.veilAlpha = skinOptions.controlAlpha;
      stored = true;
    });
    ReleaseMemoryDc(replaced);
    if (!stored) return kept;
  }
  HDC image = CreateMemoryDc32(width, height);
  if (image != nullptr) BitBlt(image, 0, 0, width, height, kept, 0, 0, SRCCOPY);
  return image;
}

}  // namespace

void PaintContentOverVeil(HWND control) {
  MemoryDcScope image(MakeVeiledClientImage(control));
  PaintScope paint(control);
  if (!image || !paint.Dc()) return;
  // The control paints its items into the image: list-view text has no background box, and
  // the erase was skipped, so the veiled picture stays under them.
  PassToPreviousProc(control, WM_PAINT, reinterpret_cast<WPARAM>(image.Get()), 0);
  ShowAndCommit(control, image.Get(), paint.Dc());
}

void PaintTreeOverVeil(HWND tree) {
  const SIZE size = ClientSize(tree);
  MemoryDcScope drawn(CreateMemoryDc32(size.cx, size.cy));
  MemoryDcScope image(MakeVeiledClientImage(tree));
  if (!drawn || !image) return;
  // GDI leaves alpha 0 on the key, so that the keyed copy below skips it between DIBs; the
  // tree's own background fill is the key colour too.
  {
    UniqueBrush key(CreateSolidBrush(kKeyColor));
    const RECT all = {0, 0, size.cx, size.cy};
    FillRect(drawn.Get(), &all, key.Get());
  }
  PassToPreviousProc(tree, WM_PAINT, reinterpret_cast<WPARAM>(drawn.Get()), 0);
  TransparentBlt(image.Get(), 0, 0, size.cx, size.cy, drawn.Get(), 0, 0, size.cx, size.cy, kKeyColor);
  if (HDC dc = GetDC(tree)) {
    ShowAndCommit(tree, image.Get(), dc);
    ReleaseDC(tree, dc);
  }
}

}  // namespace zelvor

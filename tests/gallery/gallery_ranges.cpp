// The gallery's range section: trackbars (plain, hot, at the maximum, with a selection, and
// a vertical one), progress bars (part filled, vertical, empty) and up-down arrows (plain,
// hot, the upper half pressed, horizontal), each in the state its place names.
#include <windows.h>

#include <commctrl.h>

#include "gallery_window.h"
#include "skin/skin_ranges.h"
#include "skin/skin_registry.h"

namespace zelvor {
namespace {

constexpr int kTrackbarWidth = 130;
constexpr int kTrackbarHeight = 30;
constexpr int kCellGap = 8;
// Bands from the top: trackbars 0 to 30, horizontal progress bars 40 to 56, up-down arrows 64 to
// 90, inside a section of 96. The vertical controls take the whole height at the right.
constexpr int kProgressTop = 40;
constexpr int kProgressWidth = 200;
constexpr int kProgressHeight = 16;
constexpr int kUpDownTop = 64;
constexpr int kUpDownWidth = 16;
constexpr int kUpDownHeight = 26;
constexpr int kSectionHeight = 96;
constexpr int kVerticalThickness = 30;
constexpr int kTrackbarMaximum = 10;

RECT Cell(const RECT& area, int x, int y, int width, int height) {
  return {area.left + x, area.top + y, area.left + x + width, area.top + y + height};
}

HWND AddTrackbar(GalleryWindow& gallery, const RECT& place, DWORD style, int position) {
  HWND trackbar = gallery.AddControl(TRACKBAR_CLASSW, "", style | TBS_NOTICKS, place);
  // The range goes first and without a redraw; setting the position then draws both changes at
  // once.
  SendMessageW(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(0, kTrackbarMaximum));
  SendMessageW(trackbar, TBM_SETPOS, TRUE, position);
  return trackbar;
}

HWND AddProgressBar(GalleryWindow& gallery, const RECT& place, DWORD style, int low, int high, int position) {
  HWND bar = gallery.AddControl(PROGRESS_CLASSW, "", style, place);
  SendMessageW(bar, PBM_SETRANGE32, low, high);
  SendMessageW(bar, PBM_SETPOS, position, 0);
  return bar;
}

HWND AddUpDown(GalleryWindow& gallery, const RECT& place, DWORD style) {
  HWND upDown = gallery.AddControl(UPDOWN_CLASSW, "", style, place);
  // On creation the control takes its standard size whatever it is given.
  SetWindowPos(upDown, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return upDown;
}

// Finds the skin's entry for a control through the index kept in its window property. The handle
// is compared as well, so an index whose entry belongs to another window gives null, as does a
// control without an owner record. Hold SkinRegistryLock for as long as the pointer is used, as
// PoseRangeStates does.
template <typename Entry>
Entry* EntryOf(HWND control, SkinList<Entry> SkinWindowRecord::*list) {
  SkinWindowRecord* owner = OwnerRecordOfChild(control);
  Entry* entry = owner ? (owner->*list).At(static_cast<int>(GetSkinProp(control, kPropIndex))) : nullptr;
  return entry && entry->hwnd == control ? entry : nullptr;
}

}  // namespace

GalleryRanges AddRangeSection(GalleryWindow& gallery) {
  const RECT area = gallery.AddSection("滑块、进度条与微调按钮", kSectionHeight);
  GalleryRanges r;
  const int step = kTrackbarWidth + kCellGap;
  const int middle = kTrackbarMaximum / 2;
  r.trackbar = AddTrackbar(gallery, Cell(area, 0, 0, kTrackbarWidth, kTrackbarHeight), 0, middle);
  r.trackbarHot = AddTrackbar(gallery, Cell(area, step, 0, kTrackbarWidth, kTrackbarHeight), 0, middle);
  r.trackbarAtMaximum =
      AddTrackbar(gallery, Cell(area, 2 * step, 0, kTrackbarWidth, kTrackbarHeight), 0, kTrackbarMaximum);
  r.trackbarSelection = AddTrackbar(gallery, Cell(area, 3 * step, 0, kTrackbarWidth, kTrackbarHeight),
                                    TBS_ENABLESELRANGE, middle);
  // Selects 2 to 8 of the range 0 to 10, the start in the low word; the thumb at 5 stands in the
  // middle of it. The selection needs TBS_ENABLESELRANGE.
  SendMessageW(r.trackbarSelection, TBM_SETSEL, TRUE, MAKELPARAM(2, 8));
  r.trackbarVertical =
      AddTrackbar(gallery, Cell(area, 4 * step, 0, kVerticalThickness, kSectionHeight), TBS_VERT, middle / 2);

  r.progress = AddProgressBar(gallery, Cell(area, 0, kProgressTop, kProgressWidth, kProgressHeight), 0, 0, 100, 40);
  // Low, high and position are all 5: the filled share would be (5 - 5) / (5 - 5), which has no
  // value.
  r.progressEmptyRange = AddProgressBar(
      gallery, Cell(area, kProgressWidth + kCellGap, kProgressTop, kProgressWidth, kProgressHeight), 0, 5, 5, 5);
  r.progressVertical = AddProgressBar(gallery, Cell(area, 4 * step + kVerticalThickness + kCellGap, 0, kProgressHeight,
                                                    kSectionHeight),
                                      PBS_VERTICAL, 0, 100, 60);

  const int upDownStep = kUpDownWidth + kCellGap;
  r.upDown = AddUpDown(gallery, Cell(area, 0, kUpDownTop, kUpDownWidth, kUpDownHeight), 0);
  r.upDownHot = AddUpDown(gallery, Cell(area, upDownStep, kUpDownTop, kUpDownWidth, kUpDownHeight), 0);
  r.upDownPressed = AddUpDown(gallery, Cell(area, 2 * upDownStep, kUpDownTop, kUpDownWidth, kUpDownHeight), 0);
  // Width and height change places: 26 wide and 18 high, set 4 lower so that it is centred on the
  // 26 of its neighbours.
  r.upDownHorizontal =
      AddUpDown(gallery, Cell(area, 3 * upDownStep, kUpDownTop + 4, kUpDownHeight, kUpDownWidth + 2), UDS_HORZ);
  return r;
}

void PoseRangeStates(const GalleryRanges& r) {
  {
    // PaintTrackbar has no argument for the hot look, so the entry has to carry it before the
    // call. The inner braces release the lock before painting starts.
    SkinRegistryLock lock;
    if (TrackbarEntry* hot = EntryOf(r.trackbarHot, &SkinWindowRecord::trackbars)) hot->hot = true;
  }
  PaintTrackbar(r.trackbarHot);
  // The lower half hot; the upper half of the next one hot and held down.
  PaintUpDown(r.upDownHot, true, false, MAKELPARAM(2, kUpDownHeight - 4));
  // The point is packed as in a mouse message, x low and y high. Of the 26 pixels of height, y = 2
  // lies above the middle at 13, while the 26 - 4 = 22 given for upDownHot lies below it.
  PaintUpDown(r.upDownPressed, true, true, MAKELPARAM(2, 2));
}

}  // namespace zelvor

// Trackbars, progress bars and up-down arrows of skinned windows and containers: the
// installers that take them into the owner's lists and the procedures that run them
// afterwards. The controls keep their own input, values and timers; the procedures paint
// over whatever the system would have drawn and follow the pointer for the hot looks.
#include <windows.h>

#include <commctrl.h>

#include <optional>

#include "common/boundary.h"
#include "controls/child_entry.h"
#include "controls/child_install.h"
#include "controls/painted_control_proc.h"
#include "skin/skin_controls.h"
#include "skin/skin_ranges.h"

namespace zelvor {
namespace {

// Tick side codes of TrackbarEntry::tickSide.
enum TickSide { kTicksTop = 0, kTicksBottom = 1, kTicksBoth = 2, kNoTicks = 3 };

// Every bit of the mask must be set. A zero mask matches any style, so TBS_BOTTOM and TBS_RIGHT,
// which are 0, can't be tested this way.
bool HasStyle(LONG_PTR style, LONG_PTR bits) { return (style & bits) == bits; }

// The order decides when several bits are set: TBS_NOTICKS wins, then TBS_TOP over TBS_BOTH.
// TBS_LEFT equals TBS_TOP, so a vertical trackbar with ticks on its left gets kTicksTop. The
// result indexes kHotRise in DrawTrackbar, so codes and table must stay in step: kTicksTop raises
// the hot thumb by 2, kTicksBottom by 4.
int TickSideOfStyle(LONG_PTR style) {
  if (HasStyle(style, TBS_NOTICKS)) return kNoTicks;
  if (HasStyle(style, TBS_TOP)) return kTicksTop;
  if (HasStyle(style, TBS_BOTH)) return kTicksBoth;
  return kTicksBottom;
}

TrackbarEntry TrackbarOfStyle(LONG_PTR style) {
  TrackbarEntry entry;
  entry.vertical = HasStyle(style, TBS_VERT);
  entry.tickSide = TickSideOfStyle(style);
  entry.selectionRange = HasStyle(style, TBS_ENABLESELRANGE);
  return entry;
}

ProgressBarEntry ProgressBarOfStyle(LONG_PTR style) {
  ProgressBarEntry entry;
  entry.vertical = HasStyle(style, PBS_VERTICAL);
  return entry;
}

UpDownEntry UpDownOfStyle(LONG_PTR style) {
  UpDownEntry entry;
  entry.horizontal = HasStyle(style, UDS_HORZ);
  return entry;
}

// Can run again on the same parent, since installed controls are skipped; their style is not read
// again. The list and the procedure must belong together: the procedure looks the control up in
// that list and only passes messages on if it isn't there.
template <typename Entry>
void InstallFamily(SkinWindowRecord& owner, HWND parent, const wchar_t* className, SkinList<Entry> SkinWindowRecord::*list,
                   WNDPROC proc, Entry (*entryOfStyle)(LONG_PTR)) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, className, [&](HWND control) {
    if (IsInstalled(owner, list, control)) return;
    InstallChildControl(owner, list, control, proc, entryOfStyle(GetWindowLongPtrW(control, GWL_STYLE)));
  });
}

// --- Trackbar ------------------------------------------------------------------------------

void OnTrackbarMouseMove(HWND hwnd, const RegisteredChild<TrackbarEntry>& t) {
  // WM_MOUSELEAVE uses up the request, so it is renewed on each move, ahead of the early return.
  TrackMouseLeave(hwnd);
  t.owner->childUnderMouse = t.index;
  // Only the first move over the trackbar paints it hot.
  if (t.owner->hotChildIndex == t.index && t.owner->hotChildKind == kHotTrackbar) return;
  // PaintTrackbar reads the hot flag from the entry, so the flag must be set before the call.
  t.entry->hot = true;
  PaintTrackbar(t.hwnd);
  // The up-down handlers write the same two owner fields, so an index counts only together with
  // its kind.
  t.owner->hotChildIndex = t.index;
  t.owner->hotChildKind = kHotTrackbar;
}

void OnTrackbarMouseLeave(const RegisteredChild<TrackbarEntry>& t) {
  t.owner->hotChildIndex = 0;
  t.entry->hot = false;
  PaintTrackbar(t.hwnd);
}

// --- Up-down -------------------------------------------------------------------------------

void OnUpDownMouseMove(HWND hwnd, const RegisteredChild<UpDownEntry>& u, LPARAM position) {
  TrackMouseLeave(hwnd);
  u.owner->childUnderMouse = u.index;
  // 0 is the left or upper half, 1 the right or lower. In a vertical pair 41 pixels high the limit
  // is 41 / 2 = 20: y = 20 gives 0, y = 21 gives 1.
  const int part = UpDownHitPart(u.hwnd, position);
  // The hot half is repainted only when the pointer comes in or crosses to the other half.
  if (u.owner->hotChildIndex == u.index && u.owner->hotChildKind == kHotUpDown && u.entry->hotPart == part) return;
  // The entry still holds the old state here, so the new look is passed as arguments; the pressed
  // state comes from the entry.
  PaintUpDown(u.hwnd, true, std::nullopt, position);
  u.entry->hot = true;
  u.entry->hotPart = part;
  u.owner->hotChildIndex = u.index;
  u.owner->hotChildKind = kHotUpDown;
}

void OnUpDownMouseLeave(const RegisteredChild<UpDownEntry>& u) {
  u.owner->hotChildIndex = 0;
  u.entry->hot = false;
  // With hot false the painter's hot half is -1, so both halves are drawn plain even while pressed
  // is recorded.
  PaintUpDown(u.hwnd, false);
}

// Records without painting: the pressed look shows at the next PaintUpDown, and only on a hot
// half.
void OnUpDownButton(const RegisteredChild<UpDownEntry>& u, bool pressed, LPARAM position) {
  u.entry->pressed = pressed;
  u.entry->lastMousePosition = position;
}

}  // namespace

void SkinTrackbars(SkinWindowRecord& owner, HWND parent) {
  InstallFamily(owner, parent, TRACKBAR_CLASSW, &SkinWindowRecord::trackbars, TrackbarWndProc, TrackbarOfStyle);
}

void SkinProgressBars(SkinWindowRecord& owner, HWND parent) {
  InstallFamily(owner, parent, PROGRESS_CLASSW, &SkinWindowRecord::progressBars, ProgressWndProc,
                ProgressBarOfStyle);
}

void SkinUpDowns(SkinWindowRecord& owner, HWND parent) {
  InstallFamily(owner, parent, UPDOWN_CLASSW, &SkinWindowRecord::upDowns, UpDownWndProc, UpDownOfStyle);
}

static LRESULT HandleTrackbarMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto t = FindRegisteredChild(hwnd, &SkinWindowRecord::trackbars);
  if (t.entry == nullptr) return PassToPreviousProc(hwnd, msg, wParam, lParam);
  const auto answered =
      OnWholeWindowMessage(hwnd, msg, wParam, lParam, [&] { PaintTrackbar(t.hwnd); });
  if (answered) return *answered;
  switch (msg) {
    case WM_MOUSEMOVE: OnTrackbarMouseMove(hwnd, t); break;
    case WM_MOUSELEAVE: OnTrackbarMouseLeave(t); break;
    default: break;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK TrackbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleTrackbarMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

// A bar has no hot look, so the shared painting messages are all it needs. Others, such as
// PBM_SETPOS, reach the control, which keeps the position the painter asks for.
static LRESULT HandleProgressMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto p = FindRegisteredChild(hwnd, &SkinWindowRecord::progressBars);
  if (p.entry == nullptr) return PassToPreviousProc(hwnd, msg, wParam, lParam);
  const auto answered =
      OnWholeWindowMessage(hwnd, msg, wParam, lParam, [&] { PaintProgressBar(p.hwnd); });
  return answered ? *answered : PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ProgressWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleProgressMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

static LRESULT HandleUpDownMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto u = FindRegisteredChild(hwnd, &SkinWindowRecord::upDowns);
  if (u.entry == nullptr) return PassToPreviousProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_MOVE: PaintUpDown(u.hwnd); break;
    // DefWindowProcA validates the update region; without that WM_PAINT would keep coming. The
    // erase and frame messages this may send are answered below without drawing, so the picture
    // just painted stays.
    case WM_PAINT:
      PaintUpDown(u.hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return SkipErase(reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT: return 1;
    case WM_WINDOWPOSCHANGING: MarkContainerForRepaint(hwnd); break;
    case WM_MOUSEMOVE: OnUpDownMouseMove(hwnd, u, lParam); break;
    case WM_LBUTTONDOWN: OnUpDownButton(u, true, lParam); break;
    case WM_LBUTTONUP: OnUpDownButton(u, false, lParam); break;
    case WM_MOUSELEAVE: OnUpDownMouseLeave(u); break;
    default: break;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK UpDownWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleUpDownMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

}  // namespace zelvor

// SkinWindowProc: what keeps a skinned top-level window skinned. Each message it handles is
// one line of the switch; the work is in the handlers above it.
//
// The record is looked up under the registry's lock and then used without it: only this
// thread removes it (WM_NCDESTROY), and the handlers must be free to send messages that other
// threads answer (activation reaches message boxes on the reply threads), which a thread
// waiting for the lock could not do. Every handler and helper is handed that record, never
// an index: a box closing on a reply thread during the message renumbers the records. The
// system's move and size loops are entered once the handler is done with the record: the
// window may be gone when they return.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/boundary.h"
#include "common/gbk_text.h"
#include "common/handles.h"
#include "core/control_notices.h"
#include "core/skin_teardown.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"
#include "skin/top_level_window.h"
#include "skin/window_paint.h"

namespace zelvor {
namespace {

struct SkinMessage {
  HWND hwnd;
  SkinWindowRecord& record;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  // The answer, when the message is not passed on.
  bool answered = false;
  LRESULT result = 0;
  // A message that enters one of the system's modal loops, sent once the handler is done.
  UINT modalMessage = 0;
  WPARAM modalWParam = 0;
};

void Answer(SkinMessage& m, LRESULT result) {
  m.answered = true;
  m.result = result;
}

UINT_PTR FadeTimerId(HWND hwnd) { return reinterpret_cast<UINT_PTR>(hwnd); }

RECT ClientRectOf(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  return client;
}

bool ClassIs(HWND hwnd, const char* className) {
  return hwnd && lstrcmpiA(GetClassNameText(hwnd).c_str(), className) == 0;
}

// --- Painting ----------------------------------------------------------------------------

void RepaintListsAfterRestore(SkinWindowRecord& record) {
  for (ListEntry& list : record.lists) {
    if (!list.hwnd || !IsWindowVisible(list.hwnd) || !ClassIs(list.hwnd, "SysListView32")) continue;
    list.needsRepaint = true;
    InvalidateRect(list.hwnd, nullptr, TRUE);
  }
}

// Children that let clicks through are painted over by the blit; they draw themselves again.
void InvalidateClickThroughChildren(HWND hwnd) {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsClickThrough(child)) InvalidateRect(child, nullptr, FALSE);
  }
}

void BlitBackBuffer(SkinMessage& m, HDC paintDc) {
  SkinWindowRecord& r = m.record;
  const bool freshDc = r.paintedAfterShow;
  HDC dc = GetClippedDc(m.hwnd, freshDc ? GetDC(m.hwnd) : paintDc);
  const RECT client = ClientRectOf(m.hwnd);
  BitBlt(dc, 0, 0, client.right, client.bottom, r.backBufferDc, 0, 0, SRCCOPY);
  if (freshDc) ReleaseDC(m.hwnd, dc);
  InvalidateClickThroughChildren(m.hwnd);
  r.needsFullRepaint = false;
}

void OnPaint(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  // A window never painted yet is painted in full whatever its flag says.
  const bool full = !r.minimized && (r.needsFullRepaint || !r.backBufferDc);
  {
    PaintScope paint(m.hwnd);
    if (r.minimized) {
      r.needsFullRepaint = false;
    } else if (full) {
      RepaintWindow(r, nullptr, true);
      if (r.restoredFromMinimize) {
        r.restoredFromMinimize = false;
        RepaintListsAfterRestore(r);
      }
    } else {
      BlitBackBuffer(m, paint.Dc());
    }
  }
  if (full) {
    r.childrenErased = false;
    r.paintedAfterShow = false;
  }
  Answer(m, DefWindowProcW(m.hwnd, m.msg, m.wParam, m.lParam));
}

void OnEraseBackground(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
  if (r.needsFullRepaint && !r.sizing && r.frameCopyDc && !r.paintedAfterShow && !r.childrenErased) {
    PaintFromFrameCopy(m.hwnd, false, true, nullptr);
    r.childrenErased = true;
  }
  Answer(m, 1);
}

void OnShowWindow(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  if (m.wParam && !r.hiddenOnce) {
    {
      PaintScope paint(m.hwnd);
      RepaintWindow(r, nullptr, true);
    }
    r.paintedAfterShow = true;
    r.needsFullRepaint = false;
    r.hiddenOnce = false;
  } else {
    r.hiddenOnce = true;
    r.paintedAfterShow = false;
  }
  // A hidden window shows nothing: its window-sized buffers go until it is shown and painted
  // again (a login window stays hidden for the rest of the run). Its labels and containers
  // repaint from the frame copy that goes with them: shown again, activated or not, they
  // draw afresh.
  if (!m.wParam) {
    MarkBackgroundsStale(m.hwnd, false);
    SkinRegistryLock lock;
    FreeWindowBuffers(r);
  }
}

void OnSetText(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  if (!r.showCaptionText || !r.captionButtonsEnabled || !r.captionCacheDc) return;
  const std::string text = GbkFromWide(reinterpret_cast<const wchar_t*>(m.lParam));
  PaintCaptionText(r, nullptr, false, text.c_str(), true);
}

// --- Size, state and activation ----------------------------------------------------------

void OnSize(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  if (r.minimized) return;
  MarkBackgroundsStale(m.hwnd, false);
  r.hoveredCaptionButton = 0;
  // The first size of the run comes with creation, before anything was painted.
  r.needsFullRepaint = !firstSize;
  firstSize = false;
}

void OnSysCommand(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  switch (m.wParam & 0xFFF0) {
    case SC_MAXIMIZE: r.maximized = true; r.needsFullRepaint = true; break;
    case SC_RESTORE: r.needsFullRepaint = true; r.minimized = false; break;
    case SC_MINIMIZE: r.needsFullRepaint = true; r.minimized = true; break;
  }
}

void OnActivateApp(SkinMessage& m) {
  m.record.active = m.wParam != 0;
  if (!m.wParam) TrimWorkingSet();
}

// The screen less the taskbar. Without a taskbar window its rectangle reads as empty: a
// vertical bar of no width. visibleBarOnly: a hidden vertical bar takes no room either.
SIZE WorkAreaSize(bool visibleBarOnly) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT bar = {};
  bool barVisible = false;
  if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr)) {
    GetWindowRect(tray, &bar);
    barVisible = (GetWindowLongPtrW(tray, GWL_STYLE) & WS_VISIBLE) != 0;
  }
  const int barWidth = bar.right - bar.left;
  const int barHeight = bar.bottom - bar.top;
  if (barWidth > barHeight) {
    const bool barOffScreen = bar.top < 0 || bar.top >= screenHeight - 5;
    return {screenWidth, barOffScreen ? screenHeight : screenHeight - barHeight};
  }
  if (visibleBarOnly && !barVisible) return {screenWidth, screenHeight};
  return {screenWidth - barWidth, screenHeight};
}

// Without a system caption, maximising covers the whole screen; the skin takes the taskbar
// back out. Only a size that differs is set, so the change this causes does not come back.
void KeepMaximizedInWorkArea(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  const RECT client = ClientRectOf(m.hwnd);
  if (client.right != GetSystemMetrics(SM_CXSCREEN) || client.bottom != GetSystemMetrics(SM_CYSCREEN)) return;
  const SIZE work = WorkAreaSize(false);
  r.maximized = true;
  if (work.cx == client.right && work.cy == client.bottom) return;
  SetWindowPos(m.hwnd, nullptr, 0, 0, work.cx, work.cy, SWP_NOZORDER | SWP_NOOWNERZORDER);
}

void OnWindowPosChanged(SkinMessage& m) {
  if (m.record.hasMaximizeButton) KeepMaximizedInWorkArea(m);
  LayoutCaptionStrip(m.record);
  if (m.record.statusBarHeight > 0) LayoutStatusBar(m.record);
}

void OnGetMinMaxInfo(SkinMessage& m) {
  const SkinWindowRecord& r = m.record;
  auto* info = reinterpret_cast<MINMAXINFO*>(m.lParam);
  info->ptMinTrackSize = {r.minTrackWidth, r.minTrackHeight};
  if (!r.maximized) {
    info->ptMaxTrackSize = {r.maxTrackWidth, r.maxTrackHeight};
    return;
  }
  const SIZE work = WorkAreaSize(true);
  info->ptMaxTrackSize = {work.cx, work.cy};
}

void OnNcDestroy(SkinMessage& m) {
  // The record goes here; nothing below may touch it.
  UnregisterSkinWindow(m.hwnd);
  KillTimer(m.hwnd, FadeTimerId(m.hwnd));
}

// The WM_CTLCOLOR* brushes and bitmaps the children were given; a child's properties go with
// it before the owner's last message, so they are freed while the children still exist.
BOOL CALLBACK FreeControlColorObjects(HWND child, LPARAM) {
  DeleteObject(reinterpret_cast<HGDIOBJ>(RemoveSkinProp(child, kPropCtlColorBrush)));
  DeleteObject(reinterpret_cast<HGDIOBJ>(RemoveSkinProp(child, kPropCtlColorBitmap)));
  return TRUE;
}

void OnDestroy(SkinMessage& m) { EnumChildWindows(m.hwnd, FreeControlColorObjects, 0); }

// --- Children's notifications ------------------------------------------------------------

void OnNotify(SkinMessage& m) { FollowControlNotify(*reinterpret_cast<const NMHDR*>(m.lParam)); }

void OnCommand(SkinMessage& m) { FollowControlCommand(m.record, m.wParam, reinterpret_cast<HWND>(m.lParam)); }

void OnDrawItem(SkinMessage& m) { DrawOwnerDrawnControl(m.record, *reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam)); }

void OnCtlColor(SkinMessage& m) {
  if (auto answer = AnswerControlColor(m.msg, reinterpret_cast<HDC>(m.wParam), reinterpret_cast<HWND>(m.lParam)))
    Answer(m, *answer);
}

// --- Caption buttons: hover, fades, presses ----------------------------------------------

void PaintPlain(SkinWindowRecord& record, int button) { PaintCaptionButton(record, button, nullptr, false, false, 0); }

// The leave alone: a hover is of no use here, and a short hover time makes the system watch
// the pointer at that period for as long as it rests on the window.
void TrackMouse(SkinMessage& m) {
  if (m.record.mouseTracked) return;
  TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m.hwnd, 0};
  if (TrackMouseEvent(&track)) m.record.mouseTracked = true;
}

// The leave is asked for only while a caption button can light or is pressed: Wine watches the
// pointer for as long as a leave is wanted, so a pointer resting anywhere else on the window
// costs nothing. Off the buttons, a request still standing is taken back, and so is one made
// at once while a control still looks hot: Wine watches one window at a time and tells the one
// it watched of its leave as another asks (Windows has told it already), so the control does
// not wait for its own next look.
void FollowMouseTracking(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  const bool wanted = r.captionButtonsEnabled &&
                      (OverCaptionStrip(r, m.lParam) || r.hoveredCaptionButton > 0 || r.pressedCaptionButton > 0);
  if (wanted) {
    TrackMouse(m);
    return;
  }
  if (!r.mouseTracked && r.hotChildIndex == 0) return;
  TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m.hwnd, 0};
  TrackMouseEvent(&track);
  track.dwFlags = TME_LEAVE | TME_CANCEL;
  TrackMouseEvent(&track);
  r.mouseTracked = false;
}

void FollowCaptionHover(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  if (OverCaptionStrip(r, m.lParam)) {
    if (!r.fadeTimerRunning) SetTimer(m.hwnd, FadeTimerId(m.hwnd), kCaptionFadePeriodMs, nullptr);
    r.fadeTimerRunning = true;
  } else {
    r.fadeTimerRunning = false;
  }
  const int hit = HitCaptionButton(r, PointX(m.lParam), PointY(m.lParam));
  if (r.hoveredCaptionButton >= 1 && r.hoveredCaptionButton != hit) {
    // A fade-out still running is cut short: its button goes plain at once.
    if (r.fadeOut.step < kCaptionFadeSteps) PaintPlain(r, r.fadeOut.button);
    r.fadeOut = {r.hoveredCaptionButton, 0};
  }
  if (hit >= 1 && hit != r.hoveredCaptionButton) r.fadeIn = {hit, 0};
  r.hoveredCaptionButton = hit;
}

// A fade step every tick while a fade lasts: in from alpha 30 to 240, out from 210 to 0.
void AdvanceFade(SkinWindowRecord& record, CaptionFade& fade, bool fadingIn) {
  if (fade.button < 1 || fade.step >= kCaptionFadeSteps) return;
  ++fade.step;
  const int alpha = fadingIn ? kCaptionFadeAlphaStep * fade.step
                             : kCaptionFadeAlphaStep * (kCaptionFadeSteps - fade.step);
  PaintCaptionButton(record, fade.button, nullptr, false, false, alpha);
}

void OnFadeTick(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  AdvanceFade(r, r.fadeIn, true);
  AdvanceFade(r, r.fadeOut, false);
  const bool mouseGone = !(r.mouseTracked && r.fadeTimerRunning);
  const bool fadeOutDone = r.fadeOut.step >= kCaptionFadeSteps || r.fadeOut.button == 0;
  if (!mouseGone || !fadeOutDone) return;
  KillTimer(m.hwnd, FadeTimerId(m.hwnd));
  r.fadeTimerRunning = false;
  r.hoveredCaptionButton = 0;
  r.fadeIn = {};
  r.fadeOut = {};
}

void OnMouseLeave(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  r.mouseTracked = false;
  // A press carried off the window ends there: its release will not come here.
  r.pressedCaptionButton = 0;
  if (r.hoveredCaptionButton <= 0 || !r.captionButtonsEnabled) return;
  if (r.fadeIn.step < kCaptionFadeSteps && r.fadeOut.step < kCaptionFadeSteps) {
    PaintPlain(r, r.fadeOut.button);
    r.fadeIn = {};
  }
  r.fadeOut = {r.hoveredCaptionButton, 0};
  r.hoveredCaptionButton = 0;
}

// --- Dragging and edge resizing ----------------------------------------------------------

struct ResizeZone {
  int edge;  // WMSZ_*, added to SC_SIZE
  LPCSTR cursor;  // IDC_*
};

// A system cursor: IDC_* are numbers dressed as resource names.
HCURSOR SystemCursor(LPCSTR id) { return LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(id)); }

// In the order they are tried: the edges before the corners.
const ResizeZone kResizeZones[] = {
    {WMSZ_LEFT, IDC_SIZEWE},        {WMSZ_RIGHT, IDC_SIZEWE},          {WMSZ_TOP, IDC_SIZENS},
    {WMSZ_BOTTOM, IDC_SIZENS},      {WMSZ_TOPLEFT, IDC_SIZENWSE},      {WMSZ_TOPRIGHT, IDC_SIZENESW},
    {WMSZ_BOTTOMLEFT, IDC_SIZENESW}, {WMSZ_BOTTOMRIGHT, IDC_SIZENWSE},
};

constexpr int kCornerSize = 10;

// Whether the client point lies in the zone. The pointer shape alone asks less of the edges:
// they run on to the far corner.
bool InResizeZone(int edge, int x, int y, const RECT& client, bool forCursor) {
  const int b = skinBorderWidth;
  const int w = client.right;
  const int h = client.bottom;
  const int c = kCornerSize;
  switch (edge) {
    case WMSZ_LEFT: return x <= b && y > c && (forCursor || y < h - c);
    case WMSZ_RIGHT: return x >= w - b && y > c && (forCursor || y < h - c);
    case WMSZ_TOP: return y <= b && x > c && (forCursor || x < w - c);
    case WMSZ_BOTTOM: return y >= h - b && x > c && (forCursor || x < w - c);
    case WMSZ_TOPLEFT: return x <= c && y <= c;
    case WMSZ_TOPRIGHT: return x >= w - c && y <= c;
    case WMSZ_BOTTOMLEFT: return x <= c && y >= h - c;
    default: return x >= w - c && y >= h - c;
  }
}

const ResizeZone* ResizeZoneAt(HWND hwnd, LPARAM point, bool forCursor) {
  const RECT client = ClientRectOf(hwnd);
  for (const ResizeZone& zone : kResizeZones) {
    if (InResizeZone(zone.edge, PointX(point), PointY(point), client, forCursor)) return &zone;
  }
  return nullptr;
}

void SetResizeCursor(SkinMessage& m) {
  if (m.record.maximized || !m.record.resizable) return;
  if (const ResizeZone* zone = ResizeZoneAt(m.hwnd, m.lParam, true)) SetCursor(SystemCursor(zone->cursor));
}

void DragByCaption(SkinMessage& m) {
  m.modalMessage = WM_NCLBUTTONDOWN;
  m.modalWParam = HTCAPTION;
}

void StartDragOrResize(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  const RECT client = ClientRectOf(m.hwnd);
  const bool inStrip = r.captionButtonsX <= x && x <= r.captionButtonsX + r.captionButtonsWidth && 3 <= y &&
                       y <= r.captionButtonsHeight;
  if (inStrip) return;  // the button under the pointer takes the press
  if (y <= r.captionHeight && y >= 4 && x >= 4 && x < client.right - skinBorderWidth) {
    DragByCaption(m);
    return;
  }
  if (r.resizable) {
    if (const ResizeZone* zone = ResizeZoneAt(m.hwnd, m.lParam, false)) {
      r.needsFullRepaint = true;
      SetCursor(SystemCursor(zone->cursor));
      m.modalMessage = WM_SYSCOMMAND;
      m.modalWParam = SC_SIZE + zone->edge;
      return;
    }
  }
  if (y <= r.captionHeight) DragByCaption(m);
}

void OnMouseMove(SkinMessage& m) {
  if (m.record.captionButtonsEnabled) {
    FollowCaptionHover(m);
    SetResizeCursor(m);
  }
  FollowMouseTracking(m);
}

void OnLeftButtonDown(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  r.fadeIn.button = 0;
  if (!r.captionButtonsEnabled) return;
  if (!r.maximized && !r.minimized) StartDragOrResize(m);
  r.pressedCaptionButton = HitCaptionButton(r, PointX(m.lParam), PointY(m.lParam));
  if (r.pressedCaptionButton > 0) PaintCaptionButton(r, r.pressedCaptionButton, nullptr, false, true, 0);
}

// A caption button acts on a release over it that ends a press begun on it, not on one that
// began off the window or on another button.
void OnLeftButtonUp(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  const int pressed = r.pressedCaptionButton;
  r.pressedCaptionButton = 0;
  if (r.captionButtonsEnabled && r.captionButtons.Has(pressed) &&
      HitCaptionButton(r, PointX(m.lParam), PointY(m.lParam)) == pressed) {
    CaptionButtonClick(r, pressed);
  }
}

void OnLeftButtonDoubleClick(SkinMessage& m) {
  const int x = PointX(m.lParam);
  const int y = PointY(m.lParam);
  if (HitStatusPane(m.record, x, y) != 0 || y > m.record.captionHeight || !m.record.resizable) return;
  if (const int button = FindMaximizeButton(m.record)) CaptionButtonClick(m.record, button);
}

// --- The procedure -----------------------------------------------------------------------

void Dispatch(SkinMessage& m) {
  SkinWindowRecord& r = m.record;
  switch (m.msg) {
    case WM_SIZE: OnSize(m); break;
    case WM_PARENTNOTIFY: OnParentNotify(m.hwnd, m.wParam); break;
    case WM_ACTIVATE: r.active = LOWORD(m.wParam) != WA_INACTIVE; break;
    case WM_SETTEXT: OnSetText(m); break;
    case WM_PAINT: OnPaint(m); break;
    case WM_ERASEBKGND: OnEraseBackground(m); break;
    case WM_SHOWWINDOW: OnShowWindow(m); break;
    case WM_QUERYOPEN: r.minimized = false; r.restoredFromMinimize = true; break;
    case WM_SYSCOMMAND: OnSysCommand(m); break;
    case WM_ACTIVATEAPP: OnActivateApp(m); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(m); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(m); break;
    case WM_DESTROY: OnDestroy(m); break;
    case WM_NCDESTROY: OnNcDestroy(m); break;
    case WM_DRAWITEM: OnDrawItem(m); break;
    case WM_NOTIFY: OnNotify(m); break;
    case WM_COMMAND: OnCommand(m); break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: OnCtlColor(m); break;
    case WM_MOUSEMOVE: OnMouseMove(m); break;
    case WM_MOUSELEAVE: OnMouseLeave(m); break;
    case WM_LBUTTONDOWN: OnLeftButtonDown(m); break;
    case WM_LBUTTONUP: OnLeftButtonUp(m); break;
    case WM_CAPTURECHANGED: r.pressedCaptionButton = 0; break;
    case WM_LBUTTONDBLCLK: OnLeftButtonDoubleClick(m); break;
    case WM_SIZING: r.sizing = true; break;
    case WM_MOVING: r.moving = true; break;
    case WM_EXITSIZEMOVE: r.moving = false; r.sizing = false; break;
    case WM_TIMER: if (m.wParam == FadeTimerId(m.hwnd)) OnFadeTick(m); break;
  }
}

}  // namespace

static LRESULT HandleSkinWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  SkinWindowRecord* record = OwnRecordForMessage(hwnd);
  if (record == nullptr) {
    // The skin's tables were torn down at the program's end while the window lives on.
    const WNDPROC previous = GetSkinPropHandle<WNDPROC>(hwnd, kPropPreviousProc);
    return previous ? CallWindowProcW(previous, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  const WNDPROC previous = record->previousWndProc;
  record->captionTooltip.RelayMouseMessage(msg, wParam, lParam);
  SkinMessage m{hwnd, *record, msg, wParam, lParam};
  Dispatch(m);
  if (m.modalMessage) SendMessageW(hwnd, m.modalMessage, m.modalWParam, 0);
  if (m.answered) return m.result;
  return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK SkinWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleSkinWindowMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

}  // namespace zelvor

// SkinDialogProc: what keeps a skinned dialog skinned. The dialog has no system frame: the
// skin paints the whole window, answers the hit tests of its caption band and close button,
// closes on a close-button release, fades the dialog in after its first paint and removes its
// record when it goes.
//
// The procedure runs on the thread that opened the dialog, which may be a reply thread. The
// record is looked up under the registry's lock and used without it for the message: only
// this thread removes it (WM_NCDESTROY). The handlers are handed the record, never its index,
// which another box closing on another thread may change at any moment.
#include <windows.h>

#include <memory>

#include "common/boundary.h"
#include "common/handles.h"
#include "controls/child_install.h"
#include "core/control_notices.h"
#include "skin/skin_controls.h"
#include "skin/skin_dialog.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"
#include "skin/top_level_window.h"

namespace zelvor {
namespace {

// The dialog's fade-in thread. Kept per dialog, so that a second box opened on another thread
// while the first is up fades in too. The dialog owns it: when the dialog goes, the thread is
// stopped and waited for, so that no step reaches a dialog that is gone or the next box given
// the same handle.
constexpr const wchar_t kPropFadeIn[] = L"Hw_hFade";  // FadeIn*

// The close button answers inside the caption strip, clear of the frame.
constexpr int kCloseRightMargin = 5;
constexpr int kCloseTop = 3;
constexpr int kCloseBottom = 20;

constexpr int kFadeFirstDelayMs = 50;
constexpr int kFadeDelayStepMs = 5;

constexpr int kShrinkSteps = 10;
constexpr int kShrinkAlphaStep = 25;
constexpr int kShrinkFirstDelayMs = 20;

// A step only sets the dialog's layered alpha, which waits for no other thread: the dialog
// waits this long at most for one under way.
constexpr DWORD kFadeStopWaitMs = 2000;

struct FadeIn {
  HWND dialog = nullptr;
  UniqueKernelObject stop;
  UniqueKernelObject thread;
};

DWORD WINAPI FadeInThread(void* fade) {
  const auto* own = static_cast<const FadeIn*>(fade);
  Guarded([&] { DialogFadeIn(own->dialog, own->stop.Get()); });
  return 0;
}

void StartFadeIn(HWND hwnd) {
  if (GetSkinProp(hwnd, kPropFadeIn) != 0) return;
  auto fade = std::make_unique<FadeIn>();
  fade->dialog = hwnd;
  fade->stop.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!fade->stop) return;
  fade->thread.Reset(CreateThread(nullptr, 0, FadeInThread, fade.get(), 0, nullptr));
  if (fade->thread) SetSkinProp(hwnd, kPropFadeIn, reinterpret_cast<LONG_PTR>(fade.release()));
}

void StopFadeIn(HWND hwnd) {
  std::unique_ptr<FadeIn> fade(reinterpret_cast<FadeIn*>(RemoveSkinProp(hwnd, kPropFadeIn)));
  if (!fade) return;
  SetEvent(fade->stop.Get());
  // A thread still under way after the bound keeps what it uses.
  if (WaitForSingleObject(fade->thread.Get(), kFadeStopWaitMs) != WAIT_OBJECT_0) fade.release();
}

LRESULT OnSize(HWND hwnd, SkinWindowRecord& record, UINT msg, WPARAM wParam, LPARAM lParam) {
  const SIZE size = WindowSize(hwnd);
  // A region the window takes is the window's; one it refuses is still ours.
  HRGN region = CreateRoundRectRgn(0, 0, size.cx, size.cy, kDialogCornerEllipse, kDialogCornerEllipse);
  if (region != nullptr && !SetWindowRgn(hwnd, region, TRUE)) DeleteObject(region);
  LayoutCaptionButtons(record);
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT OnPaint(HWND hwnd, SkinWindowRecord& record, UINT msg, WPARAM wParam, LPARAM lParam) {
  {
    PaintScope paint(hwnd);
    PaintDialog(record);
  }
  StartFadeIn(hwnd);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT OnDrawItem(HWND hwnd, const SkinWindowRecord& record, UINT msg, WPARAM wParam, LPARAM lParam) {
  DrawOwnerDrawnControl(record, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT OnNcDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The record goes here; nothing below may touch it.
  UnregisterSkinWindow(hwnd);
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT OnNcMouseMove(HWND hwnd, SkinWindowRecord& record, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wParam == HTCLOSE) {
    if (!record.closeHot) {
      PaintDialogCloseButton(record, 1, nullptr, false, true);
      record.closeHot = true;
    }
    return 0;
  }
  if (record.closeHot) {
    PaintDialogCloseButton(record, 1, nullptr, false, false);
    record.closeHot = false;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT OnNcButtonDown(HWND hwnd, SkinWindowRecord& record, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wParam == HTCLOSE) {  // a close acts on the release only
    record.pressedCaptionButton = 1;
    return 0;
  }
  if (wParam == HTCAPTION) {
    GetWindowRect(hwnd, &record.dragStartRect);
    record.dragging = true;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT OnNcButtonUp(HWND hwnd, SkinWindowRecord& record, UINT msg, WPARAM wParam, LPARAM lParam) {
  record.dragging = false;
  // Only a press begun on the close button closes: not one begun off the dialog.
  const bool pressedOnClose = record.pressedCaptionButton != 0;
  record.pressedCaptionButton = 0;
  if (wParam == HTCLOSE) {
    if (pressedOnClose) SendMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

}  // namespace

static LRESULT HandleSkinDialogMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Also when the skin's tables are gone: the fade thread is the dialog's own.
  if (msg == WM_NCDESTROY) StopFadeIn(hwnd);
  SkinWindowRecord* record = OwnRecordForMessage(hwnd);
  if (record == nullptr) return PassToPreviousProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SIZE: return OnSize(hwnd, *record, msg, wParam, lParam);
    case WM_PARENTNOTIFY: OnParentNotify(hwnd, wParam); break;
    case WM_ACTIVATE: RemoveMessageBoxHook(); break;
    // The shrink-and-fade is not run on focus: a message box's dialog takes the focus as it
    // opens, and the effect would shrink the box away before the user saw it.
    case WM_SETFOCUS: break;
    // Wine's message box places its buttons after the dialog's activation, where it was
    // skinned: the band is measured again once they are in place.
    case WM_SHOWWINDOW:
      if (wParam) record->dialogButtonBandHeight = DialogButtonBandHeight(hwnd);
      break;
    case WM_PAINT: return OnPaint(hwnd, *record, msg, wParam, lParam);
    case WM_DRAWITEM: return OnDrawItem(hwnd, *record, msg, wParam, lParam);
    case WM_NCDESTROY: return OnNcDestroy(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST: return DialogHitTest(hwnd, lParam);
    case WM_NCPAINT: return 0;
    case WM_NCACTIVATE: return 1;
    case WM_NCMOUSEMOVE: return OnNcMouseMove(hwnd, *record, msg, wParam, lParam);
    case WM_NCLBUTTONDOWN: return OnNcButtonDown(hwnd, *record, msg, wParam, lParam);
    case WM_NCLBUTTONUP: return OnNcButtonUp(hwnd, *record, msg, wParam, lParam);
    case WM_CHANGEUISTATE:
      if (LOWORD(wParam) == UIS_INITIALIZE) return 0;
      break;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK SkinDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleSkinDialogMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

LRESULT DialogHitTest(HWND hwnd, LPARAM lParam) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  const int x = PointX(lParam);
  const int y = PointY(lParam);
  int stripX = 0;
  {
    SkinRegistryLock lock;
    const SkinWindowRecord* record = RecordOfWindow(hwnd);
    stripX = record != nullptr ? record->captionButtonsX : WindowSize(hwnd).cx - kDialogCloseWidth;
  }
  if (r.left + stripX < x && x < r.right - kCloseRightMargin && r.top + kCloseTop < y && y <= r.top + kCloseBottom)
    return HTCLOSE;
  if (y > r.top + kDialogCaptionHeight) return HTCLIENT;
  return HTCAPTION;  // the whole top band drags the dialog
}

void DialogFadeIn(HWND hwnd, HANDLE stop) {
  for (int i = 1; i <= kDialogFadeSteps; ++i) {
    const DWORD delay = kFadeFirstDelayMs - kFadeDelayStepMs * i;
    if (stop == nullptr)
      Sleep(delay);
    else if (WaitForSingleObject(stop, delay) != WAIT_TIMEOUT)
      return;
    SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(kDialogFadeAlphaStep * i), LWA_ALPHA);
  }
}

void DialogShrinkFade(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  RECT window = {};
  GetWindowRect(hwnd, &window);
  int w = client.right;
  int h = client.bottom;
  int x = window.left;
  int y = window.top;
  if (w <= 0 || h <= 0) return;
  // UpdateLayeredWindow refuses a window that took its alpha from SetLayeredWindowAttributes
  // until the layered style is cleared and set again.
  RemoveLayered(hwnd);
  MemoryDcScope copy(CreateMemoryDc32(w, h));
  MemoryDcScope frame(CreateMemoryDc32(w, h));
  if (!copy || !frame) return;
  if (HDC screen = GetDC(hwnd)) {
    BitBlt(copy.Get(), 0, 0, w, h, screen, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, screen);
  }
  MakeLayered(hwnd, false);
  const int dw = w / kShrinkSteps;
  const int dh = h / kShrinkSteps;
  int alpha = 255;
  for (int i = 1; i <= kShrinkSteps; ++i) {
    w -= dw;
    h -= dh;
    StretchBlt(frame.Get(), 0, 0, w, h, copy.Get(), 0, 0, client.right, client.bottom, SRCCOPY);
    alpha -= kShrinkAlphaStep;
    x += dw / 2;
    y += dh / 2;
    UpdateLayered(hwnd, frame.Get(), alpha, SkinRect{x, y, w, h});
    Sleep(kShrinkFirstDelayMs - i);
  }
}

}  // namespace zelvor

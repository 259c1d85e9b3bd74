// Buttons of skinned windows and containers: the installers that take push buttons, check
// boxes and auto radio buttons into the owner's button list, and the procedure that runs
// them afterwards. Push buttons become owner-drawn (the system still clicks, focuses and
// notifies; the owner's WM_DRAWITEM hands the drawing to PaintPushButton) and get their hover
// look from the skin; check boxes and radio buttons keep their style and are painted whole
// by the skin after every change.
#include "child_install.h"
#include "common/boundary.h"
#include "common/gbk_text.h"
#include "common/handles.h"
#include "controls/painted_control_proc.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

// Only these four bits of BS_TYPEMASK tell the kinds apart.
constexpr LONG_PTR kTypeBit1 = 0x1;
constexpr LONG_PTR kTypeBit2 = 0x2;
constexpr LONG_PTR kTypeBit4 = 0x4;
constexpr LONG_PTR kTypeBit8 = 0x8;
constexpr LONG_PTR kOwnerDrawnBits = kTypeBit1 | kTypeBit2 | kTypeBit8;  // BS_OWNERDRAW

bool Has(LONG_PTR style, LONG_PTR bits) { return (style & bits) == bits; }

// The button's entry in its owner's list and the owner itself; both null when the button is
// not (or no longer) registered. Valid for the length of one message on the owner's thread.
struct RegisteredButton {
  SkinWindowRecord* owner = nullptr;
  ButtonEntry* entry = nullptr;
  int index = 0;
};

RegisteredButton FindButton(HWND button) {
  SkinRegistryLock lock;
  RegisteredButton found;
  found.owner = OwnerRecordOfChild(button);
  if (found.owner == nullptr) return {};
  found.index = static_cast<int>(GetSkinProp(button, kPropIndex));
  found.entry = found.owner->buttons.At(found.index);
  if (found.entry == nullptr || found.entry->hwnd != button) return {};
  return found;
}

// Takes the button into the owner's list with its caption and font, behind ButtonWndProc.
void InstallButton(SkinWindowRecord& owner, HWND button, int kind) {
  ButtonEntry entry;
  entry.kind = kind;
  entry.text = GetWindowTextAny(button);
  const ControlFont font = QueryControlFont(button);
  entry.fontFace = font.face;
  entry.fontSize = font.size;
  entry.fontStyle = font.style;
  InstallChildControl(owner, &SkinWindowRecord::buttons, button, ButtonWndProc, entry);
}

// Both installers walk the same children; `wanted` says which kinds this one takes.
template <typename Wanted>
void InstallButtons(SkinWindowRecord& owner, HWND parent, Wanted wanted) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, L"Button", [&](HWND button) {
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    const int kind = ButtonKindOfStyle(style);
    if (kind < 0 || !wanted(kind) || IsInstalled(owner, &SkinWindowRecord::buttons, button)) return;
    InstallButton(owner, button, kind);
    if (kind == kPushButton) SetWindowLongPtrW(button, GWL_STYLE, style | kOwnerDrawnBits);
  });
}

// --- The procedure ------------------------------------------------------------------------

void PaintOwnFace(HWND hwnd, int kind, UINT state) {
  if (kind == kRadioButton) PaintRadioButton(hwnd, state);
  if (kind == kCheckBox) PaintCheckBox(hwnd, state);
}

// A radio button shows its press as a selected dot; a check box repaints plainly.
UINT OwnFaceStateAfterChange(int kind) { return kind == kRadioButton ? ODS_SELECTED : 0; }

// Check boxes and radio buttons let the system change their state, then paint over what it
// drew.
LRESULT ChangeThenPaint(HWND hwnd, int kind, UINT msg, WPARAM wParam, LPARAM lParam) {
  PassToPreviousProc(hwnd, msg, wParam, lParam);
  PaintOwnFace(hwnd, kind, OwnFaceStateAfterChange(kind));
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void OnMouseMove(HWND hwnd, const RegisteredButton& b) {
  TrackMouseLeave(hwnd);
  b.owner->childUnderMouse = b.index;
  // Only the first move over the button paints it hot; the fade would restart on every move.
  if (b.owner->hotChildIndex == b.index && b.owner->hotChildKind == kHotButton) return;
  RepaintButton(hwnd, 0, true);
  b.owner->hotChildIndex = b.index;
  b.owner->hotChildKind = kHotButton;
}

void OnMouseLeave(HWND hwnd, const RegisteredButton& b) {
  b.owner->hotChildIndex = 0;
  // Wine reports the leave even while the button holds the mouse for a press dragged off it;
  // the press still shows until the release.
  const UINT pushed = b.entry->pressed && b.entry->kind == kPushButton ? ODS_SELECTED : 0;
  RepaintButton(hwnd, (b.entry->focused ? ODS_FOCUS : 0) | pushed, false);
}

LRESULT OnEraseBackground(HWND hwnd, HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(hwnd, kPropTextColor))));
}

LRESULT OnPaint(HWND hwnd, int kind, WPARAM wParam, LPARAM lParam) {
  {
    PaintScope paint(hwnd);
    PaintOwnFace(hwnd, kind, 0);
  }
  return DefWindowProcW(hwnd, WM_PAINT, wParam, lParam);
}

}  // namespace

int ButtonKindOfStyle(LONG_PTR style) {
  if (Has(style, kOwnerDrawnBits)) return -1;
  const bool bit1 = Has(style, kTypeBit1), bit2 = Has(style, kTypeBit2), bit4 = Has(style, kTypeBit4),
             bit8 = Has(style, kTypeBit8);
  if (bit4) return -1;
  if (bit2) return kCheckBox;
  if (bit1 && bit8) return kRadioButton;
  return kPushButton;
}

void SkinPushButtons(SkinWindowRecord& owner, HWND parent) {
  InstallButtons(owner, parent, [](int kind) { return kind == kPushButton; });
}

void SkinCheckButtons(SkinWindowRecord& owner, HWND parent) {
  InstallButtons(owner, parent, [](int kind) { return kind != kPushButton; });
}

static LRESULT HandleButtonMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const RegisteredButton b = FindButton(hwnd);
  if (b.entry == nullptr) return PassToPreviousProc(hwnd, msg, wParam, lParam);
  const int kind = b.entry->kind;
  const bool ownFace = kind != kPushButton;
  switch (msg) {
    case WM_MOUSEMOVE: OnMouseMove(hwnd, b); break;
    case WM_MOUSELEAVE: OnMouseLeave(hwnd, b); break;
    case WM_WINDOWPOSCHANGING: MarkContainerForRepaint(hwnd); break;
    case WM_MOVE: InvalidateRect(hwnd, nullptr, TRUE); break;
    case WM_LBUTTONDOWN:
      b.entry->pressed = true;
      if (ownFace) return ChangeThenPaint(hwnd, kind, msg, wParam, lParam);
      break;
    case WM_LBUTTONUP:
      b.entry->pressed = false;
      // The next move over the button paints its hot look again.
      b.owner->hotChildIndex = 0;
      break;
    case WM_KEYDOWN:
      if (ownFace && wParam == VK_SPACE) return ChangeThenPaint(hwnd, kind, msg, wParam, lParam);
      break;
    case BM_SETCHECK:
      if (ownFace) return ChangeThenPaint(hwnd, kind, msg, wParam, lParam);
      break;
    case BM_SETSTATE:
      // The system lifts a push button when the held pointer leaves it; it stays pushed
      // until the mouse button is released.
      if (wParam == 0 && b.entry->pressed) return 0;
      break;
    // A press that loses the mouse (a box opening over the button) gets no release: the
    // system lifts the button now, and that must go through.
    case WM_CAPTURECHANGED: b.entry->pressed = false; break;
    case WM_PAINT:
      if (ownFace) return OnPaint(hwnd, kind, wParam, lParam);
      break;
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT: return 1;
    // The first click of the pair already acted.
    case WM_LBUTTONDBLCLK: return 0;
    case WM_SETFOCUS: b.entry->focused = true; break;
    case WM_KILLFOCUS: b.entry->focused = false; break;
    case WM_SETTEXT: b.entry->text = GbkFromWide(reinterpret_cast<const wchar_t*>(lParam)); break;
    case WM_NCDESTROY:
      // A fade would blend into the DC of a window that is gone.
      if (CurrentButtonFade().window == hwnd) StopButtonFade();
      break;
    default: break;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleButtonMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

void RepaintButton(HWND button, UINT state, bool hot) {
  const RegisteredButton b = FindButton(button);
  if (b.entry == nullptr) return;
  if (hot) state |= ODS_HOTLIGHT;
  if (b.entry->kind != kPushButton) {
    PaintOwnFace(button, b.entry->kind, state);
    return;
  }
  HDC dc = GetDC(button);
  RECT rect = {};
  GetClientRect(button, &rect);
  PaintPushButton(button, dc, state, rect);
  ReleaseDC(button, dc);
}

}  // namespace zelvor

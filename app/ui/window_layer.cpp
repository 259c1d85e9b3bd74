#include "ui/window_layer.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

#include "common/boundary.h"
#include "common/gbk_text.h"
#include "common/handles.h"
#include "ui/own_controls.h"

namespace zelvor {
namespace {

// The control font: the face every text of the windows was laid out for.
const char kControlFontFace[] = "宋体";
constexpr int kControlFontHeight = -12;
constexpr int kApplicationIconId = 129;

// Up-down arrows are not rows of their own; they borrow their box's id in a range no layout
// uses, so WM_COMMAND and WM_NOTIFY from them cannot be mistaken for a row's.
constexpr int kArrowsIdOffset = 0x4000;
// A days box is as small as its digit. Its arrows lie over the box's right part, inside the
// layout's rectangle, and the box keeps the rest for the digit: a standard up-down beside its
// buddy would take 16 of the 24 pixels and leave the digit no room.
constexpr int kDaysArrowsWidth = 12;
constexpr int kEditEdge = 2;  // the sunken border of WS_EX_CLIENTEDGE
constexpr int kDaysDigitMargin = 1;

// The window property that marks a window built by this layer and holds its record. A
// property rather than GWLP_USERDATA, which the skin engine will want when it subclasses
// these windows.
// The window procedure itself reads the copy in the class's extra bytes: it runs for every
// message (a list fill notifies the parent once per row), and on Wine every property lookup
// is a round trip to the server.
const wchar_t kRecordProperty[] = L"Zelvor_LayoutWindow";
constexpr int kRecordSlot = 0;

struct LayoutWindowRecord {
  const WindowLayout* layout = nullptr;
  WindowHandlers handlers = {};
  HWND modalOwner = nullptr;
  std::vector<HWND> controls;       // by layout row; null for timers
  std::vector<HWND> arrows;         // by layout row; set for days boxes only
  std::vector<unsigned> timerPeriods;  // by layout row; timers only
  HWND lastFocus = nullptr;         // the control that had the focus when the window lost it
};

struct CreateRequest {
  const WindowLayout* layout;
  const WindowHandlers* handlers;
  HWND modalOwner;
};

HINSTANCE g_instance = nullptr;
UniqueFont g_controlFont;

LayoutWindowRecord* RecordOf(HWND window) {
  if (!window) return nullptr;
  return static_cast<LayoutWindowRecord*>(GetPropW(window, kRecordProperty));
}

int RowIndex(const WindowLayout& layout, const ControlLayout* row) {
  return row ? static_cast<int>(row - layout.controls) : -1;
}

const ControlLayout* RowById(const WindowLayout& layout, int id, ControlKind kind) {
  for (int i = 0; i < layout.controlCount; ++i) {
    if (layout.controls[i].id == id && layout.controls[i].kind == kind) return &layout.controls[i];
  }
  return nullptr;
}

// Rows inside a group box are placed relative to it. The controls are built as children of
// the top-level window at the group box's origin plus their offset, so that every event of
// the window arrives in one window procedure; the skin engine later draws group boxes as
// the containers they look like.
POINT OriginOf(const WindowLayout& layout, const ControlLayout& row) {
  POINT origin = {row.x, row.y};
  const ControlLayout* parent = row.parent ? FindControlLayout(layout, row.parent) : nullptr;
  for (int depth = 0; parent && depth < layout.controlCount; ++depth) {
    origin.x += parent->x;
    origin.y += parent->y;
    parent = parent->parent ? FindControlLayout(layout, parent->parent) : nullptr;
  }
  return origin;
}

HWND CreateChild(HWND window, const ControlLayout& row, POINT origin, const wchar_t* className,
                 DWORD style, DWORD exStyle, int id) {
  const std::wstring text = WideFromGbk(row.text ? row.text : "");
  HWND child = CreateWindowExW(exStyle, className, text.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                               origin.x, origin.y, row.width, row.height, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance,
                               nullptr);
  if (child && g_controlFont) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(g_controlFont.Get()), FALSE);
  }
  return child;
}

HWND CreateDaysArrows(HWND window, const ControlLayout& row, POINT origin) {
  // UDS_AUTOBUDDY takes the previous sibling as its buddy: the box built just before. No
  // alignment style, so that the arrows keep the place given here and the box its width.
  HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_AUTOBUDDY | UDS_SETBUDDYINT |
                                    UDS_ARROWKEYS,
                                0, 0, 0, 0, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kArrowsIdOffset + row.id)),
                                g_instance, nullptr);
  if (!arrows) return nullptr;
  SendMessageW(arrows, UDM_SETRANGE32, row.rangeLow, row.rangeHigh);
  SendMessageW(arrows, UDM_SETPOS32, 0, row.text ? std::atoi(row.text) : row.rangeLow);
  // Placed afterwards: on creation the control takes the standard width whatever it is given.
  SetWindowPos(arrows, HWND_TOP, origin.x + row.width - kDaysArrowsWidth, origin.y,
               kDaysArrowsWidth, row.height, SWP_NOACTIVATE);
  return arrows;
}

void AddListColumns(HWND list, const ControlLayout& row) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int i = 0; i < row.columnCount; ++i) {
    std::wstring header = WideFromGbk(row.columns[i].header);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = row.columns[i].width;
    column.pszText = &header[0];
    column.iSubItem = i;
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

bool BuildControl(HWND window, LayoutWindowRecord& record, int index) {
  const ControlLayout& row = record.layout->controls[index];
  const POINT origin = OriginOf(*record.layout, row);
  HWND control = nullptr;
  switch (row.kind) {
    case ControlKind::kTimer: return true;
    case ControlKind::kGroupBox:
      // The skin paints the whole box, its inside from the window's picture, so the window's
      // own painting leaves it out.
      control = CreateChild(window, row, origin, L"Button", BS_GROUPBOX | row.style, 0, row.id);
      break;
    case ControlKind::kLabel:
      control = CreateChild(window, row, origin, kLabelClass, row.style, 0, row.id);
      break;
    case ControlKind::kTransparentLabel:
      control = CreateChild(window, row, origin, kTransparentLabelClass, row.style,
                            WS_EX_TRANSPARENT, row.id);
      break;
    case ControlKind::kPictureBox:
      // Drawn over what the window painted beneath, as a transparent label is.
      control = CreateChild(window, row, origin, kPictureBoxClass, row.style, WS_EX_TRANSPARENT, row.id);
      break;
    case ControlKind::kSeparatorLine:
      control = CreateChild(window, row, origin, kSeparatorLineClass, row.style, 0, row.id);
      break;
    case ControlKind::kButton:
      control = CreateChild(window, row, origin, L"Button", BS_PUSHBUTTON | WS_TABSTOP | row.style,
                            0, row.id);
      break;
    case ControlKind::kEdit:
      control = CreateChild(window, row, origin, L"Edit", WS_TABSTOP | row.style, WS_EX_CLIENTEDGE,
                            row.id);
      break;
    case ControlKind::kDaysBox:
      // A tab stop, so that the keyboard reaches its arrows too.
      control = CreateChild(window, row, origin, L"Edit", WS_TABSTOP | ES_READONLY | ES_NUMBER | row.style,
                            WS_EX_CLIENTEDGE, row.id);
      if (control) {
        // The right margin keeps the digit out from under the arrows.
        SendMessageW(control, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(kDaysDigitMargin, kDaysArrowsWidth - kEditEdge));
        record.arrows[index] = CreateDaysArrows(window, row, origin);
        if (!record.arrows[index]) return false;
      }
      break;
    case ControlKind::kReportList:
      control = CreateChild(window, row, origin, WC_LISTVIEWW, WS_TABSTOP | row.style,
                            WS_EX_CLIENTEDGE, row.id);
      if (control) AddListColumns(control, row);
      break;
  }
  record.controls[index] = control;
  return control != nullptr;
}

bool IsPassive(ControlKind kind) {
  return kind == ControlKind::kLabel || kind == ControlKind::kTransparentLabel ||
         kind == ControlKind::kPictureBox || kind == ControlKind::kSeparatorLine;
}

bool BuildControls(HWND window, LayoutWindowRecord& record) {
  const int count = record.layout->controlCount;
  record.controls.assign(count, nullptr);
  record.arrows.assign(count, nullptr);
  record.timerPeriods.assign(count, 0);
  for (int i = 0; i < count; ++i) {
    if (!BuildControl(window, record, i)) return false;
  }
  // Some rows overlap (a label reaches into the box beside it, every control lies on its
  // group box). Stacking group boxes at the bottom, the other passive controls above them and
  // the controls the user works with on top keeps what can be typed into or clicked whole;
  // every control clips its siblings, so painting follows that order.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) {
      const ControlKind kind = record.layout->controls[i].kind;
      const bool sinks = pass == 0 ? IsPassive(kind) : kind == ControlKind::kGroupBox;
      if (!sinks || !record.controls[i]) continue;
      SetWindowPos(record.controls[i], HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  return true;
}

bool OnCreate(HWND window, const CREATESTRUCTW* create) {
  const auto* request = static_cast<const CreateRequest*>(create->lpCreateParams);
  auto* record = new LayoutWindowRecord;
  record->layout = request->layout;
  record->handlers = *request->handlers;
  record->modalOwner = request->modalOwner;
  SetPropW(window, kRecordProperty, record);
  SetWindowLongPtrW(window, kRecordSlot, reinterpret_cast<LONG_PTR>(record));
  if (!BuildControls(window, *record)) return false;
  if (record->handlers.created) record->handlers.created(window);
  return true;
}

void OnCommand(HWND window, LayoutWindowRecord& record, WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp);
  if (lp == 0 && HIWORD(wp) == 0) {
    for (int i = 0; i < record.layout->popupItemCount; ++i) {
      const MenuItemLayout& item = record.layout->popupItems[i];
      if (item.id == id && record.handlers.menuItemChosen) {
        record.handlers.menuItemChosen(window, item.text);
      }
    }
    return;
  }
  if (HIWORD(wp) != BN_CLICKED) return;
  const ControlLayout* row = RowById(*record.layout, id, ControlKind::kButton);
  if (row && record.handlers.buttonClicked) record.handlers.buttonClicked(window, row->name);
}

void OnNotify(HWND window, LayoutWindowRecord& record, const NMHDR* header) {
  if (header->code != NM_RCLICK) return;
  const ControlLayout* row =
      RowById(*record.layout, static_cast<int>(header->idFrom), ControlKind::kReportList);
  if (row && record.handlers.listRightButton) record.handlers.listRightButton(window, row->name);
}

void OnTimer(HWND window, LayoutWindowRecord& record, WPARAM timerId) {
  const ControlLayout* row = RowById(*record.layout, static_cast<int>(timerId), ControlKind::kTimer);
  if (row && record.handlers.timerTick) record.handlers.timerTick(window, row->name);
}

void OnClose(HWND window, LayoutWindowRecord& record) {
  if (record.handlers.closeRequest) {
    record.handlers.closeRequest(window);
    return;
  }
  // The owner must be usable again before the modal window goes, or activation would pass
  // to some other application's window.
  if (record.modalOwner) EnableWindow(record.modalOwner, TRUE);
  DestroyWindow(window);
}

void OnDestroy(HWND window, LayoutWindowRecord& record) {
  for (int i = 0; i < record.layout->controlCount; ++i) {
    if (record.timerPeriods[i]) KillTimer(window, record.layout->controls[i].id);
    record.timerPeriods[i] = 0;
  }
  if (record.modalOwner) {
    EnableWindow(record.modalOwner, TRUE);
    // Wakes the modal loop, which may be waiting for a message to notice the window is gone.
    PostMessageW(nullptr, WM_NULL, 0, 0);
  }
  if (record.handlers.destroyed) record.handlers.destroyed(window);
}

// The windows are popups, not dialogs, yet the keyboard works in them as in a dialog: the
// message loop's IsDialogMessageW and the edits send the window two messages that only a
// dialog's procedure answers, and a dialog's focus follows its activation.

// A focused push button is the default while it has the focus, as in a dialog; otherwise the
// layout's BS_DEFPUSHBUTTON row, if any.
LRESULT DefaultButtonId(const LayoutWindowRecord& record) {
  const HWND focus = GetFocus();
  const ControlLayout* fallback = nullptr;
  for (int i = 0; i < record.layout->controlCount; ++i) {
    const ControlLayout& row = record.layout->controls[i];
    if (row.kind != ControlKind::kButton) continue;
    if (focus && record.controls[i] == focus) return MAKELRESULT(row.id, DC_HASDEFID);
    if (!fallback && (row.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) fallback = &row;
  }
  return fallback ? MAKELRESULT(fallback->id, DC_HASDEFID) : 0;
}

// An edit the keyboard enters shows its whole text selected, as in a dialog.
void FocusControl(HWND control) {
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
  SetFocus(control);
}

// WM_NEXTDLGCTL: the multi-line address box wants every key, Tab included, and hands Tab back
// to its parent this way.
void OnNextControl(HWND window, WPARAM wp, LPARAM lp) {
  HWND next = nullptr;
  if (lp) {
    next = reinterpret_cast<HWND>(wp);
  } else {
    HWND focus = GetFocus();
    next = GetNextDlgTabItem(window, IsChild(window, focus) ? focus : nullptr, wp != 0);
  }
  if (next && IsChild(window, next)) FocusControl(next);
}

// The window keeps its control's focus across a message box or another window in front, and
// opens with its first control focused, where the system would focus the window itself.
void OnActivate(HWND window, LayoutWindowRecord& record, WPARAM wp) {
  if (LOWORD(wp) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (IsChild(window, focus)) record.lastFocus = focus;
    return;
  }
  if (HIWORD(wp)) return;  // activated while minimised: nothing to focus yet
  HWND target = record.lastFocus;
  if (!target || !IsChild(window, target) || !IsWindowVisible(target) || !IsWindowEnabled(target))
    target = GetNextDlgTabItem(window, nullptr, FALSE);
  SetFocus(target ? target : window);
}

LRESULT HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CREATE) return OnCreate(window, reinterpret_cast<CREATESTRUCTW*>(lp)) ? 0 : -1;
  auto* record = reinterpret_cast<LayoutWindowRecord*>(GetWindowLongPtrW(window, kRecordSlot));
  if (!record) return DefWindowProcW(window, msg, wp, lp);
  switch (msg) {
    case WM_COMMAND: OnCommand(window, *record, wp, lp); return 0;
    case WM_NOTIFY: OnNotify(window, *record, reinterpret_cast<NMHDR*>(lp)); return 0;
    case WM_TIMER: OnTimer(window, *record, wp); return 0;
    case WM_CLOSE: OnClose(window, *record); return 0;
    case WM_DESTROY: OnDestroy(window, *record); return 0;
    case WM_ACTIVATE: OnActivate(window, *record, wp); return 0;
    case DM_GETDEFID: return DefaultButtonId(*record);
    case WM_NEXTDLGCTL: OnNextControl(window, wp, lp); return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, kRecordSlot, 0);
      RemovePropW(window, kRecordProperty);
      delete record;
      break;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

LRESULT CALLBACK LayoutWindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  // A window whose creation failed is not created.
  const LRESULT onFailure = msg == WM_CREATE ? -1 : 0;
  return Guarded([&] { return HandleMessage(window, msg, wp, lp); }, onFailure);
}

bool RegisterWindowClass(const WindowLayout& layout) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(g_instance, layout.className, &wc)) return true;
  // The skin stretches the window's picture over its whole size: a window made smaller (a
  // restore after a maximise) uncovers nothing, yet all of it must be painted again.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = LayoutWindowProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = g_instance;
  wc.hIcon = LoadIconW(g_instance, MAKEINTRESOURCEW(kApplicationIconId));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = layout.className;
  return RegisterClassExW(&wc) != 0;
}

// Frameless popups: the skin draws the caption, its buttons and the frame, and the layouts
// place every control on the window as a whole, so the window is the layout's size. No
// WS_CLIPCHILDREN: a group box paints only its frame and caption, so the window's own
// background must be painted beneath it.
constexpr DWORD kTopLevelStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;

HWND BuildWindow(const WindowLayout& layout, const WindowHandlers& handlers, HWND owner,
                 HWND modalOwner) {
  if (!RegisterWindowClass(layout)) return nullptr;
  CreateRequest request = {&layout, &handlers, modalOwner};
  const std::wstring title = WideFromGbk(layout.title);
  HWND window = CreateWindowExW(0, layout.className, title.c_str(), kTopLevelStyle, layout.x,
                                layout.y, layout.width, layout.height, owner, nullptr, g_instance,
                                &request);
  if (window && layout.visibleAtCreation) ShowWindow(window, SW_SHOW);
  return window;
}

void DispatchOne(MSG& msg) {
  // Tab and the arrow keys move between controls as in a dialog.
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (RecordOf(root) && IsDialogMessageW(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

bool InitWindowLayer(HINSTANCE instance) {
  g_instance = instance;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS |
                                                        ICC_STANDARD_CLASSES};
  if (!InitCommonControlsEx(&controls)) return false;
  if (!RegisterOwnControlClasses(instance)) return false;
  const std::wstring face = WideFromGbk(kControlFontFace);
  g_controlFont.Reset(CreateFontW(kControlFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
  return true;
}

void ShutdownWindowLayer() { g_controlFont.Reset(); }

HWND CreateLayoutWindow(const WindowLayout& layout, const WindowHandlers& handlers, HWND owner) {
  return BuildWindow(layout, handlers, owner, nullptr);
}

void RunModalLayoutWindow(const WindowLayout& layout, const WindowHandlers& handlers, HWND owner) {
  if (owner) EnableWindow(owner, FALSE);
  HWND window = BuildWindow(layout, handlers, owner, owner);
  MSG msg;
  while (window && IsWindow(window)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The quit belongs to the outer loop.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchOne(msg);
  }
  if (owner) EnableWindow(owner, TRUE);
}

int RunMessageLoop() {
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) DispatchOne(msg);
  return got == 0 ? static_cast<int>(msg.wParam) : 0;
}

HWND FindControl(HWND window, const char* name) {
  LayoutWindowRecord* record = RecordOf(window);
  if (!record) return nullptr;
  const int index = RowIndex(*record->layout, FindControlLayout(*record->layout, name));
  return index >= 0 ? record->controls[index] : nullptr;
}

HWND FindDaysBoxArrows(HWND window, const char* name) {
  LayoutWindowRecord* record = RecordOf(window);
  if (!record) return nullptr;
  const int index = RowIndex(*record->layout, FindControlLayout(*record->layout, name));
  return index >= 0 ? record->arrows[index] : nullptr;
}

std::string GetControlText(HWND control) {
  if (!control) return {};
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return GbkFromWide(text);
}

void SetControlText(HWND control, std::string_view text) {
  if (control) SetWindowTextW(control, WideFromGbk(text).c_str());
}

void SetControlTexts(HWND window, std::initializer_list<NamedText> texts) {
  for (const NamedText& named : texts) {
    SetControlText(FindControl(window, named.control), named.text);
  }
}

bool SetTimerPeriod(HWND window, const char* timerName, unsigned periodMs) {
  LayoutWindowRecord* record = RecordOf(window);
  if (!record) return false;
  const ControlLayout* row = FindControlLayout(*record->layout, timerName);
  if (!row || row->kind != ControlKind::kTimer) return false;
  unsigned& period = record->timerPeriods[RowIndex(*record->layout, row)];
  if (period == periodMs) return true;
  if (periodMs == 0) {
    KillTimer(window, row->id);
  } else if (!SetTimer(window, row->id, periodMs, nullptr)) {
    return false;
  }
  period = periodMs;
  return true;
}

unsigned GetTimerPeriod(HWND window, const char* timerName) {
  LayoutWindowRecord* record = RecordOf(window);
  if (!record) return 0;
  const int index = RowIndex(*record->layout, FindControlLayout(*record->layout, timerName));
  return index >= 0 ? record->timerPeriods[index] : 0;
}

void ShowPopupMenu(HWND window, POINT screenPoint) {
  LayoutWindowRecord* record = RecordOf(window);
  if (!record || record->layout->popupItemCount == 0) return;
  UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  for (int i = 0; i < record->layout->popupItemCount; ++i) {
    const MenuItemLayout& item = record->layout->popupItems[i];
    AppendMenuW(menu.Get(), MF_STRING, item.id, WideFromGbk(item.text).c_str());
  }
  // The choice comes back as WM_COMMAND with the item's id, like any menu's.
  TrackPopupMenu(menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screenPoint.x,
                 screenPoint.y, 0, window, nullptr);
}

}  // namespace zelvor

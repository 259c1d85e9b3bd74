// uidriver: drives another program's windows from outside, as a user would, for the
// end-to-end tests and benchmarks. A console program run under the same Wine prefix as the
// program it drives. Arguments are UTF-8 on the Linux side; output is UTF-8.
//
//   wait WINDOW [MS]                 until the window is visible
//   waitgone WINDOW [MS]             until it is hidden or destroyed
//   visible WINDOW                   prints 1 or 0
//   gettext WINDOW [CONTROL]         prints the window's or the control's text
//   settext WINDOW CONTROL TEXT      replaces the control's text
//   type WINDOW CONTROL TEXT         types the text into the control, character by character
//   click WINDOW CONTROL             left click at the control's centre
//   rightclick WINDOW CONTROL [X Y]  right click at its centre or at the client point X,Y
//   rightclick WINDOW LIST ROW       right click on the row (1-based) of a report list
//   select WINDOW LIST ROW           left click on the row (1-based) of a report list
//   listrows WINDOW LIST             prints every row, cells separated by tabs
//   rowcount WINDOW LIST             prints the number of rows
//   waitrows WINDOW LIST N [MS]      until the list has N rows; prints the milliseconds taken
//   menu ITEM [MS]                   chooses the item of the open popup menu by its text
//   updown WINDOW CONTROL up|down    clicks an arrow of the up-down control of that box
//   msgbox [MS]                      waits for a message box; prints its title, then its text
//   nomsgbox [MS]                    fails when a message box shows up within MS
//   answer [BUTTON_ID] [MS]          clicks a button (default OK) of a message box, waits until
//                                    it has closed
//   answertext TEXT [MS]             clicks OK of the message box showing TEXT, waits until it
//                                    has closed (when several boxes are open)
//   boxes                            prints every open message box (a crash dialog is one too),
//                                    one line each: its title, a tab, its text
//   boxlook [MS]                     prints "skinned" or "plain" for the message box, then what
//                                    told: its layered style, rounded region and close button
//   closebox [MS]                    clicks the skinned close button of a message box (real
//                                    mouse input), waits until it has closed
//   enterbox [MS]                    presses Enter in a message box, waits until it has closed
//   waitnobox [MS]                   until no message box is open
//   keys KEY...                      real keystrokes for the window that has the keyboard: tab,
//                                    enter, escape, space, up, down, left, right, home, end,
//                                    backspace, delete, f4, a letter or digit, each after any of
//                                    shift+, ctrl+ and alt+; or text:CHARACTERS (typed one by one)
//   mouse click|double|right X Y     real mouse input at the screen point, to whatever window
//                                    lies there
//   mouse drag X Y X2 Y2             presses the left button at X,Y, moves to X2,Y2, releases
//   mouse wheel X Y NOTCHES          turns the wheel there (negative: towards the user)
//   shown PID                        every visible top-level window of the process, one line
//                                    each: handle, 1 if minimised, its screen rectangle (left
//                                    top right bottom), the milliseconds it took to answer a
//                                    message (-1: no answer within 5 s), class and title, tabbed
//   restore HANDLE                   restores the minimised window, as its taskbar button would
//   hover WINDOW [CONTROL | X Y]     moves the real pointer over the control's centre or to the
//                                    window's client point X,Y (a negative one counts from the
//                                    right or bottom edge)
//   owner WINDOW                     prints the id of the process that owns the window (a
//                                    visible one first, where several programs have one)
//   resources WINDOW                 prints what the window's process holds, one figure a line:
//                                    GDI objects, USER objects, working set and private bytes
//   close WINDOW                     closes the window as its close box would
//   startup EXE WINDOW [MS]          starts EXE and prints the milliseconds until WINDOW shows
//   codepage                         prints the ANSI code page programs here run with
//   hold MS                          stays on the desktop for MS milliseconds, doing nothing
//
// WINDOW is a layout name ("LoginWindow"), class=NAME or a title, with "@PID" at its end for
// that process's window; CONTROL a layout name or #ID.
// Several commands may be chained with "--"; they run in order and stop at the first failure.
// Exit code 0 on success, 1 on failure (with a line on stderr), 2 on a usage error.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "input.h"
#include "process_resources.h"
#include "remote_list.h"
#include "targets.h"
#include "text.h"

namespace uidriver {
namespace {

using Args = std::vector<std::wstring>;

constexpr int kUsageError = 2;
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kSkinCloseFromRight = 18;
constexpr int kSkinCloseFromTop = 11;
constexpr DWORD kMessageTimeoutMs = 5000;
constexpr DWORD kStartupPollMs = 2;
constexpr DWORD kRowsPollMs = 2;

DWORD TimeoutArg(const Args& args, size_t index) {
  return args.size() > index ? static_cast<DWORD>(_wtoi(args[index].c_str())) : kDefaultTimeoutMs;
}

double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::wstring MsText(double ms) {
  wchar_t text[32];
  swprintf(text, 32, L"%.1f", ms);
  return text;
}

// The window named by args[0], waited for until visible.
bool VisibleWindow(const Args& args, HWND& hwnd, DWORD timeoutMs = kDefaultTimeoutMs) {
  WindowTarget target;
  if (args.empty() || !ResolveWindow(args[0], target)) return false;
  hwnd = WaitTopWindow(target, timeoutMs);
  return hwnd != nullptr;
}

// The control named by args[1] in the window named by args[0], which may be hidden.
bool ControlOf(const Args& args, HWND& control) {
  WindowTarget target;
  int id = 0;
  if (args.size() < 2 || !ResolveWindow(args[0], target) || !ResolveControlId(target, args[1], id)) {
    return false;
  }
  HWND top = FindTopWindow(target, false);
  control = top ? FindControl(top, id) : nullptr;
  return control != nullptr;
}

int NoControl(const Args& args) {
  return Fail(L"no control " + (args.size() > 1 ? args[1] : L"") + L" in " +
              (args.empty() ? L"" : args[0]));
}

int Wait(const Args& args) {
  HWND hwnd = nullptr;
  if (!VisibleWindow(args, hwnd, TimeoutArg(args, 1))) return Fail(L"not visible: " + args[0]);
  return 0;
}

int WaitGone(const Args& args) {
  WindowTarget target;
  if (!ResolveWindow(args[0], target)) return Fail(L"unknown window " + args[0]);
  DWORD timeout = TimeoutArg(args, 1), start = GetTickCount();
  while (FindTopWindow(target, true)) {
    if (GetTickCount() - start >= timeout) return Fail(L"still visible: " + args[0]);
    Sleep(kPollIntervalMs);
  }
  return 0;
}

int Visible(const Args& args) {
  WindowTarget target;
  if (!ResolveWindow(args[0], target)) return Fail(L"unknown window " + args[0]);
  PrintLine(FindTopWindow(target, true) ? L"1" : L"0");
  return 0;
}

int GetText(const Args& args) {
  HWND hwnd = nullptr;
  if (args.size() == 1) {
    WindowTarget target;
    if (!ResolveWindow(args[0], target) || !(hwnd = FindTopWindow(target, false))) {
      return Fail(L"no window " + args[0]);
    }
  } else if (!ControlOf(args, hwnd)) {
    return NoControl(args);
  }
  PrintLine(WindowText(hwnd));
  return 0;
}

int SetText(const Args& args) {
  HWND control = nullptr;
  if (args.size() < 3) return kUsageError;
  if (!ControlOf(args, control)) return NoControl(args);
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[2].c_str()),
                           SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result)) {
    return Fail(L"settext: no answer");
  }
  return 0;
}

int Type(const Args& args) {
  HWND control = nullptr;
  if (args.size() < 3) return kUsageError;
  if (!ControlOf(args, control)) return NoControl(args);
  for (wchar_t c : args[2]) PostMessageW(control, WM_CHAR, c, 1);
  return 0;
}

int Click(const Args& args) {
  HWND control = nullptr;
  if (!ControlOf(args, control)) return NoControl(args);
  PostLeftClick(control, CentreOf(control));
  return 0;
}

int RightClick(const Args& args) {
  HWND control = nullptr;
  if (!ControlOf(args, control)) return NoControl(args);
  POINT at = CentreOf(control);
  RECT row;
  if (args.size() >= 4) {
    at = {_wtoi(args[2].c_str()), _wtoi(args[3].c_str())};
  } else if (args.size() == 3) {
    if (!ListRowLabelRect(control, _wtoi(args[2].c_str()) - 1, row)) return Fail(L"no row " + args[2]);
    at = {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  }
  PostRightClick(control, at);
  return 0;
}

int Select(const Args& args) {
  HWND list = nullptr;
  if (args.size() < 3) return kUsageError;
  if (!ControlOf(args, list)) return NoControl(args);
  RECT rect;
  int row = _wtoi(args[2].c_str());
  if (row < 1 || !ListRowLabelRect(list, row - 1, rect)) return Fail(L"no row " + args[2]);
  PostLeftClick(list, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  return 0;
}

int ListRows(const Args& args) {
  HWND list = nullptr;
  if (!ControlOf(args, list)) return NoControl(args);
  std::vector<std::vector<std::wstring>> rows;
  if (!ReadListRows(list, rows)) return Fail(L"cannot read the list");
  for (const auto& row : rows) {
    std::wstring line;
    for (size_t i = 0; i < row.size(); ++i) line += (i ? L"\t" : L"") + row[i];
    PrintLine(line);
  }
  return 0;
}

int RowCount(const Args& args) {
  HWND list = nullptr;
  if (!ControlOf(args, list)) return NoControl(args);
  PrintLine(std::to_wstring(ListRowCount(list)));
  return 0;
}

int WaitRows(const Args& args) {
  HWND list = nullptr;
  if (args.size() < 3) return kUsageError;
  if (!ControlOf(args, list)) return NoControl(args);
  int wanted = _wtoi(args[2].c_str());
  DWORD timeout = TimeoutArg(args, 3);
  double start = NowMs();
  while (ListRowCount(list) != wanted) {
    if (NowMs() - start >= timeout) {
      return Fail(L"the list has " + std::to_wstring(ListRowCount(list)) + L" rows, not " + args[2]);
    }
    Sleep(kRowsPollMs);
  }
  PrintLine(MsText(NowMs() - start));
  return 0;
}

// The item is found by its position in the layout's popup menu: Wine does not let one process
// read another's menu (GetMenuItemCount fails on the handle MN_GETHMENU gives). The menu runs
// its own modal loop on the owner's thread, which takes every keyboard message of that
// thread: the keys that a user would press reach it when posted to the menu window.
int Menu(const Args& args) {
  int index = PopupItemIndex(args[0]);
  if (index < 0) return Fail(L"no popup item " + args[0]);
  HWND menu = WaitPopupMenu(TimeoutArg(args, 1));
  if (!menu) return Fail(L"no popup menu open");
  for (int i = 0; i <= index; ++i) PostKey(menu, VK_DOWN);
  PostKey(menu, VK_RETURN);
  return 0;
}

int UpDown(const Args& args) {
  HWND box = nullptr;
  if (args.size() < 3 || (args[2] != L"up" && args[2] != L"down")) return kUsageError;
  if (!ControlOf(args, box)) return NoControl(args);
  HWND arrows = FindBuddyOf(GetParent(box), box);
  if (!arrows) return Fail(L"no up-down arrows beside " + args[1]);
  RECT rect;
  GetClientRect(arrows, &rect);
  int quarter = (rect.bottom - rect.top) / 4;
  POINT at = {(rect.left + rect.right) / 2, args[2] == L"up" ? rect.top + quarter : rect.bottom - quarter};
  PostLeftClick(arrows, at);
  return 0;
}

bool WaitBoxClosed(HWND box) {
  DWORD start = GetTickCount();
  while (IsWindow(box) && IsWindowVisible(box)) {
    if (GetTickCount() - start >= kDefaultTimeoutMs) return false;
    Sleep(kPollIntervalMs);
  }
  return true;
}

std::wstring MessageBoxText(HWND box) {
  if (HWND text = GetDlgItem(box, kMessageBoxTextId)) return WindowText(text);
  return {};
}

int MsgBox(const Args& args) {
  HWND box = WaitMessageBox(TimeoutArg(args, 0));
  if (!box) return Fail(L"no message box");
  PrintLine(WindowText(box));
  PrintLine(MessageBoxText(box));
  return 0;
}

int NoMsgBox(const Args& args) {
  HWND box = WaitMessageBox(TimeoutArg(args, 0));
  if (!box) return 0;
  return Fail(L"message box: " + WindowText(box) + L": " + MessageBoxText(box));
}

int Answer(const Args& args) {
  int id = args.size() > 0 ? _wtoi(args[0].c_str()) : IDOK;
  HWND box = WaitMessageBox(TimeoutArg(args, 1));
  if (!box) return Fail(L"no message box");
  HWND button = GetDlgItem(box, id);
  if (!button) return Fail(L"no button " + std::to_wstring(id) + L" in the message box");
  PostLeftClick(button, CentreOf(button));
  if (!WaitBoxClosed(box)) return Fail(L"the message box stays open");
  return 0;
}

int AnswerText(const Args& args) {
  const DWORD timeout = TimeoutArg(args, 1), start = GetTickCount();
  for (;;) {
    for (HWND box : VisibleSystemWindows(L"#32770")) {
      if (MessageBoxText(box) != args[0]) continue;
      HWND button = GetDlgItem(box, IDOK);
      if (!button) return Fail(L"no OK button in the message box " + args[0]);
      PostLeftClick(button, CentreOf(button));
      if (!WaitBoxClosed(box)) return Fail(L"the message box stays open");
      return 0;
    }
    if (GetTickCount() - start >= timeout) return Fail(L"no message box " + args[0]);
    Sleep(kPollIntervalMs);
  }
}

int Boxes(const Args&) {
  for (HWND box : VisibleSystemWindows(L"#32770")) {
    PrintLine(WindowText(box) + L"\t" + MessageBoxText(box));
  }
  return 0;
}

// Where the skin puts a message box's close button: 36 x 22 at the top-right corner. The
// system's own close box lies elsewhere in a plain box's caption, so the hit test tells them
// apart.
POINT SkinCloseButtonPoint(HWND box) {
  RECT r = {};
  GetWindowRect(box, &r);
  return {r.right - kSkinCloseFromRight, r.top + kSkinCloseFromTop};
}

int BoxLook(const Args& args) {
  HWND box = WaitMessageBox(TimeoutArg(args, 0));
  if (!box) return Fail(L"no message box");
  const bool layered = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  RECT r = {};
  GetWindowRect(box, &r);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetWindowRgn(box, region);
  const bool rounded = (kind == SIMPLEREGION || kind == COMPLEXREGION) && !PtInRegion(region, 0, 0) &&
                       PtInRegion(region, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
  DeleteObject(region);
  const POINT close = SkinCloseButtonPoint(box);
  DWORD_PTR hit = 0;
  SendMessageTimeoutW(box, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y), SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                      &hit);
  const bool skinClose = hit == HTCLOSE;
  PrintLine(layered && rounded && skinClose ? L"skinned" : L"plain");
  PrintLine(std::wstring(L"layered=") + (layered ? L"1" : L"0") + L" rounded=" + (rounded ? L"1" : L"0") +
            L" close=" + (skinClose ? L"1" : L"0"));
  return 0;
}

int CloseBox(const Args& args) {
  HWND box = WaitMessageBox(TimeoutArg(args, 0));
  if (!box) return Fail(L"no message box");
  ClickScreenPoint(SkinCloseButtonPoint(box));
  if (!WaitBoxClosed(box)) return Fail(L"the message box stays open");
  return 0;
}

int EnterBox(const Args& args) {
  HWND box = WaitMessageBox(TimeoutArg(args, 0));
  if (!box) return Fail(L"no message box");
  // The key goes where the box's keyboard focus is, as a pressed key would.
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  HWND target = GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info) && info.hwndFocus
                    ? info.hwndFocus
                    : box;
  PostKey(target, VK_RETURN);
  if (!WaitBoxClosed(box)) return Fail(L"the message box stays open");
  return 0;
}

int WaitNoBox(const Args& args) {
  const DWORD timeout = TimeoutArg(args, 0), start = GetTickCount();
  while (WaitMessageBox(0)) {
    if (GetTickCount() - start >= timeout) return Fail(L"a message box stays open");
    Sleep(kPollIntervalMs);
  }
  return 0;
}

// Wine closes a desktop one second after its last program ends and starts a new desktop
// process for the next one; a program that starts during that hand-over may be ended with
// exit code 1 before its first line runs. A test run keeps one idle program on the desktop,
// as a Windows session's desktop lives as long as the session.
int Hold(const Args& args) {
  GetDesktopWindow();
  Sleep(TimeoutArg(args, 0));
  return 0;
}

int Keys(const Args& args) {
  std::vector<INPUT> inputs;
  for (const std::wstring& word : args) {
    if (!AppendKeystrokes(word, inputs)) return Fail(L"no key " + word);
  }
  if (!SendKeystrokes(inputs)) return Fail(L"keys: the system took not all of them");
  return 0;
}

int Mouse(const Args& args) {
  std::vector<POINT> points;
  for (size_t i = 1; i + 1 < args.size(); i += 2) {
    points.push_back({_wtoi(args[i].c_str()), _wtoi(args[i + 1].c_str())});
  }
  const std::wstring& kind = args[0];
  if (kind == L"click") {
    ClickScreenPoint(points[0]);
  } else if (kind == L"double") {
    DoubleClickScreenPoint(points[0]);
  } else if (kind == L"right") {
    RightClickScreenPoint(points[0]);
  } else if (kind == L"drag" && points.size() == 2) {
    DragScreen(points[0], points[1]);
  } else if (kind == L"wheel" && args.size() == 4) {
    TurnWheel(points[0], _wtoi(args[3].c_str()));
  } else {
    return kUsageError;
  }
  return 0;
}

struct ShownSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectShown(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<ShownSearch*>(lp);
  if (IsWindowVisible(hwnd) && ProcessOf(hwnd) == search->processId) search->found.push_back(hwnd);
  return TRUE;
}

// The answer time is that of a message sent to the window and handled by its thread: a thread
// stuck in a paint, a lock or a dead loop does not answer.
int Shown(const Args& args) {
  ShownSearch search = {static_cast<DWORD>(_wtoi(args[0].c_str())), {}};
  EnumWindows(CollectShown, reinterpret_cast<LPARAM>(&search));
  for (HWND hwnd : search.found) {
    const double start = NowMs();
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &result) != 0;
    const double took = NowMs() - start;
    if (!IsWindow(hwnd)) continue;  // closed meanwhile
    RECT r = {};
    GetWindowRect(hwnd, &r);
    wchar_t line[128];
    swprintf(line, 128, L"%llu\t%d\t%ld %ld %ld %ld\t%.1f\t",
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)), IsIconic(hwnd) ? 1 : 0,
             r.left, r.top, r.right, r.bottom, answered ? took : -1.0);
    PrintLine(line + ClassOf(hwnd) + L"\t" + WindowText(hwnd));
  }
  return 0;
}

int Restore(const Args& args) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(_wcstoui64(args[0].c_str(), nullptr, 10)));
  if (!IsWindow(hwnd)) return Fail(L"no window " + args[0]);
  PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  return 0;
}

int Hover(const Args& args) {
  HWND hwnd = nullptr;
  if (!VisibleWindow(args, hwnd)) return Fail(L"not visible: " + args[0]);
  if (args.size() == 2) {
    HWND control = nullptr;
    if (!ControlOf(args, control)) return NoControl(args);
    MovePointerTo(control, CentreOf(control));
    return 0;
  }
  if (args.size() != 3) return kUsageError;
  RECT client = {};
  GetClientRect(hwnd, &client);
  POINT at = {_wtoi(args[1].c_str()), _wtoi(args[2].c_str())};
  if (at.x < 0) at.x += client.right;
  if (at.y < 0) at.y += client.bottom;
  MovePointerTo(hwnd, at);
  return 0;
}

// The named window, a visible one first where several programs have one of that name.
HWND AnyWindow(const std::wstring& name) {
  WindowTarget target;
  if (!ResolveWindow(name, target)) return nullptr;
  HWND visible = FindTopWindow(target, true);
  return visible ? visible : FindTopWindow(target, false);
}

int Owner(const Args& args) {
  HWND hwnd = AnyWindow(args[0]);
  if (!hwnd) return Fail(L"no window " + args[0]);
  PrintLine(std::to_wstring(ProcessOf(hwnd)));
  return 0;
}

int Resources(const Args& args) {
  HWND hwnd = AnyWindow(args[0]);
  if (!hwnd) return Fail(L"no window " + args[0]);
  ProcessResources held;
  if (!ReadProcessResources(ProcessOf(hwnd), held)) return Fail(L"cannot read the process of " + args[0]);
  PrintLine(std::to_wstring(held.gdiObjects));
  PrintLine(std::to_wstring(held.userObjects));
  PrintLine(std::to_wstring(held.workingSet));
  PrintLine(std::to_wstring(held.privateBytes));
  return 0;
}

int Close(const Args& args) {
  HWND hwnd = nullptr;
  if (!VisibleWindow(args, hwnd)) return Fail(L"not visible: " + args[0]);
  PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

int Startup(const Args& args) {
  WindowTarget target;
  if (args.size() < 2) return kUsageError;
  if (!ResolveWindow(args[1], target)) return Fail(L"unknown window " + args[1]);
  std::wstring commandLine = L"\"" + args[0] + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  double start = NowMs();
  if (!CreateProcessW(args[0].c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return Fail(L"cannot start " + args[0]);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  DWORD timeout = TimeoutArg(args, 2);
  while (!FindTopWindow(target, true)) {
    if (NowMs() - start >= timeout) return Fail(L"no window " + args[1]);
    Sleep(kStartupPollMs);
  }
  PrintLine(MsText(NowMs() - start));
  return 0;
}

int CodePage(const Args&) {
  PrintLine(std::to_wstring(GetACP()));
  return 0;
}

struct Command {
  const wchar_t* name;
  size_t minArgs;
  int (*run)(const Args&);
};

const Command kCommands[] = {
    {L"wait", 1, Wait},           {L"waitgone", 1, WaitGone}, {L"visible", 1, Visible},
    {L"gettext", 1, GetText},     {L"settext", 3, SetText},   {L"type", 3, Type},
    {L"click", 2, Click},         {L"rightclick", 2, RightClick}, {L"select", 3, Select},
    {L"listrows", 2, ListRows},   {L"rowcount", 2, RowCount}, {L"waitrows", 3, WaitRows},
    {L"menu", 1, Menu},           {L"updown", 3, UpDown},     {L"msgbox", 0, MsgBox},
    {L"nomsgbox", 0, NoMsgBox},   {L"answer", 0, Answer},     {L"close", 1, Close},
    {L"startup", 2, Startup},     {L"codepage", 0, CodePage}, {L"boxlook", 0, BoxLook},
    {L"closebox", 0, CloseBox},   {L"enterbox", 0, EnterBox}, {L"waitnobox", 0, WaitNoBox},
    {L"answertext", 1, AnswerText}, {L"boxes", 0, Boxes},
    {L"keys", 1, Keys},           {L"hold", 1, Hold},         {L"hover", 1, Hover},
    {L"owner", 1, Owner},         {L"resources", 1, Resources}, {L"mouse", 3, Mouse},
    {L"shown", 1, Shown},         {L"restore", 1, Restore},
};

int RunOne(const Args& words) {
  if (words.empty()) return kUsageError;
  for (const Command& command : kCommands) {
    if (words[0] != command.name) continue;
    Args args(words.begin() + 1, words.end());
    if (args.size() < command.minArgs) return kUsageError;
    return command.run(args);
  }
  return Fail(L"unknown command " + words[0]);
}

}  // namespace
}  // namespace uidriver

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 2) {
    uidriver::Fail(L"usage: uidriver COMMAND ARGS... [-- COMMAND ARGS...]");
    return uidriver::kUsageError;
  }
  uidriver::Args words;
  for (int i = 1; i <= argc; ++i) {
    if (i < argc && std::wstring(argv[i]) != L"--") {
      words.push_back(argv[i]);
      continue;
    }
    if (words.empty()) continue;
    int rc = uidriver::RunOne(words);
    if (rc == uidriver::kUsageError) uidriver::Fail(L"usage error in: " + words[0]);
    if (rc != 0) return rc;
    words.clear();
  }
  return 0;
}

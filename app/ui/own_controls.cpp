#include "ui/own_controls.h"

#include <string>
#include <vector>

#include "common/boundary.h"
#include "common/handles.h"
#include "skin/skin_primitives.h"

namespace zelvor {

const wchar_t kLabelClass[] = L"ZelvorLabel";
const wchar_t kTransparentLabelClass[] = L"ZelvorTransparentLabel";
const wchar_t kPictureBoxClass[] = L"ZelvorPictureBox";
const wchar_t kSeparatorLineClass[] = L"ZelvorSeparatorLine";

namespace {

constexpr int kPictureIconSize = 32;

// Per-window state lives in the window's extra bytes: the font for labels, the icon for
// picture boxes.
constexpr int kFontSlot = 0;
constexpr int kIconSlot = 0;

HFONT LabelFont(HWND window) {
  return reinterpret_cast<HFONT>(GetWindowLongPtrW(window, kFontSlot));
}

std::wstring LabelText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], length + 1)));
  return text;
}

// Ideographs and full-width forms may be broken between; Latin words only at spaces.
bool IsWide(wchar_t c) { return c >= 0x2E80; }

bool MayBreakBefore(const std::wstring& line, size_t at) {
  return line[at - 1] == L' ' || line[at] == L' ' || IsWide(line[at - 1]) || IsWide(line[at]);
}

// How much of the paragraph from `start` goes on one line of `width` pixels: at least one
// character, and where the fitting part ends inside a word, up to that word's start.
size_t NextLineLength(HDC dc, const std::wstring& paragraph, size_t start, int width) {
  const size_t rest = paragraph.size() - start;
  INT fit = 0;
  SIZE extent;
  GetTextExtentExPointW(dc, paragraph.c_str() + start, static_cast<int>(rest), width, &fit, nullptr, &extent);
  const size_t fitting = static_cast<size_t>(fit);
  if (fitting >= rest) return rest;
  if (fitting == 0) return 1;
  for (size_t length = fitting; length > 0; --length)
    if (MayBreakBefore(paragraph, start + length)) return length;
  return fitting;
}

void AppendWrapped(HDC dc, const std::wstring& paragraph, int width, std::vector<std::wstring>* lines) {
  size_t start = 0;
  do {
    const size_t length = NextLineLength(dc, paragraph, start, width);
    lines->push_back(paragraph.substr(start, length));
    start += length;
    // A broken line's next one does not begin with the spaces it was broken at.
    if (start > 0 && start < paragraph.size())
      while (start < paragraph.size() && paragraph[start] == L' ') ++start;
  } while (start < paragraph.size());
}

}  // namespace

LabelTextLayout LayOutLabelText(HDC dc, const std::wstring& text, int width, bool wrap) {
  LabelTextLayout layout;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.pop_back();
    if (wrap && !paragraph.empty())
      AppendWrapped(dc, paragraph, width, &layout.lines);
    else
      layout.lines.push_back(paragraph);
    start = end + 1;
  }
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  layout.lineHeight = metrics.tmHeight;
  layout.height = static_cast<int>(layout.lines.size()) * metrics.tmHeight;
  return layout;
}

namespace {

// Both kinds of label draw over what their parent painted, as the skinned labels beside them
// do. A label's lines are centred in its height, as a skinned label's are; a transparent
// label holds notes, from its top, and wraps them.
void DrawLabelText(HWND window, HDC dc, bool transparent) {
  const std::wstring text = LabelText(window);
  if (text.empty()) return;
  RECT client;
  GetClientRect(window, &client);
  SelectScope font(dc, LabelFont(window));
  const LabelTextLayout layout = LayOutLabelText(dc, text, client.right, transparent);
  int y = transparent ? 0 : (client.bottom - layout.height) / 2;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  for (const std::wstring& line : layout.lines) {
    ExtTextOutW(dc, 0, y, ETO_CLIPPED, &client, line.c_str(), static_cast<UINT>(line.size()), nullptr);
    y += layout.lineHeight;
  }
}

// A plain label is clipped out of its window's painting, so it lays what lies behind it (the
// window's picture, through the group it stands in) under its text itself, and leaves the
// finished image in the frame copy the skin repaints the window from. A transparent label
// is painted over by its window first and draws only its text.
void PaintLabel(HWND window, bool transparent) {
  PaintScope paint(window);
  RECT client;
  GetClientRect(window, &client);
  MemoryDcScope image(transparent || client.right <= 0 || client.bottom <= 0
                          ? nullptr
                          : CaptureChildBackground(window, client));
  if (!image) {
    DrawLabelText(window, paint.Dc(), transparent);
    return;
  }
  DrawLabelText(window, image.Get(), transparent);
  CommitChildToFrame(window, image.Get());
  BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, image.Get(), 0, 0, SRCCOPY);
}

// A label shows what lies under it, so a new text must repaint the parent there first, or
// the old text would stay visible through the new one.
void RepaintUnderneath(HWND window) {
  HWND parent = GetParent(window);
  RECT area;
  GetWindowRect(window, &area);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
  RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT LabelProc(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool transparent) {
  switch (msg) {
    case WM_SETFONT:
      SetWindowLongPtrW(window, kFontSlot, static_cast<LONG_PTR>(wp));
      if (LOWORD(lp)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(LabelFont(window));
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcW(window, msg, wp, lp);
      RepaintUnderneath(window);
      return result;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintLabel(window, transparent); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

LRESULT CALLBACK PlainLabelProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded([&] { return LabelProc(window, msg, wp, lp, false); }, LRESULT{0});
}

LRESULT CALLBACK TransparentLabelProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded([&] { return LabelProc(window, msg, wp, lp, true); }, LRESULT{0});
}

// A picture box, like a static the skin paints, shows its icon over the window's background:
// only the icon is drawn, what lies around it is the parent's.
void PaintPictureBox(HWND window) {
  PaintScope paint(window);
  HICON icon = reinterpret_cast<HICON>(GetWindowLongPtrW(window, kIconSlot));
  if (!icon) return;
  RECT client;
  GetClientRect(window, &client);
  const int x = (client.right - kPictureIconSize) / 2;
  const int y = (client.bottom - kPictureIconSize) / 2;
  DrawIconEx(paint.Dc(), x, y, icon, kPictureIconSize, kPictureIconSize, 0, nullptr, DI_NORMAL);
}

LRESULT PictureBoxMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case STM_SETICON: {
      LONG_PTR previous = SetWindowLongPtrW(window, kIconSlot, static_cast<LONG_PTR>(wp));
      RepaintUnderneath(window);
      return previous;
    }
    case STM_GETICON: return GetWindowLongPtrW(window, kIconSlot);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintPictureBox(window); return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

void PaintSeparatorLine(HWND window) {
  PaintScope paint(window);
  RECT client;
  GetClientRect(window, &client);
  FillRect(paint.Dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(paint.Dc(), &client, EDGE_ETCHED, BF_TOP);
}

LRESULT SeparatorLineMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintSeparatorLine(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

LRESULT CALLBACK PictureBoxProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded([&] { return PictureBoxMessage(window, msg, wp, lp); }, LRESULT{0});
}

LRESULT CALLBACK SeparatorLineProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded([&] { return SeparatorLineMessage(window, msg, wp, lp); }, LRESULT{0});
}

bool RegisterOne(HINSTANCE instance, const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool RegisterOwnControlClasses(HINSTANCE instance) {
  return RegisterOne(instance, kLabelClass, PlainLabelProc) &&
         RegisterOne(instance, kTransparentLabelClass, TransparentLabelProc) &&
         RegisterOne(instance, kPictureBoxClass, PictureBoxProc) &&
         RegisterOne(instance, kSeparatorLineClass, SeparatorLineProc);
}

}  // namespace zelvor

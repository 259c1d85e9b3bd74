#include "ui/own_controls.h"

#include <string>

#include "common/handles.h"

namespace zelvor {

const wchar_t kLabelClass[] = L"ZelvorLabel";
const wchar_t kTransparentLabelClass[] = L"ZelvorTransparentLabel";
const wchar_t kPictureBoxClass[] = L"ZelvorPictureBox";
const wchar_t kSeparatorLineClass[] = L"ZelvorSeparatorLine";

namespace {

// A label shows its lines as they are, cut at its edge; a transparent label holds notes
// and wraps them.
constexpr UINT kLabelTextFormat = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS;
constexpr UINT kTransparentLabelTextFormat = kLabelTextFormat | DT_WORDBREAK;
constexpr int kPictureIconSize = 32;

// Per-window state lives in the window's extra bytes: the font for labels, the icon for
// picture boxes.
constexpr int kFontSlot = 0;
constexpr int kIconSlot = 0;

HFONT LabelFont(HWND window) {
  return reinterpret_cast<HFONT>(GetWindowLongPtrW(window, kFontSlot));
}

void DrawLabelText(HWND window, HDC dc, UINT format) {
  RECT client;
  GetClientRect(window, &client);
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(window, &text[0], length + 1);
  SelectScope font(dc, LabelFont(window));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawTextW(dc, text.c_str(), length, &client, format);
}

void PaintLabel(HWND window, bool transparent) {
  PaintScope paint(window);
  if (!transparent) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(paint.Dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
  }
  DrawLabelText(window, paint.Dc(), transparent ? kTransparentLabelTextFormat : kLabelTextFormat);
}

// A transparent label shows what lies under it, so a new text must repaint the parent there
// first, or the old text would stay visible through the new one.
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
      if (transparent) RepaintUnderneath(window);
      else InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintLabel(window, transparent); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

LRESULT CALLBACK PlainLabelProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  return LabelProc(window, msg, wp, lp, false);
}

LRESULT CALLBACK TransparentLabelProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  return LabelProc(window, msg, wp, lp, true);
}

void PaintPictureBox(HWND window) {
  PaintScope paint(window);
  RECT client;
  GetClientRect(window, &client);
  FillRect(paint.Dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
  HICON icon = reinterpret_cast<HICON>(GetWindowLongPtrW(window, kIconSlot));
  if (!icon) return;
  const int x = (client.right - kPictureIconSize) / 2;
  const int y = (client.bottom - kPictureIconSize) / 2;
  DrawIconEx(paint.Dc(), x, y, icon, kPictureIconSize, kPictureIconSize, 0, nullptr, DI_NORMAL);
}

LRESULT CALLBACK PictureBoxProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case STM_SETICON: {
      LONG_PTR previous = SetWindowLongPtrW(window, kIconSlot, static_cast<LONG_PTR>(wp));
      InvalidateRect(window, nullptr, FALSE);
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

LRESULT CALLBACK SeparatorLineProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintSeparatorLine(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
  }
  return DefWindowProcW(window, msg, wp, lp);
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

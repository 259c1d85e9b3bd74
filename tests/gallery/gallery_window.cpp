#include "gallery_window.h"

#include <commctrl.h>

#include "common/gbk_text.h"
#include "window_skin.h"

namespace zelvor {
namespace {

constexpr wchar_t kGalleryClass[] = L"ZelvorGalleryWindow";
// Sections start below the application's 111-pixel caption and the background picture's
// green banner, which is stretched with the window's height: 120 pixels down in a window
// 560 high, proportionally lower in a taller one, so that what lies behind the first
// section's controls stays the same pale part of the picture (the button tests' hot looks
// are judged against it).
constexpr int kBannerClearance = 120;
constexpr int kBannerClearanceHeight = 560;
constexpr int kFirstSectionTop = kBannerClearance * kGalleryHeight / kBannerClearanceHeight;
// Two columns: the left one as wide as the widest section (six cells of 118 pixels and their
// gaps), the right one what is left.
constexpr int kSectionMargin = 16;
constexpr int kLeftColumnWidth = 738;
struct Column {
  int left;
  int right;
};
constexpr Column kColumns[] = {
    {kSectionMargin, kSectionMargin + kLeftColumnWidth},
    {2 * kSectionMargin + kLeftColumnWidth, kGalleryWidth - kSectionMargin},
};
constexpr int kLeftColumn = 0;
constexpr int kRightColumn = 1;
constexpr int kSectionTitleHeight = 18;
constexpr int kSectionGap = 8;
// The client's control font: 宋体, 12 pixels.
constexpr int kFontHeight = -12;
constexpr char kFontFace[] = "宋体";

}  // namespace

bool GalleryWindow::Start() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  if (!InitCommonControlsEx(&controls) || !StartSkin()) return false;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kGalleryClass;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

GalleryWindow::GalleryWindow() : nextSectionTop_{kFirstSectionTop, kFirstSectionTop} {
  const std::wstring face = WideFromGbk(kFontFace);
  font_.Reset(CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
  window_.Reset(CreateWindowExW(0, kGalleryClass, WideFromGbk("控件一览").c_str(),
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, kGalleryLeft, kGalleryTop,
                                kGalleryWidth, kGalleryHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  if (!window_) return;
  // The full-width families on the left; the headers and lists, laid out two rows deep, on
  // the right. Creation order is the tab order, as the families were first built.
  column_ = kLeftColumn;
  buttons_ = AddButtonSection(*this);
  edits_ = AddEditSection(*this);
  ranges_ = AddRangeSection(*this);
  column_ = kRightColumn;
  headers_ = AddHeaderSection(*this);
  column_ = kLeftColumn;
  combos_ = AddComboSection(*this);
  column_ = kRightColumn;
  lists_ = AddListSection(*this);
  // As the main window does: skin first, then the application's background and translucency.
  SkinApplicationWindow(hwnd());
  SetApplicationSkinBackground();
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
}

GalleryWindow::~GalleryWindow() = default;

RECT GalleryWindow::AddSection(const char* title, int height) {
  const Column& column = kColumns[column_];
  const int top = nextSectionTop_[column_];
  AddControl(L"Static", title, SS_LEFT, {column.left, top, column.right, top + kSectionTitleHeight});
  nextSectionTop_[column_] = top + kSectionTitleHeight + height + kSectionGap;
  return {column.left, top + kSectionTitleHeight, column.right, top + kSectionTitleHeight + height};
}

HWND GalleryWindow::AddControl(const wchar_t* className, const char* text, DWORD style, const RECT& place,
                               DWORD exStyle) {
  HWND control = CreateWindowExW(exStyle, className, WideFromGbk(text).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                                 place.left, place.top, place.right - place.left, place.bottom - place.top, hwnd(),
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
  if (control != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  return control;
}

void GalleryWindow::PoseStates() {
  PoseButtonStates(buttons_);
  PoseEditStates(edits_);
  PoseRangeStates(ranges_);
  PoseHeaderStates(headers_);
  PoseComboStates(combos_);
  PoseListStates(lists_);
}

}  // namespace zelvor

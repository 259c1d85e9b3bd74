#include "gallery_window.h"

#include <commctrl.h>

#include "common/gbk_text.h"
#include "window_skin.h"

namespace zelvor {
namespace {

constexpr wchar_t kGalleryClass[] = L"ZelvorGalleryWindow";
// Sections start below the application's 111-pixel caption.
constexpr int kFirstSectionTop = 120;
constexpr int kSectionLeft = 16;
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

GalleryWindow::GalleryWindow() : nextSectionTop_(kFirstSectionTop) {
  const std::wstring face = WideFromGbk(kFontFace);
  font_.Reset(CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
  window_.Reset(CreateWindowExW(0, kGalleryClass, WideFromGbk("控件一览").c_str(),
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, kGalleryLeft, kGalleryTop,
                                kGalleryWidth, kGalleryHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  if (!window_) return;
  buttons_ = AddButtonSection(*this);
  edits_ = AddEditSection(*this);
  ranges_ = AddRangeSection(*this);
  headers_ = AddHeaderSection(*this);
  combos_ = AddComboSection(*this);
  lists_ = AddListSection(*this);
  // As the main window does: skin first, then the application's background and translucency.
  SkinApplicationWindow(hwnd());
  SetApplicationSkinBackground();
  ShowWindow(hwnd(), SW_SHOW);
  UpdateWindow(hwnd());
}

GalleryWindow::~GalleryWindow() = default;

RECT GalleryWindow::AddSection(const char* title, int height) {
  const int top = nextSectionTop_;
  AddControl(L"Static", title, SS_LEFT,
             {kSectionLeft, top, kGalleryWidth - kSectionLeft, top + kSectionTitleHeight});
  nextSectionTop_ = top + kSectionTitleHeight + height + kSectionGap;
  return {kSectionLeft, top + kSectionTitleHeight, kGalleryWidth - kSectionLeft, top + kSectionTitleHeight + height};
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

// Statics of skinned dialogs (a message box's icon and text): taken into the owner's static
// list with the kind and image placement their style gives, text statics widened for their
// glow, and painted over what lies behind them: texts with a white glow, bitmaps and icons
// as they are. A static reads its text or picture anew at every paint.
#include <algorithm>
#include <string>

#include "child_entry.h"
#include "child_install.h"
#include "common/boundary.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

enum StaticKind { kStaticText = 1, kStaticBitmap = 2, kStaticIcon = 3 };
enum ImagePlacement { kPlaceTopLeft = 0, kPlaceBottomRight = 1, kPlaceCentred = 2, kPlaceStretched = 3 };

// Read from the style bits as the static itself reads them: SS_ICON has both low bits,
// SS_BITMAP three more.
constexpr LONG_PTR kIconBits = 0x3;
constexpr LONG_PTR kBitmapBits = 0xE;

// The look of a text static: black on a white glow, the layout box reaching past the text's
// end by the font size and a little more, so that no glow is cut off at the right.
constexpr COLORREF kStaticTextColor = 0x000000;
constexpr COLORREF kStaticGlowColor = 0xFFFFFF;
constexpr int kStaticGlowScale = 4;
constexpr float kStaticTextLeft = -2.0f;
constexpr int kStaticTextOverhang = 10;

int KindOf(LONG_PTR style) {
  if ((style & kIconBits) == kIconBits) return kStaticIcon;
  if ((style & kBitmapBits) == kBitmapBits) return kStaticBitmap;
  return kStaticText;
}

int PlacementOf(LONG_PTR style) {
  if (style & SS_CENTERIMAGE) return kPlaceCentred;
  if (style & SS_REALSIZECONTROL) return kPlaceStretched;
  if (style & SS_RIGHTJUST) return kPlaceBottomRight;
  return kPlaceTopLeft;
}

// The glow runs past the text's end; the static is widened so that it is not cut off.
void Widen(HWND control, int extraWidth) {
  const RECT rect = ChildRectInParentClient(control);
  SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left + extraWidth, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOOWNERZORDER);
}

bool EntryOf(HWND hwnd, StaticEntry* entry) {
  const auto copy = CopyChildEntry(hwnd, &SkinWindowRecord::statics);
  if (copy) *entry = *copy;
  return copy.has_value();
}

// The picture the static shows: an icon first, else a bitmap (STM_GETIMAGE answers either).
HANDLE StaticImage(HWND hwnd) {
  if (auto icon = SendMessageW(hwnd, STM_GETICON, 0, 0)) return reinterpret_cast<HANDLE>(icon);
  return reinterpret_cast<HANDLE>(SendMessageW(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

bool OnlySpaces(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// What the system draws for it is what shows: a picture static without a picture, or a text
// of nothing but spaces, has no face of its own to put over the background.
bool LeftToTheSystem(HWND hwnd, int kind) {
  if (kind == kStaticText) return OnlySpaces(GetWindowTextAny(hwnd));
  return StaticImage(hwnd) == nullptr;
}

void DrawStaticText(GxGraphics& graphics, const StaticEntry& entry, int width, int height) {
  const std::string text = GetWindowTextAny(entry.hwnd);
  const Gdiplus::RectF box(kStaticTextLeft, 0.0f, static_cast<float>(width + entry.fontSize + kStaticTextOverhang),
                           static_cast<float>(height));
  DrawGlowText(graphics, text.c_str(), box, kStaticTextColor, kStaticGlowColor, kStaticGlowScale,
               entry.fontFace.c_str(), entry.fontStyle, static_cast<float>(entry.fontSize));
}

// False when the static holds no picture: then nothing is to be shown.
bool DrawStaticPicture(GxGraphics& graphics, const StaticEntry& entry, int width, int height) {
  GxBitmap picture;
  if (auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(entry.hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0))) {
    picture.CreateBitmapFromHBITMAP(bitmap);
  } else if (auto icon = reinterpret_cast<HICON>(SendMessageW(entry.hwnd, STM_GETICON, 0, 0))) {
    picture.CreateBitmapFromHICON(icon);
  } else {
    return false;
  }
  if (picture.IsEmpty()) return false;
  const int w = static_cast<int>(picture.GetImageWidth());
  const int h = static_cast<int>(picture.GetImageHeight());
  switch (entry.imagePlacement) {
    case kPlaceStretched: graphics.DrawImageRect(picture, 0, 0, static_cast<float>(width), static_cast<float>(height)); break;
    case kPlaceCentred: graphics.DrawImageI(picture, (width - w) / 2, (height - h) / 2); break;
    case kPlaceBottomRight: graphics.DrawImageI(picture, width - w, height - h); break;
    default: graphics.DrawImageI(picture, 0, 0); break;
  }
  return true;
}

void DrawStaticIcon(HDC dc, const StaticEntry& entry, int width, int height) {
  auto icon = reinterpret_cast<HICON>(SendMessageW(entry.hwnd, STM_GETICON, 0, 0));
  if (icon == nullptr) return;
  if (entry.imagePlacement == kPlaceStretched)
    DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  else
    DrawIcon(dc, 0, 0, icon);
}

// The system's own drawing of the static, made over the background instead of its brush.
void PaintBySystem(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  MemoryDcScope capture(CaptureChildBackground(hwnd, client));
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  if (capture) {
    PassToPreviousProc(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(capture.Get()), 0);
    BitBlt(dc, 0, 0, client.right, client.bottom, capture.Get(), 0, 0, SRCCOPY);
  }
  EndPaint(hwnd, &paint);
}

void OnPaint(HWND hwnd) {
  StaticEntry entry;
  if (!EntryOf(hwnd, &entry) || LeftToTheSystem(hwnd, entry.kind)) {
    PaintBySystem(hwnd);
    return;
  }
  PAINTSTRUCT paint;
  BeginPaint(hwnd, &paint);
  PaintStatic(hwnd);
  EndPaint(hwnd, &paint);
}

LRESULT OnEraseBackground(HWND hwnd, HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(hwnd, kPropTextColor))));
}

// The brush and bitmap the owner's WM_CTLCOLORSTATIC answer left; taken off the static so
// that the owner, which frees them too, finds them gone.
void FreeControlColorObjects(HWND hwnd) {
  DeleteObject(reinterpret_cast<HGDIOBJ>(RemoveSkinProp(hwnd, kPropCtlColorBrush)));
  DeleteObject(reinterpret_cast<HGDIOBJ>(RemoveSkinProp(hwnd, kPropCtlColorBitmap)));
}

// The system draws a new text or picture at once with its own look; the skin's goes over it.
LRESULT ChangeContent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = PassToPreviousProc(hwnd, msg, wParam, lParam);
  if (IsWindowVisible(hwnd)) PaintStatic(hwnd);
  return result;
}

static LRESULT HandleStaticMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY: FreeControlColorObjects(hwnd); break;
    case WM_MOVE: InvalidateRect(hwnd, nullptr, TRUE); break;
    case WM_SETTEXT:
    case STM_SETICON:
    case STM_SETIMAGE: return ChangeContent(hwnd, msg, wParam, lParam);
    case WM_PAINT: OnPaint(hwnd); return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_WINDOWPOSCHANGING: MarkContainerForRepaint(hwnd); break;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleStaticMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

}  // namespace

void SkinStatics(SkinWindowRecord& owner, HWND parent, int extraWidth, int) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, L"Static", [&](HWND control) {
    if (IsInstalled(owner, &SkinWindowRecord::statics, control)) return;
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    StaticEntry entry;
    entry.kind = KindOf(style);
    entry.imagePlacement = entry.kind == kStaticText ? kPlaceTopLeft : PlacementOf(style);
    const ControlFont font = QueryControlFont(control);
    entry.fontFace = font.face;
    entry.fontSize = font.size;
    entry.fontStyle = font.style;
    if (entry.kind == kStaticText) Widen(control, extraWidth);
    InstallChildControl(owner, &SkinWindowRecord::statics, control, StaticWndProc, entry);
  });
}

void PaintStatic(HWND control) {
  StaticEntry entry;
  if (!EntryOf(control, &entry)) return;
  RECT client = {};
  GetClientRect(entry.hwnd, &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width <= 0 || height <= 0) return;
  MemoryDcScope capture(CaptureChildBackground(entry.hwnd, client));
  if (!capture) return;
  if (entry.kind == kStaticIcon) {
    DrawStaticIcon(capture.Get(), entry, width, height);
  } else {
    GxGraphics graphics;
    if (!graphics.CreateFromHDC(capture.Get())) return;
    if (entry.kind == kStaticText)
      DrawStaticText(graphics, entry, width, height);
    else if (!DrawStaticPicture(graphics, entry, width, height))
      return;
  }
  // Only the static shows its image: the owner's frame copy keeps the background under it.
  if (HDC screen = GetClippedDc(entry.hwnd)) {
    BitBlt(screen, 0, 0, width, height, capture.Get(), 0, 0, SRCCOPY);
    ReleaseDC(entry.hwnd, screen);
  }
}

}  // namespace zelvor

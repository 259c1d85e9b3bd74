// What painting a skinned window costs, beside the floor of each job:
//   - a full repaint of a main-window-sized record (722 x 394 client over the built-in
//     1000 x 491 JPEG, stretched) beside decoding and stretch-drawing that picture once;
//   - a WM_PAINT served from the back buffer beside a plain BitBlt of the same size;
//   - one caption-button fade step;
//   - a group box's full paint beside its paint from the frame copy;
//   - a nine-grid frame drawn over a button;
//   - a push button's hot paint (the image its fade blends in) and one step of its fade;
//   - an edit's frame band, client veil and painted scroll bar, and a character typed in it.
// Goals: full repaint within 2x of its floor, back-buffer paint within 2x of the BitBlt (1.5x
// through GetClippedDc), a fade step under 1 ms.
#include <cstdio>
#include <vector>

#include "common/gbk_text.h"
#include "common/memory_dib.h"
#include "drawing/drawing.h"
#include "resources/builtin_pictures.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_containers.h"
#include "skin/skin_edits.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"
#include "skin/skin_scroll_bars.h"
#include "skin/window_paint.h"

using namespace Gdiplus;
using namespace zelvor;

namespace {

// The main window's client size, over which the background is stretched.
constexpr int kWindowWidth = 722;
constexpr int kWindowHeight = 394;

double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Runs op once to warm up, then `rounds` times in five batches; prints the mean per call of
// the quickest batch, since the machine is shared and the slow batches measure the others.
template <typename Op>
double Measure(const char* what, int rounds, Op op) {
  op();
  constexpr int kBatches = 5;
  int perBatch = rounds / kBatches > 0 ? rounds / kBatches : 1;
  double best = 0;
  for (int b = 0; b < kBatches; ++b) {
    double start = Seconds();
    for (int i = 0; i < perBatch; ++i) op();
    double mean = (Seconds() - start) / perBatch * 1e3;
    if (b == 0 || mean < best) best = mean;
  }
  std::printf("  %-62s %5d x  %8.3f ms\n", what, perBatch * kBatches, best);
  return best;
}

void Ratio(const char* what, double value, double floor, double goal) {
  double ratio = floor > 0 ? value / floor : 0.0;
  std::printf("  %-62s %.2f (goal %gx: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "NOT met");
}

std::vector<unsigned char> Bytes(GxBytes bytes) {
  const auto* first = static_cast<const unsigned char*>(bytes.data);
  return std::vector<unsigned char>(first, first + bytes.size);
}

CaptionButton Button(int kind, const char* glyph, float x) {
  CaptionButton button;
  button.kind = kind;
  button.width = kind == kCaptionClose ? 38 : 26;
  button.height = 18;
  button.image = Bytes(BuiltinGlyphBytes(glyph));
  button.rect = RectF(x, 1, kind == kCaptionClose ? 40.0f : 26.0f, 18);
  return button;
}

// The main window as skinning leaves it: caption 111 with gloss, minimise and close buttons,
// a 30-pixel status bar with one pane.
SkinWindowRecord MainWindowRecord(HWND hwnd) {
  SkinWindowRecord record;
  record.hwnd = hwnd;
  record.captionHeight = 111;
  record.captionGloss = true;
  record.showCaptionText = true;
  record.captionButtonsEnabled = true;
  record.hasCloseButton = true;
  record.hasMinimizeButton = true;
  record.clientFillColor = kSkinNoColor;
  record.clientFillAlpha = 255;
  record.backgroundMode = 3;
  record.captionTextColor = 0xFFFFFF;
  record.captionGlowColor = 0x808080;
  record.captionFontName = kSkinDefaultFontName;
  record.captionFontSize = 12;
  record.captionFontBold = true;
  record.captionButtons.Clear();
  record.captionButtonsWidth = 26 + 38 + 1 + 3;
  record.captionButtonsHeight = 22;
  record.captionButtonsX = kWindowWidth - record.captionButtonsWidth + 1;
  record.captionButtons.Append(Button(kCaptionMinimize, kPictureCaptionMinimize, record.captionButtonsX + 2.0f));
  record.captionButtons.Append(Button(kCaptionClose, kPictureCaptionClose, record.captionButtonsX + 29.0f));
  record.statusBarHeight = 30;
  record.statusBarRect = {3, kWindowHeight - 3 - 30 - 1, kWindowWidth - 6, 30};
  record.statusPaneRects.Clear();
  record.statusPaneRects.Append(record.statusBarRect);
  record.statusPanes.Clear();
  record.statusPanes.Append(StatusPane{-1, "\xbe\xcd\xd0\xf7", {}, 0});  // 就绪
  record.statusGlowColor = 0xFFFFFF;
  record.statusFontName = kSkinDefaultFontName;
  record.statusFontSize = 12;
  return record;
}

// A 20 x 20 frame picture cut by guides into 5 x 5 corners, 6-pixel edges and a 6 x 6 centre,
// every pixel a different colour; its PNG bytes.
std::vector<unsigned char> MakeFramePicture() {
  constexpr int kSide = 20;
  GxBitmap bitmap;
  if (!bitmap.CreateBitmapFromScan0(kSide, kSide)) return {};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool guide = (y == 1 && (x == 6 || x == 13)) || ((x == 1 || x == kSide - 1) && (y == 6 || y == 13));
      bitmap.BitmapSetPixel(x, y, guide ? kGridGuideColor : 0xFF000000u | (x * 12u << 16) | (y * 12u << 8) | 0x80u);
    }
  }
  return bitmap.SaveImageToStream(kGxPngFormat);
}

void DrawStretched(HDC dc, const GxImage& image) {
  GxGraphics graphics;
  graphics.CreateFromHDC(dc);
  graphics.DrawImageRect(image, 0, 0, kWindowWidth, kWindowHeight);
}

}  // namespace

int main() {
  if (!SkinStartup()) {
    std::printf("GDI+ did not start\n");
    return 1;
  }
  const BuiltinPicture* background = FindBuiltinPicture(kPictureMainBackground);
  if (background == nullptr) return 1;
  GxBytes jpeg(background->bytes, background->size);
  MemoryDib scratch(kWindowWidth, kWindowHeight);

  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Zelvor", WS_POPUP | WS_VISIBLE, 20, 20, kWindowWidth,
                              kWindowHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  int index = AppendRecord(MainWindowRecord(hwnd));
  SetSkinProp(hwnd, kPropIndex, index);
  SkinWindowRecord& window = *SkinRecordAt(index);
  SetSkinProp(hwnd, kPropPreviousProc, GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  SetSkinBackground(nullptr, jpeg, std::nullopt, 0x51AE51, 3);

  std::printf("Main window %dx%d over the %u-byte 1000x491 JPEG, stretched; mean per operation:\n", kWindowWidth,
              kWindowHeight, static_cast<unsigned>(background->size));
  Measure("decode the JPEG alone", 50, [&] {
    GxBitmap bitmap;
    bitmap.CreateBitmapFromStream(jpeg);
    bitmap.BitmapGetPixel(0, 0);
  });
  GxBitmap decoded;
  decoded.CreateBitmapFromStream(jpeg);
  Measure("stretch-draw the decoded picture alone", 50, [&] { DrawStretched(scratch.Dc(), decoded); });
  double floor = Measure("floor: decode the JPEG + stretch-draw it once + dispose", 50, [&] {
    GxBitmap bitmap;
    bitmap.CreateBitmapFromStream(jpeg);
    DrawStretched(scratch.Dc(), bitmap);
  });
  double repaint = Measure("full repaint (RepaintWindow to the screen)", 50, [&] { RepaintWindow(window, nullptr, true); });
  Measure("full repaint, back buffer only", 50, [&] { RepaintWindow(window, nullptr, false); });
  Ratio("full repaint / floor", repaint, floor, 2);

  SkinWindowRecord* record = SkinRecordAt(index);
  double served = Measure("back buffer BitBlt to the window DC", 500, [&] {
    HDC dc = GetDC(hwnd);
    BitBlt(dc, 0, 0, kWindowWidth, kWindowHeight, record->backBufferDc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
    GdiFlush();
  });
  double clipped = Measure("the same through GetClippedDc, as WM_PAINT blits it", 500, [&] {
    HDC dc = GetClippedDc(hwnd);
    BitBlt(dc, 0, 0, kWindowWidth, kWindowHeight, record->backBufferDc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
    GdiFlush();
  });
  double blit = Measure("plain BitBlt of the same size to the window DC", 500, [&] {
    HDC dc = GetDC(hwnd);
    BitBlt(dc, 0, 0, kWindowWidth, kWindowHeight, scratch.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
    GdiFlush();
  });
  Ratio("back-buffer paint / BitBlt", served, blit, 2);
  Ratio("back-buffer paint through GetClippedDc / BitBlt", clipped, blit, 1.5);

  int step = 0;
  double fade = Measure("one caption fade step (PaintCaptionButton, alpha 30 x step)", 2000, [&] {
    step = step % 8 + 1;
    PaintCaptionButton(window, 1, nullptr, false, false, 30 * step);
    GdiFlush();
  });
  std::printf("  %-62s %s\n", "fade step under 1 ms", fade < 1.0 ? "met" : "NOT met");

  // The main window's largest group box: its full paint (a stale cache) beside the paint
  // every other WM_PAINT does, one blit from the frame copy.
  HWND groupBox = CreateWindowExW(0, L"Button", WideFromGbk("离线刷量网址").c_str(),
                                  WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 176, 24, 536, 368, hwnd, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
  SkinGroupBox(groupBox);
  double fullBox = Measure("group box 536x368, full paint (PaintContainer)", 200, [&] {
    PaintContainer(window, groupBox);
    GdiFlush();
  });
  double cachedBox = Measure("group box 536x368, paint from the frame copy", 500, [&] {
    PaintFromFrameCopy(groupBox);
    GdiFlush();
  });
  std::printf("  %-62s %.1f\n", "full paint / paint from the frame copy", cachedBox > 0 ? fullBox / cachedBox : 0.0);
  DestroyWindow(groupBox);

  // A button's frame: four corners drawn, four edges and the centre tiled.
  NineGridImage frame;
  if (!frame.Load(MakeFramePicture())) {
    std::printf("the frame picture does not split (status %d)\n", gxLastStatus);
    return 1;
  }
  MemoryDib button(80, 24);
  {
    GxGraphics onButton;
    onButton.CreateFromHDC(button.Dc());
    frame.SetRect(0, 0, 80, 24);
    Measure("nine-grid frame over an 80x24 button", 1000, [&] { frame.DrawState(onButton, kFrameNormal); });
  }
  frame = NineGridImage();

  // The main window's 添加 button: 80 x 24 over the stretched background.
  HWND add = CreateWindowExW(0, L"Button", L"添加", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40, 300, 80, 24, hwnd,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  SkinPushButtons(window, hwnd);
  const double hotPaint = Measure("push button hot paint (RepaintButton, fade started)", 500, [&] {
    RepaintButton(add, 0, true);
    GdiFlush();
  });
  const double wholeFade = Measure("the same and its ten fade steps (ButtonFadeTimerProc)", 500, [&] {
    RepaintButton(add, 0, true);
    for (int i = 0; i < kButtonFadeSteps; ++i) ButtonFadeTimerProc(nullptr, WM_TIMER, CurrentButtonFade().timerId, 0);
    GdiFlush();
  });
  std::printf("  %-62s %.3f ms\n", "one push-button fade step (difference / 10)",
              (wholeFade - hotPaint) / kButtonFadeSteps);
  StopButtonFade();
  DestroyWindow(add);

  // The main window's address box: a multi-line edit 144 x 64 with a vertical bar.
  HWND address = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"http://www.example.com/\r\n2\r\n3\r\n4\r\n5\r\n6",
                                 WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 40, 200, 144, 64,
                                 hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
  SkinEditsAndComboBoxes(window, hwnd);
  Measure("edit 144x64, its frame band (PaintEditFrame)", 500, [&] {
    PaintEditFrame(address);
    GdiFlush();
  });
  Measure("edit 144x64, its client veil (EraseEditBackground)", 500, [&] {
    EraseEditBackground(address, nullptr, false);
    GdiFlush();
  });
  Measure("edit 144x64, its painted scroll bar (RepaintScrollBars)", 500, [&] {
    RepaintScrollBars(address);
    GdiFlush();
  });
  Measure("edit 144x64, one character typed and painted", 200, [&] {
    SendMessageW(address, WM_CHAR, 'x', 0);
    UpdateWindow(address);
    GdiFlush();
  });
  DestroyWindow(address);

  decoded.DisposeImage();
  UnregisterSkinWindow(hwnd);
  DestroyWindow(hwnd);
  SkinTeardown();
  return 0;
}

// A skinned window's painting, read back from its back buffer: background placement, caption
// gloss, caption buttons (hover steps, pressed look, restore glyph), status pane icons, the
// background setter's refusal, and handle counts over many full repaints.
//
// The record is built by hand and registered, so painting is tested without the skinned
// window procedure; the window is a plain borderless popup whose client area is its size.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/builtin_pictures.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"
#include "skin/window_paint.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 160;

// Channels of a 0x00RRGGBB pixel.
struct Rgb {
  int r, g, b;
};
Rgb Channels(uint32_t pixel) { return {RedOf(pixel), GreenOf(pixel), BlueOf(pixel)}; }
uint32_t Pack(Rgb c) { return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b; }

::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance) {
  Rgb a = Channels(actual);
  Rgb e = Channels(expected);
  if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance)
    return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof text, "0x%06X is not within %d of 0x%06X", static_cast<unsigned>(actual), tolerance,
                static_cast<unsigned>(expected));
  return ::testing::AssertionFailure() << text;
}

// Straight-alpha source-over of colour `top` at `alpha` (0..255) onto an opaque pixel.
Rgb Over(Rgb under, Rgb top, double alpha) {
  auto mix = [alpha](int u, double t) { return static_cast<int>(u + (t - u) * alpha / 255.0 + 0.5); };
  return {mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b)};
}

// A colour with its alpha, as a gradient's end or a point along it.
struct Rgba {
  Rgb c;
  double a;
};
// The point at fraction t of a gradient. GDI+ interpolates the colours premultiplied by
// their alphas, so an end at alpha 0 adds no colour of its own.
Rgba Between(Rgba from, Rgba to, double t) {
  double a = from.a + (to.a - from.a) * t;
  auto channel = [&](int f, int e) {
    return a <= 0 ? 0 : static_cast<int>((f * from.a + (e * to.a - f * from.a) * t) / a + 0.5);
  };
  return {{channel(from.c.r, to.c.r), channel(from.c.g, to.c.g), channel(from.c.b, to.c.b)}, a};
}
Rgb Over(Rgb under, Rgba top) { return Over(under, top.c, top.a); }

const Rgb kWhiteRgb = {255, 255, 255};
const Rgb kBlackRgb = {0, 0, 0};

std::vector<unsigned char> SolidPicture(int width, int height, Gdiplus::ARGB color) {
  return MakePicture(width, height, [color](int, int) { return color; });
}

// 100 x 60, a colour per quadrant.
constexpr int kPictureWidth = 100;
constexpr int kPictureHeight = 60;
constexpr uint32_t kTopLeft = 0xFF0000;
constexpr uint32_t kTopRight = 0x00FF00;
constexpr uint32_t kBottomLeft = 0x0000FF;
constexpr uint32_t kBottomRight = 0xFFFF00;
std::vector<unsigned char> QuadrantPicture() {
  return MakePicture(kPictureWidth, kPictureHeight, [](int x, int y) -> Gdiplus::ARGB {
    bool right = x >= kPictureWidth / 2;
    bool bottom = y >= kPictureHeight / 2;
    return 0xFF000000 | (bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft));
  });
}

class WindowPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedImage_ = skinBackgroundImage;
    savedColor_ = skinBackgroundColor;
    savedMode_ = skinBackgroundMode;
    savedTheme_ = skinThemeColor;
    skinBackgroundImage.clear();
    skinBorderWidth = 3;
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Zelvor", WS_POPUP, 40, 40, kClientWidth, kClientHeight,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hwnd_, nullptr);
  }
  void TearDown() override {
    if (index_ != 0) UnregisterSkinWindow(hwnd_);
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
    skinBackgroundImage = savedImage_;
    skinBackgroundColor = savedColor_;
    skinBackgroundMode = savedMode_;
    skinThemeColor = savedTheme_;
  }

  // A record as skinning leaves it, without caption buttons or status bar.
  static SkinWindowRecord PlainRecord() {
    SkinWindowRecord record;
    record.captionHeight = 25;
    record.clientFillColor = kSkinNoColor;
    record.clientFillAlpha = 255;
    record.captionTextColor = 0xFFFFFF;
    record.captionGlowColor = 0x808080;
    record.captionFontName = kSkinDefaultFontName;
    record.captionFontSize = 12;
    record.captionFontBold = true;
    record.statusFontName = kSkinDefaultFontName;
    record.statusFontSize = 12;
    record.statusGlowColor = 0xFFFFFF;
    return record;
  }

  // Caption buttons laid out at the right of the client area as the skinned window lays
  // them out: 27 pixels apart, the close button's area 40 wide.
  static void AddCaptionButtons(SkinWindowRecord& record, const std::vector<CaptionButton>& buttons) {
    record.captionButtonsEnabled = true;
    record.captionButtons.Clear();
    int sum = 0;
    for (const CaptionButton& button : buttons) sum += button.width;
    record.captionButtonsWidth = sum + static_cast<int>(buttons.size()) - 1 + 3;
    record.captionButtonsHeight = 22;
    record.captionButtonsY = 0;
    record.captionButtonsX = kClientWidth - record.captionButtonsWidth + 1;
    for (size_t i = 0; i < buttons.size(); ++i) {
      CaptionButton button = buttons[i];
      button.rect = Gdiplus::RectF(static_cast<float>(record.captionButtonsX + 2 + 27 * static_cast<int>(i)), 1,
                                   button.kind == kCaptionClose ? 40.0f : 26.0f, 18);
      record.captionButtons.Append(button);
    }
  }

  static CaptionButton Button(int kind, std::vector<unsigned char> image, std::vector<unsigned char> image2 = {}) {
    CaptionButton button;
    button.kind = kind;
    button.width = kind == kCaptionClose ? 38 : 26;
    button.height = 18;
    button.image = std::move(image);
    button.image2 = std::move(image2);
    return button;
  }

  int Register(SkinWindowRecord record) {
    record.hwnd = hwnd_;
    index_ = AppendRecord(record);
    SetSkinProp(hwnd_, kPropIndex, index_);
    SetSkinProp(hwnd_, kPropPreviousProc, GetWindowLongPtrW(hwnd_, GWLP_WNDPROC));
    return index_;
  }
  SkinWindowRecord& Record() { return *SkinRecordAt(index_); }
  uint32_t BackPixel(int x, int y) { return PixelOf(Record().backBufferDc, x, y); }

  HWND hwnd_ = nullptr;
  int index_ = 0;

 private:
  SkinBytes savedImage_;
  COLORREF savedColor_ = 0;
  int savedMode_ = 0;
  COLORREF savedTheme_ = 0;
};

// --- Background placement ----------------------------------------------------------------

struct ExpectedPixel {
  int x, y;
  uint32_t color;  // kAverage: the window's average colour
};
constexpr uint32_t kAverage = 0xFFFFFFFF;

struct PlacementCase {
  int mode;
  std::vector<ExpectedPixel> pixels;
};

TEST_F(WindowPaintTest, BackgroundModesPlaceThePicture) {
  // Client 300 x 160, picture 100 x 60; modes 0 and 1 fade a 30-pixel band (right or left,
  // and bottom) into the picture's average colour, which also clears the rest.
  const PlacementCase cases[] = {
      {0, {{10, 10, kTopLeft}, {60, 10, kTopRight}, {99, 10, kAverage}, {150, 10, kAverage}, {50, 100, kAverage}}},
      {1, {{240, 10, kTopLeft}, {290, 10, kTopRight}, {200, 10, kAverage}, {150, 10, kAverage}}},
      {2,
       {{110, 55, kTopLeft}, {190, 55, kTopRight}, {110, 105, kBottomLeft}, {190, 105, kBottomRight},
        {50, 80, kAverage}, {250, 80, kAverage}}},
      {3, {{10, 10, kTopLeft}, {290, 10, kTopRight}, {10, 150, kBottomLeft}, {290, 150, kBottomRight}}},
      // Every second tile mirrored: the middle one shows green at its left, red at its right.
      {4,
       {{10, 10, kTopLeft}, {90, 10, kTopRight}, {110, 10, kTopRight}, {190, 10, kTopLeft}, {110, 50, kBottomRight},
        {210, 10, kTopLeft}, {150, 100, kAverage}}},
  };
  Register(PlainRecord());
  std::vector<unsigned char> picture = QuadrantPicture();
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ASSERT_TRUE(SetWindowBackground(hwnd_, picture, c.mode));
    EXPECT_TRUE(Record().needsFullRepaint);
    RepaintWindow(Record(), nullptr, false);
    EXPECT_FALSE(Record().needsFullRepaint);
    COLORREF averageColor = Record().backgroundAverageColor;
    uint32_t average = Pack({GetRValue(averageColor), GetGValue(averageColor), GetBValue(averageColor)});
    // A picture of four colours averages to none of them.
    ASSERT_FALSE(ColorNear(average, kTopLeft, 40));
    for (const ExpectedPixel& p : c.pixels) {
      SCOPED_TRACE("at " + std::to_string(p.x) + "," + std::to_string(p.y));
      EXPECT_TRUE(ColorNear(BackPixel(p.x, p.y), p.color == kAverage ? average : p.color, 12));
    }
    // The frame copy holds the finished image too.
    EXPECT_EQ(PixelOf(Record().frameCopyDc, c.pixels[0].x, c.pixels[0].y), BackPixel(c.pixels[0].x, c.pixels[0].y));
  }
}

// The engine-wide picture's colour is measured when a window first needs it, not when it is
// set: still the colour of the picture set last, and a colour given or a theme that follows
// the picture are as before.
TEST_F(WindowPaintTest, TheSharedBackgroundClearsWithThePicturesAverageOrTheColourGiven) {
  Register(PlainRecord());
  const std::vector<unsigned char> red = SolidPicture(kPictureWidth, kPictureHeight, 0xFFCC0000);
  const std::vector<unsigned char> blue = SolidPicture(kPictureWidth, kPictureHeight, 0xFF0000CC);
  constexpr COLORREF kTheme = 0x51AE51;
  constexpr int kCentred = 2;
  const POINT besidePicture = {20, 80};  // the picture is centred in the 300 x 160 client

  SetSkinBackground(nullptr, red, std::nullopt, kTheme, kCentred);
  SetSkinBackground(nullptr, blue, std::nullopt, kTheme, kCentred);
  RepaintWindow(Record(), nullptr, false);
  EXPECT_TRUE(ColorNear(BackPixel(besidePicture.x, besidePicture.y), 0x0000CC, 2));
  EXPECT_EQ(CurrentSkinBackground().color & 0xFFFFFF, RGB(0, 0, 0xCC));
  EXPECT_EQ(skinThemeColor, kTheme);

  SetSkinBackground(nullptr, red, RGB(0, 0xFF, 0), kTheme, kCentred);
  RepaintWindow(Record(), nullptr, false);
  EXPECT_TRUE(ColorNear(BackPixel(besidePicture.x, besidePicture.y), 0x00FF00, 2));

  SetSkinBackground(nullptr, red, std::nullopt, kSkinNoColor, kCentred);
  EXPECT_EQ(skinThemeColor & 0xFFFFFF, RGB(0xCC, 0, 0));
}

// --- Caption gloss -----------------------------------------------------------------------

struct GlossCase {
  const char* name;
  COLORREF background;
  COLORREF fillColor;
  int fillAlpha;
  uint32_t belowCaption;  // a pixel of the client below the caption band
};

TEST_F(WindowPaintTest, GlossBandFadesWhiteOverTheCaption) {
  // Caption band 100 high. Without a fill the band is white from alpha 150 at the top to 0
  // at its bottom. A black fill (colour 0) covers only the client below, and the band keeps
  // the white gloss, since only fill colours of 1 and more tint the band.
  const GlossCase cases[] = {
      {"no fill, over black", 0x000000, kSkinNoColor, 255, 0x000000},
      {"black fill at 200, over grey", 0x808080, 0x000000, 200, Pack(Over({128, 128, 128}, kBlackRgb, 200))},
  };
  SkinWindowRecord record = PlainRecord();
  record.captionHeight = 100;
  record.captionGloss = true;
  for (const GlossCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (index_ != 0) UnregisterSkinWindow(hwnd_);
    record.clientFillColor = c.fillColor;
    record.clientFillAlpha = c.fillAlpha;
    Register(record);
    SetSkinBackground(nullptr, GxBytes(), c.background);
    RepaintWindow(Record(), nullptr, false);
    Rgb under = Channels(c.background);
    for (int row : {0, 50, 99}) {
      SCOPED_TRACE("row " + std::to_string(row));
      double alpha = 150.0 * (1.0 - (row + 0.5) / 100.0);
      EXPECT_TRUE(ColorNear(BackPixel(150, row), Pack(Over(under, kWhiteRgb, alpha)), 4));
    }
    EXPECT_TRUE(ColorNear(BackPixel(150, 130), c.belowCaption, 3));
  }
}

// --- Caption buttons ---------------------------------------------------------------------

class CaptionButtonTest : public WindowPaintTest {
 protected:
  static constexpr COLORREF kTheme = 0x00C000;  // green
  static constexpr COLORREF kGrey = 0x404040;

  void SetUpButtons(std::vector<CaptionButton> buttons) {
    SkinWindowRecord record = PlainRecord();
    record.captionHeight = 40;
    AddCaptionButtons(record, buttons);
    Register(record);
    SetSkinBackground(nullptr, GxBytes(), kGrey, kTheme);
    RepaintWindow(Record(), nullptr, false);
  }
  // Where button i's face starts in the back buffer.
  POINT FaceOrigin(int i) {
    return {static_cast<LONG>(Record().captionButtons[i].rect.X) - 1, Record().captionButtonsY + 1};
  }
};

TEST_F(CaptionButtonTest, HoverAtAFadeStepTintsTheButtonAtItsAlpha) {
  std::vector<unsigned char> clear = SolidPicture(26, 18, 0x00000000);
  SetUpButtons({Button(kCaptionMinimize, clear), Button(kCaptionClose, SolidPicture(38, 18, 0x00000000))});
  POINT face = FaceOrigin(1);
  const int row = 4;  // inside the face, below the overlay's light edge
  int x = face.x + 13;
  int y = face.y + row;
  uint32_t plain = BackPixel(x, y);
  uint32_t besideStrip = BackPixel(Record().captionButtonsX - 10, y);

  for (int step : {1, 4, 8}) {
    SCOPED_TRACE("fade step " + std::to_string(step));
    int alpha = 30 * step;
    PaintCaptionButton(Record(), 1, nullptr, false, false, alpha);
    // The overlay's two gradients run over bh + 1 = 19 rows, the gloss over 18.
    double t = (row + 0.5) / 19.0;
    Rgb c = Over({0x40, 0x40, 0x40}, Between({kBlackRgb, double(alpha / 5)}, {kBlackRgb, 0}, t));
    c = Over(c, Between({Channels(0x00C000), double(alpha)}, {kWhiteRgb, 0}, t));
    c = Over(c, Between({kWhiteRgb, 50}, {kBlackRgb, 0}, (row + 0.5) / 18.0));
    EXPECT_TRUE(ColorNear(BackPixel(x, y), Pack(c), 6));
    EXPECT_EQ(BackPixel(Record().captionButtonsX - 10, y), besideStrip);
  }
  // Alpha 0 restores the button from the caption cache: no step is left behind.
  PaintCaptionButton(Record(), 1, nullptr, false, false, 0);
  EXPECT_TRUE(ColorNear(BackPixel(x, y), plain, 1));
}

TEST_F(CaptionButtonTest, PressedButtonIsDarkAtTheTopCloseButtonRed) {
  SetUpButtons({Button(kCaptionMinimize, SolidPicture(26, 18, 0x00000000)),
                Button(kCaptionClose, SolidPicture(38, 18, 0x00000000))});
  struct PressedCase {
    int button;
    Rgb top;
    int topAlpha;
    int bottomAlpha;
  };
  const PressedCase cases[] = {{1, kBlackRgb, 80, 5}, {2, {255, 0, 0}, 255, 30}};
  for (const PressedCase& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    POINT face = FaceOrigin(c.button);
    int x = face.x + 13;
    uint32_t plainTop = BackPixel(x, face.y + 1);
    PaintCaptionButton(Record(), c.button, nullptr, false, true, 0);
    for (int row : {1, 9, 16}) {
      SCOPED_TRACE("row " + std::to_string(row));
      double t = (row + 0.5) / 18.0;
      Rgb expected = Over({0x40, 0x40, 0x40}, Between({c.top, double(c.topAlpha)}, {kWhiteRgb, double(c.bottomAlpha)}, t));
      EXPECT_TRUE(ColorNear(BackPixel(x, face.y + row), Pack(expected), 6));
    }
    if (c.button == 1) {
      EXPECT_LT(Channels(BackPixel(x, face.y + 1)).r, Channels(plainTop).r - 20);
    }
  }
}

TEST_F(CaptionButtonTest, MaximizeButtonShowsTheRestoreGlyphWhileMaximized) {
  SetUpButtons({Button(kCaptionMaximize, SolidPicture(26, 18, 0xFFFF0000), SolidPicture(26, 18, 0xFF0000FF)),
                Button(kCaptionClose, SolidPicture(38, 18, 0x00000000))});
  POINT face = FaceOrigin(1);
  for (bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "maximized" : "restored");
    Record().maximized = maximized;
    for (bool pressed : {false, true}) {
      PaintCaptionButton(Record(), 1, nullptr, false, pressed, 0);
      EXPECT_TRUE(ColorNear(BackPixel(face.x + 10, face.y + 9), maximized ? 0x0000FF : 0xFF0000, 2));
    }
  }
}

// The rows and columns the caption text touched: where the back buffer differs from the
// caption painted without a text.
RECT CaptionInk(HDC before, HDC after, int width, int height) {
  RECT ink = {width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (PixelOf(before, x, y) != PixelOf(after, x, y)) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x);
        ink.bottom = std::max<LONG>(ink.bottom, y);
      }
  return ink;
}

// The caption text is laid out from 20 pixels after the caption's inset (past the icon) over
// the whole text width: the client width less the button strip, a 10-pixel gap and both
// borders. A caption longer than that wraps onto a second line within the caption band
// rather than being cut; drawn plain or with its glow.
TEST_F(CaptionButtonTest, ACaptionFillsTheTextWidthAfterTheIconAndWraps) {
  std::vector<unsigned char> clear = SolidPicture(26, 18, 0x00000000);
  SetUpButtons({Button(kCaptionMinimize, clear), Button(kCaptionClose, SolidPicture(38, 18, 0x00000000))});
  Record().showCaptionText = true;
  const int height = Record().captionHeight;
  const int textLeft = skinBorderWidth + 6 + 20;
  const int textWidth = kClientWidth - Record().captionButtonsWidth - 10 - 2 * skinBorderWidth;
  constexpr int kGlowReach = 2;
  for (COLORREF glow : {kSkinNoColor, COLORREF{0x808080}}) {
    SCOPED_TRACE(glow == kSkinNoColor ? "plain" : "glow");
    Record().captionGlowColor = glow;
    auto inkOf = [&](const char* text) {
      RepaintWindow(Record(), nullptr, false);
      MemoryDcScope before(CreateMemoryDc32(kClientWidth, height));
      BitBlt(before.Get(), 0, 0, kClientWidth, height, Record().backBufferDc, 0, 0, SRCCOPY);
      PaintCaptionText(Record(), nullptr, true, text, true);
      GdiFlush();
      return CaptionInk(before.Get(), Record().backBufferDc, kClientWidth, height);
    };
    const RECT one = inkOf("刷");
    const RECT many = inkOf("刷流量刷流量刷流量刷流量刷流量刷流量刷流量刷流量");
    ASSERT_GE(one.right, one.left);
    EXPECT_GE(one.left, textLeft);
    EXPECT_LE(one.left, textLeft + kGlowReach + 2);
    EXPECT_GT(many.right, textLeft + textWidth - 20) << "the text stops short of the text width";
    EXPECT_LE(many.right, textLeft + textWidth + kGlowReach);
    EXPECT_GT(many.bottom, one.bottom + 6) << "a long caption is not wrapped";
  }
}

// --- Status panes ------------------------------------------------------------------------

TEST_F(WindowPaintTest, StatusPaneIconTallerThanTheBarIsDrawnAt70Percent) {
  struct IconCase {
    int size;   // a square red icon
    int drawn;  // its side in the pane
  };
  const IconCase cases[] = {{40, 21}, {30, 21}, {16, 16}};
  for (const IconCase& c : cases) {
    SCOPED_TRACE("icon " + std::to_string(c.size));
    if (index_ != 0) UnregisterSkinWindow(hwnd_);
    SkinWindowRecord record = PlainRecord();
    record.statusBarHeight = 30;
    record.statusBarRect = {3, kClientHeight - 3 - 30 - 1, kClientWidth - 6, 30};
    record.statusPaneRects.Clear();
    record.statusPaneRects.Append(record.statusBarRect);
    record.statusPanes.Clear();
    record.statusPanes.Append(StatusPane{-1, "", SolidPicture(c.size, c.size, 0xFFFF0000), 0});
    Register(record);
    SetSkinBackground(nullptr, GxBytes(), 0x404040);
    RepaintWindow(Record(), nullptr, false);

    int left = 3 + 2;
    int top = record.statusBarRect.y + (30 - c.drawn) / 2;
    auto red = [&](int x, int y) {
      Rgb p = Channels(BackPixel(x, y));
      return p.r > 200 && p.g < 60;
    };
    EXPECT_TRUE(red(left + 1, top + 1));
    EXPECT_TRUE(red(left + c.drawn - 2, top + c.drawn - 2));
    EXPECT_FALSE(red(left + c.drawn + 1, top + c.drawn / 2));
    EXPECT_FALSE(red(left + c.drawn / 2, top + c.drawn + 1));
    EXPECT_FALSE(red(left + c.drawn / 2, top - 2));
  }
}

// --- Background setter -------------------------------------------------------------------

TEST_F(WindowPaintTest, SetWindowBackgroundWithoutBytesOrRecordChangesNothing) {
  std::vector<unsigned char> picture = QuadrantPicture();
  EXPECT_FALSE(SetWindowBackground(hwnd_, picture, 3));  // not skinned

  SkinWindowRecord record = PlainRecord();
  record.backgroundImage = picture;
  record.backgroundMode = 2;
  record.backgroundAverageColor = 0xFF123456;
  Register(record);
  EXPECT_FALSE(SetWindowBackground(hwnd_, GxBytes(), 3));
  EXPECT_FALSE(SetWindowBackground(hwnd_, std::vector<unsigned char>(), 3));
  EXPECT_EQ(Record().backgroundImage, picture);
  EXPECT_EQ(Record().backgroundMode, 2);
  EXPECT_EQ(Record().backgroundAverageColor, 0xFF123456u);
  EXPECT_FALSE(Record().needsFullRepaint);
}

// --- Memory ------------------------------------------------------------------------------

TEST_F(WindowPaintTest, ALargeBackgroundIsNotKeptDecodedBetweenRepaints) {
  // Over 6 MiB decoded, many times the window's own buffers.
  constexpr int kLargeWidth = 1600;
  constexpr int kLargeHeight = 1000;
  constexpr uint32_t kColor = 0x336699;
  Register(PlainRecord());
  const std::vector<unsigned char> picture = SolidPicture(kLargeWidth, kLargeHeight, 0xFF000000 | kColor);
  const auto before = static_cast<long long>(CommittedPrivateBytes());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(SetWindowBackground(hwnd_, picture, 2));
    RepaintWindow(Record(), nullptr, false);
    EXPECT_TRUE(ColorNear(BackPixel(kClientWidth / 2, kClientHeight / 2), kColor, 4)) << "repaint " << i;
  }
  EXPECT_LT(static_cast<long long>(CommittedPrivateBytes()) - before, kLargeWidth * kLargeHeight * 4 / 2);
  // Decoding it again for each repaint leaves no GDI object behind.
  const int gdiObjects = CountGdiObjects();
  for (int i = 0; i < 50; ++i) RepaintWindow(Record(), nullptr, false);
  EXPECT_EQ(CountGdiObjects(), gdiObjects);
}

// --- Handles -----------------------------------------------------------------------------

TEST_F(WindowPaintTest, ThousandFullRepaintsLeaveHandleCountsFlat) {
  SkinWindowRecord record = PlainRecord();
  record.captionHeight = 60;
  record.captionGloss = true;
  record.showCaptionText = true;
  auto glyph = [](const char* name) {
    GxBytes bytes = BuiltinGlyphBytes(name);
    const auto* first = static_cast<const unsigned char*>(bytes.data);
    return std::vector<unsigned char>(first, first + bytes.size);
  };
  AddCaptionButtons(record, {Button(kCaptionMinimize, glyph(kPictureCaptionMinimize)),
                             Button(kCaptionClose, glyph(kPictureCaptionClose))});
  record.statusBarHeight = 30;
  record.statusBarRect = {3, kClientHeight - 3 - 30 - 1, kClientWidth - 6, 30};
  record.statusPaneRects.Clear();
  record.statusPaneRects.Append(record.statusBarRect);
  record.statusPanes.Clear();
  record.statusPanes.Append(StatusPane{-1, "\xbe\xcd\xd0\xf7", SolidPicture(16, 16, 0xFF51AE51), 0});  // 就绪
  Register(record);
  SetSkinBackground(nullptr, QuadrantPicture(), std::nullopt, 0x51AE51, 3);

  // Every second repaint follows a change of width, so the back buffer, the caches and the
  // frame copy are replaced as often as they are drawn over.
  auto repaint = [this](int i) {
    SetWindowPos(hwnd_, nullptr, 0, 0, kClientWidth + (i % 2) * 20, kClientHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RepaintWindow(Record(), nullptr, true);
  };
  for (int i = 0; i < 5; ++i) repaint(i);
  int gdiObjects = CountGdiObjects();
  int memoryDcs = MemoryDcCount();
  for (int i = 0; i < 1000; ++i) repaint(i);
  EXPECT_EQ(CountGdiObjects(), gdiObjects);
  EXPECT_EQ(MemoryDcCount(), memoryDcs);
}

}  // namespace
}  // namespace zelvor

// The rest of the drawing library on real GDI+: turned bitmaps, frame delays, regions and the
// character ranges measured into them, private font collections and metafile enumeration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/gbk_text.h"
#include "common/handles.h"
#include "test_support.h"

using namespace Gdiplus;

namespace zelvor {
namespace {

// Drives the Gx wrappers through GDI+ and checks what comes back as pixels, sizes, region bounds
// and record counts. Inputs are mostly built in memory: a byte-level GIF writer feeds the delay
// tests, and a recorded metafile feeds the enumeration tests, which play it back through a
// callback. Three suites are table-driven, with a case struct holding the input next to the
// expected result. Failing calls are judged by their bool result together with gxLastStatus. Where
// a test draws and then reads pixels, the graphics object sits in an inner scope so that it is
// gone before the reading starts.
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

// --- turning a bitmap ---

// A wide picture turned by a quarter stands upright, and its top-left corner goes to the top
// right: a positive angle turns clockwise on screen.
TEST(GxRotateBitmap, QuarterTurnOfAWideBitmapStandsUprightWithItsCornerTopRight) {
  GxBitmap source;
  ASSERT_TRUE(source.CreateBitmapFromScan0(100, 50));
  // The red 12 x 12 block in one corner makes the picture lopsided, so a single probe shows which
  // way it turned. A clockwise quarter turn takes source (x, y) to about (49 - y, x), which puts
  // the block at x 38 to 49, y 0 to 11.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) source.BitmapSetPixel(x, y, x < 12 && y < 12 ? kRed : kBlue);

  GxBitmap turned;
  ASSERT_TRUE(source.RotateBitmap(90.0f, turned));
  const int w = static_cast<int>(turned.GetImageWidth()), h = static_cast<int>(turned.GetImageHeight());
  // The slack of one pixel accepts both 50 x 100 and the 49 x 99 that the distances between corner
  // centres give.
  EXPECT_NEAR(w, 50, 1);
  EXPECT_NEAR(h, 100, 1);
  EXPECT_EQ(turned.GetImagePixelFormat(), static_cast<PixelFormat>(PixelFormat32bppARGB));
  // Probes are counted from the real width and stay about five pixels inside the edge, clear of
  // rounding and edge blending. With w = 50 this reads (44, 5), inside the red block; a
  // counter-clockwise turn would have put the block at the bottom left and left blue here.
  EXPECT_EQ(turned.BitmapGetPixel(w - 6, 5), kRed);
  EXPECT_EQ(turned.BitmapGetPixel(5, 5), kBlue);
  EXPECT_EQ(turned.BitmapGetPixel(w - 6, h - 6), kBlue);
  EXPECT_EQ(turned.BitmapGetPixel(w / 2, h / 2), kBlue);
}

// What the turned picture leaves uncovered takes the background, and a given size wins.
TEST(GxRotateBitmap, GivenSizeAndBackgroundFillTheCornersLeftOpen) {
  GxBitmap source;
  ASSERT_TRUE(source.CreateBitmapFromScan0(20, 20));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) source.BitmapSetPixel(x, y, kBlue);
  GxBitmap turned;
  // Nearest-neighbour sampling picks source pixels without mixing them, so the centre can be
  // compared for exact blue. A 20 x 20 square turned by 45 degrees is a diamond about 28 across;
  // centred in 40 x 30 it covers (20, 15) but stays well away from (1, 1).
  ASSERT_TRUE(source.RotateBitmap(45.0f, turned, 0xFF00FF00, InterpolationModeNearestNeighbor, Size(40, 30)));
  EXPECT_EQ(turned.GetImageWidth(), 40u);
  EXPECT_EQ(turned.GetImageHeight(), 30u);
  EXPECT_EQ(turned.BitmapGetPixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(turned.BitmapGetPixel(20, 15), kBlue);
}

// One row of the size table, with the angle in degrees. The expected box is width = |99 cos a| +
// |49 sin a| and height = |99 sin a| + |49 cos a|; at 90 degrees the cosine terms vanish and 49 x
// 99 is left.
struct RotatedSizeCase {
  float angle;
  float width, height;  // of a 100 x 50 picture: the corners' centres are 99 x 49 apart
};

class GxRotatedSize : public ::testing::TestWithParam<RotatedSizeCase> {};

// The tolerance absorbs float trigonometry, where the cosine of 90 degrees does not come out as
// exactly zero. The rows for 90 and -90 expect the same box, because the direction of the turn
// does not change the size.
TEST_P(GxRotatedSize, IsTheBoxOfTheTurnedCornerCentres) {
  const RotatedSizeCase& c = GetParam();
  SizeF size = GxBitmap::RotatedSize(100.0f, 50.0f, c.angle);
  EXPECT_NEAR(size.Width, c.width, 0.01);
  EXPECT_NEAR(size.Height, c.height, 0.01);
}

// 45 degrees: each side is (99 + 49) / sqrt(2).
INSTANTIATE_TEST_SUITE_P(Angles, GxRotatedSize,
                         ::testing::Values(RotatedSizeCase{0.0f, 99.0f, 49.0f}, RotatedSizeCase{90.0f, 49.0f, 99.0f},
                                           RotatedSizeCase{45.0f, 104.652f, 104.652f},
                                           RotatedSizeCase{-90.0f, 49.0f, 99.0f}));

// --- frame delays ---

// The LZW bytes of one frame's indices, each code after a clear code, so that every code
// stays three bits wide (a two-colour table: clear = 4, end = 5).
std::vector<unsigned char> UncompressedLzw(const std::vector<int>& indices) {
  // For the indices 0, 1, 1, 0 the codes are 4, 0, 4, 1, 4, 1, 4, 0, 5: nine codes of three bits,
  // 27 bits in total, which pack into the four bytes 04 C3 10 05.
  std::vector<int> codes;
  for (int index : indices) {
    codes.push_back(4);
    codes.push_back(index);
  }
  codes.push_back(5);
  std::vector<unsigned char> bytes;
  unsigned bits = 0, held = 0;
  for (int code : codes) {
    // GIF packs codes from the lowest bit up, so a new code goes above the bits still waiting. At
    // most 7 bits wait here, so held reaches 10 at the highest and one code completes at most one
    // byte.
    bits |= static_cast<unsigned>(code) << held;
    held += 3;
    while (held >= 8) {
      bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
      bits >>= 8;
      held -= 8;
    }
  }
  // The leftover bits go out as a last byte padded with zeros. In the example above, three bits
  // remain and hold the end code 5; without this line the stream would lose its end.
  if (held > 0) bytes.push_back(static_cast<unsigned char>(bits));
  return bytes;
}

// A 2 x 2 animated GIF with one frame per delay (hundredths of a second).
std::vector<unsigned char> AnimatedGif(const std::vector<int>& delays) {
  std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0,
                                    0, 0, 0, 0xFF, 0xFF, 0xFF};  // black and white
  int frame = 0;
  for (int delay : delays) {
    // GIF stores the delay as 16 bits, low byte first: 25 becomes 25, 0 and 300 would become 44,
    // 1. Delays must lie between 0 and 65535, since higher bits are cut off by the casts.
    const unsigned char control[] = {0x21, 0xF9, 4, 0, static_cast<unsigned char>(delay & 0xFF),
                                     static_cast<unsigned char>(delay >> 8), 0, 0};
    gif.insert(gif.end(), control, control + sizeof control);
    const unsigned char descriptor[] = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0};
    gif.insert(gif.end(), descriptor, descriptor + sizeof descriptor);
    // Four indices fill the 2 x 2 frame. Even frames get 0, 1, 1, 0 and odd frames 1, 0, 1, 0, so
    // neighbouring frames differ in their top row.
    std::vector<unsigned char> data = UncompressedLzw({frame % 2, 1 - frame % 2, 1, 0});
    gif.push_back(2);  // minimum code size
    // The length of a data block is a single byte, so the frame's data has to stay within 255
    // bytes; four indices make four bytes.
    gif.push_back(static_cast<unsigned char>(data.size()));
    gif.insert(gif.end(), data.begin(), data.end());
    // A block of length zero closes the frame's data. Without it a decoder would take the first
    // byte of what follows as another block length.
    gif.push_back(0);
    ++frame;
  }
  gif.push_back(0x3B);
  return gif;
}

TEST(GxFrameDelays, AnAnimatedGifGivesOneDelayPerFrame) {
  std::vector<unsigned char> gif = AnimatedGif({10, 25});
  GxBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmapFromStream(gif));
  EXPECT_EQ(bitmap.ImageGetFrameCount(FrameDimensionTime), 2u);
  std::vector<INT> delays;
  ASSERT_TRUE(bitmap.GetFrameDelays(&delays));
  // The delays come back in the file's own unit, hundredths of a second, not converted to
  // milliseconds.
  EXPECT_EQ(delays, (std::vector<INT>{10, 25}));

  GxImage image;
  ASSERT_TRUE(image.LoadImageFromStream(gif));
  // Emptied so that the second comparison cannot pass on the values left by the first call.
  delays.clear();
  ASSERT_TRUE(image.GetFrameDelays(&delays));
  EXPECT_EQ(delays, (std::vector<INT>{10, 25}));
}

TEST(GxFrameDelays, APictureWithoutTheTagHasNone) {
  std::vector<unsigned char> png = MakePicture(3, 3, [](int, int) -> ARGB { return kBlue; });
  GxBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmapFromStream(png));
  std::vector<INT> delays;
  // Reset first, so that a non-zero status below must come from GetFrameDelays and not from an
  // earlier call.
  gxLastStatus = 0;
  EXPECT_FALSE(bitmap.GetFrameDelays(&delays));
  EXPECT_NE(gxLastStatus, 0);
  EXPECT_TRUE(delays.empty());
}

// --- regions ---

// A graphics on a small bitmap, for the region queries that ask for one.
struct Surface {
  // The order of the members matters: they are destroyed in reverse, so the graphics goes before
  // the bitmap it draws on.
  GxBitmap bitmap;
  GxGraphics graphics;
  Surface() {
    // EXPECT is used because the ASSERT macros return from the function on failure, which a
    // constructor does not allow.
    EXPECT_TRUE(bitmap.CreateBitmapFromScan0(64, 64));
    EXPECT_TRUE(graphics.GetImageGraphicsContext(bitmap));
  }
};

// One combine mode with the bounding box it should give, a point that must be in the result and
// one that must not. The points are needed because bounds alone cannot tell some modes apart:
// Union and Xor both give 30 x 30 at the origin, but (15, 15) is outside for Xor.
struct CombineCase {
  const char* name;
  CombineMode mode;
  RectF bounds;
  PointF inside, outside;
};

class GxRegionCombine : public ::testing::TestWithParam<CombineCase> {};

// The square (0, 0, 20, 20) combined with the square (10, 10, 20, 20).
TEST_P(GxRegionCombine, BoundsAndVisiblePointsFollowTheMode) {
  const CombineCase& c = GetParam();
  Surface surface;
  GxRegion region;
  ASSERT_TRUE(region.CreateRegionRect(RectF(0, 0, 20, 20)));
  // The existing region is the first operand and the new rectangle the second. Exclude therefore
  // keeps the first square without the overlap, and Complement keeps the second square without it.
  ASSERT_TRUE(region.CombineRegionRect(RectF(10, 10, 20, 20), c.mode));
  RectF bounds = region.GetRegionBounds(surface.graphics);
  EXPECT_EQ(gxLastStatus, 0);
  EXPECT_TRUE(bounds.Equals(c.bounds)) << bounds.X << "," << bounds.Y << " " << bounds.Width << "x" << bounds.Height;
  EXPECT_TRUE(region.IsVisibleRegionPoint(c.inside.X, c.inside.Y));
  EXPECT_FALSE(region.IsVisibleRegionPoint(c.outside.X, c.outside.Y));
  EXPECT_FALSE(region.IsEmptyRegion(surface.graphics));

  // Through its bytes and back: the same area.
  GxRegion copy;
  ASSERT_TRUE(copy.CreateRegionRgnData(region.GetRegionData()));
  EXPECT_TRUE(copy.IsEqualRegion(region, surface.graphics));
  EXPECT_TRUE(copy.IsVisibleRegionPointI(static_cast<int>(c.inside.X), static_cast<int>(c.inside.Y)));
  // Moved away, the point it held is left.
  ASSERT_TRUE(copy.TranslateRegion(100, 0));
  // The combined area lies within x 0 to 30, so a shift by 100 moves it clear of its old place.
  EXPECT_FALSE(copy.IsVisibleRegionPoint(c.inside.X, c.inside.Y));
  // If the copy shared its data with the original, both would have moved and would still be equal.
  EXPECT_FALSE(copy.IsEqualRegion(region, surface.graphics));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GxRegionCombine,
    ::testing::Values(CombineCase{"Union", CombineModeUnion, RectF(0, 0, 30, 30), PointF(25, 25), PointF(25, 5)},
                      CombineCase{"Intersect", CombineModeIntersect, RectF(10, 10, 10, 10), PointF(15, 15),
                                  PointF(5, 5)},
                      CombineCase{"Xor", CombineModeXor, RectF(0, 0, 30, 30), PointF(5, 5), PointF(15, 15)},
                      CombineCase{"Exclude", CombineModeExclude, RectF(0, 0, 20, 20), PointF(5, 15),
                                  PointF(15, 15)},
                      CombineCase{"Complement", CombineModeComplement, RectF(10, 10, 20, 20), PointF(25, 15),
                                  PointF(15, 15)}),
    [](const ::testing::TestParamInfo<CombineCase>& info) { return std::string(info.param.name); });

// Each measured range gives a region of its own, inside the measured string and in reading
// order.
TEST(GxRegionMeasure, EachCharacterRangeGetsARegionInsideTheString) {
  static const char kText[] = "宋体网络 skin";
  TestDib dib(300, 40);
  GxGraphics graphics;
  ASSERT_TRUE(graphics.CreateFromHDC(dib.dc()));
  GxFont font;
  ASSERT_TRUE(font.CreateFont("宋体", 20.0f));
  GxStringFormat format;
  ASSERT_TRUE(format.CreateStringFormat());
  // UTF-16 positions: the four Chinese characters, then "skin".
  const CharacterRange ranges[] = {CharacterRange(0, 2), CharacterRange(2, 2), CharacterRange(5, 4)};
  ASSERT_TRUE(format.SetStringFormatMeasurableCharacterRanges(ranges, 3));
  EXPECT_EQ(format.GetStringFormatMeasurableCharacterRangeCount(), 3);

  const RectF layout(10, 5, 280, 30);
  RectF whole = graphics.MeasureString(kText, font, layout, format);
  ASSERT_GT(whole.Width, 0.0f);
  std::vector<GxRegion> regions = graphics.MeasureCharacterRanges(kText, font, layout, format);
  ASSERT_EQ(regions.size(), 3u);
  // Starting at the left edge of the string lets the first range go through the same check as the
  // later ones. Afterwards a range may begin at most half a pixel before the end of the one in
  // front of it.
  float previousRight = whole.X;
  for (size_t i = 0; i < regions.size(); ++i) {
    SCOPED_TRACE(i);
    RectF bounds = regions[i].GetRegionBounds(graphics);
    EXPECT_GT(bounds.Width, 2.0f);
    EXPECT_GT(bounds.Height, 2.0f);
    EXPECT_GE(bounds.X, whole.X - 0.5f);
    EXPECT_GE(bounds.Y, whole.Y - 0.5f);
    EXPECT_LE(bounds.GetRight(), whole.GetRight() + 0.5f);
    EXPECT_LE(bounds.GetBottom(), whole.GetBottom() + 0.5f);
    EXPECT_GE(bounds.X, previousRight - 0.5f);
    previousRight = bounds.GetRight();
  }
}

// --- font collections ---

// A TrueType file on the machine, seen through Wine's Z: drive. (Wine's GDI+ does not take
// font collection files (.ttc) such as the Chinese font that stands in for 宋体, so a plain
// TrueType file is used.)
constexpr wchar_t kFontFile[] = L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
// Must be the family name stored inside kFontFile, since the test both compares the listed name
// with it and looks the font up by it.
constexpr char kFontFamily[] = "DejaVu Sans";

// Gives an empty vector if the file cannot be opened. A read error is not told apart from the end
// of the file, so the bytes read up to then are returned.
std::vector<unsigned char> ReadWholeFile(const wchar_t* path) {
  std::vector<unsigned char> bytes;
  std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(path, L"rb"), &fclose);
  if (!file) return bytes;
  unsigned char chunk[65536];
  // A file of 100000 bytes comes in as 65536, then 34464, then a read of 0 that ends the loop.
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  return bytes;
}

// Added as a file and as bytes (gone from the caller once added), the collection lists the
// font's family and makes fonts of it, and finds no family it does not hold.
TEST(GxFontCollection, APrivateCollectionListsTheFamilyOfItsFont) {
  // A machine without the font skips the test instead of failing it.
  if (GetFileAttributesW(kFontFile) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no DejaVu Sans font file on this machine";
  for (int fromBytes = 0; fromBytes < 2; ++fromBytes) {
    SCOPED_TRACE(fromBytes ? "font bytes" : "font file");
    GxPrivateFontCollection collection;
    ASSERT_TRUE(collection.NewPrivateFontCollection());
    // Starting from zero shows that the one family found later came from the font added here.
    EXPECT_EQ(collection.GetFontCollectionFamilyCount(), 0);
    if (fromBytes) {
      std::vector<unsigned char> bytes = ReadWholeFile(kFontFile);
      ASSERT_TRUE(collection.PrivateAddMemoryFont(bytes)) << gxLastStatus;
      // Overwriting the buffer before it is freed makes a collection that still read from it meet
      // zeros, rather than memory that happens to be intact.
      std::fill(bytes.begin(), bytes.end(), 0);
    } else {
      ASSERT_TRUE(collection.PrivateAddFontFile(kFontFile)) << gxLastStatus;
    }
    std::vector<GxFontFamily> families = collection.GetFontCollectionFamilyList();
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0].GetFamilyName(), kFontFamily);

    GxFont font;
    ASSERT_TRUE(font.CreateFont(kFontFamily, collection, 16.0f));
    TestDib dib(60, 24);
    dib.Fill(0xFFFFFF);
    {
      // The graphics is released at the end of this block, so its drawing has reached the bitmap
      // before the pixels are counted.
      GxGraphics graphics;
      ASSERT_TRUE(graphics.CreateFromHDC(dib.dc()));
      GxSolidBrush ink;
      ASSERT_TRUE(ink.CreateSolidFill(0xFF000000));
      ASSERT_TRUE(graphics.DrawString("Hg", font, PointF(2, 2), GxStringFormat(), ink));
    }
    int dark = 0;
    // Each comparison adds 0 or 1. The white background is not counted, and asking for more than
    // 20 dark pixels shows that glyphs were drawn without tying the test to their exact shape.
    for (int y = 0; y < dib.height(); ++y)
      for (int x = 0; x < dib.width(); ++x) dark += GreenOf(dib.Rgb(x, y)) < 96;
    EXPECT_GT(dark, 20);

    GxFontFamily missing;
    EXPECT_FALSE(missing.CreateFontFamilyFromName("宋体", collection));
    EXPECT_NE(gxLastStatus, 0);
  }
  GxInstalledFontCollection installed;
  ASSERT_TRUE(installed.NewInstalledFontCollection());
  EXPECT_GT(installed.GetFontCollectionFamilyCount(), 0);
}

// --- metafiles ---

struct Playback {
  // State handed to the callback through its untyped context pointer. The metafile is borrowed
  // from the test's wrapper and is carried along because the callback's own arguments do not
  // include it, while playing a record needs it.
  GpMetafile* metafile = nullptr;
  int records = 0;
  int fills = 0;
};

BOOL CALLBACK PlayEachRecord(EmfPlusRecordType type, UINT flags, UINT size, const BYTE* data, void* context) {
  auto* playback = static_cast<Playback*>(context);
  ++playback->records;
  if (type == EmfPlusRecordTypeFillRects) ++playback->fills;
  // Enumeration hands out records without drawing them; this call does the drawing. Without it the
  // counts would still be right but the target would stay white.
  gdip::GdipPlayMetafileRecord(playback->metafile, type, flags, size, data);
  // TRUE asks for the next record; FALSE would end the enumeration early.
  return TRUE;
}

// A 40 x 40 pixel metafile holding one red fill of (10, 10, 20, 20).
bool RecordRedSquare(GxImage& metafile) {
  UniqueMemoryDc reference(CreateCompatibleDC(nullptr));
  GpMetafile* recorded = nullptr;
  const RectF frame(0, 0, 40, 40);
  // Recording EMF+ records alone keeps the fill visible to the callback as a FillRects record, and
  // the pixel frame unit makes the 40 x 40 frame match the target bitmap.
  if (gdip::GdipRecordMetafile(reference.Get(), EmfTypeEmfPlusOnly, &frame, MetafileFrameUnitPixel, nullptr,
                               &recorded) != Ok)
    return false;
  metafile.SetNative(recorded);
  GxGraphics recorder;  // the recording ends when it goes
  GxSolidBrush red;
  // The chain stops at the first failing step. Its result is worked out before recorder is
  // destroyed, yet the caller receives it afterwards, when the recording is closed and the
  // metafile can be played.
  return recorder.GetImageGraphicsContext(metafile) && red.CreateSolidFill(kRed) &&
         recorder.FillRectangle(red, 10, 10, 20, 20);
}

using Enumerate = std::function<bool(GxGraphics&, const GxImage&, EnumerateMetafileProc, void*)>;

// One way of enumerating, wrapped in a common signature so that calls with different arguments fit
// in one table. The name is the ending of the GDI+ function, used both for the test name and for
// the skip message.
struct EnumerateCase {
  const char* name;
  Enumerate enumerate;  // each puts the whole metafile at (0, 0), 40 x 40
  bool missingInWine;   // Wine 8 aborts the process on calling it
};

// Wine's ntdll exports wine_get_version and the one in Windows does not, so finding the export is
// the test.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

class GxMetafileEnumerate : public ::testing::TestWithParam<EnumerateCase> {};

TEST_P(GxMetafileEnumerate, RecordsPlayedFromTheCallbackDrawTheRecordedFill) {
  // The skip has to come before the call, because an abort would take the remaining tests of the
  // process down with it.
  if (GetParam().missingInWine && UnderWine()) GTEST_SKIP() << "Wine has no GdipEnumerateMetafile" << GetParam().name;
  GxImage metafile;
  ASSERT_TRUE(RecordRedSquare(metafile));
  GxBitmap target;
  ASSERT_TRUE(target.CreateBitmapFromScan0(40, 40));
  {
    GxGraphics graphics;
    ASSERT_TRUE(graphics.GetImageGraphicsContext(target));
    ASSERT_TRUE(graphics.GraphicsClear(0xFFFFFFFF));
    Playback playback;
    playback.metafile = static_cast<GpMetafile*>(metafile.GetNative());
    ASSERT_TRUE(GetParam().enumerate(graphics, metafile, PlayEachRecord, &playback)) << gxLastStatus;
    // The recording holds bookkeeping records besides the fill, so more than one must arrive,
    // while the fill itself must arrive exactly once.
    EXPECT_GT(playback.records, 1);
    EXPECT_EQ(playback.fills, 1);
  }
  // The fill covers 10 to 29 both ways, so the middle is red and the two probes below lie outside
  // it on opposite sides. Playback at half size would redden (5, 5), and at double size (34, 34).
  EXPECT_EQ(target.BitmapGetPixel(20, 20), kRed);
  EXPECT_EQ(target.BitmapGetPixel(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(target.BitmapGetPixel(34, 34), 0xFFFFFFFFu);
}

// Three corners describe the target: top left, top right and bottom left. The fourth follows as
// (40, 40), giving an upright square without shear or scaling. Calls using these arrays pass the
// count 3.
const PointF kCornersF[] = {PointF(0, 0), PointF(40, 0), PointF(0, 40)};
const Point kCorners[] = {Point(0, 0), Point(40, 0), Point(0, 40)};

INSTANTIATE_TEST_SUITE_P(
    Operations, GxMetafileEnumerate,
    ::testing::Values(
        EnumerateCase{"DestPoint",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileDestPoint(m, PointF(0, 0), p, d);
                      }, false},
        EnumerateCase{"DestPointI",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileDestPointI(m, Point(0, 0), p, d);
                      }, false},
        EnumerateCase{"DestPoints",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileDestPoints(m, kCornersF, 3, p, d);
                      }, true},
        EnumerateCase{"DestPointsI",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileDestPointsI(m, kCorners, 3, p, d);
                      }, true},
        EnumerateCase{"DestRect",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileDestRect(m, RectF(0, 0, 40, 40), p, d);
                      }, false},
        EnumerateCase{"DestRectI",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileDestRectI(m, Rect(0, 0, 40, 40), p, d);
                      }, false},
        EnumerateCase{"SrcRectDestPoint",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        // The source rectangle spans the whole 40 x 40 frame in pixels, so nothing
                        // is cut off and the result must match the variants that take no source.
                        return g.EnumerateMetafileSrcRectDestPoint(m, PointF(0, 0), RectF(0, 0, 40, 40), UnitPixel,
                                                                   p, d);
                      }, true},
        EnumerateCase{"SrcRectDestPointI",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileSrcRectDestPointI(m, Point(0, 0), Rect(0, 0, 40, 40), UnitPixel, p,
                                                                    d);
                      }, true},
        EnumerateCase{"SrcRectDestPoints",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileSrcRectDestPoints(m, kCornersF, 3, RectF(0, 0, 40, 40), UnitPixel,
                                                                    p, d);
                      }, false},
        EnumerateCase{"SrcRectDestPointsI",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileSrcRectDestPointsI(m, kCorners, 3, Rect(0, 0, 40, 40), UnitPixel,
                                                                     p, d);
                      }, true},
        EnumerateCase{"SrcRectDestRect",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileSrcRectDestRect(m, RectF(0, 0, 40, 40), RectF(0, 0, 40, 40),
                                                                  UnitPixel, p, d);
                      }, false},
        EnumerateCase{"SrcRectDestRectI",
                      [](GxGraphics& g, const GxImage& m, EnumerateMetafileProc p, void* d) {
                        return g.EnumerateMetafileSrcRectDestRectI(m, Rect(0, 0, 40, 40), Rect(0, 0, 40, 40),
                                                                   UnitPixel, p, d);
                      }, false}),
    [](const ::testing::TestParamInfo<EnumerateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelvor

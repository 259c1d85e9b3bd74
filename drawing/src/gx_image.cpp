/*
 * Loads, creates, changes and saves GDI+ images and bitmaps, and handles their frames and property
 * items. File and memory loads for both classes go through LoadFromFile and LoadFromBytes, whose
 * asBitmap flag picks the kind of native object. An image loaded from memory keeps its source
 * stream in loadStream_, because GDI+ goes on reading from it. Saving first settles on a format
 * GUID, then finds the encoder for it, then writes. RotateBitmap draws the bitmap through
 * GxGraphics into a new one. Value getters return 0 or an empty result on failure, with the reason
 * in gxLastStatus.
 */
#include "drawing/gx_image.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "common/gbk_text.h"
#include "drawing/gx_brush.h"
#include "drawing/gx_graphics.h"
#include "gx_transform.h"

using namespace Gdiplus;

namespace zelvor {

namespace {

// Asks GDI+ for the encoder table and takes the first entry whose format GUID matches; without a
// match the status is FileNotFound and encoder is left as it was.
bool FindEncoderByFormat(const GUID& format, CLSID* encoder) {
  UINT count = 0, size = 0;
  if (!GxStore(gdip::GdipGetImageEncodersSize(&count, &size))) return false;
  if (count == 0 || size == 0) return GxStore(FileNotFound);
  // The size is in bytes and covers more than count records, since the strings they point to lie
  // in the same block.
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  if (!GxStore(gdip::GdipGetImageEncoders(count, size, codecs))) return false;
  for (UINT i = 0; i < count; ++i) {
    if (IsEqualGUID(codecs[i].FormatID, format)) {
      *encoder = codecs[i].Clsid;
      return true;
    }
  }
  return GxStore(FileNotFound);
}

bool ParseFormat(const char* formatText, GUID* format) {
  std::wstring wide = WideFromGbk(formatText);
  // Expects a GUID as text; empty text fails before CLSIDFromString is called.
  return !wide.empty() && SUCCEEDED(CLSIDFromString(&wide[0], format));
}

}  // namespace

bool GxFindEncoder(const char* formatText, CLSID* encoder) {
  GUID format;
  if (!ParseFormat(formatText, &format)) return GxStore(InvalidParameter);
  return FindEncoderByFormat(format, encoder);
}

// --- GxImage ---

GxImage::~GxImage() {
  // The image goes before the stream it reads from.
  SetNative(nullptr);
}

Gdiplus::GpStatus GxImage::DisposeNative(void* handle) {
  return gdip::GdipDisposeImage(static_cast<GpImage*>(handle));
}

void GxImage::AdoptLoaded(GpImage* image, GxMemoryStream&& source) {
  // The old image goes first, while the stream it may read from still exists; only then does the
  // move replace that stream.
  SetNative(image);
  loadStream_ = std::move(source);
}

bool GxImage::LoadFromBytes(GxBytes bytes, bool asBitmap, bool icm) {
  SetNative(nullptr);
  GxMemoryStream source;
  IStream* stream = source.CreateFromBytes(bytes);
  // No stream means either no input or no memory, and the two get different statuses.
  if (stream == nullptr) return GxStore(bytes.empty() ? InvalidParameter : OutOfMemory);
  GpImage* image = nullptr;
  GpStatus status;
  if (asBitmap) {
    GpBitmap* bitmap = nullptr;
    status = icm ? gdip::GdipCreateBitmapFromStreamICM(stream, &bitmap)
                 : gdip::GdipCreateBitmapFromStream(stream, &bitmap);
    image = bitmap;
  } else {
    status = icm ? gdip::GdipLoadImageFromStreamICM(stream, &image) : gdip::GdipLoadImageFromStream(stream, &image);
  }
  if (!GxStore(status)) return false;
  // The stream has to live as long as the image, as GDI+ may decode lazily; on the failure path
  // above it goes with source.
  AdoptLoaded(image, std::move(source));
  return true;
}

bool GxImage::LoadFromFile(const wchar_t* path, bool asBitmap, bool icm) {
  SetNative(nullptr);
  if (path == nullptr || *path == L'\0') return GxStore(InvalidParameter);
  GpImage* image = nullptr;
  GpStatus status;
  if (asBitmap) {
    GpBitmap* bitmap = nullptr;
    status = icm ? gdip::GdipCreateBitmapFromFileICM(path, &bitmap) : gdip::GdipCreateBitmapFromFile(path, &bitmap);
    image = bitmap;
  } else {
    status = icm ? gdip::GdipLoadImageFromFileICM(path, &image) : gdip::GdipLoadImageFromFile(path, &image);
  }
  if (!GxStore(status)) return false;
  SetNative(image);
  return true;
}

bool GxImage::LoadImageFromFile(const char* path, bool icm) {
  return LoadFromFile(WideFromGbk(path).c_str(), false, icm);
}

bool GxImage::LoadImageFromFile(const wchar_t* path, bool icm) { return LoadFromFile(path, false, icm); }

bool GxImage::LoadImageFromStream(GxBytes bytes, bool icm) { return LoadFromBytes(bytes, false, icm); }

bool GxImage::CloneImage(GxImage& target) const {
  GpImage* copy = nullptr;
  if (!GxStore(gdip::GdipCloneImage(Handle(), &copy))) return false;
  target.SetNative(copy);
  return true;
}

// Encodes the image into memory. A null format means the format the image came in, so a loaded PNG
// is written as PNG. A bitmap made in memory has no encoder for its raw format and needs an
// explicit one, or the search ends with FileNotFound.
std::vector<unsigned char> GxImage::SaveImageToStream(const char* format, const EncoderParameters* parameters) {
  std::vector<unsigned char> bytes;
  GUID formatId;
  if (format != nullptr) {
    if (!ParseFormat(format, &formatId)) {
      GxStore(InvalidParameter);
      return bytes;
    }
  } else if (!GetImageRawFormat(&formatId)) {
    return bytes;
  }
  CLSID encoder;
  if (!FindEncoderByFormat(formatId, &encoder)) return bytes;
  GxMemoryStream target;
  IStream* stream = target.CreateEmpty();
  if (stream == nullptr) {
    GxStore(OutOfMemory);
    return bytes;
  }
  // The bytes are read back only after a successful save, so a failed one returns an empty vector.
  if (GxStore(gdip::GdipSaveImageToStream(Handle(), stream, &encoder, parameters))) bytes = target.ReadAllBytes();
  return bytes;
}

// Chooses the encoder like SaveImageToStream. GDI+ keeps a file locked while an image loaded from
// it exists, so saving to that same path fails.
bool GxImage::SaveImageToFile(const char* path, const char* format, const EncoderParameters* parameters) {
  GUID formatId;
  if (format != nullptr) {
    if (!ParseFormat(format, &formatId)) return GxStore(InvalidParameter);
  } else if (!GetImageRawFormat(&formatId)) {
    return false;
  }
  CLSID encoder;
  if (!FindEncoderByFormat(formatId, &encoder)) return false;
  std::wstring widePath = WideFromGbk(path);
  return GxStore(gdip::GdipSaveImageToFile(Handle(), widePath.c_str(), &encoder, parameters));
}

UINT GxImage::GetImageWidth() const {
  UINT width = 0;
  return GxStore(gdip::GdipGetImageWidth(Handle(), &width)) ? width : 0;
}

UINT GxImage::GetImageHeight() const {
  UINT height = 0;
  return GxStore(gdip::GdipGetImageHeight(Handle(), &height)) ? height : 0;
}

PixelFormat GxImage::GetImagePixelFormat() const {
  PixelFormat format = 0;
  return GxStore(gdip::GdipGetImagePixelFormat(Handle(), &format)) ? format : 0;
}

bool GxImage::GetImageRawFormat(GUID* format) const {
  return GxStore(gdip::GdipGetImageRawFormat(Handle(), format));
}

// Adds the currently selected frame to the file of an earlier save that was begun with the
// multi-frame encoder value; without such a save it fails.
bool GxImage::SaveAdd(const EncoderParameters* parameters) { return GxStore(gdip::GdipSaveAdd(Handle(), parameters)); }

bool GxImage::SaveAddImage(const GxImage& frame, const EncoderParameters* parameters) {
  return GxStore(gdip::GdipSaveAddImage(Handle(), frame.Handle(), parameters));
}

bool GxImage::GetImageBounds(RectF* bounds, Unit* unit) const {
  return GxStore(gdip::GdipGetImageBounds(Handle(), bounds, unit));
}

bool GxImage::GetImageDimension(float* width, float* height) const {
  return GxStore(gdip::GdipGetImageDimension(Handle(), width, height));
}

ImageType GxImage::GetImageType() const {
  ImageType type = ImageTypeUnknown;
  return GxStore(gdip::GdipGetImageType(Handle(), &type)) ? type : ImageTypeUnknown;
}

float GxImage::GetImageHorizontalResolution() const {
  REAL dpi = 0;
  return GxStore(gdip::GdipGetImageHorizontalResolution(Handle(), &dpi)) ? dpi : 0.0f;
}

float GxImage::GetImageVerticalResolution() const {
  REAL dpi = 0;
  return GxStore(gdip::GdipGetImageVerticalResolution(Handle(), &dpi)) ? dpi : 0.0f;
}

UINT GxImage::GetImageFlags() const {
  UINT flags = 0;
  return GxStore(gdip::GdipGetImageFlags(Handle(), &flags)) ? flags : 0;
}

bool GxImage::GetImageThumbnail(UINT width, UINT height, GxImage& target) const {
  GpImage* thumbnail = nullptr;
  if (!GxStore(gdip::GdipGetImageThumbnail(Handle(), width, height, &thumbnail, nullptr, nullptr))) return false;
  target.SetNative(thumbnail);
  return true;
}

// Changes this image itself; a quarter turn swaps width and height.
bool GxImage::ImageRotateFlip(RotateFlipType type) { return GxStore(gdip::GdipImageRotateFlip(Handle(), type)); }

UINT GxImage::ImageGetFrameCount(const GUID& dimension) const {
  UINT count = 0;
  return GxStore(gdip::GdipImageGetFrameCount(Handle(), &dimension, &count)) ? count : 0;
}

std::vector<GUID> GxImage::ImageGetFrameDimensionsList() const {
  UINT count = 0;
  if (!GxStore(gdip::GdipImageGetFrameDimensionsCount(Handle(), &count)) || count == 0) return {};
  std::vector<GUID> dimensions(count);
  if (!GxStore(gdip::GdipImageGetFrameDimensionsList(Handle(), dimensions.data(), count))) return {};
  return dimensions;
}

// Frames count from 0. The choice lasts: later drawing and pixel access use this frame until
// another is selected.
bool GxImage::ImageSelectActiveFrame(const GUID& dimension, UINT index) {
  return GxStore(gdip::GdipImageSelectActiveFrame(Handle(), &dimension, index));
}

bool GxImage::GetFrameDelays(std::vector<INT>* delays) const {
  GxPropertyItem item;
  if (!GetPropertyItem(kGxFrameDelayTag, &item)) return false;
  // Only whole INT values count: 12 bytes give 3 delays, and 14 bytes also give 3.
  delays->assign(item.value.size() / sizeof(INT), 0);
  if (!delays->empty()) std::memcpy(delays->data(), item.value.data(), delays->size() * sizeof(INT));
  return true;
}

bool GxImage::GetPropertyItem(PROPID id, GxPropertyItem* item) const {
  UINT size = 0;
  if (!GxStore(gdip::GdipGetPropertyItemSize(Handle(), id, &size))) return false;
  // A size below the fixed part of the record could not be read as a PropertyItem.
  if (size < sizeof(PropertyItem)) return GxStore(GenericError);
  // GDI+ writes the record and its value behind it in one block; the record points into it.
  std::vector<unsigned char> block(size);
  auto* record = reinterpret_cast<PropertyItem*>(block.data());
  if (!GxStore(gdip::GdipGetPropertyItem(Handle(), id, size, record))) return false;
  item->id = record->id;
  item->type = record->type;
  const auto* value = static_cast<const unsigned char*>(record->value);
  // The value is copied out because block dies with this call. A null value gives an empty range,
  // whatever the record's length says.
  item->value.assign(value, value + (value != nullptr ? record->length : 0));
  return true;
}

bool GxImage::SetPropertyItem(const GxPropertyItem& item) {
  // PropertyItem wants a writable pointer, so a copy is passed and item stays untouched.
  std::vector<unsigned char> value = item.value;
  PropertyItem record;
  record.id = item.id;
  record.length = static_cast<ULONG>(value.size());
  record.type = item.type;
  record.value = value.data();
  return GxStore(gdip::GdipSetPropertyItem(Handle(), &record));
}

bool GxImage::RemovePropertyItem(PROPID id) { return GxStore(gdip::GdipRemovePropertyItem(Handle(), id)); }

std::vector<PROPID> GxImage::GetPropertyIdList() const {
  UINT count = 0;
  if (!GxStore(gdip::GdipGetPropertyCount(Handle(), &count)) || count == 0) return {};
  std::vector<PROPID> ids(count);
  if (!GxStore(gdip::GdipGetPropertyIdList(Handle(), count, ids.data()))) return {};
  return ids;
}

// --- GxBitmap ---

bool GxBitmap::CreateBitmapFromFile(const char* path, bool icm) {
  return LoadFromFile(WideFromGbk(path).c_str(), true, icm);
}

bool GxBitmap::CreateBitmapFromFile(const wchar_t* path, bool icm) { return LoadFromFile(path, true, icm); }

bool GxBitmap::CreateBitmapFromStream(GxBytes bytes, bool icm) { return LoadFromBytes(bytes, true, icm); }

bool GxBitmap::CreateBitmapFromScan0(int width, int height, PixelFormat format) {
  // Stride 0 with a null scan0 makes GDI+ allocate and own the pixels.
  return CreateBitmapFromScan0(width, height, 0, format, nullptr);
}

// With a scan0, GDI+ uses the caller's pixels in place, so they must outlive the bitmap. The
// stride is the number of bytes per row and a multiple of 4: five 24-bit pixels take 15 bytes and
// need a stride of 16.
bool GxBitmap::CreateBitmapFromScan0(int width, int height, int stride, PixelFormat format, BYTE* scan0) {
  SetNative(nullptr);
  GpBitmap* bitmap = nullptr;
  if (!GxStore(gdip::GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &bitmap))) return false;
  SetNative(bitmap);
  return true;
}

bool GxBitmap::CreateBitmapFromHBITMAP(HBITMAP source, HPALETTE palette) {
  SetNative(nullptr);
  GpBitmap* bitmap = nullptr;
  if (!GxStore(gdip::GdipCreateBitmapFromHBITMAP(source, palette, &bitmap))) return false;
  SetNative(bitmap);
  return true;
}

bool GxBitmap::CreateBitmapFromHICON(HICON icon) {
  SetNative(nullptr);
  GpBitmap* bitmap = nullptr;
  if (!GxStore(gdip::GdipCreateBitmapFromHICON(icon, &bitmap))) return false;
  SetNative(bitmap);
  return true;
}

bool GxBitmap::CloneBitmapArea(float x, float y, float width, float height, PixelFormat format,
                               GxBitmap& target) const {
  GpBitmap* copy = nullptr;
  if (!GxStore(gdip::GdipCloneBitmapArea(x, y, width, height, format, BitmapHandle(), &copy))) return false;
  target.SetNative(copy);
  return true;
}

bool GxBitmap::CloneBitmapAreaI(int x, int y, int width, int height, PixelFormat format, GxBitmap& target) const {
  GpBitmap* copy = nullptr;
  if (!GxStore(gdip::GdipCloneBitmapAreaI(x, y, width, height, format, BitmapHandle(), &copy))) return false;
  target.SetNative(copy);
  return true;
}

// 0 is also fully transparent black, so only gxLastStatus shows a failed read.
ARGB GxBitmap::BitmapGetPixel(int x, int y) const {
  ARGB color = 0;
  return GxStore(gdip::GdipBitmapGetPixel(BitmapHandle(), x, y, &color)) ? color : 0;
}

bool GxBitmap::BitmapSetPixel(int x, int y, ARGB color) {
  return GxStore(gdip::GdipBitmapSetPixel(BitmapHandle(), x, y, color));
}

// Changes only the recorded dpi, not the pixels; DrawImage without a size depends on it.
bool GxBitmap::BitmapSetResolution(float dpiX, float dpiY) {
  return GxStore(gdip::GdipBitmapSetResolution(BitmapHandle(), dpiX, dpiY));
}

// Gives the size of the box around the four turned corners, which are taken (width - 1) / 2 and
// (height - 1) / 2 away from the centre. For 101 by 51 at 90 degrees the half sizes 50 and 25
// change places, giving 50 by 100.
SizeF GxBitmap::RotatedSize(float width, float height, float angle) {
  const double radians = angle * 3.1415926535 / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double halfW = (width - 1) / 2.0, halfH = (height - 1) / 2.0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool first = true;
  for (double x : {-halfW, halfW})
    for (double y : {-halfH, halfH}) {
      // This turns against the direction GDI+ uses, but the four corners lie evenly around the
      // centre, so the box has the same size either way.
      double turnedX = x * c + y * s, turnedY = -x * s + y * c;
      if (first || turnedX < minX) minX = turnedX;
      if (first || turnedX > maxX) maxX = turnedX;
      if (first || turnedY < minY) minY = turnedY;
      if (first || turnedY > maxY) maxY = turnedY;
      first = false;
    }
  return SizeF(static_cast<REAL>(maxX - minX), static_cast<REAL>(maxY - minY));
}

// Turns a copy of the bitmap around its centre, clockwise for a positive angle in degrees, and
// puts it in target, which is left alone until the drawing has succeeded. Without size the new
// bitmap is sized by RotatedSize; a given size does not scale the image, it only cuts it or leaves
// a margin.
bool GxBitmap::RotateBitmap(float angle, GxBitmap& target, std::optional<ARGB> background,
                            std::optional<InterpolationMode> interpolation, std::optional<Size> size) const {
  const UINT width = GetImageWidth();
  if (gxLastStatus != Ok) return false;
  const UINT height = GetImageHeight();
  if (gxLastStatus != Ok) return false;
  const float dpiX = GetImageHorizontalResolution();
  if (gxLastStatus != Ok) return false;
  const float dpiY = GetImageVerticalResolution();
  if (gxLastStatus != Ok) return false;
  Size targetSize;
  if (size) {
    targetSize = *size;
  } else {
    SizeF turned = RotatedSize(static_cast<float>(width), static_cast<float>(height), angle);
    targetSize = Size(static_cast<INT>(std::lround(turned.Width)), static_cast<INT>(std::lround(turned.Height)));
  }

  // Goes with its error if anything below fails.
  GxBitmap rotated;
  if (!rotated.CreateBitmapFromScan0(targetSize.Width, targetSize.Height, PixelFormat32bppARGB)) return false;
  if (!rotated.BitmapSetResolution(dpiX, dpiY)) return false;
  {
    // The inner block ends the graphics object before the bitmap it draws on changes hands.
    GxGraphics graphics;
    if (!graphics.GetImageGraphicsContext(rotated)) return false;
    // Filled before the transform is set, so the colour covers the whole bitmap. Without a
    // background, the uncovered corners stay transparent.
    if (background) {
      GxSolidBrush brush;
      if (!brush.CreateSolidFill(*background)) return false;
      if (!graphics.FillRectangleI(brush, 0, 0, targetSize.Width, targetSize.Height)) return false;
    }
    if (interpolation && !graphics.SetInterpolationMode(*interpolation)) return false;
    GxScopedMatrix matrix;
    if (!GxStore(matrix.status())) return false;
    // Prepending makes the last step apply first: points are turned around the origin, then moved
    // to the middle of the new bitmap, (100, 50) for one of 200 by 100.
    if (!GxStore(gdip::GdipTranslateMatrix(matrix.get(), targetSize.Width / 2.0f, targetSize.Height / 2.0f,
                                           MatrixOrderPrepend)) ||
        !GxStore(gdip::GdipRotateMatrix(matrix.get(), angle, MatrixOrderPrepend)) ||
        !GxStore(gdip::GdipSetWorldTransform(graphics.Handle(), matrix.get())))
      return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Starting at minus half the size puts the image's centre on the origin, the point the
    // rotation keeps still. Passing w and h keeps the dpi from changing the size.
    if (!graphics.DrawImageRect(*this, -w / 2, -h / 2, w, h)) return false;
    if (!graphics.ResetWorldTransform()) return false;
  }
  // The wrapper rotated gives up the native bitmap, so its destructor does not free what target
  // now holds.
  target.SetNative(rotated.DetachNative());
  return GxStore(Ok);
}

}  // namespace zelvor

#include "drawing/gx_image.h"

#include <utility>

#include "common/gbk_text.h"

using namespace Gdiplus;

namespace zelvor {

namespace {

bool FindEncoderByFormat(const GUID& format, CLSID* encoder) {
  UINT count = 0, size = 0;
  if (!GxStore(gdip::GdipGetImageEncodersSize(&count, &size))) return false;
  if (count == 0 || size == 0) return GxStore(FileNotFound);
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
  SetNative(image);
  loadStream_ = std::move(source);
}

bool GxImage::LoadFromBytes(GxBytes bytes, bool asBitmap, bool icm) {
  SetNative(nullptr);
  GxMemoryStream source;
  IStream* stream = source.CreateFromBytes(bytes);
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
  if (GxStore(gdip::GdipSaveImageToStream(Handle(), stream, &encoder, parameters))) bytes = target.ReadAllBytes();
  return bytes;
}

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

// --- GxBitmap ---

bool GxBitmap::CreateBitmapFromFile(const char* path, bool icm) {
  return LoadFromFile(WideFromGbk(path).c_str(), true, icm);
}

bool GxBitmap::CreateBitmapFromFile(const wchar_t* path, bool icm) { return LoadFromFile(path, true, icm); }

bool GxBitmap::CreateBitmapFromStream(GxBytes bytes, bool icm) { return LoadFromBytes(bytes, true, icm); }

bool GxBitmap::CreateBitmapFromScan0(int width, int height, PixelFormat format) {
  return CreateBitmapFromScan0(width, height, 0, format, nullptr);
}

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

ARGB GxBitmap::BitmapGetPixel(int x, int y) const {
  ARGB color = 0;
  return GxStore(gdip::GdipBitmapGetPixel(BitmapHandle(), x, y, &color)) ? color : 0;
}

bool GxBitmap::BitmapSetPixel(int x, int y, ARGB color) {
  return GxStore(gdip::GdipBitmapSetPixel(BitmapHandle(), x, y, color));
}

}  // namespace zelvor

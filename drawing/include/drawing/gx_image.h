// GxImage and GxBitmap: GDI+ images loaded from bytes or files, and bitmaps made in memory.
//
// An image loaded from bytes keeps the stream it was read from for its whole life, since
// GDI+ may decode lazily from it; disposing the image lets the stream go too.
#pragma once

#include "drawing/gx_memory_stream.h"
#include "drawing/gx_object.h"

namespace zelvor {

class GxImage : public GxObject {
 public:
  GxImage() : GxObject(&DisposeNative) {}
  GxImage(GxImage&&) = default;
  GxImage& operator=(GxImage&&) = default;
  ~GxImage() override;

  Gdiplus::GpImage* Handle() const { return static_cast<Gdiplus::GpImage*>(GetNative()); }

  bool DisposeImage() { return DeleteNative(); }
  bool LoadImageFromFile(const char* path, bool icm = false);
  bool LoadImageFromFile(const wchar_t* path, bool icm = false);
  bool LoadImageFromStream(GxBytes bytes, bool icm = false);
  // Puts a copy of this image into target.
  bool CloneImage(GxImage& target) const;
  // Encodes the image with the encoder of the format text (the image's own format when
  // null); empty bytes when that fails.
  std::vector<unsigned char> SaveImageToStream(const char* format = nullptr,
                                               const Gdiplus::EncoderParameters* parameters = nullptr);
  bool SaveImageToFile(const char* path, const char* format = nullptr,
                       const Gdiplus::EncoderParameters* parameters = nullptr);
  UINT GetImageWidth() const;
  UINT GetImageHeight() const;
  Gdiplus::PixelFormat GetImagePixelFormat() const;
  bool GetImageRawFormat(GUID* format) const;

 protected:
  static Gdiplus::GpStatus DisposeNative(void* handle);
  void OnNativeReleased() override { loadStream_.Release(); }
  // Takes a freshly created image together with the stream it reads from.
  void AdoptLoaded(Gdiplus::GpImage* image, GxMemoryStream&& source);
  bool LoadFromBytes(GxBytes bytes, bool asBitmap, bool icm);
  bool LoadFromFile(const wchar_t* path, bool asBitmap, bool icm);

 private:
  GxMemoryStream loadStream_;
};

class GxBitmap : public GxImage {
 public:
  GxBitmap() = default;
  GxBitmap(GxBitmap&&) = default;
  GxBitmap& operator=(GxBitmap&&) = default;

  Gdiplus::GpBitmap* BitmapHandle() const { return static_cast<Gdiplus::GpBitmap*>(GetNative()); }

  bool CreateBitmapFromFile(const char* path, bool icm = false);
  bool CreateBitmapFromFile(const wchar_t* path, bool icm = false);
  bool CreateBitmapFromStream(GxBytes bytes, bool icm = false);
  bool CreateBitmapFromScan0(int width, int height, Gdiplus::PixelFormat format = PixelFormat32bppARGB);
  // Over the caller's pixels, which must outlive the bitmap.
  bool CreateBitmapFromScan0(int width, int height, int stride, Gdiplus::PixelFormat format, BYTE* scan0);
  bool CreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr);
  // A copy of the icon's image; the icon stays the caller's.
  bool CreateBitmapFromHICON(HICON icon);
  bool CloneBitmapArea(float x, float y, float width, float height, Gdiplus::PixelFormat format,
                       GxBitmap& target) const;
  bool CloneBitmapAreaI(int x, int y, int width, int height, Gdiplus::PixelFormat format,
                        GxBitmap& target) const;
  Gdiplus::ARGB BitmapGetPixel(int x, int y) const;
  bool BitmapSetPixel(int x, int y, Gdiplus::ARGB color);
};

// The CLSID of the installed encoder whose format GUID, as text, is formatText.
bool GxFindEncoder(const char* formatText, CLSID* encoder);

}  // namespace zelvor

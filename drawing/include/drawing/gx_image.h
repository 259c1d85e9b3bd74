// GxImage and GxBitmap: GDI+ images loaded from bytes or files, and bitmaps made in memory.
//
// An image loaded from bytes keeps the stream it was read from for its whole life, since
// GDI+ may decode lazily from it; disposing the image lets the stream go too.
#pragma once

#include <optional>

#include "drawing/gx_memory_stream.h"
#include "drawing/gx_object.h"

namespace zelvor {

// One property item of an image: its tag, its type (PropertyTagType...) and its value bytes.
struct GxPropertyItem {
  PROPID id = 0;
  WORD type = 0;
  std::vector<unsigned char> value;
};

// The tag of the frame delays of an animated picture, in hundredths of a second per frame.
constexpr PROPID kGxFrameDelayTag = 0x5100;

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
  // The next frame of a multi-frame file begun by saving with the multi-frame parameter.
  bool SaveAdd(const Gdiplus::EncoderParameters* parameters);
  bool SaveAddImage(const GxImage& frame, const Gdiplus::EncoderParameters* parameters);
  bool GetImageBounds(Gdiplus::RectF* bounds, Gdiplus::Unit* unit) const;
  bool GetImageDimension(float* width, float* height) const;
  Gdiplus::ImageType GetImageType() const;
  UINT GetImageWidth() const;
  UINT GetImageHeight() const;
  Gdiplus::PixelFormat GetImagePixelFormat() const;
  bool GetImageRawFormat(GUID* format) const;
  float GetImageHorizontalResolution() const;
  float GetImageVerticalResolution() const;
  UINT GetImageFlags() const;
  // A new image of the given size made from this one (or from its embedded thumbnail).
  bool GetImageThumbnail(UINT width, UINT height, GxImage& target) const;
  bool ImageRotateFlip(Gdiplus::RotateFlipType type);

  // Frames: a dimension is a GUID such as FrameDimensionTime (animation) or
  // FrameDimensionPage.
  UINT ImageGetFrameCount(const GUID& dimension) const;
  std::vector<GUID> ImageGetFrameDimensionsList() const;
  bool ImageSelectActiveFrame(const GUID& dimension, UINT index);
  // The delay of each frame, in hundredths of a second; false when the picture has none.
  bool GetFrameDelays(std::vector<INT>* delays) const;

  bool GetPropertyItem(PROPID id, GxPropertyItem* item) const;
  bool SetPropertyItem(const GxPropertyItem& item);
  bool RemovePropertyItem(PROPID id);
  std::vector<PROPID> GetPropertyIdList() const;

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
  bool BitmapSetResolution(float dpiX, float dpiY);

  // The size of the box that holds a width x height picture turned by angle degrees, measured
  // between the centres of its corner pixels.
  static Gdiplus::SizeF RotatedSize(float width, float height, float angle);
  // A 32-bit ARGB copy turned by angle degrees (clockwise on screen) about its centre, put into
  // target. Its size is the given one or RotatedSize rounded; what the turned picture does not
  // cover is the background colour, or transparent.
  bool RotateBitmap(float angle, GxBitmap& target, std::optional<Gdiplus::ARGB> background = std::nullopt,
                    std::optional<Gdiplus::InterpolationMode> interpolation = std::nullopt,
                    std::optional<Gdiplus::Size> size = std::nullopt) const;
};

// The CLSID of the installed encoder whose format GUID, as text, is formatText.
bool GxFindEncoder(const char* formatText, CLSID* encoder);

}  // namespace zelvor

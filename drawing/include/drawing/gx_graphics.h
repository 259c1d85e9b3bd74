// GxGraphics: a GDI+ drawing surface on a device context, a window or an image.
#pragma once

#include "drawing/gx_object.h"

namespace zelvor {

class GxImage;
class GxPen;
class GxBrush;
class GxPath;
class GxFont;
class GxStringFormat;

class GxGraphics : public GxObject {
 public:
  GxGraphics() : GxObject(&DeleteNativeGraphics) {}
  GxGraphics(GxGraphics&&) = default;
  GxGraphics& operator=(GxGraphics&&) = default;

  Gdiplus::GpGraphics* Handle() const { return static_cast<Gdiplus::GpGraphics*>(GetNative()); }

  bool DeleteGraphics() { return DeleteNative(); }
  bool Flush(Gdiplus::FlushIntention intention = Gdiplus::FlushIntentionFlush);
  bool CreateFromHWND(HWND window);
  // With a device handle, GdipCreateFromHDC2 is used.
  bool CreateFromHDC(HDC dc, HANDLE device = nullptr);
  // The image must outlive the graphics.
  bool GetImageGraphicsContext(const GxImage& image);

  bool SetCompositingMode(Gdiplus::CompositingMode mode);
  Gdiplus::CompositingMode GetCompositingMode() const;
  bool SetCompositingQuality(Gdiplus::CompositingQuality quality);
  Gdiplus::CompositingQuality GetCompositingQuality() const;
  bool SetSmoothingMode(Gdiplus::SmoothingMode mode);
  Gdiplus::SmoothingMode GetSmoothingMode() const;
  bool SetTextRenderingHint(Gdiplus::TextRenderingHint hint);
  Gdiplus::TextRenderingHint GetTextRenderingHint() const;
  bool SetInterpolationMode(Gdiplus::InterpolationMode mode);
  Gdiplus::InterpolationMode GetInterpolationMode() const;
  bool SetPixelOffsetMode(Gdiplus::PixelOffsetMode mode);
  Gdiplus::PixelOffsetMode GetPixelOffsetMode() const;

  bool ResetWorldTransform();
  bool TranslateWorldTransform(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleWorldTransform(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleWorldTransformAtPoint(float sx, float sy, float px, float py,
                                  Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool RotateWorldTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool RotateWorldTransformAtPoint(float angle, float px, float py,
                                   Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool GetWorldTransform(GxMatrixElements* elements) const;
  bool SetWorldTransform(const GxMatrixElements& elements);

  bool GraphicsClear(Gdiplus::ARGB color);
  bool DrawLine(const GxPen& pen, float x1, float y1, float x2, float y2);
  bool DrawLineI(const GxPen& pen, int x1, int y1, int x2, int y2);
  bool DrawArc(const GxPen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool DrawRectangle(const GxPen& pen, float x, float y, float width, float height);
  bool DrawRectangleI(const GxPen& pen, int x, int y, int width, int height);
  bool DrawEllipse(const GxPen& pen, float x, float y, float width, float height);
  bool DrawPath(const GxPen& pen, const GxPath& path);
  bool FillRectangle(const GxBrush& brush, const Gdiplus::RectF& rect);
  bool FillRectangle(const GxBrush& brush, float x, float y, float width, float height);
  bool FillRectangleI(const GxBrush& brush, int x, int y, int width, int height);
  bool FillEllipse(const GxBrush& brush, float x, float y, float width, float height);
  bool FillPath(const GxBrush& brush, const GxPath& path);

  // Texts are GBK. An empty format wrapper passes no format, which GDI+ accepts.
  bool DrawString(const char* text, const GxFont& font, const Gdiplus::RectF& layout, const GxStringFormat& format,
                  const GxBrush& brush);
  bool DrawString(const char* text, const GxFont& font, const Gdiplus::PointF& origin, const GxStringFormat& format,
                  const GxBrush& brush);
  // The bounding box of the text laid out in the rectangle (all zeros on failure).
  Gdiplus::RectF MeasureString(const char* text, const GxFont& font, const Gdiplus::RectF& layout,
                               const GxStringFormat& format, int* codepointsFitted = nullptr,
                               int* linesFilled = nullptr);

  bool DrawImage(const GxImage& image, float x, float y);
  bool DrawImageI(const GxImage& image, int x, int y);
  // The whole image into the destination rectangle.
  bool DrawImageRect(const GxImage& image, float x, float y, float width, float height,
                     Gdiplus::Unit unit = Gdiplus::UnitPixel);
  bool DrawImageRectRect(const GxImage& image, float dstX, float dstY, float dstWidth, float dstHeight, float srcX,
                         float srcY, float srcWidth, float srcHeight, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                         Gdiplus::GpImageAttributes* attributes = nullptr);

  bool SetClipPath(const GxPath& path, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool SetClipRect(float x, float y, float width, float height, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool SetClipRectI(int x, int y, int width, int height, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool ResetClip();
  // A state token for RestoreGraphics, 0 on failure.
  Gdiplus::GraphicsState SaveGraphics();
  bool RestoreGraphics(Gdiplus::GraphicsState state);

 private:
  static Gdiplus::GpStatus DeleteNativeGraphics(void* handle) {
    return gdip::GdipDeleteGraphics(static_cast<Gdiplus::GpGraphics*>(handle));
  }
  bool Adopt(Gdiplus::GpStatus status, Gdiplus::GpGraphics* graphics);
};

}  // namespace zelvor

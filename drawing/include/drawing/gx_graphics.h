// GxGraphics: a GDI+ drawing surface on a device context, a window or an image.
#pragma once

#include <vector>

#include "drawing/gx_object.h"
#include "drawing/gx_region.h"

namespace zelvor {

// These appear below only as references, so declarations are enough; GxRegion is returned in
// vectors, and callers need its full definition.
class GxImage;
class GxPen;
class GxBrush;
class GxPath;
class GxFont;
class GxStringFormat;

// Modes, transform and clip stay in the native object from one drawing call to the next. Code that
// changes them on a borrowed graphics should bracket the change with SaveGraphics and
// RestoreGraphics.
class GxGraphics : public GxObject {
 public:
  GxGraphics() : GxObject(&DeleteNativeGraphics) {}
  GxGraphics(GxGraphics&&) = default;
  GxGraphics& operator=(GxGraphics&&) = default;

  Gdiplus::GpGraphics* Handle() const { return static_cast<Gdiplus::GpGraphics*>(GetNative()); }

  // Delete the graphics before its DC is released or its image disposed, since it still refers to
  // that surface.
  bool DeleteGraphics() { return DeleteNative(); }
  // The default only starts pending drawing; FlushIntentionSync returns once it is finished, which
  // matters before the surface is read or drawn on by other means.
  bool Flush(Gdiplus::FlushIntention intention = Gdiplus::FlushIntentionFlush);
  // Drawing goes to the window's client area, with (0, 0) at its top-left corner.
  bool CreateFromHWND(HWND window);
  // With a device handle, GdipCreateFromHDC2 is used.
  bool CreateFromHDC(HDC dc, HANDLE device = nullptr);
  // The image must outlive the graphics.
  bool GetImageGraphicsContext(const GxImage& image);

  // SourceOver blends by alpha; SourceCopy overwrites the destination, alpha included, so a
  // transparent colour can erase.
  bool SetCompositingMode(Gdiplus::CompositingMode mode);
  Gdiplus::CompositingMode GetCompositingMode() const;
  bool SetCompositingQuality(Gdiplus::CompositingQuality quality);
  Gdiplus::CompositingQuality GetCompositingQuality() const;
  // Affects the edges of lines, curves and filled shapes. Text follows the text rendering hint
  // instead.
  bool SetSmoothingMode(Gdiplus::SmoothingMode mode);
  Gdiplus::SmoothingMode GetSmoothingMode() const;
  bool SetTextRenderingHint(Gdiplus::TextRenderingHint hint);
  Gdiplus::TextRenderingHint GetTextRenderingHint() const;
  // Decides how pixels are computed when an image is drawn scaled or rotated.
  bool SetInterpolationMode(Gdiplus::InterpolationMode mode);
  Gdiplus::InterpolationMode GetInterpolationMode() const;
  // With PixelOffsetModeHalf, pixel 0 covers 0 to 1 instead of being centred on 0, which shifts
  // where edges and scaled images fall by half a pixel.
  bool SetPixelOffsetMode(Gdiplus::PixelOffsetMode mode);
  Gdiplus::PixelOffsetMode GetPixelOffsetMode() const;

  bool ResetWorldTransform();
  // Prepend applies the new step to coordinates before the existing transform, Append after it.
  // Under a scale of 2, translating by 10 moves drawing by 20 prepended and by 10 appended.
  bool TranslateWorldTransform(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleWorldTransform(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  // Keeps (px, py) fixed, where the plain scale keeps the origin fixed: doubling about x = 100
  // from an identity transform sends 110 to 120.
  bool ScaleWorldTransformAtPoint(float sx, float sy, float px, float py,
                                  Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  // Degrees, clockwise when positive, about the origin of the coordinates.
  bool RotateWorldTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool RotateWorldTransformAtPoint(float angle, float px, float py,
                                   Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool GetWorldTransform(GxMatrixElements* elements) const;
  // Replaces the whole transform. The elements {2, 0, 0, 2, 10, 5} send (3, 4) to (2*3 + 10, 2*4 +
  // 5) = (16, 13).
  bool SetWorldTransform(const GxMatrixElements& elements);

  // Stores the colour without blending, so clearing with alpha 0 makes an image's pixels
  // transparent.
  bool GraphicsClear(Gdiplus::ARGB color);
  bool DrawLine(const GxPen& pen, float x1, float y1, float x2, float y2);
  bool DrawLineI(const GxPen& pen, int x1, int y1, int x2, int y2);
  // The rectangle bounds the full ellipse the arc is cut from. Angles are degrees clockwise from
  // the x axis: start 0 and sweep 90 runs from the rightmost point to the lowest.
  bool DrawArc(const GxPen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool DrawRectangle(const GxPen& pen, float x, float y, float width, float height);
  // The pen is centred on the outline: without a transform, a pen 1 pixel wide at x = 0 with width
  // 10 touches columns 0 to 10, eleven in all. Pass width - 1 to stay inside an area.
  bool DrawRectangleI(const GxPen& pen, int x, int y, int width, int height);
  bool DrawEllipse(const GxPen& pen, float x, float y, float width, float height);
  bool DrawPath(const GxPen& pen, const GxPath& path);
  bool FillRectangle(const GxBrush& brush, const Gdiplus::RectF& rect);
  bool FillRectangle(const GxBrush& brush, float x, float y, float width, float height);
  // Unlike the outline above, the right and bottom edges are excluded: x = 0 with width 10 fills
  // columns 0 to 9.
  bool FillRectangleI(const GxBrush& brush, int x, int y, int width, int height);
  bool FillEllipse(const GxBrush& brush, float x, float y, float width, float height);
  // Open figures are filled as if closed by a straight line, and the path's own fill mode decides
  // which overlapping parts count as inside.
  bool FillPath(const GxBrush& brush, const GxPath& path);
  bool FillRegion(const GxBrush& brush, const GxRegion& region);

  // Texts are GBK. An empty format wrapper passes no format, which GDI+ accepts.
  bool DrawString(const char* text, const GxFont& font, const Gdiplus::RectF& layout, const GxStringFormat& format,
                  const GxBrush& brush);
  // A point gives no box to wrap in, and alignment works around it: centred text extends equally
  // to both sides of origin.x.
  bool DrawString(const char* text, const GxFont& font, const Gdiplus::PointF& origin, const GxStringFormat& format,
                  const GxBrush& brush);
  // The bounding box of the text laid out in the rectangle (all zeros on failure).
  Gdiplus::RectF MeasureString(const char* text, const GxFont& font, const Gdiplus::RectF& layout,
                               const GxStringFormat& format, int* codepointsFitted = nullptr,
                               int* linesFilled = nullptr);
  // One region per measurable character range of the format, in that order, each covering
  // where its characters are laid out; empty on failure.
  std::vector<GxRegion> MeasureCharacterRanges(const char* text, const GxFont& font, const Gdiplus::RectF& layout,
                                               const GxStringFormat& format);
  // The regions are placed relative to origin, so use the point the text is drawn at.
  std::vector<GxRegion> MeasureCharacterRanges(const char* text, const GxFont& font, const Gdiplus::PointF& origin,
                                               const GxStringFormat& format);

  // The size follows the image's resolution, not just its pixel count: 100 pixels at 96 dpi cover
  // 150 on a 144 dpi surface. Use DrawImageRect when the size in pixels must be fixed.
  bool DrawImage(const GxImage& image, float x, float y);
  bool DrawImageI(const GxImage& image, int x, int y);
  // The whole image into the destination rectangle.
  bool DrawImageRect(const GxImage& image, float x, float y, float width, float height,
                     Gdiplus::Unit unit = Gdiplus::UnitPixel);
  // The destination comes first, then the source. The unit measures the source rectangle only; a
  // 20 by 20 source in a 40 by 40 destination is drawn at double size.
  bool DrawImageRectRect(const GxImage& image, float dstX, float dstY, float dstWidth, float dstHeight, float srcX,
                         float srcY, float srcWidth, float srcHeight, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                         Gdiplus::GpImageAttributes* attributes = nullptr);

  // Each record of a metafile image, played where the destination puts it, goes to the
  // callback first, which plays it (GdipPlayMetafileRecord), skips it or, by returning FALSE,
  // stops the enumeration. The image must hold a metafile.
  bool EnumerateMetafileDestPoint(const GxImage& metafile, const Gdiplus::PointF& dest,
                                  Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                  Gdiplus::GpImageAttributes* attributes = nullptr);
  // The enumeration runs inside the call, so callbackData has to stay valid only until it returns.
  bool EnumerateMetafileDestPointI(const GxImage& metafile, const Gdiplus::Point& dest,
                                   Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                   Gdiplus::GpImageAttributes* attributes = nullptr);
  // Three points: where the top-left, top-right and bottom-left corners go.
  bool EnumerateMetafileDestPoints(const GxImage& metafile, const Gdiplus::PointF* dest, int count,
                                   Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                   Gdiplus::GpImageAttributes* attributes = nullptr);
  // The fourth corner follows from the three: (0, 0), (10, 0) and (3, 5) put it at (13, 5), which
  // shears the picture.
  bool EnumerateMetafileDestPointsI(const GxImage& metafile, const Gdiplus::Point* dest, int count,
                                    Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                    Gdiplus::GpImageAttributes* attributes = nullptr);
  bool EnumerateMetafileDestRect(const GxImage& metafile, const Gdiplus::RectF& dest,
                                 Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                 Gdiplus::GpImageAttributes* attributes = nullptr);
  // The picture is stretched to fill the rectangle, so its proportions change unless dest has the
  // same ones.
  bool EnumerateMetafileDestRectI(const GxImage& metafile, const Gdiplus::Rect& dest,
                                  Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                  Gdiplus::GpImageAttributes* attributes = nullptr);
  // The part of the metafile in source, measured in unit.
  bool EnumerateMetafileSrcRectDestPoint(const GxImage& metafile, const Gdiplus::PointF& dest,
                                         const Gdiplus::RectF& source, Gdiplus::Unit unit,
                                         Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                         Gdiplus::GpImageAttributes* attributes = nullptr);
  bool EnumerateMetafileSrcRectDestPointI(const GxImage& metafile, const Gdiplus::Point& dest,
                                          const Gdiplus::Rect& source, Gdiplus::Unit unit,
                                          Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                          Gdiplus::GpImageAttributes* attributes = nullptr);
  // The source rectangle is mapped onto the parallelogram given by the three points, so the same
  // call can scale, rotate and shear a part.
  bool EnumerateMetafileSrcRectDestPoints(const GxImage& metafile, const Gdiplus::PointF* dest, int count,
                                          const Gdiplus::RectF& source, Gdiplus::Unit unit,
                                          Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                          Gdiplus::GpImageAttributes* attributes = nullptr);
  bool EnumerateMetafileSrcRectDestPointsI(const GxImage& metafile, const Gdiplus::Point* dest, int count,
                                           const Gdiplus::Rect& source, Gdiplus::Unit unit,
                                           Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                           Gdiplus::GpImageAttributes* attributes = nullptr);
  // The scale is dest over source in each direction: a source 50 wide and 100 high in a 100 by 100
  // dest is doubled across and unchanged down.
  bool EnumerateMetafileSrcRectDestRect(const GxImage& metafile, const Gdiplus::RectF& dest,
                                        const Gdiplus::RectF& source, Gdiplus::Unit unit,
                                        Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                        Gdiplus::GpImageAttributes* attributes = nullptr);
  bool EnumerateMetafileSrcRectDestRectI(const GxImage& metafile, const Gdiplus::Rect& dest,
                                         const Gdiplus::Rect& source, Gdiplus::Unit unit,
                                         Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                         Gdiplus::GpImageAttributes* attributes = nullptr);

  // The default discards the current clip. CombineModeIntersect keeps drawing within a clip
  // already set by the caller.
  bool SetClipPath(const GxPath& path, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  // Coordinates pass through the world transform in force at the call. Intersecting a clip of x 0
  // to 100 with x 50 to 150 leaves 50 to 100.
  bool SetClipRect(float x, float y, float width, float height, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool SetClipRectI(int x, int y, int width, int height, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool SetClipRegion(const GxRegion& region, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  // GDI+ copies the GDI region; the caller still owns it.
  bool SetClipHrgn(HRGN region, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  // Leaves the clip infinite instead of bringing back an earlier one; RestoreGraphics does that.
  bool ResetClip();
  // A copy of the clip into region, which must hold a region already.
  bool GetClip(GxRegion& region) const;
  // A state token for RestoreGraphics, 0 on failure.
  Gdiplus::GraphicsState SaveGraphics();
  // Brings back the transform, clip and modes held by the token. States saved after it are dropped
  // too, so nested saves are restored innermost first.
  bool RestoreGraphics(Gdiplus::GraphicsState state);

 private:
  static Gdiplus::GpStatus DeleteNativeGraphics(void* handle) {
    return gdip::GdipDeleteGraphics(static_cast<Gdiplus::GpGraphics*>(handle));
  }
  // Takes the status and the new handle together, the two results of a native creating call.
  bool Adopt(Gdiplus::GpStatus status, Gdiplus::GpGraphics* graphics);
};

}  // namespace zelvor

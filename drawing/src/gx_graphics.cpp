/*
 * Draws on a window, a device context or an image through a GDI+ graphics object. One of the
 * creating calls must succeed first; they replace the current object through Adopt. Drawing then
 * works through the native handles of the pens, brushes, fonts, paths and images passed in, under
 * the transform, clip and quality settings held by the native object. GxStore records the GDI+
 * status, and calls that return a value instead of a bool need that record to show a failure. Text
 * arrives as GBK and is widened before it is drawn or measured.
 */
#include "drawing/gx_graphics.h"

#include "common/gbk_text.h"
#include "drawing/gx_brush.h"
#include "drawing/gx_font.h"
#include "drawing/gx_image.h"
#include "drawing/gx_path.h"
#include "drawing/gx_pen.h"
#include "drawing/gx_string_format.h"
#include "gx_transform.h"

using namespace Gdiplus;

namespace zelvor {

// Shared end of the creating calls. The native object is taken over only when the status is Ok;
// the callers have emptied the wrapper by then, so after a failure it stays empty.
bool GxGraphics::Adopt(GpStatus status, GpGraphics* graphics) {
  if (!GxStore(status)) return false;
  SetNative(graphics);
  return true;
}

// FlushIntentionFlush returns without waiting for pending drawing, while FlushIntentionSync waits
// until it is done.
bool GxGraphics::Flush(FlushIntention intention) { return GxStore(gdip::GdipFlush(Handle(), intention)); }

bool GxGraphics::CreateFromHWND(HWND window) {
  SetNative(nullptr);
  GpGraphics* graphics = nullptr;
  GpStatus status = gdip::GdipCreateFromHWND(window, &graphics);
  return Adopt(status, graphics);
}

bool GxGraphics::CreateFromHDC(HDC dc, HANDLE device) {
  SetNative(nullptr);
  GpGraphics* graphics = nullptr;
  // The device handle is optional; without one GDI+ works from the DC alone.
  GpStatus status = device != nullptr ? gdip::GdipCreateFromHDC2(dc, device, &graphics)
                                      : gdip::GdipCreateFromHDC(dc, &graphics);
  return Adopt(status, graphics);
}

// Drawing then changes the image itself, so the image must outlive this object. GDI+ refuses
// images with an indexed pixel format.
bool GxGraphics::GetImageGraphicsContext(const GxImage& image) {
  SetNative(nullptr);
  GpGraphics* graphics = nullptr;
  GpStatus status = gdip::GdipGetImageGraphicsContext(image.Handle(), &graphics);
  return Adopt(status, graphics);
}

// --- rendering settings ---

bool GxGraphics::SetCompositingMode(CompositingMode mode) {
  return GxStore(gdip::GdipSetCompositingMode(Handle(), mode));
}

// A failure gives 0, which is also CompositingModeSourceOver, so only gxLastStatus tells the two
// apart. The other settings getters below work alike: their 0 is the default mode.
CompositingMode GxGraphics::GetCompositingMode() const {
  CompositingMode mode = CompositingModeSourceOver;
  return GxStore(gdip::GdipGetCompositingMode(Handle(), &mode)) ? mode : static_cast<CompositingMode>(0);
}

bool GxGraphics::SetCompositingQuality(CompositingQuality quality) {
  return GxStore(gdip::GdipSetCompositingQuality(Handle(), quality));
}

CompositingQuality GxGraphics::GetCompositingQuality() const {
  CompositingQuality quality = CompositingQualityDefault;
  return GxStore(gdip::GdipGetCompositingQuality(Handle(), &quality)) ? quality : static_cast<CompositingQuality>(0);
}

bool GxGraphics::SetSmoothingMode(SmoothingMode mode) { return GxStore(gdip::GdipSetSmoothingMode(Handle(), mode)); }

SmoothingMode GxGraphics::GetSmoothingMode() const {
  SmoothingMode mode = SmoothingModeDefault;
  return GxStore(gdip::GdipGetSmoothingMode(Handle(), &mode)) ? mode : static_cast<SmoothingMode>(0);
}

bool GxGraphics::SetTextRenderingHint(TextRenderingHint hint) {
  return GxStore(gdip::GdipSetTextRenderingHint(Handle(), hint));
}

TextRenderingHint GxGraphics::GetTextRenderingHint() const {
  TextRenderingHint hint = TextRenderingHintSystemDefault;
  return GxStore(gdip::GdipGetTextRenderingHint(Handle(), &hint)) ? hint : static_cast<TextRenderingHint>(0);
}

bool GxGraphics::SetInterpolationMode(InterpolationMode mode) {
  return GxStore(gdip::GdipSetInterpolationMode(Handle(), mode));
}

InterpolationMode GxGraphics::GetInterpolationMode() const {
  InterpolationMode mode = InterpolationModeDefault;
  return GxStore(gdip::GdipGetInterpolationMode(Handle(), &mode)) ? mode : static_cast<InterpolationMode>(0);
}

bool GxGraphics::SetPixelOffsetMode(PixelOffsetMode mode) {
  return GxStore(gdip::GdipSetPixelOffsetMode(Handle(), mode));
}

PixelOffsetMode GxGraphics::GetPixelOffsetMode() const {
  PixelOffsetMode mode = PixelOffsetModeDefault;
  return GxStore(gdip::GdipGetPixelOffsetMode(Handle(), &mode)) ? mode : static_cast<PixelOffsetMode>(0);
}

// --- world transform ---

bool GxGraphics::ResetWorldTransform() { return GxStore(gdip::GdipResetWorldTransform(Handle())); }

// The order decides how the move combines with the transform in place. If a scale of 2 is set, a
// prepended move by 10 shifts the drawing by 20 and an appended one by 10.
bool GxGraphics::TranslateWorldTransform(float dx, float dy, MatrixOrder order) {
  return GxStore(gdip::GdipTranslateWorldTransform(Handle(), dx, dy, order));
}

bool GxGraphics::ScaleWorldTransform(float sx, float sy, MatrixOrder order) {
  return GxStore(gdip::GdipScaleWorldTransform(Handle(), sx, sy, order));
}

// The angle is in degrees, and with y pointing down a positive one turns clockwise around the
// origin.
bool GxGraphics::RotateWorldTransform(float angle, MatrixOrder order) {
  return GxStore(gdip::GdipRotateWorldTransform(Handle(), angle, order));
}

// GxApplyAtPoint gets the move and the scale as two callables, so both go through this class's own
// methods and store their status. The callables hold references to the parameters and must not be
// kept past this call.
bool GxGraphics::ScaleWorldTransformAtPoint(float sx, float sy, float px, float py, MatrixOrder order) {
  return GxApplyAtPoint(
      px, py, order, [&](float dx, float dy, MatrixOrder o) { return TranslateWorldTransform(dx, dy, o); },
      [&](MatrixOrder o) { return ScaleWorldTransform(sx, sy, o); });
}

bool GxGraphics::RotateWorldTransformAtPoint(float angle, float px, float py, MatrixOrder order) {
  return GxApplyAtPoint(
      px, py, order, [&](float dx, float dy, MatrixOrder o) { return TranslateWorldTransform(dx, dy, o); },
      [&](MatrixOrder o) { return RotateWorldTransform(angle, o); });
}

bool GxGraphics::GetWorldTransform(GxMatrixElements* elements) const {
  GxScopedMatrix matrix;
  if (!GxStore(matrix.status())) return false;
  // The native matrix is a temporary. Its elements are read out only after GDI+ has filled it; the
  // && skips the read on failure.
  return GxStore(gdip::GdipGetWorldTransform(Handle(), matrix.get())) && matrix.Read(elements);
}

// Replaces the whole transform, where the translate, scale and rotate calls build on the one in
// place.
bool GxGraphics::SetWorldTransform(const GxMatrixElements& elements) {
  GxScopedMatrix matrix(elements);
  if (!GxStore(matrix.status())) return false;
  return GxStore(gdip::GdipSetWorldTransform(Handle(), matrix.get()));
}

// --- lines, shapes and fills ---

bool GxGraphics::GraphicsClear(ARGB color) { return GxStore(gdip::GdipGraphicsClear(Handle(), color)); }

bool GxGraphics::DrawLine(const GxPen& pen, float x1, float y1, float x2, float y2) {
  return GxStore(gdip::GdipDrawLine(Handle(), pen.Handle(), x1, y1, x2, y2));
}

bool GxGraphics::DrawLineI(const GxPen& pen, int x1, int y1, int x2, int y2) {
  return GxStore(gdip::GdipDrawLineI(Handle(), pen.Handle(), x1, y1, x2, y2));
}

// The rectangle bounds the full ellipse of which the arc is a part. Angles are in degrees,
// clockwise from the x axis, so start 0 with sweep 90 gives the lower right quarter.
bool GxGraphics::DrawArc(const GxPen& pen, float x, float y, float width, float height, float startAngle,
                         float sweepAngle) {
  return GxStore(gdip::GdipDrawArc(Handle(), pen.Handle(), x, y, width, height, startAngle, sweepAngle));
}

bool GxGraphics::DrawRectangle(const GxPen& pen, float x, float y, float width, float height) {
  return GxStore(gdip::GdipDrawRectangle(Handle(), pen.Handle(), x, y, width, height));
}

// The outline runs along the right and bottom edges: with a pen one pixel wide, x 0 and width 10
// touch columns 0 to 10, while FillRectangleI covers 0 to 9.
bool GxGraphics::DrawRectangleI(const GxPen& pen, int x, int y, int width, int height) {
  return GxStore(gdip::GdipDrawRectangleI(Handle(), pen.Handle(), x, y, width, height));
}

bool GxGraphics::DrawEllipse(const GxPen& pen, float x, float y, float width, float height) {
  return GxStore(gdip::GdipDrawEllipse(Handle(), pen.Handle(), x, y, width, height));
}

bool GxGraphics::DrawPath(const GxPen& pen, const GxPath& path) {
  return GxStore(gdip::GdipDrawPath(Handle(), pen.Handle(), path.Handle()));
}

bool GxGraphics::FillRectangle(const GxBrush& brush, const RectF& rect) {
  return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

bool GxGraphics::FillRectangle(const GxBrush& brush, float x, float y, float width, float height) {
  return GxStore(gdip::GdipFillRectangle(Handle(), brush.Handle(), x, y, width, height));
}

bool GxGraphics::FillRectangleI(const GxBrush& brush, int x, int y, int width, int height) {
  return GxStore(gdip::GdipFillRectangleI(Handle(), brush.Handle(), x, y, width, height));
}

bool GxGraphics::FillEllipse(const GxBrush& brush, float x, float y, float width, float height) {
  return GxStore(gdip::GdipFillEllipse(Handle(), brush.Handle(), x, y, width, height));
}

// Open figures are filled as if they were closed, and the path's fill mode decides what happens
// where figures overlap.
bool GxGraphics::FillPath(const GxBrush& brush, const GxPath& path) {
  return GxStore(gdip::GdipFillPath(Handle(), brush.Handle(), path.Handle()));
}

bool GxGraphics::FillRegion(const GxBrush& brush, const GxRegion& region) {
  return GxStore(gdip::GdipFillRegion(Handle(), brush.Handle(), region.Handle()));
}

// --- text ---

bool GxGraphics::DrawString(const char* text, const GxFont& font, const RectF& layout, const GxStringFormat& format,
                            const GxBrush& brush) {
  // The count passed on is in UTF-16 units and leaves out the terminator. One ASCII letter and one
  // two-byte GBK character are 3 bytes in text but 2 units here.
  std::wstring wide = WideFromGbk(text);
  return GxStore(gdip::GdipDrawString(Handle(), wide.c_str(), static_cast<INT>(wide.size()), font.Handle(), &layout,
                                      format.Handle(), brush.Handle()));
}

bool GxGraphics::DrawString(const char* text, const GxFont& font, const PointF& origin, const GxStringFormat& format,
                            const GxBrush& brush) {
  // A layout rectangle of zero size means "from this point, unbounded".
  RectF layout(origin.X, origin.Y, 0.0f, 0.0f);
  return DrawString(text, font, layout, format, brush);
}

// Returns the box the text takes inside layout. Both count pointers may be null. The fitted count
// is in UTF-16 units, not GBK bytes, so it does not serve directly as an offset into text.
RectF GxGraphics::MeasureString(const char* text, const GxFont& font, const RectF& layout,
                                const GxStringFormat& format, int* codepointsFitted, int* linesFilled) {
  std::wstring wide = WideFromGbk(text);
  RectF bounds(0.0f, 0.0f, 0.0f, 0.0f);
  INT fitted = 0, lines = 0;
  if (!GxStore(gdip::GdipMeasureString(Handle(), wide.c_str(), static_cast<INT>(wide.size()), font.Handle(), &layout,
                                       format.Handle(), &bounds, &fitted, &lines))) {
    // Puts the outputs back to zero, so a failed call hands out no partly written values.
    bounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    fitted = lines = 0;
  }
  if (codepointsFitted != nullptr) *codepointsFitted = fitted;
  if (linesFilled != nullptr) *linesFilled = lines;
  return bounds;
}

// Gives one region per character range set on the format, in the same order. The ranges must be
// set on the format beforehand; with none the result is empty and the status still Ok.
std::vector<GxRegion> GxGraphics::MeasureCharacterRanges(const char* text, const GxFont& font, const RectF& layout,
                                                         const GxStringFormat& format) {
  const int count = format.GetStringFormatMeasurableCharacterRangeCount();
  // The count call has no bool result, so its failure is read from the stored status.
  if (gxLastStatus != Ok || count <= 0) return {};
  // GDI+ writes into regions it is given, one per range.
  std::vector<GxRegion> regions(static_cast<size_t>(count));
  std::vector<GpRegion*> handles;
  for (GxRegion& region : regions) {
    if (!region.CreateRegion()) return {};
    // The handles are borrowed: regions still owns them and must live until the measuring call is
    // done.
    handles.push_back(region.Handle());
  }
  std::wstring wide = WideFromGbk(text);
  if (!GxStore(gdip::GdipMeasureCharacterRanges(Handle(), wide.c_str(), static_cast<INT>(wide.size()), font.Handle(),
                                                layout, format.Handle(), count, handles.data())))
    return {};
  return regions;
}

// Uses the same zero-sized rectangle as DrawString from a point, so no width or height limits the
// text.
std::vector<GxRegion> GxGraphics::MeasureCharacterRanges(const char* text, const GxFont& font, const PointF& origin,
                                                         const GxStringFormat& format) {
  return MeasureCharacterRanges(text, font, RectF(origin.X, origin.Y, 0.0f, 0.0f), format);
}

// --- images ---

bool GxGraphics::DrawImage(const GxImage& image, float x, float y) {
  // GDI+ sizes the image by its resolution here: on a 96 dpi target, 100 pixels stored at 192 dpi
  // come out 50 wide. DrawImageRect fixes the size instead.
  return GxStore(gdip::GdipDrawImage(Handle(), image.Handle(), x, y));
}

bool GxGraphics::DrawImageI(const GxImage& image, int x, int y) {
  return GxStore(gdip::GdipDrawImageI(Handle(), image.Handle(), x, y));
}

// Stretches the whole image into the given rectangle. The unit applies to the source rectangle; as
// the source size is passed in pixels, UnitPixel is the unit that covers the full image.
bool GxGraphics::DrawImageRect(const GxImage& image, float x, float y, float width, float height, Unit unit) {
  UINT sourceWidth = image.GetImageWidth();
  // A width of 0 could be a failed query, so the status is checked straight after the getter,
  // before the next one overwrites it.
  if (gxLastStatus != Ok) return false;
  UINT sourceHeight = image.GetImageHeight();
  if (gxLastStatus != Ok) return false;
  return DrawImageRectRect(image, x, y, width, height, 0.0f, 0.0f, static_cast<float>(sourceWidth),
                           static_cast<float>(sourceHeight), unit);
}

// Cuts the source rectangle out of the image and stretches it onto the destination: a 10 by 10
// pixel source on a 20 by 20 pixel destination is drawn at twice its size. The attributes may be
// null; the last two arguments of the GDI+ call are for an abort callback, which is not used.
bool GxGraphics::DrawImageRectRect(const GxImage& image, float dstX, float dstY, float dstWidth, float dstHeight,
                                   float srcX, float srcY, float srcWidth, float srcHeight, Unit unit,
                                   GpImageAttributes* attributes) {
  return GxStore(gdip::GdipDrawImageRectRect(Handle(), image.Handle(), dstX, dstY, dstWidth, dstHeight, srcX, srcY,
                                             srcWidth, srcHeight, unit, attributes, nullptr, nullptr));
}

// --- metafiles ---

namespace {

// The cast does not check the image type. Callers of the enumerate methods must pass an image that
// holds a metafile; GetImageType can tell.
const GpMetafile* MetafileOf(const GxImage& image) { return static_cast<const GpMetafile*>(image.GetNative()); }

}  // namespace

// Walks through the metafile's records and passes them to callback together with callbackData,
// before this call returns. The walk itself draws nothing: the callback has to play the records it
// wants shown, and it ends the walk early by returning FALSE.
bool GxGraphics::EnumerateMetafileDestPoint(const GxImage& metafile, const PointF& dest,
                                            EnumerateMetafileProc callback, void* callbackData,
                                            GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileDestPoint(Handle(), MetafileOf(metafile), dest, callback, callbackData,
                                                      attributes));
}

bool GxGraphics::EnumerateMetafileDestPointI(const GxImage& metafile, const Point& dest,
                                             EnumerateMetafileProc callback, void* callbackData,
                                             GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileDestPointI(Handle(), MetafileOf(metafile), dest, callback, callbackData,
                                                       attributes));
}

// The points are the upper left, upper right and lower left corners of a parallelogram, so count
// has to be 3; GDI+ derives the fourth corner. For (0, 0), (10, 0) and (2, 5) it lies at (12, 5).
bool GxGraphics::EnumerateMetafileDestPoints(const GxImage& metafile, const PointF* dest, int count,
                                             EnumerateMetafileProc callback, void* callbackData,
                                             GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileDestPoints(Handle(), MetafileOf(metafile), dest, count, callback,
                                                       callbackData, attributes));
}

bool GxGraphics::EnumerateMetafileDestPointsI(const GxImage& metafile, const Point* dest, int count,
                                              EnumerateMetafileProc callback, void* callbackData,
                                              GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileDestPointsI(Handle(), MetafileOf(metafile), dest, count, callback,
                                                        callbackData, attributes));
}

bool GxGraphics::EnumerateMetafileDestRect(const GxImage& metafile, const RectF& dest, EnumerateMetafileProc callback,
                                           void* callbackData, GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileDestRect(Handle(), MetafileOf(metafile), dest, callback, callbackData,
                                                     attributes));
}

bool GxGraphics::EnumerateMetafileDestRectI(const GxImage& metafile, const Rect& dest, EnumerateMetafileProc callback,
                                            void* callbackData, GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileDestRectI(Handle(), MetafileOf(metafile), dest, callback, callbackData,
                                                      attributes));
}

// The source rectangle picks the part of the metafile to show, and unit says how its numbers are
// measured; the destination stays in world units.
bool GxGraphics::EnumerateMetafileSrcRectDestPoint(const GxImage& metafile, const PointF& dest, const RectF& source,
                                                   Unit unit, EnumerateMetafileProc callback, void* callbackData,
                                                   GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileSrcRectDestPoint(Handle(), MetafileOf(metafile), dest, source, unit,
                                                             callback, callbackData, attributes));
}

bool GxGraphics::EnumerateMetafileSrcRectDestPointI(const GxImage& metafile, const Point& dest, const Rect& source,
                                                    Unit unit, EnumerateMetafileProc callback, void* callbackData,
                                                    GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileSrcRectDestPointI(Handle(), MetafileOf(metafile), dest, source, unit,
                                                              callback, callbackData, attributes));
}

bool GxGraphics::EnumerateMetafileSrcRectDestPoints(const GxImage& metafile, const PointF* dest, int count,
                                                    const RectF& source, Unit unit, EnumerateMetafileProc callback,
                                                    void* callbackData, GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileSrcRectDestPoints(Handle(), MetafileOf(metafile), dest, count, source,
                                                              unit, callback, callbackData, attributes));
}

bool GxGraphics::EnumerateMetafileSrcRectDestPointsI(const GxImage& metafile, const Point* dest, int count,
                                                     const Rect& source, Unit unit, EnumerateMetafileProc callback,
                                                     void* callbackData, GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileSrcRectDestPointsI(Handle(), MetafileOf(metafile), dest, count, source,
                                                               unit, callback, callbackData, attributes));
}

// Source and destination sizes together set the scale: with both in pixels, a source 50 wide shown
// in a destination 100 wide is doubled.
bool GxGraphics::EnumerateMetafileSrcRectDestRect(const GxImage& metafile, const RectF& dest, const RectF& source,
                                                  Unit unit, EnumerateMetafileProc callback, void* callbackData,
                                                  GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileSrcRectDestRect(Handle(), MetafileOf(metafile), dest, source, unit,
                                                            callback, callbackData, attributes));
}

bool GxGraphics::EnumerateMetafileSrcRectDestRectI(const GxImage& metafile, const Rect& dest, const Rect& source,
                                                   Unit unit, EnumerateMetafileProc callback, void* callbackData,
                                                   GpImageAttributes* attributes) {
  return GxStore(gdip::GdipEnumerateMetafileSrcRectDestRectI(Handle(), MetafileOf(metafile), dest, source, unit,
                                                             callback, callbackData, attributes));
}

// --- clipping and state ---

bool GxGraphics::SetClipPath(const GxPath& path, CombineMode mode) {
  // The mode combines the new area with the present clip. With CombineModeIntersect, a clip from x
  // 0 to 100 and a new area from 50 to 150 leave 50 to 100; CombineModeReplace drops the old clip.
  return GxStore(gdip::GdipSetClipPath(Handle(), path.Handle(), mode));
}

bool GxGraphics::SetClipRect(float x, float y, float width, float height, CombineMode mode) {
  return GxStore(gdip::GdipSetClipRect(Handle(), x, y, width, height, mode));
}

bool GxGraphics::SetClipRectI(int x, int y, int width, int height, CombineMode mode) {
  return GxStore(gdip::GdipSetClipRectI(Handle(), x, y, width, height, mode));
}

bool GxGraphics::SetClipRegion(const GxRegion& region, CombineMode mode) {
  return GxStore(gdip::GdipSetClipRegion(Handle(), region.Handle(), mode));
}

bool GxGraphics::SetClipHrgn(HRGN region, CombineMode mode) {
  return GxStore(gdip::GdipSetClipHrgn(Handle(), region, mode));
}

// Makes the clip unbounded. It does not bring back an earlier clip; that takes SaveGraphics and
// RestoreGraphics.
bool GxGraphics::ResetClip() { return GxStore(gdip::GdipResetClip(Handle())); }

// GDI+ writes into a region that already exists, so the caller has to run CreateRegion on it
// first.
bool GxGraphics::GetClip(GxRegion& region) const { return GxStore(gdip::GdipGetClip(Handle(), region.Handle())); }

// Saves the transform, clip and quality settings and returns a token for RestoreGraphics. 0 stands
// for failure.
GraphicsState GxGraphics::SaveGraphics() {
  GraphicsState state = 0;
  return GxStore(gdip::GdipSaveGraphics(Handle(), &state)) ? state : 0;
}

// Restoring an outer state also ends those saved after it: with A saved before B, restoring A
// makes B useless.
bool GxGraphics::RestoreGraphics(GraphicsState state) { return GxStore(gdip::GdipRestoreGraphics(Handle(), state)); }

}  // namespace zelvor

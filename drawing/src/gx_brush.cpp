/*
 * Creates GDI+ brushes of four kinds (solid, linear gradient, path gradient, texture) and reads or
 * changes their settings through the flat API. Creating methods empty the wrapper, make the native
 * brush and pass it with its status to Adopt, which takes ownership on success. The other methods
 * work on the handle already held, so a successful create has to come first. Statuses go through
 * GxStore, whose result decides between the real answer and a fallback value.
 */
#include "drawing/gx_brush.h"

#include "drawing/gx_image.h"
#include "drawing/gx_path.h"
#include "gx_transform.h"

using namespace Gdiplus;

namespace zelvor {

// Takes ownership only when the status is good. On failure the wrapper is left as it was, which is
// empty for the creating methods because they clear it first.
bool GxBrush::Adopt(GpStatus status, GpBrush* brush) {
  if (!GxStore(status)) return false;
  SetNative(brush);
  return true;
}

// A failure returns 0, which is also the value of BrushTypeSolidColor, so the result alone does
// not tell a solid brush from a failed call.
BrushType GxBrush::GetBrushType() const {
  BrushType type = BrushTypeSolidColor;
  return GxStore(gdip::GdipGetBrushType(Handle(), &type)) ? type : static_cast<BrushType>(0);
}

// --- solid ---

bool GxSolidBrush::CreateSolidFill(ARGB color) {
  // The old brush goes before the new one is made, so a failed create leaves the wrapper empty
  // rather than holding the previous colour.
  SetNative(nullptr);
  GpSolidFill* brush = nullptr;
  // The status is kept in a variable because C++ does not fix the order in which arguments are
  // evaluated: with the call nested inside Adopt's arguments, brush could be read while still
  // null.
  GpStatus status = gdip::GdipCreateSolidFill(color, &brush);
  return Adopt(status, brush);
}

bool GxSolidBrush::SetSolidFillColor(ARGB color) { return GxStore(gdip::GdipSetSolidFillColor(Fill(), color)); }

// Returns 0 on failure, which is also a valid colour, fully transparent black.
ARGB GxSolidBrush::GetSolidFillColor() const {
  ARGB color = 0;
  return GxStore(gdip::GdipGetSolidFillColor(Fill(), &color)) ? color : 0;
}

// --- linear gradient ---

bool GxLinearGradientBrush::CreateLineBrush(const PointF& from, const PointF& to, ARGB color1, ARGB color2,
                                            WrapMode wrap) {
  SetNative(nullptr);
  GpLineGradient* brush = nullptr;
  GpStatus status = gdip::GdipCreateLineBrush(&from, &to, color1, color2, wrap, &brush);
  return Adopt(status, brush);
}

bool GxLinearGradientBrush::CreateLineBrushI(const Point& from, const Point& to, ARGB color1, ARGB color2,
                                             WrapMode wrap) {
  SetNative(nullptr);
  GpLineGradient* brush = nullptr;
  GpStatus status = gdip::GdipCreateLineBrushI(&from, &to, color1, color2, wrap, &brush);
  return Adopt(status, brush);
}

bool GxLinearGradientBrush::CreateLineBrushFromRect(const RectF& rect, ARGB color1, ARGB color2,
                                                    LinearGradientMode mode, WrapMode wrap) {
  SetNative(nullptr);
  GpLineGradient* brush = nullptr;
  GpStatus status = gdip::GdipCreateLineBrushFromRect(&rect, color1, color2, mode, wrap, &brush);
  return Adopt(status, brush);
}

bool GxLinearGradientBrush::SetLineGammaCorrection(bool useGamma) {
  return GxStore(gdip::GdipSetLineGammaCorrection(Line(), useGamma ? TRUE : FALSE));
}

bool GxLinearGradientBrush::SetLineWrapMode(WrapMode wrap) {
  return GxStore(gdip::GdipSetLineWrapMode(Line(), wrap));
}

bool GxLinearGradientBrush::TranslateLineTransform(float dx, float dy, MatrixOrder order) {
  return GxStore(gdip::GdipTranslateLineTransform(Line(), dx, dy, order));
}

// --- path gradient ---

bool GxPathGradientBrush::CreatePathGradientFromPath(const GxPath& path) {
  SetNative(nullptr);
  GpPathGradient* brush = nullptr;
  GpStatus status = gdip::GdipCreatePathGradientFromPath(path.Handle(), &brush);
  return Adopt(status, brush);
}

bool GxPathGradientBrush::SetPathGradientCenterColor(ARGB color) {
  return GxStore(gdip::GdipSetPathGradientCenterColor(Gradient(), color));
}

ARGB GxPathGradientBrush::GetPathGradientCenterColor() const {
  ARGB color = 0;
  return GxStore(gdip::GdipGetPathGradientCenterColor(Gradient(), &color)) ? color : 0;
}

// The count goes both ways: GDI+ reads how many colours are offered and writes its own count back
// into taken. The result is that count, or 0 on failure, so it may differ from the count passed
// in.
int GxPathGradientBrush::SetPathGradientSurroundColorsWithCount(const ARGB* colors, int count) {
  INT taken = count;
  return GxStore(gdip::GdipSetPathGradientSurroundColorsWithCount(Gradient(), colors, &taken)) ? taken : 0;
}

bool GxPathGradientBrush::SetPathGradientCenterPoint(const PointF& point) {
  return GxStore(gdip::GdipSetPathGradientCenterPoint(Gradient(), &point));
}

PointF GxPathGradientBrush::GetPathGradientCenterPoint() const {
  PointF point(0.0f, 0.0f);
  // Sets the point again so that a failed call gives (0, 0) whatever it left in the variable.
  if (!GxStore(gdip::GdipGetPathGradientCenterPoint(Gradient(), &point))) point = PointF(0.0f, 0.0f);
  return point;
}

bool GxPathGradientBrush::SetPathGradientFocusScales(float xScale, float yScale) {
  return GxStore(gdip::GdipSetPathGradientFocusScales(Gradient(), xScale, yScale));
}

// --- texture ---

bool GxTextureBrush::CreateTexture(const GxImage& image, WrapMode wrap) {
  SetNative(nullptr);
  GpTexture* brush = nullptr;
  GpStatus status = gdip::GdipCreateTexture(image.Handle(), wrap, &brush);
  return Adopt(status, brush);
}

bool GxTextureBrush::CreateTexture2(const GxImage& image, WrapMode wrap, float x, float y, float width,
                                    float height) {
  SetNative(nullptr);
  GpTexture* brush = nullptr;
  GpStatus status = gdip::GdipCreateTexture2(image.Handle(), wrap, x, y, width, height, &brush);
  return Adopt(status, brush);
}

bool GxTextureBrush::GetTextureTransform(GxMatrixElements* elements) const {
  GxScopedMatrix matrix;
  if (!GxStore(matrix.status())) return false;
  // Read runs only after the transform was fetched, so a failed fetch leaves elements untouched.
  return GxStore(gdip::GdipGetTextureTransform(Texture(), matrix.get())) && matrix.Read(elements);
}

// Replaces the whole transform, whereas the translate, scale and rotate methods below multiply
// onto the one already there.
bool GxTextureBrush::SetTextureTransform(const GxMatrixElements& elements) {
  GxScopedMatrix matrix(elements);
  if (!GxStore(matrix.status())) return false;
  return GxStore(gdip::GdipSetTextureTransform(Texture(), matrix.get()));
}

bool GxTextureBrush::ResetTextureTransform() { return GxStore(gdip::GdipResetTextureTransform(Texture())); }

// The order matters once the brush has a transform. With a scale of 2 in place, a dx of 5
// prepended maps x to 2x + 10, while appended it maps x to 2x + 5.
bool GxTextureBrush::TranslateTextureTransform(float dx, float dy, MatrixOrder order) {
  return GxStore(gdip::GdipTranslateTextureTransform(Texture(), dx, dy, order));
}

bool GxTextureBrush::ScaleTextureTransform(float sx, float sy, MatrixOrder order) {
  return GxStore(gdip::GdipScaleTextureTransform(Texture(), sx, sy, order));
}

bool GxTextureBrush::RotateTextureTransform(float angle, MatrixOrder order) {
  return GxStore(gdip::GdipRotateTextureTransform(Texture(), angle, order));
}

// The helper chooses the offsets and order of each step, and the lambdas forward them to the
// methods above, so every step that runs stores its own status. They capture by reference and are
// valid only during this call.
bool GxTextureBrush::ScaleTextureTransformAtPoint(float sx, float sy, float px, float py, MatrixOrder order) {
  return GxApplyAtPoint(
      px, py, order, [&](float dx, float dy, MatrixOrder o) { return TranslateTextureTransform(dx, dy, o); },
      [&](MatrixOrder o) { return ScaleTextureTransform(sx, sy, o); });
}

bool GxTextureBrush::RotateTextureTransformAtPoint(float angle, float px, float py, MatrixOrder order) {
  return GxApplyAtPoint(
      px, py, order, [&](float dx, float dy, MatrixOrder o) { return TranslateTextureTransform(dx, dy, o); },
      [&](MatrixOrder o) { return RotateTextureTransform(angle, o); });
}

// The fallback 0 equals WrapModeTile, so a failed call looks like a tiling brush.
WrapMode GxTextureBrush::GetTextureWrapMode() const {
  WrapMode wrap = WrapModeTile;
  return GxStore(gdip::GdipGetTextureWrapMode(Texture(), &wrap)) ? wrap : static_cast<WrapMode>(0);
}

bool GxTextureBrush::SetTextureWrapMode(WrapMode wrap) {
  return GxStore(gdip::GdipSetTextureWrapMode(Texture(), wrap));
}

}  // namespace zelvor

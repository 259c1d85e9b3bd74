// The four GDI+ brushes: solid, linear gradient, path gradient and texture. GxBrush is their
// common part and what the drawing operations take.
#pragma once

#include "drawing/gx_object.h"

namespace zelvor {

class GxImage;
class GxPath;

// Declaring the moves below removes the copies, so two wrappers cannot end up deleting the same
// native brush.
class GxBrush : public GxObject {
 public:
  GxBrush(GxBrush&&) = default;
  GxBrush& operator=(GxBrush&&) = default;

  Gdiplus::GpBrush* Handle() const { return static_cast<Gdiplus::GpBrush*>(GetNative()); }

  bool DeleteBrush() { return DeleteNative(); }
  Gdiplus::BrushType GetBrushType() const;

 protected:
  // Protected, so callers have to pick one of the concrete brushes; a single deleter serves them
  // all because GdipDeleteBrush takes the base type.
  GxBrush() : GxObject(&DeleteNativeBrush) {}
  // The creating operations of every brush end here.
  bool Adopt(Gdiplus::GpStatus status, Gdiplus::GpBrush* brush);

 private:
  // Static, so that it can be handed to GxObject as a plain function pointer; the handle comes
  // back untyped and is cast here.
  static Gdiplus::GpStatus DeleteNativeBrush(void* handle) {
    return gdip::GdipDeleteBrush(static_cast<Gdiplus::GpBrush*>(handle));
  }
};

class GxSolidBrush : public GxBrush {
 public:
  GxSolidBrush() = default;
  Gdiplus::GpSolidFill* Fill() const { return static_cast<Gdiplus::GpSolidFill*>(GetNative()); }

  // The top byte is the alpha: 0x80FF0000 is red at 128/255 opacity, and 0x00FF0000 paints nothing
  // visible.
  bool CreateSolidFill(Gdiplus::ARGB color);
  bool SetSolidFillColor(Gdiplus::ARGB color);
  // Every value is a possible colour, so the result alone cannot show a failure.
  Gdiplus::ARGB GetSolidFillColor() const;
};

class GxLinearGradientBrush : public GxBrush {
 public:
  GxLinearGradientBrush() = default;
  Gdiplus::GpLineGradient* Line() const { return static_cast<Gdiplus::GpLineGradient*>(GetNative()); }

  // color1 lies at from and color2 at to. Past the ends the wrap mode decides: tiled from x = 0 to
  // 100, x = 150 looks like x = 50.
  bool CreateLineBrush(const Gdiplus::PointF& from, const Gdiplus::PointF& to, Gdiplus::ARGB color1,
                       Gdiplus::ARGB color2, Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);
  bool CreateLineBrushI(const Gdiplus::Point& from, const Gdiplus::Point& to, Gdiplus::ARGB color1,
                        Gdiplus::ARGB color2, Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);
  // The mode gives the direction, and the rectangle gives the length over which the colours
  // change.
  bool CreateLineBrushFromRect(const Gdiplus::RectF& rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                               Gdiplus::LinearGradientMode mode, Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);
  bool SetLineGammaCorrection(bool useGamma);
  // GDI+ refuses WrapModeClamp for a linear gradient.
  bool SetLineWrapMode(Gdiplus::WrapMode wrap);
  // The order matters once a transform is set: under a scale of 2, a dx of 10 shifts the pattern
  // by 20 when prepended and by 10 when appended.
  bool TranslateLineTransform(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
};

class GxPathGradientBrush : public GxBrush {
 public:
  GxPathGradientBrush() = default;
  Gdiplus::GpPathGradient* Gradient() const { return static_cast<Gdiplus::GpPathGradient*>(GetNative()); }

  // The path is the boundary: surround colours apply along it and blend inwards to the centre
  // colour.
  bool CreatePathGradientFromPath(const GxPath& path);
  bool SetPathGradientCenterColor(Gdiplus::ARGB color);
  Gdiplus::ARGB GetPathGradientCenterColor() const;
  // Returns how many colours GDI+ took (0 on failure).
  int SetPathGradientSurroundColorsWithCount(const Gdiplus::ARGB* colors, int count);
  bool SetPathGradientCenterPoint(const Gdiplus::PointF& point);
  Gdiplus::PointF GetPathGradientCenterPoint() const;
  // Scales the centre colour's area towards the boundary (0..1 of the path in each direction).
  bool SetPathGradientFocusScales(float xScale, float yScale);
};

class GxTextureBrush : public GxBrush {
 public:
  GxTextureBrush() = default;
  Gdiplus::GpTexture* Texture() const { return static_cast<Gdiplus::GpTexture*>(GetNative()); }

  // GDI+ copies the image: it may be disposed once the brush exists.
  bool CreateTexture(const GxImage& image, Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);
  // Only the given part of the image becomes the tile: 0, 0, 16, 16 of a 64 by 64 image repeats
  // its top-left corner.
  bool CreateTexture2(const GxImage& image, Gdiplus::WrapMode wrap, float x, float y, float width, float height);
  bool GetTextureTransform(GxMatrixElements* elements) const;
  bool SetTextureTransform(const GxMatrixElements& elements);
  bool ResetTextureTransform();
  bool TranslateTextureTransform(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleTextureTransform(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  // The point (px, py) stays where it is: from an identity transform, scaling by 2 about x = 10
  // keeps 10 and sends 15 to 20.
  bool ScaleTextureTransformAtPoint(float sx, float sy, float px, float py,
                                    Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  // The angle is in degrees, clockwise when positive.
  bool RotateTextureTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool RotateTextureTransformAtPoint(float angle, float px, float py,
                                     Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  Gdiplus::WrapMode GetTextureWrapMode() const;
  // WrapModeClamp draws the tile once and leaves the rest of the shape unpainted.
  bool SetTextureWrapMode(Gdiplus::WrapMode wrap);
};

}  // namespace zelvor

// GxStringFormat: the layout of drawn text (alignment, line alignment, trimming, flags).
#pragma once

#include "drawing/gx_object.h"

namespace zelvor {

// Owns one native string format through GxObject and gives it back typed through Handle(). A new
// wrapper holds no format, so one has to be created or adopted before the setters have anything to
// change.
class GxStringFormat : public GxObject {
 public:
  GxStringFormat() : GxObject(&DeleteNativeFormat) {}
  // Moves pass the handle on through the base; there is no copy, so a second owner needs a native
  // format of its own.
  GxStringFormat(GxStringFormat&&) = default;
  GxStringFormat& operator=(GxStringFormat&&) = default;

  Gdiplus::GpStringFormat* Handle() const { return static_cast<Gdiplus::GpStringFormat*>(GetNative()); }

  bool DeleteStringFormat() { return DeleteNative(); }
  bool CreateStringFormat(int flags = 0, LANGID language = LANG_NEUTRAL);
  bool StringFormatGetGenericTypographic();
  bool CloneStringFormat(GxStringFormat& target) const;
  bool SetStringFormatFlags(int flags);
  int GetStringFormatFlags() const;
  bool SetStringFormatAlign(Gdiplus::StringAlignment align);
  Gdiplus::StringAlignment GetStringFormatAlign() const;
  bool SetStringFormatLineAlign(Gdiplus::StringAlignment align);
  Gdiplus::StringAlignment GetStringFormatLineAlign() const;
  bool SetStringFormatTrimming(Gdiplus::StringTrimming trimming);
  Gdiplus::StringTrimming GetStringFormatTrimming() const;
  // The character ranges that MeasureCharacterRanges measures (GDI+ takes at most 32).
  bool SetStringFormatMeasurableCharacterRanges(const Gdiplus::CharacterRange* ranges, int count);
  int GetStringFormatMeasurableCharacterRangeCount() const;

 private:
  // Passed to the base constructor as the deleter. It takes void* to match NativeDeleter and casts
  // back to the type that Handle() also assumes.
  static Gdiplus::GpStatus DeleteNativeFormat(void* handle) {
    return gdip::GdipDeleteStringFormat(static_cast<Gdiplus::GpStringFormat*>(handle));
  }
};

}  // namespace zelvor

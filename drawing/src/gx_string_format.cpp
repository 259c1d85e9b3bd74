/*
 * Wraps a GDI+ string format, which holds flags, alignment, trimming and character ranges for text
 * drawing. Creating, fetching the typographic format or cloning gives an object its own native
 * format; the setters then change it in place. Creation clears the old format first, so failure
 * leaves the object empty, while a failed clone leaves the target unchanged.
 */
#include "drawing/gx_string_format.h"

using namespace Gdiplus;

namespace zelvor {

bool GxStringFormat::CreateStringFormat(int flags, LANGID language) {
  SetNative(nullptr);
  GpStringFormat* format = nullptr;
  if (!GxStore(gdip::GdipCreateStringFormat(flags, language, &format))) return false;
  SetNative(format);
  return true;
}

bool GxStringFormat::StringFormatGetGenericTypographic() {
  SetNative(nullptr);
  GpStringFormat* shared = nullptr;
  if (!GxStore(gdip::GdipStringFormatGetGenericTypographic(&shared))) return false;
  // The generic format belongs to GDI+; hold a copy so that deleting it is always right.
  GpStringFormat* copy = nullptr;
  // If the clone fails nothing is freed, as shared was never stored in this object.
  if (!GxStore(gdip::GdipCloneStringFormat(shared, &copy))) return false;
  SetNative(copy);
  return true;
}

bool GxStringFormat::CloneStringFormat(GxStringFormat& target) const {
  GpStringFormat* copy = nullptr;
  if (!GxStore(gdip::GdipCloneStringFormat(Handle(), &copy))) return false;
  target.SetNative(copy);
  return true;
}

bool GxStringFormat::SetStringFormatFlags(int flags) { return GxStore(gdip::GdipSetStringFormatFlags(Handle(), flags)); }

int GxStringFormat::GetStringFormatFlags() const {
  INT flags = 0;
  // Zero means no flags as well as a failed read.
  return GxStore(gdip::GdipGetStringFormatFlags(Handle(), &flags)) ? flags : 0;
}

bool GxStringFormat::SetStringFormatAlign(StringAlignment align) {
  return GxStore(gdip::GdipSetStringFormatAlign(Handle(), align));
}

StringAlignment GxStringFormat::GetStringFormatAlign() const {
  StringAlignment align = StringAlignmentNear;
  // Zero equals StringAlignmentNear, so a failed read looks like near alignment.
  return GxStore(gdip::GdipGetStringFormatAlign(Handle(), &align)) ? align : static_cast<StringAlignment>(0);
}

bool GxStringFormat::SetStringFormatLineAlign(StringAlignment align) {
  return GxStore(gdip::GdipSetStringFormatLineAlign(Handle(), align));
}

StringAlignment GxStringFormat::GetStringFormatLineAlign() const {
  StringAlignment align = StringAlignmentNear;
  return GxStore(gdip::GdipGetStringFormatLineAlign(Handle(), &align)) ? align : static_cast<StringAlignment>(0);
}

bool GxStringFormat::SetStringFormatTrimming(StringTrimming trimming) {
  return GxStore(gdip::GdipSetStringFormatTrimming(Handle(), trimming));
}

StringTrimming GxStringFormat::GetStringFormatTrimming() const {
  StringTrimming trimming = StringTrimmingNone;
  // Zero equals StringTrimmingNone, so a failed read looks like no trimming.
  return GxStore(gdip::GdipGetStringFormatTrimming(Handle(), &trimming)) ? trimming : static_cast<StringTrimming>(0);
}

bool GxStringFormat::SetStringFormatMeasurableCharacterRanges(const CharacterRange* ranges, int count) {
  // The native call takes the count before the array, the reverse of this method.
  return GxStore(gdip::GdipSetStringFormatMeasurableCharacterRanges(Handle(), count, ranges));
}

// A caller can size its region array from this count before measuring.
int GxStringFormat::GetStringFormatMeasurableCharacterRangeCount() const {
  INT count = 0;
  return GxStore(gdip::GdipGetStringFormatMeasurableCharacterRangeCount(Handle(), &count)) ? count : 0;
}

}  // namespace zelvor

/*
 * Makes and queries GDI+ font families and fonts for callers that use GBK text. Names are widened
 * on the way in and narrowed on the way out, and a family, found by name or in a collection, is
 * what a font is built from. Results pass through GxStore, which turns the GDI+ status into a bool
 * and keeps it for callers to read. Creating calls empty the wrapper first, so a failure leaves no
 * old object behind.
 */
#include "drawing/gx_font.h"

#include "common/gbk_text.h"
#include "drawing/gx_font_collection.h"

using namespace Gdiplus;

namespace zelvor {

// --- GxFontFamily ---

namespace {

// Returns the raw status and leaves storing it to the callers. A null collection makes GDI+ search
// the installed fonts.
GpStatus FamilyFromName(const char* name, GpFontCollection* collection, GpFontFamily** family) {
  std::wstring wide = WideFromGbk(name);
  return gdip::GdipCreateFontFamilyFromName(wide.c_str(), collection, family);
}

}  // namespace

bool GxFontFamily::CreateFontFamilyFromName(const char* name) {
  SetNative(nullptr);
  GpFontFamily* family = nullptr;
  if (!GxStore(FamilyFromName(name, nullptr, &family))) return false;
  SetNative(family);
  return true;
}

bool GxFontFamily::CreateFontFamilyFromName(const char* name, const GxFontCollection& collection) {
  SetNative(nullptr);
  // A collection that holds nothing would make GDI+ search the installed fonts instead.
  if (collection.IsEmpty()) return GxStore(InvalidParameter);
  GpFontFamily* family = nullptr;
  if (!GxStore(FamilyFromName(name, collection.Handle(), &family))) return false;
  SetNative(family);
  return true;
}

bool GxFontFamily::GetGenericFontFamilySansSerif() {
  SetNative(nullptr);
  GpFontFamily* family = nullptr;
  if (!GxStore(gdip::GdipGetGenericFontFamilySansSerif(&family))) return false;
  SetNative(family);
  return true;
}

bool GxFontFamily::CloneFontFamily(GxFontFamily& target) const {
  GpFontFamily* copy = nullptr;
  if (!GxStore(gdip::GdipCloneFontFamily(Handle(), &copy))) return false;
  // The target gets its own copy, and it keeps what it held if the clone fails.
  target.SetNative(copy);
  return true;
}

std::string GxFontFamily::GetFamilyName(LANGID language) const {
  WCHAR name[LF_FACESIZE] = {};
  if (!GxStore(gdip::GdipGetFamilyName(Handle(), name, language))) return std::string();
  // LF_FACESIZE is 32, so at most 31 characters are kept before the terminator.
  name[LF_FACESIZE - 1] = L'\0';
  return GbkFromWide(name);
}

// False means either that the style is missing or that the query failed; the stored status tells
// them apart.
bool GxFontFamily::IsStyleAvailable(int style) const {
  BOOL available = FALSE;
  return GxStore(gdip::GdipIsStyleAvailable(Handle(), style, &available)) && available;
}

// --- GxFont ---

bool GxFont::CreateFont(const GxFontFamily& family, float size, int style, Unit unit) {
  SetNative(nullptr);
  GpFont* font = nullptr;
  if (!GxStore(gdip::GdipCreateFont(family.Handle(), size, style, unit, &font))) return false;
  SetNative(font);
  return true;
}

bool GxFont::CreateFont(const char* familyName, float size, int style, Unit unit) {
  SetNative(nullptr);
  // The family is needed only while the font is made and goes when this call returns.
  GxFontFamily family;
  if (!family.CreateFontFamilyFromName(familyName)) return false;
  return CreateFont(family, size, style, unit);
}

bool GxFont::CreateFont(const char* familyName, const GxFontCollection& collection, float size, int style,
                        Unit unit) {
  SetNative(nullptr);
  GxFontFamily family;
  if (!family.CreateFontFamilyFromName(familyName, collection)) return false;
  return CreateFont(family, size, style, unit);
}

bool GxFont::CreateFontFromDC(HDC dc, HFONT font) {
  SetNative(nullptr);
  HGDIOBJ previous = nullptr;
  // With a null font, the font already selected in the DC is used.
  if (font != nullptr) previous = SelectObject(dc, font);
  GpFont* created = nullptr;
  GpStatus status = gdip::GdipCreateFontFromDC(dc, &created);
  // The DC gets its former font back before the status is looked at, so the failure path restores
  // it too.
  if (previous != nullptr) SelectObject(dc, previous);
  if (!GxStore(status)) return false;
  SetNative(created);
  return true;
}

bool GxFont::CloneFont(GxFont& target) const {
  GpFont* copy = nullptr;
  if (!GxStore(gdip::GdipCloneFont(Handle(), &copy))) return false;
  target.SetNative(copy);
  return true;
}

bool GxFont::GetFamily(GxFontFamily& family) const {
  GpFontFamily* result = nullptr;
  if (!GxStore(gdip::GdipGetFamily(Handle(), &result))) return false;
  family.SetNative(result);
  return true;
}

// 0 is also the value of FontStyleRegular, so a caller must check the stored status to notice a
// failure.
int GxFont::GetFontStyle() const {
  INT style = 0;
  return GxStore(gdip::GdipGetFontStyle(Handle(), &style)) ? style : 0;
}

float GxFont::GetFontSize() const {
  REAL size = 0;
  return GxStore(gdip::GdipGetFontSize(Handle(), &size)) ? size : 0.0f;
}

}  // namespace zelvor

// GxFont and GxFontFamily: GDI+ fonts by family name or from a GDI font, and their families.
#pragma once

#include "drawing/gx_object.h"

namespace zelvor {

// The Win32 macro of the same name would rename GxFont::CreateFont to CreateFontA or
// CreateFontW depending on each file's UNICODE setting; call CreateFontW/A by name instead.
#ifdef CreateFont
#undef CreateFont
#endif

class GxFontCollection;

class GxFontFamily : public GxObject {
 public:
  GxFontFamily() : GxObject(&DeleteNativeFamily) {}
  GxFontFamily(GxFontFamily&&) = default;
  GxFontFamily& operator=(GxFontFamily&&) = default;

  Gdiplus::GpFontFamily* Handle() const { return static_cast<Gdiplus::GpFontFamily*>(GetNative()); }

  bool DeleteFontFamily() { return DeleteNative(); }
  // The name is GBK, e.g. "宋体".
  bool CreateFontFamilyFromName(const char* name);
  // The family of that name in the given collection only.
  bool CreateFontFamilyFromName(const char* name, const GxFontCollection& collection);
  bool GetGenericFontFamilySansSerif();
  bool CloneFontFamily(GxFontFamily& target) const;
  // GBK; empty on failure.
  std::string GetFamilyName(LANGID language = LANG_NEUTRAL) const;
  bool IsStyleAvailable(int style) const;

 private:
  static Gdiplus::GpStatus DeleteNativeFamily(void* handle) {
    return gdip::GdipDeleteFontFamily(static_cast<Gdiplus::GpFontFamily*>(handle));
  }
};

class GxFont : public GxObject {
 public:
  GxFont() : GxObject(&DeleteNativeFont) {}
  GxFont(GxFont&&) = default;
  GxFont& operator=(GxFont&&) = default;

  Gdiplus::GpFont* Handle() const { return static_cast<Gdiplus::GpFont*>(GetNative()); }

  bool DeleteFont() { return DeleteNative(); }
  bool CreateFont(const GxFontFamily& family, float size, int style = Gdiplus::FontStyleRegular,
                  Gdiplus::Unit unit = Gdiplus::UnitPixel);
  // By family name (GBK); the family is looked up for this call only.
  bool CreateFont(const char* familyName, float size, int style = Gdiplus::FontStyleRegular,
                  Gdiplus::Unit unit = Gdiplus::UnitPixel);
  // By family name, looked up in the given collection.
  bool CreateFont(const char* familyName, const GxFontCollection& collection, float size,
                  int style = Gdiplus::FontStyleRegular, Gdiplus::Unit unit = Gdiplus::UnitPixel);
  // The font selected in the DC, or the given GDI font (selected for the call, then the DC's
  // own font is put back).
  bool CreateFontFromDC(HDC dc, HFONT font = nullptr);
  bool CloneFont(GxFont& target) const;
  bool GetFamily(GxFontFamily& family) const;
  int GetFontStyle() const;
  float GetFontSize() const;

 private:
  static Gdiplus::GpStatus DeleteNativeFont(void* handle) {
    return gdip::GdipDeleteFont(static_cast<Gdiplus::GpFont*>(handle));
  }
};

}  // namespace zelvor

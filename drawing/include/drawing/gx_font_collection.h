// GxFontCollection: a set of font families, either the fonts installed on the system or a
// private set loaded from font files and font bytes. Fonts and families can be made through
// either kind by family name.
#pragma once

#include <vector>

#include "drawing/gx_font.h"
#include "drawing/gx_object.h"

namespace zelvor {

class GxFontCollection : public GxObject {
 public:
  GxFontCollection(GxFontCollection&&) = default;
  GxFontCollection& operator=(GxFontCollection&&) = default;

  Gdiplus::GpFontCollection* Handle() const { return static_cast<Gdiplus::GpFontCollection*>(GetNative()); }

  int GetFontCollectionFamilyCount() const;
  // One family wrapper per family of the collection, each holding its own copy; empty on
  // failure.
  std::vector<GxFontFamily> GetFontCollectionFamilyList() const;

 protected:
  explicit GxFontCollection(NativeDeleter deleter) : GxObject(deleter) {}
};

// The system's fonts. The collection belongs to GDI+: emptying the wrapper only lets go of it.
class GxInstalledFontCollection : public GxFontCollection {
 public:
  GxInstalledFontCollection() : GxFontCollection(&LetGo) {}
  bool NewInstalledFontCollection();

 private:
  static Gdiplus::GpStatus LetGo(void*) { return Gdiplus::Ok; }
};

class GxPrivateFontCollection : public GxFontCollection {
 public:
  GxPrivateFontCollection() : GxFontCollection(&DeleteNativeCollection) {}
  GxPrivateFontCollection(GxPrivateFontCollection&&) = default;
  GxPrivateFontCollection& operator=(GxPrivateFontCollection&&) = default;
  ~GxPrivateFontCollection() override;

  bool NewPrivateFontCollection();
  bool DeletePrivateFontCollection() { return DeleteNative(); }
  // A TrueType or OpenType file; the path is GBK.
  bool PrivateAddFontFile(const char* path);
  bool PrivateAddFontFile(const wchar_t* path);
  // The bytes of a font file, copied and kept with the collection.
  bool PrivateAddMemoryFont(GxBytes font);

 protected:
  void OnNativeReleased() override { memoryFonts_.clear(); }

 private:
  static Gdiplus::GpStatus DeleteNativeCollection(void* handle);

  // GDI+ may read a memory font for as long as the collection lives, so its bytes stay here
  // until the collection is deleted.
  std::vector<std::vector<unsigned char>> memoryFonts_;
};

}  // namespace zelvor

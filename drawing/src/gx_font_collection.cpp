/*
 * Opens the installed fonts or a private set of added fonts and lists their families as
 * GxFontFamily objects. A private collection has to be created before fonts are added to it from a
 * file or from memory. The bytes of memory fonts are kept in memoryFonts_ beside the native
 * collection.
 */
#include "drawing/gx_font_collection.h"

#include "common/gbk_text.h"

using namespace Gdiplus;

namespace zelvor {

int GxFontCollection::GetFontCollectionFamilyCount() const {
  INT count = 0;
  return GxStore(gdip::GdipGetFontCollectionFamilyCount(Handle(), &count)) ? count : 0;
}

std::vector<GxFontFamily> GxFontCollection::GetFontCollectionFamilyList() const {
  std::vector<GxFontFamily> families;
  int count = GetFontCollectionFamilyCount();
  if (count <= 0) return families;
  // The listed families stay the collection's; each wrapper gets a copy of its own.
  std::vector<GpFontFamily*> listed(static_cast<size_t>(count), nullptr);
  INT found = 0;
  if (!GxStore(gdip::GdipGetFontCollectionFamilyList(Handle(), count, listed.data(), &found))) return families;
  // GDI+ may report fewer families than were asked for, so the result follows found, not count.
  families.resize(static_cast<size_t>(found));
  for (INT i = 0; i < found; ++i) {
    GpFontFamily* copy = nullptr;
    // One failed copy drops the whole list, and the copies already made go with it.
    if (!GxStore(gdip::GdipCloneFontFamily(listed[i], &copy))) return {};
    families[i].SetNative(copy);
  }
  return families;
}

bool GxInstalledFontCollection::NewInstalledFontCollection() {
  SetNative(nullptr);
  GpFontCollection* collection = nullptr;
  if (!GxStore(gdip::GdipNewInstalledFontCollection(&collection))) return false;
  SetNative(collection);
  return true;
}

GxPrivateFontCollection::~GxPrivateFontCollection() {
  // The collection goes before the font bytes it may read.
  SetNative(nullptr);
}

// GDI+ wants the address of a pointer, so a local one is passed; the caller's own handle is not
// cleared.
GpStatus GxPrivateFontCollection::DeleteNativeCollection(void* handle) {
  auto* collection = static_cast<GpFontCollection*>(handle);
  return gdip::GdipDeletePrivateFontCollection(&collection);
}

bool GxPrivateFontCollection::NewPrivateFontCollection() {
  SetNative(nullptr);
  GpFontCollection* collection = nullptr;
  if (!GxStore(gdip::GdipNewPrivateFontCollection(&collection))) return false;
  SetNative(collection);
  return true;
}

bool GxPrivateFontCollection::PrivateAddFontFile(const char* path) {
  return PrivateAddFontFile(WideFromGbk(path).c_str());
}

bool GxPrivateFontCollection::PrivateAddFontFile(const wchar_t* path) {
  return GxStore(gdip::GdipPrivateAddFontFile(Handle(), path));
}

bool GxPrivateFontCollection::PrivateAddMemoryFont(GxBytes font) {
  if (font.empty()) return GxStore(InvalidParameter);
  const auto* begin = static_cast<const unsigned char*>(font.data);
  // GDI+ may go on reading these bytes after the call, so it is given a copy held here, not the
  // caller's memory.
  std::vector<unsigned char> kept(begin, begin + font.size);
  if (!GxStore(gdip::GdipPrivateAddMemoryFont(Handle(), kept.data(), static_cast<INT>(kept.size())))) return false;
  // Moving a vector keeps its buffer where it is, so the address GDI+ was given stays valid.
  memoryFonts_.push_back(std::move(kept));
  return true;
}

}  // namespace zelvor

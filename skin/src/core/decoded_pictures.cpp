#include "skin/skin_primitives.h"
#include "skin_teardown.h"

namespace zelvor {
GxBytes BuiltinGlyphBytes(const char*) { return {}; }
bool DrawPicture(GxGraphics&, GxBytes, float, float, float, float) { return false; }
bool DrawBuiltinGlyph(GxGraphics&, const char*, float, float, float, float) { return false; }
bool PictureSize(GxBytes, int* width, int* height) {
  *width = *height = 0;
  return false;
}
int DecodedPictureCount() { return 0; }
void ForgetDecodedPictures() {}
}  // namespace zelvor

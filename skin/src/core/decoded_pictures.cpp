#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

#include "decoded_pictures.h"
#include "resources/builtin_pictures.h"
#include "skin/skin_primitives.h"
#include "skin_teardown.h"

namespace zelvor {

namespace {

// Enough for every glyph, icon and background the windows show at once; the oldest picture
// goes when a new one would exceed it.
constexpr size_t kMaxDecodedPictures = 64;

// Glyphs and icons are drawn at every hover step and stay decoded. A window's background is
// drawn only when the whole window is repainted, which is rare, and decoded it holds
// megabytes; such a picture is decoded again for each drawing and let go after it. Asking
// its size or measuring its colour keeps it decoded for the drawing that follows: a window's
// first paint then decodes its background once, not once for each step.
constexpr size_t kMaxKeptDecodedBytes = 256 * 1024;

struct DecodedPicture {
  std::vector<unsigned char> bytes;  // what it was decoded from, to recognise it again
  std::uint64_t hash = 0;
  GxBitmap bitmap;  // empty while let go
  int width = 0;
  int height = 0;

  bool Large() const {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4 > kMaxKeptDecodedBytes;
  }
  // Frees the decoded pixels of a picture too large to keep, once it has been drawn.
  void LetGoIfLarge() {
    if (Large()) bitmap = GxBitmap();
  }
};

std::uint64_t HashOf(GxBytes picture) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  const auto* byte = static_cast<const unsigned char*>(picture.data);
  for (size_t i = 0; i < picture.size; ++i) hash = (hash ^ byte[i]) * 1099511628211ull;
  return hash;
}

// GDI+ objects may not be used by two threads at once, and message boxes paint on reply
// threads: every use of a decoded picture holds this lock.
std::mutex& PicturesMutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<std::unique_ptr<DecodedPicture>>& Pictures() {
  static std::deque<std::unique_ptr<DecodedPicture>> pictures;
  return pictures;
}

// A picture that is kept is turned premultiplied, the fastest form to draw again and again; one
// drawn once and let go is drawn as decoded, since the conversion would cost more than it saves.
bool DecodeInto(DecodedPicture& decoded, GxBytes picture) {
  GxBitmap loaded;
  if (!loaded.CreateBitmapFromStream(picture)) return false;
  decoded.width = static_cast<int>(loaded.GetImageWidth());
  decoded.height = static_cast<int>(loaded.GetImageHeight());
  if (decoded.Large() ||
      !loaded.CloneBitmapAreaI(0, 0, decoded.width, decoded.height, PixelFormat32bppPARGB, decoded.bitmap))
    decoded.bitmap = std::move(loaded);
  return true;
}

std::unique_ptr<DecodedPicture> NewEntry(GxBytes picture, std::uint64_t hash) {
  auto decoded = std::make_unique<DecodedPicture>();
  const auto* first = static_cast<const unsigned char*>(picture.data);
  decoded->bytes.assign(first, first + picture.size);
  decoded->hash = hash;
  return decoded;
}

DecodedPicture* Keep(std::unique_ptr<DecodedPicture> decoded) {
  if (Pictures().size() >= kMaxDecodedPictures) Pictures().pop_front();
  Pictures().push_back(std::move(decoded));
  return Pictures().back().get();
}

// The picture's entry if it was decoded before. Called with the lock held.
DecodedPicture* Known(GxBytes picture, std::uint64_t hash) {
  for (auto& decoded : Pictures()) {
    if (decoded->hash == hash && decoded->bytes.size() == picture.size &&
        std::memcmp(decoded->bytes.data(), picture.data, picture.size) == 0)
      return decoded.get();
  }
  return nullptr;
}

// The picture's entry, decoding it the first time; null when it does not decode. Its bitmap
// may have been let go since (LetGoIfLarge). Called with the lock held.
DecodedPicture* Find(GxBytes picture) {
  if (picture.empty()) return nullptr;
  std::uint64_t hash = HashOf(picture);
  if (DecodedPicture* known = Known(picture, hash)) return known;
  std::unique_ptr<DecodedPicture> decoded = NewEntry(picture, hash);
  if (!DecodeInto(*decoded, picture)) return nullptr;
  return Keep(std::move(decoded));
}

}  // namespace

GxBytes BuiltinGlyphBytes(const char* name) {
  const BuiltinPicture* picture = name != nullptr ? FindBuiltinPicture(name) : nullptr;
  return picture != nullptr ? GxBytes(picture->bytes, picture->size) : GxBytes();
}

bool DrawPicture(GxGraphics& graphics, GxBytes picture, float x, float y, float width, float height) {
  std::lock_guard<std::mutex> lock(PicturesMutex());
  DecodedPicture* decoded = Find(picture);
  if (decoded == nullptr || (decoded->bitmap.IsEmpty() && !DecodeInto(*decoded, picture))) return false;
  const bool drawn = graphics.DrawImageRect(decoded->bitmap, x, y, width, height);
  decoded->LetGoIfLarge();
  return drawn;
}

bool DrawBuiltinGlyph(GxGraphics& graphics, const char* name, float x, float y, float width, float height) {
  return DrawPicture(graphics, BuiltinGlyphBytes(name), x, y, width, height);
}

bool PictureSize(GxBytes picture, int* width, int* height) {
  std::lock_guard<std::mutex> lock(PicturesMutex());
  DecodedPicture* decoded = Find(picture);
  *width = decoded != nullptr ? decoded->width : 0;
  *height = decoded != nullptr ? decoded->height : 0;
  return decoded != nullptr;
}

bool UseDecodedPicture(GxBytes picture, const std::function<void(const GxBitmap&)>& use) {
  if (picture.empty()) return false;
  std::lock_guard<std::mutex> lock(PicturesMutex());
  std::uint64_t hash = HashOf(picture);
  DecodedPicture* known = Known(picture, hash);
  if (known != nullptr && known->Large()) {
    if (known->bitmap.IsEmpty() && !DecodeInto(*known, picture)) return false;
    use(known->bitmap);
    return true;
  }
  // A small picture is kept premultiplied, not as it decodes: it is decoded afresh, cheaply.
  GxBitmap loaded;
  if (!loaded.CreateBitmapFromStream(picture)) return false;
  use(loaded);
  if (known != nullptr) return true;
  std::unique_ptr<DecodedPicture> decoded = NewEntry(picture, hash);
  decoded->width = static_cast<int>(loaded.GetImageWidth());
  decoded->height = static_cast<int>(loaded.GetImageHeight());
  if (decoded->Large()) {
    decoded->bitmap = std::move(loaded);
    Keep(std::move(decoded));
  }
  return true;
}

int DecodedPictureCount() {
  std::lock_guard<std::mutex> lock(PicturesMutex());
  return static_cast<int>(Pictures().size());
}

void ForgetDecodedPictures() {
  std::lock_guard<std::mutex> lock(PicturesMutex());
  Pictures().clear();
}

}  // namespace zelvor

/*
 * Looks a picture up by exact name in the constant table; the result points into that table.
 */
#include "resources/builtin_pictures.h"

#include <cstring>

namespace zelvor {

const BuiltinPicture* FindBuiltinPicture(const char* name) {
  if (name == nullptr) return nullptr;
  for (size_t i = 0; i < kBuiltinPictureCount; ++i)
    if (std::strcmp(kBuiltinPictures[i].name, name) == 0) return &kBuiltinPictures[i];
  return nullptr;
}

}  // namespace zelvor

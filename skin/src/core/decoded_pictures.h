// What the image operations share with the cache of decoded pictures.
#pragma once

#include <functional>

#include "skin/skin_primitives.h"

namespace zelvor {

// Runs `use` on the picture exactly as it decodes (not turned premultiplied), under the
// cache's lock; false when it does not decode. A picture too large to keep between drawings
// (a window's background) is decoded into the cache and stays there until it is next drawn,
// so that measuring it before its first drawing does not cost a second decoding.
bool UseDecodedPicture(GxBytes picture, const std::function<void(const GxBitmap&)>& use);

}  // namespace zelvor

// The parts of the skin's teardown that live beside their tables.
#pragma once

#include "skin/skin_registry.h"

namespace zelvor {

// Releases every DC of the MemoryDcRegistry.
void ReleaseAllMemoryDcs();
// Frees every decoded picture.
void ForgetDecodedPictures();
// Frees a record's back buffer, its two caches and its frame copy; the window's next paint
// makes them anew.
void FreeWindowBuffers(SkinWindowRecord& record);

}  // namespace zelvor

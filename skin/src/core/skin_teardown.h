// The parts of the skin's teardown that live beside their tables.
#pragma once

namespace zelvor {

// Releases every DC of the MemoryDcRegistry.
void ReleaseAllMemoryDcs();
// Frees every decoded picture.
void ForgetDecodedPictures();

}  // namespace zelvor

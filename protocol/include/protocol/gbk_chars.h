// The character rule every scan of a protocol text follows. A byte of 0x80 or above leads a
// two-byte GBK character whose second byte may be any byte, "@" and the bytes of a separator
// included, so a text is only searched where a character begins.
#pragma once
#include <cstddef>
#include <string_view>

namespace zelvor {

// Bytes of the character that begins at `at`. A lone lead byte at the end of a damaged text
// counts as one character.
std::size_t GbkCharLength(std::string_view text, std::size_t at);

// Where `what` first begins at a character boundary, scanning from `from` (itself a
// boundary); npos when nowhere.
std::size_t FindAtCharBoundary(std::string_view text, std::string_view what,
                               std::size_t from = 0);

// True when every byte of 0x80 or above is a lead byte (0x81 to 0xFE) followed by a trail
// byte (0x40 to 0xFE, not 0x7F): no lone lead byte at the end, no stray byte in between.
bool IsWellFormedGbk(std::string_view text);

}  // namespace zelvor

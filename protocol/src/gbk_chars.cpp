/*
 * Walks GBK text by whole characters, so that a search cannot match in the middle of a two-byte
 * one, and checks byte ranges strictly.
 */
#include "protocol/gbk_chars.h"

namespace zelvor {

std::size_t GbkCharLength(std::string_view text, std::size_t at) {
  if (static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size()) return 2;
  return 1;
}

// `from` must itself be a character boundary, since each step is counted from it.
std::size_t FindAtCharBoundary(std::string_view text, std::string_view what, std::size_t from) {
  for (std::size_t at = from; at < text.size(); at += GbkCharLength(text, at)) {
    if (text.compare(at, what.size(), what) == 0) return at;
  }
  return std::string_view::npos;
}

bool IsWellFormedGbk(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) continue;
    // A lead byte at the very end has no trail and fails here, though GbkCharLength counts it as
    // one byte.
    if (lead == 0x80 || lead == 0xFF || at + 1 >= text.size()) return false;
    unsigned char trail = static_cast<unsigned char>(text[++at]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
  }
  return true;
}

}  // namespace zelvor

#include "protocol/gbk_chars.h"

namespace zelvor {

std::size_t GbkCharLength(std::string_view text, std::size_t at) {
  if (static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size()) return 2;
  return 1;
}

std::size_t FindAtCharBoundary(std::string_view text, std::string_view what, std::size_t from) {
  for (std::size_t at = from; at < text.size(); at += GbkCharLength(text, at)) {
    if (text.compare(at, what.size(), what) == 0) return at;
  }
  return std::string_view::npos;
}

}  // namespace zelvor

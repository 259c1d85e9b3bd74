// Which texts the "打开" command hands to the shell. The address list comes from the
// service, and the shell's "open" verb runs programs as readily as it opens pages, so only
// plain web addresses get through.
#pragma once
#include <string>
#include <string_view>

namespace zelvor {

// The address to open for a list cell: an http or https address, with "http://" put in
// front of one that names no scheme. Empty when the text is anything else: another scheme,
// a file or network path, or a text with spaces, quotes, backslashes or control characters.
std::string WebAddressToOpen(std::string_view text);

}  // namespace zelvor

#include "web_address.h"

namespace zelvor {
namespace {

const char kDefaultScheme[] = "http://";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Characters that would let the text escape the browser's command line or name something
// other than a page. Bytes of 80 and above are GBK characters and pass.
bool HasForbiddenCharacter(std::string_view text) {
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == ' ' || c == '"' || c == '\\') return true;
  }
  return false;
}

bool IsHostEnd(char c) { return c == '/' || c == '?' || c == '#'; }

// The host part (up to the first "/", "?" or "#") must be there, and a ":" in it may only
// introduce a port number.
bool HasValidAuthority(std::string_view rest) {
  size_t end = 0;
  while (end < rest.size() && !IsHostEnd(rest[end])) ++end;
  std::string_view authority = rest.substr(0, end);
  const size_t colon = authority.find(':');
  std::string_view host = authority.substr(0, colon);
  if (host.empty()) return false;
  if (colon == std::string_view::npos) return true;
  std::string_view port = authority.substr(colon + 1);
  if (port.empty()) return false;
  for (char c : port) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

}  // namespace

std::string WebAddressToOpen(std::string_view text) {
  if (text.empty() || HasForbiddenCharacter(text)) return {};
  const size_t schemeEnd = text.find("://");
  if (schemeEnd != std::string_view::npos) {
    std::string_view scheme = text.substr(0, schemeEnd);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return {};
    if (!HasValidAuthority(text.substr(schemeEnd + 3))) return {};
    return std::string(text);
  }
  // No scheme: "mailto:", "C:" and the like name one without "//", and are refused by the
  // host check, as is a text that starts with a path.
  if (!IsAsciiLetter(text[0]) && !IsDigit(text[0]) && static_cast<unsigned char>(text[0]) < 0x80) {
    return {};
  }
  if (!HasValidAuthority(text)) return {};
  return kDefaultScheme + std::string(text);
}

}  // namespace zelvor

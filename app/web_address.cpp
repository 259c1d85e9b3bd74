#include "web_address.h"

namespace zelvor {
namespace {

const char kDefaultScheme[] = "http://";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsSchemeCharacter(char c) {
  return IsAsciiLetter(c) || IsDigit(c) || c == '+' || c == '-' || c == '.';
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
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

size_t AuthorityLength(std::string_view rest) {
  size_t end = 0;
  while (end < rest.size() && !IsHostEnd(rest[end])) ++end;
  return end;
}

// An IPv6 host is written in brackets, so that its colons are not taken for a port's.
bool IsBracketedHost(std::string_view host) {
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
  for (char c : host.substr(1, host.size() - 2)) {
    if (!IsHexDigit(c) && c != ':' && c != '.') return false;
  }
  return true;
}

// The host part (up to the first "/", "?" or "#") must be there, and a ":" after the host
// may only introduce a port number.
bool HasValidAuthority(std::string_view rest) {
  const std::string_view authority = rest.substr(0, AuthorityLength(rest));
  const size_t hostEnd = !authority.empty() && authority[0] == '['
                             ? authority.find(']') + 1  // 0 when the bracket is not closed
                             : authority.find(':');
  if (hostEnd == 0) return false;
  const std::string_view host = authority.substr(0, hostEnd);
  if (host.empty() || (host[0] == '[' && !IsBracketedHost(host))) return false;
  if (hostEnd >= authority.size()) return true;
  if (authority[hostEnd] != ':') return false;
  const std::string_view port = authority.substr(hostEnd + 1);
  return !port.empty() && AllDigits(port);
}

// The scheme a text names: letters, digits, "+", "-" and "." from its start to its first ":".
// Empty when the text names none. "example.com:8080" names a host and a port, not a scheme.
std::string_view SchemeOf(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == 0 || colon == std::string_view::npos) return {};
  const std::string_view scheme = text.substr(0, colon);
  for (char c : scheme) {
    if (!IsSchemeCharacter(c)) return {};
  }
  const std::string_view rest = text.substr(colon + 1);
  const std::string_view port = rest.substr(0, AuthorityLength(rest));
  if (!port.empty() && AllDigits(port)) return {};
  return scheme;
}

bool IsWebScheme(std::string_view scheme) {
  return EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https");
}

}  // namespace

std::string WebAddressToOpen(std::string_view text) {
  if (text.empty() || HasForbiddenCharacter(text)) return {};
  const std::string_view scheme = SchemeOf(text);
  if (!scheme.empty()) {
    if (!IsWebScheme(scheme)) return {};
    const std::string_view rest = text.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//" || !HasValidAuthority(rest.substr(2))) return {};
    return std::string(text);
  }
  // No scheme: the text must start with its host. A path ("/x", "//server/share") is refused.
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (!IsAsciiLetter(text[0]) && !IsDigit(text[0]) && text[0] != '[' && first < 0x80) return {};
  if (!HasValidAuthority(text)) return {};
  return kDefaultScheme + std::string(text);
}

}  // namespace zelvor

#include "socket_address.h"

#include "net/socket_layer.h"

namespace zelvor {

bool ParseDottedIPv4(const std::string& address, unsigned char parts[4]) {
  std::size_t at = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at >= address.size() || address[at] != '.') return false;
      ++at;
    }
    const std::size_t start = at;
    int value = 0;
    while (at < address.size() && address[at] >= '0' && address[at] <= '9' && at - start < 3) {
      value = value * 10 + (address[at++] - '0');
    }
    if (at == start || value > 255) return false;
    parts[part] = static_cast<unsigned char>(value);
  }
  return at == address.size();
}

bool IsDottedIPv4(const std::string& address) {
  unsigned char parts[4];
  return ParseDottedIPv4(address, parts);
}

}  // namespace zelvor

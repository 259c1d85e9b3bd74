/*
 * Turns an address text and a port into an IPv4 socket address. A strict parser here reads four
 * dotted decimal parts, and only a text it rejects goes to the system resolver, which may block
 * during a name lookup.
 */
#include "socket_address.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cstring>

#include "net/socket_layer.h"

namespace zelvor {
namespace {

bool ParseDottedIPv4(const std::string& address, unsigned char parts[4]) {
  std::size_t at = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at >= address.size() || address[at] != '.') return false;
      ++at;
    }
    const std::size_t start = at;
    int value = 0;
    // Three digits at most keep value under 1000. In "1921.0.0.1" the part stops at 192, and the
    // "1" then fails the check for a dot.
    while (at < address.size() && address[at] >= '0' && address[at] <= '9' && at - start < 3) {
      value = value * 10 + (address[at++] - '0');
    }
    if (at == start || value > 255) return false;
    parts[part] = static_cast<unsigned char>(value);
  }
  return at == address.size();
}

}  // namespace

bool IsDottedIPv4(const std::string& address) {
  unsigned char parts[4];
  return ParseDottedIPv4(address, parts);
}

bool ResolveIPv4(const std::string& address, int port, sockaddr_in& out) {
  std::memset(&out, 0, sizeof out);
  out.sin_family = AF_INET;
  out.sin_port = htons(static_cast<unsigned short>(port));
  unsigned char parts[4];
  if (ParseDottedIPv4(address, parts)) {
    // The parts already lie in network byte order, first part first, so no swap is needed.
    std::memcpy(&out.sin_addr, parts, sizeof parts);
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // No service name is passed, so the port set above stays.
  if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return false;
  }
  out.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

}  // namespace zelvor

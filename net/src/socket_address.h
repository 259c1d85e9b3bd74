// Address texts shared by both socket back ends.
#pragma once
#include <string>

struct sockaddr_in;

namespace zelvor {

// The IPv4 socket address of address:port: a dotted IPv4 address as it is, each part read
// in decimal (a leading zero does not make a part octal, as it would for inet_addr);
// otherwise the first IPv4 address the name resolves to. False when there is none.
bool ResolveIPv4(const std::string& address, int port, sockaddr_in& out);

}  // namespace zelvor

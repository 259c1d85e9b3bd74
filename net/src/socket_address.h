// Address texts shared by both socket back ends.
#pragma once
#include <string>

namespace zelvor {

// The four parts of a dotted IPv4 address, each read in decimal (a leading zero does not
// make a part octal, as it would for inet_addr). False when the text is not one.
bool ParseDottedIPv4(const std::string& address, unsigned char parts[4]);

}  // namespace zelvor

// The program's command line: `zelvor.exe [--service HOST[:PORT]]`. The service address and
// port given there take the place of the build's for this run.
#pragma once
#include <string>
#include <vector>

namespace zelvor {

struct ServiceAddress {
  std::string host;  // a host name or a dotted IPv4 address
  long port = 0;
};

// Reads the arguments after the program's name. True with `address` set from --service,
// or left as it was when the option is not given; false with `problem` saying what is wrong
// (GBK text for the user, the expected form included).
bool ReadCommandLine(const std::vector<std::wstring>& arguments, ServiceAddress& address,
                     std::string& problem);

}  // namespace zelvor

#include "command_line.h"

#include "common/gbk_text.h"

namespace zelvor {
namespace {

const char kUsage[] = "\r\n\r\n用法：zelvor.exe [--service 主机[:端口]]\r\n"
                      "主机为主机名或 IPv4 地址，端口为 1 到 65535 之间的数（不写时为默认端口）。";
const wchar_t kServiceOption[] = L"--service";
constexpr long kHighestPort = 65535;
// Longer than any host name the resolver takes (253 characters).
constexpr size_t kLongestHost = 253;

bool Fail(std::string& problem, const std::string& what) {
  problem = what + kUsage;
  return false;
}

bool IsHostCharacter(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
         c == L'-';
}

// Plain decimal digits, 1 to 65535; no sign, no spaces.
bool ReadPort(const std::wstring& text, long& port) {
  if (text.empty() || text.size() > 5) return false;
  long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + (c - L'0');
  }
  if (value < 1 || value > kHighestPort) return false;
  port = value;
  return true;
}

bool ReadServiceValue(const std::wstring& value, ServiceAddress& address, std::string& problem) {
  const size_t colon = value.find(L':');
  const std::wstring host = value.substr(0, colon);
  if (host.empty()) return Fail(problem, "服务地址“" + GbkFromWide(value) + "”缺少主机。");
  if (host.size() > kLongestHost) return Fail(problem, "服务地址的主机名太长。");
  for (wchar_t c : host) {
    if (!IsHostCharacter(c)) return Fail(problem, "主机“" + GbkFromWide(host) + "”含有不能用在主机名中的字符。");
  }
  long port = address.port;
  if (colon != std::wstring::npos) {
    const std::wstring portText = value.substr(colon + 1);
    if (!ReadPort(portText, port))
      return Fail(problem, "端口“" + GbkFromWide(portText) + "”不是 1 到 65535 之间的数。");
  }
  address.host = GbkFromWide(host);
  address.port = port;
  return true;
}

}  // namespace

bool ReadCommandLine(const std::vector<std::wstring>& arguments, ServiceAddress& address,
                     std::string& problem) {
  ServiceAddress chosen = address;
  bool given = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    std::wstring value;
    if (argument == kServiceOption) {
      if (i + 1 >= arguments.size()) return Fail(problem, "--service 后面缺少服务地址。");
      value = arguments[++i];
    } else if (argument.rfind(std::wstring(kServiceOption) + L"=", 0) == 0) {
      value = argument.substr(sizeof(kServiceOption) / sizeof(wchar_t));
    } else {
      return Fail(problem, "不认识的参数“" + GbkFromWide(argument) + "”。");
    }
    if (given) return Fail(problem, "--service 只能给一次。");
    if (!ReadServiceValue(value, chosen, problem)) return false;
    given = true;
  }
  address = chosen;
  return true;
}

}  // namespace zelvor

#include "service_log.h"

#include <iconv.h>

#include <cstdio>
#include <ctime>

namespace service {

void LogLine(std::string_view line) {
  char stamp[32] = "";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string out = std::string(stamp) + " " + std::string(line) + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

namespace {

void AppendEscaped(std::string& out, unsigned char c) {
  static const char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out.push_back(kDigits[c >> 4]);
  out.push_back(kDigits[c & 15]);
}

// One GBK character to UTF-8; false when it is not one.
bool AppendGbkCharacter(std::string& out, const char* bytes) {
  static iconv_t converter = iconv_open("UTF-8", "GBK");
  if (converter == iconv_t(-1)) return false;
  char in[2] = {bytes[0], bytes[1]};
  char utf8[8];
  char* inPtr = in;
  char* outPtr = utf8;
  std::size_t inLeft = sizeof in, outLeft = sizeof utf8;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || inLeft != 0) {
    return false;
  }
  out.append(utf8, std::size_t(outPtr - utf8));
  return true;
}

}  // namespace

std::string LogSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80 && i + 1 < text.size() && AppendGbkCharacter(out, &text[i])) {
      ++i;
    } else if (c < 0x20 || c >= 0x7f || c == '\\') {
      AppendEscaped(out, c);
    } else {
      out.push_back(char(c));
    }
  }
  return out;
}

}  // namespace service

#include "password.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "sha256.h"

namespace service {
namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;
// A record from a damaged database must not make one login take minutes.
constexpr std::uint32_t kMaxIterations = 10000000;
constexpr std::size_t kMaxKeyBytes = 64;

std::vector<std::string_view> SplitDollar(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('$', start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

bool RandomBytes(std::size_t count, std::string& bytes) {
  std::string out(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    ssize_t n = getrandom(&out[got], count - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += std::size_t(n);
  }
  bytes = std::move(out);
  return true;
}

bool HashPassword(std::string_view password, std::string& record, std::uint32_t iterations) {
  std::string salt;
  if (!RandomBytes(kSaltBytes, salt)) return false;
  std::string key = Pbkdf2HmacSha256(password, salt, iterations, kKeyBytes);
  record = std::string(kScheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt) + "$" +
           ToHex(key);
  return true;
}

bool VerifyPassword(std::string_view password, std::string_view record) {
  std::vector<std::string_view> parts = SplitDollar(record);
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  std::string count(parts[1]);
  if (count.empty() || count.size() > 9 ||
      count.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  unsigned long iterations = std::strtoul(count.c_str(), nullptr, 10);
  if (iterations == 0 || iterations > kMaxIterations) return false;
  std::string salt, key;
  if (!FromHex(parts[2], salt) || !FromHex(parts[3], key)) return false;
  if (key.empty() || key.size() > kMaxKeyBytes) return false;
  std::string derived =
      Pbkdf2HmacSha256(password, salt, std::uint32_t(iterations), key.size());
  return ConstantTimeEqual(derived, key);
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  volatile unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    diff = diff | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
  }
  return diff == 0;
}

}  // namespace service

/*
 * Makes and checks password records, choosing the format by the record's prefix. VerifyPassword
 * sends text starting with the legacy scheme name through splitting, hex decoding and a fresh
 * PBKDF2 run, and hands the rest to libsodium. The three public functions first pass LibraryReady;
 * if it fails, hashing and verifying return false while RecordNeedsRenewal returns true.
 */
#include "password.h"

#include <openssl/evp.h>
#include <sodium.h>

#include <cstdlib>
#include <vector>

namespace service {
namespace {

constexpr char kLegacyScheme[] = "pbkdf2-sha256";
// A record from a damaged database must not make one login take minutes.
constexpr unsigned long kMaxLegacyIterations = 10000000;
constexpr std::size_t kMaxLegacyKeyBytes = 64;
constexpr std::size_t kMaxLegacySaltBytes = 64;

// sodium_init returns 1 when already initialised, so only a negative result is failure. The static
// keeps the first result, so a failure lasts for the life of the process.
bool LibraryReady() {
  // sodium_init is safe to call from several threads, and cheap after the first time.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Empty parts are kept: "a$$b" gives "a", "", "b". The views point into `text`, which must outlive
// them.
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

bool FromHex(std::string_view hex, std::size_t maxBytes, std::vector<unsigned char>& bytes) {
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > maxBytes) return false;
  bytes.assign(hex.size() / 2, 0);
  std::size_t written = 0;
  const char* end = nullptr;
  // Given an end pointer, the decoder stops at a non-hex character and still reports success.
  // "3039zz" would write 2 of 3 bytes, so both the count and the end position are checked.
  return sodium_hex2bin(bytes.data(), bytes.size(), hex.data(), hex.size(), nullptr, &written,
                        &end) == 0 &&
         written == bytes.size() && end == hex.data() + hex.size();
}

bool VerifyLegacyRecord(std::string_view password, std::string_view record) {
  std::vector<std::string_view> parts = SplitDollar(record);
  if (parts.size() != 4 || parts[0] != kLegacyScheme) return false;
  std::string count(parts[1]);
  // Nine digits fit a 32-bit unsigned long, so strtoul cannot overflow; the cap below also keeps
  // the int cast in range.
  if (count.empty() || count.size() > 9 ||
      count.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  unsigned long iterations = std::strtoul(count.c_str(), nullptr, 10);
  if (iterations == 0 || iterations > kMaxLegacyIterations) return false;
  std::vector<unsigned char> salt, key;
  if (!FromHex(parts[2], kMaxLegacySaltBytes, salt) ||
      !FromHex(parts[3], kMaxLegacyKeyBytes, key)) {
    return false;
  }
  // The stored key sets the derived length. FromHex refuses empty hex, since a zero-length
  // comparison would match any password.
  std::vector<unsigned char> derived(key.size());
  if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()),
                        int(iterations), EVP_sha256(), int(derived.size()),
                        derived.data()) != 1) {
    return false;
  }
  return sodium_memcmp(derived.data(), key.data(), key.size()) == 0;
}

}  // namespace

bool HashPassword(std::string_view password, std::string& record, PasswordCost cost) {
  if (!LibraryReady()) return false;
  char text[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(text, password.data(), password.size(), cost.passes,
                            cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return false;
  }
  record = text;
  return true;
}

bool VerifyPassword(std::string_view password, std::string_view record) {
  if (!LibraryReady()) return false;
  if (record.rfind(kLegacyScheme, 0) == 0) return VerifyLegacyRecord(password, record);
  // The library reads the record as a C string of bounded length.
  if (record.empty() || record.size() >= crypto_pwhash_STRBYTES ||
      record.find('\0') != std::string_view::npos) {
    return false;
  }
  std::string text(record);
  return crypto_pwhash_str_verify(text.c_str(), password.data(), password.size()) == 0;
}

bool RecordNeedsRenewal(std::string_view record, PasswordCost cost) {
  if (!LibraryReady() || record.empty() || record.size() >= crypto_pwhash_STRBYTES) return true;
  std::string text(record);
  // The result is -1 for a string libsodium cannot parse, legacy records included, so nonzero
  // covers both that and a differing cost.
  return crypto_pwhash_str_needs_rehash(text.c_str(), cost.passes, cost.memoryBytes) != 0;
}

}  // namespace service

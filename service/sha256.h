// SHA-256, HMAC-SHA256 and PBKDF2-HMAC-SHA256, enough to keep passwords salted and stretched
// without pulling in a crypto library for one function.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace service {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, std::size_t size);
  Sha256Digest Finish();

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> block_{};
  std::size_t blockUsed_ = 0;
  std::uint64_t totalBytes_ = 0;
};

Sha256Digest Sha256Of(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);
// Derives `length` bytes (at most 32 * 0xFFFFFFFF, in practice a few dozen).
std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt,
                             std::uint32_t iterations, std::size_t length);

std::string ToHex(std::string_view bytes);
// False when the text is not an even number of hex digits.
bool FromHex(std::string_view hex, std::string& bytes);

}  // namespace service

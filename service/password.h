// Stored password records: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>".
// The clear password never reaches the database or the log.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace service {

// Strong enough to make an offline guess expensive, cheap enough (a few tens of ms) that a
// login does not stall the other connections of the single-threaded loop for long.
constexpr std::uint32_t kPasswordIterations = 100000;

// Fills `bytes` from the kernel's random source; false when it cannot.
bool RandomBytes(std::size_t count, std::string& bytes);

// A new record with a fresh random salt; false only when no random bytes are available.
bool HashPassword(std::string_view password, std::string& record,
                  std::uint32_t iterations = kPasswordIterations);
// Recomputes the key with the record's own salt and count; false for a malformed record.
bool VerifyPassword(std::string_view password, std::string_view record);

// Compares without an early exit, so the time taken does not tell how much matched.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace service

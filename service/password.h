// Stored password records: libsodium's Argon2id strings ("$argon2id$v=19$m=...,t=...,p=1$...").
// Records written before it, "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", still verify
// and are replaced by an Argon2id record at the account's next successful login.
// The clear password never reaches the database or the log.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace service {

// What one new record costs. The default keeps a login near 50-100 ms on one core: dear
// enough for an offline guess, and the hashing runs off the connection loop anyway.
struct PasswordCost {
  unsigned long long passes = 3;
  std::size_t memoryBytes = 10u << 20;
};

// A new record with a fresh random salt; false only when the library cannot start or the
// cost is outside what it accepts.
bool HashPassword(std::string_view password, std::string& record, PasswordCost cost = {});
// True when the password is the one the record was made from; false for a malformed record.
bool VerifyPassword(std::string_view password, std::string_view record);
// True when the record is not an Argon2id record of `cost`, so a verified login should
// store a new one.
bool RecordNeedsRenewal(std::string_view record, PasswordCost cost = {});

}  // namespace service

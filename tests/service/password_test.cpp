// Stored password records: new ones are Argon2id; records in the older PBKDF2-HMAC-SHA256
// form, built here from published vectors (RFC 7914), still verify.
#include <gtest/gtest.h>

#include <string>

#include "password.h"

namespace service {
namespace {

// The library's smallest cost: these tests are about records, not about their price.
constexpr PasswordCost kCheap{1, 8u << 10};

TEST(PasswordRecord, VerifiesOnlyItsOwnPassword) {
  std::string record, again;
  ASSERT_TRUE(HashPassword("密码123", record, kCheap));
  ASSERT_TRUE(HashPassword("密码123", again, kCheap));
  EXPECT_EQ(record.rfind("$argon2id$", 0), 0u);
  EXPECT_NE(record, again);  // a fresh salt each time
  EXPECT_TRUE(VerifyPassword("密码123", record));
  EXPECT_TRUE(VerifyPassword("密码123", again));
  for (const char* wrong : {"", "密码12", "密码1234", "密码124"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(VerifyPassword(wrong, record));
  }
  // A password is its bytes, a zero byte included.
  ASSERT_TRUE(HashPassword(std::string("pass\0word", 9), record, kCheap));
  EXPECT_TRUE(VerifyPassword(std::string("pass\0word", 9), record));
  EXPECT_FALSE(VerifyPassword("pass", record));
}

// PBKDF2-HMAC-SHA256 vectors of RFC 7914 section 11, written as the older records.
TEST(PasswordRecord, OlderPbkdf2RecordsStillVerify) {
  struct Case {
    std::string password, record;
  };
  const Case cases[] = {
      {"password",
       "pbkdf2-sha256$1$73616c74$"
       "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {"password",
       "pbkdf2-sha256$4096$73616c74$"
       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      {std::string("pass\0word", 9),
       "pbkdf2-sha256$4096$7361006c74$89b69d0516f829893c696226650a8687"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_TRUE(VerifyPassword(c.password, c.record));
    EXPECT_FALSE(VerifyPassword(c.password + "x", c.record));
    EXPECT_TRUE(RecordNeedsRenewal(c.record));
  }
}

TEST(PasswordRecord, OnlyRecordsOfTheCurrentCostStay) {
  std::string cheap, current;
  ASSERT_TRUE(HashPassword("pw", cheap, kCheap));
  ASSERT_TRUE(HashPassword("pw", current));
  EXPECT_TRUE(RecordNeedsRenewal(cheap));
  EXPECT_FALSE(RecordNeedsRenewal(current));
  EXPECT_FALSE(RecordNeedsRenewal(cheap, kCheap));
  EXPECT_TRUE(RecordNeedsRenewal(""));
}

TEST(PasswordRecord, MalformedRecordsVerifyNothing) {
  std::string good;
  ASSERT_TRUE(HashPassword("pw", good, kCheap));
  const std::string salt = "73616c74";
  const std::string key = "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";
  const std::string records[] = {
      "",
      "pw",
      good.substr(0, good.size() - 1),
      good + "x",
      std::string(good).replace(1, 8, "argon2i!"),
      "pbkdf2-sha256$4096$" + salt,
      "pbkdf2-sha1$4096$" + salt + "$" + key,
      "pbkdf2-sha256$0$" + salt + "$" + key,
      "pbkdf2-sha256$-1$" + salt + "$" + key,
      "pbkdf2-sha256$99999999999$" + salt + "$" + key,
      "pbkdf2-sha256$4096$zz$" + key,
      "pbkdf2-sha256$4096$" + salt + "$",
      "pbkdf2-sha256$4096$" + salt + "$" + key + "$",
  };
  for (const std::string& r : records) {
    SCOPED_TRACE(r);
    EXPECT_FALSE(VerifyPassword("password", r));
    EXPECT_FALSE(VerifyPassword("pw", r));
  }
  EXPECT_TRUE(VerifyPassword("pw", good));
  EXPECT_TRUE(VerifyPassword("password", "pbkdf2-sha256$4096$" + salt + "$" + key));
}

}  // namespace
}  // namespace service

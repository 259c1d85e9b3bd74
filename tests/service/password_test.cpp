// SHA-256, HMAC and PBKDF2 against published vectors (FIPS 180-2, RFC 4231, RFC 7914), and
// the stored password records built on them.
#include <gtest/gtest.h>

#include <string>

#include "password.h"
#include "sha256.h"

namespace service {
namespace {

std::string Hex(const Sha256Digest& d) {
  return ToHex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

TEST(Sha256, PublishedVectors) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Lengths around the padding boundary: 55 bytes fit one block, 56 need two.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.size());
    EXPECT_EQ(Hex(Sha256Of(c.message)), c.digest);
  }
  // Fed in uneven pieces, the same digest.
  Sha256 pieces;
  const std::string text = cases[2].message;
  for (std::size_t at = 0, step = 1; at < text.size(); at += step, step += 3) {
    pieces.Update(text.data() + at, std::min(step, text.size() - at));
  }
  EXPECT_EQ(Hex(pieces.Finish()), cases[2].digest);
}

TEST(HmacSha256, Rfc4231Vectors) {
  EXPECT_EQ(Hex(HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(Hex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than a block is hashed first.
  EXPECT_EQ(Hex(HmacSha256(std::string(131, '\xaa'),
                           "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Pbkdf2HmacSha256, PublishedVectors) {
  struct Case {
    std::string password, salt;
    std::uint32_t iterations;
    std::size_t length;
    const char* key;
  };
  const Case cases[] = {
      {"password", "salt", 1, 32,
       "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {"password", "salt", 4096, 32,
       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      // Two blocks, the second cut short.
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
       "89b69d0516f829893c696226650a8687"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    EXPECT_EQ(ToHex(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length)), c.key);
  }
}

TEST(PasswordRecord, VerifiesOnlyItsOwnPassword) {
  std::string record, again;
  ASSERT_TRUE(HashPassword("密码123", record, 1000));
  ASSERT_TRUE(HashPassword("密码123", again, 1000));
  EXPECT_NE(record, again);  // a fresh salt each time
  EXPECT_TRUE(VerifyPassword("密码123", record));
  EXPECT_TRUE(VerifyPassword("密码123", again));
  for (const char* wrong : {"", "密码12", "密码1234", "密码124"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(VerifyPassword(wrong, record));
  }
}

TEST(PasswordRecord, MalformedRecordsVerifyNothing) {
  std::string good;
  ASSERT_TRUE(HashPassword("pw", good, 1000));
  const std::string salt = good.substr(good.find('$', 14) + 1, 32);
  const std::string key = good.substr(good.rfind('$') + 1);
  const std::string records[] = {
      "",
      "pw",
      "pbkdf2-sha256$1000$" + salt,
      "pbkdf2-sha1$1000$" + salt + "$" + key,
      "pbkdf2-sha256$0$" + salt + "$" + key,
      "pbkdf2-sha256$-1$" + salt + "$" + key,
      "pbkdf2-sha256$99999999999$" + salt + "$" + key,
      "pbkdf2-sha256$1000$zz$" + key,
      "pbkdf2-sha256$1000$" + salt + "$",
      "pbkdf2-sha256$1000$" + salt + "$" + key + "$",
  };
  for (const std::string& r : records) {
    SCOPED_TRACE(r);
    EXPECT_FALSE(VerifyPassword("pw", r));
  }
  EXPECT_TRUE(VerifyPassword("pw", good));
}

}  // namespace
}  // namespace service

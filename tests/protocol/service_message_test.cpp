// Request texts and the splitting of replies. Expected bytes of the examples are written as
// hex so that they do not depend on how this file's own literals are converted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/gbk_chars.h"
#include "protocol/service_message.h"

namespace zelvor {
namespace {

using Fields = std::vector<std::string>;

TEST(ServiceMessage, HeartbeatAndStatsQueryBytes) {
  EXPECT_EQ(HeartbeatRequest("abc"), "\x26\xD0\xC4\xCC\xF8\xB0\xFC\xA4\xC3" "abc");
  EXPECT_EQ(QueryStatsRequest(), "\x26\xB2\xE9\xD1\xAF\xBD\xE7\xC3\xE6\xD0\xC5\xCF\xA2");
  EXPECT_EQ(std::string(kFieldSeparator), "\xA4\xC3");
  EXPECT_EQ(std::string(kColumnSeparator), "\xA4\xE5");
}

TEST(ServiceMessage, EveryRequestText) {
  struct Case { std::string built, expected; };
  const Case cases[] = {
      {QueryListRequest("u1"), "&查询离线网页っu1"},
      {LoginRequest("u1", "pw"), "&用户登陆っu1っpw"},
      {RegisterRequest("u1", "pw", "a@b.c", "昵称"), "&用户注册っu1っpwっa@b.cっ昵称"},
      // An empty nickname still sends its separator.
      {RegisterRequest("u1", "pw", "a@b.c", ""), "&用户注册っu1っpwっa@b.cっ"},
      {AddAddressRequest("u1", "http://x.cn/", "1465092000"),
       "&添加网址っu1っhttp://x.cn/っ1465092000"},
      // The account goes last here, first everywhere else.
      {DeleteAddressRequest("http://x.cn/", "17", "u1"), "&删除网址っhttp://x.cn/っ17っu1"},
      {QueryAccountRequest("u1"), "&查询账号信息っu1"},
      // Values go out as typed: a separator inside a value is not escaped.
      {HeartbeatRequest("aっb"), "&心跳包っaっb"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(ServiceMessage, SplitRules) {
  struct Case { const char* text; const char* separator; Fields fields; };
  const Case cases[] = {
      {"", "っ", {}},
      {"abc", "っ", {"abc"}},
      {"&查询账号信息っ成功っ昵称っ3っxっ7", "っ", {"&查询账号信息", "成功", "昵称", "3", "x", "7"}},
      {"っa", "っ", {"", "a"}},
      {"aっっb", "っ", {"a", "", "b"}},
      {"aっ", "っ", {"a"}},
      {"っ", "っ", {""}},
      // Rows: a trailing line end gives no empty last row.
      {"1ゅa\r\n2ゅb\r\n", "\r\n", {"1ゅa", "2ゅb"}},
      // Columns: side by side separators give an empty column, a trailing one nothing.
      {"1ゅゅ3ゅ", "ゅ", {"1", "", "3"}},
      // B0 A4 + C3 41 holds the bytes A4 C3 across two characters: no separator there.
      {"\xB0\xA4\xC3\x41", "っ", {"\xB0\xA4\xC3\x41"}},
      // The trail byte of a character may be 0D; with the 0A after it this is no line end.
      {"x\x81\x0D\x0Ay", "\r\n", {"x\x81\x0D\x0Ay"}},
      // A damaged text that ends in a lone lead byte.
      {"aっ\xA4", "っ", {"a", "\xA4"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitText(c.text, c.separator), c.fields) << c.text;
  }
}

TEST(ServiceMessage, PayloadTextStopsAtFirstZero) {
  EXPECT_EQ(PayloadText(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(PayloadText("abcd"), "abcd");
  EXPECT_EQ(PayloadText(std::string("\0x", 2)), "");
}

TEST(GbkText, WellFormedOnlyWithEveryLeadByteFollowedByATrailByte) {
  struct Case {
    std::string text;
    bool wellFormed;
  };
  const Case cases[] = {
      {"", true},
      {"abc", true},
      {"小明", true},
      {"\x81\x40\xFE\xFE\x81\x80", true},  // the lowest and highest pairs
      {"小明\xB0", false},                 // a lone lead byte at the end
      {"\xB0", false},
      {"a\x80" "b", false},                // 0x80 leads nothing
      {"\xFF\xA1", false},
      {"\xB0\x3F", false},                 // trail bytes start at 0x40
      {"\xB0\x7F", false},
      {"\xB0\xFF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(IsWellFormedGbk(c.text), c.wellFormed);
  }
}

}  // namespace
}  // namespace zelvor

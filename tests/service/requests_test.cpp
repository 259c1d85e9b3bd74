// Request handling at chosen moments in time, over a real SQLite file: what a list row says
// as its address ends, and how simulated visits add up, also across a delete.
#include <gtest/gtest.h>

#include <string>

#include "requests.h"
#include "service_harness.h"
#include "protocol/service_message.h"
#include "service_time.h"
#include "store.h"

namespace service {
namespace {

class RequestsAtTime : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(store_.Open(folder_.File("service.db"), error)) << error;
    settings_.passwordCost = {1, 8u << 10};  // the library's cheapest: records, not prices
  }
  std::string Ask(const std::string& text, std::int64_t now) {
    RequestOutcome out = HandleRequest(store_, settings_, session_, text, now);
    return out.answered ? out.reply : std::string("(no reply)");
  }

  servicetest::TempFolder folder_;
  Store store_;
  ServiceSettings settings_;
  Session session_;
};

// The seconds are Unix time; days begin at midnight in UTC+8. 1462255509 is the wall-clock
// 2016-05-03 14:05:09 there, so its day began 14:05:09 earlier.
TEST(ServiceTime, DaysBeginAtMidnightInUtcPlus8) {
  EXPECT_EQ(DayStart(1462255509), 1462255509 - (14 * 3600 + 5 * 60 + 9));
  EXPECT_EQ(DayStart(0), -8 * 3600);
  EXPECT_EQ(DayStart(-8 * 3600), -8 * 3600);
}

TEST_F(RequestsAtTime, RowsEndAndVisitsAddUp) {
  // One hour into a day (UTC+8), an address is added for one day.
  const std::int64_t added = DayStart(ServiceNow()) + 3600;
  const std::string end = std::to_string(added + kSecondsPerDay);
  ASSERT_EQ(Ask(zelvor::RegisterRequest("abc", "pw", "", "昵称"), added), "&用户注册っ成功");
  ASSERT_EQ(Ask(zelvor::LoginRequest("abc", "pw"), added), "&用户登陆っ成功っ昵称っ0っ0っ10");
  ASSERT_EQ(Ask(zelvor::AddAddressRequest("abc", "http://a.example/", end), added),
            "&添加网址っ添加成功");

  struct Moment {
    std::int64_t now;
    const char* status;
    const char* account;  // active, total, remaining
    const char* stats;    // users, pages, total visits, visits today
  };
  const Moment moments[] = {
      {added + 3600, "刷流中", "1っ1っ9", "1っ1っ60っ60"},
      // Next day, 00:30: 23 hours yesterday, half an hour today.
      {added + 23 * 3600 + 1800, "刷流中", "1っ1っ9", "1っ1っ1410っ30"},
      // Ended at 01:00 the next day; counted until then only.
      {added + 2 * kSecondsPerDay, "已结束", "0っ1っ10", "1っ1っ1440っ0"},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.now - added);
    std::vector<std::string> fields =
        zelvor::SplitText(Ask(zelvor::QueryListRequest("abc"), m.now), zelvor::kFieldSeparator);
    ASSERT_EQ(fields.size(), 3u);
    std::vector<std::string> columns = zelvor::SplitText(fields[2], zelvor::kColumnSeparator);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[1], "http://a.example/");
    EXPECT_EQ(columns[2], end);
    EXPECT_EQ(columns[3], "1天");
    EXPECT_EQ(columns[4], m.status);
    EXPECT_EQ(Ask(zelvor::QueryAccountRequest("abc"), m.now),
              std::string("&查询账号信息っ成功っ昵称っ") + m.account);
    EXPECT_EQ(Ask(zelvor::QueryStatsRequest(), m.now), std::string("&查询界面信息っ") + m.stats);
  }

  // Deleted on the next day at 00:30: its visits stay in the totals, today's included.
  std::vector<std::string> fields = zelvor::SplitText(
      Ask(zelvor::QueryListRequest("abc"), added), zelvor::kFieldSeparator);
  const std::string id = fields.at(2).substr(0, fields.at(2).find("ゅ"));
  const std::int64_t deleted = added + 23 * 3600 + 1800;
  ASSERT_EQ(Ask(zelvor::DeleteAddressRequest("http://a.example/", id, "abc"), deleted),
            "&删除网址っ成功");
  EXPECT_EQ(Ask(zelvor::QueryStatsRequest(), deleted), "&查询界面信息っ1っ0っ1410っ30");
  EXPECT_EQ(Ask(zelvor::QueryStatsRequest(), deleted + 3600), "&查询界面信息っ1っ0っ1410っ30");
  EXPECT_EQ(Ask(zelvor::QueryStatsRequest(), deleted + kSecondsPerDay),
            "&查询界面信息っ1っ0っ1410っ0");
  EXPECT_EQ(Ask(zelvor::QueryListRequest("abc"), deleted), "&查询离线网页っ离线网页信息っっ");
}

TEST_F(RequestsAtTime, OnlyAPasswordToCheckOrStoreWaitsForAHash) {
  const std::int64_t now = ServiceNow();
  ASSERT_EQ(Ask(zelvor::RegisterRequest("abc", "pw", "", ""), now), "&用户注册っ成功");
  struct Case {
    std::string request;
    bool waits;
    const char* reply;  // when it does not wait
  };
  const Case cases[] = {
      // A taken name is refused before any hashing.
      {zelvor::RegisterRequest("abc", "pw2", "", ""), false, "&用户注册っ帐号已被注册"},
      {zelvor::RegisterRequest("def", "pw", "", ""), true, ""},
      {zelvor::LoginRequest("nobody", "pw"), false, "&用户登陆っ帐号不存在"},
      {zelvor::LoginRequest("abc", "wrong"), true, ""},
      {zelvor::QueryStatsRequest(), false, "&查询界面信息っ1っ0っ0っ0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    RequestOutcome out = StartRequest(store_, settings_, session_, c.request, now);
    EXPECT_EQ(out.waitsForPassword, c.waits);
    if (!c.waits) {
      EXPECT_EQ(out.reply, c.reply);
    }
  }
}

// A lone lead byte at the end of a field, or bytes that are not GBK, mark a request the
// client did not build: it is refused, and nothing of it is stored or told in the log.
TEST_F(RequestsAtTime, FieldsThatAreNotWellFormedGbkAreRefused) {
  const std::int64_t now = ServiceNow();
  const std::string secret = "Secret-pw-7";
  struct Case {
    std::string request;
    const char* reply;  // "" for none
  };
  const Case cases[] = {
      // The nickname is the last field; its lone lead byte would end the login reply early.
      {zelvor::RegisterRequest("abc", secret, "a@example.com", "nick\xB0"),
       "&用户注册っ请求格式不正确"},
      // A lone lead byte swallows the separator: name and password become one field.
      {zelvor::RegisterRequest("abc\x81", secret, "a@example.com", ""),
       "&用户注册っ请求格式不正确"},
      {zelvor::RegisterRequest("abc", secret, "a\x80@example.com", ""), "&用户注册っ请求格式不正确"},
      {zelvor::LoginRequest("abc\x81", secret), "&用户登陆っ请求格式不正确"},
      {zelvor::LoginRequest("abc", secret + "\xFF"), "&用户登陆っ请求格式不正确"},
      {zelvor::AddAddressRequest("abc", "http://a.example/\xB0\x30", "1"), "&添加网址っ请求格式不正确"},
      {zelvor::HeartbeatRequest("abc\xB0"), ""},
      // A mangled separator: the whole text is one unknown command word.
      {"&用户登陆\xA4\x7F" "abc\xA4\x7F" + secret, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.request));
    RequestOutcome out = HandleRequest(store_, settings_, session_, c.request, now);
    EXPECT_EQ(out.answered ? out.reply : "", c.reply);
    EXPECT_EQ(out.logLine.find(secret), std::string::npos) << out.logLine;
    EXPECT_EQ(out.logLine.find("abc"), std::string::npos) << out.logLine;
  }
  EXPECT_EQ(Ask(zelvor::QueryStatsRequest(), now), "&查询界面信息っ0っ0っ0っ0");
}

// The list holds the working addresses and, of the ended ones, as many as the quota, the
// latest to end; older ended ones go, and their visits stay in the totals.
TEST_F(RequestsAtTime, EndedAddressesBeyondTheQuotaLeaveTheList) {
  settings_.quota = 2;
  const std::int64_t t0 = DayStart(ServiceNow()) + 3600;
  ASSERT_EQ(Ask(zelvor::RegisterRequest("abc", "pw", "", ""), t0), "&用户注册っ成功");
  ASSERT_EQ(Ask(zelvor::LoginRequest("abc", "pw"), t0).rfind("&用户登陆っ成功", 0), 0u);
  struct Add {
    std::int64_t at, end;
  };
  // Ends at 10, 20, 40 and 30 minutes; never more than two working at once.
  for (Add a : {Add{t0, t0 + 600}, Add{t0, t0 + 1200}, Add{t0 + 700, t0 + 2400},
                Add{t0 + 1300, t0 + 1800}}) {
    ASSERT_EQ(Ask(zelvor::AddAddressRequest("abc", "http://" + std::to_string(a.end - t0) + "/",
                                            std::to_string(a.end)),
                  a.at),
              "&添加网址っ添加成功");
  }
  const std::int64_t later = t0 + 3000;  // all four ended
  const std::string stats = Ask(zelvor::QueryStatsRequest(), later);
  EXPECT_EQ(stats, "&查询界面信息っ1っ4っ" + std::to_string((600 + 1200 + 1700 + 500) / 60) + "っ" +
                       std::to_string((600 + 1200 + 1700 + 500) / 60));
  std::vector<std::string> fields =
      zelvor::SplitText(Ask(zelvor::QueryListRequest("abc"), later), zelvor::kFieldSeparator);
  ASSERT_EQ(fields.size(), 3u);
  std::vector<std::string> addresses;
  for (const std::string& row : zelvor::SplitText(fields[2], zelvor::kRowSeparator)) {
    addresses.push_back(zelvor::SplitText(row, zelvor::kColumnSeparator).at(1));
  }
  EXPECT_EQ(addresses, (std::vector<std::string>{"http://2400/", "http://1800/"}));
  std::string after = stats;
  after.replace(after.find("っ4っ"), 5, "っ2っ");
  EXPECT_EQ(Ask(zelvor::QueryStatsRequest(), later), after);
  EXPECT_EQ(Ask(zelvor::QueryAccountRequest("abc"), later), "&查询账号信息っ成功っabcっ0っ2っ2");
}

}  // namespace
}  // namespace service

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

}  // namespace
}  // namespace service

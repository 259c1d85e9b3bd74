// The real service binary over real loopback sockets and a real SQLite file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "service_harness.h"
#include "protocol/service_message.h"
#include "service_time.h"

namespace servicetest {
namespace {

std::string EndInDays(int days) {
  return std::to_string(service::ServiceNow() + days * service::kSecondsPerDay);
}

class ServiceTest : public ::testing::Test {
 protected:
  void StartService(const std::vector<std::string>& args = {}) {
    ASSERT_TRUE(service_.Start(Database(), LogFile(), args));
  }
  std::string Database() const { return folder_.File("service.db"); }
  std::string LogFile() const { return folder_.File("service.log"); }

  void Connect(WireClient& client) { ASSERT_TRUE(client.Connect(service_.Port())); }
  // A connection on which `account` has registered and logged in.
  void ConnectAs(WireClient& client, const std::string& account,
                 const std::string& password = "pw") {
    Connect(client);
    ASSERT_EQ(client.Ask(Register(account, password)), "&用户注册っ成功");
    ASSERT_EQ(client.Ask(Login(account, password)).rfind("&用户登陆っ成功", 0), 0u);
  }
  // The rows of the account's list, each split into its columns.
  std::vector<std::vector<std::string>> ListRows(WireClient& client, const std::string& account) {
    std::vector<std::string> fields =
        zelvor::SplitText(client.Ask(zelvor::QueryListRequest(account)), zelvor::kFieldSeparator);
    std::vector<std::vector<std::string>> rows;
    EXPECT_GE(fields.size(), 3u);
    if (fields.size() < 3) return rows;
    EXPECT_EQ(fields[1], "离线网页信息");
    for (const std::string& row : zelvor::SplitText(fields[2], zelvor::kRowSeparator)) {
      rows.push_back(zelvor::SplitText(row, zelvor::kColumnSeparator));
    }
    return rows;
  }
  void ExpectServiceAnswers() {
    ASSERT_TRUE(service_.IsRunning());
    WireClient fresh;
    Connect(fresh);
    EXPECT_EQ(fresh.Ask(zelvor::QueryStatsRequest()).rfind("&查询界面信息っ", 0), 0u);
  }

  TempFolder folder_;
  ServiceProcess service_;
};

// One connection's conversation; a step with no expected reply must get none, which the
// following step's reply shows.
// Lines of the service's log so far.
std::vector<std::string> LogLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Waits until the log holds a line with `text`.
bool WaitForLogLine(const std::string& file, const std::string& text, int timeoutMs = 10000) {
  for (int waited = 0; waited <= timeoutMs; waited += 20) {
    for (const std::string& line : LogLines(file)) {
      if (line.find(text) != std::string::npos) return true;
    }
    usleep(20 * 1000);
  }
  return false;
}

TEST_F(ServiceTest, AnswersEachRequestAndRefusesWithItsCommandWord) {
  StartService();
  struct Step {
    std::string request;
    std::string reply;
  };
  const Step steps[] = {
      {"&查询界面信息", "&查询界面信息っ0っ0っ0っ0"},
      {Register("abc", "pw", "abc@example.com", "小明"), "&用户注册っ成功"},
      {Register("abc", "other"), "&用户注册っ帐号已被注册"},
      {Register("", "pw"), "&用户注册っ帐号不能为空"},
      {Register("def", ""), "&用户注册っ密码不能为空"},
      {Register(std::string(65, 'x'), "pw"), "&用户注册っ输入内容过长"},
      {Login("nobody", "pw"), "&用户登陆っ帐号不存在"},
      {Login("abc", "wrong"), "&用户登陆っ密码错误"},
      {zelvor::QueryListRequest("abc"), "&查询离线网页っ请先登录"},
      {zelvor::QueryAccountRequest("abc"), "&查询账号信息っ请先登录"},
      {zelvor::AddAddressRequest("abc", "http://a.example/", EndInDays(1)), "&添加网址っ请先登录"},
      {zelvor::DeleteAddressRequest("", "1", "abc"), "&删除网址っ请先登录"},
      {zelvor::HeartbeatRequest("abc"), ""},
      {"&无此命令っabc", ""},
      {Login("abc", "pw"), "&用户登陆っ成功っ小明っ0っ0っ10"},
      {zelvor::QueryListRequest("abc"), "&查询离线网页っ离线网页信息っっ"},
      {zelvor::QueryAccountRequest("abc"), "&查询账号信息っ成功っ小明っ0っ0っ10"},
      // Logged in as abc: nothing may be done in another account's name.
      {zelvor::QueryListRequest("def"), "&查询离线网页っ请先登录"},
      {zelvor::QueryAccountRequest("def"), "&查询账号信息っ请先登录"},
      {zelvor::AddAddressRequest("def", "http://a.example/", EndInDays(1)), "&添加网址っ请先登录"},
      {zelvor::HeartbeatRequest("abc"), ""},
      {zelvor::AddAddressRequest("abc", "http://a.example/", EndInDays(1)), "&添加网址っ添加成功"},
      {zelvor::QueryAccountRequest("abc"), "&查询账号信息っ成功っ小明っ1っ1っ9"},
      {"&查询界面信息", "&查询界面信息っ1っ1っ0っ0"},
  };
  WireClient client;
  Connect(client);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    ASSERT_TRUE(client.SendRequest(steps[i].request));
    if (steps[i].reply.empty()) continue;
    std::string reply;
    ASSERT_TRUE(client.Receive(reply));
    EXPECT_EQ(reply, steps[i].reply);
  }
}

TEST_F(ServiceTest, AddRefusalsQuotaListAndDelete) {
  StartService({"--quota", "2"});
  WireClient client;
  ConnectAs(client, "abc");
  struct Refusal {
    std::string address;
    std::string end;
    std::string reply;
  };
  const Refusal refusals[] = {
      {"", EndInDays(1), "&添加网址っ网址不能为空"},
      {"http://a.example/ゅx", EndInDays(1), "&添加网址っ网址格式不正确"},
      {"http://a.example/\r\nx", EndInDays(1), "&添加网址っ网址格式不正确"},
      {"http://a.example/っx", EndInDays(1), "&添加网址っ网址格式不正确"},
      {std::string(1025, 'a'), EndInDays(1), "&添加网址っ输入内容过长"},
      {"http://a.example/", EndInDays(-1), "&添加网址っ结束时间不正确"},
      // What the client sends for a date it could not build.
      {"http://a.example/", "-59011459200", "&添加网址っ结束时间不正确"},
      {"http://a.example/", "1e9", "&添加网址っ结束时间不正确"},
      {"http://a.example/", "", "&添加网址っ结束时间不正确"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.address.substr(0, 40) + " / " + r.end);
    EXPECT_EQ(client.Ask(zelvor::AddAddressRequest("abc", r.address, r.end)), r.reply);
  }

  const std::string end1 = EndInDays(1), end3 = EndInDays(3);
  EXPECT_EQ(client.Ask(zelvor::AddAddressRequest("abc", "http://one.example/", end1)),
            "&添加网址っ添加成功");
  EXPECT_EQ(client.Ask(zelvor::AddAddressRequest("abc", "http://三.example/", end3)),
            "&添加网址っ添加成功");
  EXPECT_EQ(client.Ask(zelvor::AddAddressRequest("abc", "http://four.example/", end3)),
            "&添加网址っ离线数量已满");
  EXPECT_EQ(client.Ask(zelvor::QueryAccountRequest("abc")), "&查询账号信息っ成功っabcっ2っ2っ0");

  auto rows = ListRows(client, "abc");
  ASSERT_EQ(rows.size(), 2u);
  const std::vector<std::string> expected[] = {
      {rows[0][0], "http://one.example/", end1, "1天", "刷流中"},
      {rows[1][0], "http://三.example/", end3, "3天", "刷流中"},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(rows[i], expected[i]);
    // Identifiers are plain decimal numbers, which the client shows as dates but sends back
    // as they came.
    EXPECT_EQ(rows[i][0].find_first_not_of("0123456789"), std::string::npos);
  }
  EXPECT_NE(rows[0][0], rows[1][0]);

  for (const std::string& unknown : {std::string("999"), std::string(""), "W" + rows[0][0], "0" + rows[0][0],
                                     "-" + rows[0][0], rows[0][0] + "0"}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(client.Ask(zelvor::DeleteAddressRequest("http://one.example/", unknown, "abc")),
              "&删除网址っ网址ID不存在");
  }
  EXPECT_EQ(client.Ask(zelvor::DeleteAddressRequest("http://one.example/", rows[0][0], "abc")),
            "&删除网址っ成功");
  EXPECT_EQ(client.Ask(zelvor::DeleteAddressRequest("http://one.example/", rows[0][0], "abc")),
            "&删除网址っ网址ID不存在");
  auto left = ListRows(client, "abc");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], expected[1]);
  EXPECT_EQ(client.Ask(zelvor::QueryAccountRequest("abc")), "&查询账号信息っ成功っabcっ1っ1っ1");
}

TEST_F(ServiceTest, AnotherAccountsAddressCannotBeDeleted) {
  StartService();
  WireClient owner, other;
  ConnectAs(owner, "owner");
  ConnectAs(other, "other");
  ASSERT_EQ(owner.Ask(zelvor::AddAddressRequest("owner", "http://a.example/", EndInDays(2))),
            "&添加网址っ添加成功");
  auto rows = ListRows(owner, "owner");
  ASSERT_EQ(rows.size(), 1u);
  const std::string id = rows[0][0];

  EXPECT_EQ(other.Ask(zelvor::DeleteAddressRequest("http://a.example/", id, "other")),
            "&删除网址っ网址ID不存在");
  EXPECT_EQ(other.Ask(zelvor::DeleteAddressRequest("http://a.example/", id, "owner")),
            "&删除网址っ请先登录");
  EXPECT_EQ(ListRows(owner, "owner").size(), 1u);
}

TEST_F(ServiceTest, LongListTravelsInSeveralChunks) {
  StartService({"--quota", "12"});
  WireClient client;
  ConnectAs(client, "abc");
  const std::string address = "http://long.example/" + std::string(1000, 'p');
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(client.Ask(zelvor::AddAddressRequest("abc", address, EndInDays(1))),
              "&添加网址っ添加成功");
  }
  auto rows = ListRows(client, "abc");
  ASSERT_EQ(rows.size(), 12u);
  for (const auto& row : rows) EXPECT_EQ(row.at(1), address);
}

TEST_F(ServiceTest, DataSurvivesARestart) {
  StartService();
  {
    WireClient client;
    ConnectAs(client, "abc", "secret");
    ASSERT_EQ(client.Ask(zelvor::AddAddressRequest("abc", "http://a.example/", EndInDays(2))),
              "&添加网址っ添加成功");
  }
  ASSERT_EQ(service_.Stop(), 0);  // a graceful stop exits normally

  StartService();
  WireClient client;
  Connect(client);
  EXPECT_EQ(client.Ask(Login("abc", "wrong")), "&用户登陆っ密码错误");
  EXPECT_EQ(client.Ask(Login("abc", "secret")), "&用户登陆っ成功っabcっ1っ1っ9");
  auto rows = ListRows(client, "abc");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(1), "http://a.example/");
  EXPECT_EQ(client.Ask(zelvor::QueryStatsRequest()).rfind("&查询界面信息っ1っ1っ", 0), 0u);
}

TEST_F(ServiceTest, PasswordsAreNeitherStoredNorLoggedInClear) {
  const std::string password = "Zq7-clear-text-password";
  StartService();
  {
    WireClient first, second;
    ConnectAs(first, "first", password);
    ConnectAs(second, "second", password);
    EXPECT_EQ(second.Ask(Login("first", password + "x")), "&用户登陆っ密码错误");
    // What a broken or hostile client might send, the password inside each: a name whose
    // lone lead byte swallows the separator, a mangled separator, a bare password.
    WireClient third;
    Connect(third);
    for (const std::string& text :
         {Register("third\x81", password, "t@example.com"), Login("first\x81", password),
          "&用户登陆\xA4\x7F" "first\xA4\x7F" + password, password}) {
      ASSERT_TRUE(third.SendRequest(text));
    }
    ASSERT_TRUE(third.SendRequest(zelvor::QueryStatsRequest()));
    std::string reply;
    while (third.Receive(reply) && reply.rfind("&查询界面信息", 0) != 0) {
      EXPECT_NE(reply.find("请求格式不正确"), std::string::npos) << reply;
    }
    EXPECT_EQ(reply.rfind("&查询界面信息っ2っ", 0), 0u);
  }
  ASSERT_EQ(service_.Stop(), 0);

  // The database, its journal and the log all sit in the folder.
  EXPECT_EQ(ReadAllFiles(folder_.Path()).find(password), std::string::npos);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT password FROM accounts ORDER BY id", -1, &s, nullptr),
            SQLITE_OK);
  std::vector<std::string> records;
  while (sqlite3_step(s) == SQLITE_ROW) {
    records.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].rfind("$argon2id$", 0), 0u);
  // Salted: the same password gives different records.
  EXPECT_NE(records[0], records[1]);
}

TEST_F(ServiceTest, HeartbeatRecordsLastSeenWithoutReply) {
  StartService();
  WireClient client, stranger;
  ConnectAs(client, "abc");
  ConnectAs(stranger, "def");
  ASSERT_TRUE(client.SendRequest(zelvor::HeartbeatRequest("abc")));
  ASSERT_TRUE(client.SendRequest(zelvor::HeartbeatRequest("def")));  // not abc's to send
  std::string reply;
  EXPECT_FALSE(client.Receive(reply, 300));
  // A later request on the same connection is answered first: the heartbeat got no reply.
  EXPECT_EQ(client.Ask(zelvor::QueryStatsRequest()).rfind("&查询界面信息", 0), 0u);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT last_seen IS NOT NULL FROM accounts ORDER BY id",
                               -1, &s, nullptr),
            SQLITE_OK);
  std::vector<int> seen;
  while (sqlite3_step(s) == SQLITE_ROW) seen.push_back(sqlite3_column_int(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(ServiceTest, ClosesOnCloseNoticeAndOnBytesAfterAChunk) {
  StartService();
  {
    WireClient client;
    Connect(client);
    ASSERT_TRUE(client.SendRaw(zelvor::EncodeMessage("0011", "")));
    EXPECT_TRUE(client.WaitClosedByService());
  }
  {
    // The request before the garbage is still answered.
    WireClient client;
    Connect(client);
    ASSERT_TRUE(client.SendRaw(zelvor::EncodeMessage("0011", zelvor::QueryStatsRequest()) +
                               "GARBAGE!"));
    std::string reply;
    ASSERT_TRUE(client.Receive(reply));
    EXPECT_EQ(reply.rfind("&查询界面信息", 0), 0u);
    EXPECT_TRUE(client.WaitClosedByService());
  }
  ExpectServiceAnswers();
}

TEST_F(ServiceTest, SurvivesHostileBytesAndAbruptDisconnects) {
  StartService();
  std::string random(4096, '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = char((i * 2654435761u) >> 13);
  const std::string request = zelvor::EncodeMessage("0011", zelvor::QueryStatsRequest());
  const std::string cases[] = {
      random,
      std::string("EMSG0011\x22\0\0", 11),                 // header cut short
      request.substr(0, request.size() - 5),                // chunk cut short
      ChunkHeader("0011", 34, 0, 0xFFFFFFFFu) + "<Msg0011>",  // huge chunk length
      ChunkHeader("0011", 0xFFFFFFFFu, 0, 34) + request.substr(20),  // huge total
      ChunkHeader("0011", 0, 0, 0),
      ChunkHeader("0011", 40, 7, 20) + "<Msg0011>99999999999",  // stray piece of a message
      zelvor::EncodeMessage("0011", "") + request,  // close notice, then more
      zelvor::CutIntoChunks("0011", "<Msg0011>99999999999999999999</Msg0011>x"),
      zelvor::CutIntoChunks("0011", "<Msg0011>1x</Msg0011>&"),
      zelvor::EncodeMessage("0011", std::string("\0\0\0", 3)),
      zelvor::EncodeMessage("0011", "&用户登陆っ\xA4"),  // lone lead byte at the end
      zelvor::EncodeMessage("0011", std::string(3000, '\xA4')),
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    for (bool abort : {false, true}) {
      WireClient client;
      Connect(client);
      client.SendRaw(cases[i]);
      if (abort) client.Abort();
    }
    ExpectServiceAnswers();
  }
}

TEST_F(ServiceTest, ClosesAConnectionThatNeverFinishesAMessage) {
  StartService();
  WireClient client;
  Connect(client);
  // Valid chunks of a message declared at the largest size the framing allows.
  const unsigned total = unsigned(zelvor::kMaxFramedMessage);
  const std::string piece(zelvor::kMaxChunkData, 'x');
  bool closed = false;
  for (unsigned index = 0; index < 64 && !closed; ++index) {
    closed = !client.SendRaw(ChunkHeader("0011", total, index, unsigned(piece.size())) + piece);
  }
  EXPECT_TRUE(closed || client.WaitClosedByService());
  ExpectServiceAnswers();
}

// Connections that say nothing cannot keep a client out: at the limit, a newcomer is served
// and the connection that has gone longest without a request is closed, though not one
// that has logged in while others have not.
TEST_F(ServiceTest, AtItsLimitANewcomerDisplacesTheConnectionIdleLongest) {
  StartService();
  constexpr int kLimit = 256, kNewcomers = 44;
  std::vector<WireClient> clients(kLimit + kNewcomers);
  ConnectAs(clients[0], "abc");  // idle longest of all, but logged in
  // One after another, so that each earlier one has been idle longer.
  for (int i = 1; i < kLimit + kNewcomers; ++i) {
    Connect(clients[i]);
    ASSERT_EQ(clients[i].Ask(zelvor::QueryStatsRequest()), "&查询界面信息っ1っ0っ0っ0") << i;
  }
  for (int i = 1; i <= kNewcomers; ++i) ASSERT_TRUE(clients[i].WaitClosedByService()) << i;
  EXPECT_EQ(clients[0].Ask(zelvor::QueryAccountRequest("abc")), "&查询账号信息っ成功っabcっ0っ0っ10");
  for (int i = kNewcomers + 1; i < kLimit + kNewcomers; ++i) {
    EXPECT_EQ(clients[i].Ask(zelvor::QueryStatsRequest()), "&查询界面信息っ1っ0っ0っ0") << i;
  }
}

// Logins hash their passwords off the loop: while one connection's burst of logins is being
// checked, another connection is answered at once, and each connection's replies keep the
// order of its requests.
TEST_F(ServiceTest, PasswordHashesDoNotHoldUpOtherConnections) {
  StartService();
  WireClient flooder, other;
  ConnectAs(flooder, "abc", "pw");
  Connect(other);
  std::vector<std::string> expected;
  std::string burst;
  for (int i = 0; i < 20; ++i) {
    const bool right = i % 2 == 1;
    ASSERT_TRUE(flooder.SendRequest(Login("abc", right ? "pw" : "wrong")));
    expected.push_back(right ? "&用户登陆っ成功" : "&用户登陆っ密码错误");
    if (i % 5 == 4) {
      ASSERT_TRUE(flooder.SendRequest(zelvor::QueryStatsRequest()));
      expected.push_back("&查询界面信息っ1っ");
    }
  }
  std::vector<std::string> replies(1);
  ASSERT_TRUE(flooder.Receive(replies[0]));  // the service is at work on the burst now
  EXPECT_EQ(other.Ask(zelvor::QueryStatsRequest()), "&查询界面信息っ1っ0っ0っ0");
  // Only what the service had written by the time it answered the other connection.
  for (std::string reply; flooder.Receive(reply, 0);) replies.push_back(reply);
  EXPECT_LT(replies.size(), expected.size() / 2);
  for (std::string reply; replies.size() < expected.size() && flooder.Receive(reply);) {
    replies.push_back(reply);
  }
  ASSERT_EQ(replies.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(replies[i].rfind(expected[i], 0), 0u) << i << ": " << replies[i];
  }
}

// A connection that asks and never reads gets no further answers once 64 KiB of replies
// wait for it, and is closed when they keep waiting; the others are served meanwhile.
TEST_F(ServiceTest, AConnectionThatLeavesItsRepliesUnreadIsStoppedThenClosed) {
  StartService({"--quota", "12", "--backlog-seconds", "1"});
  WireClient owner, sink;
  ConnectAs(owner, "abc");
  const std::string address = "http://long.example/" + std::string(1000, 'p');
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(owner.Ask(zelvor::AddAddressRequest("abc", address, EndInDays(1))),
              "&添加网址っ添加成功");
  }
  Connect(sink);
  // A small window of its own, so that what the sockets hold does not depend on the system.
  const int window = 16 * 1024;
  ASSERT_EQ(setsockopt(sink.Fd(), SOL_SOCKET, SO_RCVBUF, &window, sizeof window), 0);
  ASSERT_EQ(sink.Ask(Login("abc", "pw")).rfind("&用户登陆っ成功", 0), 0u);
  // About 12 KB of reply each: 25 MB in all, far beyond what the sockets hold.
  constexpr int kQueries = 2000;
  std::string burst;
  for (int i = 0; i < kQueries; ++i) {
    burst += zelvor::EncodeMessage(zelvor::MessageNumberText(11 + i % 9000),
                                   zelvor::QueryListRequest("abc"));
  }
  ASSERT_TRUE(sink.SendRaw(burst));
  ASSERT_TRUE(WaitForLogLine(LogFile(), "replies not read"));
  EXPECT_EQ(ListRows(owner, "abc").size(), 12u);
  // The bound and the socket buffers: some tens of replies, not thousands.
  long answered = -1;
  const std::regex closeLine(R"(, (\d+) answered.*replies not read)");
  for (const std::string& line : LogLines(LogFile())) {
    std::smatch m;
    if (std::regex_search(line, m, closeLine)) answered = std::stol(m[1]);
  }
  EXPECT_GT(answered, 1);
  EXPECT_LT(answered, 100);
}

TEST_F(ServiceTest, SilentAndUnfinishedConnectionsAreClosedAtTheirDeadlines) {
  StartService({"--idle-seconds", "3", "--message-seconds", "1"});
  WireClient silent, slow, talker;
  Connect(silent);
  Connect(slow);
  Connect(talker);
  const std::string request = zelvor::EncodeMessage("0011", zelvor::QueryStatsRequest());
  ASSERT_TRUE(slow.SendRaw(request.substr(0, 30)));
  EXPECT_TRUE(slow.WaitClosedByService());
  // Each request starts the idle time anew.
  EXPECT_EQ(talker.Ask(zelvor::QueryStatsRequest()).rfind("&查询界面信息っ", 0), 0u);
  EXPECT_TRUE(silent.WaitClosedByService());
  EXPECT_EQ(talker.Ask(zelvor::QueryStatsRequest()).rfind("&查询界面信息っ", 0), 0u);
  EXPECT_TRUE(WaitForLogLine(LogFile(), "message not finished in time"));
  EXPECT_TRUE(WaitForLogLine(LogFile(), "idle too long"));
}

// A record of the older PBKDF2 kind (the RFC 7914 vector for "password" and "salt") still
// lets its account in, and is replaced by an Argon2id record at that login.
TEST_F(ServiceTest, OlderPasswordRecordsVerifyAndAreRenewedAtLogin) {
  StartService();
  {
    WireClient client;
    Connect(client);
    ASSERT_EQ(client.Ask(Register("abc", "anything")), "&用户注册っ成功");
  }
  ASSERT_EQ(service_.Stop(), 0);
  const std::string older =
      "pbkdf2-sha256$4096$73616c74$"
      "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";
  auto record = [this](const char* update) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      if (update) sqlite3_exec(db, update, nullptr, nullptr, nullptr);
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, "SELECT password FROM accounts", -1, &s, nullptr);
      if (sqlite3_step(s) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      }
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
  };
  ASSERT_EQ(record(("UPDATE accounts SET password = '" + older + "'").c_str()), older);

  StartService();
  WireClient client;
  Connect(client);
  EXPECT_EQ(client.Ask(Login("abc", "anything")), "&用户登陆っ密码错误");
  EXPECT_EQ(record(nullptr), older);  // a failed login changes nothing
  EXPECT_EQ(client.Ask(Login("abc", "password")).rfind("&用户登陆っ成功", 0), 0u);
  const std::string renewed = record(nullptr);
  EXPECT_EQ(renewed.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(client.Ask(Login("abc", "password")).rfind("&用户登陆っ成功", 0), 0u);
  EXPECT_EQ(client.Ask(Login("abc", "anything")), "&用户登陆っ密码错误");
  EXPECT_EQ(record(nullptr), renewed);  // renewed once, not at every login
}

// One line per connection, and a peer's refusals thinned out: a thousand refused logins
// from one address over ten connections leave a few dozen lines, not a thousand.
TEST_F(ServiceTest, RefusalsFromOnePeerLogABoundedNumberOfLines) {
  StartService();
  const std::size_t before = LogLines(LogFile()).size();
  for (int c = 0; c < 10; ++c) {
    WireClient client;
    Connect(client);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(client.SendRequest(Login("nobody", "pw")));
    std::string reply;
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(client.Receive(reply));
      ASSERT_EQ(reply, "&用户登陆っ帐号不存在");
    }
  }
  ASSERT_TRUE(WaitForLogLine(LogFile(), ", 100 refused"));
  // Every connection has closed; their lines are written as the service notices.
  for (int waited = 0; waited < 5000; waited += 20) {
    std::vector<std::string> lines = LogLines(LogFile());
    std::size_t closes = 0;
    for (const std::string& line : lines) closes += line.find(" close 127.0.0.1:") != std::string::npos;
    if (closes == 10) break;
    usleep(20 * 1000);
  }
  const std::size_t written = LogLines(LogFile()).size() - before;
  EXPECT_GE(written, 10u);
  EXPECT_LE(written, 30u);
}

}  // namespace
}  // namespace servicetest

// The connection against a real peer on loopback. The peer is written here with the same
// socket layer, in blocking mode, acting as the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <windows.h>
#include <tlhelp32.h>
#else
#include <dirent.h>
#include <sys/socket.h>
#endif

#include "protocol/framing.h"
#include "net/service_client.h"
#include "protocol/service_message.h"
#include "net/socket_layer.h"

namespace zelvor {
namespace {

// Only guards against a hang; no test waits this long when things work.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr int kPatienceMs = 20000;

// Polls a condition that no event announces, until it holds or patience runs out.
template <typename Condition>
bool WaitUntil(Condition holds) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Threads of this process, or -1 when they cannot be counted.
int ThreadCount() {
  int count = 0;
#ifdef _WIN32
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
#else
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return -1;
  while (const dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
#endif
  return count;
}

struct Seen {
  int kind;            // as EventKind reported it inside the routine
  bool tookData;       // what TakeData returned
  std::string payload;
  std::string number;
};

// Records every event the way the application's routine would read it.
class EventLog {
 public:
  ServiceEventRoutine Routine(bool disconnectOnData = false) {
    return [this, disconnectOnData](ServiceClient& client, const ServiceEvent& event) {
      Seen seen{client.EventKind(&event), false, "untouched", event.number};
      seen.tookData = client.TakeData(&event, seen.payload);
      if (disconnectOnData && seen.kind == 1) client.Disconnect();
      std::lock_guard<std::mutex> lock(lock_);
      seen_.push_back(seen);
      changed_.notify_all();
    };
  }
  std::vector<Seen> WaitFor(std::size_t count) {
    std::unique_lock<std::mutex> lock(lock_);
    changed_.wait_for(lock, kPatience, [&] { return seen_.size() >= count; });
    return seen_;
  }
  std::vector<Seen> Now() {
    std::lock_guard<std::mutex> lock(lock_);
    return seen_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Seen> seen_;
};

class ServiceClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SocketLayerStart());
    listener_ = ListenTcp("127.0.0.1", 0, &port_);
    ASSERT_NE(listener_, kNoSocket);
  }
  void TearDown() override {
    CloseSocket(peer_);
    CloseSocket(listener_);
    SocketLayerStop();
  }

  // Connections accepted from now on take in only a few kilobytes while the peer does not
  // read, so that the client's writes are cut short early.
  void ShrinkPeerBuffer() {
    const int size = 4096;
    ASSERT_EQ(setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&size), sizeof size), 0);
  }

  // Connects `client` and accepts its connection as the peer.
  void ConnectAndAccept(ServiceClient& client, EventLog& log, bool disconnectOnData = false) {
    ASSERT_TRUE(client.Connect(port_, "127.0.0.1", log.Routine(disconnectOnData)));
    CloseSocket(peer_);
    peer_ = AcceptOne(listener_, kPatienceMs);
    ASSERT_NE(peer_, kNoSocket);
  }

  void PeerWrite(const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const long n = SendSome(peer_, bytes.data() + at, bytes.size() - at);
      ASSERT_GT(n, 0);
      at += static_cast<std::size_t>(n);
    }
  }

  // Exactly `size` bytes from the client, or what came before it stopped.
  std::string PeerRead(std::size_t size) {
    std::string got;
    char buffer[4096];
    while (got.size() < size && WaitReadable(peer_, kPatienceMs) == WaitResult::kReady) {
      const long n = ReceiveSome(peer_, buffer, std::min(sizeof buffer, size - got.size()));
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  // True when the client's side of the connection has been closed.
  bool PeerSeesClose() {
    char byte;
    return WaitReadable(peer_, kPatienceMs) == WaitResult::kReady &&
           ReceiveSome(peer_, &byte, 1) <= 0;
  }

  SocketHandle listener_ = kNoSocket;
  SocketHandle peer_ = kNoSocket;
  int port_ = 0;
};

TEST_F(ServiceClientTest, RequestGoesOutFramedAndRepliesComeBackInOrder) {
  EventLog log;
  ServiceClient client;
  ConnectAndAccept(client, log);
  ASSERT_TRUE(client.Send(QueryStatsRequest()));
  const std::string expected(
      "EMSG0011\x22\0\0\0\0\0\0\0\x22\0\0\0<Msg0011>13</Msg0011>"
      "\x26\xB2\xE9\xD1\xAF\xBD\xE7\xC3\xE6\xD0\xC5\xCF\xA2",
      54);
  EXPECT_EQ(PeerRead(54), expected);

  const std::string big(30000, 'z');  // four chunks, written in two uneven pieces
  const std::string wire = EncodeMessage("0042", "&查询界面信息っ1っ2っ3っ4") +
                           EncodeMessage("0043", big);
  PeerWrite(wire.substr(0, 9000));
  PeerWrite(wire.substr(9000));
  const std::vector<Seen> seen = log.WaitFor(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, 1);
  EXPECT_TRUE(seen[0].tookData);
  EXPECT_EQ(seen[0].payload, "&查询界面信息っ1っ2っ3っ4");
  EXPECT_EQ(seen[0].number, "0042");
  EXPECT_EQ(seen[1].payload, big);
  EXPECT_EQ(seen[1].number, "0043");

  // Leaving on our own raises no connection-lost event, and nothing more can be queued.
  client.Disconnect();
  EXPECT_FALSE(client.IsConnected());
  EXPECT_FALSE(client.Send("late"));
  EXPECT_TRUE(PeerSeesClose());
  EXPECT_EQ(log.Now().size(), 2u);
}

TEST_F(ServiceClientTest, ExactlyOneLostEventWhenTheConnectionEnds) {
  struct Case { const char* what; std::string after; bool closePeer; };
  const Case cases[] = {
      {"the service closes", "", true},
      {"a close notice", EncodeMessage("0050", ""), false},
      {"a close notice followed by more", EncodeMessage("0050", "") + EncodeMessage("0051", "x"),
       false},
      {"garbage after a chunk", std::string(40, '#'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventLog log;
    ServiceClient client;
    ConnectAndAccept(client, log);
    PeerWrite(EncodeMessage("0010", "before") + c.after);
    if (c.closePeer) {
      CloseSocket(peer_);
      peer_ = kNoSocket;
    }
    const std::vector<Seen> seen = log.WaitFor(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].payload, "before");
    EXPECT_EQ(seen[1].kind, 0);
    EXPECT_FALSE(seen[1].tookData);
    EXPECT_EQ(seen[1].payload, "untouched");
    // The loss alone stops the client and closes its side; nobody calls Disconnect here.
    ASSERT_TRUE(WaitUntil([&] { return !client.IsConnected(); }));
    EXPECT_FALSE(client.Send("late"));
    if (!c.closePeer) {
      EXPECT_TRUE(PeerSeesClose());
    }
    EXPECT_EQ(log.Now().size(), 2u);
  }
}

// More than the socket takes at once while the peer reads nothing: what it did not take
// still goes out, whole and before the message sent after it. Until then the connection has
// needed no send thread (each one costs its stack), and only then does one start.
TEST_F(ServiceClientTest, AMessageTheSocketTakesInPartsGoesOutWholeAndFirst) {
  EventLog log;
  ServiceClient client;
  const int threads = ThreadCount();
  ConnectAndAccept(client, log);
  EXPECT_EQ(ThreadCount(), threads + 1) << "the receive thread only";
  const std::string big(16 << 20, 'b');
  ASSERT_TRUE(client.Send(big));
  EXPECT_EQ(ThreadCount(), threads + 2) << "and now a send thread";
  ASSERT_TRUE(client.Send("after"));
  const std::string expected = EncodeMessage("0011", big) + EncodeMessage("0012", "after");
  const std::string got = PeerRead(expected.size());
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

// The UI thread's heartbeat and the reply thread's requests at once, some too big for the
// socket to take in one write: every message reaches the peer whole, once, with the numbers
// following one another from 0011.
TEST_F(ServiceClientTest, TwoThreadsSendingAtOnceEachMessageGoesOutWholeAndNumbered) {
  EventLog log;
  ServiceClient client;
  ShrinkPeerBuffer();
  ConnectAndAccept(client, log);
  constexpr int kEach = 1000;
  std::vector<std::string> heartbeats, requests;
  for (int i = 0; i < kEach; ++i) {
    // Now and then a long address to add, which the socket takes in pieces.
    heartbeats.push_back(i % 10 == 5 ? AddAddressRequest("u", std::string(30000, 'w') + std::to_string(i), "1")
                                     : HeartbeatRequest("h" + std::to_string(i)));
    requests.push_back("r" + std::to_string(i) + std::string(i % 10 == 0 ? 30000 : 100, 'r'));
  }
  std::size_t expectedBytes = 0;
  for (int i = 0; i < kEach; ++i)
    expectedBytes += EncodeMessage("0000", heartbeats[i]).size() + EncodeMessage("0000", requests[i]).size();

  std::vector<ReceivedMessage> messages;
  ChunkReceiver::Status status = ChunkReceiver::Status::kOk;
  std::thread peer([&] {
    ChunkReceiver receiver;
    std::vector<char> buffer(1 << 16);
    std::size_t got = 0;
    while (got < expectedBytes && status == ChunkReceiver::Status::kOk &&
           WaitReadable(peer_, kPatienceMs) == WaitResult::kReady) {
      const long n = ReceiveSome(peer_, buffer.data(), buffer.size());
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      status = receiver.Feed(buffer.data(), static_cast<std::size_t>(n), messages);
    }
  });
  auto sendAll = [&client](const std::vector<std::string>& payloads) {
    for (const std::string& payload : payloads) EXPECT_TRUE(client.Send(payload));
  };
  std::thread heartbeat(sendAll, std::cref(heartbeats));
  std::thread replies(sendAll, std::cref(requests));
  heartbeat.join();
  replies.join();
  peer.join();

  EXPECT_EQ(status, ChunkReceiver::Status::kOk);
  ASSERT_EQ(messages.size(), 2u * kEach);
  std::vector<std::string> sent = heartbeats, received;
  sent.insert(sent.end(), requests.begin(), requests.end());
  for (std::size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i].number, MessageNumberText(kFirstMessageCounter + 1 + static_cast<int>(i)));
    received.push_back(messages[i].payload);
  }
  std::sort(sent.begin(), sent.end());
  std::sort(received.begin(), received.end());
  EXPECT_TRUE(received == sent) << "a message was lost, cut or sent twice";
}

// A peer that reads nothing: the socket takes part of a large message, then no more. After 21
// fruitless waits on it the message is given up (the peer gets the part that went out, then
// the next message); a peer that starts reading sooner gets it whole. The waits are shortened
// to 20 ms, and the peer's silence is the stimulus: well above 21 waits, or well below.
TEST_F(ServiceClientTest, AMessageTheSocketNeverTakesIsDroppedAfter21Waits) {
  constexpr int kWaitMs = 20;
  const std::string big(8 << 20, 'b');
  const std::string whole = EncodeMessage("0011", big) + EncodeMessage("0012", "after");
  const std::string next = EncodeMessage("0012", "after");
  struct Case { const char* what; int silentWaits; bool firstWhole; };
  const Case cases[] = {
      {"a long silence", 100, false},
      {"a short silence", 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventLog log;
    ServiceClient client(kWaitMs);
    ShrinkPeerBuffer();
    ConnectAndAccept(client, log);
    ASSERT_TRUE(client.Send(big));
    std::this_thread::sleep_for(std::chrono::milliseconds(c.silentWaits * kWaitMs));
    ASSERT_TRUE(client.Send("after"));
    // Read until the next message has come whole, or as much as both messages make.
    std::string got;
    got.reserve(whole.size());
    auto endsWithNext = [&] {
      return got.size() >= next.size() && got.compare(got.size() - next.size(), next.size(), next) == 0;
    };
    std::vector<char> buffer(1 << 16);
    while (got.size() < whole.size() && !endsWithNext() && WaitReadable(peer_, kPatienceMs) == WaitResult::kReady) {
      const long n = ReceiveSome(peer_, buffer.data(), buffer.size());
      if (n <= 0) break;
      got.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ASSERT_TRUE(endsWithNext()) << got.size() << " bytes";
    const std::string first = got.substr(0, got.size() - next.size());
    EXPECT_TRUE(whole.compare(0, first.size(), first) == 0) << "the large message's bytes before it";
    if (c.firstWhole) {
      EXPECT_EQ(first.size(), whole.size() - next.size());
    } else {
      EXPECT_LT(first.size(), whole.size() - next.size());
    }
    client.Disconnect();
  }
}

TEST_F(ServiceClientTest, ReconnectsAfterALossAndKeepsCounting) {
  EventLog log;
  ServiceClient client;
  ConnectAndAccept(client, log);
  ASSERT_TRUE(client.Send("one"));
  EXPECT_EQ(PeerRead(kChunkHeaderSize).substr(4, 4), "0011");
  PeerWrite(EncodeMessage("0011", ""));
  ASSERT_EQ(log.WaitFor(1).size(), 1u);

  // The receive thread stops the client after the event; a new connection waits for that.
  EventLog log2;
  ConnectAndAccept(client, log2);
  ASSERT_TRUE(client.Send("two"));
  EXPECT_EQ(PeerRead(kChunkHeaderSize).substr(4, 4), "0012");
  EXPECT_TRUE(client.IsConnected());
}

// An exception from the routine stays on the receive thread: it fails the connection, and
// the routine hears of the loss next.
TEST_F(ServiceClientTest, ARoutineThatThrowsFailsTheConnection) {
  EventLog log;
  ServiceClient client;
  const ServiceEventRoutine record = log.Routine();
  const ServiceEventRoutine failing = [&](ServiceClient& self, const ServiceEvent& event) {
    record(self, event);
    if (event.kind == 1) throw std::runtime_error("no room for the reply");
  };
  ASSERT_TRUE(client.Connect(port_, "127.0.0.1", failing));
  peer_ = AcceptOne(listener_, kPatienceMs);
  ASSERT_NE(peer_, kNoSocket);
  PeerWrite(EncodeMessage("0010", "reply"));
  const std::vector<Seen> seen = log.WaitFor(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].payload, "reply");
  EXPECT_EQ(seen[1].kind, 0);
  EXPECT_TRUE(PeerSeesClose());
  client.Disconnect();
}

// 21 waits on the socket with nothing to read forget an unfinished message; any byte starts
// the count again. The waits are shortened to 10 ms, and the silences are the stimulus: the
// peer sends nothing for that long, several times over the count (or well below it).
TEST_F(ServiceClientTest, AnUnfinishedMessageIsForgottenAfter21SilentWaits) {
  constexpr int kWaitMs = 10;
  const std::string first = EncodeMessage("0020", std::string(9000, 'a'));  // two chunks
  const std::string second = EncodeMessage("0021", "b");
  struct Case { const char* what; std::size_t piece; int pauseMs; const char* firstSeen; };
  const Case cases[] = {
      // The first chunk, then 100 waits of silence: only the message after it arrives.
      {"one long silence", kChunkHeaderSize + kMaxChunkData, 100 * kWaitMs, "0021"},
      // Pauses of 10 waits between 12 pieces: 110 waits in all, never 21 in a row.
      {"short pauses", 800, 10 * kWaitMs, "0020"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventLog log;
    ServiceClient client(kWaitMs);
    ConnectAndAccept(client, log);
    for (std::size_t at = 0; at < first.size(); at += c.piece) {
      if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
      PeerWrite(first.substr(at, c.piece));
    }
    PeerWrite(second);
    const std::vector<Seen> seen = log.WaitFor(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].number, c.firstSeen);
  }
}

TEST_F(ServiceClientTest, TheRoutineMayDisconnect) {
  EventLog log;
  {
    ServiceClient client;
    ConnectAndAccept(client, log, /*disconnectOnData=*/true);
    PeerWrite(EncodeMessage("0010", "bye") + EncodeMessage("0011", "never seen"));
    EXPECT_TRUE(PeerSeesClose());
    EXPECT_FALSE(client.Send("late"));
  }  // the destructor waits for the receive thread that disconnected
  const std::vector<Seen> seen = log.Now();
  ASSERT_GE(seen.size(), 1u);
  EXPECT_EQ(seen[0].payload, "bye");
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ServiceClientTest, ConnectRefusals) {
  EventLog log;
  ServiceClient connected;
  ConnectAndAccept(connected, log);
  EXPECT_FALSE(connected.Connect(port_, "127.0.0.1", log.Routine()));

  int closedPort = 0;
  const SocketHandle spare = ListenTcp("127.0.0.1", 0, &closedPort);
  ASSERT_NE(spare, kNoSocket);
  CloseSocket(spare);

  struct Case { long port; const char* address; bool withRoutine; bool connects; };
  const Case cases[] = {
      {-1, "127.0.0.1", true, false},
      {65536, "127.0.0.1", true, false},
      {port_, "127.0.0.1", false, false},
      {closedPort, "127.0.0.1", true, false},   // nobody listens
      {port_, "127.0.0.256", true, false},      // not dotted, and no such host
      {port_, "localhost", true, true},         // a host name
      {port_, "127.000.000.001", true, true},   // leading zeros are decimal
  };
  for (const Case& c : cases) {
    ServiceClient client;
    const bool ok = client.Connect(c.port, c.address,
                                   c.withRoutine ? log.Routine() : ServiceEventRoutine());
    EXPECT_EQ(ok, c.connects) << c.port << " " << c.address;
    EXPECT_EQ(client.IsConnected(), c.connects);
    if (ok) {
      const SocketHandle accepted = AcceptOne(listener_, kPatienceMs);
      EXPECT_NE(accepted, kNoSocket);
      CloseSocket(accepted);
    }
  }
}

TEST(SocketLayer, IsDottedIPv4) {
  struct Case { const char* address; bool dotted; };
  const Case cases[] = {{"127.0.0.1", true},     {"255.255.255.255", true}, {"0.0.0.0", true},
                        {"010.1.1.1", true},     {"256.1.1.1", false},      {"1.2.3", false},
                        {"1.2.3.4.5", false},    {"1..2.3", false},         {"1.2.3.4 ", false},
                        {"1234.1.1.1", false},   {"localhost", false},      {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsDottedIPv4(c.address), c.dotted) << c.address;
}

}  // namespace
}  // namespace zelvor

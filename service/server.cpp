#include "server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "password_pool.h"
#include "protocol/framing.h"
#include "protocol/service_message.h"
#include "service_log.h"
#include "service_time.h"

namespace service {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListenBacklog = 64;
constexpr std::size_t kReadSize = 16 * 1024;
// No request the client builds comes near this; bytes that do not finish a message by then
// are not a request, and holding them would let one peer grow our memory.
constexpr std::size_t kMaxPendingRequestBytes = 64 * 1024;
// While this much of a connection's replies is unsent, its requests wait, read or not, so a
// peer that never reads cannot make the outbox grow.
constexpr std::size_t kOutboxBound = 64 * 1024;
// Refusal lines per peer address and minute; the rest are counted.
constexpr int kRefusalLinesPerMinute = 5;

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  int Get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Written by the signal handler, read by the loop: the only way a signal reaches it.
int gStopPipeWrite = -1;

void OnStopSignal(int) {
  int saved = errno;
  char byte = 1;
  ssize_t ignored = write(gStopPipeWrite, &byte, 1);
  (void)ignored;
  errno = saved;
}

bool InstallStopSignals(UniqueFd& readEnd, UniqueFd& writeEnd) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  readEnd = UniqueFd(fds[0]);
  writeEnd = UniqueFd(fds[1]);
  gStopPipeWrite = fds[1];
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGINT, &action, nullptr) != 0 || sigaction(SIGTERM, &action, nullptr) != 0) {
    return false;
  }
  // A peer that vanishes mid-reply must cost us an error code, not the process.
  signal(SIGPIPE, SIG_IGN);
  return true;
}

std::string PeerAddressText(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = "?";
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return text;
}

std::string PeerText(const sockaddr_in& address) {
  return PeerAddressText(address) + ":" + std::to_string(ntohs(address.sin_port));
}

bool Listen(const ServerConfig& config, UniqueFd& listener) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(config.port));
  if (inet_pton(AF_INET, config.address.c_str(), &address.sin_addr) != 1) {
    LogLine("not a dotted IPv4 address: " + LogSafe(config.address));
    return false;
  }
  listener = UniqueFd(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (listener.Get() < 0) {
    LogLine(std::string("socket: ") + std::strerror(errno));
    return false;
  }
  int on = 1;
  setsockopt(listener.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener.Get(), kListenBacklog) != 0) {
    LogLine("cannot listen on " + config.address + ":" + std::to_string(config.port) + ": " +
            std::strerror(errno));
    return false;
  }
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&bound), &size);
  std::printf("listening on %s\n", PeerText(bound).c_str());
  std::fflush(stdout);
  return true;
}

// What was read from a connection and is not yet answered, in order.
struct InboxEntry {
  bool isRequest = true;
  std::string text;  // the request, or why the connection ends here
};

struct Connection {
  std::uint64_t id = 0;
  UniqueFd fd;
  std::string peer;         // address:port
  std::string peerAddress;  // address only: one client's connections share it
  zelvor::ChunkReceiver receiver;
  int messageCounter = zelvor::kFirstMessageCounter;
  std::deque<InboxEntry> inbox;
  bool waitsForPassword = false;
  std::string outbox;
  std::size_t pendingRequestBytes = 0;
  Session session;
  std::int64_t loggedInAccount = 0;
  Clock::time_point opened;
  Clock::time_point lastRequest;  // or the opening; the idlest is closed first at the cap
  std::optional<Clock::time_point> messageStarted;
  std::optional<Clock::time_point> overBoundSince;
  std::int64_t requests = 0;  // read
  std::int64_t answers = 0;
  std::int64_t refusals = 0;
  bool closed = false;

  // Requests are read only when every earlier one is answered and the replies are going
  // out, so a connection holds at most one read's worth of waiting requests.
  bool WantsToRead() const {
    return inbox.empty() && !waitsForPassword && outbox.size() < kOutboxBound;
  }
};

long long SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

class Server {
 public:
  Server(const ServerConfig& config, Store& store)
      : config_(config),
        store_(store),
        refusalLog_(kRefusalLinesPerMinute, std::chrono::minutes(1)) {}
  int Run();

 private:
  void AcceptAll(int listener);
  void MakeRoom(Clock::time_point now);
  void ReadFrom(Connection& c);
  void Serve(Connection& c);
  void Pump(Connection& c);
  void Answer(Connection& c, RequestOutcome&& outcome);
  void FinishPasswordWork();
  void Flush(Connection& c);
  void Close(Connection& c, const std::string& reason);
  // Closes connections past a deadline; returns the time until the next one (or -1).
  int EnforceDeadlines(Clock::time_point now);
  void Sweep();

  const ServerConfig& config_;
  Store& store_;
  RefusalLog refusalLog_;
  PasswordPool passwords_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::uint64_t nextId_ = 1;
};

void Server::Close(Connection& c, const std::string& reason) {
  if (c.closed) return;
  c.closed = true;
  c.fd.Reset();
  // The one line a connection leaves in the log.
  std::string line = "close " + c.peer + " after " +
                     std::to_string(SecondsBetween(c.opened, Clock::now())) + " s, " +
                     std::to_string(c.requests) + " requests, " + std::to_string(c.answers) +
                     " answered";
  if (c.refusals > 0) line += ", " + std::to_string(c.refusals) + " refused";
  if (c.loggedInAccount) line += ", account #" + std::to_string(c.loggedInAccount);
  LogLine(line + ": " + reason);
}

void Server::Flush(Connection& c) {
  while (!c.closed && !c.outbox.empty()) {
    ssize_t n = send(c.fd.Get(), c.outbox.data(), c.outbox.size(), MSG_NOSIGNAL);
    if (n > 0) {
      c.outbox.erase(0, std::size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      Close(c, std::string("send failed: ") + std::strerror(errno));
    }
  }
  if (c.outbox.size() < kOutboxBound) {
    c.overBoundSince.reset();
  } else if (!c.overBoundSince) {
    c.overBoundSince = Clock::now();
  }
}

void Server::Answer(Connection& c, RequestOutcome&& outcome) {
  if (outcome.log == RequestOutcome::Log::kRefusal) {
    ++c.refusals;
    // A trace was asked for in full.
    if (config_.traceRequests) {
      LogLine(c.peer + " " + outcome.logLine);
    } else {
      refusalLog_.Write(c.peerAddress, outcome.logLine, Clock::now());
    }
  } else if (outcome.log == RequestOutcome::Log::kFault) {
    LogLine(c.peer + " " + outcome.logLine);
  }
  if (c.session.loggedIn) c.loggedInAccount = c.session.accountId;
  if (config_.traceRequests && *outcome.name) {
    LogLine(c.peer + " " + outcome.name +
            (c.session.loggedIn ? ", account #" + std::to_string(c.session.accountId) : ""));
  }
  if (!outcome.answered) return;
  ++c.answers;
  c.messageCounter = zelvor::NextMessageCounter(c.messageCounter);
  c.outbox += zelvor::EncodeMessage(zelvor::MessageNumberText(c.messageCounter), outcome.reply);
}

// Answers waiting requests in order until one needs a password hash, the replies pile up
// past the bound, or none is left.
void Server::Serve(Connection& c) {
  while (!c.closed && !c.waitsForPassword && !c.inbox.empty() &&
         c.outbox.size() < kOutboxBound) {
    InboxEntry entry = std::move(c.inbox.front());
    c.inbox.pop_front();
    if (!entry.isRequest) {
      Flush(c);
      Close(c, entry.text);
      return;
    }
    RequestOutcome outcome =
        StartRequest(store_, config_.settings, c.session, entry.text, ServiceNow());
    if (outcome.waitsForPassword) {
      c.waitsForPassword = true;
      passwords_.Submit(c.id, std::move(outcome.work));
      return;
    }
    Answer(c, std::move(outcome));
  }
}

// Serves and sends until the connection waits for something: its peer to read, a hash, or
// more requests. Sending may make room for further answers, so one round is not enough.
void Server::Pump(Connection& c) {
  for (;;) {
    Serve(c);
    Flush(c);
    if (c.closed || c.waitsForPassword || c.inbox.empty() || c.outbox.size() >= kOutboxBound) {
      return;
    }
  }
}

void Server::FinishPasswordWork() {
  for (PasswordPool::Finished& done : passwords_.TakeFinished()) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const auto& c) { return c->id == done.owner; });
    // Its connection may have gone meanwhile; nothing was written for it yet.
    if (it == connections_.end() || (*it)->closed) continue;
    Connection& c = **it;
    c.waitsForPassword = false;
    Answer(c, FinishRequest(store_, config_.settings, c.session, std::move(done.work),
                            ServiceNow()));
    Pump(c);
  }
}

void Server::ReadFrom(Connection& c) {
  char buffer[kReadSize];
  ssize_t n = recv(c.fd.Get(), buffer, sizeof buffer, 0);
  if (n == 0) return Close(c, "peer closed");
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
    return Close(c, std::string("receive failed: ") + std::strerror(errno));
  }
  Clock::time_point now = Clock::now();
  std::vector<zelvor::ReceivedMessage> messages;
  zelvor::ChunkReceiver::Status status = c.receiver.Feed(buffer, std::size_t(n), messages);
  if (messages.empty()) {
    c.pendingRequestBytes += std::size_t(n);
  } else {
    c.pendingRequestBytes = c.receiver.BufferedBytes();
    c.lastRequest = now;
  }
  if (c.pendingRequestBytes == 0) {
    c.messageStarted.reset();
  } else if (!c.messageStarted || !messages.empty()) {
    c.messageStarted = now;
  }
  for (zelvor::ReceivedMessage& message : messages) {
    if (message.kind == zelvor::ReceivedMessage::kCloseNotice) {
      c.inbox.push_back({false, "close notice"});
      break;
    }
    ++c.requests;
    c.inbox.push_back({true, zelvor::PayloadText(message.payload)});
  }
  if (status == zelvor::ChunkReceiver::Status::kLost &&
      (c.inbox.empty() || c.inbox.back().isRequest)) {
    c.inbox.push_back({false, "bytes after a chunk are not a chunk"});
  }
  if (c.pendingRequestBytes > kMaxPendingRequestBytes) return Close(c, "request too large");
  Pump(c);
}

int Server::EnforceDeadlines(Clock::time_point now) {
  Clock::duration next = Clock::duration::max();
  auto check = [&](Connection& c, Clock::time_point since, Clock::duration limit,
                   const char* reason) {
    if (c.closed) return;
    Clock::duration left = since + limit - now;
    if (left <= Clock::duration::zero()) {
      Close(c, reason);
    } else {
      next = std::min(next, left);
    }
  };
  for (auto& owned : connections_) {
    Connection& c = *owned;
    if (!c.waitsForPassword && c.inbox.empty()) {
      check(c, c.lastRequest, config_.idleLimit, "idle too long");
    }
    if (c.messageStarted) {
      check(c, *c.messageStarted, config_.messageLimit, "message not finished in time");
    }
    if (c.overBoundSince) check(c, *c.overBoundSince, config_.backlogLimit, "replies not read");
  }
  if (next == Clock::duration::max()) return -1;
  // Rounded up, so that the wake-up finds the deadline passed.
  return int(std::chrono::ceil<std::chrono::milliseconds>(next).count());
}

// The connection that has gone longest without a request makes way for a newcomer, so
// connections that say nothing cannot keep every client out. One that has logged in goes
// last: a stream of newcomers would otherwise push out clients between their heartbeats.
void Server::MakeRoom(Clock::time_point now) {
  Connection* idlest = nullptr;
  std::size_t open = 0;
  auto evictsBefore = [](const Connection& a, const Connection& b) {
    if (a.session.loggedIn != b.session.loggedIn) return !a.session.loggedIn;
    return a.lastRequest < b.lastRequest;
  };
  for (auto& c : connections_) {
    if (c->closed) continue;
    ++open;
    if (!idlest || evictsBefore(*c, *idlest)) idlest = c.get();
  }
  if (open < std::size_t(config_.maxConnections)) return;
  Close(*idlest, "idle longest with every place taken (" +
                     std::to_string(SecondsBetween(idlest->lastRequest, now)) + " s)");
}

void Server::AcceptAll(int listener) {
  for (;;) {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    int fd = accept4(listener, reinterpret_cast<sockaddr*>(&peer), &size,
                     SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        LogLine(std::string("accept: ") + std::strerror(errno));
      }
      return;
    }
    // The kernel's buffer would otherwise grow to megabytes for a peer that does not read,
    // beside the bound this loop keeps.
    int sendBuffer = int(kOutboxBound);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    // Replies are written whole; one written while the last is still unacknowledged must not
    // wait for the client's delayed acknowledgement.
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Clock::time_point now = Clock::now();
    MakeRoom(now);
    auto c = std::make_unique<Connection>();
    c->id = nextId_++;
    c->fd = UniqueFd(fd);
    c->peer = PeerText(peer);
    c->peerAddress = PeerAddressText(peer);
    c->opened = c->lastRequest = now;
    connections_.push_back(std::move(c));
  }
}

void Server::Sweep() {
  connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                    [](const auto& c) { return c->closed; }),
                     connections_.end());
}

int Server::Run() {
  UniqueFd stopRead, stopWrite;
  if (!InstallStopSignals(stopRead, stopWrite)) {
    LogLine(std::string("cannot install signal handlers: ") + std::strerror(errno));
    return 1;
  }
  if (!passwords_.Start(config_.passwordWorkers)) {
    LogLine("cannot start the password workers");
    return 1;
  }
  UniqueFd listener;
  if (!Listen(config_, listener)) return 1;

  enum { kStopSlot, kListenSlot, kPasswordSlot, kFirstConnectionSlot };
  std::vector<pollfd> fds;
  for (;;) {
    int timeoutMs = EnforceDeadlines(Clock::now());
    Sweep();
    fds.clear();
    fds.push_back({stopRead.Get(), POLLIN, 0});
    fds.push_back({listener.Get(), POLLIN, 0});
    fds.push_back({passwords_.WakeFd(), POLLIN, 0});
    for (const auto& c : connections_) {
      short events = 0;
      if (c->WantsToRead()) events |= POLLIN;
      if (!c->outbox.empty()) events |= POLLOUT;
      fds.push_back({c->fd.Get(), events, 0});
    }
    if (poll(fds.data(), fds.size(), timeoutMs) < 0) {
      if (errno == EINTR) continue;
      LogLine(std::string("poll: ") + std::strerror(errno));
      return 1;
    }
    if (fds[kStopSlot].revents) break;
    if (fds[kPasswordSlot].revents & POLLIN) FinishPasswordWork();
    // Connections accepted below are polled from the next round on; the slots still match
    // the connections polled now.
    std::size_t polled = fds.size() - kFirstConnectionSlot;
    for (std::size_t i = 0; i < polled; ++i) {
      Connection& c = *connections_[i];
      short revents = fds[i + kFirstConnectionSlot].revents;
      if (c.closed) continue;
      if (revents & POLLIN) {
        ReadFrom(c);
      } else if (revents & (POLLHUP | POLLERR)) {
        Close(c, "connection broken");
      }
      if (!c.closed && (revents & POLLOUT)) Pump(c);
      if (!c.closed && (revents & POLLNVAL)) Close(c, "invalid socket");
    }
    if (fds[kListenSlot].revents & POLLIN) AcceptAll(listener.Get());
  }
  LogLine("stopping: closing " + std::to_string(connections_.size()) + " connections");
  for (auto& c : connections_) Close(*c, "service stopping");
  return 0;
}

}  // namespace

int RunServer(const ServerConfig& config, Store& store) {
  Server server(config, store);
  return server.Run();
}

}  // namespace service

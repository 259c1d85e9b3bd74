#include "server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "protocol/framing.h"
#include "service_log.h"
#include "protocol/service_message.h"
#include "service_time.h"

namespace service {
namespace {

constexpr int kMaxConnections = 256;
constexpr int kListenBacklog = 64;
constexpr std::size_t kReadSize = 16 * 1024;
// No request the client builds comes near this; bytes that do not finish a message by then
// are not a request, and holding them would let one peer grow our memory.
constexpr std::size_t kMaxPendingRequestBytes = 64 * 1024;
// While this much of a connection's replies is unsent, its requests are left in the socket,
// so a peer that never reads cannot make the outbox grow.
constexpr std::size_t kOutboxHighWater = 64 * 1024;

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

struct Connection {
  UniqueFd fd;
  std::string peer;
  zelvor::ChunkReceiver receiver;
  int messageCounter = zelvor::kFirstMessageCounter;
  std::string outbox;
  std::size_t pendingRequestBytes = 0;
  Session session;
  bool closed = false;
};

std::string PeerText(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = "?";
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}

void CloseConnection(Connection& c, const std::string& reason) {
  if (c.closed) return;
  c.closed = true;
  c.fd.Reset();
  LogLine("close " + c.peer + ": " + reason);
}

void QueueReply(Connection& c, const std::string& text) {
  c.messageCounter = zelvor::NextMessageCounter(c.messageCounter);
  c.outbox += zelvor::EncodeMessage(zelvor::MessageNumberText(c.messageCounter), text);
}

void Flush(Connection& c) {
  while (!c.closed && !c.outbox.empty()) {
    ssize_t n = send(c.fd.Get(), c.outbox.data(), c.outbox.size(), MSG_NOSIGNAL);
    if (n > 0) {
      c.outbox.erase(0, std::size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else {
      CloseConnection(c, std::string("send failed: ") + std::strerror(errno));
    }
  }
}

void ServeMessages(Connection& c, std::vector<zelvor::ReceivedMessage>& messages, Store& store,
                   const ServiceSettings& settings) {
  for (zelvor::ReceivedMessage& message : messages) {
    if (c.closed) return;
    if (message.kind == zelvor::ReceivedMessage::kCloseNotice) {
      Flush(c);
      CloseConnection(c, "close notice");
      return;
    }
    RequestOutcome outcome = HandleRequest(store, settings, c.session,
                                           zelvor::PayloadText(message.payload), ServiceNow());
    if (!outcome.logLine.empty()) LogLine(c.peer + " " + outcome.logLine);
    if (outcome.answered) QueueReply(c, outcome.reply);
  }
}

void ReadFrom(Connection& c, Store& store, const ServiceSettings& settings) {
  char buffer[kReadSize];
  ssize_t n = recv(c.fd.Get(), buffer, sizeof buffer, 0);
  if (n == 0) return CloseConnection(c, "peer closed");
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
    return CloseConnection(c, std::string("receive failed: ") + std::strerror(errno));
  }
  std::vector<zelvor::ReceivedMessage> messages;
  zelvor::ChunkReceiver::Status status = c.receiver.Feed(buffer, std::size_t(n), messages);
  if (messages.empty()) {
    c.pendingRequestBytes += std::size_t(n);
  } else {
    c.pendingRequestBytes = c.receiver.BufferedBytes();
  }
  ServeMessages(c, messages, store, settings);
  Flush(c);
  if (status == zelvor::ChunkReceiver::Status::kLost) {
    CloseConnection(c, "bytes after a chunk are not a chunk");
  } else if (c.pendingRequestBytes > kMaxPendingRequestBytes) {
    CloseConnection(c, "request too large");
  }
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

void AcceptAll(int listener, std::vector<std::unique_ptr<Connection>>& connections) {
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
    UniqueFd guard(fd);
    if (connections.size() >= std::size_t(kMaxConnections)) {
      LogLine("refused " + PeerText(peer) + ": " + std::to_string(kMaxConnections) +
              " connections open");
      continue;
    }
    auto c = std::make_unique<Connection>();
    c->fd = std::move(guard);
    c->peer = PeerText(peer);
    LogLine("open " + c->peer);
    connections.push_back(std::move(c));
  }
}

}  // namespace

int RunServer(const ServerConfig& config, Store& store) {
  UniqueFd stopRead, stopWrite;
  if (!InstallStopSignals(stopRead, stopWrite)) {
    LogLine(std::string("cannot install signal handlers: ") + std::strerror(errno));
    return 1;
  }
  UniqueFd listener;
  if (!Listen(config, listener)) return 1;

  std::vector<std::unique_ptr<Connection>> connections;
  std::vector<pollfd> fds;
  bool stopping = false;
  while (!stopping) {
    fds.clear();
    fds.push_back({stopRead.Get(), POLLIN, 0});
    fds.push_back({listener.Get(), POLLIN, 0});
    for (const auto& c : connections) {
      short events = 0;
      if (c->outbox.size() < kOutboxHighWater) events |= POLLIN;
      if (!c->outbox.empty()) events |= POLLOUT;
      fds.push_back({c->fd.Get(), events, 0});
    }
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      LogLine(std::string("poll: ") + std::strerror(errno));
      return 1;
    }
    if (fds[0].revents) {
      stopping = true;
      break;
    }
    // Connections accepted below are polled from the next round on; fds[i + 2] still
    // matches connections[i] for the ones polled now.
    std::size_t polled = connections.size();
    for (std::size_t i = 0; i < polled; ++i) {
      Connection& c = *connections[i];
      short revents = fds[i + 2].revents;
      if (revents & POLLIN) {
        ReadFrom(c, store, config.settings);
      } else if (revents & (POLLHUP | POLLERR)) {
        CloseConnection(c, "connection broken");
      }
      if (!c.closed && (revents & POLLOUT)) Flush(c);
      if (!c.closed && (revents & POLLNVAL)) CloseConnection(c, "invalid socket");
    }
    if (fds[1].revents & POLLIN) AcceptAll(listener.Get(), connections);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < connections.size(); ++i) {
      if (!connections[i]->closed) connections[kept++] = std::move(connections[i]);
    }
    connections.resize(kept);
  }
  LogLine("stopping: closing " + std::to_string(connections.size()) + " connections");
  for (auto& c : connections) CloseConnection(*c, "service stopping");
  return 0;
}

}  // namespace service

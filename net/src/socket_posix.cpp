// POSIX sockets, for the native build. Waits use poll() rather than select(), which cannot
// watch a descriptor numbered FD_SETSIZE or above.
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "socket_address.h"
#include "net/socket_layer.h"

namespace zelvor {

// The value socket() gives on failure.
const SocketHandle kNoSocket = -1;

namespace {

// Without a wake signal only the first entry is passed to poll(), so the -1 in the second is not
// looked at.
WaitResult WaitFor(SocketHandle s, short events, int timeoutMs, const WakeSignal* wake) {
  pollfd watched[2] = {{s, events, 0}, {wake ? wake->watched() : -1, POLLIN, 0}};
  const int n = poll(watched, wake ? 2 : 1, timeoutMs);
  // A signal that interrupts poll() reads as a timeout, so the caller's loop comes round again
  // instead of taking the connection for broken.
  if (n == 0 || (n < 0 && errno == EINTR)) return WaitResult::kTimeout;
  // Looked at before the socket, so a raised signal wins even when data is waiting.
  if (n > 0 && wake && watched[1].revents != 0) return WaitResult::kWoken;
  if (n < 0 || (watched[0].revents & POLLNVAL)) return WaitResult::kError;
  // Errors and hang-ups count as ready: the next call reports them.
  return WaitResult::kReady;
}

// Reads errno, so it must run right after the socket call. A 0 passes through unchanged: from
// recv() it means the peer has closed its side.
long Moved(ssize_t n) {
  if (n >= 0) return static_cast<long>(n);
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return kWouldBlock;
  return kFailed;
}

}  // namespace

bool WakeSignal::Open() {
  Close();
  int ends[2];
  if (pipe(ends) != 0) return false;
  watched_ = ends[0];
  raiser_ = ends[1];
  return true;
}

// The byte stays in the pipe, so each later wait given this signal returns kWoken until the signal
// is closed or reopened.
void WakeSignal::Raise() {
  if (raiser_ == kNoSocket) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(raiser_, &byte, 1);  // never read, so never full
}

// Resetting both ends makes a second Close harmless; otherwise it could close a number the system
// has since given to something else.
void WakeSignal::Close() {
  if (watched_ != kNoSocket) close(watched_);
  if (raiser_ != kNoSocket) close(raiser_);
  watched_ = raiser_ = kNoSocket;
}

bool SocketLayerStart() { return true; }
void SocketLayerStop() {}

// The socket is still blocking here, so the call returns with the connection made or failed;
// ServiceClient makes it non-blocking afterwards.
SocketHandle ConnectTcp(const std::string& address, int port) {
  sockaddr_in target;
  if (!ResolveIPv4(address, port, target)) return kNoSocket;
  const SocketHandle s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s < 0) return kNoSocket;
  if (connect(s, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
    close(s);
    return kNoSocket;
  }
  const int on = 1;
  // Sends small messages at once instead of holding them back until earlier data is acknowledged.
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return s;
}

bool SetNonBlocking(SocketHandle s) {
  const int flags = fcntl(s, F_GETFL, 0);
  return flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}

SocketHandle ListenTcp(const std::string& address, int port, int* boundPort) {
  sockaddr_in local;
  if (!ResolveIPv4(address, port, local)) return kNoSocket;
  const SocketHandle s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s < 0) return kNoSocket;
  const int reuse = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  socklen_t size = sizeof local;
  if (bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(s, SOMAXCONN) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
    close(s);
    return kNoSocket;
  }
  // For port 0 the system picks a free port, which getsockname() has just written into local.
  if (boundPort) *boundPort = ntohs(local.sin_port);
  return s;
}

SocketHandle AcceptOne(SocketHandle listener, int timeoutMs) {
  if (WaitFor(listener, POLLIN, timeoutMs, nullptr) != WaitResult::kReady) return kNoSocket;
  const SocketHandle s = accept(listener, nullptr, nullptr);
  return s < 0 ? kNoSocket : s;
}

WaitResult WaitReadable(SocketHandle s, int timeoutMs, const WakeSignal* wake) {
  return WaitFor(s, POLLIN, timeoutMs, wake);
}
WaitResult WaitWritable(SocketHandle s, int timeoutMs, const WakeSignal* wake) {
  return WaitFor(s, POLLOUT, timeoutMs, wake);
}

long ReceiveSome(SocketHandle s, char* buffer, std::size_t size) {
  return Moved(recv(s, buffer, size, 0));
}

// MSG_NOSIGNAL: a peer that has gone away gives an error here, not a SIGPIPE that ends us.
long SendSome(SocketHandle s, const char* data, std::size_t size) {
  return Moved(send(s, data, size, MSG_NOSIGNAL));
}

// Ends traffic both ways but keeps the descriptor, so its number is not reused before CloseSocket.
void ShutdownBoth(SocketHandle s) {
  if (s != kNoSocket) shutdown(s, SHUT_RDWR);
}

void CloseSocket(SocketHandle s) {
  if (s != kNoSocket) close(s);
}

}  // namespace zelvor

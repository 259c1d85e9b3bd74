// Winsock, for the Windows build.
#include <winsock2.h>

#include "socket_address.h"
#include "net/socket_layer.h"

namespace zelvor {

const SocketHandle kNoSocket = INVALID_SOCKET;

namespace {

// Version 1.0 covers every call made here; the layer is counted, one stop per start.
constexpr WORD kWinsockVersion = MAKEWORD(1, 0);

// select() overwrites the sets it is given, so they are built afresh for each wait. The wake
// socket is watched for reading even when the main socket is watched for writing.
WaitResult WaitFor(SocketHandle s, bool forWriting, int timeoutMs, const WakeSignal* wake) {
  fd_set readable, writable;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_SET(static_cast<SOCKET>(s), forWriting ? &writable : &readable);
  if (wake) FD_SET(static_cast<SOCKET>(wake->watched()), &readable);
  // Split into seconds and microseconds: 2500 ms gives 2 and 500000.
  timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  const int n = select(0, &readable, forWriting ? &writable : nullptr, nullptr, &timeout);
  if (n == SOCKET_ERROR) return WaitResult::kError;
  if (n == 0) return WaitResult::kTimeout;
  if (wake && FD_ISSET(static_cast<SOCKET>(wake->watched()), &readable)) return WaitResult::kWoken;
  return WaitResult::kReady;
}

// The error code is kept per thread and later calls may replace it, so this must directly follow
// the socket call.
long Moved(int n) {
  if (n != SOCKET_ERROR) return n;
  return WSAGetLastError() == WSAEWOULDBLOCK ? kWouldBlock : kFailed;
}

// Winsock takes lengths as int, which a large size_t would not fit. A request for 5000000000 bytes
// is cut to 1073741824; the caller sees a partial transfer and goes on from there, as SendWhole
// does.
int ClampedSize(std::size_t size) {
  constexpr std::size_t kMaxCall = 1 << 30;
  return static_cast<int>(size < kMaxCall ? size : kMaxCall);
}

}  // namespace

// select() on Windows accepts only sockets, so a UDP socket stands where the POSIX side has a
// pipe. It needs SocketLayerStart to have succeeded first. Port 0 asks for a free port, and
// getsockname() puts the chosen one into self before connect() uses it.
bool WakeSignal::Open() {
  Close();
  sockaddr_in self;
  if (!ResolveIPv4("127.0.0.1", 0, self)) return false;
  const SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) return false;
  int size = sizeof self;
  // Bound to a free loopback port and connected to that same port: it sends to itself.
  if (bind(s, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&self), &size) != 0 ||
      connect(s, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0) {
    closesocket(s);
    return false;
  }
  watched_ = raiser_ = s;
  return true;
}

// The datagram is never received, so the socket stays readable and later waits given this signal
// also return kWoken.
void WakeSignal::Raise() {
  if (raiser_ == kNoSocket) return;
  const char byte = 1;
  send(static_cast<SOCKET>(raiser_), &byte, 1, 0);
}

void WakeSignal::Close() {
  // Both members hold the same socket, so it is closed once.
  CloseSocket(watched_);
  watched_ = raiser_ = kNoSocket;
}

// A failed start is not counted and must not be paired with SocketLayerStop;
// ServiceClient::Connect returns at once in that case.
bool SocketLayerStart() {
  WSADATA data;
  return WSAStartup(kWinsockVersion, &data) == 0;
}

void SocketLayerStop() { WSACleanup(); }

// Both the name lookup and socket() fail unless SocketLayerStart has succeeded before.
SocketHandle ConnectTcp(const std::string& address, int port) {
  sockaddr_in target;
  if (!ResolveIPv4(address, port, target)) return kNoSocket;
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kNoSocket;
  if (connect(s, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
    closesocket(s);
    return kNoSocket;
  }
  const BOOL on = TRUE;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
  return s;
}

bool SetNonBlocking(SocketHandle s) {
  u_long on = 1;
  return ioctlsocket(static_cast<SOCKET>(s), FIONBIO, &on) == 0;
}

// SO_REUSEADDR is not set, unlike on the POSIX side: on Windows it would let a second socket bind
// a port already in use.
SocketHandle ListenTcp(const std::string& address, int port, int* boundPort) {
  sockaddr_in local;
  if (!ResolveIPv4(address, port, local)) return kNoSocket;
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kNoSocket;
  int size = sizeof local;
  if (bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(s, SOMAXCONN) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
    closesocket(s);
    return kNoSocket;
  }
  if (boundPort) *boundPort = ntohs(local.sin_port);
  return s;
}

// A timeout, a failed wait and a failed accept all come back as kNoSocket, so the caller cannot
// tell them apart.
SocketHandle AcceptOne(SocketHandle listener, int timeoutMs) {
  if (WaitFor(listener, false, timeoutMs, nullptr) != WaitResult::kReady) return kNoSocket;
  const SOCKET s = accept(static_cast<SOCKET>(listener), nullptr, nullptr);
  return s == INVALID_SOCKET ? kNoSocket : s;
}

WaitResult WaitReadable(SocketHandle s, int timeoutMs, const WakeSignal* wake) {
  return WaitFor(s, false, timeoutMs, wake);
}
WaitResult WaitWritable(SocketHandle s, int timeoutMs, const WakeSignal* wake) {
  return WaitFor(s, true, timeoutMs, wake);
}

long ReceiveSome(SocketHandle s, char* buffer, std::size_t size) {
  return Moved(recv(static_cast<SOCKET>(s), buffer, ClampedSize(size), 0));
}

// May take fewer bytes than given, so the caller has to keep the rest and send it later.
long SendSome(SocketHandle s, const char* data, std::size_t size) {
  return Moved(send(static_cast<SOCKET>(s), data, ClampedSize(size), 0));
}

void ShutdownBoth(SocketHandle s) {
  if (s != kNoSocket) shutdown(static_cast<SOCKET>(s), SD_BOTH);
}

void CloseSocket(SocketHandle s) {
  if (s != kNoSocket) closesocket(static_cast<SOCKET>(s));
}

}  // namespace zelvor

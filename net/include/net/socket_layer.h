// The few socket calls the connection needs, over Winsock on Windows and POSIX sockets
// elsewhere. Every wait takes a timeout; nothing here spins.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zelvor {

#ifdef _WIN32
using SocketHandle = std::uintptr_t;  // SOCKET
#else
using SocketHandle = int;
#endif
extern const SocketHandle kNoSocket;

bool SocketLayerStart();   // WSAStartup on Windows; nothing elsewhere
void SocketLayerStop();    // WSACleanup on Windows

// True for four dot-separated parts of one to three digits, each 0..255.
bool IsDottedIPv4(const std::string& address);

// Blocking connect to address:port (dotted IPv4 used as is, otherwise the first IPv4 address
// the name resolves to). Returns kNoSocket on failure. Nagle's delay is off: every write is
// a whole message, and a message written in pieces must not wait for the peer's
// acknowledgement of the piece before.
SocketHandle ConnectTcp(const std::string& address, int port);
bool SetNonBlocking(SocketHandle s);

// The listening side, for the tests and local peers: a socket listening on address:port
// (port 0 takes a free port, stored in *boundPort when given). kNoSocket on failure.
SocketHandle ListenTcp(const std::string& address, int port, int* boundPort);
// One incoming connection (a blocking socket), or kNoSocket when none came within timeoutMs.
SocketHandle AcceptOne(SocketHandle listener, int timeoutMs);

// Ends every wait that watches it, at once and for good: a worker waiting on its socket
// learns of a disconnect without sitting out its timeout (closing or shutting down the socket
// does not end a wait under Wine). A pipe on POSIX; on Winsock, which can only wait on
// sockets, a loopback datagram socket that sends to itself. Raising makes it readable, and
// nobody reads it, so it stays raised until closed.
class WakeSignal {
 public:
  WakeSignal() = default;
  ~WakeSignal() { Close(); }
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  bool Open();   // false when the system refuses one
  void Raise();
  void Close();
  SocketHandle watched() const { return watched_; }

 private:
  SocketHandle watched_ = kNoSocket;  // what the waits watch for reading
  SocketHandle raiser_ = kNoSocket;   // what Raise writes to (the same socket on Winsock)
};

// kWoken: the wake signal (when given) was raised; the socket may or may not be ready.
enum class WaitResult { kReady, kTimeout, kError, kWoken };
WaitResult WaitReadable(SocketHandle s, int timeoutMs, const WakeSignal* wake = nullptr);
WaitResult WaitWritable(SocketHandle s, int timeoutMs, const WakeSignal* wake = nullptr);

// >0: bytes moved; 0 on receive: the peer closed; kWouldBlock: try again later; kFailed: error.
constexpr long kWouldBlock = -2;
constexpr long kFailed = -1;
long ReceiveSome(SocketHandle s, char* buffer, std::size_t size);
long SendSome(SocketHandle s, const char* data, std::size_t size);

void ShutdownBoth(SocketHandle s);
void CloseSocket(SocketHandle s);

}  // namespace zelvor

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
// the name resolves to). Returns kNoSocket on failure.
SocketHandle ConnectTcp(const std::string& address, int port);
bool SetNonBlocking(SocketHandle s);

// The listening side, for the tests and local peers: a socket listening on address:port
// (port 0 takes a free port, stored in *boundPort when given). kNoSocket on failure.
SocketHandle ListenTcp(const std::string& address, int port, int* boundPort);
// One incoming connection (a blocking socket), or kNoSocket when none came within timeoutMs.
SocketHandle AcceptOne(SocketHandle listener, int timeoutMs);

enum class WaitResult { kReady, kTimeout, kError };
WaitResult WaitReadable(SocketHandle s, int timeoutMs);
WaitResult WaitWritable(SocketHandle s, int timeoutMs);

// >0: bytes moved; 0 on receive: the peer closed; kWouldBlock: try again later; kFailed: error.
constexpr long kWouldBlock = -2;
constexpr long kFailed = -1;
long ReceiveSome(SocketHandle s, char* buffer, std::size_t size);
long SendSome(SocketHandle s, const char* data, std::size_t size);

void ShutdownBoth(SocketHandle s);
void CloseSocket(SocketHandle s);

}  // namespace zelvor

#include "connection.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "reply_dispatcher.h"
#include "net/service_client.h"
#include "settings.h"

namespace zelvor {
namespace {

// The lock keeps a reply thread's Send and the program's end from meeting on a freed
// client; it is only ever held for one queue operation.
std::mutex g_connectionLock;
std::unique_ptr<ServiceClient> g_connection;

// Who ends the connection: the receive thread, which reports the loss in a message box and
// then waits for the process's end, or the UI thread, which disconnects and waits for the
// receive thread. Whichever comes first has it; the other must not wait for it. Without the
// claim, a UI thread that disconnects (a failure, the program's end) as the loss is being
// reported would wait for a thread that never comes back.
enum class EndClaim { kNone, kLossReport, kProgramEnd };
std::atomic<EndClaim> g_endClaim{EndClaim::kNone};

std::atomic<RequestWatcher> g_requestWatcher{nullptr};

// True when the UI thread may disconnect and wait for the receive thread.
bool ClaimProgramEnd() {
  EndClaim none = EndClaim::kNone;
  return g_endClaim.compare_exchange_strong(none, EndClaim::kProgramEnd) || none == EndClaim::kProgramEnd;
}

}  // namespace

void CreateConnection() {
  std::lock_guard<std::mutex> lock(g_connectionLock);
  if (!g_connection) g_connection = std::make_unique<ServiceClient>();
}

// Set once, before any other thread starts.
ServiceAddress g_serviceAddress{ZELVOR_SERVICE_ADDRESS, ZELVOR_SERVICE_PORT};

ServiceAddress BuildServiceAddress() { return {ZELVOR_SERVICE_ADDRESS, ZELVOR_SERVICE_PORT}; }

void UseServiceAddress(const ServiceAddress& address) { g_serviceAddress = address; }

bool ConnectToService() { return ConnectToServiceAt(g_serviceAddress.port, g_serviceAddress.host.c_str()); }

bool ConnectToServiceAt(long port, const char* address) {
  ServiceClient* client;
  {
    std::lock_guard<std::mutex> lock(g_connectionLock);
    client = g_connection.get();
  }
  // Connect blocks until the service answers or refuses; only the UI thread calls it, and
  // only the UI thread destroys the client, so the pointer stays valid meanwhile.
  return client && client->Connect(port, address, OnServiceEvent);
}

void DisconnectFromService() {
  if (!ClaimProgramEnd()) return;  // the loss is being reported; the connection goes with the process
  ServiceClient* client;
  {
    std::lock_guard<std::mutex> lock(g_connectionLock);
    client = g_connection.get();
  }
  if (client) client->Disconnect();
}

bool SendRequest(const std::string& text) {
  bool queued;
  {
    std::lock_guard<std::mutex> lock(g_connectionLock);
    queued = g_connection && g_connection->Send(text);
  }
  if (RequestWatcher watcher = g_requestWatcher; queued && watcher) watcher(text);
  return queued;
}

void WatchRequests(RequestWatcher watcher) { g_requestWatcher = watcher; }

void DestroyConnection() {
  std::unique_ptr<ServiceClient> client;
  {
    std::lock_guard<std::mutex> lock(g_connectionLock);
    client = std::move(g_connection);
  }
  if (!ClaimProgramEnd()) {
    client.release();  // the process ends next; its sockets close with it
    return;
  }
  // Destroyed outside the lock: disconnecting waits for the connection's threads.
  client.reset();
}

bool ClaimLossReport() {
  EndClaim none = EndClaim::kNone;
  return g_endClaim.compare_exchange_strong(none, EndClaim::kLossReport);
}

}  // namespace zelvor

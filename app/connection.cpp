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
std::atomic<bool> g_lossBeingReported{false};

}  // namespace

void CreateConnection() {
  std::lock_guard<std::mutex> lock(g_connectionLock);
  if (!g_connection) g_connection = std::make_unique<ServiceClient>();
}

bool ConnectToService() {
  ServiceClient* client;
  {
    std::lock_guard<std::mutex> lock(g_connectionLock);
    client = g_connection.get();
  }
  // Connect blocks until the service answers or refuses; only the UI thread calls it, and
  // only the UI thread destroys the client, so the pointer stays valid meanwhile.
  return client && client->Connect(ZELVOR_SERVICE_PORT, ZELVOR_SERVICE_ADDRESS, OnServiceEvent);
}

void DisconnectFromService() {
  ServiceClient* client;
  {
    std::lock_guard<std::mutex> lock(g_connectionLock);
    client = g_connection.get();
  }
  if (client) client->Disconnect();
}

bool SendRequest(const std::string& text) {
  std::lock_guard<std::mutex> lock(g_connectionLock);
  return g_connection && g_connection->Send(text);
}

void DestroyConnection() {
  std::unique_ptr<ServiceClient> client;
  {
    std::lock_guard<std::mutex> lock(g_connectionLock);
    client = std::move(g_connection);
  }
  if (g_lossBeingReported) {
    client.release();  // the process ends next; its sockets close with it
    return;
  }
  // Destroyed outside the lock: disconnecting waits for the connection's threads.
  client.reset();
}

void SetLossBeingReported() { g_lossBeingReported = true; }

}  // namespace zelvor

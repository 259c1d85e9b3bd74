// The listening loop: one thread, one poll() over the stop pipe, the listening socket, the
// password workers' wake-up pipe and every connection. Each connection speaks the chunked
// framing and keeps its own session; its requests are answered in order, one at a time.
#pragma once
#include <chrono>
#include <string>

#include "requests.h"
#include "store.h"

namespace service {

struct ServerConfig {
  std::string address = "127.0.0.1";  // dotted IPv4
  int port = 9001;                    // 0: any free port
  ServiceSettings settings;
  int maxConnections = 256;
  // A connection that sends no complete request for this long is closed. A logged-in client
  // sends its heartbeat every 10 s, but one waiting in the login window sends nothing at all,
  // and closing it would end the program under its user: this is for peers that vanished.
  std::chrono::milliseconds idleLimit{std::chrono::minutes(30)};
  // The client writes a message in one go; bytes of a message still unfinished after this
  // long come from something else.
  std::chrono::milliseconds messageLimit{std::chrono::seconds(30)};
  // A connection whose unsent replies stay over the bound this long does not read them.
  std::chrono::milliseconds backlogLimit{std::chrono::seconds(30)};
  int passwordWorkers = 2;
  // One more line per request: its name and the account logged in, never its text.
  bool traceRequests = false;
};

// Serves until SIGINT or SIGTERM. Prints "listening on ADDRESS:PORT" to stdout once the
// socket listens. Returns the process exit code.
int RunServer(const ServerConfig& config, Store& store);

}  // namespace service

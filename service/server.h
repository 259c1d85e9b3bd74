// The listening loop: one thread, one poll() over the stop pipe, the listening socket and
// every connection. Each connection speaks the chunked framing and keeps its own session.
#pragma once
#include <string>

#include "requests.h"
#include "store.h"

namespace service {

struct ServerConfig {
  std::string address = "127.0.0.1";  // dotted IPv4
  int port = 9001;                    // 0: any free port
  ServiceSettings settings;
};

// Serves until SIGINT or SIGTERM. Prints "listening on ADDRESS:PORT" to stdout once the
// socket listens. Returns the process exit code.
int RunServer(const ServerConfig& config, Store& store);

}  // namespace service

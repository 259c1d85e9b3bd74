// The program's one connection to the service, shared by the UI thread and the reply
// threads. It lives from InitGlobals to the program's end; sending after the end is a no-op.
#pragma once
#include <string>

#include "command_line.h"

namespace zelvor {

void CreateConnection();
// The service this build names, and the one to use (from the command line), set before the
// program starts its threads.
ServiceAddress BuildServiceAddress();
void UseServiceAddress(const ServiceAddress& address);
// Connects to the service in use; replies go to OnServiceEvent.
bool ConnectToService();
// The same to a service elsewhere (tests).
bool ConnectToServiceAt(long port, const char* address);
// Disconnects and waits for the connection's threads, unless the loss is being reported.
void DisconnectFromService();
// Queues one request; false when it cannot be queued (not connected, or the program ends).
bool SendRequest(const std::string& text);
// Tests see each request that SendRequest has queued, on the thread that sent it, as it
// leaves; null (the program's case) sees none.
using RequestWatcher = void (*)(const std::string& text);
void WatchRequests(RequestWatcher watcher);
// Disconnects and frees the connection.
void DestroyConnection();

// Taken by the connection's own thread before it tells the user the connection is lost. That
// thread cannot be waited for then (it is in a message box, then waits for the process's
// end), so a later disconnect or end leaves the client to the process's exit instead of
// destroying it. False when the UI thread has already begun to end the connection: the loss
// is not reported then, and the thread returns at once so that it can be waited for.
bool ClaimLossReport();

}  // namespace zelvor

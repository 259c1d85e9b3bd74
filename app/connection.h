// The program's one connection to the service, shared by the UI thread and the reply
// threads. It lives from InitGlobals to the program's end; sending after the end is a no-op.
#pragma once
#include <string>

namespace zelvor {

void CreateConnection();
// Connects to the service of this build; replies go to OnServiceEvent.
bool ConnectToService();
void DisconnectFromService();
// Queues one request; false when it cannot be queued (not connected, or the program ends).
bool SendRequest(const std::string& text);
// Disconnects and frees the connection.
void DestroyConnection();

// Set while the connection's own thread tells the user the connection is lost. That thread
// cannot be waited for then (it is in a message box), so the program's end leaves the
// client to the process's exit instead of destroying it.
void SetLossBeingReported();

}  // namespace zelvor

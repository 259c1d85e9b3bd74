// Everything the service says ends here: OnServiceEvent receives the connection's events,
// ReplyDispatcher acts on one reply text at a time.
#pragma once
#include <string>

namespace zelvor {

class ServiceClient;
struct ServiceEvent;

// The connection's event routine; runs on its receive thread and returns at once (after
// the lost-connection message, the program ends instead).
void OnServiceEvent(ServiceClient& client, const ServiceEvent& event);

// Starts the reply thread that runs ReplyDispatcher for each reply in arrival order.
void StartReplyThread();
// For the program's end, on the UI thread: the reply thread takes no more replies, the
// message box it waits in is closed, and it is given up to `boundMs` to end the reply in
// hand. True when it has ended; false when it is left behind (blocked elsewhere).
bool StopReplyThread(unsigned long boundMs);

// Handles one reply: account, list, statistics, confirmations and refusals. Runs on the
// reply thread; window changes are made by the UI thread.
void ReplyDispatcher(const std::string& text);

}  // namespace zelvor

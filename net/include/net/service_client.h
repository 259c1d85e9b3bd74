// The client's one TCP connection to the service.
//
// Send never waits: it writes the message itself when nothing is queued and the socket takes
// it whole, and queues it otherwise for a send thread that frames and writes. The send thread
// starts the first time a message has to wait (most connections never need it) and then stays
// until the disconnect. A receive thread rebuilds messages from their chunks and hands each
// one (and at the end the loss of the connection) to the application's event routine, in
// order, itself: a reply reaches the application without a hand-over to another thread. The
// routine is expected to return quickly; the connection reads nothing meanwhile. Workers
// block on the socket and on the send queue; a disconnect wakes them at once, and an idle
// connection costs nothing.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "net/socket_layer.h"

namespace zelvor {

struct ServiceEvent {
  int kind = 0;          // 1 = data, 0 = connection lost
  std::string payload;   // data events only
  std::string number;    // the four digits of the message's tag
};

class ServiceClient;
// Called on the receive thread, once per event. May call EventKind, TakeData, Send and
// Disconnect. Disconnect and the destructor wait for a running routine to return, so the
// routine must not wait for the thread that disconnects or destroys the client. A routine that
// throws fails the connection: the connection-lost event follows.
using ServiceEventRoutine = std::function<void(ServiceClient&, const ServiceEvent&)>;

class ServiceClient {
 public:
  // Stopped, counter 10, empty queues. The socket is waited on a second at a time, and 21
  // fruitless waits give up an unfinished message; tests shorten the wait to see that happen
  // in a moment.
  explicit ServiceClient(int socketWaitMs = 1000);
  ~ServiceClient();  // disconnects when connected
  ServiceClient(const ServiceClient&) = delete;
  ServiceClient& operator=(const ServiceClient&) = delete;

  // Refused when already connected, when the port is outside 0..65535 or without a routine
  // (and from the event routine, whose thread cannot wait for itself). Connect, Disconnect and the
  // destructor belong to one thread of the application; Disconnect may also come from the
  // event routine, at the same time.
  bool Connect(long port, const std::string& address, ServiceEventRoutine routine);
  // Writes or queues a copy of the bytes; false when not connected. True means on its way,
  // not delivered: a message the connection cannot deliver is dropped without a word.
  bool Send(const std::string& bytes);
  // The event's kind, or -1 when stopped or without an event.
  int EventKind(const ServiceEvent* event) const;
  // Copies a data event's payload into `bytes`; false (bytes untouched) otherwise.
  bool TakeData(const ServiceEvent* event, std::string& bytes) const;
  void Disconnect();
  bool IsConnected() const { return !stopped_.load(); }

 private:
  void SendLoop();
  void ReceiveLoop();
  void ReceiveUntilLost();
  bool Dispatch(const ServiceEvent& event);
  void DispatchLoss();
  void StopAndJoin(bool fromReceiver);
  void SendWhole(const std::string& wire);
  void WriteNow(const std::string& payload);
  std::string FrameNext(const std::string& payload);
  void WakeWorkers();
  void StartSenderLocked();
  void ClearSendQueue();
  void JoinReceiver();
  bool OnReceiveThread() const;

  const int socketWaitMs_;
  std::atomic<bool> stopped_{true};
  std::atomic<bool> lossFound_{false};  // the connection-lost event is on its way
  int counter_ = 10;  // advanced by whoever holds the writer's turn
  SocketHandle socket_;
  WakeSignal wake_;  // raised by a disconnect, watched by every wait on the socket
  ServiceEventRoutine routine_;

  std::mutex sendLock_;
  std::condition_variable sendReady_;
  std::deque<std::string> sendQueue_;
  // One writer at a time, the send thread or a caller of Send, so that messages go out whole
  // and in order.
  bool writing_ = false;
  std::string unsentRest_;  // framed bytes a caller's write left over; they go out first
  std::thread sendThread_;  // under sendLock_; not started until first needed

  std::mutex lifeLock_;  // serialises Connect and Disconnect
  bool session_ = false;  // socket and workers held, to be torn down once; under lifeLock_
  std::thread receiveThread_;
  std::mutex joinLock_;   // guards receiveThread_ against a join and an assignment at once
};

}  // namespace zelvor

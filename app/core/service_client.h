// The client's one TCP connection to the service.
//
// Send only queues; a send thread frames and writes, a receive thread rebuilds messages from
// their chunks, and a dispatcher thread hands each message (or the loss of the connection) to
// the application's event routine, in order. Workers block on their queues and on the socket
// with timeouts of at most a second, so the stopped flag is noticed within a second and an
// idle connection costs nothing.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "socket_layer.h"

namespace zelvor {

struct ServiceEvent {
  int kind = 0;          // 1 = data, 0 = connection lost
  std::string payload;   // data events only
  std::string number;    // the four digits of the message's tag
};

class ServiceClient;
// Called on the dispatcher thread, once per event. May call EventKind, TakeData and Send.
using ServiceEventRoutine = std::function<void(ServiceClient&, const ServiceEvent&)>;

class ServiceClient {
 public:
  ServiceClient();   // stopped, counter 10, empty queues
  ~ServiceClient();  // disconnects when connected
  ServiceClient(const ServiceClient&) = delete;
  ServiceClient& operator=(const ServiceClient&) = delete;

  // Refused when already connected, when the port is outside 0..65535 or without a routine.
  bool Connect(long port, const std::string& address, ServiceEventRoutine routine);
  // Queues a copy of the bytes; false when not connected. True means queued, not delivered.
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
  void DispatchLoop();
  void PushEvent(ServiceEvent event);
  void StopAndJoin(bool fromDispatcher);

  std::atomic<bool> stopped_{true};
  int counter_ = 10;
  SocketHandle socket_;
  ServiceEventRoutine routine_;

  std::mutex sendLock_;
  std::condition_variable sendReady_;
  std::deque<std::string> sendQueue_;

  std::mutex eventLock_;
  std::condition_variable eventReady_;
  std::deque<ServiceEvent> eventQueue_;

  std::mutex lifeLock_;  // serialises Connect and Disconnect
  std::thread receiveThread_, sendThread_, dispatchThread_;
};

}  // namespace zelvor

// Replies are handled one at a time, in the order they arrived, each to its end (message
// boxes and pauses included) before the next begins. One worker thread takes them from a
// queue; the connection's receive thread adds to them. A reply whose handling fails (an
// exception) ends the worker and goes to the program's failure routine.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zelvor {

class ReplyQueue {
 public:
  using Handler = std::function<void(const std::string& reply)>;

  explicit ReplyQueue(Handler handler);
  // Stops taking replies and waits for the one in hand.
  ~ReplyQueue();
  ReplyQueue(const ReplyQueue&) = delete;
  ReplyQueue& operator=(const ReplyQueue&) = delete;

  // Queues a reply. The queue holds at most kMaxPending: beyond that the caller waits for
  // room, so that a service which answers faster than the user closes the message boxes is
  // held back by the connection (the receive thread stops reading and TCP holds the rest)
  // rather than losing replies or growing the queue without end. False, with the reply
  // dropped, only once the queue has stopped (the program is ending).
  bool Post(std::string reply);
  // Stops taking replies; the one in hand goes on.
  void Stop();
  // For the program's end, after Stop: waits up to `boundMs` for the worker to end the reply in
  // hand, handling the messages other threads send to this one meanwhile (a box of the worker
  // that closes tells its owner, which may be one of this thread's windows). True when the
  // worker has ended; otherwise it is left behind, blocked somewhere, and false.
  bool JoinWithin(DWORD boundMs);

  static constexpr size_t kMaxPending = 1024;

 private:
  void Run();

  Handler handler_;
  std::mutex lock_;
  std::condition_variable ready_;  // a reply waits or the queue stops
  std::condition_variable room_;   // a reply was taken or the queue stops
  std::deque<std::string> pending_;  // under lock_
  bool stopping_ = false;            // under lock_; also set as the worker ends
  HANDLE finished_;                  // set as the worker ends
  std::thread worker_;
};

}  // namespace zelvor

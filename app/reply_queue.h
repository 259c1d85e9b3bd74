// Replies are handled one at a time, in the order they arrived, each to its end (message
// boxes and pauses included) before the next begins. One worker thread takes them from a
// queue; the connection's receive thread only adds to it and never waits. A reply whose handling
// fails (an exception) ends the worker and goes to the program's failure routine.
#pragma once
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

  // Queues a reply. A service that floods the client faster than the user answers its
  // messages would otherwise grow the queue without end: beyond kMaxPending, replies are
  // dropped.
  bool Post(std::string reply);
  // Stops without waiting for the reply in hand: for the program's end, where the worker
  // may be blocked in a call to the UI thread that is ending.
  void Abandon();

  static constexpr size_t kMaxPending = 1024;

 private:
  void Run();

  Handler handler_;
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::string> pending_;  // under lock_
  bool stopping_ = false;            // under lock_
  std::thread worker_;
};

}  // namespace zelvor

#include "reply_queue.h"

#include "common/boundary.h"

namespace zelvor {

ReplyQueue::ReplyQueue(Handler handler)
    : handler_(std::move(handler)),
      finished_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      worker_([this] {
        Guarded([this] { Run(); });
        // Nothing takes replies any more: a caller waiting for room must not wait forever.
        Stop();
        if (finished_) SetEvent(finished_);
      }) {}

ReplyQueue::~ReplyQueue() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    stopping_ = true;
  }
  ready_.notify_all();
  room_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (finished_) CloseHandle(finished_);
}

bool ReplyQueue::Post(std::string reply) {
  {
    std::unique_lock<std::mutex> lock(lock_);
    room_.wait(lock, [this] { return stopping_ || pending_.size() < kMaxPending; });
    if (stopping_) return false;
    pending_.push_back(std::move(reply));
  }
  ready_.notify_one();
  return true;
}

void ReplyQueue::Stop() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    stopping_ = true;
  }
  ready_.notify_all();
  room_.notify_all();
}

bool ReplyQueue::JoinWithin(DWORD boundMs) {
  if (!worker_.joinable()) return true;
  // From the worker itself (a failure on it ending the program) there is nothing to wait for.
  bool ended = false;
  if (finished_ != nullptr && worker_.get_id() != std::this_thread::get_id()) {
    const ULONGLONG deadline = GetTickCount64() + boundMs;
    for (;;) {
      const ULONGLONG now = GetTickCount64();
      const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
      const DWORD woken = MsgWaitForMultipleObjectsEx(1, &finished_, left, QS_SENDMESSAGE, 0);
      if (woken != WAIT_OBJECT_0 + 1) {
        ended = woken == WAIT_OBJECT_0;
        break;
      }
      // Only sent messages: nothing posted to this thread runs while the program ends.
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
  }
  if (ended) {
    worker_.join();
  } else {
    worker_.detach();
  }
  return ended;
}

void ReplyQueue::Run() {
  std::unique_lock<std::mutex> lock(lock_);
  for (;;) {
    ready_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    std::string reply = std::move(pending_.front());
    pending_.pop_front();
    lock.unlock();
    room_.notify_one();
    handler_(reply);
    lock.lock();
  }
}

}  // namespace zelvor

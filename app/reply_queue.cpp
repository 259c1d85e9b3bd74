#include "reply_queue.h"

#include <chrono>

#include "boundary.h"

namespace zelvor {
namespace {

// Long enough for a burst (an added address brings its list and then, 100 ms later, the
// account's figures) to keep one worker.
constexpr std::chrono::seconds kIdleLinger{1};

}  // namespace

ReplyQueue::ReplyQueue(Handler handler) : handler_(std::move(handler)) {}

ReplyQueue::~ReplyQueue() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    stopping_ = true;
  }
  ready_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool ReplyQueue::Post(std::string reply) {
  std::lock_guard<std::mutex> lock(lock_);
  if (stopping_ || pending_.size() >= kMaxPending) return false;
  pending_.push_back(std::move(reply));
  if (working_) {
    ready_.notify_one();
    return true;
  }
  // The last worker left its loop under the lock and touches nothing of ours after that, so
  // it is joined at once.
  if (worker_.joinable()) worker_.join();
  working_ = true;
  worker_ = std::thread([this] { Guarded([this] { Run(); }); });
  return true;
}

void ReplyQueue::Abandon() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    stopping_ = true;
  }
  ready_.notify_all();
  if (worker_.joinable()) worker_.detach();
}

void ReplyQueue::Run() {
  std::unique_lock<std::mutex> lock(lock_);
  for (;;) {
    if (!ready_.wait_for(lock, kIdleLinger, [this] { return stopping_ || !pending_.empty(); })) {
      working_ = false;
      return;
    }
    if (stopping_) return;
    std::string reply = std::move(pending_.front());
    pending_.pop_front();
    lock.unlock();
    handler_(reply);
    lock.lock();
  }
}

}  // namespace zelvor

#include "reply_queue.h"

#include <chrono>

#include "common/boundary.h"

namespace zelvor {
namespace {

constexpr std::chrono::seconds kIdleWait{1};

}  // namespace

ReplyQueue::ReplyQueue(Handler handler)
    : handler_(std::move(handler)), worker_([this] { Guarded([this] { Run(); }); }) {}

ReplyQueue::~ReplyQueue() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    stopping_ = true;
  }
  ready_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool ReplyQueue::Post(std::string reply) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (stopping_ || pending_.size() >= kMaxPending) return false;
    pending_.push_back(std::move(reply));
  }
  ready_.notify_one();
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
    ready_.wait_for(lock, kIdleWait, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    if (pending_.empty()) continue;
    std::string reply = std::move(pending_.front());
    pending_.pop_front();
    lock.unlock();
    handler_(reply);
    lock.lock();
  }
}

}  // namespace zelvor

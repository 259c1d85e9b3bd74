#include "password_pool.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <system_error>

namespace service {

PasswordPool::~PasswordPool() {
  Stop();
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

bool PasswordPool::Start(int workers) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  try {
    for (int i = 0; i < workers; ++i) threads_.emplace_back(&PasswordPool::Work, this);
  } catch (const std::system_error&) {
    Stop();
    return false;
  }
  return !threads_.empty();
}

void PasswordPool::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

void PasswordPool::Submit(std::uint64_t owner, PasswordWork&& work) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    waiting_.push_back({owner, std::move(work)});
  }
  queued_.notify_one();
}

std::vector<PasswordPool::Finished> PasswordPool::TakeFinished() {
  char drain[64];
  while (read(wakeRead_, drain, sizeof drain) > 0) {
  }
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<Finished> out;
  out.swap(finished_);
  return out;
}

void PasswordPool::Work() {
  // A hash is batch work: it keeps its share of the processor, but the loop, waking to
  // answer someone, should not wait behind it. A lower priority would starve the hashes
  // on a busy machine instead.
  sched_param batch{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
  for (;;) {
    Finished job;
    {
      std::unique_lock<std::mutex> hold(lock_);
      queued_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      job = std::move(waiting_.front());
      waiting_.pop_front();
    }
    DoPasswordWork(job.work);
    {
      std::lock_guard<std::mutex> hold(lock_);
      finished_.push_back(std::move(job));
    }
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    char byte = 1;
    ssize_t ignored = write(wakeWrite_, &byte, 1);
    (void)ignored;
  }
}

}  // namespace service

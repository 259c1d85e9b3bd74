// Password hashes on a few threads of their own, so that the connection loop never waits for
// one. Finished work is collected by the loop, which a byte on a pipe wakes.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "requests.h"

namespace service {

class PasswordPool {
 public:
  struct Finished {
    std::uint64_t owner = 0;  // whoever submitted it, to find them again
    PasswordWork work;
  };

  PasswordPool() = default;
  ~PasswordPool();
  PasswordPool(const PasswordPool&) = delete;
  PasswordPool& operator=(const PasswordPool&) = delete;

  // False when the pipe or a thread cannot be made.
  bool Start(int workers);
  // Readable while finished work waits.
  int WakeFd() const { return wakeRead_; }
  void Submit(std::uint64_t owner, PasswordWork&& work);
  std::vector<Finished> TakeFinished();

 private:
  void Work();
  void Stop();

  std::mutex lock_;
  std::condition_variable queued_;
  std::deque<Finished> waiting_;
  std::vector<Finished> finished_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
};

}  // namespace service

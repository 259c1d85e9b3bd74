#include "reply_queue.h"

#include "common/boundary.h"

#include <gtest/gtest.h>

#include <new>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zelvor {
namespace {

TEST(ReplyQueue, HandlesRepliesOneAfterAnotherInArrivalOrder) {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> trace;
  {
    ReplyQueue queue([&](const std::string& reply) {
      {
        std::lock_guard<std::mutex> hold(lock);
        trace.push_back("begin " + reply);
      }
      // The first reply waits, as a login does before its list query; the second, already
      // queued, must not start meanwhile.
      if (reply == "first") std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::lock_guard<std::mutex> hold(lock);
      trace.push_back("end " + reply);
      changed.notify_all();
    });
    ASSERT_TRUE(queue.Post("first"));
    ASSERT_TRUE(queue.Post("second"));
    ASSERT_TRUE(queue.Post("third"));
    std::unique_lock<std::mutex> wait(lock);
    ASSERT_TRUE(changed.wait_for(wait, std::chrono::seconds(10), [&] { return trace.size() == 6; }));
  }
  const std::vector<std::string> expected = {"begin first",  "end first", "begin second",
                                             "end second", "begin third", "end third"};
  EXPECT_EQ(trace, expected);
}

// A reply whose handling throws does not take the process down with the worker: the failure
// routine hears of it.
TEST(ReplyQueue, AReplyThatFailsGoesToTheFailureRoutine) {
  static std::mutex lock;
  static std::condition_variable changed;
  static int failures;
  failures = 0;
  SetFailureRoutine([] {
    std::lock_guard<std::mutex> hold(lock);
    ++failures;
    changed.notify_all();
  });
  {
    ReplyQueue queue([](const std::string&) { throw std::bad_alloc(); });
    ASSERT_TRUE(queue.Post("reply"));
    std::unique_lock<std::mutex> wait(lock);
    EXPECT_TRUE(changed.wait_for(wait, std::chrono::seconds(10), [] { return failures == 1; }));
  }
  SetFailureRoutine(nullptr);
}

}  // namespace
}  // namespace zelvor

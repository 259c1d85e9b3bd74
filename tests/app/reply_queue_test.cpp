#include "reply_queue.h"

#include "common/boundary.h"

#include <gtest/gtest.h>

#include <new>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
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

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A reply box left open holds the worker; replies that pile up behind it past the bound wait
// with their sender for room and are all handled, in order, once the box closes.
TEST(ReplyQueue, AtTheBoundTheSenderWaitsAndNoReplyIsLost) {
  constexpr size_t kTotal = ReplyQueue::kMaxPending + 3;
  std::mutex lock;
  std::condition_variable changed;
  bool open = false;
  std::vector<std::string> handled;
  std::atomic<size_t> posted{0};
  bool allAccepted = true;
  {
    ReplyQueue queue([&](const std::string& reply) {
      std::unique_lock<std::mutex> hold(lock);
      changed.wait(hold, [&] { return open; });  // the first reply's box stays open until then
      handled.push_back(reply);
      changed.notify_all();
    });
    std::thread sender([&] {
      for (size_t i = 0; i < kTotal; ++i) {
        if (!queue.Post(std::to_string(i))) allAccepted = false;
        ++posted;
      }
    });
    // One reply in hand and a full queue behind it: the next one waits.
    EXPECT_TRUE(WaitUntil([&] { return posted == ReplyQueue::kMaxPending + 1; }, std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(posted.load(), ReplyQueue::kMaxPending + 1) << "a reply past the bound did not wait";
    {
      std::lock_guard<std::mutex> hold(lock);
      open = true;
    }
    changed.notify_all();
    std::unique_lock<std::mutex> wait(lock);
    EXPECT_TRUE(changed.wait_for(wait, std::chrono::seconds(20), [&] { return handled.size() == kTotal; }));
    wait.unlock();
    sender.join();
  }
  EXPECT_TRUE(allAccepted);
  ASSERT_EQ(handled.size(), kTotal);
  for (size_t i = 0; i < kTotal; ++i) ASSERT_EQ(handled[i], std::to_string(i));
}

// At the program's end a sender waiting for room is let go, its reply refused.
TEST(ReplyQueue, StoppingLetsAWaitingSenderGo) {
  std::mutex lock;
  std::condition_variable changed;
  bool open = false;
  ReplyQueue queue([&](const std::string&) {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return open; });
  });
  std::atomic<size_t> posted{0};
  std::atomic<int> refused{0};
  std::atomic<bool> done{false};
  std::thread sender([&] {
    for (size_t i = 0; i < ReplyQueue::kMaxPending + 2; ++i) {
      if (!queue.Post("reply")) ++refused;
      ++posted;
    }
    done = true;
  });
  // One in hand, the queue full: the last reply waits for room.
  EXPECT_TRUE(WaitUntil([&] { return posted == ReplyQueue::kMaxPending + 1; }, std::chrono::seconds(10)));
  queue.Stop();
  EXPECT_TRUE(WaitUntil([&] { return done.load(); }, std::chrono::seconds(10)));
  EXPECT_EQ(refused.load(), 1);
  {
    std::lock_guard<std::mutex> hold(lock);
    open = true;
  }
  changed.notify_all();
  sender.join();
}

}  // namespace
}  // namespace zelvor

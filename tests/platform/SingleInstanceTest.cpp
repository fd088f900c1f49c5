/*
 * Checks that only one of several claims on a name succeeds, that a refused claim leaves the
 * holder a request to raise its window, and that a release frees the name. All claims come from
 * one process, through separate objects and, in the race, separate threads.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The process id keeps test runs going on side by side from claiming each other's names.
std::string uniqueName(const char* stem) { return std::string(stem) + std::to_string(getpid()); }

TEST(SingleInstance, OfManyStartsAtOnceExactlyOneWins) {
  const std::string name = uniqueName("Race");
  constexpr int kStarts = 16;
  // The instances outlive the threads, so the winner still holds the name while slower threads
  // try. Were each one local to its thread, a finished winner could make way for a second.
  std::vector<platform::SingleInstance> instances(kStarts);
  std::atomic<bool> go{false};
  std::atomic<int> winners{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kStarts; ++i)
    threads.emplace_back([&, i] {
      // Waiting for go makes the claims overlap instead of following the order in which the
      // threads were started.
      while (!go)
        std::this_thread::yield();
      if (instances[static_cast<size_t>(i)].claim(name))
        ++winners;
    });
  go = true;
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(winners, 1);
}

TEST(SingleInstance, LaterStartsAskForTheWindowAndTheNameFreesOnRelease) {
  const std::string name = uniqueName("Raise");
  platform::SingleInstance first;
  ASSERT_TRUE(first.claim(name));
  EXPECT_FALSE(first.takeRaiseRequest());

  platform::SingleInstance second;
  EXPECT_FALSE(second.claim(name));
  EXPECT_FALSE(second.claim(name));
  EXPECT_TRUE(first.takeRaiseRequest()) << "two requests are taken together";
  EXPECT_FALSE(first.takeRaiseRequest());

  platform::SingleInstance other;
  EXPECT_TRUE(other.claim(uniqueName("Other"))) << "another product runs beside it";

  first.release();
  EXPECT_TRUE(second.claim(name));
  EXPECT_TRUE(second.isClaimed());
}

} // namespace

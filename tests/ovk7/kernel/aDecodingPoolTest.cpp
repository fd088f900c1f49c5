// The decoding pool: each job runs once, on a worker or on the thread that needs it first;
// the owners' letting go, and stopping, leave nothing running on freed memory.
#include "kernel/aDecodingPool.h"
#include "support/WorkerGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using test::WorkerGate;

// Counts its runs and where the last one ran; its end is seen through the shared record.
struct Runs {
  std::atomic<int> count{0};
  std::atomic<bool> destroyed{false};
  std::thread::id thread;
};

class CountedJob final : public aDecodingPool::Job {
public:
  explicit CountedJob(std::shared_ptr<Runs> runs) : m_runs(std::move(runs)) {}
  ~CountedJob() override { m_runs->destroyed = true; }
  int result = 0; // written by the run, read after finish()

private:
  void run() noexcept override {
    m_runs->thread = std::this_thread::get_id();
    ++m_runs->count;
    result = 42;
  }
  std::shared_ptr<Runs> m_runs;
};

// A job that holds its runner until released, so that it is known to be running.
class HeldJob final : public aDecodingPool::Job {
public:
  std::promise<void> started;
  std::promise<void> release;
  std::atomic<int> runs{0};

private:
  void run() noexcept override {
    ++runs;
    started.set_value();
    release.get_future().wait();
  }
};

TEST(aDecodingPool, WorkersStartWithTheFirstJobAndAJobRunsOnceWhereverItIsReachedFirst) {
  aDecodingPool::stop();
  EXPECT_EQ(aDecodingPool::workerCount(), 0u);

  // Reached by a worker: finish() only waits for it.
  auto runs = std::make_shared<Runs>();
  auto ahead = std::make_shared<CountedJob>(runs);
  aDecodingPool::submit(ahead);
  const std::size_t workers = aDecodingPool::workerCount();
  EXPECT_GE(workers, 1u);
  EXPECT_LE(workers, 4u) << "a few, whatever the cores";
  test::waitForDecodingPool();
  EXPECT_TRUE(ahead->isDone());
  ahead->finish();
  EXPECT_EQ(runs->count, 1);
  EXPECT_NE(runs->thread, std::this_thread::get_id());
  EXPECT_EQ(ahead->result, 42);

  // Not begun when needed: run on the spot, and passed over by the worker that reaches it later.
  auto spotRuns = std::make_shared<Runs>();
  auto onTheSpot = std::make_shared<CountedJob>(spotRuns);
  {
    WorkerGate busy;
    aDecodingPool::submit(onTheSpot);
    onTheSpot->finish();
    EXPECT_EQ(spotRuns->thread, std::this_thread::get_id());
    EXPECT_EQ(onTheSpot->result, 42);
  }
  test::waitForDecodingPool();
  EXPECT_EQ(spotRuns->count, 1);

  // Begun by a worker when needed: finish() waits for the worker's end.
  auto held = std::make_shared<HeldJob>();
  aDecodingPool::submit(held);
  held->started.get_future().wait();
  auto waiting = std::async(std::launch::async, [held] { held->finish(); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  held->release.set_value();
  waiting.get();
  EXPECT_TRUE(held->isDone());
  EXPECT_EQ(held->runs, 1);

  aDecodingPool::stop();
  EXPECT_EQ(aDecodingPool::workerCount(), 0u);
}

TEST(aDecodingPool, JobsTheirOwnersLetGoAreNeverRunOrEndOnTheirWorker) {
  // Let go before a worker reached it: never run.
  auto skippedRuns = std::make_shared<Runs>();
  {
    WorkerGate busy;
    aDecodingPool::submit(std::make_shared<CountedJob>(skippedRuns));
    EXPECT_TRUE(skippedRuns->destroyed) << "the pool holds its jobs weakly";
  }
  test::waitForDecodingPool();
  EXPECT_EQ(skippedRuns->count, 0);

  // Let go while it runs: it ends on its worker, which destroys it then.
  auto held = std::make_shared<HeldJob>();
  std::weak_ptr<HeldJob> watched = held;
  aDecodingPool::submit(held);
  held->started.get_future().wait();
  std::promise<void>& release = held->release;
  held.reset();
  EXPECT_FALSE(watched.expired());
  release.set_value();
  test::waitForDecodingPool();
  EXPECT_TRUE(watched.expired());
}

// A job handed over while a WantedSoon lives goes ahead of those waiting in turn: the first
// worker free takes it first.
TEST(aDecodingPool, JobsWantedSoonGoAheadOfThoseWaitingInTurn) {
  aDecodingPool::stop();
  // Each worker holds a job of its own until its job is released.
  std::vector<std::shared_ptr<HeldJob>> holders{std::make_shared<HeldJob>()};
  aDecodingPool::submit(holders.front());
  while (holders.size() < aDecodingPool::workerCount()) {
    holders.push_back(std::make_shared<HeldJob>());
    aDecodingPool::submit(holders.back());
  }
  for (const auto& holder : holders)
    holder->started.get_future().wait();

  auto inTurn = std::make_shared<HeldJob>();
  auto soon = std::make_shared<HeldJob>();
  aDecodingPool::submit(inTurn);
  {
    const aDecodingPool::WantedSoon wanted;
    aDecodingPool::submit(soon);
  }
  holders.front()->release.set_value();
  // Up to a minute: only a pool that never starts it takes that long.
  EXPECT_EQ(soon->started.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(inTurn->runs, 0) << "the job waiting in turn comes after";

  soon->release.set_value();
  inTurn->started.get_future().wait();
  inTurn->release.set_value();
  for (std::size_t i = 1; i < holders.size(); ++i)
    holders[i]->release.set_value();
  aDecodingPool::stop();
}

TEST(aDecodingPool, StopEndsTheWorkersWhileJobsWaitAndLeavesThemToTheirOwners) {
  auto runs = std::make_shared<Runs>();
  auto left = std::make_shared<CountedJob>(runs);
  {
    WorkerGate busy;
    aDecodingPool::submit(left);
    auto stopping = std::async(std::launch::async, [] { aDecodingPool::stop(); });
    busy.open();
    stopping.get();
  }
  EXPECT_EQ(aDecodingPool::workerCount(), 0u);
  // Taken by a worker before the stop, or not: it runs once, at the latest for its owner.
  left->finish();
  EXPECT_EQ(runs->count, 1);
  EXPECT_EQ(left->result, 42);

  // The next job starts them again.
  aDecodingPool::submit(std::make_shared<CountedJob>(std::make_shared<Runs>()));
  EXPECT_GE(aDecodingPool::workerCount(), 1u);
  aDecodingPool::stop();
}

} // namespace

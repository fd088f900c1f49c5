#pragma once
// Decoding ahead: a few worker threads run, oldest first, the CPU work of decodings put off
// (aDeferredDecoding), so that the result is often ready by the time the main thread needs it.
// A job runs once, on whichever thread reaches it first: a worker, or the thread that needs its
// result (Job::finish), which then runs it on the spot, or waits for the worker that has it.
//
// The pool holds its jobs weakly: a job whose owners let go of it before a worker reached it
// never runs, and one let go while it runs is destroyed by its worker when it ends. A job's work
// touches nothing but the job's own data (no graphics device, no log): whatever it has to
// report, its owner reports when it takes the result.
//
// The workers start with the first job handed over, so a program or test that never hands one
// over has no thread to pay for; they end with stop(), or with the program.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

class aDecodingPool {
public:
  class Job {
  public:
    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    virtual ~Job() = default;

    // Runs the work here unless a worker has begun it, then waits for the worker. Once it
    // returns, the job's results may be read on this thread. Any thread; may be called again.
    void finish();
    bool isDone() const;

  protected:
    // The work itself. Must not throw: a worker has nowhere to send an exception.
    virtual void run() noexcept = 0;

  private:
    friend class aDecodingPool;
    enum class State { Waiting, Running, Done };

    // Takes the job to run it; false when another thread took it first.
    bool claim();
    void runClaimed();

    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    State m_state = State::Waiting;
  };

  // While one lives on a thread, the jobs that thread hands over are wanted soon (a font's
  // glyphs, which the next frame draws): they go ahead of the jobs waiting in turn (a load's
  // pictures, most not shown for a while), the latest first.
  class WantedSoon {
  public:
    WantedSoon();
    ~WantedSoon();
    WantedSoon(const WantedSoon&) = delete;
    WantedSoon& operator=(const WantedSoon&) = delete;
  };

  // Queues the job for the workers, starting them when none runs.
  static void submit(const std::shared_ptr<Job>& job);
  // Ends the workers once the jobs they are running end; the jobs still waiting are left to
  // their owners' finish(). The next job handed over starts the workers again.
  static void stop();
  // The workers running now: 0 until a job is handed over, and after stop().
  static std::size_t workerCount();

private:
  // A worker's life: the queued jobs taken in turn until stop().
  static void work();
};

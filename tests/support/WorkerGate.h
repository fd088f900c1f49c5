#pragma once
// Jobs that hold every worker of the decoding pool until the gate opens. Once each worker
// holds one, every job handed over before them has been taken and has ended, and every job
// handed over after them waits in the queue.
#include "kernel/aDecodingPool.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace test {

class WorkerGate {
public:
  // Starts the workers when none runs, and returns once each holds a job of the gate.
  WorkerGate() {
    submitHeld();
    const std::size_t workers = aDecodingPool::workerCount();
    while (m_jobs.size() < workers)
      submitHeld();
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->changed.wait(lock, [&] { return m_state->started == workers; });
  }
  ~WorkerGate() { open(); }
  WorkerGate(const WorkerGate&) = delete;
  WorkerGate& operator=(const WorkerGate&) = delete;

  void open() {
    {
      std::lock_guard<std::mutex> lock(m_state->mutex);
      m_state->open = true;
    }
    m_state->changed.notify_all();
  }

private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t started = 0;
    bool open = false;
  };

  class Held final : public aDecodingPool::Job {
  public:
    explicit Held(std::shared_ptr<Shared> state) : m_state(std::move(state)) {}

  private:
    void run() noexcept override {
      std::unique_lock<std::mutex> lock(m_state->mutex);
      ++m_state->started;
      m_state->changed.notify_all();
      m_state->changed.wait(lock, [this] { return m_state->open; });
    }
    std::shared_ptr<Shared> m_state;
  };

  void submitHeld() {
    m_jobs.push_back(std::make_shared<Held>(m_state));
    aDecodingPool::submit(m_jobs.back());
  }

  std::shared_ptr<Shared> m_state = std::make_shared<Shared>();
  std::vector<std::shared_ptr<Held>> m_jobs;
};

// Returns once every job handed over so far has ended (or been passed over by the workers).
inline void waitForDecodingPool() { WorkerGate gate; }

} // namespace test

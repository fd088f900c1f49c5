#include "kernel/aDecodingPool.h"

#include "platform/ImageDecoder.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Start-up defers a few dozen pictures: a few workers decode them well ahead of the menu,
// and the main thread keeps a core of its own.
constexpr unsigned kMostWorkers = 4;

unsigned workersFor(unsigned cores) { return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostWorkers); }

struct Workers {
  std::mutex control; // one stop or start at a time; never taken by a worker
  std::mutex mutex;   // the queue and the flag
  std::condition_variable wake;
  std::deque<std::weak_ptr<aDecodingPool::Job>> jobs;
  bool stopping = false;
  std::vector<std::thread> threads;

  // At the program's end, before the queue and the mutex the workers use go.
  ~Workers() { stopAll(); }

  void stopAll() {
    std::lock_guard<std::mutex> hold(control);
    if (threads.empty())
      return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
      jobs.clear();
    }
    wake.notify_all();
    for (std::thread& thread : threads)
      thread.join();
    threads.clear();
    std::lock_guard<std::mutex> lock(mutex);
    stopping = false;
  }
};

Workers& workers() {
  static Workers instance;
  return instance;
}

// The WantedSoon scopes open on this thread.
thread_local int t_wantedSoon = 0;

} // namespace

// Job ----------------------------------------------------------------------------------

void aDecodingPool::Job::finish() {
  if (claim()) {
    runClaimed();
    return;
  }
  std::unique_lock<std::mutex> lock(m_mutex);
  m_finished.wait(lock, [this] { return m_state == State::Done; });
}

bool aDecodingPool::Job::isDone() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state == State::Done;
}

bool aDecodingPool::Job::claim() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_state != State::Waiting)
    return false;
  m_state = State::Running;
  return true;
}

void aDecodingPool::Job::runClaimed() {
  run();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = State::Done;
  }
  // The thread that waits holds the job (so does a worker running it): it outlives this call.
  m_finished.notify_all();
}

// Pool ---------------------------------------------------------------------------------

void aDecodingPool::work() {
  Workers& pool = workers();
  for (;;) {
    std::shared_ptr<aDecodingPool::Job> job;
    {
      std::unique_lock<std::mutex> lock(pool.mutex);
      pool.wake.wait(lock, [&pool] { return pool.stopping || !pool.jobs.empty(); });
      if (pool.stopping)
        break;
      job = pool.jobs.front().lock();
      pool.jobs.pop_front();
    }
    if (job && job->claim())
      job->runClaimed();
  }
  platform::endDecodingThread();
}

void aDecodingPool::submit(const std::shared_ptr<Job>& job) {
  Workers& pool = workers();
  std::lock_guard<std::mutex> control(pool.control);
  if (pool.threads.empty()) {
    const unsigned count = workersFor(std::thread::hardware_concurrency());
    try {
      for (unsigned i = 0; i < count; ++i)
        pool.threads.emplace_back(work);
    } catch (const std::system_error&) {
      // The system gives no more threads: the ones made work, or the owners run their jobs.
    }
    if (pool.threads.empty())
      return;
  }
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (t_wantedSoon > 0)
      pool.jobs.push_front(job);
    else
      pool.jobs.push_back(job);
  }
  pool.wake.notify_one();
}

aDecodingPool::WantedSoon::WantedSoon() { ++t_wantedSoon; }
aDecodingPool::WantedSoon::~WantedSoon() { --t_wantedSoon; }

void aDecodingPool::stop() { workers().stopAll(); }

std::size_t aDecodingPool::workerCount() {
  Workers& pool = workers();
  std::lock_guard<std::mutex> control(pool.control);
  return pool.threads.size();
}

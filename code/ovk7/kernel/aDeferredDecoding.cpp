/*
 * Keeps one queue of put-off decodings for the whole program, first in, first out, guarded by its
 * mutex. The deferring flag stands apart: add does not look at it, so the choice is the caller's.
 * decodeNext takes out the front work and runs it, while remove drops an owner's work that is
 * still queued.
 */
#include "kernel/aDeferredDecoding.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

namespace {

std::atomic<bool> g_deferring{false};

struct Queue {
  std::mutex mutex;
  std::deque<aDeferredDecoding::Work> works;
};

Queue& queue() {
  // Built on first use, so work may be added even during static initialisation elsewhere.
  static Queue instance;
  return instance;
}

} // namespace

void aDeferredDecoding::setDeferring(bool deferring) { g_deferring = deferring; }

bool aDeferredDecoding::isDeferring() { return g_deferring; }

void aDeferredDecoding::add(Work work) {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.works.push_back(std::move(work));
}

void aDeferredDecoding::remove(const void* owner) {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  std::erase_if(q.works, [owner](const Work& work) { return work.owner == owner; });
}

bool aDeferredDecoding::decodeNext() {
  Work next;
  {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    if (q.works.empty())
      return false;
    // Moved out under the lock because decode may call remove, which locks the same non-recursive
    // mutex.
    next = std::move(q.works.front());
    q.works.pop_front();
  }
  // Outside the lock: the decoding leaves the queue itself (nothing left to remove).
  if (next.decode)
    next.decode();
  return true;
}

bool aDeferredDecoding::empty() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.works.empty();
}

std::vector<std::pair<aDeferredDecoding::Kind, std::string>> aDeferredDecoding::waiting() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  std::vector<std::pair<Kind, std::string>> files;
  for (const Work& work : q.works)
    files.emplace_back(work.kind, work.file);
  return files;
}

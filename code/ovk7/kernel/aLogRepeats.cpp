/*
 * Filters log lines through one object per thread. A thread-local pointer names the object at
 * work, admit looks lines up in that object's maps and answers whether to write them, and the
 * destructor writes the counts. Lines pass untouched while the pointer is null.
 */
#include "kernel/aLogRepeats.h"

#include "kernel/a_log.h"

#include <cstring>

namespace {

thread_local aLogRepeats* t_folding = nullptr;

// A function-local static, so that foldKind can run from initialisers of other source files,
// whatever order those run in.
std::vector<std::string>& kinds() {
  static std::vector<std::string> beginnings;
  return beginnings;
}

} // namespace

aLogRepeats::aLogRepeats() {
  if (!t_folding) {
    t_folding = this;
    m_folding = true;
  }
}

aLogRepeats::aLogRepeats(Spanning) : m_folding(true) {}

aLogRepeats::~aLogRepeats() {
  if (!m_folding)
    return;
  // Cleared before the summaries are logged, so that this object does not fold them in turn.
  if (t_folding == this)
    t_folding = nullptr;
  for (const std::string* line : m_order) {
    const std::size_t more = m_repeats[*line];
    if (more > 0)
      a_logText(*line + " (" + std::to_string(more) + (more == 1 ? " more time)" : " more times)"));
  }
  for (std::size_t kind = 0; kind < kinds().size(); ++kind) {
    const std::size_t counted = m_kinds[kind].second;
    if (counted > 0)
      a_logText(kinds()[kind] + "... (" + std::to_string(counted) +
                (counted == 1 ? " more line of this kind)" : " more lines of this kind)"));
  }
}

aLogRepeats::Slice::Slice(aLogRepeats& spanning) {
  if (t_folding)
    return;
  t_folding = &spanning;
  m_taken = &spanning;
}

aLogRepeats::Slice::~Slice() {
  if (m_taken && t_folding == m_taken)
    t_folding = nullptr;
}

bool aLogRepeats::foldKind(const char* beginning) {
  kinds().emplace_back(beginning);
  return true;
}

bool aLogRepeats::admit(const char* line) {
  aLogRepeats* self = t_folding;
  if (!self || !line)
    return true;
  const auto found = self->m_repeats.find(line);
  if (found != self->m_repeats.end()) {
    ++found->second;
    return false;
  }
  for (std::size_t kind = 0; kind < kinds().size(); ++kind)
    if (std::strncmp(line, kinds()[kind].c_str(), kinds()[kind].size()) == 0) {
      auto& [written, counted] = self->m_kinds[kind];
      // With a limit of 20, the 21st new line is counted, not written or remembered.
      if (written == kMaxLinesOfAKind) {
        ++counted;
        return false;
      }
      ++written;
      break;
    }
  // The order list points at the map's own keys, which stay put when an unordered_map rehashes.
  if (self->m_repeats.size() < kMaxLines)
    self->m_order.push_back(&self->m_repeats.emplace(line, 0).first->first);
  return true;
}

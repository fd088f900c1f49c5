#include "kernel/aLogRepeats.h"

#include "kernel/a_log.h"

namespace {

thread_local aLogRepeats* t_folding = nullptr;

} // namespace

aLogRepeats::aLogRepeats() {
  if (!t_folding) {
    t_folding = this;
    m_folding = true;
  }
}

aLogRepeats::~aLogRepeats() {
  if (!m_folding)
    return;
  t_folding = nullptr;
  for (const std::string* line : m_order) {
    const std::size_t more = m_repeats[*line];
    if (more > 0)
      a_logText(*line + " (" + std::to_string(more) + (more == 1 ? " more time)" : " more times)"));
  }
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
  if (self->m_repeats.size() < kMaxLines)
    self->m_order.push_back(&self->m_repeats.emplace(line, 0).first->first);
  return true;
}

/*
 * Moves each change between two stacks as it is toggled, so undo and redo are one operation with
 * the stacks swapped.
 */
#include "gui/History.h"

namespace GUI {

void History::Push(std::unique_ptr<HistoryEvent> event) {
  if (!event)
    return;
  m_undo.push_back(std::move(event));
  // The signed comparison lets a limit of 0 or less drop even the new change.
  while (!m_undo.empty() && static_cast<std::int64_t>(m_undo.size()) > m_limit)
    m_undo.pop_front();
  m_redo.clear();
}

void History::Undo() { Move(m_undo, m_redo); }
void History::Redo() { Move(m_redo, m_undo); }

void History::Move(Stack& from, Stack& to) {
  if (from.empty())
    return;
  std::unique_ptr<HistoryEvent> event = std::move(from.back());
  from.pop_back();
  const bool before = event->IsApplied();
  // An unchanged state means the change refused to toggle.
  if (event->Toggle() == before) {
    Clear();
    return;
  }
  to.push_back(std::move(event));
}

void History::Clear() {
  m_undo.clear();
  m_redo.clear();
}

} // namespace GUI

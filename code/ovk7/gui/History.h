#pragma once
// An undo history: a stack of changes to undo and a stack of undone changes to redo, each
// change able to apply and reverse itself. Pushing a new change forgets what could be
// redone; the oldest changes beyond the limit are dropped.
#include <cstdint>
#include <deque>
#include <memory>

namespace GUI {

class History {
public:
  class HistoryEvent {
  public:
    virtual ~HistoryEvent() = default;
    // Applies the change when it is not applied and reverses it when it is; gives whether
    // it is applied afterwards. A change that no longer fits what it edits stays as it is.
    virtual bool Toggle() = 0;
    virtual bool IsApplied() const = 0;
  };

  static constexpr std::int32_t kDefaultLimit = 64;

  virtual ~History() = default;

  // The event has been applied already.
  void Push(std::unique_ptr<HistoryEvent> event);
  // Reverse the newest change, or apply again the newest undone one. A change that can no
  // longer be toggled empties the history: what it edits was changed behind its back.
  void Undo();
  void Redo();
  // Takes effect at the next Push.
  void SetLimit(std::int32_t limit) { m_limit = limit; }
  std::int32_t GetLimit() const { return m_limit; }
  void Clear();
  std::size_t GetUndoCount() const { return m_undo.size(); }
  std::size_t GetRedoCount() const { return m_redo.size(); }

private:
  using Stack = std::deque<std::unique_ptr<HistoryEvent>>; // back = most recent
  void Move(Stack& from, Stack& to);

  Stack m_undo;
  Stack m_redo;
  std::int32_t m_limit = kDefaultLimit;
};

} // namespace GUI

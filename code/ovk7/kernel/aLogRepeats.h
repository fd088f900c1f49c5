#pragma once
// Folds repeated log lines of one load, so that a complaint the data repeats (a file
// included from everywhere, a damaged line copied thousands of times) writes one line and a
// count instead of flooding the log.
//
// While an object of this class lives, a line logged on its thread that was already logged
// since the object was made is only counted; when the object ends, every such line is
// written once more followed by " (N more times)", in the order the lines first came.
// A complaint that names what it is about (an image, a sound) can be made a kind with
// foldKind: once kMaxLinesOfAKind distinct lines of the kind were written, its further lines
// are only counted, and the count follows the kind's text and "..." when the object ends.
// Objects nest: only the outermost one of a thread folds, so a load that starts others (a
// script loading fonts) counts across all of them. Lines of other threads pass untouched.
//
// A load done in slices, one a frame (the resource manager's), folds with a spanning object:
// it folds only the lines of its slices (while a Slice of it lives), counting across all of
// them, so the frames between log as usual; it writes what it counted when it ends.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class aLogRepeats {
public:
  // The most distinct lines remembered; lines beyond them are written as usual.
  static constexpr std::size_t kMaxLines = 4096;
  // The most distinct lines of one kind written in a load before the rest are counted.
  static constexpr std::size_t kMaxLinesOfAKind = 20;

  aLogRepeats();
  struct Spanning {};
  explicit aLogRepeats(Spanning);
  ~aLogRepeats();
  aLogRepeats(const aLogRepeats&) = delete;
  aLogRepeats& operator=(const aLogRepeats&) = delete;

  // For the log: false when the line is a repeat that the folding object of this thread
  // counted instead of letting it be written.
  static bool admit(const char* line);

  // Makes the lines that begin with this text one kind. Called while the program starts (from
  // the initialiser of a namespace-scope constant), before any load; returns true.
  static bool foldKind(const char* beginning);

  // While it lives, this thread's lines fold into the spanning object, unless another
  // folding object of the thread is at work already. The object outlives its slices.
  class Slice {
  public:
    explicit Slice(aLogRepeats& spanning);
    ~Slice();
    Slice(const Slice&) = delete;
    Slice& operator=(const Slice&) = delete;

  private:
    const aLogRepeats* m_taken = nullptr;
  };

private:
  bool m_folding = false;
  std::unordered_map<std::string, std::size_t> m_repeats; // line -> times after the first
  std::vector<const std::string*> m_order;
  // Per kind (its index in the kinds foldKind made): lines written, lines only counted.
  std::unordered_map<std::size_t, std::pair<std::size_t, std::size_t>> m_kinds;
};

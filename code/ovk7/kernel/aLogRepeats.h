#pragma once
// Folds repeated log lines of one load, so that a complaint the data repeats (a file
// included from everywhere, a damaged line copied thousands of times) writes one line and a
// count instead of flooding the log.
//
// While an object of this class lives, a line logged on its thread that was already logged
// since the object was made is only counted; when the object ends, every such line is
// written once more followed by " (N more times)", in the order the lines first came.
// Objects nest: only the outermost one of a thread folds, so a load that starts others (a
// script loading fonts) counts across all of them. Lines of other threads pass untouched.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class aLogRepeats {
public:
  // The most distinct lines remembered; lines beyond them are written as usual.
  static constexpr std::size_t kMaxLines = 4096;

  aLogRepeats();
  ~aLogRepeats();
  aLogRepeats(const aLogRepeats&) = delete;
  aLogRepeats& operator=(const aLogRepeats&) = delete;

  // For the log: false when the line is a repeat that the folding object of this thread
  // counted instead of letting it be written.
  static bool admit(const char* line);

private:
  bool m_folding = false;
  std::unordered_map<std::string, std::size_t> m_repeats; // line -> times after the first
  std::vector<const std::string*> m_order;
};

#pragma once
// The "#include" bookkeeping of one top-level load of an ini file or a GUI script. An
// include is read only when its file is not already being read (compared as the real file,
// so "x.ini", "./x.ini" and an assign naming the same folder are one file), when the
// includes nest no deeper than kMaxDepth, while the whole load has made fewer than
// kMaxReads include reads, and while its bytes keep what the load has read (the top file's
// own included) within the load's budget: kReadFactor times the top file's size plus
// kReadAllowance. A file that includes another many times over, level after level, would
// otherwise make the load grow exponentially; one that reaches a large file through a tree
// of includes would read it hundreds of times (millions of lines, gigabytes of keys). An
// include is measured by the size its file states (an archive member's as its archive
// records it) before it is read, so one too large is refused unread; one whose size is
// unknown by the bytes its read gives. Once an include does not fit, every later include
// of the load is refused unread: the load ends with what it has.
#include "kernel/aFile.h"

#include <cstddef>
#include <string>
#include <vector>

class aIncludeGuard {
public:
  // Files open at once: the top-level file and the includes inside it.
  static constexpr std::size_t kMaxDepth = 16;
  // Include reads of one top-level load.
  static constexpr std::size_t kMaxReads = 1000;
  // The bytes one load reads through all its files: this many times the top file's size...
  static constexpr std::size_t kReadFactor = 4;
  // ...and this many more, which a data set's includes of a small index file need.
  static constexpr std::size_t kReadAllowance = std::size_t(1) << 20;

  enum class Verdict { Read, Cycle, TooDeep, TooMany, OverBudget };

  // Starts a top-level load of the file (or of a text standing for it) of that many bytes,
  // which count as read: nothing else read yet.
  void begin(const std::string& file, std::size_t bytes);
  // Read, with the include's bytes in content, when the include may be read: it is then
  // open until leave(). Anything else says why it is skipped, for the caller to log, and
  // leaves content empty. A missing file is read as an empty one (the file layer logs it).
  Verdict enter(const std::string& file, aFile& content);
  void leave();

  // The bytes the load may read in all.
  std::size_t budget() const { return m_budget; }
  // What the log says of an include refused over the budget: its name, the top file's and
  // the budget.
  std::string overBudget(const std::string& file) const;

  // The file a path names, for comparing includes: the real path of a file on disk (assign
  // expanded, letter case resolved as reads resolve it); for anything else (a member of an
  // archive) the expanded path with "." and ".." worked out, in lower case.
  static std::string identity(const std::string& path);

private:
  std::vector<std::string> m_open; // outermost first
  std::string m_top;
  std::size_t m_reads = 0;
  std::size_t m_bytes = 0;
  std::size_t m_budget = 0;
  // An include did not fit: the rest of the load reads none.
  bool m_spent = false;
};

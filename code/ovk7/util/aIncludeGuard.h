#pragma once
// The "#include" bookkeeping of one top-level load of an ini file or a GUI script. An
// include is read only when its file is not already being read (compared as the real file,
// so "x.ini", "./x.ini" and an assign naming the same folder are one file), when the
// includes nest no deeper than kMaxDepth, and while the whole load has made fewer than
// kMaxReads include reads: a file that includes another many times over, level after
// level, otherwise makes the load grow exponentially.
#include <cstddef>
#include <string>
#include <vector>

class aIncludeGuard {
public:
  // Files open at once: the top-level file and the includes inside it.
  static constexpr std::size_t kMaxDepth = 16;
  // Include reads of one top-level load.
  static constexpr std::size_t kMaxReads = 1000;

  enum class Verdict { Read, Cycle, TooDeep, TooMany };

  // Starts a top-level load of the file (or of a text standing for it): nothing read yet.
  void begin(const std::string& file);
  // Read when the include may be read: it is then open until leave(). Anything else says
  // why it is skipped, for the caller to log.
  Verdict enter(const std::string& file);
  void leave();

  // The file a path names, for comparing includes: the real path of a file on disk (assign
  // expanded, letter case resolved as reads resolve it); for anything else (a member of an
  // archive) the expanded path with "." and ".." worked out, in lower case.
  static std::string identity(const std::string& path);

private:
  std::vector<std::string> m_open; // outermost first
  std::size_t m_reads = 0;
};

#pragma once
// The reader of block scripts (".agui" GUI scripts): lines of properties grouped in blocks
// that a header line and a "{" line open and a "}" line closes, with "#define" values
// referenced as $NAME$, "#include" of other scripts and ";" comment lines. A subclass
// turns headers into section types and receives every property line with its section.
//
// A header is recognised only because the next line is "{", so every ordinary line is
// held back ("pending") and dispatched one line late: by the next ordinary line, or by the
// "}" that closes its block. "{" and "}" must stand alone on their lines.
//
// A line that is malformed, or that the subclass marks (MarkLineInError) after logging its
// complaint about it, logs "Error in script \"%s\", line %i" (the line as an editor numbers
// it, blank lines counted): every complaint about a script is followed by the line that names
// its file.
#include "util/aIncludeGuard.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class aScriptLoader {
public:
  // Section type 0: the block and every block inside it are ignored.
  static constexpr std::int32_t kIgnoredSection = 0;
  // "#include" nesting deeper than this is refused (a cycle is refused at once).
  static constexpr int kMaxIncludeDepth = static_cast<int>(aIncludeGuard::kMaxDepth);
  // A block opened inside this many open blocks is an error: it is read as an ignored
  // block, so nothing in it exists. Widgets walk their parents, so the tree's depth is bounded.
  static constexpr int kMaxBlockDepth = 256;

  aScriptLoader() = default;
  virtual ~aScriptLoader() = default;
  aScriptLoader(const aScriptLoader&) = delete;
  aScriptLoader& operator=(const aScriptLoader&) = delete;

  // onLoadBegin, parseFile (file, reset), onLoadEnd. Log lines the load repeats are
  // folded (aLogRepeats).
  void load(const std::string& file);
  // Reads one script. With reset the pending line, the open blocks and the defines are
  // forgotten first; "#include" reads the other file without reset, sharing them all.
  void parseFile(const std::string& file, bool reset);

protected:
  using Tokens = std::vector<std::string>;

  virtual void onLoadBegin(const std::string& file) {}
  virtual void onLoadEnd(const std::string& file) {}
  // The section type of a block opened inside a block of the enclosing type (0 at the
  // top level) with these header tokens; 0 ignores the block.
  virtual std::int32_t beginSection(std::int32_t enclosingType, const Tokens& header) = 0;
  virtual void endSection(std::int32_t type) = 0;
  // One property line of an open block of a non-zero type.
  virtual void parseLine(std::int32_t type, const Tokens& tokens) = 0;

  // Splits a line at blanks and tabs; a token that begins with a double quote runs to the
  // next one and keeps its blanks (the quotes are dropped); a quoted token without its
  // closing quote is dropped with the rest of the line. Into tokens, whose earlier
  // content goes.
  static void tokenize(const std::string& text, Tokens& tokens);
  // Called by the subclass after it logged a complaint about the line being read (a block
  // header, a property line, or the "}" whose block's values it takes).
  void MarkLineInError() { m_lineInError = true; }

private:
  // Reads the lines of one script's content, file naming it in error lines.
  void parseText(const std::string& file, const aFile& content);
  // Replaces $NAME$ references of known defines, scanning left to right once.
  std::string substituteDefines(const std::string& line) const;
  // Handles one line; false when the line is an error.
  bool parseScriptLine(const std::string& line);
  bool parseDefine(const std::string& line, std::size_t wordEnd);
  bool parseInclude(const std::string& line, std::size_t wordEnd);
  bool openBlock();
  bool closeBlock();
  void takeOrdinaryLine(const std::string& text);
  // Hands the pending line to parseLine when the innermost open block has a non-zero type.
  void dispatchPending();
  std::int32_t innermostType() const { return m_sections.empty() ? kIgnoredSection : m_sections.back(); }

  // The pending line's tokens, when there is one; the line being dispatched (the two lists
  // swap, so that reading keeps reusing them).
  Tokens m_pending;
  bool m_hasPending = false;
  Tokens m_dispatched;
  std::vector<std::int32_t> m_sections;
  std::map<std::string, std::string> m_defines;
  // The includes of the load in progress.
  aIncludeGuard m_includes;
  // The subclass complained about the line being read.
  bool m_lineInError = false;
};

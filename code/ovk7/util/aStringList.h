#pragma once
// A text file as a list of lines with a cursor. List files, text tables, GUI scripts and
// particle files are read through it.
//
// Lines end at CR or LF; a run of CR and LF bytes ends one line, so blank lines vanish
// (except one empty first line when the text begins with a line ending). A last line
// without an ending is kept when not empty. A line holds at most 1023 bytes: the rest is
// dropped and "aStringList. Long string" is logged, followed by ": " and the file's name when
// the text came from a file; further long lines of the same text only add a count. A line
// holding a NUL byte is refused (no name or value read from a text may hold one: a save keeps
// a text only up to it): the file, the line's number and the line are logged, further such
// lines of the same text only add a count. A UTF-8 byte-order mark at the head of the text (as
// editors write one) is skipped, so that it never begins the first line; every other byte is
// kept as it is: no code-page conversion, no trimming.
//
// Each line keeps its number as an editor shows it (from 1, blank lines counted; CR LF, LF and
// a lone CR each end one line), for the log lines of readers that name a line.
#include "kernel/aLogRepeats.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class aStringList {
public:
  static constexpr std::size_t kMaxLineBytes = 1023;

  // Empty, cursor at the end.
  aStringList() = default;
  // loadFile; cursor on the first line.
  explicit aStringList(const std::string& path);

  // Reads the whole file through aFile (a missing file is logged there and gives no lines).
  void loadFile(const std::string& path);
  // Replaces all lines with those of the text; cursor on the first line. The name, when
  // given, says in the log where the text came from.
  void setText(const char* text, std::size_t length, const std::string& name = std::string());
  // Whether the text last set began with a byte-order mark (which no line holds).
  bool hadByteOrderMark() const { return m_byteOrderMark; }
  void setText(const std::string& text) { setText(text.data(), text.size()); }
  void clear();

  // The lines of a text as setText keeps them, each handed to visit as a view into the text
  // with its number (visit(line, number)), for readers that parse the lines without keeping
  // them (ini files). A refused line is logged and handed to refused(line) instead, for a
  // reader whose later lines belong to it.
  struct IgnoreRefused {
    void operator()(std::string_view) const {}
  };
  template <class Visit, class Refused = IgnoreRefused>
  static void splitLines(const char* text, std::size_t length, const std::string& name, Visit visit,
                         Refused refused = {});
  // The one rule of every text reader: true, with the text moved past it, when the text
  // begins with the UTF-8 byte-order mark.
  static bool skipByteOrderMark(const char*& text, std::size_t& length);

  void first() { m_cursor = 0; }
  void next() {
    if (m_cursor < m_lines.size())
      ++m_cursor;
  }
  bool isEnd() const { return m_cursor >= m_lines.size(); }
  bool isFirst() const { return m_cursor == 0 && !m_lines.empty(); }
  // The line at the cursor; "" at the end.
  const std::string& getCurrent() const;
  // The number of lines as a 16-bit count.
  std::uint16_t getCount() const { return static_cast<std::uint16_t>(m_lines.size()); }

  // All lines, for readers that index them.
  const std::vector<std::string>& getLines() const { return m_lines; }
  // The number of the line of that index as an editor shows it; 0 past the last line.
  std::size_t getLineNumber(std::size_t index) const { return index < m_numbers.size() ? m_numbers[index] : 0; }

private:
  static void logLongLine(const std::string& name);
  // Logs the refusal of the text's first line holding a NUL byte, kept in first (made from
  // this line when empty), so that the refusals of one text fold into one line and a count.
  static void logNulLine(const std::string& name, std::size_t number, std::string_view line, std::string& first);

  std::vector<std::string> m_lines;
  std::vector<std::size_t> m_numbers;
  std::size_t m_cursor = 0;
  bool m_byteOrderMark = false;
};

template <class Visit, class Refused>
void aStringList::splitLines(const char* text, std::size_t length, const std::string& name, Visit visit,
                             Refused refused) {
  if (!text || length == 0)
    return;
  skipByteOrderMark(text, length);
  const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  const char* end = text + length;
  const aLogRepeats folding;
  std::string firstNulLine;
  std::size_t number = 1;
  for (const char* pos = text; pos < end;) {
    const char* stop = std::find_if(pos, end, isLineEnd);
    std::size_t lineBytes = static_cast<std::size_t>(stop - pos);
    // A last line without an ending is kept only when it holds something.
    if (stop == end && lineBytes == 0)
      break;
    if (lineBytes > kMaxLineBytes) {
      lineBytes = kMaxLineBytes;
      logLongLine(name);
    }
    const std::string_view line(pos, lineBytes);
    if (line.find('\0') == std::string_view::npos) {
      visit(line, number);
    } else {
      logNulLine(name, number, line, firstNulLine);
      refused(line);
    }
    // The run of line endings that follows: each CR LF pair, lone CR and LF ends one line.
    for (pos = stop; pos < end && isLineEnd(*pos); ++number)
      pos += *pos == '\r' && pos + 1 < end && pos[1] == '\n' ? 2 : 1;
  }
}

#pragma once
// A text file as a list of lines with a cursor. List files, text tables, GUI scripts and
// particle files are read through it.
//
// Lines end at CR or LF; a run of CR and LF bytes ends one line, so blank lines vanish
// (except one empty first line when the text begins with a line ending). A last line
// without an ending is kept when not empty. A line holds at most 1023 bytes: the rest is
// dropped and "aStringList. Long string" is logged, followed by ": " and the file's name when
// the text came from a file; further long lines of the same text only add a count. A UTF-8
// byte-order mark at the head of the text (as editors write one) is skipped, so that it never
// begins the first line; every other byte is kept as it is: no code-page conversion, no
// trimming.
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

  // The lines of a text as setText keeps them, each handed to visit as a view into the text,
  // for readers that parse the lines without keeping them (ini files).
  template <class Visit>
  static void splitLines(const char* text, std::size_t length, const std::string& name, Visit visit);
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

private:
  static void logLongLine(const std::string& name);

  std::vector<std::string> m_lines;
  std::size_t m_cursor = 0;
  bool m_byteOrderMark = false;
};

template <class Visit>
void aStringList::splitLines(const char* text, std::size_t length, const std::string& name, Visit visit) {
  if (!text || length == 0)
    return;
  skipByteOrderMark(text, length);
  const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  const char* end = text + length;
  const aLogRepeats folding;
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
    visit(std::string_view(pos, lineBytes));
    pos = std::find_if_not(stop, end, isLineEnd);
  }
}

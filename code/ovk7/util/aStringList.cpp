/*
 * Turns a file or a block of memory into a list of lines with matching editor numbers and a
 * cursor. Loading a file ends in setText, which drops the earlier content and collects what
 * splitLines hands it, so the two vectors grow together and one index serves both.
 */
#include "util/aStringList.h"

#include "kernel/aFile.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>
#include <string_view>

aStringList::aStringList(const std::string& path) { loadFile(path); }

void aStringList::loadFile(const std::string& path) {
  const aFile file(path);
  setText(file.getData(), file.getSize(), path);
}

// The null test comes first because a view must not be built on a null pointer; substr cuts to
// what exists, so a text under three bytes simply compares unequal.
bool aStringList::skipByteOrderMark(const char*& text, std::size_t& length) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (!text || std::string_view(text, length).substr(0, kMark.size()) != kMark)
    return false;
  text += kMark.size();
  length -= kMark.size();
  return true;
}

void aStringList::setText(const char* text, std::size_t length, const std::string& name) {
  m_lines.clear();
  m_numbers.clear();
  m_cursor = 0;
  // splitLines skips the mark itself; here it is only seen.
  const char* peek = text;
  std::size_t peekLength = length;
  m_byteOrderMark = skipByteOrderMark(peek, peekLength);
  splitLines(text, length, name, [this](std::string_view line, std::size_t number) {
    m_lines.emplace_back(line);
    m_numbers.push_back(number);
  });
}

void aStringList::logLongLine(const std::string& name) {
  a_logText(name.empty() ? "aStringList. Long string" : "aStringList. Long string: " + name);
}

void aStringList::logNulLine(const std::string& name, std::size_t number, std::string_view line, std::string& first) {
  if (first.empty())
    first = "aStringList. " + (name.empty() ? std::string("Line ") : "'" + name + "', line ") + std::to_string(number) +
            " holds a NUL byte, which no name or value may hold: refused: " + a_showNuls(line);
  a_logText(first);
}

void aStringList::clear() {
  m_lines.clear();
  m_numbers.clear();
  m_cursor = 0;
  m_byteOrderMark = false;
}

const std::string& aStringList::getCurrent() const {
  // Static because a reference is returned, which must outlive the call.
  static const std::string empty;
  return isEnd() ? empty : m_lines[m_cursor];
}

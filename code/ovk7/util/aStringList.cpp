#include "util/aStringList.h"

#include "kernel/aFile.h"
#include "kernel/a_log.h"

aStringList::aStringList(const std::string& path) { loadFile(path); }

void aStringList::loadFile(const std::string& path) {
  const aFile file(path);
  setText(file.getData(), file.getSize());
}

void aStringList::setText(const char* text, std::size_t length) {
  m_lines.clear();
  m_cursor = 0;
  if (!text || length == 0)
    return;
  std::string line;
  bool tooLong = false;
  std::size_t pos = 0;
  while (pos < length) {
    const char c = text[pos];
    if (c == '\r' || c == '\n') {
      m_lines.push_back(std::move(line));
      line.clear();
      tooLong = false;
      while (pos < length && (text[pos] == '\r' || text[pos] == '\n'))
        ++pos;
      continue;
    }
    if (line.size() < kMaxLineBytes) {
      line += c;
    } else if (!tooLong) {
      tooLong = true;
      a_log("aStringList. Long string");
    }
    ++pos;
  }
  if (!line.empty())
    m_lines.push_back(std::move(line));
}

void aStringList::clear() {
  m_lines.clear();
  m_cursor = 0;
}

const std::string& aStringList::getCurrent() const {
  static const std::string empty;
  return isEnd() ? empty : m_lines[m_cursor];
}

#include "util/aStringList.h"

#include "kernel/aFile.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"

#include <algorithm>

aStringList::aStringList(const std::string& path) { loadFile(path); }

void aStringList::loadFile(const std::string& path) {
  const aFile file(path);
  setText(file.getData(), file.getSize(), path);
}

void aStringList::setText(const char* text, std::size_t length, const std::string& name) {
  m_lines.clear();
  m_cursor = 0;
  if (!text || length == 0)
    return;
  const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  const char* end = text + length;
  const aLogRepeats folding;
  const std::string longLine = name.empty() ? "aStringList. Long string" : "aStringList. Long string: " + name;
  for (const char* pos = text; pos < end;) {
    const char* stop = std::find_if(pos, end, isLineEnd);
    std::size_t lineBytes = static_cast<std::size_t>(stop - pos);
    // A last line without an ending is kept only when it holds something.
    if (stop == end && lineBytes == 0)
      break;
    if (lineBytes > kMaxLineBytes) {
      lineBytes = kMaxLineBytes;
      a_logText(longLine);
    }
    m_lines.emplace_back(pos, lineBytes);
    pos = std::find_if_not(stop, end, isLineEnd);
  }
}

void aStringList::clear() {
  m_lines.clear();
  m_cursor = 0;
}

const std::string& aStringList::getCurrent() const {
  static const std::string empty;
  return isEnd() ? empty : m_lines[m_cursor];
}

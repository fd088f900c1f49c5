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
  splitLines(text, length, name, [this](std::string_view line) { m_lines.emplace_back(line); });
}

void aStringList::logLongLine(const std::string& name) {
  a_logText(name.empty() ? "aStringList. Long string" : "aStringList. Long string: " + name);
}

void aStringList::clear() {
  m_lines.clear();
  m_cursor = 0;
}

const std::string& aStringList::getCurrent() const {
  static const std::string empty;
  return isEnd() ? empty : m_lines[m_cursor];
}

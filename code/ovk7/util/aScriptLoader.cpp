#include "util/aScriptLoader.h"

#include "kernel/aFile.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kBlanks = " \t";
constexpr const char* kDefineWord = "#define";
constexpr const char* kIncludeWord = "#include";
// A script that includes thousands of others past its load's budget logs twenty of them and a count.
constexpr const char* kScriptOverBudget = "aScriptLoader - include past the load's limit skipped: ";
const bool kScriptOverBudgetFolds = aLogRepeats::foldKind(kScriptOverBudget);

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool startsWithAt(const std::string& text, std::size_t at, const char* word) {
  return text.compare(at, std::strlen(word), word) == 0;
}

} // namespace

void aScriptLoader::load(const std::string& file) {
  const aLogRepeats folding;
  onLoadBegin(file);
  parseFile(file, true);
  onLoadEnd(file);
}

void aScriptLoader::parseFile(const std::string& file, bool reset) {
  const aFile content(file);
  if (reset) {
    m_hasPending = false;
    m_sections.clear();
    m_defines.clear();
    m_includes.begin(file, content.getSize());
  }
  parseText(file, content);
}

void aScriptLoader::parseText(const std::string& file, const aFile& content) {
  aStringList lines;
  lines.setText(content.getData(), content.getSize(), file);
  for (std::size_t index = 0; index < lines.getLines().size(); ++index) {
    m_lineInError = false;
    if (!parseScriptLine(substituteDefines(lines.getLines()[index])) || m_lineInError)
      a_log("Error in script \"%s\", line %zu", file.c_str(), lines.getLineNumber(index));
  }
  // A pending line stays pending: an including file's next line or block end dispatches it.
}

std::string aScriptLoader::substituteDefines(const std::string& line) const {
  std::string text = line;
  std::size_t scan = 0;
  for (;;) {
    const std::size_t open = text.find('$', scan);
    if (open == std::string::npos)
      break;
    const std::size_t close = text.find('$', open + 1);
    if (close == std::string::npos)
      break;
    auto found = m_defines.find(text.substr(open + 1, close - open - 1));
    if (found == m_defines.end()) {
      // The second dollar may open the next reference.
      scan = close;
      continue;
    }
    text.replace(open, close - open + 1, found->second);
    // Values are not scanned again.
    scan = open + found->second.size();
  }
  return text;
}

void aScriptLoader::tokenize(const std::string& text, Tokens& tokens) {
  // Cleared, not made anew: a script's lines reuse one list.
  tokens.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    if (text[at] == '"') {
      const std::size_t close = text.find('"', at + 1);
      if (close == std::string::npos)
        break;
      tokens.emplace_back(text, at + 1, close - at - 1);
      at = close + 1;
      continue;
    }
    std::size_t end = text.find_first_of(kBlanks, at);
    if (end == std::string::npos)
      end = text.size();
    tokens.emplace_back(text, at, end - at);
    at = end;
  }
}

bool aScriptLoader::parseScriptLine(const std::string& line) {
  const std::size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string::npos)
    return true;
  if (line[first] == ';')
    return true;
  if (startsWithAt(line, first, kDefineWord))
    return parseDefine(line, first + std::strlen(kDefineWord));
  if (startsWithAt(line, first, kIncludeWord))
    return parseInclude(line, first + std::strlen(kIncludeWord));
  const std::size_t last = line.find_last_not_of(kBlanks);
  const std::string text = line.substr(first, last - first + 1);
  if (text == "{")
    return openBlock();
  if (text == "}")
    return closeBlock();
  takeOrdinaryLine(text);
  return true;
}

bool aScriptLoader::parseDefine(const std::string& line, std::size_t wordEnd) {
  const std::size_t nameStart = line.find_first_not_of(kBlanks, wordEnd);
  if (nameStart == std::string::npos)
    return false;
  const std::size_t nameEnd = line.find_first_of(kBlanks, nameStart);
  if (nameEnd == std::string::npos)
    return false;
  const std::string name = line.substr(nameStart, nameEnd - nameStart);
  const std::size_t open = line.find('"', nameEnd);
  const std::size_t close = line.rfind('"');
  if (open == std::string::npos || close == open) {
    m_defines[name].clear();
    return false;
  }
  m_defines[name] = line.substr(open + 1, close - open - 1);
  return true;
}

bool aScriptLoader::parseInclude(const std::string& line, std::size_t wordEnd) {
  // One character (normally a blank) separates the word from the quoted name.
  const std::size_t open = line.find('"', wordEnd + 1);
  const std::size_t close = line.rfind('"');
  if (open == std::string::npos || close == open)
    return false;
  const std::string file = line.substr(open + 1, close - open - 1);
  // A script that includes itself, directly or through others, would recurse until the
  // stack overflows; one that includes others many times over would grow without end: the
  // include is refused and reading goes on.
  aFile content;
  switch (m_includes.enter(file, content)) {
  case aIncludeGuard::Verdict::Read: break;
  case aIncludeGuard::Verdict::Cycle:
    a_log("aScriptLoader - include of '%s' skipped: the file is already being read", file.c_str());
    return false;
  case aIncludeGuard::Verdict::TooDeep:
    a_log("aScriptLoader - include of '%s' skipped: more than %d nested includes", file.c_str(), kMaxIncludeDepth);
    return false;
  case aIncludeGuard::Verdict::TooMany:
    a_log("aScriptLoader - include skipped: more than %zu include reads in one load", aIncludeGuard::kMaxReads);
    return false;
  case aIncludeGuard::Verdict::OverBudget:
    // Nothing is wrong with the line: the load has read its fill.
    a_logText(kScriptOverBudget + m_includes.overBudget(file));
    return true;
  }
  parseText(file, content);
  m_includes.leave();
  // The included file's complaints were followed by its own error lines.
  m_lineInError = false;
  return true;
}

bool aScriptLoader::openBlock() {
  if (!m_hasPending)
    return false;
  if (!m_sections.empty() && m_sections.back() == kIgnoredSection) {
    // Ignored blocks nest without asking the subclass.
    m_sections.push_back(kIgnoredSection);
    return true;
  }
  if (m_sections.size() >= static_cast<std::size_t>(kMaxBlockDepth)) {
    // Read as an ignored block, so its end still matches; what it holds never exists.
    m_sections.push_back(kIgnoredSection);
    m_hasPending = false;
    return false;
  }
  m_hasPending = false;
  m_sections.push_back(beginSection(innermostType(), m_pending));
  return true;
}

bool aScriptLoader::closeBlock() {
  if (m_sections.empty())
    return false;
  const std::int32_t type = m_sections.back();
  if (type != kIgnoredSection) {
    dispatchPending();
    endSection(type);
  }
  m_sections.pop_back();
  m_hasPending = false;
  return true;
}

void aScriptLoader::takeOrdinaryLine(const std::string& text) {
  dispatchPending();
  tokenize(text, m_pending);
  m_hasPending = true;
}

void aScriptLoader::dispatchPending() {
  if (!m_hasPending)
    return;
  const std::int32_t type = innermostType();
  if (type != kIgnoredSection) {
    // Taken out first: parseLine may not see it again.
    m_hasPending = false;
    std::swap(m_dispatched, m_pending);
    parseLine(type, m_dispatched);
  }
}

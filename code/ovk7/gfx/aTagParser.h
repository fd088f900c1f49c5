#pragma once
// Splits a text into plain-text runs and tag runs. A tag is the text between an open and a
// close delimiter ("<#color=ff0000#>"); its key is what comes before the first separator and
// its value what follows it. Tags do not nest: a tag ends at the first close delimiter. The
// GUI's static text uses the wide parser with "<#", "#>" and "="; block-animation files the
// narrow one with "(", ")" and "=".
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

template <class Char> class aTagParser {
public:
  using String = std::basic_string<Char>;

  enum : std::int32_t { kTag = 0, kPlainText = 1 };

  struct Run {
    std::int32_t kind = kPlainText;
    String text;
  };

  aTagParser(String openDelimiter, String closeDelimiter, String separator)
      : m_separator(std::move(separator)), m_open(std::move(openDelimiter)), m_close(std::move(closeDelimiter)) {}

  // Rebuilds the run list and puts the cursor on the first run. Empty runs are never
  // added, and a plain run that follows a plain run (an empty tag between them) joins it.
  // An open delimiter without a close delimiter drops the rest of the text.
  void parse(const String& text) {
    m_runs.clear();
    m_cursor = 0;
    if (m_open.empty()) { // nothing can open a tag; searching for "" would never advance
      add(kPlainText, text);
      return;
    }
    std::size_t segmentStart = 0;
    for (;;) {
      const std::size_t open = text.find(m_open, segmentStart);
      if (open == String::npos) {
        add(kPlainText, text.substr(segmentStart));
        return;
      }
      add(kPlainText, text.substr(segmentStart, open - segmentStart));
      const std::size_t tagStart = open + m_open.size();
      const std::size_t close = text.find(m_close, tagStart);
      if (close == String::npos)
        return;
      add(kTag, text.substr(tagStart, close - tagStart));
      segmentStart = close + m_close.size();
    }
  }

  const std::vector<Run>& runs() const { return m_runs; }

  // The cursor over the runs, in text order.
  void first() { m_cursor = 0; }
  void next() {
    if (m_cursor < m_runs.size())
      ++m_cursor;
  }
  bool isEnd() const { return m_cursor >= m_runs.size(); }
  // The current run; at the end: kind plain text and an empty text.
  std::int32_t currentKind() const { return isEnd() ? std::int32_t{kPlainText} : m_runs[m_cursor].kind; }
  const String& currentText() const { return isEnd() ? emptyText() : m_runs[m_cursor].text; }
  String currentKey() const { return keyOf(currentText()); }
  String currentValue() const { return valueOf(currentText()); }

  // The text before the first separator, or all of it when there is none.
  String keyOf(const String& runText) const {
    const std::size_t at = separatorAt(runText);
    return at == String::npos ? runText : runText.substr(0, at);
  }
  // The text after the first separator, or "" when there is none.
  String valueOf(const String& runText) const {
    const std::size_t at = separatorAt(runText);
    return at == String::npos ? String() : runText.substr(at + m_separator.size());
  }

  // True when the text parsed into exactly one run and it is plain text.
  bool isPlainText() const { return m_runs.size() == 1 && m_runs.front().kind == kPlainText; }

private:
  void add(std::int32_t kind, String text) {
    if (text.empty())
      return;
    if (kind == kPlainText && !m_runs.empty() && m_runs.back().kind == kPlainText) {
      m_runs.back().text += text;
      return;
    }
    m_runs.push_back(Run{kind, std::move(text)});
  }

  std::size_t separatorAt(const String& runText) const {
    return m_separator.empty() ? String::npos : runText.find(m_separator);
  }

  static const String& emptyText() {
    static const String empty;
    return empty;
  }

  String m_separator;
  String m_open;
  String m_close;
  std::vector<Run> m_runs;
  std::size_t m_cursor = 0;
};

// The two instances in use: GUI text and block-animation files.
using aTagParserW = aTagParser<char16_t>;
using aTagParserA = aTagParser<char>;

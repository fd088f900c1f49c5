/*
 * Parses ini text into an ordered list of sections, each an ordered list of key and value strings,
 * and reads or changes them. A load clears the old data, sets up the include bookkeeping and
 * passes each line on to open a section, add a key or parse an included file in place. Readers
 * then go either through a cursor (m_current and m_key), which a load puts on the first section,
 * or by section name without touching it. Values stay text and are converted at each read, where a
 * number that cannot be used is logged and replaced by a default.
 */
#include "util/aOptionsFile.h"

#include "kernel/aFile.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"
#include "util/aIncludeGuard.h"
#include "util/aStringList.h"
#include "util/a_checked.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// As the largest index it lies beyond any section list, so the range check in currentSection
// covers it with no test of its own.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A new section reserves room for as many keys as the one before, up to this many.
constexpr std::size_t kMostKeysReserved = 64;
// A file that includes thousands of others past its load's budget logs twenty of them and a count.
constexpr const char* kIniOverBudget = "aOptionsFile. #include past the load's limit skipped: ";
// The constant exists for its initialiser, which registers the message prefix before any load can
// log it.
const bool kIniOverBudgetFolds = aLogRepeats::foldKind(kIniOverBudget);

} // namespace

// The clearing is done here and not in loadFile, which by itself adds to the sections already
// held. m_name is what later messages about bad values cite.
void aOptionsFile::load(const std::string& path) {
  clear();
  m_name = path;
  loadFile(path, true);
}

void aOptionsFile::loadFile(const std::string& path, bool topLevel) {
  const aFile file(path);
  // Without topLevel the flags carry over from the parse before, so keys ahead of the file's first
  // header join the last section held, and the cursor stays where it was.
  if (topLevel) {
    m_sectionSeen = false;
    m_sectionRefused = false;
  }
  parseTop(file.getData(), file.getSize(), path, path);
  if (topLevel)
    firstSection();
}

// The name also stands as the top file in the include guard: a text that includes the file it is
// named after is refused as recursive.
void aOptionsFile::loadText(const std::string& text, const std::string& name) {
  clear();
  m_name = name;
  m_sectionSeen = false;
  m_sectionRefused = false;
  // Long lines are reported without a file name: the text came from memory.
  parseTop(text.data(), text.size(), std::string(), name);
  firstSection();
}

// Each call starts a fresh include budget. fileName serves only the line splitter's reports, while
// path identifies the text to the guard and in the message about keys without a section.
void aOptionsFile::parseTop(const char* text, std::size_t length, const std::string& fileName,
                            const std::string& path) {
  const aLogRepeats folding;
  aIncludeGuard includes;
  // A top text of 1000 bytes gives a budget of 4 * 1000 + 1048576 = 1052576 bytes, 1000 of them
  // already used.
  includes.begin(path, length);
  // The guard is a local of this call, so the pointer is good only while parseText runs.
  // includeFile uses it unchecked, which is why parsing has to start here.
  m_includes = &includes;
  parseText(text, length, fileName, path);
  m_includes = nullptr;
}

// The name and the two section flags are left as they were; the loading methods set them.
void aOptionsFile::clear() {
  m_sections.clear();
  m_current = kNone;
  m_key = 0;
}

void aOptionsFile::parseText(const char* text, std::size_t length, const std::string& fileName,
                             const std::string& path) {
  // The lines are read where they lie in the text: none is copied but what is kept. A header
  // refused for a NUL byte takes the keys under it along: they would land in another section.
  aStringList::splitLines(
      text, length, fileName, [&](std::string_view line, std::size_t) { parseLine(line, path); },
      [this](std::string_view line) {
        // Only a refused header sets the flag, which then lasts until the next header that is
        // accepted, even one in another file of the load. A refused key line loses just itself.
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string_view::npos && line[start] == '[')
          m_sectionRefused = true;
      });
}

void aOptionsFile::parseLine(std::string_view line, const std::string& path) {
  // Only blanks are skipped: a leading tab counts as the first character of a key.
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos || line[start] == ';')
    return;
  if (line[start] == '[') {
    const std::size_t close = line.find(']', start + 1);
    // Taken before the push, after which back() is the new, empty section.
    const std::size_t keysBefore = m_sections.empty() ? 0 : m_sections.back().keys.size();
    // "[ab]" at 0 has its bracket at 3 and gives 3 - 0 - 1 = 2 characters, "ab"; without a closing
    // bracket the name runs to the end of the line. A name seen before is not merged but opens
    // another section, so the lookups by name have to expect several.
    m_sections.push_back({std::string(line.substr(start + 1, close == std::string_view::npos ? close : close - start - 1)), {}});
    // Sections of one file tend to hold as many keys as the one before.
    m_sections.back().keys.reserve(std::min<std::size_t>(keysBefore, kMostKeysReserved));
    m_sectionSeen = true;
    m_sectionRefused = false;
  } else if (line.substr(start, 8) == "#include") {
    // 8 is the length of "#include"; the search for the quoted name starts right behind it.
    includeFile(line, start + 8);
  } else {
    parseKeyLine(line, start, path);
  }
}

void aOptionsFile::parseKeyLine(std::string_view line, std::size_t start, const std::string& path) {
  // Tested before the missing-section case, so keys dropped along with a refused header do not log
  // the file as incorrect.
  if (m_sectionRefused)
    return;
  // The second test guards back() below: after clear() the flag may still be true from an earlier
  // load while no section is held.
  if (!m_sectionSeen || m_sections.empty()) {
    a_logText("aOptionsFile. Incorrect file: " + path);
    return;
  }
  // In "size = 10 20 ; px" the key ends at 4, the value starts at 7 and the ";" is at 13, so the
  // value is "10 20 " with its trailing blank. Any run of blanks and "=" separates, and a key
  // standing alone gets an empty value.
  const auto isSeparator = [](char c) { return c == ' ' || c == '='; };
  std::size_t keyEnd = start;
  while (keyEnd < line.size() && !isSeparator(line[keyEnd]))
    ++keyEnd;
  std::size_t valueStart = keyEnd;
  while (valueStart < line.size() && isSeparator(line[valueStart]))
    ++valueStart;
  // The min turns "no semicolon" (npos) into the end of the line. Quotes do not protect a ";" in a
  // value.
  const std::size_t valueEnd = std::min(line.find(';', valueStart), line.size());
  // Appended without looking for the same key: both stay visible to the key cursor, while lookups
  // by key return the first.
  m_sections.back().keys.push_back({std::string(line.substr(start, keyEnd - start)),
                                    std::string(line.substr(valueStart, valueEnd - valueStart))});
}

void aOptionsFile::includeFile(std::string_view line, std::size_t start) {
  const std::size_t open = line.find('"', start);
  const std::size_t close = open == std::string::npos ? std::string::npos : line.find('"', open + 1);
  // A line without two quotes after "#include" is dropped without a log entry.
  if (close == std::string::npos)
    return;
  const std::string file(line.substr(open + 1, close - open - 1));
  // Has to outlive the nested parse, whose lines are views into these bytes.
  aFile content;
  switch (m_includes->enter(file, content)) {
  case aIncludeGuard::Verdict::Read:
    // The text is parsed as if it stood in place of the line: its first keys join the section open
    // here, and keys after the include go to whichever section it opened last. The name is used as
    // written, not taken relative to the including file.
    parseText(content.getData(), content.getSize(), file, file);
    // Only the Read verdict leaves a file open in the guard, so only this case closes one. Without
    // it a second, harmless include of the same file would count as a cycle.
    m_includes->leave();
    break;
  case aIncludeGuard::Verdict::TooMany:
    a_log("aOptionsFile. #include skipped: more than %zu include reads in one load", aIncludeGuard::kMaxReads);
    break;
  case aIncludeGuard::Verdict::OverBudget:
    // The message has to begin with the very prefix registered for folding above.
    a_logText(kIniOverBudget + m_includes->overBudget(file));
    break;
  // Takes both remaining verdicts, a true cycle and includes nested too deep.
  default: a_logText("aOptionsFile. Recursive #include skipped: " + file); break;
  }
}

// --- sections and cursors ---

void aOptionsFile::addSection(const std::string& name) { m_sections.push_back({name, {}}); }

// Picks the first section of that name, even if later ones share it. On failure the cursor stays
// where it was, so a caller ignoring the result goes on reading the old section.
bool aOptionsFile::selectSection(const std::string& name) {
  for (std::size_t index = 0; index < m_sections.size(); ++index) {
    if (m_sections[index].name == name) {
      m_current = index;
      m_key = 0;
      return true;
    }
  }
  return false;
}

void aOptionsFile::firstSection() {
  m_current = m_sections.empty() ? kNone : 0;
  m_key = 0;
}

void aOptionsFile::nextSection() {
  if (m_current == kNone)
    return;
  // Stepping past the last section leaves none current, and further calls do nothing until a
  // section is selected again.
  m_current = m_current + 1 < m_sections.size() ? m_current + 1 : kNone;
  m_key = 0;
}

bool aOptionsFile::isSectionEnd() const { return currentSection() == nullptr; }

std::string aOptionsFile::getSectionName() const {
  const Section* section = currentSection();
  return section ? section->name : std::string();
}

// True means that a section is current, not that it has a key; isKeyEnd tells that.
bool aOptionsFile::firstKey() {
  m_key = 0;
  return currentSection() != nullptr;
}

// The step off the last key still returns true: with two keys m_key goes 0, 1, 2 on two true
// results, and only the third call is false. A loop has to test isKeyEnd before it reads a key.
bool aOptionsFile::nextKey() {
  if (isKeyEnd())
    return false;
  ++m_key;
  return true;
}

bool aOptionsFile::isKeyEnd() const {
  const Section* section = currentSection();
  return !section || m_key >= section->keys.size();
}

std::string aOptionsFile::getKeyName() const { return isKeyEnd() ? std::string() : currentSection()->keys[m_key].key; }

std::string aOptionsFile::getKeyValue() const {
  return isKeyEnd() ? std::string() : currentSection()->keys[m_key].value;
}

// The pointer goes stale when m_sections grows or is cleared, so it is fetched anew for each use
// and not kept.
const aOptionsFile::Section* aOptionsFile::currentSection() const {
  return m_current < m_sections.size() ? &m_sections[m_current] : nullptr;
}

// --- lookups ---

const std::string* aOptionsFile::Section::find(const std::string& key) const {
  // A linear search in which the first of several equal keys wins. The pointer is good until the
  // section's keys change.
  for (const KeyValue& pair : keys)
    if (pair.key == key)
      return &pair.value;
  return nullptr;
}

// Changes the first pair with the key, the one find returns, and otherwise appends, so the order
// of the keys already there is kept.
void aOptionsFile::Section::set(const std::string& key, const std::string& value) {
  for (KeyValue& pair : keys) {
    if (pair.key == key) {
      pair.value = value;
      return;
    }
  }
  keys.push_back({key, value});
}

// The silent lookup behind the getters with a default, for which a missing key is normal;
// findValue is its logging counterpart.
const std::string* aOptionsFile::findKey(const std::string& key) const {
  const Section* section = currentSection();
  return section ? section->find(key) : nullptr;
}

const std::string* aOptionsFile::findSectionKey(const std::string& section, const std::string& key) const {
  // Goes on through later sections of the same name until one holds the key, so a repeated header
  // adds to the first for this lookup.
  for (const Section& candidate : m_sections) {
    if (candidate.name != section)
      continue;
    if (const std::string* value = candidate.find(key))
      return value;
  }
  return nullptr;
}

bool aOptionsFile::hasKey(const std::string& key) const { return findKey(key) != nullptr; }

const std::string* aOptionsFile::findValue(const std::string& key) const {
  // Checked first so that the log tells a missing section from a missing key. A key with an empty
  // value is found and returns a pointer to an empty string, not null.
  if (!currentSection()) {
    a_log("aOptionsFile. Error get key \"%s\" from unspecified current section!", key.c_str());
    return nullptr;
  }
  const std::string* value = findKey(key);
  if (!value)
    a_log("aOptionsFile. Cannot find key \"%s\" in current section!", key.c_str());
  return value;
}

std::string aOptionsFile::getValue(const std::string& key) const {
  const std::string* value = findValue(key);
  return value ? *value : std::string();
}

int aOptionsFile::getIntValue(const std::string& key) const {
  const std::string* value = findValue(key);
  return value ? readInt(*value, 0, key) : 0;
}

void aOptionsFile::getList(const std::string& key, std::vector<std::string>& out) const {
  splitList(getValue(key), out);
}

void aOptionsFile::getIntList(const std::string& key, std::vector<int>& out) const {
  // A missing key is logged and leaves out as it was.
  if (const std::string* value = findValue(key))
    splitIntList(*value, out, valueSource(), key);
}

bool aOptionsFile::hasSectionKey(const std::string& section, const std::string& key) const {
  return findSectionKey(section, key) != nullptr;
}

std::string aOptionsFile::getSectionValue(const std::string& section, const std::string& key) const {
  // Only the first section of that name is searched, unlike findSectionKey: a key that stands only
  // in a later one is found by hasSectionKey but logged as missing here.
  auto first = std::find_if(m_sections.begin(), m_sections.end(), [&](const Section& s) { return s.name == section; });
  if (first == m_sections.end()) {
    a_logText("aOptionsFile. Cannot find section: [" + section + "]");
    return {};
  }
  for (const KeyValue& pair : first->keys) {
    if (pair.key == key)
      return pair.value;
  }
  a_logText("aOptionsFile. Cannot find key: [" + section + "]." + key);
  return {};
}

void aOptionsFile::getSectionList(const std::string& section, const std::string& key,
                                  std::vector<std::string>& out) const {
  splitList(getSectionValue(section, key), out);
}

void aOptionsFile::getSectionIntList(const std::string& section, const std::string& key, std::vector<int>& out) const {
  // The source is built from the section asked for, since valueSource would name the cursor's
  // section.
  splitIntList(getSectionValue(section, key), out, m_name + " [" + section + "]", key);
}

void aOptionsFile::splitList(const std::string& value, std::vector<std::string>& out) { a_split(value, out, ", "); }

void aOptionsFile::splitIntList(const std::string& value, std::vector<int>& out, const std::string& source,
                                const std::string& key) {
  std::vector<std::string> items;
  splitList(value, items);
  // Adds to out without clearing it, one number for each item, so positions in the list still
  // match the text when an item cannot be read.
  for (const std::string& item : items)
    out.push_back(a_dataIntOf<int>(item, 0, source, key));
}

// --- getters with a default ---

std::string aOptionsFile::getString(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = findKey(key);
  return value ? *value : defaultValue;
}

// The bounds are those of Int, held in 64 bits, which fit the whole range of each type used here.
// "300" read as std::uint8_t lies outside 0 to 255 and yields the default instead of wrapping to
// 44. A null section means the value came from the current one.
template <class Int>
Int aOptionsFile::readInt(const std::string& text, Int defaultValue, const std::string& key,
                          const std::string* section) const {
  constexpr std::int64_t minimum = std::numeric_limits<Int>::min();
  constexpr std::int64_t maximum = std::numeric_limits<Int>::max();
  std::int64_t value = 0;
  if (a_isIntIn(text, minimum, maximum, value))
    return static_cast<Int>(value);
  // The place is named only for a refusal: most reads are fine, and reads are many.
  a_logNotInt(section ? m_name + " [" + *section + "]" : valueSource(), key, text, minimum, maximum, defaultValue);
  return defaultValue;
}

int aOptionsFile::getInt(const std::string& key, int defaultValue) const {
  const std::string* value = findKey(key);
  return value ? readInt(*value, defaultValue, key) : defaultValue;
}

bool aOptionsFile::getBool(const std::string& key, bool defaultValue) const {
  const std::string* value = findKey(key);
  // atoi reads a leading number and gives 0 for other text, so "2" is true while "true", "yes" and
  // an empty value are false. Nothing is logged, and the default serves only a missing key.
  return value ? std::atoi(value->c_str()) != 0 : defaultValue;
}

std::string aOptionsFile::valueSource() const { return m_name + " [" + getSectionName() + "]"; }

float aOptionsFile::getFloat(const std::string& key, float defaultValue) const {
  const std::string* value = findKey(key);
  return value ? a_dataFloat(*value, defaultValue, valueSource(), key) : defaultValue;
}

double aOptionsFile::getDouble(const std::string& key, double defaultValue) const {
  const std::string* value = findKey(key);
  return value ? a_dataDouble(*value, defaultValue, valueSource(), key) : defaultValue;
}

std::int16_t aOptionsFile::getShort(const std::string& key, std::int16_t defaultValue) const {
  const std::string* value = findKey(key);
  return value ? readInt(*value, defaultValue, key) : defaultValue;
}

std::uint32_t aOptionsFile::getUInt(const std::string& key, std::uint32_t defaultValue) const {
  const std::string* value = findKey(key);
  return value ? readInt(*value, defaultValue, key) : defaultValue;
}

std::uint8_t aOptionsFile::getUChar(const std::string& key, std::uint8_t defaultValue) const {
  const std::string* value = findKey(key);
  return value ? readInt(*value, defaultValue, key) : defaultValue;
}

// The default is returned whole when the key is missing; otherwise it goes along to the conversion
// of the words.
aRect aOptionsFile::getRect(const std::string& key, const aRect& defaultValue) const {
  const std::string* value = findKey(key);
  if (!value)
    return defaultValue;
  std::vector<std::string> numbers;
  a_split(*value, numbers, " \t");
  return a_dataRect(numbers, defaultValue, valueSource(), key);
}

// With defaults of 1 and 1, a missing key gives {1, 1} but the value "0.5" gives {0.5, 0}: the
// second default does not fill in for a number left out.
std::pair<float, float> aOptionsFile::getFloatPair(const std::string& key, float defaultFirst,
                                                   float defaultSecond) const {
  const std::string* value = findKey(key);
  if (!value)
    return {defaultFirst, defaultSecond};
  std::vector<std::string> numbers;
  a_split(*value, numbers, " \t");
  // A number left out is 0; words after the second are not read.
  const auto number = [&](std::size_t index, float fallback) {
    return index < numbers.size() ? a_dataFloatIn(numbers[index], *value, fallback, valueSource(), key) : 0.f;
  };
  return {number(0, defaultFirst), number(1, defaultSecond)};
}

float aOptionsFile::getFloatIn(const std::string& key, float defaultValue, float minimum, float maximum) const {
  // The default of a missing key passes through the range check as well, so it should lie within
  // the bounds.
  return a_clampedFloat(getFloat(key, defaultValue), minimum, maximum, defaultValue, valueSource(), key);
}

std::pair<float, float> aOptionsFile::getFloatPairIn(const std::string& key, float defaultFirst, float defaultSecond,
                                                     float minimum, float maximum) const {
  // A number left out arrives here as 0 and meets the range check like a written one.
  const auto [first, second] = getFloatPair(key, defaultFirst, defaultSecond);
  return {a_clampedFloat(first, minimum, maximum, defaultFirst, valueSource(), key),
          a_clampedFloat(second, minimum, maximum, defaultSecond, valueSource(), key)};
}

int aOptionsFile::getSectionInt(const std::string& section, const std::string& key, int defaultValue) const {
  const std::string* value = findSectionKey(section, key);
  // The section is passed along so that a refusal names it and not the section under the cursor.
  return value ? readInt(*value, defaultValue, key, &section) : defaultValue;
}

bool aOptionsFile::getSectionBool(const std::string& section, const std::string& key, bool defaultValue) const {
  const std::string* value = findSectionKey(section, key);
  return value ? std::atoi(value->c_str()) != 0 : defaultValue;
}

// --- setters ---

void aOptionsFile::setValue(const std::string& key, const std::string& value) {
  // Keeps the index below valid: m_current may be kNone after the last section or an empty load.
  if (!currentSection()) {
    a_log("aOptionsFile. Error set key \"%s\" to unspecified current section!", key.c_str());
    return;
  }
  m_sections[m_current].set(key, value);
}

void aOptionsFile::setSectionValue(const std::string& section, const std::string& key, const std::string& value) {
  bool found = false;
  // Sets the key in every section of that name, appending it where it is absent, so the lookups by
  // name agree on the new value whichever of the sections they read. No section is created: for a
  // new name addSection has to come first.
  for (Section& candidate : m_sections) {
    if (candidate.name == section) {
      candidate.set(key, value);
      found = true;
    }
  }
  if (!found)
    a_logText("aOptionsFile. Cannot find section for set: " + section);
}

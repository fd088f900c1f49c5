#pragma once
// An ini file in memory: an ordered list of sections, each an ordered list of key/value
// strings, with a current-section cursor and a key cursor. Section names and keys may
// repeat; all are kept. Names are compared exactly. Setters change memory only.
//
// Grammar, line by line (lines as aStringList reads them, so a UTF-8 byte-order mark at the
// start of a file is skipped and a line holding a NUL byte is refused, logged with the file
// and the line; a refused section header takes the key lines under it along, up to the next
// header, so that no section, key or value holds a NUL byte):
//   leading spaces are skipped (tabs are not); an empty line or one starting with ";" is a
//   comment;
//   "[name]" appends a section (name up to the first "]" or the end, not trimmed);
//   #include "file" parses that file into this object at this point (the name may carry an
//   assign); a file already being read in the chain of includes (under any spelling), an
//   include nested too deep, includes beyond the load's cap of reads, and those past the
//   bytes one load may read, are logged and skipped (aIncludeGuard);
//   any other line is "key value": the key runs to the first blank or "=", then blanks and
//   "=" are skipped, and the value runs to the first ";" (blanks before it kept). Key lines
//   before any section of the top-level load are dropped with the log line
//   "aOptionsFile. Incorrect file: " + path. A load folds repeated log lines (aLogRepeats).
//
// The float getters refuse values that are not numbers (a_isNumber: "12abc", "0,24e3", "",
// "nan") or not finite floats ("1e39", "1e400"), and the integer getters values that are not
// integers in their type's range (a_isIntIn: "12abc", "", "1e39", "2147483648" for an int):
// the default is used (0 for getIntValue and a list's item) and one line names the file, the
// section, the key and the value as written. A missing key is what it always was: the getters
// with a default give it without a line.
#include "kernel/a_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class aIncludeGuard;

class aOptionsFile {
public:
  struct KeyValue {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<KeyValue> keys;

    // The value of the first such key; null when there is none.
    const std::string* find(const std::string& key) const;
    // Replaces the first such key's value, or appends the pair.
    void set(const std::string& key, const std::string& value);
  };

  aOptionsFile() = default;
  explicit aOptionsFile(const std::string& path) { load(path); }

  // clear, loadFile (top level), current section = the first section.
  void load(const std::string& path);
  // Parses one file into the section list. A top-level call forgets whether a section was
  // seen; an included file keeps it, so its first keys go into the last section so far.
  void loadFile(const std::string& path, bool topLevel);
  // The same grammar over a text in memory (the name is used in log lines and as the
  // origin of relative includes' cycle check). Current section = the first section.
  void loadText(const std::string& text, const std::string& name);
  void clear();

  // The file (or text name) of the last load; the float getters' complaints name it. A
  // description built in memory is named by its maker.
  const std::string& getName() const { return m_name; }
  void setName(const std::string& name) { m_name = name; }

  // --- sections and cursors ---
  // Appends an empty section; the cursor does not move.
  void addSection(const std::string& name);
  // Appends a copy of a whole section, keys in their order; the cursor does not move.
  void addSection(const Section& section) { m_sections.push_back(section); }
  void addSection(Section&& section) { m_sections.push_back(std::move(section)); }
  // Current section = the first section of that name; false (cursor unchanged) when none.
  bool selectSection(const std::string& name);
  void firstSection();
  void nextSection();
  bool isSectionEnd() const;
  // "" without a current section.
  std::string getSectionName() const;
  // False without a current section.
  bool firstKey();
  // False when the key cursor already was at the end (or no current section).
  bool nextKey();
  bool isKeyEnd() const;
  // "" without a current section or at the end.
  std::string getKeyName() const;
  std::string getKeyValue() const;

  const std::vector<Section>& getSections() const { return m_sections; }

  // --- lookups in the current section (the first matching key counts) ---
  bool hasKey(const std::string& key) const;
  // The value; "" and a log line when the key or the current section is missing.
  std::string getValue(const std::string& key) const;
  // The integer of getValue; 0 for a missing key (logged as there) and for a value that is no
  // integer (logged).
  int getIntValue(const std::string& key) const;
  // Appends the items of getValue (split at commas and blanks).
  void getList(const std::string& key, std::vector<std::string>& out) const;
  void getIntList(const std::string& key, std::vector<int>& out) const;

  // --- lookups by section name ---
  // True when any section of that name holds the key; never logs.
  bool hasSectionKey(const std::string& section, const std::string& key) const;
  // The value from the first section of that name only; "" and a log line on a miss.
  std::string getSectionValue(const std::string& section, const std::string& key) const;
  void getSectionList(const std::string& section, const std::string& key, std::vector<std::string>& out) const;
  void getSectionIntList(const std::string& section, const std::string& key, std::vector<int>& out) const;

  // Items of a list value: split at commas and blanks, no empty items.
  static void splitList(const std::string& value, std::vector<std::string>& out);
  // An item that is no integer counts as 0, with a line naming the source and the key.
  static void splitIntList(const std::string& value, std::vector<int>& out, const std::string& source,
                           const std::string& key);

  // --- getters with a default (current section; a missing key is never logged) ---
  std::string getString(const std::string& key, const std::string& defaultValue) const;
  // The integer getters take only integers in their type's range; anything else gives the
  // default, logged.
  int getInt(const std::string& key, int defaultValue) const;
  // atoi of the value is not 0 (so "true" reads as false).
  bool getBool(const std::string& key, bool defaultValue) const;
  // The number of the value; one that is no number or not a finite float gives the default,
  // logged.
  float getFloat(const std::string& key, float defaultValue) const;
  double getDouble(const std::string& key, double defaultValue) const;
  std::int16_t getShort(const std::string& key, std::int16_t defaultValue) const;
  std::uint32_t getUInt(const std::string& key, std::uint32_t defaultValue) const;
  std::uint8_t getUChar(const std::string& key, std::uint8_t defaultValue) const;
  // x, y, width and height separated by blanks (a_dataRect): a number that is no integer in
  // its field's range takes the default's field, logged; missing numbers are 0.
  aRect getRect(const std::string& key, const aRect& defaultValue) const;
  // Two numbers separated by blanks, each read as getFloat reads a value: one that is refused
  // takes its default, logged; one left out is 0.
  std::pair<float, float> getFloatPair(const std::string& key, float defaultFirst, float defaultSecond) const;
  // getFloat and getFloatPair for values whose use has a range: a number outside
  // [minimum, maximum] is clamped into it, with one line naming the file, section, key and value.
  float getFloatIn(const std::string& key, float defaultValue, float minimum, float maximum) const;
  std::pair<float, float> getFloatPairIn(const std::string& key, float defaultFirst, float defaultSecond, float minimum,
                                         float maximum) const;
  // Read from the first section of that name that holds the key; a missing key is never logged.
  int getSectionInt(const std::string& section, const std::string& key, int defaultValue) const;
  bool getSectionBool(const std::string& section, const std::string& key, bool defaultValue) const;

  // --- setters (memory only) ---
  // In the current section: replaces the first matching key or appends the pair. Without a
  // current section logs "aOptionsFile. Error set key \"%s\" to unspecified current section!".
  void setValue(const std::string& key, const std::string& value);
  // The same in every section of that name; none logs
  // "aOptionsFile. Cannot find section for set: " + section.
  void setSectionValue(const std::string& section, const std::string& key, const std::string& value);

private:
  const Section* currentSection() const;
  const std::string* findKey(const std::string& key) const;
  const std::string* findSectionKey(const std::string& section, const std::string& key) const;
  // The value of the current section's key; null, logged, when the key or the section is missing.
  const std::string* findValue(const std::string& key) const;
  // The integer of a value read under the key (in the named section, else the current one);
  // the default, logged, when it is no integer in Int's range.
  template <class Int>
  Int readInt(const std::string& text, Int defaultValue, const std::string& key,
              const std::string* section = nullptr) const;
  // The lines of a text (fileName names it in the log line of a long line; path in the
  // parser's own lines).
  void parseText(const char* text, std::size_t length, const std::string& fileName, const std::string& path);
  // parseText as a top-level load: its includes share one guard, its repeated log lines fold.
  void parseTop(const char* text, std::size_t length, const std::string& fileName, const std::string& path);
  void parseLine(std::string_view line, const std::string& path);
  void parseKeyLine(std::string_view line, std::size_t start, const std::string& path);
  void includeFile(std::string_view line, std::size_t start);
  // "<file> [<section>]": where a refused value stands.
  std::string valueSource() const;

  std::vector<Section> m_sections;
  std::string m_name;
  std::size_t m_current = static_cast<std::size_t>(-1); // out of range: no current section
  std::size_t m_key = 0;
  bool m_sectionSeen = false;
  // The last header was refused: key lines are dropped until the next header.
  bool m_sectionRefused = false;
  // The includes of the load in progress; null outside a load (copies never share it).
  aIncludeGuard* m_includes = nullptr;
};

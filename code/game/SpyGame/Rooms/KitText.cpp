/*
 * Compares, splits and matches text for the puzzles. The split functions wrap a_split and a_splitW
 * with one of two separator sets, commas with blanks or blanks with tabs, in a narrow and a wide
 * form. ReadStringListKey and MatchWordLists build on them and empty their word list themselves,
 * because splitting appends.
 */
#include "game/SpyGame/Rooms/KitText.h"

#include "kernel/a_types.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {
const std::string kListSeparators = ", ";
const std::u16string kListSeparatorsW = u", ";
const std::string kSpaces = " \t";
const std::u16string kSpacesW = u" \t";
const std::string kNotFound = "not found";
} // namespace

bool StringEqualsNoCase(const std::string& a, const std::string& b) { return a_iequals(a, b); }

bool WStringEquals(const std::u16string& a, const std::u16string& b) { return a == b; }

std::string& StringToUpper(std::string& text) {
  for (char& c : text) {
    // The blank is code 0x20 itself, so clearing that bit would turn it into a NUL inside the
    // text.
    if (c != ' ')
      c = static_cast<char>(c & ~0x20);
  }
  return text;
}

int GetTrailingNumber(std::string& text) {
  std::size_t start = text.size();
  // Stopping at 1 keeps the first character even when it is a digit: "123" becomes "1" and gives
  // 23.
  while (start > 1 && text[start - 1] >= '0' && text[start - 1] <= '9')
    --start;
  long long value = 0;
  // Clamping at each digit keeps the product far inside long long however many digits follow, and
  // a value that has reached INT_MAX stays there.
  for (std::size_t i = start; i < text.size(); ++i)
    value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
  text.erase(start);
  return static_cast<int>(value);
}

void SplitString(std::vector<std::string>& words, const std::string& text) { a_split(text, words, kListSeparators); }

void SplitStringW(std::vector<std::u16string>& words, const std::u16string& text) {
  a_splitW(text, words, kListSeparatorsW);
}

void SplitBySpaces(const std::string& text, std::vector<std::string>& words) { a_split(text, words, kSpaces); }

void SplitBySpacesW(const std::u16string& text, std::vector<std::u16string>& words) {
  a_splitW(text, words, kSpacesW);
}

bool ReadStringListKey(const aOptionsFile& options, const std::string& key, std::vector<std::string>& words) {
  words.clear();
  // The marker doubles as the default, so a missing key and a key that literally holds it take the
  // same way out.
  const std::string value = options.getString(key, kNotFound);
  if (value.empty() || value == kNotFound)
    return false;
  SplitBySpaces(value, words);
  return true;
}

bool MatchWordLists(const std::vector<std::u16string>& answers, const std::vector<std::u16string>& expected,
                    std::uint16_t* foundCount, std::uint8_t* firstFound) {
  // A set, so a word typed twice counts once: "A, A" against A and B gives a size of 1 and does
  // not match.
  std::set<std::u16string> found;
  std::vector<std::u16string> words;
  for (const std::u16string& line : answers) {
    words.clear();
    SplitStringW(words, line);
    if (expected.empty())
      continue;
    for (const std::u16string& word : words) {
      const auto match = std::find_if(expected.begin(), expected.end(),
                                      [&word](const std::u16string& e) { return WStringEquals(e, word); });
      // One wrong word ends the match at once; foundCount and firstFound then keep what earlier
      // words wrote, and stay untouched if none matched, so the caller sets their starting values.
      if (match == expected.end())
        return false;
      found.insert(word);
      if (foundCount)
        *foundCount = a_truncTo<std::uint16_t>(static_cast<double>(found.size()));
      if (firstFound && match == expected.begin())
        *firstFound = 1;
    }
  }
  return found.size() == expected.size();
}

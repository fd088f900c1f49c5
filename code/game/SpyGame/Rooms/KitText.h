#pragma once
// The puzzle kit's text helpers: comparisons, splitting into word lists and matching typed
// words against the expected ones. Word lists are appended to, never emptied first (except
// by ReadStringListKey).
#include <cstdint>
#include <string>
#include <vector>

class aOptionsFile;

// Equal without regard to the case of A..Z.
bool StringEqualsNoCase(const std::string& a, const std::string& b);
bool WStringEquals(const std::u16string& a, const std::u16string& b);
// Clears bit 0x20 of every character but the blank, in place, and returns the text: the
// upper case for a..z, though digits and signs change too ('1' becomes code 17).
std::string& StringToUpper(std::string& text);
// Cuts the decimal digits off the end of the text (never its first character) and returns
// their value (INT32_MAX when it does not fit); 0 when the text does not end in a digit.
// "CELL12" becomes "CELL" and gives 12.
int GetTrailingNumber(std::string& text);

// The pieces between commas and blanks, whatever the text's length.
void SplitString(std::vector<std::string>& words, const std::string& text);
inline void SplitStringList(std::vector<std::string>& words, const std::string& text) { SplitString(words, text); }
void SplitStringW(std::vector<std::u16string>& words, const std::u16string& text);
// The pieces between blanks and tabs; commas stay inside them.
void SplitBySpaces(const std::string& text, std::vector<std::string>& words);
void SplitBySpacesW(const std::u16string& text, std::vector<std::u16string>& words);

// Empties words, then the value of the key in the options' current section split by blanks
// and tabs. False (words empty) when the key is missing, empty or reads "not found".
bool ReadStringListKey(const aOptionsFile& options, const std::string& key, std::vector<std::string>& words);

// Every word of every answer line (split at commas and blanks) must equal, case and all, one
// of the expected words, and every expected word must be typed at least once; order and
// repetition do not matter. foundCount (when given) receives the number of different words
// found so far after each match; firstFound (when given) is set to 1 when a word matched the
// first expected word. With no expected word nothing is compared.
bool MatchWordLists(const std::vector<std::u16string>& answers, const std::vector<std::u16string>& expected,
                    std::uint16_t* foundCount = nullptr, std::uint8_t* firstFound = nullptr);
inline bool CheckWordLists(const std::vector<std::u16string>& answers, const std::vector<std::u16string>& expected,
                           std::uint16_t* foundCount = nullptr, std::uint8_t* firstFound = nullptr) {
  return MatchWordLists(answers, expected, foundCount, firstFound);
}

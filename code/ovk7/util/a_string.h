#pragma once
// Formatting, number parsing, splitting, case and code-page conversions.
// Narrow strings are byte strings; wide strings hold UTF-16 code units. Nothing here logs or throws.
#include "kernel/a_types.h"

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Code pages understood by a_toWide / a_toNarrow. 0 (the ANSI code page) is Windows-1251.
constexpr unsigned kCodePageAnsi = 0;
constexpr unsigned kCodePage1251 = 1251;
constexpr unsigned kCodePage1252 = 1252;
constexpr unsigned kCodePageUtf7 = 65000;
constexpr unsigned kCodePageUtf8 = 65001;

// printf into a string; "" when formatting fails or yields nothing.
std::string a_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for UTF-16 formats. %s and %ls take const char16_t*, %hs and %S take const char*,
// %c takes a UTF-16 unit; numeric conversions are those of printf.
std::u16string a_formatW(const char16_t* format, ...);
std::u16string a_vformatW(const char16_t* format, va_list args);

std::string a_intToStr(std::int32_t value);
std::string a_uintToStr(std::uint32_t value);
// Decimal, stopping at the first non-digit; 0 when there is none.
std::uint32_t a_strToUInt(const std::string& text);
float string_toFloat(const std::string& text);

// Missing numbers are 0; extra text after the last one is ignored. Numbers read like
// C's "%i": a leading 0 means octal and 0x hexadecimal.
std::pair<std::int32_t, std::int32_t> a_parsePoint(const std::string& text);
aRect a_parseRect(const std::string& text);
std::pair<float, float> a_parseFloatPair(const std::string& text);

// Number readers over a text cursor that follow scanf's own conversions (the C standard
// defines them through strtol, strtoul and strtof): leading white space is skipped and the
// longest valid prefix read, so a blank between two conversions matches any run of white
// space, or none. "%i": a leading 0x reads hexadecimal and a leading 0 octal; "%x":
// hexadecimal, with or without 0x. False, with value and cursor left alone, when no number
// starts there; otherwise the cursor moves past the number.
bool a_scanInt(const char*& cursor, long& value);
bool a_scanHex(const char*& cursor, unsigned long& value);
bool a_scanFloat(const char*& cursor, float& value);

// Appends the maximal runs of non-delimiter characters; never an empty token.
void a_split(const std::string& text, std::vector<std::string>& out, const std::string& delimiters);
void a_splitW(const std::u16string& text, std::vector<std::u16string>& out, const std::u16string& delimiters);
std::string a_join(const std::vector<std::string>& items, const std::string& separator);
// The text as a log line shows it: each NUL byte as "\0" (the line would end at it).
std::string a_showNuls(std::string_view text);

// A-Z only (the C locale), for narrow and wide text alike.
std::string a_toLower(const std::string& text);
// A to Z only, as a_toLower.
std::string a_toUpper(const std::string& text);
std::u16string a_toLowerW(const std::u16string& text);
// Caseless comparisons in the same sense as a_toLower.
// Inline: the GUI's property and event tables compare names with it in their scans.
inline bool a_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char ca = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char cb = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (ca != cb)
      return false;
  }
  return true;
}
bool a_iequalsW(const std::u16string& a, const std::u16string& b);
// Orders keys without regard to case, for the engine's caseless maps.
struct aLessNoCase {
  bool operator()(const std::string& a, const std::string& b) const;
};

// Code-page conversions. An unknown code page gives "". Unmappable characters become "?"
// in single-byte code pages.
std::u16string a_toWide(const std::string& text, unsigned codePage, unsigned flags = 0);
std::string a_toNarrow(const std::u16string& text, unsigned codePage, unsigned flags = 0);

// The engine's own UTF-8 decoder: one- to three-byte sequences, cut to 16 bits; stops,
// keeping what it decoded, at a bad continuation byte or inside a cut sequence.
std::u16string a_decodeUtf8(const char* bytes, std::size_t length);
std::u16string a_utf8ToWide(const std::string& text);
// Standard UTF-8 of UTF-16 text (surrogate pairs joined; a lone surrogate gives U+FFFD).
std::string a_wideToUtf8(const std::u16string& text);

std::u16string a_cp1251ToWide(const std::string& text);
std::string a_wideToCp1251(const std::u16string& text);

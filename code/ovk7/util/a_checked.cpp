/*
 * Turns numbers and number texts from data into values within a range, and logs one line whenever
 * it replaces a value. Two groups share the log helpers: the checked and clamped functions take
 * numbers that are already parsed, while the data functions take text. Text goes through
 * numberText, which strips blanks and a plus sign, and then through std::from_chars, which has to
 * consume everything that is left. The a_is functions only report success and never log, so the
 * functions built on them choose the fallback and write the line. No state is kept between calls.
 */
#include "util/a_checked.h"

#include "kernel/a_log.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

void logRefused(const std::string& source, const std::string& key, const std::string& text, double fallback) {
  a_log("%s: %s = %s is not a number, %g used", source.c_str(), key.c_str(), text.c_str(), fallback);
}

// The casts to long long match %lld on platforms where std::int64_t is a plain long.
void logOutside(const std::string& source, const std::string& key, std::int64_t value, std::int64_t minimum,
                std::int64_t maximum, std::int64_t used) {
  a_log("%s: %s = %lld is not a number in %lld..%lld, %lld used", source.c_str(), key.c_str(),
        static_cast<long long>(value), static_cast<long long>(minimum), static_cast<long long>(maximum),
        static_cast<long long>(used));
}

} // namespace

// The fallback is returned as given, without being tested against the range, so the caller must
// pass one that its own use allows.
float a_checkedFloat(float value, float minimum, float maximum, float fallback, const std::string& source,
                     const std::string& key) {
  if (value >= minimum && value <= maximum) // false for "nan"
    return value;
  a_log("%s: %s = %g is not a number in %g..%g, %g used", source.c_str(), key.c_str(), static_cast<double>(value),
        static_cast<double>(minimum), static_cast<double>(maximum), static_cast<double>(fallback));
  return fallback;
}

// Infinities are clamped like other numbers, so only a NaN takes the fallback. Minimum must not
// exceed maximum.
float a_clampedFloat(float value, float minimum, float maximum, float fallback, const std::string& source,
                     const std::string& key) {
  if (value >= minimum && value <= maximum)
    return value;
  // The NaN test has to come first: a NaN compares false with the minimum and would otherwise end
  // up as the maximum. For 0..1, -3 gives 0, infinity gives 1 and NaN gives the fallback.
  const float used = std::isnan(value) ? fallback : value < minimum ? minimum : maximum;
  a_log("%s: %s = %g is not a number in %g..%g, %g used", source.c_str(), key.c_str(), static_cast<double>(value),
        static_cast<double>(minimum), static_cast<double>(maximum), static_cast<double>(used));
  return used;
}

std::int64_t a_checkedInt(std::int64_t value, std::int64_t minimum, std::int64_t maximum, std::int64_t fallback,
                          const std::string& source, const std::string& key) {
  if (value >= minimum && value <= maximum)
    return value;
  logOutside(source, key, value, minimum, maximum, fallback);
  return fallback;
}

std::int64_t a_clampedInt(std::int64_t value, std::int64_t minimum, std::int64_t maximum, const std::string& source,
                          const std::string& key) {
  if (value >= minimum && value <= maximum)
    return value;
  // The value is known to be outside the range here, so one comparison finds the nearer end.
  const std::int64_t used = value < minimum ? minimum : maximum;
  logOutside(source, key, value, minimum, maximum, used);
  return used;
}

// Narrows a double that has already been parsed. 1e39 is a finite double but above FLT_MAX (about
// 3.4e38), so it gives the fallback, and the log shows the text as written rather than the double.
float a_finiteFloat(double value, const std::string& text, float fallback, const std::string& source,
                    const std::string& key) {
  // A double beyond the float range would not convert (undefined behaviour), nor be finite.
  if (std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX))
    return static_cast<float>(value);
  logRefused(source, key, text, static_cast<double>(fallback));
  return fallback;
}

namespace {

// The text between its leading and trailing blanks, and without a plus sign before its first
// digit (from_chars takes a minus but no plus); false when nothing is left or the sign stands
// alone or before another.
bool numberText(std::string_view& text) {
  // Only spaces and tabs count as blanks. A line break stays in the text and makes from_chars stop
  // early, so the text is refused.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return false;
  text.remove_prefix(first);
  // A non-blank character is known to exist, so find_last_not_of cannot return npos. For "12 " the
  // size is 3 and the last non-blank index is 1, so 3 - 1 - 1 = 1 character is removed.
  text.remove_suffix(text.size() - 1 - text.find_last_not_of(" \t"));
  if (text.front() == '+') {
    text.remove_prefix(1);
    // Without the test for a minus, "+-5" would be read as -5. "++5" passes here as "+5", which
    // from_chars then refuses.
    if (text.empty() || text.front() == '-')
      return false;
  }
  return true;
}

} // namespace

bool a_isNumber(std::string_view text, double& value) {
  if (!numberText(text))
    return false;
  double read = 0.0;
  // The general format takes no hexadecimal; "inf" and "nan" it takes are no finite numbers.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
  // Comparing the end with the end of the text refuses trailing characters: "12abc" parses as 12
  // but stops at the a. The output is written only after all the tests, so a refused text leaves
  // the caller's value as it was.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read))
    return false;
  value = read;
  return true;
}

float a_dataFloat(const std::string& text, float fallback, const std::string& source, const std::string& key) {
  return a_dataFloatIn(text, text, fallback, source, key);
}

float a_dataFloatIn(std::string_view number, const std::string& value, float fallback, const std::string& source,
                    const std::string& key) {
  double read = 0.0;
  // A text that is no number is logged below, and a number too large for a float is logged in
  // a_finiteFloat, so a refusal writes exactly one line on either path.
  if (a_isNumber(number, read))
    return a_finiteFloat(read, value, fallback, source, key);
  logRefused(source, key, value, static_cast<double>(fallback));
  return fallback;
}

double a_dataDouble(const std::string& text, double fallback, const std::string& source, const std::string& key) {
  double value = 0.0;
  if (a_isNumber(text, value))
    return value;
  logRefused(source, key, text, fallback);
  return fallback;
}

namespace {

// Beyond is kept apart from None so that a_isIntHeldIn can clamp an integer too large for 64 bits,
// while a_isIntIn refuses it.
enum class IntText { None, Fits, Beyond };

// Whether the text is an integer (blanks, a sign and decimal digits, nothing else) and fits 64
// bits; one beyond them is read as the end of that range on its side.
IntText readInt(std::string_view text, std::int64_t& value) {
  if (!numberText(text))
    return IntText::None;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // This test comes before the overflow test because from_chars runs over all the digits even when
  // they overflow. Twenty nines followed by "abc" are therefore None, not Beyond.
  if (end != text.data() + text.size())
    return IntText::None;
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value unchanged on overflow, so the end of the range is set here,
    // chosen by the sign.
    value = text.front() == '-' ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return IntText::Beyond;
  }
  return error == std::errc() ? IntText::Fits : IntText::None;
}

} // namespace

bool a_isIntIn(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::int64_t& value) {
  std::int64_t read = 0;
  if (readInt(text, read) != IntText::Fits || read < minimum || read > maximum)
    return false;
  value = read;
  return true;
}

bool a_isIntHeldIn(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::int64_t& value) {
  std::int64_t read = 0;
  if (readInt(text, read) == IntText::None)
    return false;
  // With 0..255, "300" gives 255 and "-7" gives 0. Twenty nines arrive as the largest 64-bit
  // integer and also give 255. std::clamp needs minimum <= maximum.
  value = std::clamp(read, minimum, maximum);
  return true;
}

void a_logNotInt(const std::string& source, const std::string& key, std::string_view text, std::int64_t minimum,
                 std::int64_t maximum, std::int64_t fallback) {
  // The view need not end in a NUL, so its length is passed along through %.*s.
  a_log("%s: %s = %.*s is not an integer in %lld..%lld, %lld used", source.c_str(), key.c_str(),
        static_cast<int>(text.size()), text.data(), static_cast<long long>(minimum), static_cast<long long>(maximum),
        static_cast<long long>(fallback));
}

std::int64_t a_dataInt(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::int64_t fallback,
                       const std::string& source, const std::string& key) {
  std::int64_t value = 0;
  if (a_isIntIn(text, minimum, maximum, value))
    return value;
  a_logNotInt(source, key, text, minimum, maximum, fallback);
  return fallback;
}

aRect a_dataRect(const std::vector<std::string>& numbers, const aRect& fallback, const std::string& source,
                 const std::string& key) {
  using Limits16 = std::numeric_limits<std::int16_t>;
  const std::array<std::int64_t, 4> defaults{fallback.x, fallback.y, fallback.width, fallback.height};
  // Fields start at 0 and not at the fallback, which is what makes missing trailing numbers 0.
  std::array<std::int64_t, 4> fields{};
  for (std::size_t index = 0; index < fields.size() && index < numbers.size(); ++index) {
    // Indices 0 and 1 are x and y, with the signed range; 2 and 3 are the sizes. With a fallback
    // of 1, 2, 3, 4, the words "10", "abc", "70000" give 10, 2, 3, 0: the second is no integer,
    // the third is above 65535 and the fourth is missing.
    const bool place = index < 2;
    fields[index] = a_dataInt(numbers[index], place ? Limits16::min() : 0,
                              place ? Limits16::max() : std::numeric_limits<std::uint16_t>::max(), defaults[index],
                              source, key);
  }
  return aRect(static_cast<int>(fields[0]), static_cast<int>(fields[1]), static_cast<int>(fields[2]),
               static_cast<int>(fields[3]));
}

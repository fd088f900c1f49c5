#pragma once
// Numbers read from data files before they become integers, sizes, counts or colours. A
// value that is not a number, or lies outside what its use allows, must not reach the
// conversion (converting such a float to an integer is undefined behaviour); it is
// replaced, and one log line names the file (or script), the key and the value:
//   "<source>: <key> = <value> is not a number in <minimum>..<maximum>, <used> used"
#include "kernel/a_types.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The value when it is a number within [minimum, maximum]; otherwise the fallback (the
// key's default), logged.
float a_checkedFloat(float value, float minimum, float maximum, float fallback, const std::string& source,
                     const std::string& key);

// The value clamped to [minimum, maximum]; a value that had to be clamped (or that is not a
// number: it takes the fallback) is logged.
float a_clampedFloat(float value, float minimum, float maximum, float fallback, const std::string& source,
                     const std::string& key);

// The value when it lies within [minimum, maximum]; otherwise the fallback, logged.
std::int64_t a_checkedInt(std::int64_t value, std::int64_t minimum, std::int64_t maximum, std::int64_t fallback,
                          const std::string& source, const std::string& key);

// The value clamped to [minimum, maximum]; a value that had to be clamped is logged.
std::int64_t a_clampedInt(std::int64_t value, std::int64_t minimum, std::int64_t maximum, const std::string& source,
                          const std::string& key);

// Floats follow the integers' rule (below): a data text is a number when it holds, between
// optional blanks, an optional sign, decimal digits with an optional point and an optional
// exponent, and nothing else ("12abc", "0,24e3", "", "0x1p3" and "nan" are not), and a
// double holds it ("1e400" is beyond). True, with the value, for such a text; never logs.
bool a_isNumber(std::string_view text, double& value);
// The number of a data text when it is one and a finite float; anything else ("12abc", "",
// "nan", "inf", numbers beyond the float range) gives the fallback and the log line
// "<source>: <key> = <text> is not a number, <fallback> used".
float a_dataFloat(const std::string& text, float fallback, const std::string& source, const std::string& key);
// a_dataFloat of one number of a value that holds several (a pair, a list): the line names
// the whole value.
float a_dataFloatIn(std::string_view number, const std::string& value, float fallback, const std::string& source,
                    const std::string& key);
// A number read from the text as a float, as a_dataFloat takes it once it is one.
float a_finiteFloat(double value, const std::string& text, float fallback, const std::string& source,
                    const std::string& key);
// a_dataFloat for a double.
double a_dataDouble(const std::string& text, double fallback, const std::string& source, const std::string& key);

// Integers follow one rule: a data text is an integer when it holds, between optional blanks,
// an optional sign and decimal digits and nothing else ("12abc", "", "1e3", "nan" and "0x10"
// are not). One that is not, or that lies outside the range its reader takes, is refused where
// it is read: the reader's default is used and one line names the file (or script), the key
// and the value as written:
//   "<source>: <key> = <text> is not an integer in <minimum>..<maximum>, <fallback> used"

// True, with the value, when the text is an integer within [minimum, maximum]; never logs.
bool a_isIntIn(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::int64_t& value);
// True when the text is an integer, however large; the value is the integer held within
// [minimum, maximum] (one beyond them stays at the nearer end, as a_truncTo keeps a number).
// Never logs.
bool a_isIntHeldIn(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::int64_t& value);
// The line above.
void a_logNotInt(const std::string& source, const std::string& key, std::string_view text, std::int64_t minimum,
                 std::int64_t maximum, std::int64_t fallback);
// The integer of the text when it is one within [minimum, maximum]; otherwise the fallback, logged.
std::int64_t a_dataInt(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::int64_t fallback,
                       const std::string& source, const std::string& key);
// The same within the range of Int.
template <class Int>
Int a_dataIntOf(std::string_view text, Int fallback, const std::string& source, const std::string& key) {
  return static_cast<Int>(a_dataInt(text, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), fallback,
                                    source, key));
}
// A rectangle written as four integers: x and y within 16 signed bits, width and height within
// 16 unsigned bits. A number that is not an integer in its range takes the fallback's field,
// logged; numbers missing at the end are 0, and words after the fourth are not read.
aRect a_dataRect(const std::vector<std::string>& numbers, const aRect& fallback, const std::string& source,
                 const std::string& key);

#pragma once
// Numbers read from data files before they become integers, sizes, counts or colours. A
// value that is not a number, or lies outside what its use allows, must not reach the
// conversion (converting such a float to an integer is undefined behaviour); it is
// replaced, and one log line names the file (or script), the key and the value:
//   "<source>: <key> = <value> is not a number in <minimum>..<maximum>, <used> used"
#include <cstdint>
#include <string>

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

// The number a data text begins with, read as atof reads it (0 when there is none), when it
// is a finite float; "nan", "inf" and numbers beyond the float range give the fallback and
// the log line "<source>: <key> = <text> is not a number, <fallback> used".
float a_dataFloat(const std::string& text, float fallback, const std::string& source, const std::string& key);
// A number read from the text as a float, as a_dataFloat takes it.
float a_finiteFloat(double value, const std::string& text, float fallback, const std::string& source,
                    const std::string& key);
// The same for a double.
double a_dataDouble(const std::string& text, double fallback, const std::string& source, const std::string& key);

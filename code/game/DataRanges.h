#pragma once
// Ranges of the numbers the game reads from its data files where the files' own rules give
// none. Wide enough for any real data, narrow enough that nothing drawn, timed or saved
// overflows: positions and sizes meet 16-bit screen coordinates, and speeds and times are
// multiplied by frame times and summed over hours of play. A value outside is clamped with
// one log line naming the file, section, key and value (aOptionsFile::getFloatIn).
#include "game/SaveLoadEntity.h"
#include "util/aOptionsFile.h"
#include "util/a_checked.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace DataRange {

struct Range {
  float minimum;
  float maximum;
};

constexpr Range kPosition{-32768.f, 32767.f}; // pixels
constexpr Range kSize{0.f, 32767.f};          // pixels
constexpr Range kSpeed{0.f, 100000.f};        // pixels (or turns, or units) a second
constexpr Range kVelocity{-100000.f, 100000.f}; // a speed whose sign is its direction
constexpr Range kSeconds{0.f, 86400.f};
constexpr Range kAlpha{0.f, 1.f};
constexpr Range kZoom{0.f, 1000.f};
constexpr Range kAngle{-1000.f, 1000.f};      // radians
constexpr Range kNumber{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()}; // any finite float
// A font's size: a scale up to 100, or (negative) a height in pixels up to 1000.
constexpr Range kFontSize{-1000.f, 100.f};

// A record keeps these numbers under the same rule its reader checks them by: a value the
// game holds (a place moved by the room's offset, a zoom grown by the room's) is held to its
// range before it is stored, so that a save never holds what its reader refuses as damaged.
// One outside the range keeps its nearer end; one that is no number the end nearest 0.
inline float Hold(float value, Range range) {
  return std::clamp(std::isnan(value) ? 0.f : value, range.minimum, range.maximum);
}
// The same for each coordinate of a point (aVector2).
template <class Point> Point Hold(const Point& point, Range range) {
  return {Hold(point.x, range), Hold(point.y, range)};
}

// A number of a record that must lie in the range (Hold's rule); one outside fails the reader.
inline float ReadSaved(SaveReader& in, Range range) { return in.readFloatIn(range.minimum, range.maximum); }

// Whole numbers: positions on the 16-bit screen, and sizes there that have room for something.
struct IntRange {
  int minimum;
  int maximum;
};

constexpr IntRange kScreenPosition{-32768, 32767}; // pixels
constexpr IntRange kScreenSize{1, 32767};          // pixels

// The float of the current section's key, clamped to the range.
inline float Read(const aOptionsFile& ini, const std::string& key, float defaultValue, Range range) {
  return ini.getFloatIn(key, defaultValue, range.minimum, range.maximum);
}

inline std::pair<float, float> ReadPair(const aOptionsFile& ini, const std::string& key, float defaultFirst,
                                        float defaultSecond, Range range) {
  return ini.getFloatPairIn(key, defaultFirst, defaultSecond, range.minimum, range.maximum);
}

// "<file> [<section>]", as complaints about a value name its place.
inline std::string Source(const aOptionsFile& ini, const std::string& section) {
  return ini.getName() + " [" + section + "]";
}

// The integer of the current section's key (the default when it is missing), clamped to the
// range with one line naming the file, section, key and value.
inline int ReadInt(const aOptionsFile& ini, const std::string& key, int defaultValue, IntRange range) {
  return static_cast<int>(a_clampedInt(ini.getInt(key, defaultValue), range.minimum, range.maximum,
                                       Source(ini, ini.getSectionName()), key));
}

// A count or size the data gives: the integer of the current section's key when it lies in
// the range; one outside, which the reader could not work with, is refused for the default with
// one line naming the file, section, key and value. A missing key gives the default unlogged.
inline int ReadCount(const aOptionsFile& ini, const std::string& key, int defaultValue, IntRange range) {
  return static_cast<int>(a_checkedInt(ini.getInt(key, defaultValue), range.minimum, range.maximum, defaultValue,
                                       Source(ini, ini.getSectionName()), key));
}

// ReadCount of a key the data must give: a missing one is logged as aOptionsFile::getIntValue
// logs it, and the default used.
inline int ReadRequiredCount(const aOptionsFile& ini, const std::string& key, int defaultValue, IntRange range) {
  if (!ini.hasKey(key))
    ini.getIntValue(key);
  return ReadCount(ini, key, defaultValue, range);
}

// An integer read from the current section's key, clamped to the range (with one line naming
// the file, section, key and value when it had to be).
inline int Clamped(const aOptionsFile& ini, const std::string& key, int value, Range range) {
  if (value >= range.minimum && value <= range.maximum)
    return value;
  return static_cast<int>(a_clampedInt(value, static_cast<std::int64_t>(range.minimum),
                                       static_cast<std::int64_t>(range.maximum), Source(ini, ini.getSectionName()),
                                       key));
}

// A number written in a text of its own (an item of a list value), as a_dataFloat reads it,
// clamped to the range.
inline float FromText(const std::string& text, float defaultValue, Range range, const std::string& source,
                      const std::string& key) {
  return a_clampedFloat(a_dataFloat(text, defaultValue, source, key), range.minimum, range.maximum, defaultValue,
                        source, key);
}

} // namespace DataRange

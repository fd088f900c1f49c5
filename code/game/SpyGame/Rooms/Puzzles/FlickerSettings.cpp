/*
 * Turns an options file into the settings of a cFlickerLight in two passes over its sections. The
 * first pass stops at the setup section and hands its values to the light. The second starts there
 * and adds one pattern per matching section, using the pause bounds the first pass left in local
 * variables.
 */
#include "game/SpyGame/Rooms/Puzzles/FlickerSettings.h"

#include "game/DataRanges.h"
#include "game/SpyGame/Rooms/cFlickerLight.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kSetup = "FLATSETUP";
constexpr const char* kPattern = "FLAT";
constexpr float kFlickerRandMax = 32767.f;
// Brightness levels; a room may draw levels past 1 as they come (its alpha byte wraps).
constexpr DataRange::Range kLevels{-1000.f, 1000.f};

// A missing key gives 0 directly, without passing through the range.
float FloatOf(const aOptionsFile& ini, const aOptionsFile::Section& section, const char* key,
              DataRange::Range range) {
  const std::string* value = section.find(key);
  return value ? DataRange::FromText(*value, 0.f, range, DataRange::Source(ini, section.name), key) : 0.f;
}

} // namespace

void ReadFlickerSettings(const aOptionsFile& ini, cFlickerLight& light) {
  const std::vector<aOptionsFile::Section>& sections = ini.getSections();
  std::size_t first = 0;
  float pauseMin = 0.f;
  float pauseMax = 0.f;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].name != kSetup)
      continue;
    light.SetSpeed(FloatOf(ini, sections[i], "speed", DataRange::kSpeed));
    light.SetStep(FloatOf(ini, sections[i], "step", DataRange::kVelocity));
    pauseMin = FloatOf(ini, sections[i], "pauseMIN", DataRange::kSeconds);
    pauseMax = FloatOf(ini, sections[i], "pauseMAX", DataRange::kSeconds);
    light.SetPauseRange(pauseMin, pauseMax);
    // The second pass starts at the setup section itself, which its name test then skips; pattern
    // sections before it are never read.
    first = i;
    break;
  }
  for (std::size_t i = first; i < sections.size(); ++i) {
    if (sections[i].name != kPattern)
      continue;
    cFlickerLight::SPattern pattern;
    if (const std::string* levels = sections[i].find("ampl")) {
      std::vector<std::string> pieces;
      aOptionsFile::splitList(*levels, pieces);
      const std::string source = DataRange::Source(ini, kPattern);
      for (const std::string& piece : pieces)
        pattern.levels.push_back(DataRange::FromText(piece, 0.f, kLevels, source, "ampl"));
    }
    // One a_rand value is taken per pattern even when both bounds are 0, so the number of draws
    // depends only on the pattern count. With bounds 2 and 4, a draw of 16384 gives about 3
    // seconds.
    pattern.pauseSeconds = pauseMin + static_cast<float>(a_rand()) * (pauseMax - pauseMin) / kFlickerRandMax;
    light.AddPattern(pattern);
  }
  light.Reset();
}

#include "game/SpyGame/Rooms/Puzzles/FlickerSettings.h"

#include "game/SpyGame/Rooms/cFlickerLight.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kSetup = "FLATSETUP";
constexpr const char* kPattern = "FLAT";
constexpr float kRandMax = 32767.f;

float FloatOf(const aOptionsFile::Section& section, const char* key) {
  const std::string* value = section.find(key);
  return value ? static_cast<float>(std::atof(value->c_str())) : 0.f;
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
    light.SetSpeed(FloatOf(sections[i], "speed"));
    light.SetStep(FloatOf(sections[i], "step"));
    pauseMin = FloatOf(sections[i], "pauseMIN");
    pauseMax = FloatOf(sections[i], "pauseMAX");
    light.SetPauseRange(pauseMin, pauseMax);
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
      for (const std::string& piece : pieces)
        pattern.levels.push_back(static_cast<float>(std::atof(piece.c_str())));
    }
    pattern.pauseSeconds = pauseMin + static_cast<float>(a_rand()) * (pauseMax - pauseMin) / kRandMax;
    light.AddPattern(pattern);
  }
  light.Reset();
}

/*
 * Fills the settings record from an ini file, with the record's present values as the fallbacks.
 * Switches go through one table; numbers and strings are read by hand after it. Loading a second
 * file therefore overlays the first and resets nothing.
 */
#include "game/CGameIni.h"

#include "util/aOptionsFile.h"
#include "util/a_checked.h"

#include <utility>

namespace {

// The member pointer lets one loop in Load fill every switch, so a new one needs just a field and
// a table row.
struct BoolKey {
  const char* section;
  const char* key;
  bool CGameIni::*field;
};

// Every switch of the file, by section, as the settings record keeps it.
constexpr BoolKey kBoolKeys[] = {
    {"Graphics", "HiColor", &CGameIni::hiColor},
    {"Graphics", "VSync", &CGameIni::vsync},
    {"Graphics", "ShowFPS", &CGameIni::showFps},
    {"Graphics", "FullScr", &CGameIni::fullScreen},
    {"Other", "SplashScrEnabled", &CGameIni::splashScrEnabled},
    {"Other", "FastStart", &CGameIni::fastStart},
    {"Other", "EnableCheatKeys", &CGameIni::enableCheatKeys},
    {"Other", "DisableSaves", &CGameIni::disableSaves},
    {"Sound", "Ambient", &CGameIni::ambient},
    {"Sound", "Music", &CGameIni::music},
};

// A side of the game's window from the current section: one no window can take is refused.
std::int32_t screenSide(const aOptionsFile& ini, const char* key, std::int32_t current) {
  // An absent key returns early, so it is not judged as an empty value and reported.
  if (!ini.hasKey(key))
    return current;
  // With 1024 current, a ScrWidth of 0 or 20000 leaves 1024.
  return static_cast<std::int32_t>(a_dataInt(ini.getString(key, ""), 1, CGameIni::kMaxScreenSide, current,
                                             ini.getName() + " [" + ini.getSectionName() + "]", key));
}

} // namespace

void CGameIni::Load(const std::string& path) {
  aOptionsFile ini(path);
  for (const BoolKey& entry : kBoolKeys)
    if (ini.selectSection(entry.section))
      this->*entry.field = ini.getBool(entry.key, this->*entry.field);
  if (ini.selectSection("Graphics")) {
    scrWidth = screenSide(ini, "ScrWidth", scrWidth);
    scrHeight = screenSide(ini, "ScrHeight", scrHeight);
    maxFrameRate = ini.getInt("MaxFrameRate", maxFrameRate);
  }
  if (ini.selectSection("Other")) {
    language = ini.getString("Language", language);
    keyboardLayout = ini.getString("KeyboardLayout", keyboardLayout);
  }
}

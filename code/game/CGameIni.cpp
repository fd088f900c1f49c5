#include "game/CGameIni.h"

#include "util/aOptionsFile.h"

#include <utility>

namespace {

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

} // namespace

void CGameIni::Load(const std::string& path) {
  aOptionsFile ini(path);
  for (const BoolKey& entry : kBoolKeys)
    if (ini.selectSection(entry.section))
      this->*entry.field = ini.getBool(entry.key, this->*entry.field);
  if (ini.selectSection("Graphics")) {
    scrWidth = ini.getInt("ScrWidth", scrWidth);
    scrHeight = ini.getInt("ScrHeight", scrHeight);
    maxFrameRate = ini.getInt("MaxFrameRate", maxFrameRate);
  }
  if (ini.selectSection("Other")) {
    language = ini.getString("Language", language);
    keyboardLayout = ini.getString("KeyboardLayout", keyboardLayout);
  }
}

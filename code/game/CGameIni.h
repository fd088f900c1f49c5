#pragma once
// The game settings of "Game.ini": graphics, language and game switches. One instance, owned
// by the application and reached through aSingleton<CGameIni>.
#include "util/a_singleton.h"

#include <cstdint>
#include <string>

class CGameIni : public aSingleton<CGameIni> {
public:
  // The largest side of the game, in pixels, that a window and its renderer's picture of the
  // game are asked to take (the texture limit of common renderers).
  static constexpr std::int32_t kMaxScreenSide = 16384;

  CGameIni() = default;

  // Reads the sections Graphics, Other and Sound; a missing file, section or key keeps the
  // value the record has (the defaults below for a fresh record). A value that is no integer
  // of its key's type, and a ScrWidth or ScrHeight outside 1..kMaxScreenSide, keep it too and
  // are logged with the file, section, key and value.
  void Load(const std::string& path);
  std::string GetLanguage() const { return language; }

  bool vsync = true;
  bool hiColor = true;
  bool showFps = false;
  bool fullScreen = true; // read only: the start-up mode comes from the profile
  bool enableCheatKeys = false;
  bool splashScrEnabled = true;
  bool fastStart = false;
  bool disableSaves = false;
  bool ambient = true;
  bool music = true;
  std::int32_t scrWidth = 1024;
  std::int32_t scrHeight = 768;
  // The most frames a second the game draws (0: as many as the display shows).
  std::int32_t maxFrameRate = 0;
  std::string language = "English";
  // Which layout the player types on, for the edit boxes' Cyrillic map: "auto" (asks the
  // window system), "us" or "ru".
  std::string keyboardLayout = "auto";
};

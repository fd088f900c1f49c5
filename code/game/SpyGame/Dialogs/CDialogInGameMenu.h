#pragma once
// The in-game menu, window "InGameMenu": resume, options, exit and help report 3 to 6.
#include "game/CDialogBase.h"

class CDialogInGameMenu : public CDialogBase {
public:
  static constexpr std::int32_t kResume = 3;
  static constexpr std::int32_t kOptions = 4;
  static constexpr std::int32_t kExit = 5;
  static constexpr std::int32_t kHelp = 6;

  void Create() override;
};

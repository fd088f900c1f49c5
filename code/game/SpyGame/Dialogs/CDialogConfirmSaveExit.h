#pragma once
// Asks whether to save and leave the game, window "ConfirmSaveExit": yes reports 3, no 4.
#include "game/CDialogBase.h"

class CDialogConfirmSaveExit : public CDialogBase {
public:
  static constexpr std::int32_t kYes = 3;
  static constexpr std::int32_t kNo = 4;

  void Create() override;
};

#pragma once
// Asks whether the room shall solve itself, window "SolveConfirm": yes reports 3, no 4.
#include "game/CDialogBase.h"

class CDialogSolveConfirm : public CDialogBase {
public:
  static constexpr std::int32_t kYes = 3;
  static constexpr std::int32_t kNo = 4;

  void Create() override;
};

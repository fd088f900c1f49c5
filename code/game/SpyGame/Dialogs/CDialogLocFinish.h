#pragma once
// The notice that a location is finished, window "LocFinish": "Ok" reports 3.
#include "game/CDialogBase.h"

#include <string>

class CDialogLocFinish : public CDialogBase {
public:
  static constexpr std::int32_t kOk = 3;

  void Create() override;
  // The localized text in the window's "text", laid out at once.
  void SetText(const std::string& textKey, const std::string& textSection);
};

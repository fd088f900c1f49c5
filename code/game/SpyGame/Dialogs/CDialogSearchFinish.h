#pragma once
// The notice that a search is finished, window "SearchFinish": "Ok" reports 3.
#include "game/CDialogBase.h"

#include <string>

class CDialogSearchFinish : public CDialogBase {
public:
  static constexpr std::int32_t kOk = 3;

  void Create() override;
  // The localized text in the window's "text", laid out at once.
  void SetText(const std::string& textKey, const std::string& textSection);
};

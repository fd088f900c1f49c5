#pragma once
// The help page of one personage, in the window "PersonagesHelp": of the boxes
// "<personage>Box" only the one of the personage shown is visible. "Continue" reports 3.
#include "game/CDialogBase.h"

#include <array>
#include <string>

class CDialogHelpPers : public CDialogBase {
public:
  static constexpr std::int32_t kContinue = 3;
  // The personages that have a help page.
  static constexpr std::array<const char*, 4> kPersonages = {"Maren", "Odette", "Talia", "Brynn"};

  void Create() override;
  // Shows the page of a personage that has one; any other name does nothing.
  void ShowForPersonage(const std::string& name);
};

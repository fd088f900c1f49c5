#pragma once
// The identification of an item, window "ItemIdent": a text in "DialogWindow" and the spot
// "IdentItem" where the investigation draws the item; "Continue" reports 3.
#include "game/CDialogBase.h"

#include <string>

class CDialogItemIdent : public CDialogBase {
public:
  static constexpr std::int32_t kContinue = 3;

  void Create() override;
  // The localized text, laid out at once.
  void SetText(const std::string& textKey, const std::string& textSection);
  // The rectangle of "IdentItem" moved by the window's position; empty without it.
  aRect GetIdentItemRect() const;

private:
  GUI::Widget* m_DialogWindow = nullptr;
  GUI::Widget* m_Text = nullptr;
};

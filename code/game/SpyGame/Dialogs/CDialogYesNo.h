#pragma once
// A yes/no question in the window "DialogYesNo": "Yes" reports 3, "No" 4.
#include "game/CDialogBase.h"

#include <string>

class CDialogYesNo : public CDialogBase {
public:
  static constexpr std::int32_t kYes = 3;
  static constexpr std::int32_t kNo = 4;

  void Create() override;
  // The localized question.
  void SetText(const std::string& textKey, const std::string& textSection);
  // Sets the question and shows the dialog.
  void Ask(const std::string& textKey, const std::string& textSection);

private:
  GUI::Widget* m_Text = nullptr;
};

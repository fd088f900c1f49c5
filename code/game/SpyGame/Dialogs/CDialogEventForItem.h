#pragma once
// The item text of an event, with a picture, in the window "EventForItem"; "Continue"
// reports 3.
#include "game/CDialogBase.h"

#include <string>

class CDialogEventForItem : public CDialogBase {
public:
  static constexpr std::int32_t kContinue = 3;

  void Create() override;
  // The localized text, laid out at once.
  void SetText(const std::string& textKey, const std::string& textSection);
  // The picture "NPC" shows the image; null clears it.
  void SetNpcImage(const aImage* image);

private:
  GUI::Widget* m_Text = nullptr;
};

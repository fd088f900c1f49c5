#pragma once
// An investigation card, window "InvCard": the card's picture in "InvCardArea", at the
// picture's own size; "Continue" reports 3. Hiding drops the picture.
#include "game/CDialogBase.h"

class CDialogInvCard : public CDialogBase {
public:
  static constexpr std::int32_t kContinue = 3;

  void Create() override;
  void Hide() override;
  // The area shows the image and takes its size.
  void SetCardImage(const aImage* image);

private:
  GUI::Widget* m_CardArea = nullptr;
};

/*
 * Puts a card's picture into its area and takes it out again on hiding.
 */
#include "game/SpyGame/Dialogs/CDialogInvCard.h"

#include "gfx/a_image.h"
#include "gui/Widget.h"

void CDialogInvCard::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("InvCard");
  BindButton("Continue", kContinue);
  m_CardArea = FindInWindow("InvCardArea");
  CDialogBase::Create();
}

void CDialogInvCard::Hide() {
  if (m_State != kNotCreated)
    SetWidgetImage(m_CardArea, nullptr);
  CDialogBase::Hide();
}

void CDialogInvCard::SetCardImage(const aImage* image) {
  SetWidgetImage(m_CardArea, image);
  // Clearing with null leaves the area at the size of the last picture.
  if (m_CardArea && image)
    m_CardArea->SetSize(image->getWidth(), image->getHeight());
}

/*
 * Fills the window with an event's localized text and picture; Create comes first, as it finds the
 * text widget.
 */
#include "game/SpyGame/Dialogs/CDialogEventForItem.h"

#include "gui/Widget.h"

void CDialogEventForItem::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("EventForItem");
  m_Text = FindInWindow("text");
  BindButton("Continue", kContinue);
  CDialogBase::Create();
}

void CDialogEventForItem::SetText(const std::string& textKey, const std::string& textSection) {
  SetTextNow(m_Text, GetLocalizedText(textKey, textSection));
}

void CDialogEventForItem::SetNpcImage(const aImage* image) {
  // The picture widget is looked up anew on every call.
  SetWidgetImage(m_Window ? m_Window->FindChild("NPC", true) : nullptr, image);
}

/*
 * Create binds the text and both buttons once; Ask fills in the question before showing the
 * window. Without a text widget, as before Create, SetText drops the question.
 */
#include "game/SpyGame/Dialogs/CDialogYesNo.h"

#include "gui/Widget.h"

void CDialogYesNo::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("DialogYesNo");
  m_Text = FindInWindow("text");
  BindButton("Yes", kYes);
  BindButton("No", kNo);
  CDialogBase::Create();
}

void CDialogYesNo::SetText(const std::string& textKey, const std::string& textSection) {
  if (m_Text)
    m_Text->SetText(GetLocalizedText(textKey, textSection));
}

void CDialogYesNo::Ask(const std::string& textKey, const std::string& textSection) {
  SetText(textKey, textSection);
  Show();
}

/*
 * Shows an item's text and tells the caller where to draw the item.
 */
#include "game/SpyGame/Dialogs/CDialogItemIdent.h"

#include "gui/Widget.h"
#include "kernel/a_log.h"

void CDialogItemIdent::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("ItemIdent");
  m_DialogWindow = FindInWindow("DialogWindow");
  // The text is searched inside "DialogWindow", not the whole window, so a missing one is logged
  // here.
  m_Text = m_DialogWindow ? m_DialogWindow->FindChild("text", true) : nullptr;
  if (m_DialogWindow && !m_Text)
    a_log("CDialogBase: widget \"%s\" not found", "text");
  BindButton("Continue", kContinue);
  CDialogBase::Create();
}

void CDialogItemIdent::SetText(const std::string& textKey, const std::string& textSection) {
  SetTextNow(m_Text, GetLocalizedText(textKey, textSection));
}

aRect CDialogItemIdent::GetIdentItemRect() const {
  const GUI::Widget* spot = m_Window ? m_Window->FindChild("IdentItem", true) : nullptr;
  if (!spot)
    return {};
  aRect rect = spot->GetRect();
  // A spot at 20, 30 in a window at 100, 50 gives 120, 80; the size stays.
  return aRect(rect.x + m_Window->GetRect().x, rect.y + m_Window->GetRect().y, rect.width, rect.height);
}

/*
 * Shows a picked-up item's text and tells where to draw the item; SetWindowText keeps no state, so
 * other dialogs can use it on their own windows.
 */
#include "game/SpyGame/Dialogs/CDialogPickItem.h"

#include "gui/Widget.h"
#include "kernel/a_log.h"

void CDialogPickItem::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("PickItem");
  m_ItemArea = FindInWindow("ItemArea");
  BindButton("Continue", kContinue);
  CDialogBase::Create();
}

void CDialogPickItem::SetWindowText(GUI::Widget* window, const std::u16string& text) {
  GUI::Widget* widget = window ? window->FindChild("text", true) : nullptr;
  // Logged only when the window exists but lacks the widget; a null window passes without a
  // message.
  if (!widget && window)
    a_log("CDialogPickItem::SetText(). Window '%s' has no text", window->GetName().c_str());
  SetTextNow(widget, text);
}

void CDialogPickItem::SetText(const std::u16string& text) { SetWindowText(m_Window, text); }

aRect CDialogPickItem::GetWidgetRect() const { return m_ItemArea ? m_ItemArea->GetAbsoluteRect() : aRect(); }

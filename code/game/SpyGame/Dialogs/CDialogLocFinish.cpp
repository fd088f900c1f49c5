/*
 * Create binds the window's one button; SetText localizes the key and leaves filling the window to
 * CDialogPickItem.
 */
#include "game/SpyGame/Dialogs/CDialogLocFinish.h"

#include "game/SpyGame/Dialogs/CDialogPickItem.h"

void CDialogLocFinish::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("LocFinish");
  BindButton("Ok", kOk);
  CDialogBase::Create();
}

void CDialogLocFinish::SetText(const std::string& textKey, const std::string& textSection) {
  CDialogPickItem::SetWindowText(m_Window, GetLocalizedText(textKey, textSection));
}

/*
 * Binds the notice window and its Ok button once; SetText then fills the window Create found,
 * through the helper in CDialogPickItem.
 */
#include "game/SpyGame/Dialogs/CDialogSearchFinish.h"

#include "game/SpyGame/Dialogs/CDialogPickItem.h"

void CDialogSearchFinish::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("SearchFinish");
  BindButton("Ok", kOk);
  CDialogBase::Create();
}

void CDialogSearchFinish::SetText(const std::string& textKey, const std::string& textSection) {
  CDialogPickItem::SetWindowText(m_Window, GetLocalizedText(textKey, textSection));
}

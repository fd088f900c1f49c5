/*
 * Looks up the window and binds both answers, unless the dialog is already created.
 */
#include "game/SpyGame/Dialogs/CDialogConfirmSaveExit.h"

void CDialogConfirmSaveExit::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("ConfirmSaveExit");
  BindButton("btn_yes", kYes);
  BindButton("btn_no", kNo);
  CDialogBase::Create();
}

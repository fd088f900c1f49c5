/*
 * Binds the four menu buttons to their codes once; a later Create does nothing.
 */
#include "game/SpyGame/Dialogs/CDialogInGameMenu.h"

void CDialogInGameMenu::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("InGameMenu");
  BindButton("resume", kResume);
  BindButton("options", kOptions);
  BindButton("exit", kExit);
  BindButton("help", kHelp);
  CDialogBase::Create();
}

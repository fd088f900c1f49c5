/*
 * Binds the two answers to their results; a created dialog ignores further Create calls.
 */
#include "game/SpyGame/Dialogs/CDialogSolveConfirm.h"

void CDialogSolveConfirm::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("SolveConfirm");
  BindButton("Yes", kYes);
  BindButton("No", kNo);
  CDialogBase::Create();
}

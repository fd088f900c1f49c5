/*
 * Owns the game's dialogs, its effect, scene player and tip managers, and passes creation,
 * updating, drawing and hiding on to them. Its own logic is about the message dialog, which has to
 * give way while another play dialog is open and comes back once the screen has been clear for a
 * while. That rule is applied at the end of Update and again at the start of Render, both times
 * through the same helper and its timer.
 */
#include "game/SpyGame/CSpyGameDialogs.h"

#include "gui/Server.h"

#include <algorithm>

namespace {

// The cast gives null when there is no widget host or when the host is not a GUI::Server, so
// callers test the result and skip the GUI step.
GUI::Server* liveGui() { return dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get()); }

} // namespace

// The script is set on each dialog here, ahead of Create. A new dialog has to be added to this
// table as well as to Create and HideAll, and to Update if it needs time.
CSpyGameDialogs::CSpyGameDialogs() {
  CDialogBase* const dialogs[] = {&m_GamePanel,          &m_DialogMessage,         &m_DialogItemIdent,
                                  &m_DialogPickItem,      &m_DialogPickEvidence,    &m_DialogInvCard,
                                  &m_DialogHint,          &m_DialogEventForItem,    &m_DialogInGameMenu,
                                  &m_DialogConfirmSaveExit, &m_DialogSearchFinish,  &m_DialogLocFinish,
                                  &m_DialogSolveConfirm,  &m_DialogHelpPers,        &m_DialogSpeakPersonages,
                                  &m_DialogPhoneRing,     &m_DialogYesNo,           &m_DlgFlashPlayer,
                                  &m_DialogSaveRefused};
  for (CDialogBase* dialog : dialogs)
    dialog->SetScript(kScript);
}

CSpyGameDialogs::~CSpyGameDialogs() = default;

void CSpyGameDialogs::Create() {
  m_GamePanel.Create();
  m_DialogMessage.Create();
  m_CompleteEffect.Create();
  m_DialogItemIdent.Create();
  m_DialogPickItem.Create();
  m_DialogPickEvidence.Create();
  m_DialogInvCard.Create();
  m_DialogHint.Create();
  m_DialogEventForItem.Create();
  m_DialogInGameMenu.Create();
  m_DialogConfirmSaveExit.Create();
  m_ScenePlayer.Create();
  m_DialogSearchFinish.Create();
  m_DialogLocFinish.Create();
  m_DialogSolveConfirm.Create();
  // The tip managers read their file again on each call, so only the first creation does.
  if (!m_TipsRead) {
    m_TipsRead = true;
    m_TipManager.Init(kTipsFile);
    m_TipManager2.Init(kTipsFile);
  }
  m_DialogHelpPers.Create();
  m_DialogSpeakPersonages.Create();
  m_DialogPhoneRing.Create();
  m_DialogYesNo.Create();
  m_DlgFlashPlayer.Create();
  m_DialogSaveRefused.Create();
}

void CSpyGameDialogs::Update(float dt) {
  if (GUI::Server* gui = liveGui())
    gui->Update(dt);
  m_GamePanel.Update(dt);
  m_DialogMessage.Update(dt);
  m_DialogHint.Update(dt);
  m_CompleteEffect.Update(dt);
  m_ScenePlayer.Update(dt);
  m_TipManager.Update(dt);
  m_TipManager2.Update(dt);
  m_DialogSpeakPersonages.Update(dt);
  m_DialogPhoneRing.Update(dt);
  m_DlgFlashPlayer.Update(dt);
  // Runs last, so that it judges the dialogs as the updates above have left them in this frame.
  KeepMessageClearOfDialogs(dt);
}

// The message itself is not in the table, or it would count as covering itself and be suspended as
// soon as it appeared. The game panel, the hint, the in-game menu, the save-and-exit confirmation
// and the refused-save dialog are left out too, so they do not push a message away.
bool CSpyGameDialogs::IsPlayDialogShown() const {
  const CDialogBase* const dialogs[] = {&m_DialogItemIdent,     &m_DialogPickItem,        &m_DialogPickEvidence,
                                        &m_DialogInvCard,       &m_DialogEventForItem,    &m_DialogSearchFinish,
                                        &m_DialogLocFinish,     &m_DialogSolveConfirm,    &m_DialogHelpPers,
                                        &m_DialogSpeakPersonages, &m_DialogPhoneRing,     &m_DialogYesNo,
                                        &m_DlgFlashPlayer};
  return m_CaseFileShown || m_ScenePlayer.IsPlaying() ||
         std::any_of(std::begin(dialogs), std::end(dialogs), [](const CDialogBase* dialog) { return dialog->IsShown(); });
}

void CSpyGameDialogs::KeepMessageClearOfDialogs(float dt) {
  if (IsPlayDialogShown()) {
    // Each frame with a play dialog open restarts the wait, so a second dialog that opens before
    // the time is up makes the message wait the full kMessageReturnSeconds again.
    m_SecondsClear = 0.f;
    // A message that is cut is closed for good, while any other is only suspended and can be
    // resumed below.
    if (m_DialogMessage.IsShown() && m_DialogMessage.IsCut())
      m_DialogMessage.Close();
    else if (m_DialogMessage.IsShown())
      m_DialogMessage.Suspend();
    return;
  }
  if (!m_DialogMessage.IsSuspended())
    return;
  // Time is counted only while a message is suspended and nothing covers it.
  m_SecondsClear += dt;
  if (m_SecondsClear >= kMessageReturnSeconds) {
    m_SecondsClear = 0.f;
    m_DialogMessage.Resume();
  }
}

void CSpyGameDialogs::Render() {
  // A dialog may have opened since the last Update, so the message is dealt with before drawing.
  // The zero step leaves the waiting time as it is.
  KeepMessageClearOfDialogs(0.f);
  if (GUI::Server* gui = liveGui())
    gui->Render();
  m_CompleteEffect.Render();
}

// Leaves the game panel as it is, which HideEverything adds, and does not change m_CaseFileShown.
// The effect and the scene player are stopped rather than hidden.
void CSpyGameDialogs::HideAll() {
  m_DialogMessage.Hide();
  m_CompleteEffect.Stop();
  m_DialogItemIdent.Hide();
  m_DialogPickItem.Hide();
  m_DialogPickEvidence.Hide();
  m_DialogInvCard.Hide();
  m_DialogHint.Hide();
  m_DialogEventForItem.Hide();
  m_DialogInGameMenu.Hide();
  m_DialogConfirmSaveExit.Hide();
  m_ScenePlayer.Stop();
  m_DialogSearchFinish.Hide();
  m_DialogLocFinish.Hide();
  m_DialogSolveConfirm.Hide();
  m_TipManager.HideTip();
  m_TipManager2.HideTip();
  m_DialogHelpPers.Hide();
  m_DialogSpeakPersonages.Hide();
  m_DialogPhoneRing.Hide();
  m_DialogYesNo.Hide();
  m_DlgFlashPlayer.Hide();
  m_DialogSaveRefused.Hide();
}

void CSpyGameDialogs::HideEverything() {
  m_GamePanel.Hide();
  HideAll();
}

// Does not look at the other dialogs. If one of them is open, the next Update or Render suspends
// or closes the message.
void CSpyGameDialogs::ShowMessage(const std::string& textKey, const std::string& textSection, bool timed) {
  if (timed)
    m_DialogMessage.ShowTimedMessage(textKey, textSection, kTimedMessageSeconds);
  else
    m_DialogMessage.ShowMessage(textKey, textSection);
}

#pragma once
// Every window the player meets during play, owned in one place and handed to the rooms and
// the investigation, which reach the dialogs directly, show them and poll their state. The
// holder creates them once, drives them each frame in a fixed order (the GUI first, so button
// results are set before anyone polls them) and hides them all at once.
#include "game/SpyGame/CInvestigationCompleteEffect.h"
#include "game/SpyGame/CTipManager.h"
#include "game/SpyGame/CTipManager2.h"
#include "game/SpyGame/Dialogs/CDialogConfirmSaveExit.h"
#include "game/SpyGame/Dialogs/CDialogEventForItem.h"
#include "game/SpyGame/Dialogs/CDialogHelpPers.h"
#include "game/SpyGame/Dialogs/CDialogHint.h"
#include "game/SpyGame/Dialogs/CDialogInGameMenu.h"
#include "game/SpyGame/Dialogs/CDialogInvCard.h"
#include "game/SpyGame/Dialogs/CDialogItemIdent.h"
#include "game/SpyGame/Dialogs/CDialogLocFinish.h"
#include "game/SpyGame/Dialogs/CDialogMessage.h"
#include "game/SpyGame/Dialogs/CDialogPhoneRing.h"
#include "game/SpyGame/Dialogs/CDialogPickEvidence.h"
#include "game/SpyGame/Dialogs/CDialogPickItem.h"
#include "game/SpyGame/Dialogs/CDialogSaveRefused.h"
#include "game/SpyGame/Dialogs/CDialogSearchFinish.h"
#include "game/SpyGame/Dialogs/CDialogSolveConfirm.h"
#include "game/SpyGame/Dialogs/CDialogSpeakPersonages.h"
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/Dialogs/CDialogYesNo.h"
#include "game/SpyGame/Dialogs/CDlgFlashPlayer.h"
#include "game/SpyGame/Dialogs/ScenePlayer.h"

#include <string>

class CSpyGameDialogs {
public:
  // Seconds a timed message stays before it sinks away by itself.
  static constexpr float kTimedMessageSeconds = 30.f;
  // Seconds of play with no dialog of play up before a message held out of sight comes back:
  // a dialog that gives way to the next within them (an event's, a frame or a few later)
  // keeps it out of sight throughout.
  static constexpr float kMessageReturnSeconds = 0.25f;
  static constexpr const char* kTipsFile = "gamedata:tips.ini";
  // The GUI script that defines the windows of the dialogs.
  static constexpr const char* kScript = "gui:GameDialogs.agui";

  CSpyGameDialogs();
  ~CSpyGameDialogs();
  CSpyGameDialogs(const CSpyGameDialogs&) = delete;
  CSpyGameDialogs& operator=(const CSpyGameDialogs&) = delete;

  // Builds every window once the resources are loaded; a second call changes nothing.
  void Create();
  // The GUI server's update first, then the members that run on their own; last, the message
  // kept clear of the dialogs of play.
  void Update(float dt);
  // The whole widget tree (a message out of sight first when a dialog of play has come up
  // since the update), then the complete effect above it.
  void Render();
  // A dialog of play is up, or the case file: what a message shown with it makes way for. The
  // in-game menu and its questions only pause play, and the tips and the map's tooltip are no
  // such dialogs.
  bool IsPlayDialogShown() const;
  // The investigation tells whether the case file (the cards room) is the room shown.
  void SetCaseFileShown(bool shown) { m_CaseFileShown = shown; }
  // Hides every member but the panel; a running complete effect ends without its fade.
  void HideAll();
  // The panel too: play starts or is left.
  void HideEverything();
  // The text of textKey in textSection; timed, it sinks away by itself after 30 seconds,
  // otherwise it stays until the player closes it.
  void ShowMessage(const std::string& textKey, const std::string& textSection, bool timed);

  // The members, in the order they are constructed. None is shown before Create.
  CDialogSpyGamePanel& GetGamePanel() { return m_GamePanel; }
  const CDialogSpyGamePanel& GetGamePanel() const { return m_GamePanel; }
  CDialogMessage& GetDialogMessage() { return m_DialogMessage; }
  const CDialogMessage& GetDialogMessage() const { return m_DialogMessage; }
  CInvestigationCompleteEffect& GetInvestigationCompleteEffect() { return m_CompleteEffect; }
  const CInvestigationCompleteEffect& GetInvestigationCompleteEffect() const { return m_CompleteEffect; }
  CDialogItemIdent& GetDialogItemIdent() { return m_DialogItemIdent; }
  const CDialogItemIdent& GetDialogItemIdent() const { return m_DialogItemIdent; }
  CDialogPickItem& GetDialogPickItem() { return m_DialogPickItem; }
  const CDialogPickItem& GetDialogPickItem() const { return m_DialogPickItem; }
  CDialogPickEvidence& GetDialogPickEvidence() { return m_DialogPickEvidence; }
  const CDialogPickEvidence& GetDialogPickEvidence() const { return m_DialogPickEvidence; }
  CDialogInvCard& GetDialogInvCard() { return m_DialogInvCard; }
  const CDialogInvCard& GetDialogInvCard() const { return m_DialogInvCard; }
  CDialogHint& GetDialogHint() { return m_DialogHint; }
  const CDialogHint& GetDialogHint() const { return m_DialogHint; }
  CDialogEventForItem& GetDialogEventForItem() { return m_DialogEventForItem; }
  const CDialogEventForItem& GetDialogEventForItem() const { return m_DialogEventForItem; }
  CDialogInGameMenu& GetDialogInGameMenu() { return m_DialogInGameMenu; }
  const CDialogInGameMenu& GetDialogInGameMenu() const { return m_DialogInGameMenu; }
  CDialogConfirmSaveExit& GetDialogConfirmSaveExit() { return m_DialogConfirmSaveExit; }
  const CDialogConfirmSaveExit& GetDialogConfirmSaveExit() const { return m_DialogConfirmSaveExit; }
  ScenePlayer& GetScenePlayer() { return m_ScenePlayer; }
  const ScenePlayer& GetScenePlayer() const { return m_ScenePlayer; }
  CDialogSearchFinish& GetDialogSearchFinish() { return m_DialogSearchFinish; }
  const CDialogSearchFinish& GetDialogSearchFinish() const { return m_DialogSearchFinish; }
  CDialogLocFinish& GetDialogLocFinish() { return m_DialogLocFinish; }
  const CDialogLocFinish& GetDialogLocFinish() const { return m_DialogLocFinish; }
  CDialogSolveConfirm& GetDialogSolveConfirm() { return m_DialogSolveConfirm; }
  const CDialogSolveConfirm& GetDialogSolveConfirm() const { return m_DialogSolveConfirm; }
  CTipManager& GetTipManager() { return m_TipManager; }
  const CTipManager& GetTipManager() const { return m_TipManager; }
  CTipManager2& GetTipManager2() { return m_TipManager2; }
  const CTipManager2& GetTipManager2() const { return m_TipManager2; }
  CDialogHelpPers& GetDialogHelpPers() { return m_DialogHelpPers; }
  const CDialogHelpPers& GetDialogHelpPers() const { return m_DialogHelpPers; }
  CDialogSpeakPersonages& GetDialogSpeakPersonages() { return m_DialogSpeakPersonages; }
  const CDialogSpeakPersonages& GetDialogSpeakPersonages() const { return m_DialogSpeakPersonages; }
  CDialogPhoneRing& GetDialogPhoneRing() { return m_DialogPhoneRing; }
  const CDialogPhoneRing& GetDialogPhoneRing() const { return m_DialogPhoneRing; }
  CDialogYesNo& GetDialogYesNo() { return m_DialogYesNo; }
  const CDialogYesNo& GetDialogYesNo() const { return m_DialogYesNo; }
  CDlgFlashPlayer& GetDlgFlashPlayer() { return m_DlgFlashPlayer; }
  const CDlgFlashPlayer& GetDlgFlashPlayer() const { return m_DlgFlashPlayer; }
  CDialogSaveRefused& GetDialogSaveRefused() { return m_DialogSaveRefused; }
  const CDialogSaveRefused& GetDialogSaveRefused() const { return m_DialogSaveRefused; }

private:
  // Suspends (or closes) a message shown with a dialog of play. A suspended one comes back
  // once no such dialog has been up for kMessageReturnSeconds of play (dt, the time the
  // frame adds; none at drawing, which only suspends).
  void KeepMessageClearOfDialogs(float dt);

  // Constructed in this order, destroyed in the reverse.
  CDialogSpyGamePanel m_GamePanel;
  CDialogMessage m_DialogMessage;
  CInvestigationCompleteEffect m_CompleteEffect;
  CDialogItemIdent m_DialogItemIdent;
  CDialogPickItem m_DialogPickItem;
  CDialogPickEvidence m_DialogPickEvidence;
  CDialogInvCard m_DialogInvCard;
  CDialogHint m_DialogHint;
  CDialogEventForItem m_DialogEventForItem;
  CDialogInGameMenu m_DialogInGameMenu;
  CDialogConfirmSaveExit m_DialogConfirmSaveExit;
  ScenePlayer m_ScenePlayer;
  CDialogSearchFinish m_DialogSearchFinish;
  CDialogLocFinish m_DialogLocFinish;
  CDialogSolveConfirm m_DialogSolveConfirm;
  CTipManager m_TipManager;
  CTipManager2 m_TipManager2;
  CDialogHelpPers m_DialogHelpPers;
  CDialogSpeakPersonages m_DialogSpeakPersonages;
  CDialogPhoneRing m_DialogPhoneRing;
  CDialogYesNo m_DialogYesNo;
  CDlgFlashPlayer m_DlgFlashPlayer;
  // Like the in-game menu's questions it only pauses play: no dialog of play.
  CDialogSaveRefused m_DialogSaveRefused;
  bool m_TipsRead = false;
  bool m_CaseFileShown = false;
  // Play's time since a dialog of play was last seen up, while a message waits to come back.
  float m_SecondsClear = 0.f;
};

// The investigation in play: the per-frame state machine, plain play (the GUI, one event,
// the panel's result, the room) and the moves between rooms: close-ups stacked on the room
// history, going back, the location map, the evidence box and the cards room.
#include "game/SpyGame/CInvestigation.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Events/CSpyEventBase.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Rooms/CGlobalMap.h"
#include "game/SpyGame/Rooms/CInvCards.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_log.h"
#include "kernel/aSound.h"
#include "util/aLocaleServer.h"

#include <algorithm>

namespace Key = SpyEvents::Key;

namespace {

// The ClickUse texts of items that go to the evidence box or onto a card.
constexpr const char* kClickUseCard = "INVCARD";
constexpr const char* kClickUseEvidence = "EVIDENCE";
constexpr const char* kClickUseEvidenceWithText = "EVIDENCE_WT";
// The margin round an item in the pick-evidence dialog's item box, both sides together.
constexpr unsigned kEvidenceBoxMargin = 12;
// A dialog's result when its Continue, Ok or Yes was pressed, and No.
constexpr std::int32_t kResultContinue = 3;
constexpr std::int32_t kResultNo = 4;
// The conversation and phone dialogs report their end as 1; the pick dialogs take it too.
constexpr std::int32_t kResultDone = 1;
// The question before a cut-scene is skipped, in the main text table.
constexpr const char* kSkipSceneQuestion = "skip_scene_confirm";
// The panel's result that opens the evidence box; no control of the panel sets it.
constexpr std::int32_t kResultOpenEvidenceBox = 9;

aInputServer* inputServer() { return g_application ? g_application->getInputServer() : nullptr; }

void mousePos(int& x, int& y) {
  x = y = 0;
  if (const aInputServer* input = inputServer())
    input->getMousePos(x, y);
}

bool leftPressed() {
  const aInputServer* input = inputServer();
  return input && input->getMouseButtonState(0) == A_KEY_PRESSED;
}

void playSound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

// An item whose drawing is that wide and high placed at the middle of a rectangle of the screen.
void centreIn(CSpyItem& item, int width, int height, const aRect& area) {
  const int x = area.x + (area.width - width) / 2;
  const int y = area.y + (area.height - height) / 2;
  item.SetPositionXY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), true);
}

void centreItemIn(CSpyItem& item, const aRect& area) {
  centreIn(item, static_cast<int>(item.GetWidth()), static_cast<int>(item.GetHeight()), area);
}

// A dialog's answer. One that cannot answer (its window or a part it needs was missing, logged
// when it was made) answers at once with the way on, so that it never holds play.
std::int32_t answerOf(const CDialogBase& dialog, std::int32_t wayOn) {
  return dialog.IsWhole() ? dialog.GetState() : wayOn;
}

// The pick dialog draws the item as its inventory icon, which may differ from its picture.
void centreIconIn(CSpyItem& item, const aRect& area) {
  const aVector2 icon = item.GetIconSize();
  centreIn(item, static_cast<int>(icon.x), static_cast<int>(icon.y), area);
}

} // namespace

// ---- moving between rooms ----

void CInvestigation::BlockPanel() {
  if (!m_Dialogs)
    return;
  m_Dialogs->GetGamePanel().SetBlockWidgetVisible(true);
  m_Dialogs->GetGamePanel().SetHintsAllowed(false);
}

void CInvestigation::UnblockPanel() {
  if (m_Dialogs)
    m_Dialogs->GetGamePanel().SetBlockWidgetVisible(false);
}

void CInvestigation::ReturnToSavedState() {
  // A dialog opened with no state before it (a saved game, an event at the entry) would
  // otherwise leave play in no state at all.
  m_State = m_SavedState >= kIntro ? m_SavedState : kPlay;
}

void CInvestigation::ReenterCurrentRoom() {
  if (m_CurrentRoom && !m_CurrentRoom->IsActive()) {
    m_CurrentRoom->Enter(nullptr);
    UpdatePanelForRoom();
  }
  UnblockPanel();
  // A failed jump leaves play where it was; a transition that found nothing to go to
  // returns to the state before it.
  if (m_State != kPlay && m_State != kEvidenceBox && m_State != kCardsRoom && m_State != kLocationMap)
    ReturnToSavedState();
}

bool CInvestigation::JumpToRoom(const std::string& roomName, bool closeUp) {
  if (roomName == kBackRoomName) {
    GoBack();
    return true;
  }
  CRoomBase* target = m_RoomsManager && m_RoomsManager->HasRoom(roomName) ? m_RoomsManager->GetRoom(roomName) : nullptr;
  if (!target || target == m_CurrentRoom)
    return false;
  CRoomBase* previous = m_CurrentRoom;
  if (previous)
    previous->Leave();
  m_CurrentRoom = target;
  // No room class gives a jump parameter, so a room is always entered without an item.
  target->Enter(nullptr);
  if (closeUp) {
    const CRoomBase* currRoom = target;
    const CRoomBase* globalMap = m_MapRoom;
    A_ASSERT_AT(currRoom != globalMap, "code/game/SpyGame/Investigation", 1392);
    SetPanelEnabled("Map", false);
    if (previous)
      m_RoomHistory.push_back(previous);
    if (!target->GetRoomSound(CRoomBase::kSoundOnEntry))
      playSound(m_ZoomInSound);
    m_FadeFactor = 0.f;
    target->SetItemsAlpha(0.f);
    BlockPanel();
    m_State = kCloseUpAppearing;
  } else {
    UpdatePanelForRoom();
    auto* map = dynamic_cast<CGlobalMap*>(m_MapRoom);
    if (m_State == kLocationMap) {
      m_CurrentLocation = target->GetName();
      SetPanelEnabled("Map", m_MapVisible && m_MapRoom);
      m_State = kPlay;
    } else if (map && map->HasLocation(target->GetName())) {
      m_CurrentLocation = target->GetName();
    }
  }
  ProcessNextEvent();
  return true;
}

void CInvestigation::GoBack() {
  if (!m_CurrentRoom)
    return;
  // A message goes with the room left; one out of sight under the case file belongs to the
  // room below it, and comes back there.
  if (m_Dialogs && m_CurrentRoom != m_CardsRoom)
    m_Dialogs->GetDialogMessage().Hide();
  m_CurrentRoom->Leave();
  if (aSound* back = m_CurrentRoom->GetRoomSound(CRoomBase::kSoundOnBack))
    playSound(back);
  else
    playSound(m_ZoomOutSound);
  if (m_RoomHistory.empty()) {
    // Without a map there is nowhere to go: the room stays.
    if (!OpenGlobalMap())
      ReenterCurrentRoom();
    return;
  }
  m_FadeFactor = m_CurrentRoom == m_CardsRoom || m_CurrentRoom == m_EvidenceBox ? 0.f : 1.f;
  m_CurrentRoom->SetItemsAlpha(m_FadeFactor);
  BlockPanel();
  if (m_RoomHistory.size() == 1)
    SetPanelVisible("BackBtnPanel", false);
  SetPanelVisible("ContinueBtnPanel", false);
  m_State = kGoingBack;
}

CRoomBase* CInvestigation::PopHistoryRoom() {
  while (!m_RoomHistory.empty()) {
    const std::string name = m_RoomHistory.back()->GetName();
    m_RoomHistory.pop_back();
    if (m_RoomsManager && m_RoomsManager->HasRoom(name))
      return m_RoomsManager->GetRoom(name);
  }
  return nullptr;
}

bool CInvestigation::OpenEvidenceBox() {
  if (!m_EvidenceBox || (m_State != kStarted && m_State != kPlay && m_State != kCardsRoom && m_State != kLocationMap))
    return false;
  if ((m_State == kPlay || m_State == kLocationMap) && m_CurrentRoom)
    m_RoomHistory.push_back(m_CurrentRoom);
  if (m_CurrentRoom)
    m_CurrentRoom->Leave();
  m_CurrentRoom = m_EvidenceBox;
  m_CurrentRoom->Enter(nullptr);
  UpdatePanelForRoom();
  SetPanelEnabled("Clues", m_CardsRoom != nullptr);
  m_State = kEvidenceBox;
  return true;
}

bool CInvestigation::OpenInvCards() {
  if (!m_CardsRoom || (m_State != kStarted && m_State != kPlay && m_State != kEvidenceBox && m_State != kLocationMap))
    return false;
  if ((m_State == kPlay || m_State == kLocationMap) && m_CurrentRoom)
    m_RoomHistory.push_back(m_CurrentRoom);
  if (m_CurrentRoom)
    m_CurrentRoom->Leave();
  m_CurrentRoom = m_CardsRoom;
  m_CurrentRoom->Enter(nullptr);
  UpdatePanelForRoom();
  m_State = kCardsRoom;
  return true;
}

bool CInvestigation::OpenGlobalMap() {
  if (!m_MapRoom)
    return false;
  m_RoomHistory.clear();
  if (m_CurrentRoom)
    m_CurrentRoom->Leave();
  m_CurrentRoom = m_MapRoom;
  m_CurrentRoom->Enter(nullptr);
  UpdatePanelForRoom();
  if (m_Dialogs)
    m_Dialogs->GetDialogMessage().Hide();
  SetPanelEnabled("Map", false);
  SetPanelEnabled("Clues", m_CardsRoom != nullptr);
  m_State = kLocationMap;
  return true;
}

void CInvestigation::SelectPersonage(const std::string& name) {
  if (!m_PersonagesManager)
    return;
  const std::vector<std::string>& active = m_PersonagesManager->GetActivePersonages();
  if (std::find(active.begin(), active.end(), name) == active.end()) {
    a_log("CInvestigation:SelectPersonage: not find '%s' in active personages list!", name.c_str());
    return;
  }
  m_PersonagesManager->SelectPersonage(name);
  CPersonage* personage = m_PersonagesManager->GetCurrentPersonage();
  if (!m_Dialogs || !personage)
    return;
  CDialogSpyGamePanel& panel = m_Dialogs->GetGamePanel();
  panel.SetPersonage(name);
  panel.m_Inventory = &personage->GetInventory();
  m_Dialogs->GetDialogMessage().SetPersonage(name);
  panel.SetPersonageTaskList(personage->GetInvTask(), &personage->GetInvestigationInfo().tasks, m_Name);
}

void CInvestigation::ShowTimedMessage(const std::string& textKey) {
  if (!textKey.empty() && m_Dialogs)
    m_Dialogs->ShowMessage(textKey, m_Name, true);
}

bool CInvestigation::ShowInvCard(const std::string& cardName) {
  auto* cards = dynamic_cast<CInvCards*>(m_CardsRoom);
  const std::shared_ptr<aImage> picture = cards ? cards->GetBigImage(cardName) : nullptr;
  if (!picture || !m_Dialogs) {
    a_log("CInvestigation:ShowInvCard(). Not find investigation card '%s'.", cardName.c_str());
    return false;
  }
  BlockPanel();
  CDialogInvCard& dialog = m_Dialogs->GetDialogInvCard();
  // The dialog draws the picture while shown; it is kept until the dialog lets it go.
  m_CardPicture = picture;
  dialog.SetCardImage(picture.get());
  dialog.Show();
  m_SavedState = m_State;
  m_State = kCardDialog;
  return true;
}

CSpyItem* CInvestigation::GetItemUnderMouse() { return m_CurrentRoom ? m_CurrentRoom->GetItemUnderCursor() : nullptr; }

// ---- plain play ----

void CInvestigation::UpdatePlay(float dt) {
  if (!m_CurrentRoom || !m_Dialogs)
    return;
  int x = 0;
  int y = 0;
  mousePos(x, y);
  CDialogSpyGamePanel& panel = m_Dialogs->GetGamePanel();
  panel.SetHintsAllowed(m_CurrentRoom->HasHints());
  CDialogMessage& message = m_Dialogs->GetDialogMessage();
  if (m_State == kPlay && message.IsShown() && leftPressed() && m_RoomView.contains(x, y))
    message.CutRemainingTime(kMessageCutSeconds);
  m_Dialogs->Update(dt);
  if (CPersonage* personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr)
    personage->GetInventory().Update(dt);
  if (m_TipEvents.CheckTips(dt)) {
    m_SavedState = m_State;
    if (m_Dialogs->GetDialogHelpPers().IsShown()) {
      panel.SetHintsAllowed(false);
      m_State = kHelpTip;
    } else {
      m_State = m_TipEvents.GetLastBalloon() == CTipEvents::kToolTip ? kToolTip : kBalloonTip;
    }
    return;
  }
  // The menu opens when asked, however many events wait: they run on once play resumes.
  if (panel.GetState() == CDialogSpyGamePanel::kResultMenu) {
    HandlePanelResult(panel.GetState());
    return;
  }
  const bool sharedRoom = m_CurrentRoom == m_EvidenceBox || m_CurrentRoom == m_CardsRoom;
  const std::int32_t stateBefore = m_State;
  const CRoomBase* roomBefore = m_CurrentRoom;
  if (!sharedRoom && m_CurrentRoom->GetState() != CRoomBase::kPickBlocksPanel && ProcessNextEvent()) {
    // The player's click on the panel in the same frame still counts while the event left
    // play where it was; otherwise it is dropped, and a hint it took is given back.
    if (m_State != stateBefore || m_CurrentRoom != roomBefore) {
      if (panel.GetState() == CDialogSpyGamePanel::kResultHint)
        panel.SetHintsCount(panel.GetHintsCount() + 1);
      return;
    }
  }
  if (HandlePanelResult(panel.GetState()))
    return;
  if (!m_CurrentRoom)
    return;
  switch (m_CurrentRoom->Update(dt, false)) {
  case CRoomBase::kLeavingByDoor:
    if (!JumpToRoom(m_CurrentRoom->GetJumpRoomName(), false))
      ReenterCurrentRoom();
    break;
  case CRoomBase::kLeavingToCloseUp:
    if (!JumpToRoom(m_CurrentRoom->GetZoomRoomName(), true))
      ReenterCurrentRoom();
    break;
  case CRoomBase::kPickWaits:
    StartPick();
    break;
  default:
    if (m_CurrentRoom->GetPropertys()->Get(CRoomPropertys::kInventoryShown) &&
        m_CurrentRoom->GetState() != CRoomBase::kPickBlocksPanel)
      DragInventoryItem();
    break;
  }
}

bool CInvestigation::HandlePanelResult(std::int32_t result) {
  switch (result) {
  case CDialogSpyGamePanel::kResultBack:
    GoBack();
    break;
  case CDialogSpyGamePanel::kResultMap:
    OpenGlobalMap();
    break;
  case CDialogSpyGamePanel::kResultMenu:
    m_SavedState = m_State;
    m_State = kInGameMenu;
    return true;
  case CDialogSpyGamePanel::kResultClues:
    OpenInvCards();
    break;
  case kResultOpenEvidenceBox:
    OpenEvidenceBox();
    break;
  case CDialogSpyGamePanel::kResultHint:
    if (m_CurrentRoom)
      m_CurrentRoom->ShowHint();
    break;
  case CDialogSpyGamePanel::kResultSolve:
    BlockPanel();
    m_Dialogs->GetDialogSolveConfirm().Show();
    m_SavedState = m_State;
    m_State = kSolveQuestion;
    break;
  default:
    break;
  }
  return false;
}

void CInvestigation::StartPick() {
  CSpyItem* item = m_CurrentRoom->GetPickingItem();
  m_PickedItem = item;
  CPersonage* personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  if (!item || !personage) {
    m_CurrentRoom->PutPickedItemToInventory();
    return;
  }
  personage->SetFocusedItem(item->GetName());
  const ItemPath path = item->GetItemPath();
  const auto info = personage->GetItemInfos().find(path);
  const std::string about = info != personage->GetItemInfos().end() ? info->second.about : std::string();
  const std::string clickUse = personage->GetClickUseText(path);
  if (m_CurrentRoom == m_CardsRoom || clickUse == kClickUseCard) {
    // Without its big picture the card goes where it goes at once, so the room is not
    // left waiting for a dialog that never comes.
    if (!ShowInvCard(item->GetName()))
      m_CurrentRoom->PutPickedItemToInventory();
    return;
  }
  const std::string section = m_CurrentRoom->GetName();
  if (clickUse == kClickUseEvidence || clickUse == kClickUseEvidenceWithText) {
    BlockPanel();
    CDialogPickEvidence& dialog = m_Dialogs->GetDialogPickEvidence();
    dialog.Show();
    std::u16string text;
    const aLocaleServer* texts = aLocaleServer::getInstance();
    if (clickUse == kClickUseEvidenceWithText && texts && texts->findText(about, section))
      text = CDialogBase::GetLocalizedText(about, section);
    dialog.SetContent(item->GetWidth() + kEvidenceBoxMargin, item->GetHeight() + kEvidenceBoxMargin, text);
    item->SetZoom(item->GetInitialZoom(), false, true);
    centreItemIn(*item, dialog.GetItemBoxPosition());
    m_SavedState = m_State;
    m_State = kPickEvidenceDialog;
    return;
  }
  if (about.empty()) {
    m_CurrentRoom->PutPickedItemToInventory();
    return;
  }
  CDialogPickItem& dialog = m_Dialogs->GetDialogPickItem();
  dialog.SetText(CDialogBase::GetLocalizedText(about, section));
  dialog.Show();
  BlockPanel();
  centreIconIn(*item, dialog.GetWidgetRect());
  item->SetVisible(false);
  m_SavedState = m_State;
  m_State = kPickItemDialog;
}

void CInvestigation::DragInventoryItem() {
  CPersonage* personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  if (!personage || !leftPressed())
    return;
  int x = 0;
  int y = 0;
  mousePos(x, y);
  CInventory& inventory = personage->GetInventory();
  CSpyItem* held = m_CurrentRoom->GetPickedItem();
  if (!held) {
    if (CSpyItem* item = inventory.TakeItemAt(x, y))
      m_CurrentRoom->SetPickedItem(item, nullptr, nullptr);
  } else if (held->IsInventoryItem() && inventory.IsPointInside(x, y)) {
    if (inventory.InsertItem(x, y, held))
      m_CurrentRoom->SetPickedItem(nullptr, nullptr, nullptr);
  }
}

// ---- the state machine ----

std::int32_t CInvestigation::FrameMove(float dt) {
  switch (m_State) {
  case kIntro:
    UpdateIntro(dt);
    break;
  case kFadeFromBlack:
    UpdateFadeFromBlack(dt);
    break;
  case kPlay:
  case kEvidenceBox:
  case kCardsRoom:
  case kBalloonTip:
  case kLocationMap:
    UpdatePlay(dt);
    if (m_State == kBalloonTip && m_Dialogs && !m_Dialogs->GetTipManager2().IsTipShown())
      ReturnToSavedState();
    break;
  case kCloseUpAppearing:
    UpdateCloseUpAppearing(dt);
    break;
  case kGoingBack:
    UpdateGoingBack(dt);
    break;
  case kFinished:
    break;
  case kInGameMenu:
    if (m_CurrentRoom)
      m_CurrentRoom->Update(dt, true);
    break;
  default:
    if (m_State > kIntro && m_State < kInGameMenu)
      UpdateDialogState(dt);
    break;
  }
  LogRoomShown();
  // A message makes way for the case file as for a dialog.
  if (m_Dialogs)
    m_Dialogs->SetCaseFileShown(m_CardsRoom && m_CurrentRoom == m_CardsRoom);
  return m_State;
}

bool CInvestigation::IsPlayState(std::int32_t state) {
  return state == kPlay || state == kEvidenceBox || state == kCardsRoom || state == kBalloonTip ||
         state == kLocationMap;
}

void CInvestigation::LogRoomShown() {
  // Play goes on in the room in these states alone: a close-up still appearing, a room being
  // left or one under a dialog is not yet (or no longer) the player's.
  if (!IsPlayState(m_State) || !m_CurrentRoom || m_CurrentRoom->GetName() == m_ShownRoom)
    return;
  m_ShownRoom = m_CurrentRoom->GetName();
  a_log("CInvestigation::FrameMove(). Room '%s' shown", m_ShownRoom.c_str());
  // A message that rose before this room stood (a continued game's, one over a room left)
  // finds its place again among this room's clues.
  if (m_Dialogs)
    m_Dialogs->GetDialogMessage().PlaceAgain();
}

void CInvestigation::UpdateFadeFromBlack(float dt) {
  if (leftPressed()) {
    m_FadeInCountdown = 0.f;
    m_State = kPlay;
    return;
  }
  if (m_CurrentRoom)
    m_CurrentRoom->Update(dt, true);
  m_FadeInCountdown -= m_FadeInRate * dt;
  if (m_FadeInCountdown < 0.f)
    m_State = kPlay;
}

void CInvestigation::UpdateCloseUpAppearing(float dt) {
  if (m_Dialogs && !m_Settling)
    m_Dialogs->Update(dt);
  m_FadeFactor = std::min(1.f, m_FadeFactor + kRoomFadeSpeed * dt);
  if (m_CurrentRoom)
    m_CurrentRoom->SetItemsAlpha(m_FadeFactor);
  if (m_FadeFactor < 1.f)
    return;
  UpdatePanelForRoom();
  UnblockPanel();
  m_State = kPlay;
}

void CInvestigation::UpdateGoingBack(float dt) {
  if (m_Dialogs && !m_Settling)
    m_Dialogs->Update(dt);
  m_FadeFactor = std::max(0.f, m_FadeFactor - kRoomFadeSpeed * dt);
  if (m_CurrentRoom)
    m_CurrentRoom->SetItemsAlpha(m_FadeFactor);
  if (m_FadeFactor > 0.f)
    return;
  CRoomBase* previous = PopHistoryRoom();
  UnblockPanel();
  if (!previous) {
    // The rooms of the history are gone: the map, else the room being left again.
    if (!OpenGlobalMap())
      ReenterCurrentRoom();
    return;
  }
  m_CurrentRoom = previous;
  if (previous == m_MapRoom) {
    OpenGlobalMap();
    return;
  }
  previous->Enter(nullptr);
  UpdatePanelForRoom();
  if (m_RoomHistory.empty())
    SetPanelEnabled("Map", m_MapRoom && m_MapVisible);
  else
    m_FadeFactor = 1.f;
  m_State = kPlay;
}

void CInvestigation::UpdateDialogState(float dt) {
  if (!m_Dialogs)
    return;
  CSpyGameDialogs& dialogs = *m_Dialogs;
  // Settling for a save, every dialog answers with its way on, and nothing else moves.
  const auto reply = [this](const CDialogBase& dialog, std::int32_t wayOn) {
    return m_Settling ? wayOn : answerOf(dialog, wayOn);
  };
  if (!m_Settling) {
    dialogs.Update(dt);
    // The states that leave the room frozen under their dialog; 20 to 22 show no room.
    const bool roomUnder = m_State != kComics && m_State != kFlashMovie && m_State != kSkipFlashQuestion;
    if (roomUnder && m_CurrentRoom)
      m_CurrentRoom->Update(dt, true);
  }
  switch (m_State) {
  case kPickItemDialog:
  case kPickEvidenceDialog: {
    CDialogBase& dialog = m_State == kPickItemDialog ? static_cast<CDialogBase&>(dialogs.GetDialogPickItem())
                                                     : static_cast<CDialogBase&>(dialogs.GetDialogPickEvidence());
    if (m_State == kPickItemDialog && m_PickedItem)
      m_PickedItem->UpdateAnimation(dt);
    const std::int32_t result = reply(dialog, kResultContinue);
    if (result == kResultDone || result == kResultContinue) {
      dialog.Hide();
      UnblockPanel();
      if (m_CurrentRoom)
        m_CurrentRoom->PutPickedItemToInventory();
      ReturnToSavedState();
    }
    break;
  }
  case kCardDialog:
    if (reply(dialogs.GetDialogInvCard(), kResultContinue) == kResultContinue) {
      dialogs.GetDialogInvCard().Hide();
      m_CardPicture.reset();
      UnblockPanel();
      if (m_CurrentRoom && m_CurrentRoom->GetPickingItem())
        m_CurrentRoom->PutPickedItemToInventory();
      ReturnToSavedState();
    }
    break;
  case kIdentifyDialog:
    if (reply(dialogs.GetDialogItemIdent(), kResultContinue) == kResultContinue) {
      dialogs.GetDialogItemIdent().Hide();
      UnblockPanel();
      if (m_CurrentEvent && m_RoomsManager && !m_CurrentEvent->GetString(Key::OpenItem).empty())
        if (CSpyItem* item = m_RoomsManager->GetItemByPath(m_CurrentEvent->GetString(Key::OpenItem)))
          item->SetVisible(true);
      ReturnToSavedState();
    }
    break;
  case kPhoneChangePersonages:
    if (reply(dialogs.GetDialogPhoneRing(), kResultDone) == kResultDone) {
      OnEventChangePersonages();
      UnblockPanel();
    }
    break;
  case kEventForItemDialog:
    if (reply(dialogs.GetDialogEventForItem(), kResultContinue) == kResultContinue) {
      dialogs.GetDialogEventForItem().Hide();
      UnblockPanel();
      OnEventForItemClosed();
      ReturnToSavedState();
    }
    break;
  case kConversation:
    if (reply(dialogs.GetDialogSpeakPersonages(), kResultDone) == kResultDone) {
      UnblockPanel();
      ReturnToSavedState();
    }
    break;
  case kPhoneConversation:
    if (reply(dialogs.GetDialogPhoneRing(), kResultDone) == kResultDone) {
      UnblockPanel();
      ReturnToSavedState();
    }
    break;
  case kComics:
    if (!dialogs.GetScenePlayer().IsPlaying()) {
      if (m_CurrentRoom)
        m_CurrentRoom->Enter(nullptr);
      ReturnToSavedState();
      ProcessNextEvent();
    }
    break;
  case kFlashMovie: {
    int x = 0;
    int y = 0;
    mousePos(x, y);
    if (!dialogs.GetDlgFlashPlayer().IsShown()) {
      dialogs.GetGamePanel().Show();
      if (m_CurrentRoom)
        m_CurrentRoom->Enter(nullptr);
      ReturnToSavedState();
      ProcessNextEvent();
    } else if (leftPressed() && !dialogs.GetDlgFlashPlayer().IsButtonAt(x, y) && dialogs.GetDialogYesNo().IsWhole()) {
      // A press on the movie asks whether to skip it; one on its own Skip or Done is the
      // button's, which would otherwise never be clicked.
      dialogs.GetDlgFlashPlayer().SetPaused(true);
      dialogs.GetDialogYesNo().Ask(kSkipSceneQuestion, "");
      m_State = kSkipFlashQuestion;
    }
    break;
  }
  case kSkipFlashQuestion: {
    const std::int32_t answer = m_Settling ? kResultContinue : dialogs.GetDialogYesNo().GetState();
    if (answer == kResultContinue) {
      dialogs.GetDlgFlashPlayer().Hide();
      dialogs.GetDialogYesNo().Hide();
      dialogs.GetGamePanel().Show();
      if (m_CurrentRoom)
        m_CurrentRoom->Enter(nullptr);
      ReturnToSavedState();
      ProcessNextEvent();
    } else if (answer == kResultNo) {
      dialogs.GetDlgFlashPlayer().SetPaused(false);
      dialogs.GetDialogYesNo().Hide();
      m_State = kFlashMovie;
    }
    break;
  }
  case kToolTip:
    if (!dialogs.GetTipManager().IsTipShown()) {
      UnblockPanel();
      ReturnToSavedState();
    }
    break;
  case kHelpTip:
    if (reply(dialogs.GetDialogHelpPers(), kResultContinue) == kResultContinue) {
      UnblockPanel();
      dialogs.GetDialogHelpPers().Hide();
      ReturnToSavedState();
    }
    break;
  case kSearchFinished:
    if (reply(dialogs.GetDialogSearchFinish(), kResultContinue) == kResultContinue) {
      dialogs.GetDialogSearchFinish().Hide();
      UnblockPanel();
      const bool toMap = m_CurrentEvent && m_CurrentEvent->GetBool(Key::IsGoToMap);
      // Without a map the search ends where it is.
      if (!toMap || !OpenGlobalMap())
        ReturnToSavedState();
    }
    break;
  case kLocationFinished:
    if (reply(dialogs.GetDialogLocFinish(), kResultContinue) == kResultContinue) {
      dialogs.GetDialogLocFinish().Hide();
      UnblockPanel();
      if (!OpenGlobalMap())
        ReturnToSavedState();
      ProcessNextEvent();
    }
    break;
  case kSolveQuestion: {
    // Without its question the Solve asked for goes ahead; settling for a save, it does not.
    const std::int32_t answer = reply(dialogs.GetDialogSolveConfirm(), m_Settling ? kResultNo : kResultContinue);
    if (answer == kResultContinue && m_CurrentRoom) {
      m_CurrentRoom->Solve();
      if (!m_CurrentRoom->GetPropertys()->Get(CRoomPropertys::kSolveAllowed))
        SetPanelVisible("SolveBtnPanel", false);
    }
    if (answer == kResultContinue || answer == kResultNo) {
      UnblockPanel();
      dialogs.GetDialogSolveConfirm().Hide();
      ReturnToSavedState();
    }
    break;
  }
  case kInvestigationComplete:
    if (!dialogs.GetInvestigationCompleteEffect().IsActive()) {
      UnblockPanel();
      ReturnToSavedState();
      if (!ProcessNextEvent() && m_CurrentRoom)
        m_CurrentRoom->Enter(nullptr);
    }
    break;
  default:
    break;
  }
}

// ---- held for a save ----

bool CInvestigation::HoldForSave() {
  if (m_State == kInGameMenu)
    return true;
  if (m_State < kIntro || m_State == kFinished)
    return false;
  m_Settling = true;
  // Each step ends what holds the state; what follows it may be held in turn (a call that
  // opens the map), never more often than there are states.
  for (int step = 0; step <= kInGameMenu && !IsPlayState(m_State); ++step)
    EndForSave();
  m_Settling = false;
  if (!IsPlayState(m_State))
    return false;
  m_SavedState = m_State;
  m_State = kInGameMenu;
  return true;
}

void CInvestigation::EndForSave() {
  switch (m_State) {
  case kIntro:
    m_Intro.skipped = true;
    m_Intro.running = false;
    UpdateIntro(0.f);
    return;
  case kFadeFromBlack:
    m_FadeInCountdown = 0.f;
    m_State = kPlay;
    return;
  case kCloseUpAppearing:
  case kGoingBack: {
    // The time the whole fade takes.
    const float fade = 1.f / kRoomFadeSpeed;
    if (m_State == kCloseUpAppearing)
      UpdateCloseUpAppearing(fade);
    else
      UpdateGoingBack(fade);
    return;
  }
  default: break;
  }
  // The dialogs that end by themselves, ended now; the others end as their answer has them.
  if (m_Dialogs) {
    CSpyGameDialogs& dialogs = *m_Dialogs;
    switch (m_State) {
    case kConversation: dialogs.GetDialogSpeakPersonages().Hide(); break;
    case kPhoneConversation:
    case kPhoneChangePersonages: dialogs.GetDialogPhoneRing().Hide(); break;
    case kComics: dialogs.GetScenePlayer().Stop(); break;
    case kFlashMovie:
    case kSkipFlashQuestion: dialogs.GetDlgFlashPlayer().Hide(); break;
    case kToolTip: dialogs.GetTipManager().HideTip(); break;
    case kInvestigationComplete: dialogs.GetInvestigationCompleteEffect().Stop(); break;
    default: break;
    }
  }
  UpdateDialogState(0.f);
}

#include "game/SpyGame/CSpyMain.h"

#include "game/CDialogOptions.h"
#include "game/CGameIni.h"
#include "game/CResLoader.h"
#include "game/CResManager.h"
#include "game/Profile.h"
#include "game/ProfilesManager.h"
#include "gfx/a_image.h"
#include "gui/Widget.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/AtomicFile.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

std::string globalRoomFolder(const std::string& room) { return "gamedata:_Locations/Global/" + room + "/"; }

const aInputServer* appInput() { return g_application ? g_application->getInputServer() : nullptr; }

} // namespace

CSpyMain::CSpyMain() : SaveLoadEntity("<SpyMain>") {}

CSpyMain::~CSpyMain() { UnloadGame(); }

// ---- what the screen flow calls ----

void CSpyMain::Init(CDialogOptions* options) {
  if (m_State != kNew)
    return;
  m_Resources = aSingleton<CResManager>::getSingleton();
  m_Loader = aSingleton<CResLoader>::getSingleton();
  m_Options = options;
  m_RoomsManager.SetManagers(&m_PersonagesManager, &m_Dialogs);
  m_Investigation.Create(&m_Dialogs, &m_RoomsManager, &m_PersonagesManager);
  m_State = kInitialised;
}

void CSpyMain::LoadGameData() {
  if (m_State != kInitialised)
    return;
  for (const char* room : kGlobalRooms)
    if (file_folderExists(globalRoomFolder(room)))
      m_RoomsManager.AddRoom(room, globalRoomFolder(room), &m_Investigation);
  const std::string path = std::string(kInvestigationsFolder) + kInvestigationsList;
  const aStringList list(path);
  std::string kept;
  for (const std::string& line : list.getLines()) {
    if (line.find_first_not_of(" \t") == std::string::npos)
      continue;
    // A case is a folder of the cases' folder: a name leading out of it is no case.
    if (CRoomsManager::StaysInItsFolder(line))
      kept += line + "\n";
    else
      a_log("CSpyMain::LoadGameData(). Investigation '%s' in '%s' leads out of the investigations' folder: refused",
            line.c_str(), path.c_str());
  }
  m_Investigations.setText(kept);
  m_State = kDataListsRead;
}

void CSpyMain::AfterResourcesLoaded() {
  if (m_State != kDataListsRead || !m_Resources || !m_Resources->IsLoaded())
    return;
  m_Dialogs.Create();
  for (const char* room : kGlobalRooms)
    if (m_RoomsManager.HasRoom(room))
      m_RoomsManager.AfterLoadInitRoom(room, nullptr, nullptr);
  m_State = kResourcesReady;
}

void CSpyMain::ResetGlobalRooms() {
  if (m_State == kNew || m_State == kInitialised || m_State == kDataListsRead)
    return;
  const aRect& view = m_Investigation.GetRoomView();
  for (const char* name : kGlobalRooms)
    if (m_RoomsManager.HasRoom(name)) {
      CRoomBase* room = m_RoomsManager.GetRoom(name);
      room->Reset();
      room->SetPosition({static_cast<float>(view.x), 0.f}, nullptr);
    }
  m_State = kBackToMenu;
}

bool CSpyMain::SavesEnabled() const {
  const CGameIni* settings = aSingleton<CGameIni>::getSingleton();
  return m_Profiles && !(settings && settings->disableSaves);
}

std::string CSpyMain::SaveFileName() const { return m_Profiles->GetSaveFileName(currentProfile().name); }

bool CSpyMain::OpenSave() {
  // A player who never saved has no save: nothing to read, nothing to complain about.
  if (!SavesEnabled() || !platform::isFile(SaveLoadSystem::DiskPath(SaveFileName())))
    return false;
  if (m_SaveSystem.BeginLoad(SaveFileName(), kSaveVersion) && m_SaveSystem.LoadEntity(*this))
    return true;
  m_SaveSystem.Close();
  // The next save would replace a save this run could not read: it is kept beside for repair.
  SetAside(SaveNotices::Kind::Unreadable);
  return false;
}

void CSpyMain::SetAside(SaveNotices::Kind why) {
  SaveNotices::Notice notice = SaveNotices::SetAside(SaveFileName(), why, "CSpyMain", "save file");
  if (!notice.keptAs.empty())
    m_Notices.push_back(std::move(notice));
}

void CSpyMain::ContinuePlay() {
  if (m_State != kBackToMenu && m_State != kGameFinished)
    return;
  m_Notices.clear();
  if (SavesEnabled())
    m_Notices = SaveNotices::Pending(SaveFileName());
  if (!OpenSave()) {
    NewGame();
    return;
  }
  if (m_CurrentInvestigation != kEndGame && HasInvestigation(m_CurrentInvestigation)) {
    // The case keeps the name its save gives it, whatever letter case the list now spells it
    // in: its records, and those of its rooms and events, are keyed by that name. The
    // investigation's own records are read from the open save when play starts.
    m_ContinueMode = kFromSave;
    m_State = kStartInvestigation;
    return;
  }
  m_SaveSystem.Close();
  if (m_CurrentInvestigation != kEndGame) {
    a_log("CSpyMain::ContinuePlay(). Investigation '%s' not found!", m_CurrentInvestigation.c_str());
    // The next save would replace a game this list cannot play: it is kept beside.
    SetAside(SaveNotices::Kind::NotListed);
  }
  NewGame();
}

void CSpyMain::NewGame() {
  if (m_State != kBackToMenu && m_State != kGameFinished)
    return;
  m_Investigations.first();
  m_CurrentInvestigation = m_Investigations.getCurrent();
  if (m_CurrentInvestigation.empty())
    a_log("CSpyMain::NewGame(). '%s%s' names no investigation: there is no case to play", kInvestigationsFolder,
          kInvestigationsList);
  m_ContinueMode = kNewGame;
  m_CloseWaiting = false;
  m_Dialogs.GetGamePanel().SetScore(0);
  m_Dialogs.GetGamePanel().SetHintsCount(0);
  m_State = kStartInvestigation;
}

int CSpyMain::FindInvestigation(const std::string& name) const {
  // An exact line first; else one that differs in letter case alone, as the case's folder is
  // found whatever the case of its name.
  const std::vector<std::string>& lines = m_Investigations.getLines();
  auto found = std::find(lines.begin(), lines.end(), name);
  if (found == lines.end())
    found = std::find_if(lines.begin(), lines.end(), [&name](const std::string& line) { return a_iequals(line, name); });
  return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

int CSpyMain::GetInvestigationIndex() const { return FindInvestigation(m_CurrentInvestigation); }

int CSpyMain::GetInvestigationNumber() const {
  const std::string path = std::string(kInvestigationsFolder) + m_CurrentInvestigation + "/_investigation.ini";
  if (!m_CurrentInvestigation.empty() && file_exists(path)) {
    const aOptionsFile ini(path);
    const int number = ini.getSectionInt("Main", "Number", 0);
    if (number > 0)
      return number;
  }
  return GetInvestigationIndex() + 1;
}

bool CSpyMain::HasInvestigation(const std::string& name) {
  const int index = FindInvestigation(name);
  if (index >= 0)
    return SeekInvestigation(index);
  m_Investigations.first();
  return false;
}

bool CSpyMain::SeekInvestigation(int index) {
  m_Investigations.first();
  for (int i = 0; i < index && !m_Investigations.isEnd(); ++i)
    m_Investigations.next();
  if (!m_Investigations.isEnd())
    return true;
  m_Investigations.first();
  return false;
}

void CSpyMain::NextInvestigation() {
  m_Dialogs.GetTipManager().EndInvestigation();
  if (SeekInvestigation(GetInvestigationIndex() + 1)) {
    m_CurrentInvestigation = m_Investigations.getCurrent();
    m_ContinueMode = kNextInvestigation;
    m_State = kStartInvestigation;
    return;
  }
  FinishGame();
}

void CSpyMain::FinishGame() {
  m_Dialogs.HideEverything();
  m_CurrentInvestigation = kEndGame;
  if (SaveGame())
    m_State = kGameFinished;
  else
    TellSaveRefused(kGameFinished); // until it is written, or the player goes on without it
}

bool CSpyMain::SaveGame() {
  if (!SavesEnabled())
    return true;
  m_SaveSystem.BeginSave(SaveFileName(), kSaveVersion);
  m_SaveSystem.SaveEntity(*this);
  m_SaveSystem.SaveEntity(m_Investigation);
  if (!m_SaveSystem.Close())
    return false;
  // A save not made before is made good by this one.
  SaveNotices::ForgetNotSaved(SaveFileName());
  return true;
}

void CSpyMain::SaveAndLeave() {
  m_Dialogs.GetDialogConfirmSaveExit().Hide();
  // Leaving play unsaved would lose what was done since the save before.
  if (!SaveGame()) {
    TellSaveRefused(kInGameMenu);
    return;
  }
  m_Investigation.Leave();
  m_Dialogs.HideEverything();
  m_State = kBackToMenu;
}

bool CSpyMain::CloseRequested() {
  switch (m_State) {
  case kStartInvestigation:
  case kLoadInvestigation:
  case kLoading:
  case kStartPlay:
    // The case after a finished one is in no save yet (a new game's first case or a
    // continued one is as the save left it): its start is saved as it starts.
    if (m_ContinueMode != kNextInvestigation || !SavesEnabled())
      return true;
    m_CloseWaiting = true;
    return false;
  case kPlaying:
  case kInGameMenu:
  case kOptions:
  case kHelp:
  case kConfirmExit:
  case kSaveRefused: return SaveForClose();
  default: return true; // no case is played: there is nothing to save
  }
}

bool CSpyMain::SaveForClose() {
  // Before a case starts nothing of it was played: what she was being told stays on the disk
  // for the next start.
  if (!SavesEnabled() || (m_State == kSaveRefused && m_AfterSaveRefused == kStartPlay))
    return true;
  CDialogSaveRefused& refused = m_Dialogs.GetDialogSaveRefused();
  if (m_State == kSaveRefused) {
    // The failure of the last close told: this one ends the program, the save tried once more
    // (there may be room now).
    if (m_RefusedOnClose) {
      if (m_AfterSaveRefused == kGameFinished || m_Investigation.HoldForSave())
        SaveGame();
      return true;
    }
    refused.Hide();
    // After the last case, its end is what is left to save.
    if (m_AfterSaveRefused == kGameFinished) {
      if (SaveGame()) {
        m_State = kClosed;
        return true;
      }
      TellSaveRefused(kGameFinished);
      m_RefusedOnClose = true;
      return false;
    }
  }
  if (!m_Investigation.HoldForSave())
    return true;
  if (SaveGame()) {
    m_State = kClosed;
    return true;
  }
  // As at the in-game menu's Exit: the player is told why, and the menu follows.
  m_Dialogs.GetDialogConfirmSaveExit().Hide();
  if (m_Options && m_Options->IsShown())
    m_Options->Hide();
  TellSaveRefused(kInGameMenu);
  m_RefusedOnClose = true;
  return false;
}

void CSpyMain::TellSaveRefused(std::int32_t then) {
  // After the last case the game is shown as finished only once its end is saved, or the
  // player chooses to go on without it.
  m_Dialogs.GetDialogSaveRefused().ShowFailure(m_SaveSystem.GetSaveError(), m_SaveSystem.GetSaveBytes(),
                                               then == kGameFinished);
  // Should the run end before she reads it, the next start tells her.
  SaveNotices::RememberNotSaved(SaveFileName());
  m_AfterSaveRefused = then;
  m_RefusedOnClose = false;
  m_State = kSaveRefused;
}

void CSpyMain::SaveRefusedFrame(float dt) {
  CDialogSaveRefused& dialog = m_Dialogs.GetDialogSaveRefused();
  m_Dialogs.Update(dt);
  const std::int32_t answer = dialog.GetState();
  // Without its window the failure is told in the log alone, and play goes on at once.
  if (answer == CDialogSaveRefused::kTryAgain && dialog.IsWhole()) {
    if (SaveGame()) {
      dialog.Hide();
      m_State = m_AfterSaveRefused;
    } else {
      TellSaveRefused(m_AfterSaveRefused); // the reason again, as it stands now
    }
    return;
  }
  if (answer != CDialogSaveRefused::kOk && answer != CDialogSaveRefused::kGoOn && dialog.IsWhole())
    return;
  dialog.Hide();
  m_RefusedOnClose = false;
  // Read: it is not told again.
  if (m_AfterSaveRefused == kStartPlay) {
    if (!m_Notices.empty()) {
      SaveNotices::Forget(m_Notices.front());
      m_Notices.erase(m_Notices.begin());
    }
  } else {
    SaveNotices::ForgetNotSaved(SaveFileName());
  }
  if (m_AfterSaveRefused == kInGameMenu)
    BackToGameMenu();
  else
    m_State = m_AfterSaveRefused;
}

void CSpyMain::BackToGameMenu() {
  if (m_Dialogs.GetDialogInGameMenu().IsWhole()) {
    m_State = kInGameMenu;
    return;
  }
  m_Investigation.ResumeFromMenu();
  m_State = kPlaying;
}

bool CSpyMain::RestoreInvestigation() {
  m_Investigation.Start(false);
  const bool whole = m_SaveSystem.LoadEntity(m_Investigation) && !m_SaveSystem.HasDamagedRecords();
  m_SaveSystem.Close();
  if (whole)
    return true;
  // Play must not go on over a case half restored; the save stays beside for repair.
  SetAside(SaveNotices::Kind::Unreadable);
  return false;
}

bool CSpyMain::ShowNextNotice() {
  if (m_Notices.empty())
    return false;
  // What a half-read save showed goes: the notice stands over the loading screen alone.
  m_Dialogs.HideEverything();
  const SaveNotices::Notice& notice = m_Notices.front();
  CDialogSaveRefused& dialog = m_Dialogs.GetDialogSaveRefused();
  if (notice.kind == SaveNotices::Kind::NotSaved)
    dialog.ShowNotSaved();
  else
    dialog.ShowSetAside(notice.keptAs, notice.kind == SaveNotices::Kind::NotListed);
  m_AfterSaveRefused = kStartPlay;
  m_RefusedOnClose = false;
  m_State = kSaveRefused;
  return true;
}

void CSpyMain::StartPlay() {
  // What she has not read of her saved game comes first; each notice read brings play back here.
  if (ShowNextNotice())
    return;
  CDialogSpyGamePanel& panel = m_Dialogs.GetGamePanel();
  bool saved = true;
  panel.SetInvestigationNumber(GetInvestigationNumber());
  switch (m_ContinueMode) {
  case kNextInvestigation:
    m_StartScore = panel.GetScore();
    m_StartHints = panel.GetHintsCount();
    m_Investigation.Start(true);
    saved = SaveGame();
    m_Investigation.Entry();
    break;
  case kFromSave:
    if (RestoreInvestigation()) {
      // Any other restored state goes on as it was saved.
      if (m_Investigation.GetState() == CInvestigation::kStarted)
        m_Investigation.Entry();
      else if (m_Investigation.GetState() == CInvestigation::kInGameMenu)
        m_Investigation.ResumeFromMenu();
      break;
    }
    // The case starts afresh, as a new game starts it, once she has read that her save is
    // kept beside.
    m_ContinueMode = kNewGame;
    panel.SetScore(0);
    panel.SetHintsCount(0);
    if (ShowNextNotice())
      return;
    [[fallthrough]];
  default:
    m_StartScore = 0;
    m_StartHints = 0;
    m_Investigation.Start(false);
    m_Investigation.Entry();
    break;
  }
  if (GUI::Widget* window = m_Loader ? m_Loader->GetWindow() : nullptr)
    window->SetVisible(false);
  m_State = kPlaying;
  // A case that cannot enter a room (Entry logged why) takes no input: back to the menu.
  if (m_Investigation.GetState() == CInvestigation::kStarted) {
    BackToMenu();
  } else if (m_CloseWaiting) {
    CloseAfterStart(saved);
  } else if (!saved) {
    TellSaveRefused(kPlaying); // the case is played on; its start is not in the save
  }
}

void CSpyMain::CloseAfterStart(bool saved) {
  m_CloseWaiting = false;
  if (saved) {
    m_State = kClosed;
    return;
  }
  // Told as any start's save is told; the next close ends the program.
  TellSaveRefused(kPlaying);
  m_RefusedOnClose = true;
}

void CSpyMain::BackToMenu() {
  m_Dialogs.HideEverything();
  if (GUI::Widget* window = m_Loader ? m_Loader->GetWindow() : nullptr)
    window->SetVisible(false);
  // A close that waited for a case that cannot start has nothing more to wait for.
  m_State = m_CloseWaiting ? kClosed : kBackToMenu;
  m_CloseWaiting = false;
}

bool CSpyMain::LeftButton(int state) const {
  const aInputServer* input = appInput();
  return input && input->getMouseButtonState(0) == state;
}

void CSpyMain::FrameMove(float dt) {
  switch (m_State) {
  case kStartInvestigation: StartInvestigation(); break;
  case kLoadInvestigation:
    if (m_Resources)
      m_Resources->ClearLoadTasks();
    m_Investigation.Load(kInvestigationsFolder, m_CurrentInvestigation);
    if (m_Loader)
      m_Loader->Start();
    m_State = kLoading;
    break;
  case kLoading:
    if (!m_Loader || m_Loader->Update(dt) == CResLoader::kFinished) {
      m_Investigation.Build();
      if (m_Investigation.GetState() == CInvestigation::kBuilt)
        m_State = kStartPlay;
      else if (m_Investigation.GetState() == CInvestigation::kBound)
        BackToMenu(); // the case unloaded itself: Build logged why
    }
    break;
  case kStartPlay: StartPlay(); break;
  case kPlaying: {
    const std::int32_t result = m_Investigation.FrameMove(dt);
    if (result == CInvestigation::kFinished)
      NextInvestigation();
    else if (result == CInvestigation::kInGameMenu)
      m_State = kInGameMenu;
    break;
  }
  case kInGameMenu: MenuFrame(dt); break;
  case kOptions: OptionsFrame(dt); break;
  case kHelp:
    if (LeftButton(A_KEY_RELEASED))
      m_State = kInGameMenu;
    break;
  case kConfirmExit: ConfirmExitFrame(dt); break;
  case kSaveRefused: SaveRefusedFrame(dt); break;
  default: break;
  }
}

void CSpyMain::StartInvestigation() {
  // Without an investigation there is nothing to play: the game is over.
  if (m_CurrentInvestigation.empty()) {
    FinishGame();
  } else if (m_Investigation.GetName() == m_CurrentInvestigation) {
    m_State = kStartPlay;
  } else {
    if (m_Loader)
      m_Loader->Show(GetInvestigationNumber());
    m_State = kLoadInvestigation;
  }
}

void CSpyMain::MenuFrame(float dt) {
  CDialogInGameMenu& menu = m_Dialogs.GetDialogInGameMenu();
  // A menu that cannot answer would hold play for good: the way out is asked for at once.
  if (!menu.IsWhole()) {
    m_State = kConfirmExit;
    return;
  }
  if (!menu.IsShown())
    menu.Show();
  m_Dialogs.Update(dt);
  // The investigation stays in its menu state; the room behind goes on moving.
  m_Investigation.FrameMove(dt);
  switch (menu.GetState()) {
  case CDialogInGameMenu::kResume:
    menu.Hide();
    m_Investigation.ResumeFromMenu();
    m_State = kPlaying;
    break;
  case CDialogInGameMenu::kOptions: m_State = kOptions; break;
  case CDialogInGameMenu::kExit: m_State = kConfirmExit; break;
  case CDialogInGameMenu::kHelp:
    if (!m_HelpImage && m_Resources)
      m_HelpImage = m_Resources->GetImageManager().GetImage(kHelpImage, "");
    m_State = kHelp;
    break;
  default: break;
  }
}

void CSpyMain::OptionsFrame(float dt) {
  if (m_Options && !m_Options->IsShown())
    m_Options->Show();
  // Without its window the dialog can never answer: the menu stays usable instead.
  if (!m_Options || !m_Options->IsShown()) {
    m_State = kInGameMenu;
    return;
  }
  m_Dialogs.Update(dt);
  if (m_Options->GetState() == CDialogOptions::kCancelled || m_Options->GetState() == CDialogOptions::kApplied) {
    m_Options->Hide();
    m_State = kInGameMenu;
  }
}

void CSpyMain::ConfirmExitFrame(float dt) {
  CDialogConfirmSaveExit& confirm = m_Dialogs.GetDialogConfirmSaveExit();
  // Without a question that can answer, Exit saves and leaves at once.
  if (!confirm.IsWhole()) {
    SaveAndLeave();
    return;
  }
  if (!confirm.IsShown())
    confirm.Show();
  m_Dialogs.Update(dt);
  if (confirm.GetState() == CDialogConfirmSaveExit::kYes) {
    SaveAndLeave();
  } else if (confirm.GetState() == CDialogConfirmSaveExit::kNo) {
    confirm.Hide();
    BackToGameMenu();
  }
}

void CSpyMain::Render() {
  switch (m_State) {
  case kLoadInvestigation:
  case kLoading:
  case kStartPlay:
    if (m_Loader)
      m_Loader->Render();
    break;
  case kPlaying:
  case kInGameMenu:
  case kOptions:
  case kConfirmExit: m_Investigation.Render(); break;
  case kSaveRefused:
    // After the last case, and before a case starts afresh, there is no room to show under it.
    if (m_AfterSaveRefused == kGameFinished || m_AfterSaveRefused == kStartPlay)
      m_Dialogs.Render();
    else
      m_Investigation.Render();
    break;
  case kHelp:
    if (m_HelpImage)
      m_HelpImage->drawAt(0, 0);
    break;
  default: break;
  }
}

void CSpyMain::UnloadGame() {
  if (m_State == kNew)
    return;
  m_Investigation.Unload();
  m_RoomsManager.RemoveAllRooms();
  m_CurrentInvestigation.clear();
  m_Investigations.clear();
  m_State = kInitialised;
}

void CSpyMain::OnKeyInput(const platform::Event& event) {
  // The investigation decides whether the developer command applies (cheat keys, plain play).
  if (event.type == platform::EventType::UserMessage)
    m_Investigation.OnDebugInput(CInvestigation::kDebugMessage, event.code, event.character);
}

// ---- the record ----

void CSpyMain::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  std::string name = payload.readString();
  const std::int32_t score = payload.readInt32();
  const std::int32_t hints = payload.readInt32();
  if (payload.failed())
    return;
  m_CurrentInvestigation = std::move(name);
  m_StartScore = score;
  m_StartHints = hints;
}

void CSpyMain::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  payload.writeString(m_CurrentInvestigation);
  payload.writeInt32(m_StartScore);
  payload.writeInt32(m_StartHints);
}

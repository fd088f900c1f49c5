#include "game/SpyGame/CSpyMain.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/Profile.h"
#include "game/ProfilesManager.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_log.h"
#include "platform/KeyCodes.h"
#include "util/aStringList.h"

#include <algorithm>

CSpyMain::CSpyMain() : SaveLoadEntity("<SpyMain>") {}

CSpyMain::~CSpyMain() { UnloadGame(); }

void CSpyMain::Init(CDialogOptions* options) {
  if (m_State != kNew)
    return;
  m_Options = options;
  m_State = kInitialised;
}

void CSpyMain::LoadGameData() {
  if (m_State != kInitialised)
    return;
  m_Investigations.clear();
  aStringList list(std::string(kInvestigationsFolder) + kInvestigationsList);
  for (const std::string& line : list.getLines())
    if (line.find_first_not_of(" \t") != std::string::npos)
      m_Investigations.push_back(line);
  m_State = kDataListsRead;
}

void CSpyMain::AfterResourcesLoaded() {
  const CResManager* resources = aSingleton<CResManager>::getSingleton();
  if (m_State != kDataListsRead || !resources || !resources->IsLoaded())
    return;
  m_State = kResourcesReady;
}

void CSpyMain::ResetGlobalRooms() {
  if (m_State == kNew || m_State == kInitialised || m_State == kDataListsRead)
    return;
  m_State = kBackToMenu;
}

bool CSpyMain::SavesEnabled() const {
  const CGameIni* settings = aSingleton<CGameIni>::getSingleton();
  return m_Profiles && !(settings && settings->disableSaves);
}

std::string CSpyMain::SaveFileName() const { return m_Profiles->GetSaveFileName(currentProfile().name); }

std::string CSpyMain::LoadSavedInvestigation() {
  if (!SavesEnabled())
    return std::string();
  std::string saved;
  bool read = false;
  if (m_SaveSystem.BeginLoad(SaveFileName(), kSaveVersion)) {
    read = m_SaveSystem.LoadEntity(*this);
    if (read)
      saved = m_CurrentInvestigation;
    m_SaveSystem.Close();
  }
  // The next save would replace a save this run could not read: it is kept beside for repair.
  if (!read)
    SaveLoadSystem::KeepUnreadable(SaveFileName(), "CSpyMain", "save file");
  return saved;
}

void CSpyMain::ContinuePlay() {
  if (m_State != kBackToMenu && m_State != kGameFinished)
    return;
  const std::string saved = LoadSavedInvestigation();
  const bool known = std::find(m_Investigations.begin(), m_Investigations.end(), saved) != m_Investigations.end();
  if (!saved.empty() && !known)
    a_log("CSpyMain::ContinuePlay(). Investigation '%s' not found!", saved.c_str());
  if (known)
    m_CurrentInvestigation = saved;
  else
    m_CurrentInvestigation = m_Investigations.empty() ? std::string() : m_Investigations.front();
  m_State = kPlaying;
}

void CSpyMain::SaveGame() {
  if (!SavesEnabled())
    return;
  m_SaveSystem.BeginSave(SaveFileName(), kSaveVersion);
  m_SaveSystem.SaveEntity(*this);
  m_SaveSystem.Close();
}

void CSpyMain::FrameMove(float) {
  if (m_State != kPlaying)
    return;
  if (m_CurrentInvestigation.empty()) {
    SaveGame();
    m_State = kGameFinished;
    return;
  }
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  if (input && input->getKeyState(platform::KEY_ESCAPE) == A_KEY_RELEASED) {
    SaveGame();
    m_State = kBackToMenu;
  }
}

void CSpyMain::Render() {}

void CSpyMain::UnloadGame() {
  if (m_State == kNew)
    return;
  m_CurrentInvestigation.clear();
  m_Investigations.clear();
  m_State = kInitialised;
}

void CSpyMain::OnKeyInput(const platform::Event&) {}

void CSpyMain::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  std::string name = payload.readString();
  if (!payload.failed())
    m_CurrentInvestigation = std::move(name);
}

void CSpyMain::SaveSelf(SaveLoadSystem&, SaveWriter& payload) { payload.writeString(m_CurrentInvestigation); }

#include "game/SpyGame/CInvestigation.h"

#include "game/CResManager.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"

namespace {

constexpr const char* kMainSection = "Main";

} // namespace

CInvestigation::CInvestigation() = default;

CInvestigation::~CInvestigation() = default;

void CInvestigation::LoadSelf(SaveLoadSystem&, SaveReader&) {}

void CInvestigation::SaveSelf(SaveLoadSystem&, SaveWriter&) {}

void CInvestigation::Create(CSpyGameDialogs* dialogs, CRoomsManager* roomsManager,
                            CPersonagesManager* personagesManager) {
  if (m_State != kConstructed)
    return;
  m_Dialogs = dialogs;
  m_RoomsManager = roomsManager;
  m_PersonagesManager = personagesManager;
  m_Resources = CResManager::getSingleton();
  m_State = kBound;
}

void CInvestigation::Load(const std::string& baseFolder, const std::string& name) {
  if (m_State == kConstructed)
    return;
  m_Name = name;
  a_log("Load investigation: %s", name.c_str());
  SetKey(kKeyPrefix + name);
  m_Folder = baseFolder + name + "/";
  m_Ini.clear();
  if (file_exists(m_Folder + kIniName))
    m_Ini.load(m_Folder + kIniName);
  m_StartRoom = m_Ini.hasSectionKey(kMainSection, "StartRoom") ? m_Ini.getSectionValue(kMainSection, "StartRoom")
                                                                : std::string();
  if (m_Ini.hasSectionKey(kMainSection, "Music"))
    m_Music = m_Ini.getSectionValue(kMainSection, "Music");
  m_State = kLoaded;
}

void CInvestigation::Build() {
  if (m_State != kLoaded || (m_Resources && !m_Resources->IsLoaded()))
    return;
  if (m_PersonagesManager)
    m_PersonagesManager->CreatePersonages(m_Ini, m_Dialogs, m_RoomsManager);
  m_State = kBuilt;
}

void CInvestigation::Start(bool continued) {
  if (m_State < kBuilt)
    return;
  m_CurrentRoom = nullptr;
  m_RoomHistory.clear();
  if (m_PersonagesManager)
    m_PersonagesManager->StartPersonages(continued);
  m_State = kStarted;
}

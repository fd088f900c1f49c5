#include "game/SpyGame/CInvestigation.h"

#include "game/CResManager.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"

namespace {

constexpr const char* kMainSection = "Main";
constexpr const char* kEventsFile = "_events.ini";

} // namespace

CInvestigation::CInvestigation() = default;

CInvestigation::~CInvestigation() { CInvestigation::Unload(); }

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
  m_EventsManager.SetInvestigation(this);
  m_State = kBound;
}

void CInvestigation::Load(const std::string& baseFolder, const std::string& name) {
  if (m_State == kConstructed)
    return;
  Unload();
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
  if (file_exists(m_Folder + kEventsFile))
    m_EventsManager.AddEvents(m_Folder + kEventsFile);
  m_State = kBuilt;
}

void CInvestigation::Start(bool continued) {
  if (m_State < kBuilt)
    return;
  m_CurrentRoom = nullptr;
  m_RoomHistory.clear();
  if (m_PersonagesManager)
    m_PersonagesManager->StartPersonages(continued);
  m_EventsManager.Reset(m_Name);
  m_State = kStarted;
}

void CInvestigation::Unload() {
  if (m_State == kConstructed || m_State == kBound)
    return;
  m_CurrentRoom = nullptr;
  m_RoomHistory.clear();
  if (m_PersonagesManager)
    m_PersonagesManager->Clear();
  m_EventsManager.Clear();
  m_Name.clear();
  m_Music.clear();
  m_State = kBound;
}

bool CInvestigation::ProcessNextEvent() {
  if (m_CurrentRoom) {
    if (CSpyEventBase* event = m_CurrentRoom->GetEventsManager().GetNextReadyEvent()) {
      event->SetDone();
      ExecuteEvent(event, m_CurrentRoom->GetName());
      return true;
    }
  }
  if (CSpyEventBase* event = m_EventsManager.GetNextReadyEvent()) {
    event->SetDone();
    ExecuteEvent(event, m_Name);
    return true;
  }
  return false;
}

// The actions of the event classes join the rest of play; until then an executed event is
// recorded in the log, so a script's firing order can be followed.
bool CInvestigation::ExecuteEvent(CSpyEventBase* event, const std::string& ownerName) {
  if (!event)
    return false;
  a_log("CInvestigation::ExecuteEvent(). Event '%s' named '%s' of '%s'", event->GetClassName().c_str(),
        event->GetName().c_str(), ownerName.c_str());
  return true;
}

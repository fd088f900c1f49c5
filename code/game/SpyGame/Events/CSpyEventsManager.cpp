#include "game/SpyGame/Events/CSpyEventsManager.h"

#include "game/SpyGame/CInvestigation.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <algorithm>

CSpyEventsManager::CSpyEventsManager() : SaveLoadEntity(kKeyPrefix) {}

CSpyEventsManager::~CSpyEventsManager() = default;

void CSpyEventsManager::AddEvents(const std::string& path) {
  if (!m_Investigation)
    return;
  aOptionsFile ini(path);
  for (ini.firstSection(); !ini.isSectionEnd(); ini.nextSection()) {
    const std::string className = ini.getSectionName();
    std::shared_ptr<CSpyEventBase> event(Create(className));
    if (!event) {
      a_log("CSpyEventsManager::AddEvents(). Investigation '%s', not find class for event '%s'",
            m_Investigation->GetName().c_str(), className.c_str());
      continue;
    }
    event->Init(m_Investigation, this);
    event->ReadFromIniFile(ini);
    const std::string name = event->GetName();
    if (!name.empty() && !m_Names.emplace(name, event.get()).second)
      a_log("CSpyEventsManager::AddEvents(). Warning, event with name '%s' already exist!", name.c_str());
    m_Events.push_back(event);
    CheckClassName(className, *event);
  }
}

CSpyEventBase* CSpyEventsManager::GetNextReadyEvent() {
  for (const auto& event : m_Events)
    if (!event->IsDone() && event->IsReady()) {
      m_CurrentEvent = event.get();
      return m_CurrentEvent;
    }
  return nullptr;
}

CSpyEventBase* CSpyEventsManager::GetEvent(const std::string& name) const {
  const auto found = m_Names.find(name);
  return found == m_Names.end() ? nullptr : found->second;
}

void CSpyEventsManager::Reset(const std::string& ownerName) {
  SetKey(kKeyPrefix + ownerName);
  for (const auto& event : m_Events)
    event->Reset();
  m_CurrentEvent = nullptr;
}

void CSpyEventsManager::Clear() {
  m_CurrentEvent = nullptr;
  m_Names.clear();
  m_Events.clear();
}

void CSpyEventsManager::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  payload.writeInt32(static_cast<std::int32_t>(m_Events.size()));
  std::int32_t currentIndex = -1;
  for (std::size_t i = 0; i < m_Events.size(); ++i) {
    m_Events[i]->SaveSelf(system, payload);
    if (m_Events[i].get() == m_CurrentEvent)
      currentIndex = static_cast<std::int32_t>(i);
  }
  payload.writeInt32(currentIndex);
}

void CSpyEventsManager::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  // Each saved event is its done byte.
  const std::int32_t savedCount = payload.readCount(1);
  if (payload.failed())
    return;
  if (static_cast<std::size_t>(savedCount) != m_Events.size())
    a_log("CSpyEventsManager::LoadSelf(). Saved events difference!");
  for (std::int32_t i = 0; i < savedCount; ++i) {
    if (static_cast<std::size_t>(i) < m_Events.size()) {
      m_Events[static_cast<std::size_t>(i)]->LoadSelf(system, payload);
    } else {
      CSpyEventBase dropped;
      dropped.LoadSelf(system, payload);
    }
  }
  const std::int32_t currentIndex = payload.readInt32();
  m_CurrentEvent = currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < m_Events.size() && !payload.failed()
                       ? m_Events[static_cast<std::size_t>(currentIndex)].get()
                       : nullptr;
}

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
  m_File = path;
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
  ReportWaitCycles(path);
}

void CSpyEventsManager::ReportWaitCycles(const std::string& path) const {
  // waits[i]: the events event i waits for (by AfterEvents names that some event bears).
  const std::size_t count = m_Events.size();
  std::map<const CSpyEventBase*, std::size_t> index;
  for (std::size_t i = 0; i < count; ++i)
    index.emplace(m_Events[i].get(), i);
  std::vector<std::vector<std::size_t>> waits(count), waitedBy(count);
  for (std::size_t i = 0; i < count; ++i) {
    const CSpyEventBase& event = *m_Events[i];
    if (event.GetPolicy(CSpyEventBase::kAfterEvents) == kKeyUnused)
      continue;
    for (const std::string& name : event.GetAfterEvents()) {
      const CSpyEventBase* other = GetEvent(name);
      if (!other)
        continue;
      const std::size_t j = index.at(other);
      if (j == i) {
        a_log("CSpyEventsManager::AddEvents(). '%s': event '%s' waits for itself in AfterEvents and never fires",
              path.c_str(), name.c_str());
      } else if (std::find(waits[i].begin(), waits[i].end(), j) == waits[i].end()) {
        waits[i].push_back(j);
        waitedBy[j].push_back(i);
      }
    }
  }
  // Peel off the events that can fire some day (all they wait for can), then those that no
  // remaining event waits for: what stays waits in a circle.
  const auto peel = [count](const std::vector<std::vector<std::size_t>>& out,
                            const std::vector<std::vector<std::size_t>>& in, std::vector<bool>& kept) {
    std::vector<std::size_t> open(count, 0), ready;
    for (std::size_t i = 0; i < count; ++i) {
      if (!kept[i])
        continue;
      for (const std::size_t j : out[i])
        open[i] += kept[j] ? 1 : 0;
      if (open[i] == 0)
        ready.push_back(i);
    }
    while (!ready.empty()) {
      const std::size_t i = ready.back();
      ready.pop_back();
      kept[i] = false;
      for (const std::size_t j : in[i])
        if (kept[j] && --open[j] == 0)
          ready.push_back(j);
    }
  };
  std::vector<bool> kept(count, true);
  peel(waits, waitedBy, kept);
  peel(waitedBy, waits, kept);
  std::string names;
  for (std::size_t i = 0; i < count; ++i)
    if (kept[i])
      names += (names.empty() ? "'" : ", '") + m_Events[i]->GetName() + "'";
  if (!names.empty())
    a_log("CSpyEventsManager::AddEvents(). '%s': events %s wait for each other in AfterEvents and never fire",
          path.c_str(), names.c_str());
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
  m_File.clear();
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

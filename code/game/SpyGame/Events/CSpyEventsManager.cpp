/*
 * Reads events files into one ordered list, reports names and waits that cannot work, and hands
 * out the first ready event on request. AddEvents does nothing until an investigation is set, and
 * it appends to what is already there. m_Events owns the events and gives their order, while
 * m_Names and m_CurrentEvent hold plain pointers into it, so the three have to be emptied
 * together. Saving and loading go by position in m_Events, so a save fits only a list built from
 * the same sections in the same order.
 */
#include "game/SpyGame/Events/CSpyEventsManager.h"

#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <algorithm>
#include <map>

CSpyEventsManager::CSpyEventsManager() : SaveLoadEntity(kKeyPrefix) {}

CSpyEventsManager::~CSpyEventsManager() = default;

void CSpyEventsManager::AddEvents(const std::string& path) {
  if (!m_Investigation)
    return;
  m_File = path;
  // Events from earlier calls stay in the list; this index marks where the new file's events
  // begin, for the empty-file test and for ReportUnknownNames.
  const std::size_t firstAdded = m_Events.size();
  aOptionsFile ini(path);
  std::size_t sectionNumber = 0;
  for (ini.firstSection(); !ini.isSectionEnd(); ini.nextSection()) {
    // Counted before the class lookup, so a skipped section still takes a number: if the second of
    // three is unknown, the third is still reported as section 3.
    ++sectionNumber;
    const std::string className = ini.getSectionName();
    std::shared_ptr<CSpyEventBase> event(Create(className));
    if (!event) {
      a_log("CSpyEventsManager::AddEvents(). Investigation '%s', not find class for event '%s'",
            m_Investigation->GetName().c_str(), className.c_str());
      continue;
    }
    // The order matters: the source is set first so that GetSource names the section while the
    // event reads itself, and Init precedes ReadFromIniFile because the base reads nothing before
    // it.
    event->SetSource(a_format("'%s' [%s] (section %zu)", path.c_str(), className.c_str(), sectionNumber));
    event->Init(m_Investigation, this);
    event->ReadFromIniFile(ini);
    const std::string name = event->GetName();
    // emplace leaves an existing entry alone, so a second event of the same name is appended below
    // and can fire, but GetEvent does not reach it. An unnamed event gets no entry at all.
    if (!name.empty() && !m_Names.emplace(name, event.get()).second)
      a_log("CSpyEventsManager::AddEvents(). Warning, event with name '%s' already exist!", name.c_str());
    m_Events.push_back(event);
    CheckClassName(className, *event);
  }
  // The intro, the comics and every event of the file would go without a word.
  if (m_Events.size() == firstAdded)
    a_log("CSpyEventsManager::AddEvents(). '%s' holds no events", path.c_str());
  // Both reports wait until the whole file is read, since an event may name one from a later
  // section.
  ReportUnknownNames(firstAdded);
  // Looks at the whole list, not just the new events, because a name that an earlier file used may
  // be borne by an event of this one.
  ReportWaitCycles(path);
}

void CSpyEventsManager::ReportUnknownNames(std::size_t firstEvent) const {
  // Pairs a condition key with the getter of its names, so that one loop serves both lists and the
  // key also finds the policy and the printed name.
  struct Reference {
    CSpyEventBase::ConditionKey key;
    const std::vector<std::string>& (CSpyEventBase::*names)() const;
  };
  static constexpr Reference kReferences[] = {{CSpyEventBase::kAfterEvents, &CSpyEventBase::GetAfterEvents},
                                              {CSpyEventBase::kBeforeEvents, &CSpyEventBase::GetBeforeEvents}};
  for (std::size_t i = firstEvent; i < m_Events.size(); ++i) {
    const CSpyEventBase& event = *m_Events[i];
    for (const Reference& reference : kReferences) {
      if (event.GetPolicy(reference.key) == kKeyUnused)
        continue;
      for (const std::string& name : (event.*reference.names)())
        if (!GetEvent(name))
          a_log("CSpyEventsManager::AddEvents(). %s: %s names no event '%s': that condition is dropped",
                event.GetSource().c_str(), CSpyEventBase::kConditionKeyNames[reference.key], name.c_str());
    }
    // A room name from the file never leads out of the rooms' folders: no room bears one.
    const std::string* rooms[] = {event.GetPolicy(CSpyEventBase::kLocation) == kKeyUnused ? nullptr : &event.GetLocation(),
                                  nullptr};
    // GetString logs a complaint for a key the class does not have, so the key is tested first; a
    // slot left null is passed over below.
    if (event.HasClassKey(SpyEvents::Key::JumpRoomName))
      rooms[1] = &event.GetString(SpyEvents::Key::JumpRoomName);
    for (const std::string* room : rooms)
      if (room && !CRoomsManager::StaysInItsFolder(*room))
        a_log("CSpyEventsManager::AddEvents(). %s: room '%s' leads out of the rooms' folders: refused",
              event.GetSource().c_str(), room->c_str());
  }
}

// Turns the AfterEvents names into a graph of positions and strips it from both ends. Names that
// no event bears are left out here, as their condition tests nothing.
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
      // The lookup cannot miss: every pointer in m_Names belongs to an event in m_Events.
      const std::size_t j = index.at(other);
      // A self-wait is logged at once and adds no edge, so it does not by itself put the event in
      // the list of circles below.
      if (j == i) {
        a_log("CSpyEventsManager::AddEvents(). '%s': event '%s' waits for itself in AfterEvents and never fires",
              path.c_str(), name.c_str());
      } else if (std::find(waits[i].begin(), waits[i].end(), j) == waits[i].end()) {
        // The edge is kept in both directions so that peel can walk the graph either way; a name
        // given twice adds it once.
        waits[i].push_back(j);
        waitedBy[j].push_back(i);
      }
    }
  }
  // Peel off the events that can fire some day (all they wait for can), then those that no
  // remaining event waits for: what stays waits in a circle.
  const auto peel = [count](const std::vector<std::vector<std::size_t>>& out,
                            const std::vector<std::vector<std::size_t>>& in, std::vector<bool>& kept) {
    // open[i] is the number of kept events that i still points to; at zero, i can be removed,
    // which in turn lowers the count of those pointing to i.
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
  // Example: A and B wait for each other, A also waits for D, and C waits for A. The first pass
  // removes D and lowers A's count from 2 to 1; the second removes C, which nobody waits for. A
  // and B remain.
  peel(waits, waitedBy, kept);
  peel(waitedBy, waits, kept);
  std::string names;
  // Each event still kept is waited for by another, so it has a name to print.
  for (std::size_t i = 0; i < count; ++i)
    if (kept[i])
      names += (names.empty() ? "'" : ", '") + m_Events[i]->GetName() + "'";
  if (!names.empty())
    a_log("CSpyEventsManager::AddEvents(). '%s': events %s wait for each other in AfterEvents and never fire",
          path.c_str(), names.c_str());
}

// Scans from the start on each call, so an early event that becomes ready late still goes before
// those after it. Handing an event out does not mark it done: unless the caller does so, the next
// call returns it again while its conditions hold.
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

// The owner's name becomes part of the save key: "Room1" gives "CSpyEventsManager : Room1". The
// events stay loaded and keep their values; only their progress is lost.
void CSpyEventsManager::Reset(const std::string& ownerName) {
  SetKey(kKeyPrefix + ownerName);
  for (const auto& event : m_Events)
    event->Reset();
  m_CurrentEvent = nullptr;
}

// The plain pointers go before the events they point to. The investigation stays set, so AddEvents
// can follow directly.
void CSpyEventsManager::Clear() {
  m_File.clear();
  m_CurrentEvent = nullptr;
  m_Names.clear();
  m_Events.clear();
}

// The current event is a pointer, so it is saved as its position. Three events with the second one
// current give 3, three done bytes and then 1.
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
      // Surplus records must still be read, or the index after them would be taken from leftover
      // done bytes. With 5 saved and 3 loaded, two temporary events take the last two bytes.
      CSpyEventBase dropped;
      dropped.LoadSelf(system, payload);
    }
  }
  const std::int32_t currentIndex = payload.readInt32();
  // An index of -1, one past the end of a shorter list, or a failed read all give no current
  // event.
  m_CurrentEvent = currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < m_Events.size() && !payload.failed()
                       ? m_Events[static_cast<std::size_t>(currentIndex)].get()
                       : nullptr;
}

/*
 * Reads an event's start conditions from an ini file and tells whether they hold at the moment.
 * Init must come first, since without the investigation ReadFromIniFile reads nothing and IsReady
 * stays false. Keys that a class adds are described by GetClassKeys and stored in m_Values, from
 * where GetInt, GetString and GetList fetch them by name. IsReady looks at the current state of
 * the case anew on each call, and the only thing this class writes to a save is the done flag.
 */
#include "game/SpyGame/Events/CSpyEventBase.h"

#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// The string_view makes this a comparison of text; two plain char pointers would be compared by
// address.
bool SameKey(SpyEvents::EventKey a, SpyEvents::EventKey b) { return std::string_view(a.name) == b.name; }

const bool kSpyEventBaseRegistered = aObjFactory<CSpyEventBase>::RegisterClass<CSpyEventBase>();

// A leading '!' negates a condition entry; it is taken off.
bool TakeNegation(std::string& entry) {
  // The empty test comes first because front() needs a character. One '!' is taken off: "!a"
  // becomes "a" and returns true.
  if (entry.empty() || entry.front() != '!')
    return false;
  entry.erase(0, 1);
  return true;
}

} // namespace

// An optional key is reported neither when present nor when missing, so a condition stays silent
// unless its policy is changed.
CSpyEventBase::CSpyEventBase() { m_Policies.fill(kKeyOptional); }

CSpyEventBase::~CSpyEventBase() = default;

void CSpyEventBase::LoadSelf(SaveLoadSystem&, SaveReader& payload) { m_Done = payload.readByte(); }

// LoadSelf reads back exactly this one byte; the two have to change together or the rest of the
// payload is read out of step.
void CSpyEventBase::SaveSelf(SaveLoadSystem&, SaveWriter& payload) { payload.writeByte(m_Done); }

void CSpyEventBase::Init(CInvestigation* investigation, CSpyEventsManager* manager) {
  m_Investigation = investigation;
  m_EventsManager = manager;
}

void CSpyEventBase::ReadFromIniFile(const aOptionsFile& ini) {
  if (!m_Investigation)
    return;
  m_EventName = ReadString(ini, "EventName", kKeyOptional, "");
  m_Location = ReadString(ini, kConditionKeyNames[kLocation], m_Policies[kLocation], "");
  m_NotInCloseUp = ReadInt(ini, kConditionKeyNames[kNotInCloseUp], m_Policies[kNotInCloseUp], 0) != 0;
  ReadList(ini, kConditionKeyNames[kAfterEvents], m_Policies[kAfterEvents], m_AfterEvents);
  ReadList(ini, kConditionKeyNames[kBeforeEvents], m_Policies[kBeforeEvents], m_BeforeEvents);
  ReadList(ini, kConditionKeyNames[kWinItemsList], m_Policies[kWinItemsList], m_WinItemsList);
  m_WaitCloseMessage = ReadInt(ini, kConditionKeyNames[kWaitCloseMessage], m_Policies[kWaitCloseMessage], 0) != 0;
  m_ItemInInventory = ReadString(ini, kConditionKeyNames[kItemInInventory], m_Policies[kItemInInventory], "");
  ReadList(ini, kConditionKeyNames[kVisibilityItems], m_Policies[kVisibilityItems], m_VisibilityItems);
  m_Personage = ReadString(ini, kConditionKeyNames[kPersonage], m_Policies[kPersonage], "");

  const std::span<const SpyEvents::KeySpec> keys = GetClassKeys();
  // m_Values[i] belongs to keys[i], and FindValue relies on that order. Assigning fresh values
  // also drops what an earlier read left.
  m_Values.assign(keys.size(), Value());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const SpyEvents::KeySpec& spec = keys[i];
    Value& value = m_Values[i];
    switch (spec.type) {
    case SpyEvents::KeyType::kInt:
      // Defaults are kept as text in the key table, so numbers go through atoi: "5" gives 5, and a
      // text without a leading number gives 0.
      value.number = ReadInt(ini, spec.key.name, spec.policy, std::atoi(spec.defaultValue));
      break;
    case SpyEvents::KeyType::kBool:
      value.number = ReadInt(ini, spec.key.name, spec.policy, std::atoi(spec.defaultValue)) != 0 ? 1 : 0;
      break;
    case SpyEvents::KeyType::kText:
      value.text = ReadString(ini, spec.key.name, spec.policy, spec.defaultValue);
      break;
    case SpyEvents::KeyType::kList:
      ReadList(ini, spec.key.name, spec.policy, value.list);
      break;
    }
  }
}

bool CSpyEventBase::IsKeyPresent(const aOptionsFile& ini, const std::string& key, EventKeyPolicy policy) const {
  const bool present = ini.hasKey(key);
  // Two cases are reported: a key that is there but unused by the class, and one that is required
  // but missing. An unused key is still read afterwards, since only its presence is returned.
  if (present ? policy == kKeyUnused : policy == kKeyRequired)
    ReportKey(key, policy);
  return present;
}

std::int32_t CSpyEventBase::ReadInt(const aOptionsFile& ini, const std::string& key, EventKeyPolicy policy,
                                    std::int32_t defaultValue) const {
  // A value that is no integer takes the default too, logged by the ini reader.
  return IsKeyPresent(ini, key, policy) ? ini.getInt(key, defaultValue) : defaultValue;
}

std::string CSpyEventBase::ReadString(const aOptionsFile& ini, const std::string& key, EventKeyPolicy policy,
                                      const std::string& defaultValue) const {
  return IsKeyPresent(ini, key, policy) ? ini.getValue(key) : defaultValue;
}

void CSpyEventBase::ReadList(const aOptionsFile& ini, const std::string& key, EventKeyPolicy policy,
                             std::vector<std::string>& list) const {
  list.clear();
  if (IsKeyPresent(ini, key, policy))
    ini.getList(key, list);
}

void CSpyEventBase::ReportKey(const std::string& key, EventKeyPolicy policy) const {
  if (policy == kKeyUnused)
    a_log("Event system: warning, key '%s' in event '%s' not used.", key.c_str(), GetClassName().c_str());
  else if (policy == kKeyRequired)
    a_log("Event system: not found required key '%s' in event '%s'!", key.c_str(), GetClassName().c_str());
}

// Names unknown to the manager are passed over, so a misspelt one blocks nothing. IsReady asks
// with false to find an AfterEvents entry still open and with true to find a BeforeEvents entry
// already done: one match is enough to hold the event back. The manager must not be null here;
// IsReady tests it first.
bool CSpyEventBase::AnyNamedEventDone(const std::vector<std::string>& names, bool done) const {
  return std::any_of(names.begin(), names.end(), [this, done](const std::string& name) {
    const CSpyEventBase* named = m_EventsManager->GetEvent(name);
    return named && named->IsDone() == done;
  });
}

bool CSpyEventBase::IsReady() {
  if (!m_Investigation)
    return false;
  // These pointers may be null. Without dialogs the message condition counts as met, while a
  // missing personage or room fails a condition that names one.
  const CSpyGameDialogs* dialogs = m_Investigation->GetDialogs();
  const CPersonagesManager* personages = m_Investigation->GetPersonagesManager();
  const CPersonage* personage = personages ? personages->GetCurrentPersonage() : nullptr;
  const CRoomBase* room = m_Investigation->GetCurrentRoom();

  if (Tests(kWaitCloseMessage, m_WaitCloseMessage) && dialogs && dialogs->GetDialogMessage().IsShown())
    return false;
  if (Tests(kPersonage, !m_Personage.empty()) && (!personage || personage->GetName() != m_Personage))
    return false;
  if (Tests(kLocation, !m_Location.empty()) && (!room || room->GetName() != m_Location))
    return false;
  if (Tests(kNotInCloseUp, m_NotInCloseUp) && !m_Investigation->GetRoomHistory().empty())
    return false;
  if (m_EventsManager && Tests(kAfterEvents, !m_AfterEvents.empty()) && AnyNamedEventDone(m_AfterEvents, false))
    return false;
  if (m_EventsManager && Tests(kBeforeEvents, !m_BeforeEvents.empty()) && AnyNamedEventDone(m_BeforeEvents, true))
    return false;
  if (Tests(kItemInInventory, !m_ItemInInventory.empty()) &&
      (!personage || !personage->GetInventory().HasItem(m_ItemInInventory)))
    return false;
  if (Tests(kWinItemsList, !m_WinItemsList.empty()) && !CheckWinItems(m_WinItemsList))
    return false;
  // Kept last because CheckVisibilityItems calls SetDone on an unknown item; this way that happens
  // only after the other conditions have passed.
  if (Tests(kVisibilityItems, !m_VisibilityItems.empty()) && !CheckVisibilityItems(m_VisibilityItems))
    return false;
  return true;
}

bool CSpyEventBase::CheckWinItems(const std::vector<std::string>& entries) const {
  const CPersonagesManager* personages = m_Investigation ? m_Investigation->GetPersonagesManager() : nullptr;
  CRoomsManager* rooms = m_Investigation ? m_Investigation->GetRoomsManager() : nullptr;
  // Each entry is copied, since the '!' and the "@name:" prefix are cut off it before the rest is
  // read as a path.
  for (std::string entry : entries) {
    const bool negated = TakeNegation(entry);
    const CPersonage* personage = nullptr;
    if (!entry.empty() && entry.front() == '@') {
      const std::size_t colon = entry.find(':');
      // In "@Bob:x" the colon is at 4, so 3 characters from position 1 give "Bob" and the entry
      // becomes "x". Without a colon the whole rest is the name and the path is empty.
      const std::string name = entry.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
      entry = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
      personage = personages ? personages->FindPersonage(name) : nullptr;
    }
    const ItemPath path(entry);
    bool condition = true;
    if (personage) {
      // The two task names come first because they stand for the state of a room and not for an
      // item. Of the real items, those used on oneself count by their state, the others by having
      // been examined.
      if (path.item == kRoomTaskItem)
        condition = personage->IsRoomTaskDone(path.room);
      else if (path.item == kRoomISpyTaskItem)
        condition = personage->IsRoomISpyTaskDone(path.room);
      else if (personage->IsItemUseToOneself(path))
        condition = personage->GetItemState(path) != 0;
      else
        condition = personage->GetItemExamineCount(path) != 0;
    } else {
      const CSpyItem* item = rooms && rooms->HasItem(path.room, path.item) ? rooms->GetItem(path.room, path.item) : nullptr;
      if (!item) {
        // IsReady can run again and again while the event waits, so the flag limits this to one
        // line per event. A missing item fails the check even for an entry with '!'.
        if (rooms && !m_MissingWinItemLogged) {
          m_MissingWinItemLogged = true;
          a_log("CSpyEventBase::CheckWinItems(). %s: WinItemsList names no item '%s' of the case: the event waits for it",
                GetSource().c_str(), path.ToString().c_str());
        }
        return false;
      }
      condition = item->IsWinConditionMet();
    }
    // A plain entry fails when its condition is false, one with '!' when it is true.
    if (condition == negated)
      return false;
  }
  return true;
}

bool CSpyEventBase::CheckVisibilityItems(const std::vector<std::string>& entries) {
  CRoomsManager* rooms = m_Investigation ? m_Investigation->GetRoomsManager() : nullptr;
  for (std::string entry : entries) {
    const bool mustBeHidden = TakeNegation(entry);
    const CSpyItem* item = rooms ? rooms->GetItemByPath(entry) : nullptr;
    if (!item) {
      // Unlike CheckWinItems, which goes on waiting, an unknown item here settles the event for
      // good; this call is why the method is not const.
      SetDone();
      a_log("CSpyEventBase::CheckVisibilityItems(). Item '%s' not exist!", entry.c_str());
      a_log("CSpyEventBase::CheckVisibilityItems(). %s: VisibilityItems names no item '%s' of the case: the event "
            "never fires",
            GetSource().c_str(), entry.c_str());
      return false;
    }
    // "!a" demands a hidden item, so a visible one fails it; "a" fails when the item is hidden.
    if (item->IsVisible() == mustBeHidden)
      return false;
  }
  return true;
}

std::string CSpyEventBase::GetSource() const { return m_Source.empty() ? "event '" + GetClassName() + "'" : m_Source; }

const CSpyEventBase::Value* CSpyEventBase::FindValue(SpyEvents::EventKey key, const char* reader) const {
  const std::span<const SpyEvents::KeySpec> keys = GetClassKeys();
  // The second bound matters before the ini is read: the class already has keys then, but m_Values
  // is still empty.
  for (std::size_t i = 0; i < keys.size() && i < m_Values.size(); ++i)
    if (SameKey(key, keys[i].key))
      return &m_Values[i];
  // The caller asked the wrong class (or before the event was read): its value would
  // silently be nothing.
  a_log("CSpyEventBase::%s(). %s: the class %s has no key '%s': nothing is read", reader, GetSource().c_str(),
        GetClassName().c_str(), key.name);
  return nullptr;
}

bool CSpyEventBase::HasClassKey(SpyEvents::EventKey key) const {
  const std::span<const SpyEvents::KeySpec> keys = GetClassKeys();
  // Looks at the class's key table alone, so it works before the event is read and, unlike
  // FindValue, logs nothing for an unknown key.
  return std::any_of(keys.begin(), keys.end(), [key](const SpyEvents::KeySpec& spec) { return SameKey(key, spec.key); });
}

std::int32_t CSpyEventBase::GetInt(SpyEvents::EventKey key) const {
  const Value* value = FindValue(key, "GetInt");
  return value ? value->number : 0;
}

const std::string& CSpyEventBase::GetString(SpyEvents::EventKey key) const {
  // A static object gives the returned reference something lasting to point to when the key is not
  // found. A reference to a found value holds only until the event is read again.
  static const std::string kEmpty;
  const Value* value = FindValue(key, "GetString");
  return value ? value->text : kEmpty;
}

const std::vector<std::string>& CSpyEventBase::GetList(SpyEvents::EventKey key) const {
  static const std::vector<std::string> kEmpty;
  const Value* value = FindValue(key, "GetList");
  return value ? value->list : kEmpty;
}

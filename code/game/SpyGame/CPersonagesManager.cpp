/*
 * Builds the personages of an investigation from its options file, tracks which are active and
 * which one is current, and keeps per room the hidden-object groups still to be drawn. Names are
 * the links between the lists: the start and active lists hold strings, and a personage is looked
 * up by name when it is needed. The personages are owned here, while the current one is a plain
 * pointer into that list. Saving writes names and pools in a fixed order that loading reads back
 * in the same order.
 */
#include "game/SpyGame/CPersonagesManager.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"

#include <algorithm>

namespace {

constexpr const char* kPersonagesSection = "Personages";
// Where the checks of the investigation file report from.
constexpr const char* kAssertFile = "code/game/SpyGame/PersonagesManager";
constexpr unsigned kPersonagesAssertLine = 122;
constexpr unsigned kStartAssertLine = 123;

// The least bytes of one entry of each list of the record, so that a count can be bounded
// by what is left of the payload.
constexpr std::size_t kPersonageNameBytes = 1;   // a name's NUL
constexpr std::size_t kPoolBytes = 1 + 4;        // room name's NUL, level count
constexpr std::size_t kLevelBytes = 4 + 4;       // level, group count

bool HasName(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// True for a pool without levels and also for one whose levels are all drained: {1: none, 3: none}
// is empty, {1: none, 3: one group} is not. RebuildISpyPools relies on this, because a level's key
// can stay in the map after its groups are gone.
bool IsEmptyPool(const CPersonagesManager::ISpyPool& pool) {
  return std::all_of(pool.begin(), pool.end(), [](const auto& level) { return level.second.empty(); });
}

// A hidden-object item that can be drawn: not a quest item.
bool IsDrawable(const CSpyItem& item) { return item.IsISpyItem() && !item.IsInventoryItem(); }

} // namespace

CPersonagesManager::CPersonagesManager() : SaveLoadEntity(kSaveKey) {}

CPersonagesManager::~CPersonagesManager() = default;

std::shared_ptr<CPersonage> CPersonagesManager::NewPersonage(const std::string& name) {
  return std::make_shared<CPersonage>(name);
}

void CPersonagesManager::CreatePersonages(const aOptionsFile& investigationIni, CSpyGameDialogs* dialogs,
                                          CRoomsManager* roomsManager) {
  // Both pointers are borrowed. Clear leaves them set and goes through the dialogs itself, so they
  // have to stay valid until the next call here or the last use of the manager.
  m_RoomsManager = roomsManager;
  m_Dialogs = dialogs;
  std::vector<std::string> names;
  if (investigationIni.hasSectionKey(kPersonagesSection, "PersonagesList"))
    investigationIni.getSectionList(kPersonagesSection, "PersonagesList", names);
  CDialogSpyGamePanel* panel = dialogs ? &dialogs->GetGamePanel() : nullptr;
  for (const std::string& name : names) {
    std::shared_ptr<CPersonage> personage = NewPersonage(name);
    personage->SetOwner(this);
    personage->GetInventory().Init(name, panel, roomsManager);
    m_Personages.push_back(std::move(personage));
  }
  // Names and personages are appended, not replaced, so Clear has to come before a second
  // investigation is created, or the earlier one's entries stay in front.
  m_PersonagesList.insert(m_PersonagesList.end(), names.begin(), names.end());
  names.clear();
  if (investigationIni.hasSectionKey(kPersonagesSection, "StartPersonages"))
    investigationIni.getSectionList(kPersonagesSection, "StartPersonages", names);
  m_StartPersonages.insert(m_StartPersonages.end(), names.begin(), names.end());
  // The conditions' texts are the log's: the lists go by the names the check reads.
  const auto& personages = m_Personages;
  const auto& startPersonages = m_StartPersonages;
  // The checks run after the members are filled, so when one of them throws, whatever was read is
  // still in the manager until Clear.
  A_HARD_ASSERT_AT(!personages.empty(), kAssertFile, kPersonagesAssertLine);
  A_HARD_ASSERT_AT(!startPersonages.empty(), kAssertFile, kStartAssertLine);
}

bool CPersonagesManager::NamesPersonages(const aOptionsFile& investigationIni) {
  // A missing key and a key with an empty list come out the same, as an empty vector, and either
  // one makes the answer false. Callers can ask this first and so avoid the hard assertions of
  // CreatePersonages.
  for (const char* key : {"PersonagesList", "StartPersonages"}) {
    std::vector<std::string> names;
    if (investigationIni.hasSectionKey(kPersonagesSection, key))
      investigationIni.getSectionList(kPersonagesSection, key, names);
    if (names.empty())
      return false;
  }
  return true;
}

void CPersonagesManager::LoadRoomAiDataForAll(const std::string& folder, const std::string& roomName) {
  for (const std::string& name : m_PersonagesList)
    if (CPersonage* personage = FindPersonage(name))
      personage->LoadRoomAiData(folder, roomName);
}

void CPersonagesManager::LoadInvestigationAiData(const std::string& investigationFolder,
                                                 const std::string& investigationName) {
  // A rooms list that cannot be read is named by the rooms manager, which reads it first.
  aStringList rooms;
  if (file_exists(investigationFolder + CRoomsManager::kRoomsList))
    rooms.loadFile(investigationFolder + CRoomsManager::kRoomsList);
  for (const std::string& name : m_PersonagesList) {
    CPersonage* personage = FindPersonage(name);
    if (!personage)
      continue;
    // A name that leads out of the folders is refused (and logged) by the rooms manager.
    for (const std::string& room : rooms.getLines())
      if (!room.empty() && CRoomsManager::StaysInItsFolder(room))
        personage->LoadRoomAiData(investigationFolder + room + "/", room);
    // The investigation's own file is read after those of the rooms, and from the folder itself.
    // For the folder "a/" and a room "hall" the loop above reads from "a/hall/", while this call
    // reads from "a/".
    personage->LoadRoomAiData(investigationFolder, investigationName);
  }
}

CPersonage* CPersonagesManager::StartPersonages(bool keepPools) {
  // The pools have to be refreshed before the resets, since a personage draws its tasks from them
  // while it resets.
  RebuildISpyPools(keepPools);
  for (const auto& personage : m_Personages)
    personage->Reset();
  // This is a copy, so personages added or removed during play do not alter the start list, and
  // the next start begins from the same names.
  m_ActivePersonages = m_StartPersonages;
  if (!m_ActivePersonages.empty())
    if (CPersonage* first = FindNamedPersonage(m_ActivePersonages.front(), "StartPersonages"))
      m_CurrentPersonage = first;
  return m_CurrentPersonage;
}

CPersonage* CPersonagesManager::FindPersonage(const std::string& name) const {
  const auto found = std::find_if(m_Personages.begin(), m_Personages.end(),
                                  [&name](const auto& personage) { return personage->GetName() == name; });
  return found == m_Personages.end() ? nullptr : found->get();
}

// Wraps FindPersonage for callers that expect a hit. The operation is only the method name printed
// in the log line, so each caller passes its own.
CPersonage* CPersonagesManager::FindNamedPersonage(const std::string& name, const char* operation) const {
  CPersonage* personage = FindPersonage(name);
  if (!personage)
    a_log("CPersonagesManager::%s(). Personage '%s' not exist!", operation, name.c_str());
  return personage;
}

void CPersonagesManager::SelectPersonage(const std::string& name) {
  if (!HasName(m_ActivePersonages, name))
    return;
  // The start list or a loaded record can make a name active that has no personage, so the lookup
  // may still return null here; the current personage then stays.
  CPersonage* personage = FindNamedPersonage(name, "SelectPersonage");
  if (!personage)
    return;
  m_CurrentPersonage = personage;
  personage->GetInventory().UpdateLayout();
}

bool CPersonagesManager::AddActivePersonage(const std::string& name) {
  if (!HasName(m_PersonagesList, name))
    return false;
  if (!HasName(m_ActivePersonages, name))
    m_ActivePersonages.push_back(name);
  return true;
}

bool CPersonagesManager::RemoveActivePersonage(const std::string& name) {
  const auto found = std::find(m_ActivePersonages.begin(), m_ActivePersonages.end(), name);
  if (found == m_ActivePersonages.end())
    return false;
  // Erasing one entry is enough for names added through AddActivePersonage, which never adds a
  // name twice. The order of the others is kept.
  m_ActivePersonages.erase(found);
  return true;
}

void CPersonagesManager::Clear() {
  // The panel must not draw an inventory that goes with its personage.
  if (m_Dialogs) {
    // A reference to the panel's own pointer, so that assigning null below changes the panel and
    // not a local copy. The comparison needs the personages alive, so this loop has to run before
    // the list is cleared.
    CInventory*& shown = m_Dialogs->GetGamePanel().m_Inventory;
    for (const auto& personage : m_Personages)
      if (shown == &personage->GetInventory())
        shown = nullptr;
  }
  m_CurrentPersonage = nullptr;
  m_Personages.clear();
  m_PersonagesList.clear();
  m_StartPersonages.clear();
  m_ActivePersonages.clear();
}

// ---- the hidden-object pools ----

CPersonagesManager::ISpyPool* CPersonagesManager::GetISpyPool(const std::string& roomName) {
  // Uses find rather than the index operator, which would insert an empty pool for each room
  // merely asked about.
  const auto found = m_ISpyPools.find(roomName);
  return found == m_ISpyPools.end() ? nullptr : &found->second;
}

void CPersonagesManager::RebuildISpyPool(const std::string& roomName) {
  CRoomBase* room = m_RoomsManager ? m_RoomsManager->GetRoom(roomName) : nullptr;
  if (!room)
    return;
  // The index operator creates the entry when the room has none. If nothing is put into it, the
  // end of the method erases it again, so that GetISpyPool returns null for such a room.
  ISpyPool& pool = m_ISpyPools[roomName];
  pool.clear();
  const CSpyItemManager& items = room->GetItemManager();
  // A named group sits at the rounded mean level of the items it asks for.
  for (const auto& [groupName, members] : items.GetISpyGroups()) {
    CFindItemsGroup group;
    group.name = groupName;
    int levels = 0;
    for (const CSpyItem* item : members)
      if (IsDrawable(*item)) {
        group.AddItem(item->GetName(), CFindItem::kPick);
        levels += item->GetDiffLevel();
      }
    // A group left without drawable items is skipped, which also keeps the mean below from
    // dividing by zero.
    if (group.items.empty())
      continue;
    // The division is done in double because integer division would drop the fraction before
    // rounding. Levels 1, 2 and 2 give 5 / 3 = 1.67, plus 0.5 is 2.17, cut to level 2; levels 1
    // and 2 give 1.5, which also goes to 2.
    const double mean = static_cast<double>(levels) / static_cast<double>(group.items.size());
    pool[static_cast<std::int32_t>(mean + 0.5)].push_back(std::move(group));
  }
  // Items without a group name each become an entry at their own level. Those with a name are left
  // out, so that a grouped item is not offered a second time alone.
  for (const auto& item : items.GetItems())
    if (IsDrawable(*item) && item->GetISpyGroup().empty())
      pool[item->GetDiffLevel()].emplace_back(item->GetName(), CFindItem::kPick, true);
  if (pool.empty())
    m_ISpyPools.erase(roomName);
}

void CPersonagesManager::RebuildISpyPools(bool keepPools) {
  if (!keepPools) {
    m_ISpyPools.clear();
  } else {
    // Erasing invalidates the iterator, so the loop continues from the one erase returns. HasRoom
    // is asked before GetRoom is dereferenced, and a pool whose room the manager does not have is
    // kept.
    for (auto pool = m_ISpyPools.begin(); pool != m_ISpyPools.end();) {
      const bool fullReset = m_RoomsManager && m_RoomsManager->HasRoom(pool->first) &&
                             m_RoomsManager->GetRoom(pool->first)->IsEveryFullReset();
      pool = fullReset ? m_ISpyPools.erase(pool) : std::next(pool);
    }
  }
  if (!m_RoomsManager)
    return;
  // The first pass has already removed the pools to be renewed, so they show up here as null. A
  // kept pool that has been drawn empty is refilled as well; one with any group left is not
  // touched.
  for (const auto& [name, room] : m_RoomsManager->GetRooms()) {
    const ISpyPool* pool = GetISpyPool(name);
    if (!keepPools || !pool || IsEmptyPool(*pool))
      RebuildISpyPool(name);
  }
}

// ---- the record ----

void CPersonagesManager::SaveChildren(SaveLoadSystem& system) {
  for (const auto& personage : m_Personages)
    system.SaveEntity(*personage);
}

void CPersonagesManager::LoadChildren(SaveLoadSystem& system) {
  for (const auto& personage : m_Personages)
    system.LoadEntity(*personage);
}

void CPersonagesManager::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  // No current personage is written as an empty name, which LoadSelf turns back into null.
  payload.writeString(m_CurrentPersonage ? m_CurrentPersonage->GetName() : std::string());
  WriteStringList(payload, m_ActivePersonages);
  // Each count precedes its entries, and LoadSelf reads the same sequence, so a change to this
  // layout has to be made in both methods.
  payload.writeInt32(static_cast<std::int32_t>(m_ISpyPools.size()));
  for (const auto& [room, pool] : m_ISpyPools) {
    payload.writeString(room);
    payload.writeInt32(static_cast<std::int32_t>(pool.size()));
    for (const auto& [level, groups] : pool) {
      payload.writeInt32(level);
      payload.writeInt32(static_cast<std::int32_t>(groups.size()));
      for (const CFindItemsGroup& group : groups)
        group.SaveToBuffer(system, payload);
    }
  }
}

// Everything is read into locals first and moved into the members only after the reader reports no
// failure, so a record that breaks off halfway leaves no mixed state.
void CPersonagesManager::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  const std::string current = payload.readString();
  std::vector<std::string> active;
  ReadStringList(payload, active);
  std::map<std::string, ISpyPool> pools;
  // The count is checked against the smallest size of an entry: with 12 bytes left and 5 bytes per
  // pool, at most 2 pools can follow. The loop also stops at the first failed read instead of
  // running through the remaining count.
  for (std::int32_t rooms = payload.readCount(kPoolBytes); rooms > 0 && !payload.failed(); --rooms) {
    ISpyPool& pool = pools[payload.readString()];
    for (std::int32_t levels = payload.readCount(kLevelBytes); levels > 0 && !payload.failed(); --levels) {
      std::vector<CFindItemsGroup>& groups = pool[payload.readInt32()];
      for (std::int32_t count = payload.readCount(CFindItemsGroup::kMinRecordBytes); count > 0 && !payload.failed();
           --count) {
        // The group is added first and filled in place. The reference to the level's list stays
        // valid meanwhile, as it points into a map node.
        groups.emplace_back();
        groups.back().LoadFromBuffer(system, payload);
      }
    }
  }
  if (payload.failed()) {
    a_log("CPersonagesManager::LoadSelf(). Damaged record, the personages keep their state");
    return;
  }
  if (current.empty())
    m_CurrentPersonage = nullptr;
  else if (CPersonage* personage = FindNamedPersonage(current, "LoadSelf"))
    m_CurrentPersonage = personage;
  m_ActivePersonages = std::move(active);
  for (auto& [room, pool] : pools)
    m_ISpyPools[room] = std::move(pool);
}

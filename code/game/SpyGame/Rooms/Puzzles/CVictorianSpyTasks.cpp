/*
 * Thins and shuffles a personage's list of find tasks, then watches for the moment when nothing in
 * it is left to find. BuildTaskList drops groups at random and leaves the surviving names in
 * m_KeptGroups, from which HasGroup and HasOpenItemIn answer. Update reads the notepad's visible
 * groups instead and shows the signal item once. DropGroup changes both views of a group, its
 * visible flag and its kept name. Building and checking do nothing until SetPersonage has supplied
 * a personage.
 */
#include "game/SpyGame/Rooms/Puzzles/CVictorianSpyTasks.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CFindItem.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTasksSettingsSection = "PuzzleData";
constexpr const char* kWetItemsKey = "WetItems";
// The least a saved group name takes: its NUL.
constexpr std::size_t kTasksNameBytes = 1;

bool IsISpyEntry(const CFindItem& entry) { return entry.kind == CFindItem::kPick; }

} // namespace

CVictorianSpyTasks::CVictorianSpyTasks(CRoomBase* owner, CRoomsManager* rooms, const aOptionsFile& settings,
                                       bool neverBuild)
    : m_Owner(owner), m_Rooms(rooms), m_Settings(settings), m_NeverBuild(neverBuild) {}

CSpyItem* CVictorianSpyTasks::FindStreetItem(const std::string& itemName) const {
  if (!m_Rooms)
    return nullptr;
  // The first room that has the item decides: an item of the same name in a later room is not
  // looked at, even when the first one is hidden.
  for (const char* room : kStreetRooms)
    if (m_Rooms->HasItem(room, itemName))
      return m_Rooms->GetItem(room, itemName);
  return nullptr;
}

bool CVictorianSpyTasks::HasGroup(const std::string& name) const {
  return std::find(m_KeptGroups.begin(), m_KeptGroups.end(), name) != m_KeptGroups.end();
}

void CVictorianSpyTasks::RemoveGroup(const std::string& name) {
  const auto found = std::find(m_KeptGroups.begin(), m_KeptGroups.end(), name);
  if (found != m_KeptGroups.end())
    m_KeptGroups.erase(found);
}

bool CVictorianSpyTasks::HasOpenItemIn(const std::string& roomName) const {
  if (!m_Personage || !m_Rooms)
    return false;
  for (const CFindItemsGroup& group : m_Personage->GetInvestigationInfo().tasks) {
    // Goes by the kept names and not by group.visible, so a tracker that keeps no groups answers
    // false whatever the notepad shows.
    if (!HasGroup(group.GetName()))
      continue;
    for (const CFindItem& entry : group.items)
      if (IsISpyEntry(entry) && m_Rooms->HasItem(roomName, entry.name) &&
          m_Rooms->GetItem(roomName, entry.name)->IsVisible())
        return true;
  }
  return false;
}

void CVictorianSpyTasks::Update(float dt) {
  if (m_Done || !m_Personage)
    return;
  m_Timer += dt;
  if (m_Timer < kCheckSeconds)
    return;
  // The surplus is discarded, so a long step of 0.25 s gives one check, not two.
  m_Timer = 0.f;
  for (const CFindItemsGroup& group : m_Personage->GetInvestigationInfo().tasks) {
    if (!group.visible)
      continue;
    for (const CFindItem& entry : group.items) {
      if (!IsISpyEntry(entry))
        continue;
      const CSpyItem* item = FindStreetItem(entry.name);
      // One visible item is enough to put the signal off until the next check; an entry found in
      // none of the rooms does not hold it back.
      if (item && item->IsVisible())
        return;
    }
  }
  // Looked up quietly: a street without its sign asks again every check.
  if (!m_Rooms || !m_Rooms->HasItem(kStreetRoom, kSignalItem))
    return;
  m_Rooms->GetItem(kStreetRoom, kSignalItem)->SetVisible(true);
  m_Done = true;
}

bool CVictorianSpyTasks::IsWetGroup(std::size_t index) const {
  const CFindItemsGroup& group = m_Personage->GetInvestigationInfo().tasks[index];
  if (group.items.empty())
    return false;
  // Only the first entry's name counts, and a word matches anywhere in it: "Paint" would match
  // "RedPaintCan".
  const std::string& first = group.items.front().name;
  return std::any_of(m_WetWords.begin(), m_WetWords.end(),
                     [&](const std::string& word) { return first.find(word) != std::string::npos; });
}

bool CVictorianSpyTasks::HasRemovableGroup() const {
  const auto& groups = m_Personage->GetInvestigationInfo().tasks;
  for (std::size_t index = 0; index < groups.size(); ++index)
    if (HasGroup(groups[index].GetName()) && !IsWetGroup(index))
      return true;
  return false;
}

// The group stays in the list, hidden, so the indexes and the size used by the drawing loop in
// BuildTaskList do not change.
void CVictorianSpyTasks::DropGroup(std::size_t index) {
  CFindItemsGroup& group = m_Personage->GetInvestigationInfo().tasks[index];
  for (const CFindItem& entry : group.items)
    if (CSpyItem* item = FindStreetItem(entry.name))
      item->SetDisabled(true);
  group.visible = false;
  RemoveGroup(group.GetName());
}

void CVictorianSpyTasks::ShuffleGroups() {
  auto& groups = m_Personage->GetInvestigationInfo().tasks;
  const auto count = static_cast<int>(groups.size());
  // With 0 or 1 groups there are no moves, so the remainder by a count of zero is not reached.
  for (int move = 0; move < count / 2; ++move) {
    const int from = a_rand() % count;
    const int to = a_rand() % count;
    CFindItemsGroup group = std::move(groups[static_cast<std::size_t>(from)]);
    groups.erase(groups.begin() + from);
    // The erase leaves count - 1 groups, so a target of count - 1 appends: with 5 groups, from 1
    // and to 4 turn A B C D E into A C D E B.
    groups.insert(groups.begin() + std::min(to, count - 1), std::move(group));
  }
}

void CVictorianSpyTasks::BuildTaskList() {
  // Without a personage m_Built stays false, so a later call can still build.
  if (m_Built || m_NeverBuild || !m_Personage)
    return;
  aOptionsFile settings = m_Settings;
  m_WetWords.clear();
  if (settings.selectSection(kTasksSettingsSection) && settings.hasKey(kWetItemsKey))
    settings.getList(kWetItemsKey, m_WetWords);
  const auto& groups = m_Personage->GetInvestigationInfo().tasks;
  m_KeptGroups.clear();
  for (const CFindItemsGroup& group : groups)
    m_KeptGroups.push_back(group.GetName());
  // Every draw that lands on a group still kept and not wet removes it, so the loop ends.
  for (std::int32_t removed = 0; removed < kMaxRemovals && HasRemovableGroup();) {
    // HasRemovableGroup is false for an empty list, so the size is not zero here.
    const auto index = static_cast<std::size_t>(a_rand()) % groups.size();
    if (!HasGroup(groups[index].GetName()) || IsWetGroup(index))
      continue;
    DropGroup(index);
    ++removed;
  }
  ShuffleGroups();
  m_Built = true;
}

void CVictorianSpyTasks::SaveSelf(SaveWriter& out) const {
  out.writeBool(m_Done);
  out.writeFloat(m_Timer);
  out.writeBool(m_Built);
  out.writeInt32(static_cast<std::int32_t>(m_KeptGroups.size()));
  for (const std::string& name : m_KeptGroups)
    out.writeString(name);
}

void CVictorianSpyTasks::LoadSelf(SaveReader& in) {
  const bool done = in.readBool();
  const float timer = in.readFloat();
  const bool built = in.readBool();
  std::vector<std::string> kept;
  for (std::int32_t count = in.readCount(kTasksNameBytes); count > 0 && !in.failed(); --count)
    kept.push_back(in.readString());
  // A timer of minus infinity would stay below kCheckSeconds whatever dt is added, and the check
  // would not run again, so such a record is refused before a member changes.
  if (in.failed() || !std::isfinite(timer)) {
    in.fail();
    return;
  }
  m_Done = done;
  m_Timer = timer;
  m_Built = built;
  m_KeptGroups.insert(m_KeptGroups.end(), kept.begin(), kept.end());
  if (built)
    m_NeverBuild = true;
}

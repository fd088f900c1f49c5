/*
 * Keeps what one personage can say about items and rooms, and which tasks are still open for it.
 * LoadRoomAiData reads a behaviour file per room into initial values, and Reset turns those into
 * live texts and task lists, so the files have to be read first. Clicks, uses, applications and
 * picks then mark task groups and run scripts, which rewrite live records here or, through a
 * shared registry, in other personages. Saving writes the live values only; a restored game is
 * laid over the records the files have filled.
 */
#include "game/SpyGame/CPersonage.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aLocaleServer.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

constexpr const char* kInvestigationSection = "INVESTIGATION";
constexpr const char* kRoomSection = "ROOM";
constexpr const char* kLoadOperation = "CPersonage::LoadRoomAiData";

// The task-list keys of the INVESTIGATION and ROOM sections, with the kind each defines.
constexpr struct {
  const char* key;
  std::int32_t kind;
} kTaskKeys[] = {
    {"MustPickItems", CFindItem::kPick},
    {"MustClickItems", CFindItem::kClick},
    {"MustUseItems", CFindItem::kUse},
    {"MustApplyItems", CFindItem::kApply},
};

// The keys each kind of section reads. Any other key is a slip (misspelt, or the file cut in
// the middle of a line) that would silently leave the personage without tasks or words.
constexpr const char* kInvestigationKeys[] = {"InvTask", "MustPickItems", "MustClickItems", "MustUseItems",
                                              "MustApplyItems"};
constexpr const char* kRoomKeys[] = {"FirstEnter",     "EnterToRoom",    "RoomTask",      "MustPickItems",
                                     "MustClickItems", "MustUseItems",   "MustApplyItems", "ISpyItemsCount",
                                     "ISpyDiffLevel",  "ShuffleTasks",   "ISpyTaskRender"};
constexpr const char* kItemKeys[] = {"About",         "ClickUse",           "SuccessApply",        "BadUse",
                                     "UseTo",         "ChangeItemInfoAtUse", "ChangeItemInfoAtPick", "ChangeStateAtUse",
                                     "CursorBigItem", "HideCursorInRoom",   "AddScoreOnPick",      "AddScoreOnApplyItem"};
// The ROOM keys whose values are texts of the room the file is read for.
constexpr const char* kRoomTextKeys[] = {"FirstEnter", "EnterToRoom", "RoomTask"};

// Only logs. The readers match keys exactly, letter case included, so a key reported here has no
// effect on the record.
void reportUnknownKeys(const std::string& path, const aOptionsFile::Section& section,
                       std::span<const char* const> known) {
  for (const aOptionsFile::KeyValue& pair : section.keys)
    if (std::none_of(known.begin(), known.end(), [&pair](const char* key) { return pair.key == key; }))
      a_log("%s(). '%s' [%s]: key '%s' is not one a behaviour file gives: ignored", kLoadOperation, path.c_str(),
            section.name.c_str(), pair.key.c_str());
}

// Texts are looked up in the room's section: a key the room's texts lack there would be shown
// to the player as a missing string. Rooms whose texts are not loaded are not judged.
void reportMissingRoomTexts(const std::string& path, const aOptionsFile::Section& section,
                            const std::string& roomName) {
  const aLocaleServer* texts = aLocaleServer::getInstance();
  if (!texts || !texts->hasSection(roomName))
    return;
  // An empty value is passed over, since it names no text to look up.
  for (const char* key : kRoomTextKeys)
    if (const std::string* value = section.find(key); value && !value->empty() && !texts->findText(*value, roomName))
      a_log("%s(). '%s' [%s]: %s '%s' is no text of '%s'", kLoadOperation, path.c_str(), section.name.c_str(), key,
            value->c_str(), roomName.c_str());
}

// The difficulty level drawn from, by rand() modulo (ISpyDiffLevel + 1).
constexpr std::int32_t kISpyDifficultyBuckets[] = {0, 1, 1, 2, 2, 2};
// The highest level the table above can give. drawList and removeFromPool visit levels 0 to this
// one, so a pool group filed under a higher level would not be drawn.
constexpr std::int32_t kMaxDrawLevel = 2;

// Built on first use, so a personage can register however early it is constructed. The pointers do
// not own: the constructor adds one and the destructor takes it out.
std::vector<CPersonage*>& registry() {
  static std::vector<CPersonage*> all;
  return all;
}

// Returns a pointer so that null can mean "no task key", whatever number a kind has.
const std::int32_t* taskKindOf(const std::string& key) {
  for (const auto& entry : kTaskKeys) {
    if (key == entry.key)
      return &entry.kind;
  }
  return nullptr;
}

// A field of the item's record; the field's empty value without a record.
template <class T>
T fieldOf(const CPersonage::ItemInfos& infos, const ItemPath& path, T CPersonage::CItemInfo::*field) {
  // Uses find and not operator[], so asking about an unknown item adds no record to the map.
  const auto found = infos.find(path);
  return found == infos.end() ? T() : found->second.*field;
}

// Tried from the last group to the first; the first group whose mark succeeds ends the visit.
void markLastToFirst(CPersonage::GroupList& groups, CPersonage::GroupMark mark, const std::string& itemName) {
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    if (((*group).*mark)(itemName))
      return;
  }
}

// An empty list counts as done. Hidden groups count like shown ones, because openCount alone is
// tested.
bool allDone(const CPersonage::GroupList& groups) {
  return std::all_of(groups.begin(), groups.end(), [](const CFindItemsGroup& group) { return group.openCount == 0; });
}

// Moves the group at the index to the end of the list, the others keeping their order.
void moveGroupToEnd(CPersonage::GroupList& groups, std::size_t index) {
  // With A B C D and index 1 the result is A C D B. An index at the last group leaves the list as
  // it is.
  std::rotate(groups.begin() + static_cast<std::ptrdiff_t>(index), groups.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              groups.end());
}

// The groups of that display name, from the last to the first (so a group moved to the end
// is not met again), or only the last of them, are shown or hidden; shown ones may go last.
void setTasksVisible(CPersonage::GroupList& tasks, const std::string& taskName, bool visible, bool moveToEnd,
                     bool everyMatch) {
  // Moving a group shifts only those behind it, so the lower indexes still to be visited stay
  // right. With X1 Y X2 and every X moved, X2 stays last, then X1 goes behind it: Y X2 X1.
  for (std::size_t index = tasks.size(); index-- > 0;) {
    if (tasks[index].GetName() != taskName)
      continue;
    tasks[index].visible = visible;
    if (visible && moveToEnd)
      moveGroupToEnd(tasks, index);
    if (!everyMatch)
      return;
  }
}

// The pool's list for the level, or the nearest non-empty one below it, then above it.
std::vector<CFindItemsGroup>* drawList(CPersonagesManager::ISpyPool& pool, std::int32_t level) {
  auto nonEmpty = [&pool](std::int32_t at) -> std::vector<CFindItemsGroup>* {
    const auto found = pool.find(at);
    return found == pool.end() || found->second.empty() ? nullptr : &found->second;
  };
  // Level 1 is tried as 1, 0, 2 and level 0 as 0, 1, 2. The result points into the pool itself, so
  // that the caller can erase what it draws; it must not be kept once the pool is rebuilt.
  for (std::int32_t at = level; at >= 0; --at) {
    if (auto* list = nonEmpty(at))
      return list;
  }
  for (std::int32_t at = level + 1; at <= kMaxDrawLevel; ++at) {
    if (auto* list = nonEmpty(at))
      return list;
  }
  return nullptr;
}

// Removes the first group of that display name, looking in levels 0, 1 and 2 in order.
void removeFromPool(CPersonagesManager::ISpyPool& pool, const std::string& displayName) {
  for (std::int32_t level = 0; level <= kMaxDrawLevel; ++level) {
    const auto found = pool.find(level);
    if (found == pool.end())
      continue;
    auto& list = found->second;
    const auto group = std::find_if(list.begin(), list.end(),
                                    [&displayName](const CFindItemsGroup& g) { return g.GetName() == displayName; });
    if (group != list.end()) {
      // One call takes out one group, and a group of the same name at a higher level stays.
      // Returning at once also keeps the erased iterator from being used again.
      list.erase(group);
      return;
    }
  }
}

} // namespace

// --- records ---

void CPersonage::CItemInfo::Reset() {
  // Copies back the five values that ChangeItemInfo can rewrite and zeroes the two counters.
  // Scripts, scores and cursor settings stay as they were read.
  state = 0;
  examineCount = 0;
  about = initialAbout;
  clickUse = initialClickUse;
  useTo = initialUseTo;
  badUse = initialBadUse;
  successApply = initialSuccessApply;
}

// The values carry no names, so LoadSelf must read them in exactly this order. The target count
// goes before its item and room pairs; a field added here needs its read at the same place there.
void CPersonage::CItemInfo::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  payload.writeInt32(state);
  payload.writeInt32(examineCount);
  payload.writeString(about);
  payload.writeString(clickUse);
  payload.writeInt32(static_cast<std::int32_t>(useTo.size()));
  for (const ItemPath& target : useTo) {
    payload.writeString(target.item);
    payload.writeString(target.room);
  }
  payload.writeString(successApply);
  payload.writeString(badUse);
}

void CPersonage::CItemInfo::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  const std::int32_t savedState = payload.readInt32();
  const std::int32_t savedCount = payload.readInt32();
  std::string savedAbout = payload.readString();
  std::string savedClickUse = payload.readString();
  const std::int32_t targets = payload.readCount(2);
  std::vector<ItemPath> savedUseTo;
  // Also stops when a read fails, so a damaged count does not fill the list with empty targets.
  for (std::int32_t i = 0; i < targets && !payload.failed(); ++i) {
    ItemPath target;
    target.item = payload.readString();
    target.room = payload.readString();
    savedUseTo.push_back(std::move(target));
  }
  std::string savedSuccessApply = payload.readString();
  std::string savedBadUse = payload.readString();
  // Nothing has been assigned up to here, so a failed read leaves the record with its old values.
  if (payload.failed())
    return;
  state = savedState;
  examineCount = savedCount;
  about = std::move(savedAbout);
  clickUse = std::move(savedClickUse);
  useTo = std::move(savedUseTo);
  successApply = std::move(savedSuccessApply);
  badUse = std::move(savedBadUse);
}

// Resets the groups that are in the lists but does not choose them; CPersonage::Reset calls
// GenItemsListToFind first for that.
void CPersonage::CRoomInfo::Reset() {
  enterCount = 0;
  firstEnter = initialFirstEnter;
  enterToRoom = initialEnterToRoom;
  roomTask = initialRoomTask;
  for (CFindItemsGroup& group : iSpyTasks)
    group.Reset();
  for (CFindItemsGroup& group : tasks)
    group.Reset();
}

void CPersonage::CRoomInfo::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  payload.writeInt32(enterCount);
  payload.writeString(firstEnter);
  payload.writeString(enterToRoom);
  payload.writeString(roomTask);
  payload.writeBool(iSpyTaskRender);
  CFindItemsGroup::SaveList(system, payload, iSpyTasks);
  CFindItemsGroup::SaveList(system, payload, tasks);
}

void CPersonage::CRoomInfo::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  const std::int32_t savedCount = payload.readInt32();
  std::string savedFirstEnter = payload.readString();
  std::string savedEnterToRoom = payload.readString();
  std::string savedRoomTask = payload.readString();
  const bool savedRender = payload.readBool();
  // LoadList works on copies of the present lists. If either list fails, both copies are dropped
  // and the texts read above with them. The ISpy list comes first because SaveSelf writes it
  // first.
  GroupList savedISpyTasks = iSpyTasks;
  GroupList savedTasks = tasks;
  if (payload.failed() || !CFindItemsGroup::LoadList(system, payload, savedISpyTasks) ||
      !CFindItemsGroup::LoadList(system, payload, savedTasks))
    return;
  enterCount = savedCount;
  firstEnter = std::move(savedFirstEnter);
  enterToRoom = std::move(savedEnterToRoom);
  roomTask = std::move(savedRoomTask);
  iSpyTaskRender = savedRender;
  iSpyTasks = std::move(savedISpyTasks);
  tasks = std::move(savedTasks);
}

// invTask is not written: it comes from the behaviour file and nothing here changes it later.
void CPersonage::CInvestigationInfo::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CFindItemsGroup::SaveList(system, payload, tasks);
}

void CPersonage::CInvestigationInfo::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CFindItemsGroup::LoadList(system, payload, tasks);
}

// --- lifecycle ---

CPersonage::CPersonage(const std::string& name) : SaveLoadEntity(kKeyPrefix + name), m_Name(name) {
  // From here until the destructor runs, scripts of other personages can reach this one by its
  // name.
  registry().push_back(this);
}

CPersonage::~CPersonage() {
  auto& all = registry();
  // A pointer left behind would be called by the next script addressed to ALL.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// The live list and not a copy: creating or destroying a personage changes it, so do neither while
// looping over it.
const std::vector<CPersonage*>& CPersonage::GetAllPersonages() { return registry(); }

// Returns true only when at least one section was read. The values go into the initial fields and
// become visible with the next Reset. An absent file gives a plain false, while one that cannot be
// read or has no section also marks the room as unread.
bool CPersonage::LoadRoomAiData(const std::string& folder, const std::string& roomName) {
  if (m_Name.empty())
    return false;
  // The parts are simply joined, so the folder has to end with its separator.
  const std::string path = folder + m_Name + kFileExtension;
  // A file that stands there but cannot be read (a folder, a link to nothing) is named, and
  // read as a file without sections is: nothing of it counts as done.
  aFileState state = aFileState::Absent;
  if (!file_canRead(path, aFileNeed::Optional, std::string(kLoadOperation) + "()", &state)) {
    // The difference matters in IsRoomListDone: a room without any record counts as done, but a
    // room marked here does not, so a broken file cannot complete its tasks.
    if (state == aFileState::Unreadable)
      m_UnreadRooms.insert(roomName);
    return false;
  }
  const aOptionsFile file(path);
  if (file.getSections().empty()) {
    a_log("%s(). '%s' holds no section: nothing is read, and no task of room '%s' counts as done", kLoadOperation,
          path.c_str(), roomName.c_str());
    m_UnreadRooms.insert(roomName);
    return false;
  }
  for (const aOptionsFile::Section& section : file.getSections()) {
    if (section.name == kInvestigationSection) {
      reportUnknownKeys(path, section, kInvestigationKeys);
      ReadInvestigationSection(section);
    } else if (section.name == kRoomSection) {
      reportUnknownKeys(path, section, kRoomKeys);
      reportMissingRoomTexts(path, section, roomName);
      ReadRoomSection(section, roomName);
    } else { // a later section of the same item replaces the whole record
      reportUnknownKeys(path, section, kItemKeys);
      m_ItemInfos[ItemPath(roomName, section.name)] = ReadItemSection(section);
    }
  }
  return true;
}

// Tokens that cannot be parsed are logged one by one; the value's other groups are still taken.
void CPersonage::AppendTaskList(const std::string& value, std::int32_t kind, bool roomList, GroupList& groups) const {
  std::vector<std::string> rejected;
  AppendTaskGroups(value, kind, roomList, groups, rejected);
  for (const std::string& token : rejected)
    a_log("%s(). Error in expression: %s", kLoadOperation, token.c_str());
}

// There is no initial list here: the groups go straight into the live one, where the tasks from
// several rooms' files add up. InvTask is a single value, so the last file read decides it.
void CPersonage::ReadInvestigationSection(const aOptionsFile::Section& section) {
  for (const aOptionsFile::KeyValue& pair : section.keys) {
    if (pair.key == "InvTask")
      m_InvestigationInfo.invTask = pair.value;
    else if (const std::int32_t* kind = taskKindOf(pair.key))
      AppendTaskList(pair.value, *kind, false, m_InvestigationInfo.tasks);
  }
}

void CPersonage::ReadRoomSection(const aOptionsFile::Section& section, const std::string& roomName) {
  CRoomInfo& record = RoomInfo(roomName);
  for (const aOptionsFile::KeyValue& pair : section.keys) {
    const std::string& key = pair.key;
    // The conversions do not complain: "3x" gives 3, and "abc" or an empty value gives 0. A
    // difficulty above kMaxISpyDiffLevel is cut to it, since GenISpyTaskInRoom picks from its
    // table with that number.
    const char* value = pair.value.c_str();
    if (key == "FirstEnter")
      record.initialFirstEnter = pair.value;
    else if (key == "EnterToRoom")
      record.initialEnterToRoom = pair.value;
    else if (key == "RoomTask")
      record.initialRoomTask = pair.value;
    else if (const std::int32_t* kind = taskKindOf(key))
      AppendTaskList(pair.value, *kind, true, record.initialTasks);
    else if (key == "ISpyItemsCount")
      record.iSpyItemsCount = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
    else if (key == "ISpyDiffLevel")
      record.iSpyDiffLevel = static_cast<std::int32_t>(
          std::min<unsigned long>(std::strtoul(value, nullptr, 10), kMaxISpyDiffLevel));
    else if (key == "ShuffleTasks")
      record.shuffleTasks = std::atoi(value) != 0;
    else if (key == "ISpyTaskRender")
      record.iSpyTaskRender = std::atoi(value) != 0;
  }
}

// Builds a fresh record in which a missing key leaves an empty text or 0. Only the initial texts
// are set; the live ones stay empty until Reset copies them.
CPersonage::CItemInfo CPersonage::ReadItemSection(const aOptionsFile::Section& section) const {
  auto text = [&section](const char* key) {
    const std::string* value = section.find(key);
    return value ? *value : std::string();
  };
  auto number = [&section](const char* key) {
    const std::string* value = section.find(key);
    return value ? std::atoi(value->c_str()) : 0;
  };
  CItemInfo record;
  record.initialAbout = text("About");
  record.initialClickUse = text("ClickUse");
  record.initialSuccessApply = text("SuccessApply");
  record.initialBadUse = text("BadUse");

  const std::string useTo = text("UseTo");
  bool markedUse = false;
  // The position of a marker word matters, because IsFirstUseTo compares the first entry alone. A
  // marker in second place is logged below but does not make the item a click-use one.
  for (const std::string& token : SplitScriptTokens(useTo)) {
    record.initialUseTo.emplace_back(token);
    markedUse = markedUse || token == kUseToOneself || token == kUseToNone;
  }
  // Kept as written: the first entry still decides whether the item is used by clicking.
  if (markedUse && record.initialUseTo.size() > 1)
    a_log("%s(). Error in expression: %s", kLoadOperation, useTo.c_str());

  ParseKey_ChangeItemInfo(text("ChangeItemInfoAtUse"), record.scriptsAtUse);
  ParseKey_ChangeItemInfo(text("ChangeItemInfoAtPick"), record.scriptsAtPick);
  ChangeState(text("ChangeStateAtUse"), record.stateChanges);
  if (section.find("CursorBigItem"))
    record.cursorBigItem.Parse(text("CursorBigItem"));
  record.hideCursorInRoom = number("HideCursorInRoom") != 0;
  record.scoreOnPick = number("AddScoreOnPick");
  record.scoreOnApply = number("AddScoreOnApplyItem");
  return record;
}

// The rooms' lists are generated before the room records are reset, so that record.Reset also
// reaches the groups just filled and drawn. GenItemsListToFind looks rooms up without adding any,
// which keeps the loop over m_RoomInfos valid. Each Reset draws ISpy groups from the owner's pool
// anew.
void CPersonage::Reset() {
  for (CFindItemsGroup& group : m_InvestigationInfo.tasks)
    group.Reset();
  for (auto& [roomName, record] : m_RoomInfos)
    GenItemsListToFind(roomName, record);
  for (auto& [path, record] : m_ItemInfos)
    record.Reset();
  for (auto& [roomName, record] : m_RoomInfos)
    record.Reset();
  m_Inventory.Clear();
  m_Properties = m_InitialProperties;
}

void CPersonage::EnterToRoom(const std::string& roomName) {
  if (roomName.empty()) {
    a_log("%s(). Error enter to empty room!", "CPersonage::EnterToRoom");
    return;
  }
  // Only the room half of the focus changes; the item name stays until SetFocusedItem is called.
  // The count is 1 during the first visit, which is what GetEnterRoomText tests, so this has to be
  // called before asking for that text.
  m_FocusedItem.room = roomName;
  ++RoomInfo(roomName).enterCount;
}

// The item takes the focus even when the result is false: false only says that the personage has
// no record for it in the focused room, so EnterToRoom must have set the room before.
bool CPersonage::SetFocusedItem(const std::string& itemName) {
  m_FocusedItem.item = itemName;
  return FindItemInfo(m_FocusedItem) != nullptr;
}

// --- item queries ---

const CPersonage::CItemInfo* CPersonage::FindItemInfo(const ItemPath& path) const {
  const auto found = m_ItemInfos.find(path);
  return found == m_ItemInfos.end() ? nullptr : &found->second;
}

// The room is ignored and the first match in map order wins, so when two rooms have an item of the
// same name, only one of the records is ever found this way. It serves applied items, of which
// callers give just the name.
CPersonage::ItemInfos::const_iterator CPersonage::FindItemInfoByName(const std::string& itemName) const {
  return std::find_if(m_ItemInfos.begin(), m_ItemInfos.end(),
                      [&itemName](const auto& entry) { return entry.first.item == itemName; });
}

// Without a record the result is 0, the same as for an item nobody has touched yet; the getters
// below follow the same rule with 0, false or an empty value.
std::int32_t CPersonage::GetItemState(const ItemPath& path) const {
  return fieldOf(m_ItemInfos, path, &CItemInfo::state);
}

std::int32_t CPersonage::GetItemExamineCount(const ItemPath& path) const {
  return fieldOf(m_ItemInfos, path, &CItemInfo::examineCount);
}

ItemPath CPersonage::GetCursorBigItem(const ItemPath& path) const {
  return fieldOf(m_ItemInfos, path, &CItemInfo::cursorBigItem);
}

bool CPersonage::GetHideCursorInRoom(const ItemPath& path) const {
  return fieldOf(m_ItemInfos, path, &CItemInfo::hideCursorInRoom);
}

std::int32_t CPersonage::GetAddScoreOnPick(const ItemPath& path) const {
  return fieldOf(m_ItemInfos, path, &CItemInfo::scoreOnPick);
}

std::int32_t CPersonage::GetAddScoreOnApplyItem(const ItemPath& path) const {
  return fieldOf(m_ItemInfos, path, &CItemInfo::scoreOnApply);
}

// Looks at the live list, so a UseTo script can turn click use on or off during the game.
bool CPersonage::IsFirstUseTo(const ItemPath& path, const char* word) const {
  const CItemInfo* info = FindItemInfo(path);
  return info && !info->useTo.empty() && info->useTo.front().item == word;
}

bool CPersonage::IsItemUseToOneself(const ItemPath& path) const { return IsFirstUseTo(path, kUseToOneself); }

bool CPersonage::IsItemUseToNone(const ItemPath& path) const { return IsFirstUseTo(path, kUseToNone); }

bool CPersonage::IsItemNeeded(const ItemPath& path) const {
  // Asked first, because such an item has a filled useTo list as well and would otherwise pass the
  // next test.
  if (IsItemUseToOneself(path))
    return false;
  const CItemInfo* info = FindItemInfo(path);
  if (info && !info->useTo.empty())
    return true;
  const auto room = m_RoomInfos.find(path.room);
  if (room == m_RoomInfos.end())
    return false;
  // Compares names only, so an entry counts whether or not it has been found already. The room's
  // ordinary tasks are not consulted.
  return std::any_of(room->second.iSpyTasks.begin(), room->second.iSpyTasks.end(), [&path](const CFindItemsGroup& group) {
    return std::any_of(group.items.begin(), group.items.end(),
                       [&path](const CFindItem& entry) { return entry.name == path.item; });
  });
}

// The applied item is found by name, but the target must equal one of the listed paths. An empty
// list accepts nothing.
bool CPersonage::CanApplyItemTo(const std::string& itemName, const ItemPath& target) const {
  const auto found = FindItemInfoByName(itemName);
  if (found == m_ItemInfos.end())
    return false;
  const std::vector<ItemPath>& targets = found->second.useTo;
  return std::find(targets.begin(), targets.end(), target) != targets.end();
}

std::string CPersonage::GetClickUseText(const ItemPath& path) const {
  return fieldOf(m_ItemInfos, path, &CItemInfo::clickUse);
}

std::string CPersonage::GetSuccessApplyText(const std::string& itemText) const {
  return fieldOf(m_ItemInfos, ItemPath(itemText), &CItemInfo::successApply);
}

std::string CPersonage::GetBadUseText(const ItemPath& path) const {
  return fieldOf(m_ItemInfos, path, &CItemInfo::badUse);
}

// --- reactions ---

std::string CPersonage::Reaction(const ItemPath& path, const char* operation, std::string CItemInfo::*text) {
  // Both halves are needed, since the marks below go to the room's lists and the count to the
  // item's own record.
  if (path.room.empty() || path.item.empty()) {
    a_log("%s(). Room or item parameter is empty!", operation);
    return std::string();
  }
  // Looking at an item counts as a click on it, so it can close a click task even when the text
  // returned is empty.
  MarkItemClicked(path);
  CItemInfo& info = ItemInfo(path);
  ++info.examineCount;
  return info.*text;
}

std::string CPersonage::GetThinkAboutItem(const ItemPath& path) {
  return Reaction(path, "CPersonage::GetThinkAboutItem", &CItemInfo::about);
}

// A click use that fails still marks the item as clicked and raises its examine count, as looking
// at it does.
std::string CPersonage::GetSayAtBadClickUseItem(const ItemPath& path) {
  return Reaction(path, "CPersonage::GetSayAtBadClickUseItem", &CItemInfo::badUse);
}

// Works only for items whose first UseTo entry is the marker for use on oneself; for others it
// logs and changes nothing. The path should be the focused item, because scripts without a path of
// their own fall back on the focus.
void CPersonage::OnClickAtFocusedItem(const ItemPath& path) {
  if (!IsItemUseToOneself(path)) {
    a_log("CPersonage::OnClickAtFocusedItem(). [%s] No use given for item '%s'", m_Name.c_str(),
          path.ToString().c_str());
    return;
  }
  CItemInfo& info = ItemInfo(path);
  // The counters and marks are brought up to date before the scripts run.
  ++info.state;
  ++info.examineCount;
  MarkItemUsed(path);
  MarkItemClicked(path);
  // A copy: the scripts may change this very record.
  const std::vector<ItemScriptEntry> scripts = info.scriptsAtUse;
  ApplyItemScripts(scripts);
}

// Does not check the target list; CanApplyItemTo answers that question. An applied item unknown to
// this personage ends the call before anything is marked or counted.
void CPersonage::OnApplyItemToFocusedItem(const std::string& appliedItemName) {
  const auto applied = FindItemInfoByName(appliedItemName);
  if (applied == m_ItemInfos.end()) {
    a_log("CPersonage::OnApplyItemToFocusedItem(). [%s] No use given for item '%s' on '%s'", m_Name.c_str(),
          appliedItemName.c_str(), m_FocusedItem.item.c_str());
    return;
  }
  const ItemPath appliedPath = applied->first;
  const ItemPath target = m_FocusedItem;
  // One application makes three marks: the target is used and clicked, and the carried item is
  // applied. A task of any of these kinds can therefore move on.
  MarkItemUsed(target);
  MarkItemClicked(target);
  MarkItemApplied(appliedPath);
  // The scripts run are those of the applied item, not of the target. They are copied because they
  // may rewrite the record they come from.
  const std::vector<ItemScriptEntry> scripts = applied->second.scriptsAtUse;
  ApplyItemScripts(scripts);
  CItemInfo& targetInfo = ItemInfo(target);
  // The target alone goes up a state; the applied item is only counted as examined.
  ++targetInfo.state;
  ++targetInfo.examineCount;
  ++ItemInfo(appliedPath).examineCount;
}

// The task is marked before the pick scripts run. Neither the state nor the examine count of the
// item changes here.
void CPersonage::OnPickFocusedItem() {
  const ItemPath picked = m_FocusedItem;
  MarkItemDone(picked);
  const std::vector<ItemScriptEntry> scripts = ItemInfo(picked).scriptsAtPick;
  ApplyItemScripts(scripts);
}

// --- room queries ---

const CPersonage::CRoomInfo* CPersonage::GetRoomInfoConst(const std::string& roomName) const {
  const auto found = m_RoomInfos.find(roomName);
  if (found != m_RoomInfos.end())
    return &found->second;
  a_log("%s(): Error, personage '%s', info for room '%s' not exist!", "CPersonage::GetRoomInfoConst", m_Name.c_str(),
        roomName.c_str());
  return nullptr;
}

// The const_cast is sound because this method is not const, so the record it reaches is not const
// either. logMissing chooses between the lookup that reports a missing room and a silent one.
CPersonage::CRoomInfo* CPersonage::FindRoomInfo(const std::string& roomName, bool logMissing) {
  if (logMissing)
    return const_cast<CRoomInfo*>(GetRoomInfoConst(roomName));
  const auto found = m_RoomInfos.find(roomName);
  return found == m_RoomInfos.end() ? nullptr : &found->second;
}

std::int32_t CPersonage::GetRoomEnterCount(const std::string& roomName) const {
  const CRoomInfo* record = GetRoomInfoConst(roomName);
  return record ? record->enterCount : 0;
}

std::string CPersonage::GetEnterRoomText() const {
  const CRoomInfo* record = GetRoomInfoConst(m_FocusedItem.room);
  if (!record)
    return std::string();
  // The first-visit text needs a count of exactly 1. If it is empty the ordinary text stands in,
  // and from the second entry on the ordinary text is used.
  return record->enterCount == 1 && !record->firstEnter.empty() ? record->firstEnter : record->enterToRoom;
}

std::string CPersonage::GetCurrentRoomTask() { return RoomInfo(m_FocusedItem.room).roomTask; }

// A room without a record answers true, and the lookup is silent.
bool CPersonage::GetISpyTaskRender(const std::string& roomName) const {
  const auto found = m_RoomInfos.find(roomName);
  return found == m_RoomInfos.end() || found->second.iSpyTaskRender;
}

// --- scripts ---

void CPersonage::ChangeState(const std::string& script, std::vector<StateChangeEntry>& out) const {
  for (const std::string& token : SplitScriptTokens(script)) {
    StateChangeEntry entry;
    // A token that cannot be parsed is logged and still added, so the list keeps one entry per
    // token.
    if (!ParseStateChangeToken(token, entry))
      a_log("CPersonage::ChangeState(). [%s] Not found type in script '%s'", m_Name.c_str(), token.c_str());
    out.push_back(std::move(entry));
  }
}

void CPersonage::ParseKey_ChangeItemInfo(const std::string& script, std::vector<ItemScriptEntry>& out) const {
  for (const std::string& token : SplitScriptTokens(script)) {
    ItemScriptEntry entry;
    // Bad tokens are kept here too. When such an entry is applied, a type that matches no known
    // word changes nothing.
    if (!ParseItemScriptToken(token, entry))
      a_log("CPersonage::ParseKey_ChangeItemInfo(). [%s] Not found type in script '%s'", m_Name.c_str(),
            token.c_str());
    out.push_back(std::move(entry));
  }
}

void CPersonage::ApplyItemScripts(const std::vector<ItemScriptEntry>& scripts) {
  for (const ItemScriptEntry& entry : scripts) {
    // Each missing half is taken from this personage's focus, even when the script is meant for
    // another one. With the focus in HALL, an entry that gives only DOOR means DOOR in HALL.
    const ItemPath path(entry.path.room.empty() ? m_FocusedItem.room : entry.path.room,
                        entry.path.item.empty() ? m_FocusedItem.item : entry.path.item);
    if (entry.personage.empty()) {
      ApplyItemScript(path, entry.type, entry.value);
      continue;
    }
    // ALL includes this personage as well, since it stands in the registry like the others.
    const bool everyone = entry.personage == "ALL";
    bool reached = false;
    // A copy: a script may not add or remove personages, but the registry is not ours to hold.
    const std::vector<CPersonage*> all = registry();
    for (CPersonage* personage : all) {
      if (everyone || personage->m_Name == entry.personage) {
        personage->ApplyItemScript(path, entry.type, entry.value);
        reached = true;
      }
    }
    if (!reached)
      a_log("CPersonage::ApplyItemScripts(). [%s] Not found dest item '%s' for personage '%s'", m_Name.c_str(),
            path.item.c_str(), entry.personage.c_str());
  }
}

// Sorts a script by its item part: the room marker changes the room's record, a name with '?' is a
// pattern, and anything else is one exact item.
void CPersonage::ApplyItemScript(const ItemPath& path, const std::string& type, const std::string& value) {
  if (path.item == kRoomScriptItem) {
    ChangeRoomInfo(path.room, type, value);
    return;
  }
  if (path.item.find('?') == std::string::npos) {
    ChangeItemInfo(path, type, value);
    return;
  }
  // A pattern reaches only items of that room that already have a record. The paths passed on come
  // from the map itself, so the loop adds nothing to it.
  for (auto& [itemPath, record] : m_ItemInfos) {
    if (itemPath.room == path.room && MatchesItemPattern(path.item, itemPath.item))
      ChangeItemInfo(itemPath, type, value);
  }
}

// Changes live values only, so Reset undoes every script, while a save keeps their effect.
void CPersonage::ChangeItemInfo(const ItemPath& path, const std::string& type, const std::string& value) {
  CItemInfo& record = ItemInfo(path);
  if (type == "About") {
    record.about = value;
  } else if (type == "ClickUse") {
    record.clickUse = value;
  } else if (type == "BadUse") {
    record.badUse = value;
  } else if (type == "SuccessApply") {
    record.successApply = value;
  } else if (type == "UseTo") {
    // The new value becomes the only target and is not split into several, unlike the list in the
    // behaviour file. An empty value leaves the item with no use.
    record.useTo.clear();
    if (!value.empty())
      record.useTo.emplace_back(value);
  }
}

// Like ChangeItemInfo it writes the live fields. A new FirstEnter text matters only up to the
// first visit, because GetEnterRoomText reads it while the count is 1.
void CPersonage::ChangeRoomInfo(const std::string& roomName, const std::string& type, const std::string& value) {
  CRoomInfo& record = RoomInfo(roomName);
  if (type == "FirstEnter")
    record.firstEnter = value;
  else if (type == "EnterToRoom")
    record.enterToRoom = value;
  else if (type == "RoomTask")
    record.roomTask = value;
  else if (type == "ISpyTaskRender")
    record.iSpyTaskRender = std::atoi(value.c_str()) != 0;
}

// --- task lists ---

void CPersonage::Mark(const ItemPath& path, GroupMark mark, bool withISpyList, bool logMissingRoom) {
  // Investigation tasks know items by name alone, so they are marked before the room is looked at.
  // One action can move on a group in each list, but no more than one per list.
  markLastToFirst(m_InvestigationInfo.tasks, mark, path.item);
  if (path.room.empty())
    return;
  CRoomInfo* record = FindRoomInfo(path.room, logMissingRoom);
  if (!record)
    return;
  // The drawn ISpy groups stand in both lists as separate copies, so both have to be marked;
  // otherwise IsRoomTaskDone and IsRoomISpyTaskDone would disagree about the same group.
  if (withISpyList)
    markLastToFirst(record->iSpyTasks, mark, path.item);
  markLastToFirst(record->tasks, mark, path.item);
}

// Picks and clicks also go to the ISpy list, uses and applications do not. A click in a room
// without a record passes silently; the other three log it.
void CPersonage::MarkItemDone(const ItemPath& path) { Mark(path, &CFindItemsGroup::MarkPicked, true, true); }

void CPersonage::MarkItemClicked(const ItemPath& path) { Mark(path, &CFindItemsGroup::MarkClicked, true, false); }

void CPersonage::MarkItemUsed(const ItemPath& path) { Mark(path, &CFindItemsGroup::MarkUsed, false, true); }

void CPersonage::MarkItemApplied(const ItemPath& path) { Mark(path, &CFindItemsGroup::MarkApplied, false, true); }

// Three cases: a room whose file could not be read is not done, a room without a record is done
// though logged, and otherwise every group must have openCount 0.
bool CPersonage::IsRoomListDone(const std::string& roomName, GroupList CRoomInfo::*list) const {
  if (m_UnreadRooms.count(roomName) != 0)
    return false;
  const CRoomInfo* record = GetRoomInfoConst(roomName);
  return !record || allDone(record->*list);
}

bool CPersonage::IsRoomTaskDone(const std::string& roomName) const {
  return IsRoomListDone(roomName, &CRoomInfo::tasks);
}

bool CPersonage::IsRoomISpyTaskDone(const std::string& roomName) const {
  return IsRoomListDone(roomName, &CRoomInfo::iSpyTasks);
}

// Closes the last group of that name by zeroing the count allDone tests; its entries are left as
// they are. False means that no group has the name.
bool CPersonage::CompleteInvTask(const std::string& taskName) {
  GroupList& tasks = m_InvestigationInfo.tasks;
  for (auto group = tasks.rbegin(); group != tasks.rend(); ++group) {
    if (group->GetName() == taskName) {
      group->openCount = 0;
      return true;
    }
  }
  return false;
}

// Affects every group of the name, whereas SetRoomTaskVisible stops after the last one. Hiding
// does not touch openCount, so a hidden task still has to be done.
void CPersonage::SetInvTaskVisible(const std::string& taskName, bool visible, bool moveToEnd) {
  setTasksVisible(m_InvestigationInfo.tasks, taskName, visible, moveToEnd, true);
}

void CPersonage::SetRoomTaskVisible(const std::string& roomName, const std::string& taskName, bool visible,
                                    bool moveToEnd) {
  CRoomInfo* record = FindRoomInfo(roomName, true);
  if (!record)
    return;
  setTasksVisible(record->tasks, taskName, visible, moveToEnd, false);
}

std::string CPersonage::ItemFilesOf(const CRoomBase& room) {
  return "'" + room.GetDataFolder() + "items.ini' and '" + room.GetInvestigationRoomFolder() + "items_ext.ini'";
}

void CPersonage::GenItemsListToFind(const std::string& roomName, CRoomInfo& record) {
  // Starts again from the list in the file, so repeated calls do not pile up groups. When the
  // rooms manager or the room is missing, names stay unresolved and no ISpy group is drawn.
  record.tasks = record.initialTasks;
  record.iSpyTasks.clear();
  CRoomsManager* rooms = m_Owner ? m_Owner->GetRoomsManager() : nullptr;
  if (!rooms || !rooms->HasRoom(roomName))
    return;
  const CSpyItemManager& items = rooms->GetRoom(roomName)->GetItemManager();
  for (CFindItemsGroup& group : record.tasks) {
    // What remains are groups that have a name but no entries: the name stands for an item or for
    // an ISpy group, and an item of that name goes first.
    if (group.name.empty() || !group.items.empty())
      continue;
    if (items.HasItem(group.name)) {
      group.AddItem(group.name, group.kind);
      group.name.clear(); // shown by its entry's name
    } else if (const CSpyItemManager::ItemList* members = items.GetISpyGroup(group.name)) {
      // Here the group keeps its name, and all its members become entries of the same kind.
      for (const CSpyItem* item : *members)
        group.AddItem(item->GetName(), group.kind);
    } else {
      // The group stays in the list without entries, which is why it counts as found; the three
      // messages tell which name to look for and in which files.
      a_log("CPersonage::GenItemsListToFind(). Room '%s', task '%s' - not found required item or ISpy group!",
            roomName.c_str(), group.name.c_str());
      a_log("CPersonage::GenItemsListToFind(). Not found ISpy group '%s' in room '%s'!", group.name.c_str(),
            roomName.c_str());
      a_log("CPersonage::GenItemsListToFind(). Task '%s' counts as found: %s name no such item or ISpy group",
            group.name.c_str(), ItemFilesOf(*rooms->GetRoom(roomName)).c_str());
    }
  }
  // Comes after the names are resolved, because the drawn groups are added to the same task list.
  // They stay at its end unless the shuffle below mixes them in.
  GenISpyTaskInRoom(roomName, record.iSpyItemsCount, true);
  if (record.shuffleTasks)
    ShuffleTasks(record.tasks);
}

// Moves up to count groups from the room's pool into both of its lists. The pool belongs to the
// manager and is kept by room, so a group drawn for one personage is gone for the others until the
// pool is rebuilt.
void CPersonage::GenISpyTaskInRoom(const std::string& roomName, std::uint32_t count, bool refillAllowed) {
  CRoomInfo* record = FindRoomInfo(roomName, true);
  if (!record)
    return;
  GroupList drawn;
  CPersonagesManager::ISpyPool* pool = m_Owner ? m_Owner->GetISpyPool(roomName) : nullptr;
  const std::int32_t diffLevel = std::clamp(record->iSpyDiffLevel, 0, kMaxISpyDiffLevel);
  bool refilled = false;
  // n grows only with a successful draw, so a pass that refills the pool is not counted.
  for (std::uint32_t n = 0; pool && n < count;) {
    // With difficulty 3 the remainder is 0 to 3 and the table gives 0, 1, 1 or 2, so level 1 comes
    // up about half the time. The table has six entries, so kMaxISpyDiffLevel must not go above 5.
    const std::int32_t level = kISpyDifficultyBuckets[a_rand() % (diffLevel + 1)];
    if (std::vector<CFindItemsGroup>* list = drawList(*pool, level)) {
      const auto index = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(a_rand()) % list->size());
      // The group is copied before it is erased, and the copy is reset so that it starts unfound.
      // Erasing it keeps the same group from being drawn twice.
      drawn.push_back(list->at(static_cast<std::size_t>(index)));
      drawn.back().Reset();
      list->erase(list->begin() + index);
      ++n;
      continue;
    }
    if (!refillAllowed)
      break;
    // One refill per call keeps the loop finite. With 5 wanted and a pool that only ever holds 3
    // groups, all 3 are drawn, the refill loses the same 3 again, and the call ends with 3 and a
    // warning.
    if (refilled) {
      a_log("%s(). Room: %s. Warning, scarce ISpy items!", "CPersonage::GenISpyTaskInRoom", roomName.c_str());
      break;
    }
    // The refill holds every group again: those this room already shows go once more.
    m_Owner->RebuildISpyPool(roomName);
    refilled = true;
    // Fetched again because the rebuild may have replaced the pool the old pointer refers to.
    pool = m_Owner->GetISpyPool(roomName);
    if (!pool) {
      a_log("%s(). Room: %s. Warning, scarce ISpy items!", "CPersonage::GenISpyTaskInRoom", roomName.c_str());
      break;
    }
    for (const GroupList* held : {&record->iSpyTasks, &drawn}) {
      for (const CFindItemsGroup& group : *held)
        removeFromPool(*pool, group.GetName());
    }
  }
  // Speaks up only if groups were wanted and the room has none at all; a count of 0 is a valid
  // wish for no ISpy task.
  if (count > 0 && drawn.empty() && record->iSpyTasks.empty()) {
    CRoomsManager* rooms = m_Owner ? m_Owner->GetRoomsManager() : nullptr;
    if (rooms && rooms->HasRoom(roomName))
      a_log("CPersonage::GenISpyTaskInRoom(). Room '%s' has no ISpy items to find (%s): its ISpy task is done at once",
            roomName.c_str(), ItemFilesOf(*rooms->GetRoom(roomName)).c_str());
  }
  ShuffleTasks(drawn);
  // Added to what is there, so a later call extends the task and does not replace it. Both lists
  // get the same groups in the same shuffled order.
  record->iSpyTasks.insert(record->iSpyTasks.end(), drawn.begin(), drawn.end());
  record->tasks.insert(record->tasks.end(), drawn.begin(), drawn.end());
}

// --- save ---

void CPersonage::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  // LoadSelf reads in this same order. Initial texts, scripts and scores are left out because they
  // come from the behaviour files, and the inventory goes through SaveChildren.
  payload.writeString(m_FocusedItem.item);
  payload.writeString(m_FocusedItem.room);
  WriteStringMap(payload, m_Properties);
  payload.writeInt32(static_cast<std::int32_t>(m_ItemInfos.size()));
  for (auto& [path, record] : m_ItemInfos) {
    payload.writeString(path.item);
    payload.writeString(path.room);
    record.SaveSelf(system, payload);
  }
  payload.writeInt32(static_cast<std::int32_t>(m_RoomInfos.size()));
  for (auto& [roomName, record] : m_RoomInfos) {
    payload.writeString(roomName);
    record.SaveSelf(system, payload);
  }
  m_InvestigationInfo.SaveSelf(system, payload);
}

void CPersonage::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  // Read into copies, kept only when the whole record reads.
  ItemPath focused;
  focused.item = payload.readString();
  focused.room = payload.readString();
  std::map<std::string, std::string> properties;
  ReadStringMap(payload, properties);

  // Begins with the present records because the save lacks their scripts and initial texts, so the
  // behaviour files must have been read before. A record the save does not mention stays as it is.
  ItemInfos items = m_ItemInfos;
  // The argument covers the strings in front of each record as well: two for an item (name and
  // room), one for a room below. It has to follow any change to what SaveSelf writes per entry.
  const std::int32_t itemCount = payload.readCount(2 + CItemInfo::kMinRecordBytes);
  for (std::int32_t i = 0; i < itemCount && !payload.failed(); ++i) {
    ItemPath path;
    path.item = payload.readString();
    path.room = payload.readString();
    if (!payload.failed())
      items[path].LoadSelf(system, payload);
  }
  RoomInfos rooms = m_RoomInfos;
  const std::int32_t roomCount = payload.readCount(1 + CRoomInfo::kMinRecordBytes);
  for (std::int32_t i = 0; i < roomCount && !payload.failed(); ++i) {
    const std::string roomName = payload.readString();
    if (!payload.failed())
      rooms[roomName].LoadSelf(system, payload);
  }
  CInvestigationInfo investigation = m_InvestigationInfo;
  if (!payload.failed())
    investigation.LoadSelf(system, payload);
  // One failed read anywhere drops all the copies, so old and restored records are not mixed.
  if (payload.failed())
    return;

  m_FocusedItem = std::move(focused);
  m_Properties = std::move(properties);
  m_ItemInfos = std::move(items);
  m_RoomInfos = std::move(rooms);
  m_InvestigationInfo = std::move(investigation);
}

// The inventory is an entity of its own, so it is not covered by the all-or-nothing rule of
// LoadSelf.
void CPersonage::SaveChildren(SaveLoadSystem& system) { system.SaveEntity(m_Inventory); }

void CPersonage::LoadChildren(SaveLoadSystem& system) { system.LoadEntity(m_Inventory); }

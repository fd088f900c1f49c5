// The base room's hints, messages, sounds and automatic picks.
#include "game/CResManager.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"

#include <algorithm>

namespace {

// The lists, best first.
enum HintList : int { kNeeded = 0, kToUse = 1, kDoors = 2 };
constexpr const char* kHintSound = "show_hint";

// An entry of OneClickItems or ExcludeItems ("personage:item", or a bare item for everyone)
// that applies to the personage; its item name, else "".
std::string EntryItemFor(const std::string& entry, const std::string& personage) {
  // A colon at position 0 names nobody, so ":lamp" applies to everyone just like "lamp". For the
  // personage "anna", "anna:lamp" gives "lamp" and "boris:lamp" gives "", which callers skip.
  const std::size_t colon = entry.find(':');
  if (colon == std::string::npos)
    return entry;
  if (colon != 0 && entry.compare(0, colon, personage) != 0)
    return std::string();
  return entry.substr(colon + 1);
}

} // namespace

void CRoomBase::ShowMessage(const std::string& textKey) {
  if (!textKey.empty() && m_Dialogs)
    m_Dialogs->ShowMessage(textKey, m_Name, true);
}

bool CRoomBase::HasHints() {
  // While a hinted item is still held here no further hint is offered, even when the lists have
  // entries.
  if (!m_HintedItems.empty())
    return false;
  return std::any_of(m_HintLists.begin(), m_HintLists.end(), [](const auto& list) { return !list.empty(); });
}

void CRoomBase::ShowHint() {
  // Without this check two empty rounds would also forget the hinted names for nothing.
  if (std::all_of(m_HintLists.begin(), m_HintLists.end(), [](const auto& list) { return list.empty(); }))
    return;
  // Twice at most: once every candidate was hinted, the names are forgotten and the best
  // list offers all of its names again.
  for (int round = 0; round < 2; ++round) {
    // A later list gets its turn only when each name of the lists before it has been hinted, so a
    // needed item goes before a usable one and a door comes last.
    for (const auto& list : m_HintLists) {
      std::vector<const std::string*> candidates;
      for (const std::string& name : list)
        if (m_HintedNames.count(name) == 0)
          candidates.push_back(&name);
      // The check also keeps the size from being zero in the modulo below.
      if (!candidates.empty()) {
        const std::string chosen = *candidates[static_cast<std::size_t>(a_rand()) % candidates.size()];
        ShowHintForItem(chosen);
        return;
      }
    }
    // At least one list has an entry, so with the names forgotten the second round is sure to find
    // a candidate.
    m_HintedNames.clear();
  }
}

void CRoomBase::ShowHintForItem(const std::string& itemName) {
  if (m_State != kActive)
    return;
  CSpyItem* item = m_ItemManager.GetItem(itemName);
  if (!item)
    return;
  // The name is remembered only after the room and item checks, so a hint that could not be shown
  // stays a candidate.
  m_HintedNames.insert(itemName);
  // The value is the age of the hint in seconds, which Render turns into the ring's alpha and
  // angle. Hinting the same item again restarts it from 0.
  m_HintedItems[item] = 0.f;
  item->SetFlashMode(kFlashRapid);
  if (aSound* sound = GetSound(kHintSound))
    sound->Play(false, false);
}

void CRoomBase::StopHintForItem(CSpyItem* item) {
  A_HARD_ASSERT_AT(item, __FILE__, __LINE__);
  const auto hinted = m_HintedItems.find(item);
  // An item without a running hint is left alone, so its flash mode is not touched.
  if (hinted == m_HintedItems.end())
    return;
  item->SetFlashMode(kFlashNone);
  m_HintedItems.erase(hinted);
}

// Rebuilds the three lists from scratch: open tasks first, then each item's own state, then the
// one-click entries. The exclusions come last, so they override all three sources. Without a
// personage the lists stay empty.
void CRoomBase::UpdateHintLists() {
  for (auto& list : m_HintLists)
    list.clear();
  if (!m_Personage)
    return;
  const CPersonage::RoomInfos& rooms = m_Personage->GetRoomInfos();
  const auto record = rooms.find(m_Name);
  if (record != rooms.end())
    CollectTaskHints(record->second.tasks, GetHintFlag(kHintsForRoomTaskQuestItems),
                     GetHintFlag(kHintsForRoomTaskUseItems), GetHintFlag(kHintsForRoomTaskClickItems));
  CollectTaskHints(m_Personage->GetInvestigationInfo().tasks, GetHintFlag(kHintsForInvTaskQuestItems),
                   GetHintFlag(kHintsForInvTaskUseItems), GetHintFlag(kHintsForInvTaskClickItems));
  for (const auto& item : m_ItemManager.GetItems()) {
    // Adding 0.5 before truncating rounds the width, so an item of 0.4 pixels counts as 0 and is
    // skipped, while one of 0.5 counts as 1 and may be hinted.
    if (!item->IsVisible() || a_truncTo<std::int16_t>(item->GetScaledWidth() / m_Zoom.x + 0.5f) == 0)
      continue;
    const int list = HintListOfItem(*item);
    if (list >= 0)
      m_HintLists[static_cast<std::size_t>(list)].push_back(item->GetName());
  }
  CollectOneClickHints();
  TidyHintLists();
}

// Gives the index of the list an item belongs to by its own state, or -1 for none. The first
// matching case decides, and m_Personage must be set, which UpdateHintLists checks before its
// loop.
int CRoomBase::HintListOfItem(CSpyItem& item) const {
  const ItemPath path = item.GetItemPath();
  // A locked item is worth a hint only when the personage already carries the item that opens it
  // and may apply it. It never falls through to the cases below.
  if (item.IsLocked()) {
    const std::string used = item.GetUsedItem();
    const bool opens = GetHintFlag(kHintsForLockedItems) && !used.empty() &&
                       m_Personage->GetInventory().HasItem(used) && m_Personage->CanApplyItemTo(used, path);
    return opens ? kToUse : -1;
  }
  if (GetHintFlag(kHintsForQuestItems) && m_Personage->IsItemNeeded(path))
    return kNeeded;
  // A door ends here either way, so it cannot reach the click-use case and land among the items to
  // use.
  if (AsDoor(&item))
    return GetHintFlag(kHintsForMagicStarsDoors) && item.IsMagicStarsShown() && m_Personage->IsItemUseToOneself(path)
               ? kDoors
               : -1;
  return GetHintFlag(kHintsForClickUseItems) && m_Personage->GetItemState(path) == 0 &&
                 m_Personage->IsItemUseToOneself(path)
             ? kToUse
             : -1;
}

void CRoomBase::CollectOneClickHints() {
  const std::string personage = m_Personage->GetName();
  for (const std::string& entry : m_OneClickItems) {
    const std::string name = EntryItemFor(entry, personage);
    if (name.empty() || !m_ItemManager.HasItem(name))
      continue;
    const ItemPath path(m_Name, name);
    // Only an item the personage has a record of and has not examined yet is offered, so the hint
    // goes away after the first examination.
    if (m_Personage->GetItemInfos().count(path) != 0 && m_Personage->GetItemExamineCount(path) == 0)
      m_HintLists[kToUse].push_back(name);
  }
}

void CRoomBase::TidyHintLists() {
  const std::string personage = m_Personage->GetName();
  // std::unique drops a repeat only where it directly follows its twin: lamp, lamp, key becomes
  // lamp, key. The order of the names is kept.
  for (auto& list : m_HintLists)
    list.erase(std::unique(list.begin(), list.end()), list.end());
  for (const std::string& entry : m_ExcludeItems) {
    const std::string name = EntryItemFor(entry, personage);
    if (name.empty())
      continue;
    for (auto& list : m_HintLists)
      list.erase(std::remove(list.begin(), list.end(), name), list.end());
  }
}

void CRoomBase::CollectTaskHints(const std::vector<CFindItemsGroup>& taskGroups, bool pick, bool use, bool click) {
  // With all three kinds switched off no entry could be added, so the walk is skipped.
  if (!pick && !use && !click)
    return;
  for (const CFindItemsGroup& group : taskGroups) {
    if (group.openCount == 0 || !group.visible)
      continue;
    for (const CFindItem& entry : group.items) {
      // Tasks may name items that this room does not have; the check comes before the lookup and
      // its use below.
      if (!m_ItemManager.HasItem(entry.name))
        continue;
      const CSpyItem* item = m_ItemManager.GetItem(entry.name);
      if (entry.IsCompleted() || !item->IsVisible() || item->IsDisabled())
        continue;
      // Items to pick go to the best list, items to click or use to the second. An entry whose
      // kind is switched off matches neither branch and is dropped.
      if (entry.kind == CFindItem::kPick && pick)
        m_HintLists[kNeeded].push_back(entry.name);
      else if ((entry.kind == CFindItem::kClick && click) || (entry.kind == CFindItem::kUse && use))
        m_HintLists[kToUse].push_back(entry.name);
    }
  }
}

// Picks at most one item per call: the first auto-pick item the personage needs ends the walk, and
// the result of PickItem is returned even when it is false.
bool CRoomBase::AutoClickItems() {
  if (m_State != kActive)
    return false;
  for (const auto& item : m_ItemManager.GetItems()) {
    if (!item->CanAutoPick())
      continue;
    if (!m_Personage)
      return false;
    // The focus moves to each auto-pick item tried, and stays on the last one when none is needed.
    m_Personage->SetFocusedItem(item->GetName());
    if (m_Personage->IsItemNeeded(item->GetItemPath()))
      return PickItem(item.get(), false);
  }
  return false;
}

void CRoomBase::ProcessAutoPickItems() {
  // Taken first: finishing a pick may start another's bookkeeping, never this list's.
  std::vector<PickAnimation> picks;
  // The swap leaves the member list empty, and every running pick is finished at once whatever its
  // phase.
  picks.swap(m_PickAnimations);
  for (const auto& [item, phase] : picks)
    if (FinishPick(item))
      PutPickedItemToInventory();
}

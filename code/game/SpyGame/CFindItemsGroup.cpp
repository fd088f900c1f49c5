/*
 * Runs a find task as a list of items with a count of those still open. Marking an item lowers the
 * count once, when the item becomes complete, and Reset restores it from the list's size. Loading
 * builds a copy and replaces the live data only after the whole record has been read.
 */
#include "game/SpyGame/CFindItemsGroup.h"

#include "game/SaveLoadEntity.h"

#include <utility>

CFindItemsGroup::CFindItemsGroup(const std::string& name, std::int32_t kind, bool initialVisible)
    : name(name), kind(kind), initialVisible(initialVisible), visible(initialVisible) {
  AddItem(name, kind);
}

void CFindItemsGroup::AddItem(const std::string& itemName, std::int32_t kind) {
  items.emplace_back(itemName, kind);
  ++openCount;
}

const std::string& CFindItemsGroup::GetName() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string none;
  if (!name.empty())
    return name;
  return items.empty() ? none : items.front().name;
}

CFindItem* CFindItemsGroup::FindItem(const std::string& itemName) {
  for (auto entry = items.rbegin(); entry != items.rend(); ++entry)
    if (entry->name == itemName)
      return &*entry;
  return nullptr;
}

// A flag that is not the one asked for is kept but does not count. For an open kUse item,
// MarkPicked sets picked and returns false; MarkUsed then lowers openCount from 1 to 0 and returns
// true. The first test keeps a repeated mark from lowering it again.
bool CFindItemsGroup::Mark(const std::string& itemName, std::int32_t action) {
  CFindItem* entry = FindItem(itemName);
  if (!entry || entry->IsCompleted())
    return false;
  entry->SetFlag(action);
  if (!entry->IsCompleted())
    return false;
  --openCount;
  return true;
}

void CFindItemsGroup::Reset() {
  for (CFindItem& entry : items)
    entry.Reset();
  openCount = static_cast<std::int16_t>(items.size());
  visible = initialVisible;
}

void CFindItemsGroup::SaveToBuffer(SaveLoadSystem& system, SaveWriter& out) const {
  out.writeString(name);
  out.writeInt16(openCount);
  out.writeBool(visible);
  out.writeInt32(static_cast<std::int32_t>(items.size()));
  for (const CFindItem& entry : items)
    entry.SaveToBuffer(system, out);
}

void CFindItemsGroup::LoadFromBuffer(SaveLoadSystem& system, SaveReader& in) {
  // Starting from a copy carries over kind and initialVisible, which the record lacks.
  CFindItemsGroup loaded = *this;
  loaded.name = in.readString();
  loaded.openCount = in.readInt16();
  loaded.visible = in.readBool();
  const std::int32_t count = in.readCount(CFindItem::kMinRecordBytes);
  if (in.failed())
    return;
  // Entries left from the copy do no harm, as each reads all its fields anew.
  loaded.items.resize(static_cast<std::size_t>(count));
  for (CFindItem& entry : loaded.items)
    entry.LoadFromBuffer(system, in);
  if (!in.failed())
    *this = std::move(loaded);
}

void CFindItemsGroup::SaveList(SaveLoadSystem& system, SaveWriter& out, const std::vector<CFindItemsGroup>& groups) {
  out.writeInt32(static_cast<std::int32_t>(groups.size()));
  for (const CFindItemsGroup& group : groups)
    group.SaveToBuffer(system, out);
}

bool CFindItemsGroup::LoadList(SaveLoadSystem& system, SaveReader& in, std::vector<CFindItemsGroup>& groups) {
  const std::int32_t count = in.readCount(kMinRecordBytes);
  if (in.failed())
    return false;
  // With 3 groups held and 5 in the record, the first 3 keep their kind and initial visibility and
  // 2 start from defaults; with 2 in the record the third is dropped.
  std::vector<CFindItemsGroup> loaded = groups;
  loaded.resize(static_cast<std::size_t>(count));
  for (CFindItemsGroup& group : loaded) {
    group.LoadFromBuffer(system, in);
    if (in.failed())
      return false;
  }
  groups = std::move(loaded);
  return true;
}

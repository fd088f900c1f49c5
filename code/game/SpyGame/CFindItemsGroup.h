#pragma once
// A find task: one line of a personage's task lists, a named group of items the player must
// pick, click, use or apply. The task is done when its open count is 0. The personages mark
// its entries, the game panel draws it, rooms take hint targets from its open entries; all
// of them read and write the fields directly. It has no save key: its record, and the lists
// of groups, live inside other entities' payloads.
#include "game/SpyGame/CFindItem.h"

#include <cstdint>
#include <string>
#include <vector>

class CFindItemsGroup {
public:
  // Name NUL, open count, visibility, entry count: the least bytes of a record.
  static constexpr std::size_t kMinRecordBytes = 1 + 2 + 1 + 4;

  CFindItemsGroup() = default;
  // A group of one entry with the group's own name and kind (open count 1).
  CFindItemsGroup(const std::string& name, std::int32_t kind, bool initialVisible);

  // Appends an entry without flags; open count + 1.
  void AddItem(const std::string& itemName, std::int32_t kind);
  // The name, or when empty the first entry's name; "" without entries.
  const std::string& GetName() const;
  bool IsSameGroup(const CFindItemsGroup& other) const { return GetName() == other.GetName(); }
  // The last entry of exactly that name, complete or not; null when there is none.
  CFindItem* FindItem(const std::string& itemName);
  // Each sets the flag of its action on the entry of that name. True only when this
  // completes the entry (open count - 1); an entry complete already changes nothing.
  bool MarkPicked(const std::string& itemName) { return Mark(itemName, CFindItem::kPick); }
  bool MarkClicked(const std::string& itemName) { return Mark(itemName, CFindItem::kClick); }
  bool MarkUsed(const std::string& itemName) { return Mark(itemName, CFindItem::kUse); }
  bool MarkApplied(const std::string& itemName) { return Mark(itemName, CFindItem::kApply); }
  // No flags on any entry, every entry open, the initial visibility.
  void Reset();

  // Name and NUL, int16 open count, visibility byte, int32 entry count, the entries.
  void SaveToBuffer(SaveLoadSystem& system, SaveWriter& out) const;
  // Kind and initial visibility are not in the record and stay. The entry count is bounded
  // by the rest of the payload before the entries are resized; a damaged record fails the
  // reader and leaves the group as it was.
  void LoadFromBuffer(SaveLoadSystem& system, SaveReader& in);

  // A list of groups: an int32 count, then each group's record.
  static void SaveList(SaveLoadSystem& system, SaveWriter& out, const std::vector<CFindItemsGroup>& groups);
  // The list is resized to the count (new groups default) and each group loaded in place,
  // so a group keeps the initial visibility of the one that held its position. A damaged
  // list fails the reader and leaves the list as it was: false.
  static bool LoadList(SaveLoadSystem& system, SaveReader& in, std::vector<CFindItemsGroup>& groups);

  std::string name;
  std::int32_t kind = CFindItem::kPick; // what its entries are generated with
  std::vector<CFindItem> items;
  std::int16_t openCount = 0;
  bool initialVisible = true;
  bool visible = true;

private:
  bool Mark(const std::string& itemName, std::int32_t action);
};

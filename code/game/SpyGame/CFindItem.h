#pragma once
// One item of a find task: the item's name, the action the task asks for and the actions
// already reported. It has no save key: its record lives inside its group's.
#include <cstdint>
#include <string>
#include <utility>

class SaveLoadSystem;
class SaveReader;
class SaveWriter;

class CFindItem {
public:
  // The actions, as the kind asks for them and as the marks report them.
  enum Kind : std::int32_t { kPick = 1, kClick = 2, kUse = 4, kApply = 8 };
  // Name NUL, kind, four flags: the least bytes of a record.
  static constexpr std::size_t kMinRecordBytes = 1 + 4 + 4;

  CFindItem() = default;
  CFindItem(std::string name, std::int32_t kind) : name(std::move(name)), kind(kind) {}

  // The flag of its kind is set; an entry of any other kind is never complete.
  bool IsCompleted() const;
  // Clears the four flags.
  void Reset();
  // Sets the flag of that action; false for anything but the four kinds.
  bool SetFlag(std::int32_t action);

  // Name and NUL, int32 kind, then picked, clicked, used and applied as single bytes.
  void SaveToBuffer(SaveLoadSystem& system, SaveWriter& out) const;
  // A flag byte is set when it is not 0. A cut record fails the reader; the entry then holds
  // whatever was read.
  void LoadFromBuffer(SaveLoadSystem& system, SaveReader& in);

  std::string name;
  std::int32_t kind = kPick;
  bool picked = false;
  bool clicked = false;
  bool used = false;
  bool applied = false;
};

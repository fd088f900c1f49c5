#pragma once
// The small languages of a personage's behaviour files, as values split into tokens at every
// comma and space: item scripts ([@personage:][#room:][$item:]type:value), state changes
// ([@personage:]type:value) and task lists (name, *hidden, name[count]). The parsers only
// read; CPersonage logs what they reject and runs what they produce.
#include "game/SpyGame/CFindItemsGroup.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "kernel/a_rand.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One element of ChangeItemInfoAtUse or ChangeItemInfoAtPick. An empty personage is the one
// running the script, "ALL" every personage; an empty item or room part is the runner's
// focused item or current room.
struct ItemScriptEntry {
  std::string personage;
  ItemPath path;
  std::string type;
  std::string value;
};

// One element of ChangeStateAtUse; kept with the item's record, read by nothing.
struct StateChangeEntry {
  std::string personage;
  std::string type;
  std::string value;
};

// The tokens of a script or task-list value: split at every comma and space, none empty.
std::vector<std::string> SplitScriptTokens(const std::string& value);

// Each marker is looked for at or after the position the previous field left; a marker
// without a colon after it takes the rest of the token and sends the search back to the
// token's start. The value "CLS" reads as empty. False when no colon ends a type: the entry
// is still filled, with an empty type.
bool ParseItemScriptToken(const std::string& token, ItemScriptEntry& entry);
// The same for a state change; without a type the value starts where the type would have.
bool ParseStateChangeToken(const std::string& token, StateChangeEntry& entry);

// Entries one "name[count]" token may ask for: the group's open count is 16 bits wide.
constexpr int kMaxTaskEntries = 32767;

// Appends the groups of one task-list value, each of the kind. A leading "*" hides the task
// until shown. "name[n]" is one group named name with the entries name_1 .. name_n (n as by
// atoi; 0 or none: nothing). Any other token is, in the investigation list, an unnamed group
// of one entry; in a room list, a group named by the token without entries, resolved against
// the room's items when the room's task list is built. A token whose count passes
// kMaxTaskEntries appends nothing and is returned in rejected.
void AppendTaskGroups(const std::string& value, std::int32_t kind, bool roomList,
                      std::vector<CFindItemsGroup>& groups, std::vector<std::string>& rejected);

// The name has the pattern's length and equals it wherever the pattern has no "?".
bool MatchesItemPattern(const std::string& pattern, const std::string& name);

// A number from rand() covering 0..range-1: 15 bits, and 15 more shifted in while the range
// needs them.
std::uint64_t RandomForRange(std::uint64_t range);

// The task lists' shuffle: for k from 1 to n - 1, element k changes places with the element
// at RandomForRange(k + 1) modulo (k + 1). A fixed seed gives a fixed order.
template <class T> void ShuffleTasks(std::vector<T>& elements) {
  for (std::size_t k = 1; k < elements.size(); ++k) {
    const std::size_t other = static_cast<std::size_t>(RandomForRange(k + 1) % (k + 1));
    if (other != k)
      std::swap(elements[k], elements[other]);
  }
}

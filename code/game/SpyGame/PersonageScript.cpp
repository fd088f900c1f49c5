/*
 * Turns the text of script and task-list values into plain structures. A value is first split into
 * tokens; each script token is then consumed from left to right by a shared position that every
 * helper moves past what it took. Task tokens become groups directly, and the matching and random
 * helpers at the end stand on their own.
 */
#include "game/SpyGame/PersonageScript.h"

#include "util/aOptionsFile.h"

#include <cstdlib>

namespace {

constexpr const char* kEmptyValue = "CLS";

// The field after a marker, up to the next colon, and where the search goes on: past that
// colon, or back to the token's start when there is none.
void takeMarkedField(const std::string& token, char marker, std::size_t& position, std::string& field) {
  // A missing marker leaves both field and position alone, which is what makes each part optional.
  const std::size_t at = token.find(marker, position);
  if (at == std::string::npos)
    return;
  const std::size_t colon = token.find(':', at + 1);
  if (colon == std::string::npos) {
    field = token.substr(at + 1);
    position = 0;
    return;
  }
  field = token.substr(at + 1, colon - at - 1);
  position = colon + 1;
}

// Type up to the next colon and the value after it; false (type empty, value from the same
// position) without a colon.
bool takeTypeAndValue(const std::string& token, std::size_t position, std::string& type, std::string& value) {
  const std::size_t colon = token.find(':', position);
  const bool found = colon != std::string::npos;
  if (found) {
    type = token.substr(position, colon - position);
    position = colon + 1;
  }
  value = token.substr(position);
  return found;
}

} // namespace

std::vector<std::string> SplitScriptTokens(const std::string& value) {
  std::vector<std::string> tokens;
  aOptionsFile::splitList(value, tokens);
  return tokens;
}

bool ParseItemScriptToken(const std::string& token, ItemScriptEntry& entry) {
  entry = ItemScriptEntry{};
  std::size_t position = 0;
  // For "@ALL:#hall:$key:state:1" the position goes 0, 5, 11, 16, and the rest splits into type
  // "state" and value "1". The calls follow the written order of the parts: in "$key:#hall:" the
  // search for "$" starts after the room and finds nothing.
  takeMarkedField(token, '@', position, entry.personage);
  takeMarkedField(token, '#', position, entry.path.room);
  takeMarkedField(token, '$', position, entry.path.item);
  const bool typed = takeTypeAndValue(token, position, entry.type, entry.value);
  if (entry.value == kEmptyValue)
    entry.value.clear();
  return typed;
}

bool ParseStateChangeToken(const std::string& token, StateChangeEntry& entry) {
  entry = StateChangeEntry{};
  std::size_t position = 0;
  takeMarkedField(token, '@', position, entry.personage);
  return takeTypeAndValue(token, position, entry.type, entry.value);
}

void AppendTaskGroups(const std::string& value, std::int32_t kind, bool roomList,
                      std::vector<CFindItemsGroup>& groups, std::vector<std::string>& rejected) {
  for (std::string token : SplitScriptTokens(value)) {
    // Kept with its star, so a rejected token is reported as it was written.
    const std::string written = token;
    // front() needs a token that is not empty, which the splitting provides.
    const bool hidden = token.front() == '*';
    if (hidden)
      token.erase(0, 1);
    CFindItemsGroup group;
    group.kind = kind;
    group.initialVisible = group.visible = !hidden;

    const std::size_t open = token.rfind('[');
    if (open != std::string::npos && !token.empty() && token.back() == ']') {
      const long count = std::strtol(token.c_str() + open + 1, nullptr, 10); // clamped, unlike atol
      if (count > kMaxTaskEntries) {
        rejected.push_back(written);
        continue;
      }
      if (count <= 0)
        continue;
      group.name = token.substr(0, open);
      // "*cup[3]" gives a hidden group "cup" with the entries cup_1, cup_2 and cup_3.
      for (long index = 1; index <= count; ++index)
        group.AddItem(group.name + "_" + std::to_string(index), kind);
    } else if (roomList) {
      group.name = token;
    } else {
      group.AddItem(token, kind);
    }
    groups.push_back(std::move(group));
  }
}

bool MatchesItemPattern(const std::string& pattern, const std::string& name) {
  // A "?" stands for exactly one character: "cup_?" matches cup_1 but not cup_10.
  if (pattern.size() != name.size())
    return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i])
      return false;
  }
  return true;
}

std::uint64_t RandomForRange(std::uint64_t range) {
  std::uint64_t value = static_cast<std::uint64_t>(a_rand());
  // span is the largest value drawn so far. A range of 100 needs one draw, while 40000 exceeds 15
  // bits and takes a second. The 48-bit limit ends the loop before the shifts can overflow 64
  // bits. The result is not reduced to the range; ShuffleTasks takes the modulo itself.
  for (std::uint64_t span = A_RAND_MAX; span < range && span < (std::uint64_t{1} << 48); span = span << 15 | A_RAND_MAX)
    value = value << 15 | static_cast<std::uint64_t>(a_rand());
  return value;
}

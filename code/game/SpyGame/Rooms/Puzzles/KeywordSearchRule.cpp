/*
 * Reads a search rule from a room's options and texts, and judges typed words against it. Read
 * fills the groups and picks at most one mode; Evaluate flattens the groups into one keyword list,
 * marks the words that were typed, and then counts complete groups as the mode asks. The marks
 * live only inside one Evaluate call, so each search starts afresh.
 */
#include "game/SpyGame/Rooms/Puzzles/KeywordSearchRule.h"

#include "game/SpyGame/Rooms/KitText.h"
#include "kernel/a_types.h"
#include "util/aLocaleServer.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstddef>

namespace {

// Settings of the section "SEARCH".
const std::string kKeywordSection = "SEARCH";
const std::string kGroupPrefixKey = "gname";
const std::string kAllKey = "mustbeall";
const std::string kAnyCountKey = "mustbeanycount";
const std::string kFirstCountKey = "mustbefirstcount";
constexpr unsigned kKeywordCodePage = 0;

struct Keyword {
  std::string word; // lower case
  bool used = false;
};

} // namespace

void KeywordSearchRule::Read(aOptionsFile& options, const std::string& roomName, const aLocaleServer& texts) {
  *this = KeywordSearchRule{};
  if (!options.selectSection(kKeywordSection))
    return;
  const std::string prefix = options.getValue(kGroupPrefixKey);
  // Numbering starts at 1 and a gap ends the list: with texts 1, 2 and 4, only the first two
  // become groups.
  for (int n = 1;; ++n) {
    const std::u16string* text = texts.findText(prefix + a_intToStr(n), roomName);
    if (!text)
      break;
    groups.push_back(a_toNarrow(*text, kKeywordCodePage));
  }
  // The modes are tried in a fixed order, all, any count, first count, and the first one present
  // wins. Only the value 1 turns on the first of them, while the other two need just their key.
  mustBeAll = options.getIntValue(kAllKey) == 1;
  if (mustBeAll)
    return;
  if (options.hasKey(kAnyCountKey)) {
    mustBeAnyCount = true;
    requiredCount = options.getInt(kAnyCountKey, 0);
  } else if (options.hasKey(kFirstCountKey)) {
    mustBeFirstCount = true;
    requiredCount = options.getInt(kFirstCountKey, 0);
  }
}

bool KeywordSearchRule::Evaluate(const std::vector<std::string>& typedTexts, bool markAllOccurrences,
                                 std::uint16_t& completed) const {
  completed = 0;
  // One keyword list over all groups; each group owns the run [groupStart[g], groupStart[g + 1]).
  std::vector<Keyword> keywords;
  // Groups "a,b" and "c" give the keywords a, b, c and the starts 0, 2, 3. The last start, added
  // after the loop, closes the final group's run.
  std::vector<std::size_t> groupStart;
  std::vector<std::string> pieces;
  for (const std::string& group : groups) {
    groupStart.push_back(keywords.size());
    pieces.clear();
    SplitStringList(pieces, group);
    for (const std::string& piece : pieces)
      keywords.push_back(Keyword{a_toLower(piece), false});
  }
  groupStart.push_back(keywords.size());

  std::vector<std::string> tokens;
  for (const std::string& text : typedTexts) {
    tokens.clear();
    SplitStringList(tokens, text);
    for (const std::string& token : tokens) {
      if (keywords.empty())
        continue;
      const std::string lower = a_toLower(token);
      bool matched = false;
      for (Keyword& keyword : keywords) {
        if (keyword.word != lower)
          continue;
        keyword.used = true;
        matched = true;
        // Stopping here means that a word listed in two groups is marked only in the earlier one,
        // however often it is typed.
        if (!markAllOccurrences)
          break;
      }
      if (!matched)
        return false;
    }
  }

  std::vector<bool> complete;
  // A group whose run is empty counts as complete, because all_of is true for an empty range.
  for (std::size_t g = 0; g < groups.size(); ++g)
    complete.push_back(std::all_of(keywords.begin() + static_cast<std::ptrdiff_t>(groupStart[g]),
                                   keywords.begin() + static_cast<std::ptrdiff_t>(groupStart[g + 1]),
                                   [](const Keyword& keyword) { return keyword.used; }));
  // Counts of the data's groups, held to the 16 bits they are kept in.
  const auto completeCount =
      a_truncTo<std::uint16_t>(static_cast<double>(std::count(complete.begin(), complete.end(), true)));
  if (mustBeAll) {
    completed = completeCount;
    return completeCount == groups.size();
  }
  if (mustBeAnyCount) {
    completed = completeCount;
    // A requiredCount of 0 or less is met by any count.
    return completed >= requiredCount;
  }
  if (mustBeFirstCount) {
    // The position of the first incomplete group is the length of the leading run: true, true,
    // false, true gives 2. When none is incomplete, find returns the end and the result is the
    // group count.
    completed = a_truncTo<std::uint16_t>(
        static_cast<double>(std::find(complete.begin(), complete.end(), false) - complete.begin()));
    return completed >= requiredCount;
  }
  return false;
}

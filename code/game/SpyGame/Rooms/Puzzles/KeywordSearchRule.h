#pragma once
// The search rule of the archive terminals: numbered keyword groups from the room's texts and
// a mode that says how many of them the typed words must complete. The rule holds no state of
// play; the terminals read it again at every after-load set-up and never save it.
#include <cstdint>
#include <string>
#include <vector>

class aLocaleServer;
class aOptionsFile;

struct KeywordSearchRule {
  // Each text lists its keywords separated by commas and blanks; group 1 first.
  std::vector<std::string> groups;
  // At most one mode is set; with none the rule never succeeds.
  bool mustBeAll = false;        // every group complete
  bool mustBeAnyCount = false;   // at least requiredCount groups complete, any of them
  bool mustBeFirstCount = false; // the first requiredCount groups complete
  std::int32_t requiredCount = 0;

  // Empties the rule, then fills it from the section "SEARCH" of the room's extension
  // options: the groups are the room's texts (section roomName) "<gname>1", "<gname>2", ...
  // up to the first missing one, narrowed to the ANSI code page. Without the section the rule
  // stays empty.
  void Read(aOptionsFile& options, const std::string& roomName, const aLocaleServer& texts);

  // Every typed word (the texts split at commas and blanks) must equal a keyword, ignoring
  // case; the first word that equals none ends the search with nothing completed. A word marks
  // the first equal keyword, or with markAllOccurrences every equal one; a group is complete
  // when all its keywords are marked. completed receives the complete groups (the leading run
  // of them for mustBeFirstCount). With no keyword at all the words are not compared.
  bool Evaluate(const std::vector<std::string>& typedTexts, bool markAllOccurrences, std::uint16_t& completed) const;
};

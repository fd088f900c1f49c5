#pragma once
// The demo's cases for the tests that check them: the cases the investigations list plays, in
// its order, then every other case folder (one with an "_investigation.ini") in name order, so
// a case that the list does not play yet is checked all the same.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::string> DemoCases(const std::filesystem::path& investigations) {
  std::vector<std::string> cases;
  std::ifstream list(investigations / "_investigations.list");
  for (std::string line; std::getline(list, line);) {
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == ' '; }), line.end());
    if (line.rfind("\xEF\xBB\xBF", 0) == 0)
      line.erase(0, 3);
    if (!line.empty())
      cases.push_back(line);
  }
  std::vector<std::string> unlisted;
  for (const auto& entry : std::filesystem::directory_iterator(investigations)) {
    const std::string name = entry.path().filename().string();
    if (std::filesystem::exists(entry.path() / "_investigation.ini") &&
        std::find(cases.begin(), cases.end(), name) == cases.end())
      unlisted.push_back(name);
  }
  std::sort(unlisted.begin(), unlisted.end());
  cases.insert(cases.end(), unlisted.begin(), unlisted.end());
  return cases;
}

} // namespace test

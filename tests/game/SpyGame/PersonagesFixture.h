#pragma once
// Personages made by a manager whose hidden-object pools the test fills: Maren and Brynn of
// a case whose behaviour files the test writes under "data:Case/". A refill of a room's pool
// copies the test's refill for the room, or removes the pool when the test gave none.
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "util/aOptionsFile.h"

#include <map>
#include <string>
#include <vector>

namespace test {

class PoolPersonages : public CPersonagesManager {
public:
  ISpyPool* GetISpyPool(const std::string& roomName) override {
    const auto found = pools.find(roomName);
    return found == pools.end() ? nullptr : &found->second;
  }
  void RebuildISpyPool(const std::string& roomName) override {
    ++rebuilds;
    const auto refill = refills.find(roomName);
    if (refill == refills.end())
      pools.erase(roomName);
    else
      pools[roomName] = refill->second;
  }

  std::map<std::string, ISpyPool> pools;
  std::map<std::string, ISpyPool> refills;
  int rebuilds = 0;
};

// Groups of one entry each, named like the entry (as the pools hold lone hidden objects).
inline std::vector<CFindItemsGroup> loneGroups(const std::vector<std::string>& names) {
  std::vector<CFindItemsGroup> groups;
  for (const std::string& name : names)
    groups.emplace_back(name, CFindItem::kPick, true);
  return groups;
}

// The display names of a list of groups, in order.
inline std::vector<std::string> namesOf(const std::vector<CFindItemsGroup>& groups) {
  std::vector<std::string> names;
  for (const CFindItemsGroup& group : groups)
    names.push_back(group.GetName());
  return names;
}

// Maren and Brynn, owned by a manager over the rooms given (none by default).
class Personages {
public:
  explicit Personages(CRoomsManager* rooms = nullptr) {
    aOptionsFile ini;
    ini.loadText("[Personages]\nPersonagesList=Maren,Brynn\nStartPersonages=Maren\n", "case");
    manager.CreatePersonages(ini, nullptr, rooms);
  }
  CPersonage& maren() { return *manager.FindPersonage("Maren"); }
  CPersonage& brynn() { return *manager.FindPersonage("Brynn"); }

  PoolPersonages manager;
};

} // namespace test

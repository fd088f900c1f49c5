#pragma once
// The Victorian street on small rooms of its own files: the street "QuenbysVictorian" and one
// house close-up "WetPaintH2743" (a plain room), each holding some of the notepad's I-spy
// items, and the personage's notepad filled with one group per item.
#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CFindItem.h"
#include "game/SpyGame/Rooms/Puzzles/CQuenbysVictorian.h"

#include <string>
#include <vector>

namespace test {

class VictorianStreetFixture : public PuzzleRoomFixture {
protected:
  static constexpr const char* kStreet = "QuenbysVictorian";
  static constexpr const char* kHouse = "WetPaintH2743";

  // One item of the street or the house: its name and whether it stands in the street.
  struct StreetItem {
    std::string name;
    bool inStreet = true;
  };

  // The street's files: its items, the steps "#N_STEPS_2743", a plain door "GATE" and the sign.
  static PuzzleFiles StreetFiles(const std::vector<StreetItem>& items, bool withSign) {
    PuzzleFiles files;
    files.className = "QuenbysVictorian";
    files.roomIni = "RoomSize=600 450\n[PuzzleData]\nWetItems=WET\n";
    files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@sign {X=0, Y=0, Width=10, Height=10}\n"
                    "@steps {X=500, Y=400, Width=40, Height=20}\n@gate {X=400, Y=400, Width=40, Height=20}\n";
    files.items = "[BACKGROUND]\nObject=background\n[#N_STEPS_2743]\nObject=steps\n[GATE]\nObject=gate\n";
    if (withSign)
      files.items += "[ALL_SPY_ITEMS_FOUND]\nObject=sign\nVisible=0\n";
    AddItems(files, items, true);
    return files;
  }
  static PuzzleFiles HouseFiles(const std::vector<StreetItem>& items) {
    PuzzleFiles files;
    files.className = "RoomBase";
    files.roomIni = "RoomSize=600 450\n";
    files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n";
    files.items = "[BACKGROUND]\nObject=background\n";
    AddItems(files, items, false);
    return files;
  }
  static void AddItems(PuzzleFiles& files, const std::vector<StreetItem>& items, bool street) {
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].inStreet != street)
        continue;
      const std::string object = "obj" + std::to_string(index);
      files.layouts += a_format("@%s {X=%zu, Y=%zu, Width=10, Height=10}\n", object.c_str(), 20 * (index % 20) + 20,
                                20 * (index / 20) + 40);
      files.items += "[" + items[index].name + "]\nObject=" + object + "\n";
    }
  }

  // The rooms written and built; the house is entered first so the street's own entry is the
  // test's to make. The notepad holds one group "G<i>" per item, in order.
  void buildStreet(const std::vector<StreetItem>& items, bool withSign = true) {
    writePuzzle(kStreet, StreetFiles(items, withSign));
    writePuzzle(kHouse, HouseFiles(items));
    play({kHouse, kStreet});
    fillNotepad(items);
  }
  void fillNotepad(const std::vector<StreetItem>& items) {
    auto& notepad = personage().GetInvestigationInfo().tasks;
    notepad.clear();
    for (std::size_t index = 0; index < items.size(); ++index) {
      CFindItemsGroup group;
      group.name = "G" + std::to_string(index);
      group.AddItem(items[index].name, CFindItem::kPick);
      notepad.push_back(group);
    }
  }
  CQuenbysVictorian& street() { return dynamic_cast<CQuenbysVictorian&>(*rooms.GetRoom(kStreet)); }
  CRoomBase& house() { return *rooms.GetRoom(kHouse); }
  CSpyItem* streetItem(const std::string& name) {
    for (const char* room : {kStreet, kHouse})
      if (rooms.HasItem(room, name))
        return rooms.GetItem(room, name);
    return nullptr;
  }
  // The notepad's group names in order, and those whose visible flag is set.
  std::vector<std::string> notepadNames(bool visibleOnly = false) {
    std::vector<std::string> names;
    for (const CFindItemsGroup& group : personage().GetInvestigationInfo().tasks)
      if (!visibleOnly || group.visible)
        names.push_back(group.GetName());
    return names;
  }
};

} // namespace test

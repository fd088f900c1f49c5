// The personages manager: the personages of the investigation file and its checks, the
// active list and the current personage, the hidden-object pools built from the rooms'
// items and kept or refilled at a start, and its record.
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/RoomsFixture.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Pools = std::map<std::string, std::map<std::int32_t, std::vector<std::string>>>;

// Each group as "NAME:ENTRY,ENTRY" ("NAME" alone for a group of itself), by room and level.
Pools describe(const std::map<std::string, CPersonagesManager::ISpyPool>& pools) {
  Pools out;
  for (const auto& [room, pool] : pools)
    for (const auto& [level, groups] : pool) {
      // Indexing creates the level's entry before any group is seen, so a drained level compares
      // as an empty list and not as a missing one.
      std::vector<std::string>& names = out[room][level];
      for (const CFindItemsGroup& group : groups) {
        std::string text = group.name;
        // A group counts as standing for itself when it has a single entry of the same name; CUP
        // prints as "CUP", while KEYS prints as "KEYS:KEY1,KEY2,KEY3".
        if (group.items.size() != 1 || group.items.front().name != group.name) {
          text += ":";
          for (const CFindItem& entry : group.items)
            text += (text.back() == ':' ? "" : ",") + entry.name;
        }
        // The "!" marks a group whose openCount no longer equals its number of entries. It says
        // that something was picked but not which entry, as in "KEYS:KEY1,KEY2,KEY3!".
        names.push_back(text + (group.openCount == static_cast<std::int16_t>(group.items.size()) ? "" : "!"));
      }
    }
  return out;
}

// The Hall's hidden objects: CUP (level 1 by default), PEN (0), HAT (2), SIGN (3, never
// drawn), the group KEYS of levels 1, 2, 2 and the group NOTES of levels 0 and 1 with the
// quest item LOCKET among them; the quest item FLASH and the door DOOR are no hidden
// objects. The Attic resets fully and holds VASE; the Cellar has no hidden object.
class CPersonagesManagerTest : public test::RoomsFixture {
protected:
  // Builds the files first, then adds the rooms, loads the resources and runs each room's
  // after-load step. The items refer to layout names, so each Object value needs a matching
  // "@name" in its room's layouts.list.
  void SetUp() override {
    RoomsFixture::SetUp();
    const char* const names[] = {"cup", "pen", "hat", "sign", "key1", "key2", "key3", "note1", "note2", "locket",
                                 "flash", "door"};
    std::string layouts;
    // Each object moves 20 to the right of the one before and is 8 wide, so none overlap: cup lies
    // at X=20, pen at 40 and door at 240.
    int x = 0;
    for (const char* name : names)
      layouts += std::string("@") + name + " {X=" + std::to_string(x += 20) + ", Y=10, Width=8, Height=8}\n";
    writeRoom("Rooms/", "Hall", "RoomBase");
    dir.write("GameData/Language/English/_Locations/Rooms/Hall/layouts.list", layouts);
    dir.write("GameData/_Locations/Rooms/Hall/items.ini",
              "[CUP]\nObject=cup\n[PEN]\nObject=pen\nDiffLevel=0\n[HAT]\nObject=hat\nDiffLevel=2\n"
              "[SIGN]\nObject=sign\nDiffLevel=3\n"
              "[KEY1]\nObject=key1\nISpyGroup=KEYS\n[KEY2]\nObject=key2\nISpyGroup=KEYS\nDiffLevel=2\n"
              "[KEY3]\nObject=key3\nISpyGroup=KEYS\nDiffLevel=2\n"
              "[NOTE1]\nObject=note1\nISpyGroup=NOTES\nDiffLevel=0\n[NOTE2]\nObject=note2\nISpyGroup=NOTES\n"
              "[LOCKET]\nObject=locket\nISpyGroup=NOTES\nDiffLevel=5\n");
    // The quest marks come from the case's own folder, the one passed to AddRoom below, and not
    // from the room's items.ini. LOCKET is in both files, so it keeps its group NOTES there and is
    // a quest item all the same.
    dir.write("Case/Hall/items_ext.ini", "[LOCKET]\nIsQuestItem=Inventory\n[FLASH]\nIsQuestItem=Inventory\n");
    // EveryFullReset sets the Attic apart from the Hall: its pool is filled again even at a start
    // that asks to keep the pools.
    writeRoom("Rooms/", "Attic", "RoomBase", "EveryFullReset=1\n");
    dir.write("GameData/Language/English/_Locations/Rooms/Attic/layouts.list", "@vase {X=5, Y=5, Width=8, Height=8}\n");
    dir.write("GameData/_Locations/Rooms/Attic/items.ini", "[VASE]\nObject=vase\n");
    writeRoom("Rooms/", "Cellar", "RoomBase");
    dir.write("GameData/Language/English/_Locations/Rooms/Cellar/layouts.list", "@crate {X=5, Y=5, Width=8, Height=8}\n");
    for (const char* room : {"Hall", "Attic", "Cellar"})
      EXPECT_TRUE(rooms.AddRoom(room, std::string("data:Case/") + room + "/", nullptr));
    loadResources();
    for (const char* room : {"Hall", "Attic", "Cellar"})
      rooms.AfterLoadInitRoom(room, nullptr, nullptr);
    // Drops what the set-up logged, so that a test's log checks see only lines from its own calls.
    log.clear();
  }
  void TearDown() override {
    // Members of the test object live on after TearDown, so the personages are dropped here, while
    // the fixture that owns the rooms is still up.
    manager.Clear();
    RoomsFixture::TearDown();
  }
  // Wraps the given lines in the [Personages] section, so a test passes only the keys it is about
  // and can leave one out.
  static aOptionsFile ini(const std::string& personages) {
    aOptionsFile file;
    file.loadText("[Personages]\n" + personages, "_investigation.ini");
    return file;
  }
  // The default has two personages of which one starts, which leaves Brynn free to be added and
  // selected later. No dialogs are passed, so the manager has to work without a panel.
  void create(const std::string& personages = "PersonagesList=Maren, Brynn\nStartPersonages=Maren\n") {
    manager.CreatePersonages(ini(personages), nullptr, &rooms);
  }
  std::vector<std::uint8_t> record(CPersonagesManager& from) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 14);
    from.SaveSelf(saves, out);
    return bytes;
  }
  // True only when the reader did not fail and also used up every byte, so a record that is read
  // short counts as a failure too.
  bool load(CPersonagesManager& into, const std::vector<std::uint8_t>& bytes) {
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    into.LoadSelf(saves, in);
    return !in.failed() && in.remaining() == 0;
  }
  std::string currentName() const {
    const CPersonage* current = manager.GetCurrentPersonage();
    return current ? current->GetName() : "(none)";
  }

  CPersonagesManager manager;
  SaveLoadSystem saves;
};

// The mean level of a group picks its place: NOTES has 0 and 1, mean 0.5, and lands on 1; KEYS has
// 1, 2 and 2, mean about 1.67, and lands on 2. LOCKET's 5 must stay out, as it would lift the mean
// of NOTES to 2. Within a level the named groups come before the single objects, though CUP is
// first in the file. The Cellar has no entry at all.
const Pools kFullPools = {
    {"Attic", {{1, {"VASE"}}}},
    {"Hall", {{0, {"PEN"}}, {1, {"NOTES:NOTE1,NOTE2", "CUP"}}, {2, {"KEYS:KEY1,KEY2,KEY3", "HAT"}}, {3, {"SIGN"}}}},
};

TEST_F(CPersonagesManagerTest, ThePersonagesOfTheFileEachWithItsInventory) {
  create();
  // An assertion that ends the test, because the second element is indexed below.
  ASSERT_EQ(manager.GetPersonages().size(), 2u);
  EXPECT_EQ(manager.GetPersonagesList(), (std::vector<std::string>{"Maren", "Brynn"}));
  EXPECT_EQ(manager.GetStartPersonages(), std::vector<std::string>{"Maren"});
  EXPECT_EQ(manager.GetPersonages()[1]->GetName(), "Brynn");
  EXPECT_EQ(manager.FindPersonage("Brynn")->GetInventory().GetKey(), "Inventory : Brynn");
  EXPECT_EQ(manager.FindPersonage("brynn"), nullptr) << "names keep their case";
  EXPECT_EQ(manager.GetCurrentPersonage(), nullptr) << "none before the start";
  // The start returns the personage it made current, the first name of StartPersonages.
  EXPECT_EQ(manager.StartPersonages(false), manager.FindPersonage("Maren"));

  // The panel shows the current personage's inventory: never one that is gone.
  CSpyGameDialogs dialogs;
  // Declared after the dialogs it points to, so it is destroyed before them.
  CPersonagesManager shown;
  shown.CreatePersonages(ini("PersonagesList=Kell\nStartPersonages=Kell\n"), &dialogs, &rooms);
  // The panel holds a plain pointer into the personage's inventory. Clear destroys the personage,
  // so it must also reset this pointer or the panel would be left with a dangling one.
  dialogs.GetGamePanel().m_Inventory = &shown.FindPersonage("Kell")->GetInventory();
  shown.Clear();
  EXPECT_EQ(dialogs.GetGamePanel().m_Inventory, nullptr);

  // A file without either list is invalid data: logged, then the engine's exception.
  const struct {
    // One case leaves the key out and the other gives it an empty value; both must end as an empty
    // list and be refused.
    const char* personages;
    const char* line;
  } kInvalid[] = {
      {"StartPersonages=Maren\n",
       "CPersonagesManager::CreatePersonages: !personages.empty() (code/game/SpyGame/PersonagesManager, line 122)"},
      {"PersonagesList=Maren\nStartPersonages=\n",
       "CPersonagesManager::CreatePersonages: !startPersonages.empty() (code/game/SpyGame/PersonagesManager, line 123)"},
  };
  for (const auto& c : kInvalid) {
    CPersonagesManager invalid;
    // Cleared for each case, so the line logged by the first cannot satisfy the check of the
    // second.
    log.clear();
    EXPECT_THROW(invalid.CreatePersonages(ini(c.personages), nullptr, &rooms), aException) << c.personages;
    EXPECT_TRUE(log.contains(c.line)) << log.raw();
  }
}

TEST_F(CPersonagesManagerTest, TheActiveListAndTheCurrentPersonage) {
  // Mixes a space and a comma on purpose: both separate names in a list.
  create("PersonagesList=Maren Brynn,Kell\nStartPersonages=Maren,Brynn\n");
  manager.StartPersonages(false);
  // Taken after the first start and compared after the second, which shows that starting again
  // reuses the personage and does not create a new one.
  CPersonage* maren = manager.FindPersonage("Maren");
  const struct {
    const char* step;
    // Runs in the loop below and not while the table is built. The steps share one manager, so
    // each row expects the state the rows before it left, and their order matters.
    std::function<bool()> act;
    // Selecting returns nothing, so those rows return true themselves and are judged by the active
    // list and the current name alone.
    bool result;
    std::vector<std::string> active;
    // Being current and being active are separate: removing Brynn takes her off the active list,
    // yet she stays current until another is selected or a new start picks Maren.
    std::string current;
  } kSteps[] = {
      {"started", [] { return true; }, true, {"Maren", "Brynn"}, "Maren"},
      {"select an active one", [&] { manager.SelectPersonage("Brynn"); return true; }, true, {"Maren", "Brynn"}, "Brynn"},
      {"select an inactive one", [&] { manager.SelectPersonage("Kell"); return true; }, true, {"Maren", "Brynn"}, "Brynn"},
      {"add one of the list", [&] { return manager.AddActivePersonage("Kell"); }, true, {"Maren", "Brynn", "Kell"}, "Brynn"},
      {"add an active one again", [&] { return manager.AddActivePersonage("Maren"); }, true, {"Maren", "Brynn", "Kell"}, "Brynn"},
      {"add a stranger", [&] { return manager.AddActivePersonage("Vera"); }, false, {"Maren", "Brynn", "Kell"}, "Brynn"},
      {"remove the current one", [&] { return manager.RemoveActivePersonage("Brynn"); }, true, {"Maren", "Kell"}, "Brynn"},
      {"remove one not active", [&] { return manager.RemoveActivePersonage("Brynn"); }, false, {"Maren", "Kell"}, "Brynn"},
      {"select after removal", [&] { manager.SelectPersonage("Brynn"); return true; }, true, {"Maren", "Kell"}, "Brynn"},
      {"select another", [&] { manager.SelectPersonage("Kell"); return true; }, true, {"Maren", "Kell"}, "Kell"},
      {"start again", [&] { return manager.StartPersonages(true) == maren; }, true, {"Maren", "Brynn"}, "Maren"},
  };
  for (const auto& s : kSteps) {
    EXPECT_EQ(s.act(), s.result) << s.step;
    EXPECT_EQ(manager.GetActivePersonages(), s.active) << s.step;
    EXPECT_EQ(currentName(), s.current) << s.step;
  }

  manager.Clear();
  EXPECT_EQ(manager.GetCurrentPersonage(), nullptr);
  EXPECT_TRUE(manager.GetPersonages().empty());
  EXPECT_TRUE(manager.GetActivePersonages().empty());
  // The pools are kept by room name and do not depend on the personages, so Clear leaves them
  // filled as the start built them.
  EXPECT_EQ(describe(manager.GetISpyPools()), kFullPools) << "the pools outlive the personages";
}

TEST_F(CPersonagesManagerTest, ANameWithoutAPersonageNeverBecomesCurrent) {
  // Kell is a start name that is missing from PersonagesList, so no personage is created for it.
  create("PersonagesList=Maren\nStartPersonages=Kell Maren\n");
  EXPECT_EQ(manager.StartPersonages(false), nullptr);
  EXPECT_TRUE(log.contains("CPersonagesManager::StartPersonages(). Personage 'Kell' not exist!"));
  // The start copies its names to the active list without checking them, unlike
  // AddActivePersonage, which refuses a name outside the list.
  EXPECT_EQ(manager.GetActivePersonages(), (std::vector<std::string>{"Kell", "Maren"}));
  // Kell is on the active list here, so it is the lookup of the personage that fails; this is
  // logged and the current one is left alone.
  manager.SelectPersonage("Kell");
  EXPECT_TRUE(log.contains("CPersonagesManager::SelectPersonage(). Personage 'Kell' not exist!"));
  EXPECT_EQ(manager.GetCurrentPersonage(), nullptr);
  manager.SelectPersonage("Maren");
  EXPECT_EQ(currentName(), "Maren");
  // The start tries Kell first and fails again, then returns whoever is current. That is Maren by
  // the selection above, not by her place in the start list.
  EXPECT_EQ(manager.StartPersonages(false), manager.FindPersonage("Maren")) << "the current one stays";
}

TEST_F(CPersonagesManagerTest, PoolsHoldTheHiddenObjectsByTheirMeanLevel) {
  create();
  manager.RebuildISpyPools(false);
  EXPECT_EQ(describe(manager.GetISpyPools()), kFullPools);
  EXPECT_EQ(manager.GetISpyPool("Cellar"), nullptr) << "no hidden object, no pool";
  // KEYS is at the front of level 2 because named groups precede single objects such as HAT.
  const CFindItemsGroup& keys = manager.GetISpyPool("Hall")->at(2).front();
  // A fresh group has all its entries open; describe relies on this to tell untouched groups from
  // picked ones.
  EXPECT_EQ(keys.openCount, 3);
  EXPECT_EQ(keys.items.front().kind, CFindItem::kPick);
  EXPECT_TRUE(keys.visible);

  manager.RebuildISpyPool("Nowhere");
  EXPECT_TRUE(log.contains("Nowhere")) << "the rooms manager logs a missing room";
  EXPECT_EQ(manager.GetISpyPool("Nowhere"), nullptr);
}

TEST_F(CPersonagesManagerTest, AStartKeepsDepletedPoolsOnlyWhenAskedAndNeverForRoomsThatResetFully) {
  create();
  manager.StartPersonages(false);
  // The draws of a finished investigation: the Hall lost its level-1 groups, the Attic all.
  manager.GetISpyPool("Hall")->at(1).clear();
  // VASE is the Attic's single object, so this leaves its pool with one level and no group.
  manager.GetISpyPool("Attic")->at(1).clear();
  // The expected Hall keeps level 1 as an empty list, since clearing the groups does not remove
  // the level from the pool.
  Pools depleted = kFullPools;
  depleted["Hall"][1].clear();

  manager.StartPersonages(true);
  EXPECT_EQ(describe(manager.GetISpyPools()), depleted) << "the Attic resets fully and is filled again";

  // With every level drained there is nothing left to keep, so the rebuild below fills the Hall
  // although it is asked to keep the pools. One group left on any level would have kept it as it
  // was.
  for (auto& [level, groups] : *manager.GetISpyPool("Hall"))
    groups.clear();
  manager.RebuildISpyPools(true);
  EXPECT_EQ(describe(manager.GetISpyPools()), kFullPools) << "an empty pool is filled again";

  // Only PEN goes, so the pool is not empty and the refill can come only from the start being told
  // not to keep.
  manager.GetISpyPool("Hall")->at(0).clear();
  manager.StartPersonages(false);
  EXPECT_EQ(describe(manager.GetISpyPools()), kFullPools) << "a new game fills every pool";

  // Pools of rooms that are no longer held stay when kept and go otherwise.
  manager.GetISpyPool("Attic")->at(1).clear();
  // The manager still has its pools by name but no room to fill them from, so the drained Attic
  // stays drained when kept.
  rooms.RemoveAllRooms();
  manager.RebuildISpyPools(true);
  EXPECT_EQ(manager.GetISpyPools().size(), 2u);
  EXPECT_TRUE(manager.GetISpyPool("Attic")->at(1).empty());
  manager.RebuildISpyPools(false);
  EXPECT_TRUE(manager.GetISpyPools().empty());
}

TEST_F(CPersonagesManagerTest, TheRecordRoundTripsAndKeepsWhatItDoesNotName) {
  create();
  manager.StartPersonages(false);
  manager.AddActivePersonage("Brynn");
  manager.SelectPersonage("Brynn");
  // Leaves KEYS partly picked, so the record has to carry the state of single entries and not just
  // group names.
  manager.GetISpyPool("Hall")->at(2).front().MarkPicked("KEY2");
  const std::vector<std::uint8_t> bytes = record(manager);
  // The lengths are given because the text holds zero bytes, which would otherwise end it. In
  // order: the current name, the count of active names and the names, the count of pools, then the
  // Attic with its count of levels, the level number 1, its count of groups and the first group's
  // name. Names end in a zero and counts take four bytes, lowest first. The Attic precedes the
  // Hall because the map is sorted.
  const std::string head = std::string("Brynn\0", 6) + std::string("\2\0\0\0", 4) + std::string("Maren\0Brynn\0", 12) +
                           std::string("\2\0\0\0", 4) + std::string("Attic\0", 6) + std::string("\1\0\0\0", 4) +
                           std::string("\1\0\0\0", 4) + std::string("\1\0\0\0", 4) + std::string("VASE\0", 5);
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);

  CPersonagesManager again;
  again.CreatePersonages(ini("PersonagesList=Maren, Brynn\nStartPersonages=Maren\n"), nullptr, &rooms);
  again.StartPersonages(false);
  // Takes SIGN's level away before loading, so the match below proves that the record restores a
  // missing level and does not merely update those present.
  again.GetISpyPool("Hall")->erase(3);
  ASSERT_TRUE(load(again, bytes));
  EXPECT_EQ(again.GetCurrentPersonage(), again.FindPersonage("Brynn"));
  EXPECT_EQ(again.GetActivePersonages(), (std::vector<std::string>{"Maren", "Brynn"}));
  Pools marked = kFullPools;
  marked["Hall"][2][0] = "KEYS:KEY1,KEY2,KEY3!";
  EXPECT_EQ(describe(again.GetISpyPools()), marked);
  // Saving what was loaded must give the same bytes, which also covers the part of the record
  // after the head checked above.
  EXPECT_EQ(record(again), bytes);

  // An empty record part: no current personage, no active one, the pools as they were.
  const std::vector<std::uint8_t> bare = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The nine zero bytes are an empty name of one byte and two counts of four. An empty name clears
  // the current personage, while a pool that the record does not name is left untouched.
  ASSERT_TRUE(load(again, bare));
  EXPECT_EQ(again.GetCurrentPersonage(), nullptr);
  EXPECT_TRUE(again.GetActivePersonages().empty());
  EXPECT_EQ(describe(again.GetISpyPools()), marked);

  // A saved current name without a personage is logged and leaves the current one.
  again.AddActivePersonage("Maren");
  // The load before this cleared the current personage, so one is set again to show that an
  // unknown name, unlike an empty one, does not clear it.
  again.SelectPersonage("Maren");
  const std::vector<std::uint8_t> stranger = {'K', 'e', 'l', 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(load(again, stranger));
  EXPECT_TRUE(log.contains("CPersonagesManager::LoadSelf(). Personage 'Kell' not exist!"));
  EXPECT_EQ(again.GetCurrentPersonage(), again.FindPersonage("Maren"));
}

TEST_F(CPersonagesManagerTest, EveryCountOfTheRecordIsBoundedByThePayload) {
  create();
  manager.StartPersonages(false);
  const std::vector<std::uint8_t> good = record(manager);
  // Where the counts lie: active names after "Maren\0", pools after the one name, the
  // Attic's levels after its name, its level's groups after the level number.
  const struct {
    const char* what;
    // Offsets into the record: "Maren" and its zero take bytes 0 to 5, so the count is at 6; the
    // one active name fills 10 to 15, the pools are counted at 16, "Attic" fills 20 to 25, its
    // levels are counted at 26, the level number is at 30 and the groups are counted at 34. A
    // change to the layout or to the default names moves them.
    std::size_t at;
  } kCounts[] = {{"active names", 6}, {"pools", 16}, {"levels", 26}, {"groups", 34}};
  for (const auto& c : kCounts)
    for (std::int32_t count : {0x7FFFFFFF, -1, 1 << 20}) {
      std::vector<std::uint8_t> bytes = good;
      // Overwrites just the four bytes of this count. The values are the largest, a negative one
      // and 1048576, each impossible for a record this short.
      std::memcpy(&bytes[c.at], &count, 4);
      CPersonagesManager target;
      EXPECT_FALSE(load(target, bytes)) << c.what << " " << count;
      EXPECT_TRUE(target.GetISpyPools().empty()) << c.what;
      // The active names are read before the pools, so for the later counts this shows that a
      // failed load keeps none of what it had already read.
      EXPECT_TRUE(target.GetActivePersonages().empty()) << c.what;
    }
  // Cuts the record at every length short of the whole, the empty one included, so the end falls
  // inside each name and each count in turn.
  for (std::size_t size = 0; size < good.size(); ++size) {
    CPersonagesManager target;
    SaveReader in(good.data(), good.data() + size);
    target.LoadSelf(saves, in);
    // Asks the reader directly, because the load helper would also return false for bytes left
    // over, and here the reading itself has to fail.
    EXPECT_TRUE(in.failed()) << size;
    EXPECT_TRUE(target.GetISpyPools().empty()) << size;
  }
}

} // namespace

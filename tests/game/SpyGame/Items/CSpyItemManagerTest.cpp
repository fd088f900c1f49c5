// The item manager: which items the two item files and the room's objects give, item paths,
// drawing with the items alpha, the draw order, empty items and clones, the record with
// items the room has lost, and Clear.
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "ItemFixture.h"

#include <algorithm>

namespace {

using namespace std::string_literals;

const char* const kLayouts = "@a {X=0, Y=0, Width=10, Height=10}\n"
                             "@b {X=20, Y=0, Width=10, Height=10}\n"
                             "@c {X=40, Y=0, Width=10, Height=10}\n"
                             "@d {X=60, Y=0, Width=10, Height=10}\n";

// Every item as "NAME: key=value ..." for the keys asked for, in creation order.
std::vector<std::string> describe(const aOptionsFile& list, std::initializer_list<const char*> keys) {
  std::vector<std::string> out;
  for (const aOptionsFile::Section& section : list.getSections()) {
    std::string line = section.name + ":";
    for (const char* key : keys)
      if (const std::string* value = section.find(key))
        line += std::string(" ") + key + "=" + *value;
    out.push_back(line);
  }
  return out;
}

class CSpyItemManagerTest : public test::ItemFixture {
protected:
  // The item list the manager would build over the objects a, b, c, d.
  std::vector<std::string> itemList(const std::string& itemsIni, const std::string& itemsExt) {
    dir.write("room/layouts.list", kLayouts);
    CSpyObjManager objects;
    objects.CreateObjects("data:room/objects.ini", "data:room/layouts.list", test::kRoom, dir.str());
    aOptionsFile a, e, list;
    a.loadText(itemsIni, "items.ini");
    e.loadText(itemsExt, "items_ext.ini");
    CSpyItemManager::BuildItemList(a, e, objects, list);
    return describe(list, {"Object", "IsISpyItem", "ISpyGroup", "Visible"});
  }
  std::vector<std::string> drawOrder() {
    std::vector<std::string> out;
    for (const CSpyItem* it : items.GetDrawOrder())
      out.push_back(it->GetName());
    return out;
  }
};

TEST_F(CSpyItemManagerTest, TheItemFilesAndTheObjectsGiveTheItems) {
  struct Case {
    const char* name;
    const char* items;
    const char* ext;
    std::vector<std::string> list;
  } cases[] = {
      {"objects alone become items named in capitals", "", "",
       {"A: Object=a", "B: Object=b", "C: Object=c", "D: Object=d"}},
      {"items.ini sections are I-spy items unless the extension makes them quest items",
       "[CUP]\nObject=a\n[KEY]\nObject=b\n", "[KEY]\nIsQuestItem=Inventory\n",
       {"CUP: Object=a IsISpyItem=1", "KEY: Object=b", "C: Object=c", "D: Object=d"}},
      {"a section only the extension has shows the object of its lower-cased name", "", "[C]\nVisible=0\n[NOTE]\nVisible=1\n",
       {"A: Object=a", "B: Object=b", "C: Object=c Visible=0", "D: Object=d", "NOTE: Visible=1"}},
      {"a multi-object section becomes one item per object in its I-spy group", "[SET]\nObject=a, b c\nVisible=0\n", "",
       {"A: Object=a IsISpyItem=1 ISpyGroup=SET Visible=0", "B: Object=b IsISpyItem=1 ISpyGroup=SET Visible=0",
        "C: Object=c IsISpyItem=1 ISpyGroup=SET Visible=0", "D: Object=d"}},
      {"a later section's hover object takes the object from an earlier section",
       "[FIRST]\nObject=a, b\n[SECOND]\nObject=c\nObjectOnMouseHover=b\n", "",
       {"A: Object=a IsISpyItem=1 ISpyGroup=FIRST", "SECOND: Object=c IsISpyItem=1", "D: Object=d"}},
      {"sections without objects come last; missing objects give no item",
       "[EMPTY]\nVisible=1\n[LOST]\nObject=zz\n[CUP]\nObject=a\n", "[EXTRA]\nObject=\n",
       {"CUP: Object=a IsISpyItem=1", "B: Object=b", "C: Object=c", "D: Object=d", "EMPTY: IsISpyItem=1 Visible=1",
        "EXTRA: Object="}},
      {"the extension's keys override, and an empty extension section adds nothing", "[CUP]\nObject=a\nVisible=1\n",
       "[CUP]\nVisible=0\nObject=b\n[NOTHING]\n",
       {"A: Object=a", "CUP: Object=b IsISpyItem=1 Visible=0", "C: Object=c", "D: Object=d"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(itemList(c.items, c.ext), c.list) << c.name;
}

TEST_F(CSpyItemManagerTest, ItemPathsSplitAtTheFirstColon) {
  struct Case {
    const char* text;
    const char* room;
    const char* item;
    const char* back;
  } cases[] = {{"Kitchen:Cup", "Kitchen", "Cup", "Kitchen:Cup"},
               {"Cup", "", "Cup", ":Cup"},
               {"a:b:c", "a", "b:c", "a:b:c"},
               {":Cup", "", "Cup", ":Cup"},
               {"", "", "", ":"}};
  for (const Case& c : cases) {
    ItemPath path("Old", "Stale");
    path.Parse(c.text);
    EXPECT_EQ(path.room, c.room) << c.text;
    EXPECT_EQ(path.item, c.item) << c.text;
    EXPECT_EQ(path.ToString(), c.back) << c.text;
    EXPECT_EQ(ItemPath(c.text), path);
  }
}

TEST_F(CSpyItemManagerTest, UnknownClassesAndDuplicatesAreLoggedAndTheFirstStays) {
  build("[CUP]\nObject=a\nClass=Vase\n[PEN]\nObject=b\n[PEN]\nObject=c\n[NOTE]\n[NOTE]\n", "", kLayouts);
  EXPECT_TRUE(log.contains("CSpyObjManager::CreateItems(). Not find class 'Vase' for item 'Office:CUP'"));
  EXPECT_FALSE(items.HasItem("CUP"));
  EXPECT_TRUE(log.contains("CSpyItemManager::AddItem(). Error, item 'PEN' already exist! ('data:room/items.ini' "
                           "[PEN])"));
  EXPECT_EQ(items.GetItem("PEN")->GetMainObjectName(), "b");
  EXPECT_TRUE(log.contains("CSpyItemManager::AddItem(). Error, item 'NOTE' already exist! ('data:room/items.ini' "
                           "[NOTE])"));
  EXPECT_FALSE(log.contains("Cannot find key")) << "an item without object has no object to name";
  log.clear();
  EXPECT_EQ(items.GetItem("cup"), nullptr);
  EXPECT_TRUE(log.contains("CSpyItemManager::GetItem(). Cannot find item: cup"));
  EXPECT_EQ(items.GetItemConst("x"), nullptr);
  EXPECT_TRUE(log.contains("CSpyItemManager::GetItemConst(). Cannot find item: x"));
}

// An item of a class no item has is not made, and a door leading out of the rooms' folders
// opens on nothing: each is named with the item file and section that give the key, also
// when the extension overrides it or the section is one of many objects.
TEST_F(CSpyItemManagerTest, AnUnknownClassAndADoorOutOfTheRoomsAreNamedWithTheirFileAndSection) {
  build("[CUP]\nObject=a\nClass=Vase\n[BOX]\nObject=b\nClass=Container\n[SET]\nObject=c, d\nClass=Jar\n",
        "[BOX]\nClass=Containr\n[BACK_DOOR]\nClass=Door\nUseRoom=../Puzzles/LawArchives\n"
        "[HATCH]\nClass=ZoomRoom\nUseRoom=/etc\n[GATE]\nClass=Door\nUseRoom=Hall\n",
        kLayouts);
  EXPECT_EQ(loggedAfter("CSpyItemManager::CreateItems(). "),
            (std::vector<std::string>{
                "'data:room/items.ini' [CUP] Class 'Vase' is no item class: item 'Office:CUP' is not made",
                "'data:ext/items_ext.ini' [BOX] Class 'Containr' is no item class: item 'Office:BOX' is not made",
                "'data:room/items.ini' [SET] Class 'Jar' is no item class: item 'Office:C' is not made",
                "'data:room/items.ini' [SET] Class 'Jar' is no item class: item 'Office:D' is not made",
                "'data:ext/items_ext.ini' [BACK_DOOR] UseRoom '../Puzzles/LawArchives' leads out of the rooms' "
                "folders: refused",
                "'data:ext/items_ext.ini' [HATCH] UseRoom '/etc' leads out of the rooms' folders: refused"}));
  for (const char* name : {"CUP", "BOX", "C", "D"})
    EXPECT_FALSE(items.HasItem(name)) << name;
  EXPECT_TRUE(items.HasItem("GATE") && items.HasItem("HATCH"));
}

// A layout line copied thousands of times (and an image line naming no picture, as often) is
// one complaint each: the repeat named with the file and line where it starts, and counted.
// The first object and its item stay, the only ones of their name.
TEST_F(CSpyItemManagerTest, ALayoutLineRepeatedManyTimesIsLoggedOnceWithItsLineAndCount) {
  std::string layouts = "@cup {X=10, Y=0, Width=10, Height=10}\n";
  for (int copy = 0; copy < 300; ++copy)
    layouts += "@cup {X=50, Y=0, Width=10, Height=10}\nghost {X=0, Y=0}\n";
  build("", "", layouts);
  EXPECT_EQ(items.GetItems().size(), 2u) << "CUP and GHOST";
  EXPECT_EQ(items.GetObjManager().GetCount(), 2u);
  const std::string repeat =
      "CSpyObjManager::CreateObjects(). 'data:room/layouts.list', line 2: object 'cup' is given again: the repeat is "
      "refused";
  const std::vector<std::string> lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), repeat), 1) << log.raw();
  EXPECT_TRUE(log.contains(repeat + " (299 more times)")) << log.raw();
  EXPECT_TRUE(log.contains("'data:room/layouts.list', line 5: object 'ghost' is given again")) << log.raw();
  EXPECT_LE(lines.size(), 8u) << log.raw();
}

// An item name a record or an item reference cannot hold whole (a NUL byte ends it, an empty
// one stands for no item) is refused where the item files give it, and so is an ISpy group of
// such a name (a task keeps its group's name in the save): a line holding a NUL byte by the
// files' reader (a header with its keys: its object then makes an item of its own), an empty
// name here, each named with the file, the line or section, and the name. Items of names told
// apart only by case are two items, as objects are.
TEST_F(CSpyItemManagerTest, ItemNamesAndISpyGroupsASaveCannotKeepAreRefused) {
  build("[a\0b]\nObject=a\n[]\nVisible=1\n[CUP]\nObject=b\nISpyGroup=g\0h\n[SET]\nObject=c, d\n"s,
        "[e\0f]\nIsQuestItem=Inventory\n[Cup]\nVisible=1\n"s, kLayouts);
  std::vector<std::string> made;
  for (const auto& it : items.GetItems())
    made.push_back(it->GetName());
  EXPECT_EQ(made, (std::vector<std::string>{"A", "CUP", "C", "D", "Cup"}));
  EXPECT_EQ(item("CUP").GetISpyGroup(), "");
  EXPECT_EQ(item("C").GetISpyGroup(), "SET");
  const std::string nul = " holds a NUL byte, which no name or value may hold: refused: ";
  const std::string itemsIni = "aStringList. 'data:room/items.ini', line 1" + nul + "[a\\0b]";
  std::vector<std::string> lines;
  for (const std::string& line : log.lines())
    if (line.rfind("CSpyItemManager::CreateItems(). ", 0) == 0 || line.rfind("aStringList. ", 0) == 0)
      lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       itemsIni,
                       "aStringList. 'data:ext/items_ext.ini', line 1" + nul + "[e\\0f]",
                       "CSpyItemManager::CreateItems(). 'data:room/items.ini' []: item name '' is empty, which a "
                       "save cannot keep: refused",
                       itemsIni + " (1 more time)"}))
      << log.raw();
}

// A room whose items name objects and which has no layouts.list makes none of those items: the
// missing file is named once. A room that needs no object from it says nothing of it.
TEST_F(CSpyItemManagerTest, AMissingLayoutFileIsNamedWhereTheItemsNeedItsObjects) {
  build("[BACKGROUND]\nObject=background\n[DESK]\nObject=desk\n");
  EXPECT_FALSE(items.HasItem("BACKGROUND"));
  const std::string missing = "CSpyItemManager::CreateItems(). 'data:room/layouts.list' is missing: room 'Office' "
                              "has no object 'background', which 'data:room/items.ini' [BACKGROUND] shows";
  const std::vector<std::string> lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), missing), 1) << log.raw();

  items.Clear();
  log.clear();
  build("[NOTE]\nVisible=1\n[DESK]\nObject=desk\n", "", "", "[desk]\nClass=object\nX=1\nY=1\n");
  EXPECT_FALSE(log.contains("is missing")) << log.raw();
}

TEST_F(CSpyItemManagerTest, ThousandsOfUnknownPicturesLogTwentyOfTheirNamesAndACountOfTheRest) {
  std::string layouts;
  for (int name = 0; name < 2000; ++name)
    layouts += "ghost" + std::to_string(name) + " {X=0, Y=0}\n";
  build("", "", layouts);
  EXPECT_EQ(items.GetItems().size(), 2000u);
  const std::vector<std::string> lines = log.lines();
  const auto unknown = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("aImageManager. Cannot find image: ghost", 0) == 0;
  });
  EXPECT_EQ(unknown, 20) << log.raw();
  EXPECT_TRUE(log.contains("aImageManager. Cannot find image: ghost0 : " + std::string(test::kRoom))) << log.raw();
  EXPECT_TRUE(log.contains("aImageManager. Cannot find image: ... (1980 more lines of this kind)")) << log.raw();
  EXPECT_LE(lines.size(), 30u) << log.raw();
}

TEST_F(CSpyItemManagerTest, AnAlphaFactorDrawsAtAPartOfEachAlphaAndPutsItBack) {
  addSolidPicture("white", 10, 10, 0xFFFFFFFF);
  build("", "", "white {X=100, Y=100}\n");
  auto brightness = [this](float factor) {
    return at(drawFrame([&] { items.Render(factor); }), 105, 105) & 0xFF;
  };
  EXPECT_EQ(brightness(1.f), 0xFFu);
  EXPECT_NEAR(static_cast<double>(brightness(0.5f)), 128.0, 2.0);
  EXPECT_EQ(item("WHITE").GetAlpha(), 1.f);
}

TEST_F(CSpyItemManagerTest, BringingAnItemWithItsShadowToTheFrontKeepsTheShadowBeneathIt) {
  build("[HAT]\nObject=a\n[#S_HAT]\nObject=b\n", "", kLayouts);
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"HAT", "#S_HAT", "C", "D"}));
  EXPECT_TRUE(items.BringItemToFront("HAT", true));
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"C", "D", "#S_HAT", "HAT"}));
  EXPECT_TRUE(items.BringItemToFront("C", false));
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"D", "#S_HAT", "HAT", "C"}));
  EXPECT_FALSE(items.BringItemToFront("NONE", true));
  CSpyItem* late = items.CreateEmptyItem(ItemPath(test::kRoom, "LATE"), {0.f, 0.f}, 5, 5, true);
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(items.BringToFront(late, true)) << "not drawn before the next reset";
  EXPECT_EQ(drawOrder().size(), 4u);
}

TEST_F(CSpyItemManagerTest, EmptyItemsAndClones) {
  build("[CUP]\nObject=a\nGroup=G\nUserData=x\n[NOTE]\nGroup=G\n", "", kLayouts);
  CSpyItem* spot = items.CreateEmptyItem(ItemPath(test::kRoom, "Spot"), {5.f, 6.f}, 7, 8, false);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->GetMainObjectName(), "spot");
  EXPECT_EQ(spot->GetWidth(), 7);
  EXPECT_FALSE(spot->IsVisible());
  EXPECT_EQ(items.CreateEmptyItem(ItemPath(test::kRoom, "Spot"), {}, 1, 1, true), nullptr);
  EXPECT_TRUE(log.contains("CSpyItemManager::CreateEmptyItem(). Error, item 'Spot' already exist!"));

  const aVector2 place{50.f, 60.f};
  item("CUP").SetUserData("changed");
  CSpyItem* copy = items.CloneItem("CUP", "CUP2", &place, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetMainObjectName(), "cup2");
  EXPECT_NE(copy->GetMainObject(), item("CUP").GetMainObject());
  EXPECT_EQ(copy->GetUserData(), "changed") << "state is copied";
  EXPECT_EQ(items.GetGroup("G")->back(), copy);
  CSpyItem* bare = items.CloneItem("NOTE", "NOTE2", nullptr, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetMainObject(), nullptr) << "a clone of an item without object has none";
  EXPECT_EQ(items.CloneItem("CUP", "NOTE2", nullptr, nullptr), nullptr);
  EXPECT_TRUE(log.contains("CSpyItemManager::CloneItem(). Error, item 'NOTE2' already exist!"));
  EXPECT_EQ(items.CloneItem("NONE", "X", nullptr, nullptr), nullptr);
}

// Rooms make items in play under names of their own ("MONEY2", a cell "Money"), their objects
// named in lower case. When the room's files gave an object that name already (one another
// item shows), the new object is set apart ("money2~2"), logged: the objects' record would
// restore both into the first. A fresh build of the room making the same items reads the
// record back with each item where play left it.
TEST_F(CSpyItemManagerTest, AnObjectMadeInPlayUnderANameTheRoomHasIsSetApartAndReadBackAsItsOwn) {
  const auto play = [this] {
    items.Clear();
    build("[MONEY]\nObject=money\n[PURSE]\nObject=money2\n", "",
          "@money {X=0, Y=0, Width=10, Height=10}\n@money2 {X=20, Y=0, Width=10, Height=10}\n");
    EXPECT_NE(items.CloneItem("MONEY", "MONEY2", nullptr, nullptr), nullptr);
    EXPECT_NE(items.CreateEmptyItem(ItemPath(test::kRoom, "Money"), {0.f, 0.f}, 5, 5, true), nullptr);
  };
  const std::vector<std::pair<const char*, aVector2>> places = {
      {"MONEY", {1.f, 1.f}}, {"PURSE", {2.f, 2.f}}, {"MONEY2", {3.f, 3.f}}, {"Money", {4.f, 4.f}}};
  play();
  EXPECT_EQ(item("MONEY2").GetMainObjectName(), "money2~2");
  EXPECT_EQ(item("Money").GetMainObjectName(), "money~2");
  EXPECT_EQ(loggedAfter("CSpyObjManager::"),
            (std::vector<std::string>{"CloneObject(). Room 'Office' has an object 'money2' already, which the record "
                                      "would restore in place of the new one: the new one is named 'money2~2'",
                                      "CreateEmptyObject(). Room 'Office' has an object 'money' already, which the "
                                      "record would restore in place of the new one: the new one is named 'money~2'"}));
  for (const auto& [name, place] : places)
    item(name).SetPosition(place, false);
  const std::vector<std::uint8_t> bytes = recordOf(items.GetObjManager());

  play();
  ASSERT_TRUE(load(items.GetObjManager(), bytes));
  for (const auto& [name, place] : places) {
    EXPECT_EQ(item(name).GetPosition().x, place.x) << name;
    EXPECT_EQ(item(name).GetPosition().y, place.y) << name;
  }
}

TEST_F(CSpyItemManagerTest, ASaveNamingLostItemsChangesNoOtherItem) {
  build("[CUP]\nObject=a\n[PEN]\nObject=b\n[LOST]\nObject=c\n", "", kLayouts);
  item("CUP").SetUserData("cup");
  item("LOST").SetUserData("lost");
  item("PEN").SetUserData("pen");
  items.BringItemToFront("CUP", false);
  const std::vector<std::uint8_t> bytes = recordOf(items);

  items.Clear();
  build("[CUP]\nObject=a\n[PEN]\nObject=b\n[NEW]\nObject=c\n", "", kLayouts);
  item("NEW").SetUserData("new");
  log.clear();
  std::size_t left = 1;
  ASSERT_TRUE(load(items, bytes, &left));
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(item("CUP").GetUserData(), "cup");
  EXPECT_EQ(item("PEN").GetUserData(), "pen");
  EXPECT_EQ(item("NEW").GetUserData(), "new");
  EXPECT_TRUE(log.contains("CSpyItemManager::GetItem(). Cannot find item: LOST"));
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"PEN", "D", "CUP"})) << "the lost name leaves no entry";
  drawFrame([&] { items.Render(0.5f); });
}

TEST_F(CSpyItemManagerTest, ClearLeavesNoItemInAnyTable) {
  build("[CUP]\nObject=a\nGroup=G\nISpyGroup=S\n", "", kLayouts);
  ASSERT_NE(items.GetGroup("G"), nullptr);
  items.Clear();
  EXPECT_EQ(items.GetGroup("G"), nullptr);
  EXPECT_EQ(items.GetISpyGroup("S"), nullptr);
  EXPECT_TRUE(items.GetDrawOrder().empty());
  EXPECT_FALSE(items.HasItem("CUP"));
  EXPECT_EQ(items.GetObjManager().GetCount(), 0u);
  build("[CUP]\nObject=a\n", "", kLayouts);
  EXPECT_EQ(items.GetObjManager().GetCount(), 4u) << "built afresh, not twice";
}

} // namespace

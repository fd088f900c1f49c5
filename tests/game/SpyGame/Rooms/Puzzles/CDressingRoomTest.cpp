// The dressing room on a rack of four things of its own files: the things read from the
// items and room_ext.ini, taking, a blocked thing, the carried look switched over the
// mannequin and back, hanging a thing back, putting on in the order prevsItems allow, a thing
// without a look or a worn item, Solve, the hint list, and the start signal.
#include "game/SpyGame/Rooms/Puzzles/CDressingRoom.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

constexpr const char* kRoom = "Dressing";
// The mannequin's area, and a point inside it and one beside the rack.
constexpr int kOverX = 420;
constexpr int kOverY = 200;
constexpr int kAwayX = 200;
constexpr int kAwayY = 300;

// Things 1 to 3 have a look, a worn item and a task marker; thing 4 has neither look nor
// worn item. Thing 2 hangs behind thing 1; thing 3 goes on over things 1 and 2.
test::PuzzleFiles RackFiles(bool started) {
  test::PuzzleFiles files;
  files.className = "DressingRoom";
  files.roomIni = "RoomSize=600 450\n";
  // Every item its own object: an object shows for one item only.
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@mannequin {X=350, Y=50, Width=150, Height=350}\n"
                  "@signal {X=0, Y=0, Width=10, Height=10}\n";
  files.items = "[BACKGROUND]\nObject=background\n[MANEKEN]\nObject=mannequin\n[STARTPUZZLE]\nObject=signal\nVisible=" +
                std::string(started ? "1" : "0") + "\n";
  for (int n = 1; n <= 4; ++n) {
    const std::string thing = "THING" + std::to_string(n);
    files.layouts += a_format("@rack%d {X=%d, Y=40, Width=60, Height=60}\n", n, 20 + 80 * (n - 1));
    files.items += "[" + thing + "_OFF]\nObject=rack" + std::to_string(n) + "\n";
    if (n == 4)
      continue;
    files.layouts += a_format("@look%d {X=0, Y=400, Width=40, Height=30}\n@worn%d {X=380, Y=100, Width=80, Height=60}\n"
                              "@task%d {X=0, Y=0, Width=10, Height=10}\n",
                              n, n, n);
    const std::string k = std::to_string(n);
    files.items += "[" + thing + "]\nObject=look" + k + "\n[" + thing + "_UP]\nObject=worn" + k + "\n[TASK_" + thing +
                   "]\nObject=task" + k + "\nVisible=0\n";
  }
  return files;
}

class CDressingRoomTest : public test::PuzzleRoomFixture {
protected:
  CDressingRoom& build(bool started = true) {
    writePuzzle(kRoom, RackFiles(started));
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini",
              "[THING2]\nblockItems=THING1\n[THING3]\nprevsItems = THING2, THING1\n");
    return play<CDressingRoom>({kRoom});
  }
  CSpyItem* item(CDressingRoom& room, const std::string& name) { return room.GetItemManager().GetItem(name); }
  bool visible(CDressingRoom& room, const std::string& name) { return item(room, name)->IsVisible(); }
  void moveTo(CDressingRoom& room, int x, int y) {
    input->setMousePos(x, y);
    frame(room, 0.f);
  }
  void take(CDressingRoom& room, int n) { click(room, "THING" + std::to_string(n) + "_OFF"); }
  // Carried over the mannequin and clicked there.
  void putOn(CDressingRoom& room) {
    moveTo(room, kOverX, kOverY);
    clickAt(room, kOverX, kOverY);
  }
};

TEST_F(CDressingRoomTest, ReadsItsThingsAndTheirRulesAndStartsWithEveryThingOnTheRack) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("DressingRoom"));
  CDressingRoom& room = build();
  EXPECT_EQ(room.GetClassName(), "DressingRoom");
  const auto& things = room.GetThings();
  ASSERT_EQ(things.size(), 4u);
  EXPECT_EQ(things.at("THING1_OFF").look, item(room, "THING1"));
  EXPECT_EQ(things.at("THING1_OFF").worn, item(room, "THING1_UP"));
  EXPECT_EQ(things.at("THING4_OFF").look, nullptr);
  EXPECT_EQ(things.at("THING4_OFF").worn, nullptr);
  EXPECT_EQ(things.at("THING2_OFF").blockItems, std::vector<std::string>{"THING1"});
  EXPECT_EQ(things.at("THING3_OFF").prevsItems, (std::vector<std::string>{"THING2", "THING1"}));
  EXPECT_TRUE(things.at("THING1_OFF").prevsItems.empty());
  for (int n = 1; n <= 3; ++n) {
    const std::string thing = "THING" + std::to_string(n);
    EXPECT_TRUE(visible(room, thing + "_OFF"));
    EXPECT_FALSE(visible(room, thing)) << "Reset hides the looks";
    EXPECT_FALSE(visible(room, thing + "_UP"));
  }
  EXPECT_TRUE(room.IsStarted());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_EQ(complaintsAbout({"THING", "MANEKEN", "STARTPUZZLE"}), std::vector<std::string>{});
}

TEST_F(CDressingRoomTest, TheCarriedLookSwitchesOverTheMannequinAndAClickAwayHangsItBack) {
  CDressingRoom& room = build();
  take(room, 1);
  EXPECT_EQ(room.GetPickedItem(), item(room, "THING1_OFF"));
  EXPECT_FALSE(visible(room, "THING1_OFF"));
  EXPECT_EQ(room.GetHeldThing(), "THING1_OFF");
  EXPECT_EQ(room.GetHeldLook(), "THING1_OFF");
  moveTo(room, kAwayX, kAwayY);
  // The look is the cursor picture, centred on the mouse.
  EXPECT_EQ(item(room, "THING1")->GetPosition().x, kAwayX - 20.f);
  EXPECT_EQ(item(room, "THING1")->GetPosition().y, kAwayY - 15.f);
  moveTo(room, kOverX, kOverY);
  EXPECT_EQ(room.GetPickedItem(), item(room, "THING1"));
  EXPECT_EQ(room.GetHeldLook(), "THING1");
  moveTo(room, kAwayX, kAwayY);
  EXPECT_EQ(room.GetPickedItem(), item(room, "THING1_OFF"));
  EXPECT_EQ(room.GetHeldLook(), "THING1_OFF");
  item(room, "THING1_OFF")->SetPosition({kAwayX, kAwayY}, false);
  clickAt(room, kAwayX, kAwayY);
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_TRUE(visible(room, "THING1_OFF"));
  EXPECT_EQ(item(room, "THING1_OFF")->GetPosition().x, 20.f) << "back at its place on the rack";
  EXPECT_EQ(room.GetHeldThing(), "");
  EXPECT_EQ(room.GetHeldLook(), "");
  EXPECT_FALSE(visible(room, "THING1_UP"));
}

TEST_F(CDressingRoomTest, ThingsGoOnInTheOrderTheirRulesAllow) {
  CDressingRoom& room = build();
  // Thing 2 hangs behind thing 1: an ordinary click.
  take(room, 2);
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_EQ(room.GetHeldThing(), "");
  EXPECT_TRUE(visible(room, "THING2_OFF"));
  // Thing 3 before 1 and 2 are worn: it stays carried and nothing is put on.
  take(room, 3);
  putOn(room);
  EXPECT_EQ(room.GetHeldThing(), "THING3_OFF");
  EXPECT_EQ(room.GetPickedItem(), item(room, "THING3"));
  EXPECT_FALSE(visible(room, "THING3_UP"));
  EXPECT_FALSE(visible(room, "TASK_THING3"));
  clickAt(room, kAwayX, kAwayY);
  EXPECT_TRUE(visible(room, "THING3_OFF"));
  for (const int n : {1, 2, 3}) {
    const std::string thing = "THING" + std::to_string(n);
    take(room, n);
    ASSERT_EQ(room.GetHeldThing(), thing + "_OFF");
    putOn(room);
    EXPECT_EQ(room.GetPickedItem(), nullptr) << thing;
    EXPECT_EQ(room.GetHeldThing(), "") << thing;
    EXPECT_TRUE(visible(room, thing + "_UP")) << thing;
    EXPECT_TRUE(visible(room, "TASK_" + thing)) << thing;
    EXPECT_FALSE(visible(room, thing + "_OFF")) << thing;
  }
  EXPECT_EQ(room.GetPickHints(), std::vector<std::string>{"THING4_OFF"});
}

TEST_F(CDressingRoomTest, AThingWithoutALookIsCarriedAsItselfAllTheWay) {
  CDressingRoom& room = build();
  take(room, 4);
  ASSERT_EQ(room.GetPickedItem(), item(room, "THING4_OFF"));
  moveTo(room, kOverX, kOverY);
  EXPECT_EQ(room.GetPickedItem(), item(room, "THING4_OFF")) << "still carried over the mannequin";
  moveTo(room, kAwayX, kAwayY);
  clickAt(room, kAwayX, kAwayY);
  EXPECT_TRUE(visible(room, "THING4_OFF"));
  take(room, 4);
  putOn(room);
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_EQ(room.GetHeldThing(), "");
  EXPECT_FALSE(visible(room, "THING4_OFF")) << "put on, with nothing to show";
}

TEST_F(CDressingRoomTest, SolvePutsOnEveryThingThatHasAWornItem) {
  CDressingRoom& room = build();
  take(room, 4);
  room.Solve();
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_EQ(room.GetHeldThing(), "");
  EXPECT_TRUE(visible(room, "THING4_OFF")) << "no worn item: back on the rack";
  for (int n = 1; n <= 3; ++n) {
    const std::string thing = "THING" + std::to_string(n);
    EXPECT_FALSE(visible(room, thing + "_OFF")) << thing;
    EXPECT_TRUE(visible(room, thing + "_UP")) << thing;
    EXPECT_TRUE(visible(room, "TASK_" + thing)) << thing;
  }
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
}

TEST_F(CDressingRoomTest, TheHintListNamesTheThingsOnTheRackLastKeyFirst) {
  CDressingRoom& room = build();
  take(room, 1);
  putOn(room);
  room.UpdateHintLists();
  EXPECT_EQ(room.GetPickHints(), (std::vector<std::string>{"THING4_OFF", "THING3_OFF", "THING2_OFF"}));
  EXPECT_TRUE(room.HasHints());
}

TEST_F(CDressingRoomTest, UntilTheStartSignalShowsTheRackThingsAreOrdinaryItems) {
  CDressingRoom& room = build(false);
  EXPECT_FALSE(room.IsStarted());
  take(room, 1);
  EXPECT_EQ(room.GetHeldThing(), "");
  EXPECT_NE(room.GetPickedItem(), item(room, "THING1_OFF"));
  room.SetPickedItem(nullptr, nullptr, nullptr);
  item(room, "STARTPUZZLE")->SetVisible(true);
  // Read on the next frame of play, not behind a dialog.
  frame(room, 0.f, true);
  EXPECT_FALSE(room.IsStarted());
  frame(room, 0.f);
  EXPECT_TRUE(room.IsStarted());
  take(room, 1);
  EXPECT_EQ(room.GetHeldThing(), "THING1_OFF");
}

} // namespace

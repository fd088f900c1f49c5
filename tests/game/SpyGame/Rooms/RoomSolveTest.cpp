// The base room's automatic solve: its passes, what each does to an item, and its count.
#include "game/SpyGame/Rooms/RoomPlayFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs Solve on a small Hall built from text and checks what it leaves in three places: Maren's
// record of item states, her inventory, and the picks PlayRoom records. Each test calls play
// first, since item and room are usable only after it. PlayRoom's PickItem records the name and
// returns false without calling the base room, so a picked item shows up in picks and not in the
// inventory.
class RoomSolveTest : public test::RoomPlayFixture {
protected:
  std::int32_t stateOf(const std::string& name) { return maren().GetItemState(ItemPath(kRoom, name)); }
  bool holds(const std::string& name) { return maren().GetInventory().HasItem(name); }
};

// LAMP is used by a click; CHEST takes the KEY Maren holds; LETTER waits locked until the
// chest opens, and Maren needs it.
TEST_F(RoomSolveTest, AChainIsSolvedOverSeveralPassesClickingEachItemOnce) {
  play("@LAMP {X=0, Y=0, Width=40, Height=30}\n@CHEST {X=50, Y=0, Width=40, Height=30}\n"
       "@LETTER {X=100, Y=0, Width=40, Height=30}\n@KEY {X=150, Y=0, Width=40, Height=30}\n",
       "[LAMP]\nObject=LAMP\n[CHEST]\nObject=CHEST\nUsedItem=KEY\n"
       "[LETTER]\nObject=LETTER\nIsQuestItem=Inventory\nDepFromAccessItem=CHEST\n"
       "[KEY]\nObject=KEY\nIsQuestItem=Inventory\n",
       "[LAMP]\nUseTo=ONESELF\n[KEY]\nUseTo=Hall:CHEST\n[LETTER]\nUseTo=Hall:LAMP\n");
  // KEY goes straight into the inventory, so it needs no picking and must not appear in picks
  // below.
  maren().GetInventory().AddItem(item("KEY"));
  EXPECT_TRUE(item("LETTER")->IsLocked());

  room->Solve();
  EXPECT_EQ(stateOf("LAMP"), 1);
  EXPECT_FALSE(item("CHEST")->IsLocked());
  EXPECT_FALSE(holds("KEY"));
  // The exact list also proves that LETTER is not picked again on a later pass, although PickItem
  // returned false for it.
  EXPECT_EQ(room->picks, std::vector<std::string>{"LETTER"}); // once free, without a click
  EXPECT_EQ(room->GetState(), CRoomBase::kActive);
}

// One lamp is used per pass, so with 17 lamps LAMP0 to LAMP15 reach state 1 and LAMP16 stays at 0.
TEST_F(RoomSolveTest, ASolveStopsAfterSixteenPasses) {
  std::string layouts;
  std::string items;
  std::string behaviour;
  for (int index = 0; index < 17; ++index) {
    const std::string name = "LAMP" + std::to_string(index);
    layouts += "@" + name + " {X=" + std::to_string(index * 20) + ", Y=0, Width=20, Height=20}\n";
    items += "[" + name + "]\nObject=" + name + "\n";
    behaviour += "[" + name + "]\nUseTo=ONESELF\n";
  }
  play(layouts, items, behaviour);
  room->Solve();
  for (int index = 0; index < 17; ++index)
    EXPECT_EQ(stateOf("LAMP" + std::to_string(index)), index < 16 ? 1 : 0) << index;
}

TEST_F(RoomSolveTest, AnItemBarredFromTheSolveIsLeftAlone) {
  play("@LAMP {X=0, Y=0, Width=40, Height=30}\n@KEY {X=50, Y=0, Width=40, Height=30}\n",
       "[LAMP]\nObject=LAMP\nDisableCheat=1\n[KEY]\nObject=KEY\nIsQuestItem=Inventory\nDisableCheat=1\n",
       "[LAMP]\nUseTo=ONESELF\n[KEY]\nUseTo=Hall:LAMP\n");
  room->Solve();
  EXPECT_EQ(stateOf("LAMP"), 0);
  EXPECT_TRUE(room->picks.empty());
}

TEST_F(RoomSolveTest, ASolveCountsOnlyInPlayWhileTheRoomAllowsOne) {
  play("@LAMP {X=0, Y=0, Width=40, Height=30}\n", "[LAMP]\nObject=LAMP\n", "[LAMP]\nUseTo=ONESELF\n");
  room->Solve();
  EXPECT_EQ(room->GetSolveCount(), 0);

  // The other tests solve without setting this property, so it governs the count and not the
  // solving itself.
  room->GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  room->Solve();
  EXPECT_EQ(room->GetSolveCount(), 1);

  // The property is still set here, so the count stays at 1 only because the room has been left.
  room->Leave();
  room->Solve();
  EXPECT_EQ(room->GetSolveCount(), 1);
}

// The chest stays locked while the gate, which nothing opens, is shut.
TEST_F(RoomSolveTest, AnItemThatRefusesTheKeyLeavesItInTheInventory) {
  const struct {
    const char* refusal;
    bool applyFirst;
    bool disable;
  } kCases[] = {{"taken already", true, false}, {"disabled", false, true}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.refusal);
    play("@CHEST {X=0, Y=0, Width=40, Height=30}\n@GATE {X=50, Y=0, Width=40, Height=30}\n"
         "@KEY {X=100, Y=0, Width=40, Height=30}\n",
         "[CHEST]\nObject=CHEST\nUsedItem=KEY\nDepFromAccessItem=GATE\n[GATE]\nObject=GATE\nUsedItem=NOTHING\n"
         "[KEY]\nObject=KEY\nIsQuestItem=Inventory\n",
         "[KEY]\nUseTo=Hall:CHEST\n");
    maren().GetInventory().AddItem(item("KEY"));
    if (test.applyFirst) {
      // The chest accepts the key but stays locked behind GATE, so Solve meets a chest that has
      // already taken it.
      EXPECT_TRUE(item("CHEST")->ApplyItem("KEY"));
    }
    if (test.disable)
      item("CHEST")->SetDisabled(true);

    room->Solve();
    EXPECT_TRUE(holds("KEY"));
    EXPECT_TRUE(item("CHEST")->IsLocked());
    // The next case builds the Hall and Maren again under the same names; room is null until play
    // sets it.
    restart();
  }
}

// In the first test the same kind of key is gone after opening its chest; here NotVanishOnApply=1
// keeps it with Maren.
TEST_F(RoomSolveTest, AKeyThatDoesNotVanishGoesBackIntoTheInventory) {
  play("@CHEST {X=0, Y=0, Width=40, Height=30}\n@KEY {X=100, Y=0, Width=40, Height=30}\n",
       "[CHEST]\nObject=CHEST\nUsedItem=KEY\n[KEY]\nObject=KEY\nIsQuestItem=Inventory\nNotVanishOnApply=1\n",
       "[KEY]\nUseTo=Hall:CHEST\n");
  maren().GetInventory().AddItem(item("KEY"));
  room->Solve();
  EXPECT_FALSE(item("CHEST")->IsLocked());
  EXPECT_TRUE(holds("KEY"));
}

} // namespace

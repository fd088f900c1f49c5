// The demo's Halverd Alley as the game builds it from the program folder: the Row's alley
// board taking the clicks it shares with the record shop's front, the alley's objects with
// their looks and lights and a marker for every pile, the lamp's gas box mended by three
// strikes (which the alley takes as its repair steps), the winning pile, and the stain's
// close-up with its rain half a second in; all without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CHalverdAlley.h"
#include "game/SpyGame/Rooms/Puzzles/CRepairLamp.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Items/Objects/CSpyObjAnimation.h"
#include "gfx/a_anim.h"
#include "kernel/aSound.h"

#include <algorithm>

namespace {

constexpr const char* kAlley = "HalverdAlley";
constexpr const char* kLamp = "RepairLamp";
constexpr const char* kExam = "HalverdAlleyExam";

class CHalverdAlleyDemoTest : public test::GaslightRoomFixture {
protected:
  // Where play puts a location: right of the panel.
  void place(CRoomBase& room) {
    const aRect view(179, 0, 845, 768);
    room.SetPosition({179.f, 0.f}, &view);
  }
  static void quiet(CRepairLamp& lamp) {
    for (aSound* sound : {lamp.GetDoorSound(), lamp.GetFixSound()})
      sound->Stop();
  }
};

TEST_F(CHalverdAlleyDemoTest, TheRowsAlleyBoardTakesTheClicksItSharesWithTheRecordShop) {
  auto& row = playCaseRoom<CRoomBase>("GaslightRow");
  place(row);
  const CSpyItem* board = row.GetItem("BOARD_ALLEY");
  const CSpyItem* shop = row.GetItem("SHOP_RECORDS");
  ASSERT_NE(board, nullptr);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(board->GetClassName(), "Door");
  // The board's left end lies over the shop's front; the shop's own middle is clear of it.
  const auto b = board->GetObjectRect();
  const auto s = shop->GetObjectRect();
  ASSERT_LT(b.x + 10, s.x + s.width);
  EXPECT_EQ(row.GetItemAtPoint(b.x + 10, b.y + b.height / 2), board);
  EXPECT_EQ(row.GetItemAtPoint(s.x + s.width / 2, s.y + s.height / 2), shop);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CHalverdAlleyDemoTest, TheAlleyHasItsObjectsAMarkerForEveryPileAndSolveLaysTheWinningOne) {
  auto& alley = playCaseRoom<CHalverdAlley>(kAlley);
  place(alley);
  std::vector<std::string> looks;
  for (const auto& [name, object] : alley.GetObjects()) {
    SCOPED_TRACE(name);
    ASSERT_NE(object.areaItem, object.item);
    EXPECT_NE(object.itemLight, nullptr);
    EXPECT_NE(object.areaLight, nullptr);
    EXPECT_FALSE(object.areaItem->IsVisible());
    looks.push_back(object.areaItem->GetName());
  }
  ASSERT_EQ(looks.size(), 3u);
  // Every order of the looks has its spot on the pile.
  std::sort(looks.begin(), looks.end());
  do {
    std::string below;
    for (const std::string& look : looks) {
      const std::string marker = "I" + look + (below.empty() ? "" : "_" + below);
      EXPECT_TRUE(alley.GetItemManager().HasItem(marker)) << marker;
      below += (below.empty() ? "" : "-") + look;
    }
  } while (std::next_permutation(looks.begin(), looks.end()));
  EXPECT_EQ(alley.GetLightItems().size(), 7u) << "LIGHT and a light per look";
  EXPECT_EQ(alley.GetFlicker().GetPatterns().size(), 3u);
  EXPECT_FALSE(alley.HasHints());

  alley.Solve();
  EXPECT_TRUE(alley.IsCombinationComplete());
  EXPECT_EQ(alley.GetPlacedNames().size(), 3u);
  EXPECT_TRUE(alley.GetItem("LAMP")->IsVisible());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "alley_pile_won");
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CHalverdAlleyDemoTest, ThreeStrikesMendTheLampAndTheAlleyTakesTheirSteps) {
  auto& alley = playCaseRoom<CHalverdAlley>(kAlley, {kLamp});
  auto& lamp = dynamic_cast<CRepairLamp&>(*rooms.GetRoom(kLamp));
  alley.Leave();
  lamp.Enter(nullptr);
  ASSERT_NE(lamp.GetDoorSound(), nullptr);
  ASSERT_NE(lamp.GetFixSound(), nullptr);
  EXPECT_EQ(lamp.GetFlicker().GetPatterns().size(), 2u);
  click(lamp, "PICK_DOOR_CLOSE");
  quiet(lamp);
  click(lamp, "PICK_LIGHTER");
  quiet(lamp);
  // Back in the alley the first strike's step is taken.
  lamp.Leave();
  alley.Enter(nullptr);
  frame(alley, 0.f);
  EXPECT_FALSE(lamp.GetItem("STEP_3")->IsVisible());
  EXPECT_EQ(alley.GetWatchedStep().item, "STEP_2");
  alley.Leave();
  lamp.Enter(nullptr);
  for (int strike = 2; strike <= 3; ++strike) {
    click(lamp, "PICK_LIGHTER");
    quiet(lamp);
  }
  frame(lamp, 0.f);
  EXPECT_TRUE(lamp.GetItem("WINPUZZLE")->IsVisible());
  // Mended: the alley's blink is over, its lights burn full, and it takes no more steps.
  lamp.Leave();
  alley.Enter(nullptr);
  frame(alley, 0.f);
  for (const CSpyItem* light : alley.GetLightItems())
    EXPECT_EQ(light->GetColor() >> 24, 0xFFu) << light->GetName();
  EXPECT_TRUE(lamp.GetItem("STEP_2")->IsVisible());
  EXPECT_EQ(alley.GetWatchedStep().item, "STEP_2");
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CHalverdAlleyDemoTest, TheStainsCloseUpStartsItsRainHalfASecondIn) {
  auto& exam = playCaseRoom<CHalverdAlleyExam>(kExam);
  auto* rain = dynamic_cast<CSpyObjAnimation*>(exam.GetItem("PRESET09")->GetMainObject());
  ASSERT_NE(rain, nullptr);
  ASSERT_NE(rain->GetAnimation(), nullptr);
  // Frames of 0.12 s: half a second in is the fifth.
  EXPECT_EQ(rain->GetAnimation()->getFrame(), 4);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

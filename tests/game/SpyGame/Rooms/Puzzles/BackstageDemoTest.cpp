// The demo's figure box and wardrobe room as the game builds them from the program folder:
// case 2's room folders through the real rooms manager with their pictures, sounds, texts and
// settings. The box deals its nine figures, each shape test finds its own column's slots, a
// figure dropped home locks, and Solve opens the way to the inside; the wardrobe reads its
// four pieces and their rules and is dressed in the order they allow. Neither complains.
#include "game/SpyGame/Rooms/Puzzles/CDressingRoom.h"
#include "game/SpyGame/Rooms/Puzzles/CTurantBox.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"

namespace {

class BackstageDemoTest : public test::GaslightRoomFixture {
protected:
  void clickAt(CRoomBase& room, float x, float y) {
    input->setMousePos(static_cast<int>(x), static_cast<int>(y));
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
    frame(room, 0.f);
  }
  static aVector2 centre(const CSpyItem& item) {
    return {item.GetPosition().x + item.GetScaledWidth() / 2.f, item.GetPosition().y + item.GetScaledHeight() / 2.f};
  }
};

TEST_F(BackstageDemoTest, TheFigureBoxDealsLocksItsFiguresHomeAndOpensWithoutAComplaint) {
  auto& box = playCaseRoom<CTurantBox>("PropBox");
  ASSERT_EQ(box.GetRows(), 3);
  ASSERT_EQ(box.GetCols(), 3);
  for (const char* sound : {"tyrant_figure_take", "tyrant_figure_put", "tyrant_figure_put_correct",
                            "tyrant_figure_put_wrong", "tyrant_padlock_open"})
    EXPECT_NE(box.GetSound(sound), nullptr) << sound;
  for (const char* key : {"LOCK_MSG", "WRONG_SHAPE_PUT_MS", "WRONG_SHAPE_SWAP_MS", "ALL_IN_LID_MSG", "HINT1", "HINT2",
                          "ROOM_TASK2"})
    EXPECT_TRUE(HasRoomText(key, "PropBox")) << key;
  int home = 0;
  int loose = 0;
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col) {
      CSpyItem* lid = box.GetLidFigure(row, col);
      ASSERT_NE(lid, nullptr);
      home += lid->IsDisabled() ? 1 : 0;
      loose += box.GetLooseFigure(row, col)->IsVisible() ? 1 : 0;
    }
  EXPECT_EQ(home, 2);
  EXPECT_EQ(loose, 7);

  // Each open figure dropped at its own slot's middle locks there; a wrong column's slot, by
  // the drawn shapes, takes none.
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col) {
      CSpyItem* lid = box.GetLidFigure(row, col);
      if (lid->IsDisabled())
        continue;
      const aVector2 slot{box.Home((row - 1) * 3 + col - 1).x + lid->GetScaledWidth() / 2.f,
                          box.Home((row - 1) * 3 + col - 1).y + lid->GetScaledHeight() / 2.f};
      const int other = col % 3;
      const aVector2 wrong{box.Home((row - 1) * 3 + other).x + lid->GetScaledWidth() / 2.f, slot.y};
      const aVector2 from = centre(*box.GetLooseFigure(row, col));
      clickAt(box, from.x, from.y);
      ASSERT_EQ(box.GetPickedItem(), box.GetLooseFigure(row, col)) << row << col;
      clickAt(box, wrong.x, wrong.y);
      EXPECT_FALSE(lid->IsVisible()) << "no slot of another column's shape takes " << row << col;
      if (dialogs.GetDialogMessage().IsShown())
        dialogs.GetDialogMessage().Hide();
      clickAt(box, from.x, from.y);
      clickAt(box, slot.x, slot.y);
      EXPECT_TRUE(lid->IsDisabled()) << row << col;
      if (dialogs.GetDialogMessage().IsShown())
        dialogs.GetDialogMessage().Hide();
    }
  EXPECT_TRUE(box.IsSolved());
  EXPECT_TRUE(box.GetItem("LOCK")->IsMagicStarsShown());
  const aVector2 lock = centre(*box.GetItem("LOCK"));
  clickAt(box, lock.x, lock.y);
  EXPECT_TRUE(box.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_TRUE(box.GetItem("INSIDE")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(BackstageDemoTest, TheWardrobeReadsItsPiecesAndRulesAndIsDressedInTheirOrderWithoutAComplaint) {
  auto& wardrobe = playCaseRoom<CDressingRoom>("Wardrobe");
  ASSERT_EQ(wardrobe.GetThings().size(), 4u);
  EXPECT_EQ(wardrobe.GetThings().at("THING4_OFF").blockItems, std::vector<std::string>{"THING3"});
  EXPECT_EQ(wardrobe.GetThings().at("THING3_OFF").prevsItems, std::vector<std::string>{"THING2"});
  for (const auto& [key, thing] : wardrobe.GetThings()) {
    EXPECT_NE(thing.look, nullptr) << key;
    EXPECT_NE(thing.worn, nullptr) << key;
    EXPECT_NE(wardrobe.GetItemManager().FindItem("TASK_" + thing.lookName), nullptr) << key;
  }
  EXPECT_FALSE(wardrobe.IsStarted()) << "the room's event starts it";
  EXPECT_FALSE(wardrobe.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  wardrobe.GetItem("STARTPUZZLE")->SetVisible(true);
  frame(wardrobe, 0.f);
  const aVector2 mannequin = centre(*wardrobe.GetItem("MANEKEN"));
  for (const int n : {1, 2, 3, 4}) {
    const std::string key = "THING" + std::to_string(n) + "_OFF";
    const aVector2 rack = centre(*wardrobe.GetItem(key));
    clickAt(wardrobe, rack.x, rack.y);
    ASSERT_EQ(wardrobe.GetHeldThing(), key);
    input->setMousePos(static_cast<int>(mannequin.x), static_cast<int>(mannequin.y));
    frame(wardrobe, 0.f);
    clickAt(wardrobe, mannequin.x, mannequin.y);
    EXPECT_TRUE(wardrobe.GetItem("THING" + std::to_string(n) + "_UP")->IsVisible()) << key;
    EXPECT_TRUE(wardrobe.GetItem("TASK_THING" + std::to_string(n))->IsVisible()) << key;
  }
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

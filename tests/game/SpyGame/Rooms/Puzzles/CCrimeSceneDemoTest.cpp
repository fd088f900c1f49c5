// The demo's cold store and the body's first examination as the game builds them from the
// program folder: every clue the store's settings name is an item of the store, hidden until
// Maren's lamp (the Row's FLASH, carried) is held over it and taken by the lamp's click with its
// text; in the examination the wound and the coat answer the lamp, the comb shows turned over
// and is taken; the lamp's switch sound is found, and nothing complains.
#include "game/SpyGame/Rooms/Puzzles/CDeadWomenExam.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"

namespace {

class CCrimeSceneDemoTest : public test::GaslightRoomFixture {
protected:
  // The room where play puts it, with the lamp of the Row held.
  void placeWithLamp(CCrimeScene& room) {
    room.SetPosition({179.f, 0.f}, nullptr);
    CSpyItem* lamp = rooms.GetItemByPath("GaslightRow:FLASH");
    ASSERT_NE(lamp, nullptr);
    room.SetPickedItem(lamp, nullptr, nullptr);
  }
  // The alpha of the item's picture at its middle.
  static std::uint32_t alphaAtMiddle(const CSpyItem& item) {
    auto* object = dynamic_cast<CSpyObjImage*>(item.GetMainObject());
    const auto rect = item.GetObjectRect();
    return object->GetImage()->getPixel(rect.width / 2, rect.height / 2) >> 24;
  }
  void over(CRoomBase& room, const CSpyItem& item) {
    const auto rect = item.GetObjectRect();
    input->setMousePos(rect.x + rect.width / 2, rect.y + rect.height / 2);
    frame(room, 0.f);
  }
  // A lamp click on the item, its message read and its pick finished as the investigation
  // finishes it.
  void lampClick(CRoomBase& room, const std::string& name) {
    click(room, name);
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
    run(room, 3.f);
    if (room.GetState() == CRoomBase::kPickWaits)
      room.PutPickedItemToInventory();
  }
};

TEST_F(CCrimeSceneDemoTest, EveryClueOfTheStoreShowsUnderTheLampAndIsTakenByItsClick) {
  auto& room = playCaseRoom<CCrimeScene>("ColdStore", {"GaslightRow"});
  EXPECT_NE(room.GetSound("alley_flashlight"), nullptr);
  const CCrimeScene::TipMap clues = room.GetConfigTips();
  ASSERT_EQ(clues.size(), 4u);
  placeWithLamp(room);
  for (const auto& [name, clue] : clues) {
    SCOPED_TRACE(name);
    ASSERT_NE(clue.item, nullptr);
    EXPECT_FALSE(clue.textID.empty());
    EXPECT_GT(clue.alpha, 0);
    EXPECT_EQ(alphaAtMiddle(*clue.item), 0u) << "dark before the lamp comes";
    over(room, *clue.item);
    EXPECT_GT(alphaAtMiddle(*clue.item), 0u) << "shown under the lamp";
    lampClick(room, name);
    EXPECT_EQ(room.GetActiveTips().count(name), 0u) << "taken";
  }
  EXPECT_TRUE(room.GetActiveTips().empty());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CCrimeSceneDemoTest, TheExaminationsWoundCoatAndCombAnswerTheLamp) {
  auto& room = playCaseRoom<CDeadWomenExam>("VictimExam", {"GaslightRow"});
  EXPECT_NE(room.GetSound("alley_flashlight"), nullptr);
  placeWithLamp(room);
  EXPECT_FALSE(room.GetItem("EVID_COMB_FLIP")->IsVisible()) << "the comb waits under the coat";
  lampClick(room, "WOUND_BELLY_F");
  EXPECT_TRUE(room.GetItem("WOUND_BELLY")->IsVisible());
  click(room, "JACKET_PICK");
  EXPECT_TRUE(room.IsJacketDone());
  EXPECT_FALSE(room.GetItem("BLOOD_BELLY_OLD")->IsVisible());
  ASSERT_TRUE(room.GetItem("EVID_COMB_FLIP")->IsVisible()) << "the coat opened turns the comb over";
  over(room, *room.GetItem("EVID_COMB_FLIP"));
  lampClick(room, "EVID_COMB_FLIP");
  EXPECT_EQ(room.GetActiveTips().count("EVID_COMB_FLIP"), 0u);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

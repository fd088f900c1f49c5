// The demo's record shop as the game builds it from the program folder: case 2's room folder
// through the real rooms manager, its pictures, sounds, texts and Maren's behaviour file; each
// disc lies centred on its well, the records are picked from the counter, one is dropped into
// a well and Solve wins, without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CJigsawCD.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"

namespace {

constexpr const char* kRoom = "RecordShop";

class CJigsawCDDemoTest : public test::GaslightRoomFixture {};

TEST_F(CJigsawCDDemoTest, RecordsPickedFromTheCounterGoIntoTheirWellsAndSolveWinsWithoutAComplaint) {
  auto& shop = playCaseRoom<CJigsawCD>(kRoom);
  // The test investigation is not case 2: Maren's behaviour in the shop is read here, and
  // takes effect as a start does.
  ASSERT_TRUE(personage().LoadRoomAiData(roomsFolder + kRoom + "/", kRoom));
  personage().Reset();
  personage().refused = {"RECORD_1", "RECORD_2", "RECORD_3"};
  ASSERT_EQ(shop.GetCount(), 3);
  for (const char* sound : {"cd_rotate", "cd_put", "cd_release_right"})
    EXPECT_NE(shop.GetSound(sound), nullptr) << sound;
  const aVector2 at = shop.GetPosition();
  for (int n = 1; n <= 3; ++n) {
    const std::string number = std::to_string(n);
    const CJigsawCD::CDSlot& slot = shop.GetSlots().at("DISC_" + number);
    CSpyItem* disc = shop.GetItem("DISC_" + number);
    ASSERT_NE(disc, nullptr);
    const aVector2 corner = disc->GetInitialPosition();
    EXPECT_FLOAT_EQ(corner.x + at.x + disc->GetScaledWidth() / 2.f, slot.x) << "disc " << n << " centred on its well";
    EXPECT_FLOAT_EQ(corner.y + at.y + disc->GetScaledHeight() / 2.f, slot.y) << n;
    EXPECT_EQ(personage().GetCursorBigItem(ItemPath(kRoom, "RECORD_" + number)).item, "DISC_" + number);
    EXPECT_NE(shop.GetItem("DISC_" + number + "_"), nullptr);
    EXPECT_NE(shop.GetItem("CDRECORD_" + number + "_"), nullptr);
    click(shop, "RECORD_" + number);
    run(shop, 2.f);
    ASSERT_EQ(shop.GetState(), CRoomBase::kPickWaits) << n;
    shop.PutPickedItemToInventory();
    EXPECT_TRUE(personage().GetInventory().HasItem("RECORD_" + number)) << n;
  }
  personage().GetInventory().RemoveItem("RECORD_2");
  shop.SetPickedItem(shop.GetItem("RECORD_2"), nullptr, nullptr);
  const CJigsawCD::CDSlot& first = shop.GetSlots().at("DISC_1");
  input->setMousePos(static_cast<int>(first.x), static_cast<int>(first.y));
  source.setButton(0, true);
  frame(shop, 0.f);
  source.setButton(0, false);
  frame(shop, 0.f);
  EXPECT_EQ(first.disc, shop.GetItem("DISC_2"));
  EXPECT_EQ(shop.GetPickedItem(), nullptr);

  shop.Solve();
  run(shop, 1.f, 0.05f);
  EXPECT_EQ(shop.GetCorrectCount(), 3);
  EXPECT_TRUE(shop.IsComplete());
  EXPECT_TRUE(shop.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "RECORDS_WIN");
  EXPECT_TRUE(HasRoomText("RECORDS_WIN", kRoom) && HasRoomText("CDERROR", kRoom));
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

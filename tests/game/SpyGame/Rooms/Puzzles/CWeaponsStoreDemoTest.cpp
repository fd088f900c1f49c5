// The demo's gun shop and its ledger desk as the game builds them from the program folder:
// the shop's four task groups on its card board, a group found; the desk's tools, the opener
// on the lock and the card; without a complaint.
#include "game/SpyGame/Rooms/Puzzles/COssianDesk.h"
#include "game/SpyGame/Rooms/Puzzles/CWeaponsStore.h"

#include "PuzzleRoomFixture.h"

namespace {

class CWeaponsStoreDemoTest : public test::GaslightRoomFixture {
protected:
  void SetUp() override {
    test::GaslightRoomFixture::SetUp();
    if (!IsSkipped())
      loadGuiFonts({{CISpySubList::kFont, "fonts:sys_s.ini"}});
  }
};
using COssianDeskDemoTest = CWeaponsStoreDemoTest;

TEST_F(CWeaponsStoreDemoTest, TheShopsTaskIsFourPicturedGroupsOnItsBoard) {
  auto& shop = playGaslightRoom<CWeaponsStore>("Gunsmith");
  // Maren's task from the shop's behaviour file, then a fresh entry.
  shop.Leave();
  ASSERT_TRUE(personage().LoadRoomAiData("gamedata:_Investigations/Gaslight/Gunsmith/", "Gunsmith"));
  personage().Reset();
  shop.Enter(nullptr);
  const CISpySubList& list = shop.GetSubList();
  ASSERT_TRUE(list.IsEnabled());
  EXPECT_EQ(list.GetSlotCount(), 4);
  std::string keys;
  for (const auto& [key, entry] : list.GetEntries()) {
    keys += key + " ";
    EXPECT_LT(entry.groupIndex, 4) << key << ": every group has its slot";
    EXPECT_NE(entry.image, nullptr) << key;
  }
  EXPECT_EQ(keys, "CARTRIDGE HOLSTER KNIFE PISTOL ");
  for (const char* pistol : {"PISTOL_1", "PISTOL_2"})
    personage().MarkItemDone(ItemPath("Gunsmith", pistol));
  frame(shop, 0.f);
  EXPECT_TRUE(list.GetEntries().at("PISTOL").found);
  EXPECT_EQ(list.GetEntries().at("CARTRIDGE").remaining, 2);
  drawRoom(shop);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(COssianDeskDemoTest, TheOpenerOpensTheDrawerAndTheCardEndsTheDesk) {
  auto& desk = playGaslightRoom<COssianDesk>("LedgerDesk");
  EXPECT_EQ(desk.GetTools().size(), 6u);
  click(desk, "P2");
  click(desk, "LOCK");
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "WRONG_PENSIL");
  dialogs.GetDialogMessage().Hide();
  click(desk, "P1"); // a click on the desk top puts the pencil back
  ASSERT_EQ(desk.GetPickedItem(), nullptr);
  click(desk, "LETTER_OPENER");
  click(desk, "LOCK");
  ASSERT_TRUE(desk.IsOpened());
  click(desk, "CARD");
  EXPECT_TRUE(desk.GetItem("PUZZLE_COMPLITE")->IsVisible());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "WIN_MSG");
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

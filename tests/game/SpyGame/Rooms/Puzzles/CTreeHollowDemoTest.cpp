// The demo's oak hollow as the game builds it from the program folder: its darkness one level
// over the whole close-up, the lamp's soft disc cut out of it where Maren's lamp is held, the
// four hidden things of her task, and Solve ending the search with the note, without a
// complaint.
#include "game/SpyGame/Rooms/Puzzles/CTreeHollow.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CInventory.h"

namespace {

constexpr const char* kRoom = "OakHollow";

class CTreeHollowDemoTest : public test::GaslightRoomFixture {};

TEST_F(CTreeHollowDemoTest, TheLampCutsItsDiscOutOfTheDarknessAndSolveGivesTheNoteWithoutAComplaint) {
  auto& hollow = playCaseRoom<CTreeHollow>(kRoom, {"GaslightRow"});
  // The test investigation is not case 2: the hollow's hidden things are drawn into Maren's
  // task here, as a start of the case does.
  personages.RebuildISpyPool(kRoom);
  ASSERT_TRUE(personage().LoadRoomAiData(roomsFolder + kRoom + "/", kRoom));
  personage().Reset();
  hollow.BindPersonage();
  ASSERT_FALSE(personage().IsRoomISpyTaskDone(kRoom));
  aImage* darkness = hollow.GetHiderImage();
  ASSERT_NE(darkness, nullptr);
  EXPECT_EQ(darkness->getWidth(), 600);
  EXPECT_EQ(darkness->getHeight(), 450);
  const std::uint32_t level = darkness->getPixel(0, 0) >> 24;
  EXPECT_GT(level, 200u);
  EXPECT_EQ(darkness->getPixel(599, 449) >> 24, level) << "one level everywhere";

  CSpyItem* lamp = rooms.GetItem("GaslightRow", CTreeHollow::kFlash);
  ASSERT_NE(lamp, nullptr);
  lamp->SetInInventory(true);
  hollow.SetPickedItem(lamp, nullptr, nullptr);
  const aVector2 at = hollow.GetPosition();
  input->setMousePos(static_cast<int>(at.x) + 262, static_cast<int>(at.y) + 206);
  frame(hollow, 0.f);
  const aRect& lit = hollow.GetLitRect();
  ASSERT_GT(lit.width, 0);
  const int middleX = lit.x + lit.width / 2;
  const int middleY = lit.y + lit.height / 2;
  EXPECT_LT(darkness->getPixel(middleX, middleY) >> 24, 40u) << "the disc's middle is clear";
  EXPECT_EQ(darkness->getPixel(lit.x, lit.y) >> 24, level) << "its corner stays dark";

  hollow.SetPickedItem(nullptr, nullptr, nullptr);
  personage().GetInventory().AddItem(lamp);
  hollow.Solve();
  EXPECT_FALSE(personage().GetInventory().HasItem(CTreeHollow::kFlash)) << "the hollow keeps the lamp";
  EXPECT_TRUE(personage().GetInventory().HasItem(CTreeHollow::kNote));
  EXPECT_NE(hollow.GetItem(CTreeHollow::kEndMessage), nullptr);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

// The archive hall of 3 x 2 cells with 20-pixel tiles drawn into a display rectangle 60
// pixels wide: the ring of walls only when all eight exist, bookcases in the cells, everything
// clipped to the display and moved by the offset, the bookcase tops and the shadow.
#include "game/SpyGame/Rooms/Puzzles/CArchivesBackground.h"

#include "ArchivesHallFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesBooks.h"

#include <gtest/gtest.h>

namespace {

using test::Box;

class CArchivesBackgroundTest : public test::ArchivesHallFixture {};

TEST_F(CArchivesBackgroundTest, WallsRingTheCellsAndTheDisplayClipsTheHall) {
  buildHall();
  CArchivesBackground hall(room, &settings);
  EXPECT_EQ(hall.GetWidth(), 100u);
  EXPECT_EQ(hall.GetHeight(), 80u);
  const auto pixels = drawFrame([&hall] { hall.Render(); });
  // The ring from (10, 10) to (109, 89), cut at the display's right edge (x 69).
  EXPECT_EQ(findColour(pixels, test::kWall), (Box{10, 10, 69, 89, 3200}));
  EXPECT_EQ(findColour(pixels, test::kBookcase), (Box{30, 30, 69, 69, 1600}));
  EXPECT_TRUE(findColour(pixels, test::kFloor).empty()) << "covered everywhere";
}

TEST_F(CArchivesBackgroundTest, OneWallMissingDrawsNoWallAndTheFloorShows) {
  buildHall("WALL_DOWN");
  CArchivesBackground hall(room, &settings);
  EXPECT_EQ(hall.GetWalls().size(), 7u);
  const auto pixels = drawFrame([&hall] { hall.Render(); });
  EXPECT_TRUE(findColour(pixels, test::kWall).empty());
  EXPECT_EQ(findColour(pixels, test::kFloor), (Box{10, 10, 69, 89, 3200}));
}

TEST_F(CArchivesBackgroundTest, TheOffsetMovesTheHallAndTheRoomFadesIt) {
  buildHall();
  CArchivesBackground hall(room, &settings);
  hall.SetOffset(aVector2{-20.f, 5.f});
  room->SetItemsAlpha(0.5f);
  const auto pixels = drawFrame([&hall] { hall.Render(); });
  // Half the bookcase's blue over half the floor's red over black.
  const std::uint32_t halfBlue = 0xFF40007F;
  EXPECT_EQ(findColour(pixels, halfBlue), (Box{10, 35, 69, 74, 2400}));
  EXPECT_TRUE(findColour(pixels, test::kBookcase).empty());
}

TEST_F(CArchivesBackgroundTest, TopsCoverTheBookcasesAndTheShadowIsDrawnWhole) {
  buildHall();
  CArchivesBackground hall(room, &settings);
  const auto pixels = drawFrame([&hall] {
    hall.Render();
    hall.RenderForeground();
  });
  // Three tops in a row at y 30 and 50, the third cut at the display's edge.
  EXPECT_EQ(findColour(pixels, test::kTop), (Box{30, 30, 69, 55, 2 * 6 * 40}));
  EXPECT_EQ(findColour(pixels, test::kShadow), (Box{0, 0, 3, 3, 16})) << "at the room, outside the display";
}

TEST_F(CArchivesBackgroundTest, NoSectionNoFloorAndAbsurdCountsDrawNothingOrStayBounded) {
  buildHall();
  aOptionsFile none;
  none.loadText("[Room]\n", "room.ini");
  CArchivesBackground bare(room, &none);
  EXPECT_EQ(bare.GetWidth(), 20u * 2) << "no cells: the ring alone";
  EXPECT_TRUE(bare.GetBooks()->GetPlaces().empty());

  settings = settingsOf("Rows=-1\nCols=4000000000\nbooks1_point=0 0\n");
  buildHall("", "[#N_BOOKS1]\nObject=book\n");
  CArchivesBackground huge(room, &settings);
  EXPECT_LE(huge.GetWidth(), 20u * (128 + 2));
  EXPECT_TRUE(huge.GetBooks()->GetPlaces().empty()) << "a negative row count holds no cell";
}

} // namespace

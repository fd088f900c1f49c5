// Books over the bookcases of a 3 x 3 hall: half the cells (without the remainder) get one,
// each of a kind that has a point; a kind without one is skipped and the later ones are read.
#include "game/SpyGame/Rooms/Puzzles/CArchivesBooks.h"

#include "ArchivesHallFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

class CArchivesBooksTest : public test::ArchivesHallFixture {
protected:
  static std::pair<int, int> cellOf(const CArchivesBooks::SBookPlace& place) { return {place.row, place.col}; }
};

TEST_F(CArchivesBooksTest, BooksFillHalfTheCellsWithTheKindsThatHaveAPoint) {
  settings = settingsOf("Rows=3\nCols=3\nbooks1_point=2 3\nbooks3_point=12 0\n");
  buildHall("", "[#N_BOOKS1]\nObject=book\n[#N_BOOKS2]\nObject=book2\n[#N_BOOKS3]\nObject=book3\n");
  CArchivesBooks books(room, &settings);
  ASSERT_EQ(books.GetKinds().size(), 2u) << "the second has no point, the third is still read";
  EXPECT_EQ(books.GetKinds()[1].item, item("#N_BOOKS3"));
  EXPECT_EQ(books.GetKinds()[1].x, 12.f);
  ASSERT_EQ(books.GetPlaces().size(), 4u) << "3 x 3 / 2 without the remainder";
  std::set<std::pair<int, int>> cells;
  for (const CArchivesBooks::SBookPlace& place : books.GetPlaces()) {
    EXPECT_TRUE(place.row >= 0 && place.row < 3 && place.col >= 0 && place.col < 3);
    cells.insert(cellOf(place));
  }
  EXPECT_EQ(cells.size(), 4u) << "one book a cell";

  const auto pixels = drawFrame([&books] { books.Render(); });
  const CArchivesBooks::SBookPlace& first = books.GetPlaces().front();
  const CArchivesBooks::SBookKind& kind = books.GetKinds()[first.kind];
  const int left = 10 + (first.col + 1) * 20 + static_cast<int>(kind.x);
  const int top = 10 + (first.row + 1) * 20 + static_cast<int>(kind.y);
  EXPECT_TRUE(test::nearRgb(at(pixels, left, top), test::kBook) || left >= 70) << left << ", " << top;
}

} // namespace

/*
 * Checks the path map and the searcher that works on it. A map comes from a run-length file
 * through Load, or from Create followed by Presearch; either way its edge cells become blocked and
 * its free cells are numbered by region. The searcher is bound to a map with Init, and Search then
 * fills a result with a raw route and a straightened one. The cell format is read through a static
 * call, so it is shared by the maps rather than kept in each. Cells are addressed as row, column
 * on the map but as x, y in the searcher.
 */
#include "util/a_PathfindMap.h"

#include "ovk7/util/PathMapFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Cells = std::vector<aPathfindCell>;

// One fixture serves both suites below, which are only other names for it, so map tests and
// searcher tests share load() and the members.
class PathMapTest : public ::testing::Test {
protected:
  // Loads the rows as a map file; the searcher is bound as the chase room binds it.
  void load(const std::vector<std::string>& rows, int bits = 1, int blocked = 15) {
    ASSERT_TRUE(map.Load(test::writePathMap(dir.str() + "map.data", rows, bits, blocked)));
    // A new searcher is made for each load, after Load has succeeded, so Init is given a map that
    // already has its size, format and regions.
    finder = std::make_unique<aPathfinder>();
    finder->Init(map, 8, true, true, 1);
  }

  int countGroups() const {
    std::vector<int> seen;
    for (int row = 0; row < map.GetHeight(); ++row)
      for (int column = 0; column < map.GetWidth(); ++column)
        if (map.GetGroup(row, column) != 0 && std::find(seen.begin(), seen.end(), map.GetGroup(row, column)) == seen.end())
          seen.push_back(map.GetGroup(row, column));
    return static_cast<int>(seen.size());
  }

  test::TempDir dir;
  test::LogCapture log;
  aPathfindMap map;
  // Search takes no map and relies on the one given to Init. Being declared after map, the
  // searcher is destroyed before it.
  std::unique_ptr<aPathfinder> finder;
  aPathfindResult route;
};

using aPathfindMapTest = PathMapTest;
using aPathfinderTest = PathMapTest;

// The file leaves the edge cells free, so the blocked frame found here can only come from Load.
// What remains free is columns 1 and 2 as region 1 and columns 4 and 5 as region 2; blocked cells
// have region 0.
TEST_F(aPathfindMapTest, LoadBlocksTheFrameAndNumbersTheRegionsApart) {
  // Free edge cells and a wall down the middle; with 1 bit a file's 1 becomes the blocked value.
  load({"...#...", "...#...", "...#...", "...#...", "...#..."}, 1, 9);
  EXPECT_EQ(aPathfindMap::GetFormat().blockedValue, 9);
  EXPECT_EQ(aPathfindMap::GetFormat().bitsPerCell, 1);
  ASSERT_TRUE(map.IsReady());
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 7; ++column) {
      const bool frame = row == 0 || row == 4 || column == 0 || column == 6;
      const bool wall = frame || column == 3;
      EXPECT_EQ(map.GetCell(row, column), wall ? 9 : 0) << row << "," << column;
      EXPECT_EQ(map.GetGroup(row, column), wall ? 0 : column < 3 ? 1 : 2) << row << "," << column;
    }
  }
  // The two sides fail at once: nothing is searched.
  EXPECT_FALSE(finder->Search(route, 1, 1, 5, 1, 1, 8000));
}

// Each of the two cell rows has 127 free cells, at the odd columns 1 to 253. Column c of row 3 is
// therefore region 127 + (c + 1) / 2: column 249 gives 252, column 251 gives 253, and column 253
// would give 254, which is held at 253 and logged once.
TEST_F(aPathfindMapTest, RegionsPast253AllShare253AndEachIsLogged) {
  // 254 single free cells, none touching another, not even at a corner.
  std::string walls(255, '#'), cells(255, '#');
  for (int column = 1; column < 254; column += 2)
    cells[column] = '.';
  load({walls, cells, walls, cells, walls});
  EXPECT_EQ(map.GetGroup(1, 1), 1);
  EXPECT_EQ(map.GetGroup(3, 249), 252);
  EXPECT_EQ(map.GetGroup(3, 251), 253);
  EXPECT_EQ(map.GetGroup(3, 253), 253);
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "a_PathfindMap: Presearch() - group > MAX_GROUP"), 1);
}

// The logged field is a part of the expected message, so a file must be refused for its own reason
// and not just refused.
struct BadFile {
  const char* name;
  std::string bytes;
  const char* logged;
};

TEST_F(aPathfindMapTest, RefusesFilesTheSearcherCannotUseAndKeepsTheMap) {
  const auto content = [](int width, int height, int bits, int blocked) {
    return test::pathMapContent(width, height, bits, blocked,
                                std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0));
  };
  // Both start as a valid 5 x 5 content, so the one byte taken away or added is their only error.
  std::vector<std::uint8_t> shortByOne = content(5, 5, 2, 3), longByOne = content(5, 5, 2, 3);
  shortByOne.pop_back();
  longByOne.push_back(0);
  const BadFile cases[] = {
      {"empty file", "", "aPathfindMap: Map with name"},
      {"not a block", "nonsense", "Bad block"},
      {"no header", test::pathMapBlock({5, 0, 5}), "not a run-length block"},
      {"0 bits", test::pathMapBlock(content(5, 5, 0, 1)), "bits per cell outside 1..4"},
      {"5 bits", test::pathMapBlock(content(5, 5, 5, 31)), "bits per cell outside 1..4"},
      {"blocked 0", test::pathMapBlock(content(5, 5, 1, 0)), "blocked value outside 1..15"},
      {"blocked 16", test::pathMapBlock(content(5, 5, 1, 16)), "blocked value outside 1..15"},
      {"2 columns", test::pathMapBlock(content(2, 5, 1, 1)), "a side below 3"},
      {"2 rows", test::pathMapBlock(content(5, 2, 1, 1)), "a side below 3"},
      {"5000 columns", test::pathMapBlock(content(5000, 3, 1, 1)), "above 4096"},
      {"one byte short", test::pathMapBlock(shortByOne), "size other than its header gives"},
      {"one byte long", test::pathMapBlock(longByOne), "size other than its header gives"},
  };
  // This size and format differ from those in the files below, so a refused file that had already
  // changed the map or the shared format would show.
  map.Create(4, 3, 4);
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message from an earlier case could satisfy the check, since several cases
    // expect the same text.
    log.clear();
    EXPECT_FALSE(map.Load(dir.write("bad.map", c.bytes)));
    EXPECT_TRUE(log.contains(c.logged)) << log.raw();
    EXPECT_EQ(map.GetWidth(), 4);
    EXPECT_EQ(map.GetHeight(), 3);
    EXPECT_EQ(aPathfindMap::GetFormat().bitsPerCell, 4);
  }
  EXPECT_FALSE(map.Load(dir.str() + "missing.map"));
  EXPECT_TRUE(log.contains("aPathfindMap: Map with name \"" + dir.str() + "missing.map\" not find"));
}

TEST_F(aPathfindMapTest, LoadsTheMapsOfTheDataScriptWhichOurEncoderWritesByteForByte) {
  const std::string fixtures = OVK_UTIL_FIXTURES;
  // A checker of 8-pixel squares, black first: a cell is a wall where column + row is even.
  ASSERT_TRUE(map.Load(fixtures + "/checker.map"));
  ASSERT_EQ(map.GetWidth(), 5);
  ASSERT_EQ(map.GetHeight(), 4);
  EXPECT_EQ(aPathfindMap::GetFormat().blockedValue, 1);
  // Only the inner cells are compared, because Load has overwritten the edge with the blocked
  // value.
  for (int row = 1; row < 3; ++row)
    for (int column = 1; column < 4; ++column)
      EXPECT_EQ(map.GetCell(row, column), (row + column) % 2 == 0 ? 1 : 0) << row << "," << column;

  ASSERT_TRUE(map.Load(fixtures + "/grid.map"));
  EXPECT_EQ(aPathfindMap::GetFormat().blockedValue, 7);
  EXPECT_EQ(aPathfindMap::GetFormat().bitsPerCell, 3);
  // With more than 1 bit, the values between free and blocked are kept as they are in the file:
  // here 3 and 6 beside the blocked 7.
  EXPECT_EQ(map.GetCell(1, 2), 3);
  EXPECT_EQ(map.GetCell(2, 2), 7);
  EXPECT_EQ(map.GetCell(2, 3), 6);

  ASSERT_TRUE(map.Load(fixtures + "/greys.map"));
  EXPECT_EQ(map.GetWidth(), 96);
  EXPECT_EQ(map.GetHeight(), 64);
  for (int row = 1; row < 63; ++row)
    for (int column = 1; column < 95; ++column)
      ASSERT_LE(map.GetCell(row, column), 3) << row << "," << column;

  for (const char* name : {"/checker.map", "/grid.map", "/greys.map"}) {
    SCOPED_TRACE(name);
    const std::string file = test::readFile(fixtures + name);
    const auto* cursor = reinterpret_cast<const std::uint8_t*>(file.data());
    // Both arguments are computed before decode moves the cursor, so the end may be formed from
    // it.
    const auto content = aRleCodec::decode(cursor, cursor + file.size());
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(test::pathMapBlock(*content), file);
  }
}

TEST_F(aPathfindMapTest, CreateMakesAnEmptyMapThatPresearchFrames) {
  // A side of 0 and 9 bits per cell are both refused, and the map keeps its width of 0.
  map.Create(0, 5, 1);
  map.Create(5, 5, 9);
  EXPECT_EQ(map.GetWidth(), 0);
  map.Create(5, 4, 2);
  // Create is given no blocked value and takes the highest one the bits can hold: 3 for 2 bits.
  EXPECT_EQ(aPathfindMap::GetFormat().blockedValue, 3);
  EXPECT_FALSE(map.IsReady());
  EXPECT_EQ(map.GetGroup(1, 1), aPathfindMap::kUnnumbered);
  map.Presearch();
  EXPECT_TRUE(map.IsReady());
  EXPECT_EQ(map.GetCell(0, 2), 3);
  EXPECT_EQ(map.GetCell(1, 2), 0);
  EXPECT_EQ(map.GetGroup(2, 3), 1);
}

TEST_F(aPathfinderTest, FindsTheDiagonalOnAnOpenMapAndStraightensItToItsEnds) {
  load(test::openRows(6, 6));
  ASSERT_TRUE(finder->Search(route, 1, 1, 4, 4, 1, 8000));
  // The raw route runs from the goal back to the start, with both ends in it; the straightened one
  // runs from start to goal.
  EXPECT_EQ(route.raw, (Cells{{4, 4}, {3, 3}, {2, 2}, {1, 1}}));
  EXPECT_EQ(route.straightened, (Cells{{1, 1}, {4, 4}}));
}

TEST_F(aPathfinderTest, ARouteAlongTheFarEdgesOfALargeMapStaysInsideTheWorkGrid) {
  // 53 x 48: the packed positions reach far beyond 53 x 48 cells.
  load(test::openRows(53, 48));
  ASSERT_TRUE(finder->Search(route, 1, 46, 51, 1, 1, 8000));
  EXPECT_EQ(route.raw.front(), (aPathfindCell{51, 1}));
  EXPECT_EQ(route.raw.back(), (aPathfindCell{1, 46}));
  EXPECT_EQ(route.straightened, (Cells{{1, 46}, {51, 1}}));
  for (const aPathfindCell& cell : route.raw)
    EXPECT_TRUE(cell.x > 0 && cell.x < 52 && cell.y > 0 && cell.y < 47) << cell.x << "," << cell.y;
}

// Coordinates are x, y, that is column before row. A maxLength of 8000 keeps the length limit out
// of cases that test something else.
struct FailedSearch {
  const char* name;
  int fromX, fromY, toX, toY, unitSize, maxLength;
};

TEST_F(aPathfinderTest, FailsTheSearchesItCannotAnswer) {
  // A wall hangs from the top between (2, 4) and (4, 4): the way round takes at least 6 steps.
  load({"#######", "#.....#", "#..#..#", "#..#..#", "#..#..#", "#######"});
  // On this 7-column grid x = 7 is the first column outside. The last length case has its ends
  // only 2 columns apart, so it is the route of 6 steps, not the distance, that exceeds the limit
  // of 5.
  const FailedSearch cases[] = {
      {"negative coordinate", -1, 1, 2, 1, 1, 8000},
      {"coordinate past the grid", 1, 1, 7, 1, 1, 8000},
      {"blocked start", 3, 2, 1, 1, 1, 8000},
      {"blocked goal", 1, 1, 3, 3, 1, 8000},
      {"same cell", 1, 1, 1, 1, 1, 8000},
      {"farther than the maximum length", 1, 1, 5, 4, 1, 3},
      {"route back longer than the maximum length", 2, 4, 4, 4, 1, 5},
      {"unit size 0", 1, 1, 2, 1, 0, 8000},
  };
  for (const FailedSearch& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(finder->Search(route, c.fromX, c.fromY, c.toX, c.toY, c.unitSize, c.maxLength));
  }
  // The same ends succeed once the limit is raised, which shows that the limit alone made the case
  // above fail. Six steps make 7 cells, and the only gap in the wall is (3, 1).
  ASSERT_TRUE(finder->Search(route, 2, 4, 4, 4, 1, 8000));
  EXPECT_GE(route.raw.size(), 7u);
  EXPECT_EQ(std::count(route.raw.begin(), route.raw.end(), aPathfindCell{3, 1}), 1);
}

TEST_F(aPathfinderTest, FailsOnAMapThatIsNotReadyOrCannotBeSearched) {
  // Create without Presearch leaves the map not ready.
  map.Create(6, 6, 4);
  aPathfinder notReady;
  notReady.Init(map, 8, true, true, 1);
  EXPECT_FALSE(notReady.Search(route, 1, 1, 3, 3, 1, 8000));

  // Create accepts 8 bits per cell, but the searcher does not: a message is logged by the time
  // Init returns, and Search then fails even though the map has been through Presearch.
  map.Create(6, 6, 8);
  map.Presearch();
  aPathfinder wide;
  wide.Init(map, 8, true, true, 1);
  EXPECT_TRUE(log.contains("cannot be searched"));
  EXPECT_FALSE(wide.Search(route, 1, 1, 3, 3, 1, 8000));

  aPathfinder unbound;
  EXPECT_FALSE(unbound.Search(route, 1, 1, 3, 3, 1, 8000));
}

TEST_F(aPathfinderTest, ADiagonalStepNeedsOneFreeCorner) {
  load({"#####", "#.#.#", "##..#", "#####"});
  // (1, 1) to (2, 2): both corners, (2, 1) and (1, 2), are blocked.
  EXPECT_FALSE(finder->Search(route, 1, 1, 2, 2, 1, 8000));
  // (3, 1) to (2, 2): the corner (3, 2) is free.
  ASSERT_TRUE(finder->Search(route, 3, 1, 2, 2, 1, 8000));
  EXPECT_EQ(route.raw, (Cells{{2, 2}, {3, 1}}));
  EXPECT_EQ(route.straightened, (Cells{{3, 1}, {2, 2}}));
}

TEST_F(aPathfinderTest, StraightensOnlyWhereTheLineCostsNoMoreThanTheRoute) {
  // A costly cell in the middle of the straight line: the route goes round it, and so must
  // the straightened route.
  load({"#########", "#.......#", "#...9...#", "#.......#", "#########"}, 4, 15);
  ASSERT_TRUE(finder->Search(route, 1, 2, 7, 2, 1, 8000));
  EXPECT_EQ(std::count(route.raw.begin(), route.raw.end(), aPathfindCell{4, 2}), 0);
  // The direct line from (1, 2) to (7, 2) would enter the costly cell (4, 2), so at least one
  // turning point must stay between the two ends.
  ASSERT_GE(route.straightened.size(), 3u);
  EXPECT_EQ(route.straightened.front(), (aPathfindCell{1, 2}));
  EXPECT_EQ(route.straightened.back(), (aPathfindCell{7, 2}));
  for (std::size_t i = 1; i < route.straightened.size(); ++i) {
    const aPathfindCell& a = route.straightened[i - 1];
    const aPathfindCell& b = route.straightened[i];
    // A cost limit of 0 lets a leg enter free cells only, so none of the straightened legs may
    // touch the cell of cost 9.
    EXPECT_TRUE(finder->WalkLine(a.x, a.y, b.x, b.y, 0)) << a.x << "," << a.y << " to " << b.x << "," << b.y;
  }

  // The same room without the costly cell: now the whole route shrinks to its two ends.
  load({"#########", "#.......#", "#.......#", "#.......#", "#########"}, 4, 15);
  ASSERT_TRUE(finder->Search(route, 1, 2, 7, 2, 1, 8000));
  EXPECT_EQ(route.straightened, (Cells{{1, 2}, {7, 2}}));
}

TEST_F(aPathfinderTest, TheLineWalkEntersTheBresenhamCellsAndCountsTheirCosts) {
  // Only the cells of the line from (0, 0) to (4, 3) are passable; the start is not entered.
  load({"######", "#1####", "##2###", "###34#", "######"}, 4, 15);
  // The entered cells cost 1 + 2 + 3 + 4 = 10, so a limit equal to the cost passes and 9 fails.
  // The start lies on the blocked frame, which does not matter because it is not entered.
  EXPECT_TRUE(finder->WalkLine(0, 0, 4, 3, 10));
  EXPECT_FALSE(finder->WalkLine(0, 0, 4, 3, 9));
  // Only (3, 3) is entered, at cost 3; the 4 of the starting cell is not counted.
  EXPECT_TRUE(finder->WalkLine(4, 3, 3, 3, 3));
  // (2, 1) is blocked, and no allowance pays for a blocked cell: 100 is far above what two cells
  // of value 15 would add up to.
  EXPECT_FALSE(finder->WalkLine(1, 1, 3, 1, 100));
}

TEST_F(aPathfinderTest, AWideUnitNeedsRoomForItsFootprint) {
  load({"########", "#......#", "#......#", "#......#", "#......#", "########", "#......#", "########"});
  EXPECT_TRUE(finder->Search(route, 1, 1, 5, 3, 2, 8000));
  // The corridor is one cell high: a unit of size 1 passes between the same ends where a unit of
  // size 2 does not fit.
  load({"#######", "#.....#", "#######", "#.....#", "#######"});
  EXPECT_TRUE(finder->Search(route, 1, 1, 5, 1, 1, 8000));
  EXPECT_FALSE(finder->Search(route, 1, 1, 5, 1, 2, 8000));
}

} // namespace

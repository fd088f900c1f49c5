// The liquid: its draws, its fronts, its hand-over between pieces, valves holding it, the
// stuck test, seeding and its record, on pieces a few pixels large.
#include "PipeFlowFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/Puzzles/CPipeFlowItemStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class CPipeFlowItemStorageTest : public test::PipeFlowFixture {
protected:
  CPipeFlowItemStorage& storage(CPipeFlow& room) { return *room.GetStorage(); }
  std::vector<std::pair<float, float>> front(CPipeFlow& room, int number) {
    std::vector<std::pair<float, float>> points;
    for (const aVector2& point : room.GetStorage()->GetPieces().at(static_cast<std::size_t>(number - 1))->GetFront())
      points.emplace_back(point.x, point.y);
    return points;
  }
  // The liquid restarted at the point, the generator seeded.
  test::ReferenceRand restart(CPipeFlow& room, int x, int y, std::uint32_t seed) {
    storage(room).ResetFlow(at(x, y));
    return seeded(seed);
  }
};

TEST_F(CPipeFlowItemStorageTest, EachFrontPointFillsADrawnShareOfItsNeighboursLeftDownRightUp) {
  // A 3 x 1 pipe started in its middle: two candidates, left then right; the draw picks none,
  // the first or both.
  CPipeFlow& room = buildPipes({{{10, 10, {"###"}, {}}}, {{"n_start", 11, 10}, {"n_end", 12, 10}}, "", ""});
  std::set<int> shares;
  for (std::uint32_t seed = 1; shares.size() < 3 && seed < 50; ++seed) {
    test::ReferenceRand reference = restart(room, 11, 10, seed);
    const int share = reference.next() % 3;
    shares.insert(share);
    const bool moved = storage(room).Step();
    const std::vector<std::string> expected[] = {{"###"}, {".##"}, {".#."}};
    EXPECT_EQ(fillOf(room, 1), expected[share]) << "seed " << seed;
    EXPECT_EQ(moved, share > 0);
    // The point waits while it has handled fewer than its candidates.
    using Front = std::vector<std::pair<float, float>>;
    const Front fronts[] = {{{11.f, 10.f}}, {{10.f, 10.f}, {11.f, 10.f}}, {{10.f, 10.f}, {12.f, 10.f}}};
    EXPECT_EQ(front(room, 1), fronts[share]);
  }
  EXPECT_EQ(shares.size(), 3u);
}

TEST_F(CPipeFlowItemStorageTest, APointWithNothingLeftToFillIsDroppedAndTheLiquidFillsThePipe) {
  CPipeFlow& room = buildPipes({{{10, 10, {"#####", "#...#", "#####"}, {}}}, {{"n_start", 10, 10}, {"n_end", 14, 12}}, "", ""});
  restart(room, 10, 10, 7);
  for (int step = 0; step < 200 && !front(room, 1).empty(); ++step)
    storage(room).Step();
  EXPECT_TRUE(front(room, 1).empty());
  EXPECT_EQ(fillOf(room, 1), (std::vector<std::string>{".....", ".....", "....."}));
  // Nothing left: no step moves any more.
  EXPECT_FALSE(storage(room).Step());
  EXPECT_TRUE(storage(room).IsPointFilled(at(14, 12)));
  EXPECT_FALSE(storage(room).IsPointFilled(at(15, 12)));
}

TEST_F(CPipeFlowItemStorageTest, AClosedEntryHoldsTheFrontUntilItsValveIsReachedOrOpened) {
  // One entry across a 3-high pipe at column 14: widened 3 x 3, area 6; the column before it
  // fills 3 of them, not above a half, so the liquid waits there.
  PipeRoom pipes{{{10, 10, {"########", "########", "########"}, {}}},
                 {{"n_start", 10, 11}, {"n_end", 17, 11}, {"n_lock1_right", 14, 10, 1, 3}, {"#n_lock1_state1", 50, 50}},
                 "[Lock1]\nLocked=right\n", ""};
  CPipeFlow& room = buildPipes(pipes);
  restart(room, 10, 11, 3);
  bool lastMoved = true;
  for (int step = 0; step < 300; ++step)
    lastMoved = storage(room).Step();
  EXPECT_FALSE(lastMoved);
  EXPECT_EQ(fillOf(room, 1), (std::vector<std::string>{"....####", "....####", "....####"}));
  EXPECT_FALSE(front(room, 1).empty());
  EXPECT_FALSE(storage(room).IsFlowStuck()); // waiting at a valve not yet reached
  room.GetLocks()->FindByNumber(1)->Toggle();
  for (int step = 0; step < 300; ++step)
    storage(room).Step();
  EXPECT_EQ(fillOf(room, 1), (std::vector<std::string>{"........", "........", "........"}));
}

TEST_F(CPipeFlowItemStorageTest, AnotherPieceTakesAnOfferOnlyAtAnOpenEdgeOrBesideItsClearPixels) {
  struct Case {
    const char* name;
    Piece second;
    bool taken;
  };
  // Piece 1 is a 6 x 1 pipe at (10, 10); its liquid offers (16, 10) and, from inside, (15, 9)
  // and (15, 11).
  const Case cases[] = {
      {"open edge", {16, 9, {"####", "####", "####"}, {}}, true},
      {"walled edge", {16, 9, {"####", "####", "####"}, {".W..", "....", "...."}}, false},
      // Piece 2 round the whole of piece 1: every offer lies inside it.
      {"inside, beside a clear pixel",
       {8, 7, {"##########", "#######.##", "##########", "##########", "##########", "##########", "##########"}, {}},
       true},
      {"inside, nothing clear around",
       {8, 7, {"##########", "##########", "##########", "##########", "##########", "##########", "##########"}, {}},
       false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A room of its own for each case.
    CPipeFlow& room = buildPipes({{{10, 10, {"######"}, {}}, c.second}, {{"n_start", 10, 10}, {"n_end", 0, 0}}, "", ""},
                                 "Pipes" + std::to_string(index++));
    restart(room, 10, 10, 11);
    for (int step = 0; step < 100; ++step)
      storage(room).Step();
    const auto& piece = *storage(room).GetPieces().at(1);
    int filled = 0;
    for (const std::string& row : fillOf(room, 2))
      for (std::size_t column = 0; column < row.size(); ++column)
        filled += row[column] == '.';
    int clearFromStart = 0;
    for (const std::string& row : c.second.hider)
      for (const char pixel : row)
        clearFromStart += pixel == '.';
    EXPECT_EQ(filled > clearFromStart, c.taken) << piece.GetNumber();
  }
}

TEST_F(CPipeFlowItemStorageTest, TheFlowIsStuckWithEmptyFrontsOrWithoutValves) {
  CPipeFlow& room = buildPipes({{{10, 10, {"###"}, {}}}, {{"n_start", 10, 10}, {"n_end", 12, 10},
                                                         {"n_lock1_up", 30, 30}, {"#n_lock1_state1", 50, 50}}, "", ""});
  restart(room, 10, 10, 1);
  EXPECT_FALSE(storage(room).IsFlowStuck());
  storage(room).SetLocks(nullptr);
  EXPECT_TRUE(storage(room).IsFlowStuck());
  EXPECT_TRUE(storage(room).IsLockReached(*room.GetLocks()->FindByNumber(1)));
  storage(room).SetLocks(room.GetLocks());
  for (int step = 0; step < 50; ++step)
    storage(room).Step();
  ASSERT_TRUE(front(room, 1).empty());
  EXPECT_TRUE(storage(room).IsFlowStuck());
}

TEST_F(CPipeFlowItemStorageTest, SeedingFindsTheFirstOpaquePixelAfterAClearOneAndGrowsAOnePixelStrip) {
  CPipeFlow& room = buildPipes({{{10, 10, {"#..#", "####", "####"}, {}}}, {{"n_start", 10, 10}, {"n_end", 0, 0}}, "", ""});
  storage(room).GetPieces().front()->ClearFront();
  // Row 11 alone has nothing clear; grown to rows 10 to 12, the clear pixels of row 10 lead
  // to its last, opaque pixel.
  EXPECT_TRUE(storage(room).SeedInRect(aRect(8, 11, 8, 1)));
  EXPECT_EQ(front(room, 1), (std::vector<std::pair<float, float>>{{13.f, 10.f}}));
  // Nothing clear in rows 11 to 12 (a strip 2 high is not grown); apart from every piece.
  EXPECT_FALSE(storage(room).SeedInRect(aRect(10, 11, 4, 2)));
  EXPECT_FALSE(storage(room).SeedInRect(aRect(40, 40, 4, 1)));
  // A strip one pixel wide grows sideways: column 12 of rows 10 to 12 becomes 11 to 13.
  storage(room).GetPieces().front()->ClearFront();
  EXPECT_TRUE(storage(room).SeedInRect(aRect(12, 10, 1, 3)));
  EXPECT_EQ(front(room, 1), (std::vector<std::pair<float, float>>{{13.f, 10.f}}));
}

TEST_F(CPipeFlowItemStorageTest, ARandomSeedTriesOnePixelPerPieceColumnFirst) {
  CPipeFlow& room = buildPipes({{{10, 10, {"....", "...."}, {}}, {20, 10, {"###", "###", "###"}, {}}},
                                {{"n_start", 10, 10}, {"n_end", 0, 0}}, "", ""});
  storage(room).GetPieces().front()->ClearFront();
  test::ReferenceRand reference = seeded(5);
  reference.next();
  reference.next(); // piece 1's try finds nothing opaque
  const int column = reference.next() % 3;
  const int row = reference.next() % 3;
  storage(room).SeedRandom();
  EXPECT_TRUE(front(room, 1).empty());
  EXPECT_EQ(front(room, 2), (std::vector<std::pair<float, float>>{{20.f + column, 10.f + row}}));
}

TEST_F(CPipeFlowItemStorageTest, ASaveTakenHalfWayRestoresTheFrontsAndTheClearPixels) {
  const PipeRoom pipes{{{10, 10, {"#########", "#########"}, {}}, {19, 10, {"#####", "#####"}, {}}},
                       {{"n_start", 10, 10}, {"n_end", 23, 11}}, "", ""};
  CPipeFlow& room = buildPipes(pipes);
  restart(room, 10, 10, 21);
  for (int step = 0; step < 9; ++step)
    storage(room).Step();
  const std::vector<std::uint8_t> bytes = save(room);
  const auto fronts = std::vector{front(room, 1), front(room, 2)};
  const auto fills = std::vector{fillOf(room, 1), fillOf(room, 2)};
  // The rooms share their pictures (one image group): the liquid is put back first, so
  // what the load brings is the record's.
  room.GetStorage()->ResetFlow(at(10, 10));
  ASSERT_EQ(fillOf(room, 1), (std::vector<std::string>{"#########", "#########"}));
  CPipeFlow& fresh = dynamic_cast<CPipeFlow&>(*rebuild({kRoom}).GetRoom(kRoom));
  ASSERT_TRUE(load(fresh, bytes));
  for (int number : {1, 2}) {
    EXPECT_EQ(front(fresh, number), fronts[static_cast<std::size_t>(number - 1)]) << number;
    EXPECT_EQ(fillOf(fresh, number), fills[static_cast<std::size_t>(number - 1)]) << number;
  }
  EXPECT_NE(fills[0], (std::vector<std::string>{"#########", "#########"})); // the save held some liquid
  // The starting copies came with it: a restart clears what the save had filled.
  fresh.GetStorage()->ResetFlow(at(10, 10));
  EXPECT_EQ(fillOf(fresh, 1), (std::vector<std::string>{"#########", "#########"}));
}

TEST_F(CPipeFlowItemStorageTest, ARecordOfOtherPiecesLoadsWhatFitsAndDropsTheRest) {
  CPipeFlow& room = buildPipes({{{10, 10, {"####"}, {}}}, {{"n_start", 10, 10}, {"n_end", 0, 0}}, "", ""});
  // Two piece records; the first with blocks of 3 values for a picture of 4.
  PixelCopy three{3, 1, {0u, 0u, 0u}};
  PixelCopy four{4, 1, {0u, 0u, 0u, 0u}};
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1 << 16);
  out.writeInt32(2);
  out.writeInt32(1);
  out.writeFloat(12.f);
  out.writeFloat(10.f);
  SaveAlphaBlock(out, three);
  SaveAlphaBlock(out, three);
  out.writeInt32(1);
  out.writeFloat(1.f);
  out.writeFloat(2.f);
  SaveAlphaBlock(out, four);
  SaveAlphaBlock(out, four);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  storage(room).LoadSelf(in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  ASSERT_EQ(storage(room).GetPieces().size(), 1u);
  EXPECT_EQ(fillOf(room, 1), std::vector<std::string>{"####"});
  EXPECT_EQ(front(room, 1), (std::vector<std::pair<float, float>>{{12.f, 10.f}}));
  // A block of the right size is taken.
  std::vector<std::uint8_t> fitting;
  SaveWriter again(fitting, 1 << 16);
  again.writeInt32(1);
  again.writeInt32(0);
  SaveAlphaBlock(again, four);
  SaveAlphaBlock(again, four);
  SaveReader fit(fitting.data(), fitting.data() + fitting.size());
  storage(room).LoadSelf(fit);
  EXPECT_EQ(fillOf(room, 1), std::vector<std::string>{"...."});
}

TEST_F(CPipeFlowItemStorageTest, ARecordWithAPointOrAnAlphaThatIsNoNumberFailsAndFillsNothing) {
  CPipeFlow& room = buildPipes({{{10, 10, {"####"}, {}}}, {{"n_start", 10, 10}, {"n_end", 0, 0}}, "", ""});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x, y, alpha;
  } cases[] = {
      {nan, 10.f, 0.f}, {12.f, nan, 0.f}, {inf, 10.f, 0.f}, {12.f, -inf, 0.f}, {1e30f, 10.f, 0.f}, {12.f, -40000.f, 0.f},
      {12.f, 10.f, nan}, {12.f, 10.f, inf}, {12.f, 10.f, -inf},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 16);
    out.writeInt32(1);
    out.writeInt32(1);
    out.writeFloat(c.x);
    out.writeFloat(c.y);
    // Every pixel reached but the first, whose alpha is the case's; the starting copy's
    // block the same.
    const float alphas[4] = {c.alpha, 0.f, 0.f, 0.f};
    for (int block = 0; block < 2; ++block)
      SaveRleBlock(out, reinterpret_cast<const std::uint8_t*>(alphas), sizeof alphas);
    storage(room).ResetFlow(at(10, 10));
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    storage(room).LoadSelf(in);
    EXPECT_TRUE(in.failed()) << c.x << " " << c.y << " " << c.alpha;
    EXPECT_EQ(fillOf(room, 1), std::vector<std::string>{"####"}) << c.x << " " << c.y << " " << c.alpha;
  }
}

} // namespace

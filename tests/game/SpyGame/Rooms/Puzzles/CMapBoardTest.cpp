// The street-map board on its own (no pictures, no sounds): the click test at the ends and at
// the tolerance, restores of marked and claimed streets, the ruler's flight and the growing
// stroke, the keep-list judging with twins, the open count, crossings, the seeded erasing
// (with the round that finds no mark left), hints, and the record with a ruler under way.
#include "game/SpyGame/Rooms/Puzzles/CMapBoard.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRandom.h"
#include "kernel/a_rand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// Streets are written relative to the board, but clicks and the ruler use placed coordinates.
// Adding (100, 50) puts SIDE, written (200, 0) to (200, 100), at (300, 50) to (300, 150), so its
// middle is the (300, 100) used in the tests below.
constexpr float kLeft = 100.f;
constexpr float kTop = 50.f;

// The click segment and the drawn stroke get the same coordinates, so one set of numbers serves
// for both hit tests and pen positions.
CMapBoard::SStreet Street(float x1, float y1, float x2, float y2, std::vector<std::string> hints = {}) {
  CMapBoard::SStreet street;
  street.hit = {x1, y1, x2, y2};
  street.stroke = {x1, y1, x2, y2};
  street.hints = std::move(hints);
  return street;
}

// ACROSS and DOWN cross at (50, 0); LOW runs parallel under ACROSS; SIDE stands apart. Placed at
// (100, 50).
CMapBoard::StreetMap Streets() {
  return {{"ACROSS", Street(0, 0, 100, 0, {"H_ACROSS1", "H_ACROSS2"})},
          {"DOWN", Street(50, -50, 50, 50)},
          {"LOW", Street(0, 100, 100, 100)},
          {"SIDE", Street(200, 0, 200, 100)}};
}

// Each test starts with a fresh board that has LOW as its whole keep list and no twins. Tests that
// need pairs or a second board call build() on a local one.
class CMapBoardTest : public ::testing::Test {
protected:
  void SetUp() override { build(board, "LOW"); }
  // The segments go in unplaced and SetPosition then shifts them, so expectations after this call
  // are in placed coordinates. A twin pair must be passed in both directions, as the callers do.
  static void build(CMapBoard& target, const std::string& keep, const std::map<std::string, std::string>& twins = {}) {
    target.SetBaseStrokeSpeed(500.f);
    target.SetTwins(twins);
    target.SetKeepList(keep, true);
    target.SetStreets(Streets());
    target.SetPosition(kLeft, kTop);
  }
  // Clicks the street a quarter of the way along (clear of the crossing) and runs the board
  // until it is idle.
  void mark(const std::string& name) {
    // The hit segment is already placed, so the quarter point can be clicked directly: (125, 50)
    // for ACROSS, (150, 25) for DOWN. The middle of those two would be their shared crossing,
    // where HitTest gives no name.
    const auto& hit = board.GetStreets().at(name).hit;
    std::string hitName;
    // StartDrawing takes no name and draws the street this click chose, so the two calls belong
    // together. The street must be untouched, because a click on a marked one returns false. A
    // failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(board.HitTest(hit[0] + (hit[2] - hit[0]) / 4, hit[1] + (hit[3] - hit[1]) / 4, hitName));
    ASSERT_EQ(hitName, name);
    board.StartDrawing();
    settle();
  }
  void settle() {
    // The bound of 1000 frames, 20 seconds of board time, keeps a board that never comes to rest
    // from hanging the test; the check after the loop then reports it.
    for (int frame = 0; frame < 1000 && board.Update(0.02f, false); ++frame) {
    }
    ASSERT_FALSE(board.IsBusy());
  }
  // Reads only the finished flag, so a twin that is merely claimed does not appear in the set.
  std::set<std::string> finished() const {
    std::set<std::string> names;
    for (const auto& [name, street] : board.GetStreets())
      if (street.finished)
        names.insert(name);
    return names;
  }
  // Two records that match byte for byte agree in everything Save writes, which lets the load
  // tests compare whole boards at once.
  std::vector<std::uint8_t> record(const CMapBoard& source) const {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    source.Save(out);
    return bytes;
  }
  CMapBoard board;
};

TEST_F(CMapBoardTest, PlacingMovesTheStreetsAndLeavesThemUnmarked) {
  const auto& across = board.GetStreets().at("ACROSS");
  EXPECT_EQ(across.hit, (std::array<float, 4>{100, 50, 200, 50}));
  EXPECT_EQ(across.stroke, (std::array<float, 4>{100, 50, 200, 50}));
  EXPECT_TRUE(across.untouched);
  EXPECT_FALSE(across.finished);
  EXPECT_EQ(board.GetHitTolerance(), 5.f);
}

// The limits are exclusive: 4.9 pixels off the line hits and exactly 5 misses, as do both end
// points. At (150, 50) ACROSS and DOWN are both hit, so the result is true but the name stays
// empty.
TEST_F(CMapBoardTest, ClickTestHitsOnlyInsideTheSegmentAndTheTolerance) {
  struct Case {
    const char* what;
    float x, y;
    bool result;
    const char* name;
  };
  const Case cases[] = {
      {"on the line", 120, 50, true, "ACROSS"},
      {"within the tolerance", 120, 54.9f, true, "ACROSS"},
      {"at the tolerance", 120, 55, false, ""},
      {"at its start (t = 0)", 300, 50, false, ""},
      {"at its end (t = 1)", 300, 150, false, ""},
      {"on both at the crossing", 150, 50, true, ""},
      {"between streets", 120, 100, false, ""},
  };
  for (const Case& c : cases) {
    // Starting from a stale name shows that HitTest overwrites it even on a miss.
    std::string name = "stale";
    EXPECT_EQ(board.HitTest(c.x, c.y, name), c.result) << c.what;
    EXPECT_EQ(name, c.name) << c.what;
  }
}

// From (620, 730) to the middle of SIDE is about 707 pixels, so at 800 pixels a second the flight
// takes nearly 0.9 s. One update of 0.1 s therefore leaves the ruler well short of its goal.
TEST_F(CMapBoardTest, TheRulerFliesToTheMiddleThenTheStrokeGrowsFasterEveryUpdate) {
  std::string name;
  ASSERT_TRUE(board.HitTest(300, 100, name));
  board.StartDrawing();
  EXPECT_TRUE(board.IsFlying());
  EXPECT_FALSE(board.GetStreets().at("SIDE").untouched) << "claimed at take-off";
  EXPECT_FLOAT_EQ(board.GetRulerPosition().x, CMapBoard::kFlyOriginX);
  EXPECT_FLOAT_EQ(board.GetRulerPosition().y, CMapBoard::kFlyOriginY);
  ASSERT_TRUE(board.Update(0.1f, false));
  const float flown = std::hypot(board.GetRulerPosition().x - 620.f, board.GetRulerPosition().y - 730.f);
  EXPECT_NEAR(flown, 80.f, 0.5f) << "800 pixels a second";
  EXPECT_GT(board.GetFlyProgress(), 0.f);
  EXPECT_LT(board.GetFlyProgress(), 1.f);
  while (board.IsFlying())
    board.Update(0.1f, false);
  EXPECT_FLOAT_EQ(board.GetRulerPosition().x, 300.f);
  EXPECT_FLOAT_EQ(board.GetRulerPosition().y, 100.f);
  EXPECT_EQ(board.GetFlyProgress(), 1.f);
  ASSERT_TRUE(board.IsDrawing());
  // The update that lands the ruler does not yet speed up the stroke, so the base speed from
  // build() is still in force here.
  EXPECT_EQ(board.GetStrokeSpeed(), 500.f);
  // Updates of zero time raise the speed from 500 to 550 to 600 without moving the pen. The next
  // one covers 0.1 s at 600, so the distance uses the speed held before that update's own
  // increase; raising it first would give 65 pixels, not 60.
  board.Update(0.f, false);
  board.Update(0.f, false);
  EXPECT_EQ(board.GetStrokeSpeed(), 600.f) << "+50 per update whatever the frame time";
  EXPECT_TRUE(board.IsDrawing());
  board.Update(0.1f, false);
  EXPECT_FLOAT_EQ(board.GetPenPosition().y, 50.f + 60.f) << "600 pixels a second for 0.1 s";
  settle();
  EXPECT_EQ(finished(), (std::set<std::string>{"SIDE"}));
  EXPECT_EQ(board.GetCurrentStreet(), "");
}

TEST_F(CMapBoardTest, PausedUpdatesMoveNothing) {
  ASSERT_TRUE(board.DrawStreet("SIDE"));
  const aVector2 before = board.GetRulerPosition();
  // A paused update returns false even though the ruler is in the air, so false alone does not
  // mean the board is idle.
  EXPECT_FALSE(board.Update(0.5f, true));
  EXPECT_EQ(board.GetRulerPosition().x, before.x);
  EXPECT_TRUE(board.IsFlying());
}

TEST_F(CMapBoardTest, AClickOnAMarkedOrClaimedStreetRestoresItAndItsTwinOnTheNextUpdate) {
  CMapBoard twins;
  build(twins, "LOW", {{"ACROSS", "SIDE"}, {"SIDE", "ACROSS"}});
  ASSERT_TRUE(twins.DrawStreet("ACROSS"));
  for (int frame = 0; frame < 1000 && twins.Update(0.02f, false); ++frame) {
  }
  EXPECT_TRUE(twins.GetStreets().at("ACROSS").finished);
  EXPECT_FALSE(twins.GetStreets().at("SIDE").untouched) << "the twin is claimed";
  std::string name;
  // HitTest changes the board here: it returns false, still names the street and queues the
  // restore. The next Update carries that out, and zero elapsed time is enough.
  EXPECT_FALSE(twins.HitTest(300, 100, name)) << "a click on the claimed twin";
  EXPECT_EQ(name, "SIDE");
  EXPECT_TRUE(twins.HasPendingRestore());
  EXPECT_FALSE(twins.DrawStreet("LOW")) << "refused while a restore waits";
  EXPECT_FALSE(twins.Update(0.f, false));
  for (const char* street : {"ACROSS", "SIDE"}) {
    EXPECT_TRUE(twins.GetStreets().at(street).untouched) << street;
    EXPECT_FALSE(twins.GetStreets().at(street).finished) << street;
  }
  EXPECT_FALSE(twins.HasPendingRestore());
  EXPECT_FALSE(twins.DrawStreet("NOWHERE"));
}

TEST_F(CMapBoardTest, SolvedWhenExactlyTheKeepListIsLeftAndTwinsCountOnce) {
  CMapBoard twins;
  build(twins, "LOW", {{"ACROSS", "SIDE"}, {"SIDE", "ACROSS"}});
  // ACROSS with SIDE, DOWN and LOW make three: streets on the keep list count as open too.
  EXPECT_EQ(twins.CountOpen(), 3) << "the pair counts once";
  EXPECT_FALSE(twins.IsSolved());
  twins.DrawStreet("ACROSS");
  for (int frame = 0; frame < 1000 && twins.Update(0.02f, false); ++frame) {
  }
  EXPECT_EQ(twins.CountOpen(), 2) << "a marked pair is no longer open";
  EXPECT_FALSE(twins.IsSolved()) << "DOWN is still unmarked";
  twins.DrawStreet("DOWN");
  for (int frame = 0; frame < 1000 && twins.Update(0.02f, false); ++frame) {
  }
  EXPECT_TRUE(twins.IsSolved()) << "the claimed twin is not unmarked";
  EXPECT_FALSE(twins.HasWrongMark());

  EXPECT_EQ(board.CountOpen(), 4);
  mark("LOW");
  EXPECT_TRUE(board.HasWrongMark());
  EXPECT_EQ(board.CountOpen(), 3);
  CMapBoard keepOff;
  keepOff.SetStreets(Streets());
  keepOff.SetPosition(0, 0);
  EXPECT_FALSE(keepOff.IsSolved()) << "never without keep mode";
}

TEST_F(CMapBoardTest, TheTwinOfAKeepStreetMarkedIsAWrongMark) {
  CMapBoard twins;
  // SIDE is not on the keep list itself; marking it is wrong only because its twin LOW is.
  build(twins, "LOW", {{"LOW", "SIDE"}, {"SIDE", "LOW"}});
  twins.DrawStreet("SIDE");
  for (int frame = 0; frame < 1000 && twins.Update(0.02f, false); ++frame) {
  }
  EXPECT_TRUE(twins.HasWrongMark());
}

TEST(CMapBoardCrossing, OnlyStrictCrossingsCount) {
  struct Case {
    const char* what;
    std::array<float, 4> a, b;
    bool cross;
  };
  const Case cases[] = {
      {"an X", {0, 0, 10, 10}, {0, 10, 10, 0}, true},
      {"a T touching", {0, 0, 10, 0}, {5, 0, 5, 10}, false},
      {"sharing an end", {0, 0, 10, 0}, {10, 0, 20, 5}, false},
      {"collinear overlapping", {0, 0, 10, 0}, {5, 0, 15, 0}, false},
      {"apart", {0, 0, 10, 0}, {0, 5, 10, 5}, false},
      {"would cross further on", {0, 0, 10, 0}, {5, 1, 5, 10}, false},
  };
  // Both orders are tried because the meeting point can lie inside one segment and outside the
  // other. In the last case it is (5, 0), halfway along the first but before the start of the
  // second.
  for (const Case& c : cases) {
    EXPECT_EQ(CMapBoard::SegmentsCross(c.a, c.b), c.cross) << c.what;
    EXPECT_EQ(CMapBoard::SegmentsCross(c.b, c.a), c.cross) << c.what << " (swapped)";
  }
}

TEST_F(CMapBoardTest, EraseTakesTheKeepListAndSeededRandomMarksBack) {
  for (const char* street : {"ACROSS", "DOWN", "SIDE", "LOW"})
    mark(street);
  // The marks outside the keep list in name order, dealt as the room's shuffle deals them.
  const std::vector<std::string> marks = {"ACROSS", "DOWN", "SIDE"};
  std::vector<std::size_t> order = {0, 1, 2};
  // Seeding twice alike makes the local shuffle predict the one in Erase. This holds only while
  // Erase shuffles a list of the same length and draws no other random number first. LOW is freed
  // on top of the count, so order[0] is the one further mark lost.
  a_srand(4711);
  RandomShuffle(order);
  a_srand(4711);
  board.Erase(1, false);
  std::set<std::string> expected = {"ACROSS", "DOWN", "SIDE"};
  expected.erase(marks[order[0]]);
  EXPECT_EQ(finished(), expected);
  EXPECT_TRUE(board.GetStreets().at("LOW").untouched);

  board.Erase(5, false);
  EXPECT_EQ(finished(), std::set<std::string>{}) << "more than there are takes them all";
  mark("SIDE");
  board.Erase(0, false);
  EXPECT_EQ(finished(), std::set<std::string>{"SIDE"}) << "count 0 only frees the keep list";
  // A negative count takes back every mark, which the crossing test also uses as its reset.
  board.Erase(-1, false);
  EXPECT_EQ(finished(), std::set<std::string>{});
}

TEST_F(CMapBoardTest, CrossingRoundsEndWhenNoMarkIsLeft) {
  struct Case {
    const char* what;
    std::vector<std::string> marked;
    std::set<std::string> left;
  };
  const Case cases[] = {
      {"one crossing pair, two rounds", {"ACROSS", "DOWN", "LOW"}, {}},
      {"only the keep street marked", {"LOW"}, {}},
      {"nothing crosses the only mark", {"SIDE"}, {"SIDE"}},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, since mark() fails on a street that is still marked.
    board.Erase(-1, false);
    for (const std::string& street : c.marked)
      mark(street);
    a_srand(99);
    // LOW is freed as a keep street whatever the rounds do. ACROSS and DOWN cross, so both are
    // gone after two rounds, while SIDE crosses nothing and keeps its mark.
    board.Erase(2, true);
    EXPECT_EQ(finished(), c.left) << c.what;
  }
}

TEST_F(CMapBoardTest, SolveMarksEveryStreetButTheKeepListAndOneOfEachPair) {
  // Solve marks the streets at once, with no flight or Update needed before the result can be
  // read.
  board.Solve();
  EXPECT_EQ(finished(), (std::set<std::string>{"ACROSS", "DOWN", "SIDE"}));
  EXPECT_TRUE(board.IsSolved());

  CMapBoard twins;
  build(twins, "LOW, DOWN", {{"ACROSS", "SIDE"}, {"SIDE", "ACROSS"}, {"LOW", "DOWN"}, {"DOWN", "LOW"}});
  twins.Solve();
  const auto& streets = twins.GetStreets();
  EXPECT_TRUE(streets.at("ACROSS").finished);
  EXPECT_FALSE(streets.at("SIDE").finished);
  EXPECT_FALSE(streets.at("SIDE").untouched) << "claimed by its twin";
  EXPECT_TRUE(streets.at("DOWN").untouched) << "the keep street's twin stays unmarked";
  EXPECT_FALSE(streets.at("DOWN").finished);
  EXPECT_TRUE(twins.IsSolved());
}

TEST_F(CMapBoardTest, HintsPickOpenStreetsOutsideTheKeepListAndNoneWhenAllAreMarked) {
  a_srand(5);
  // If LOW could be drawn as often as the other three, 20 draws would miss it only about 0.3% of
  // the time.
  for (int draw = 0; draw < 20; ++draw) {
    const std::string street = board.PickHintStreet();
    EXPECT_TRUE(street == "ACROSS" || street == "DOWN" || street == "SIDE") << street;
  }
  const std::string text = board.PickHintText("ACROSS");
  EXPECT_TRUE(text == "H_ACROSS1" || text == "H_ACROSS2") << text;
  EXPECT_EQ(board.PickHintText("DOWN"), "") << "a street without hint keys";
  board.Solve();
  // LOW is still unmarked after Solve, but a keep street is no hint, so nothing is left to pick.
  EXPECT_EQ(board.PickHintStreet(), "");
}

TEST_F(CMapBoardTest, ARecordTakenMidFlightPutsTheRulerBackOnItsWay) {
  mark("ACROSS");
  // Two updates of 0.1 s cover 160 of roughly 707 pixels, so the record is taken with the ruler
  // still flying.
  ASSERT_TRUE(board.DrawStreet("SIDE"));
  board.Update(0.1f, false);
  board.Update(0.1f, false);
  const std::vector<std::uint8_t> bytes = record(board);

  CMapBoard fresh;
  build(fresh, "LOW");
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  fresh.Load(in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(record(fresh), bytes);
  EXPECT_TRUE(fresh.IsFlying());
  EXPECT_EQ(fresh.GetCurrentStreet(), "SIDE");
  EXPECT_TRUE(fresh.GetStreets().at("ACROSS").finished);
  // Both go on alike.
  board.Update(0.1f, false);
  fresh.Update(0.1f, false);
  // Exact equality is meant: the loaded flight must continue from the same state, not from a close
  // approximation.
  EXPECT_EQ(fresh.GetRulerPosition().x, board.GetRulerPosition().x);
  EXPECT_EQ(fresh.GetRulerPosition().y, board.GetRulerPosition().y);
}

TEST_F(CMapBoardTest, ACutOrOverlongRecordFailsAndChangesNothing) {
  mark("ACROSS");
  board.DrawStreet("SIDE");
  board.Update(0.1f, false);
  const std::vector<std::uint8_t> bytes = record(board);
  CMapBoard fresh;
  build(fresh, "LOW");
  const std::vector<std::uint8_t> before = record(fresh);
  // Every shorter length must fail and leave the board as it was, even when just the last byte is
  // missing. Load therefore has to read the whole record before it applies any of it. Reusing one
  // board also exposes changes that pile up over several failed loads.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    SaveReader in(bytes.data(), bytes.data() + cut);
    fresh.Load(in);
    EXPECT_TRUE(in.failed()) << "cut at " << cut;
    EXPECT_EQ(record(fresh), before) << "cut at " << cut;
  }
  std::vector<std::uint8_t> huge = bytes;
  // The record starts with the street count; read low byte first, these four bytes make
  // 2147483647.
  huge[0] = huge[1] = huge[2] = 0xFF;
  huge[3] = 0x7F;
  SaveReader in(huge.data(), huge.data() + huge.size());
  fresh.Load(in);
  EXPECT_TRUE(in.failed()) << "a street count the record cannot hold";
  EXPECT_EQ(record(fresh), before);
}

TEST_F(CMapBoardTest, ASavedStreetTheMapNoLongerHasIsPassedOver) {
  mark("ACROSS");
  const std::vector<std::uint8_t> bytes = record(board);
  CMapBoard smaller;
  smaller.SetKeepList("LOW", true);
  // ACROSS and DOWN are in the record but not on this map. Their entries must still be read to the
  // end, or the ones after them would be misread, and they must not be added to the map.
  smaller.SetStreets({{"LOW", Street(0, 100, 100, 100)}, {"SIDE", Street(200, 0, 200, 100)}});
  smaller.SetPosition(kLeft, kTop);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  smaller.Load(in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(smaller.GetStreets().size(), 2u);
  EXPECT_FALSE(smaller.IsSolved()) << "SIDE is still open";
}

} // namespace

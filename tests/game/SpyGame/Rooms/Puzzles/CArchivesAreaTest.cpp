// The archives field in a small test room: 2 x 2 cells of 100 pixels (track entries 100, 150,
// 200, 250, 300), platforms with 20 x 20 boxes anchored at their centres, a 400 x 400 display.
// Settings and their log lines, the tracks and cells, the start, steering by keys, clicks and
// routes, collisions, the waits of the other platforms, and the record.
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/KitRandom.h"
#include "game/SpyGame/Rooms/KitRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesBackground.h"
#include "game/SpyGame/Rooms/Puzzles/IArchivesAreaRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform = CArchivesArea::SPlatform;

// Stands in for the room that supplies the text of a cell. Tests may change the text, and the
// record test empties it.
class FakeArchivesRoom : public IArchivesAreaRoom {
public:
  std::u16string GetCellText() override { return text; }
  std::u16string text = u"1972";
};

// A test edits keys or floorSide first and then calls start, which writes the settings as ini
// text, makes the field and runs Init. After that it drives the field with frames or sets
// platforms by hand. The rover is the first platform and the others follow it. With the default
// speed of 100 a frame of 0.1 s moves the rover 10 pixels.
class CArchivesAreaTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    // Keeps its 100 pixels when a test shrinks FLOOR, which is how the tracks can outgrow the
    // hall.
    plainItem("WALL_UP_LEFT", 0, 0, 100, 100);
    for (const char* prefix : {"#N_PLATFORM_", "#N_OTHERPLATFORM_"})
      for (const char* view : {"LEFT", "FORWARD", "RIGHT", "BACK"}) {
        plainItem(std::string(prefix) + view, 0, 0, 20, 20);
        plainItem(std::string(prefix) + "VIEW_" + view, 0, 0, 20, 20);
      }
    // Fixed bytes for the random generator, so places, waits and routes are drawn alike in every
    // run.
    std::array<std::uint8_t, kRotatingSeedBlockBytes> block{};
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<std::uint8_t>(i * 53 + 7);
    SetRotatingSeedBlockForTest(block.data());
  }
  void TearDown() override {
    // The field was built on the fixture's room and items, so it goes before the base class takes
    // them down.
    area.reset();
    // Null takes the test's bytes back out, so they do not carry over into other tests.
    SetRotatingSeedBlockForTest(nullptr);
    KitRoomFixture::TearDown();
  }

  // The section's keys; a test changes or erases some before making the field.
  std::map<std::string, std::string> keys = {
      {"PlatformSpeed", "100"}, {"OtherPlatformSpeed", "50"}, {"OtherPlatformsNumber", "0"},
      {"MinStopTime", "1"},     {"MaxStopTime", "2"},         {"Rows", "2"},
      {"Cols", "2"},            {"DisplayRect", "0 0 400 400"},
  };
  // Without the section only the Room part is written, which is the case of a room that has no
  // archives field. The points of 10 10 put each anchor in the middle of its 20 x 20 item.
  static aOptionsFile iniOf(const std::map<std::string, std::string>& section, bool withSection = true) {
    std::string text = "[Room]\nClass=LawArchives\n";
    if (withSection) {
      text += "[ArchivesArea]\n";
      for (const auto& [key, value] : section)
        text += key + "=" + value + "\n";
      for (const char* prefix : {"Platform", "OtherPlatform"})
        for (const char* view : {"Left", "Forward", "Right", "Back"})
          text += std::string(prefix) + view + "Point=10 10\n";
    }
    aOptionsFile ini;
    ini.loadText(text, "room.ini");
    return ini;
  }
  std::unique_ptr<CArchivesArea> makeArea(bool withSection = true) {
    // FLOOR is made here and not in SetUp, so a test can set floorSide first. Once it exists it is
    // kept, so a second field in the same test has the same hall.
    if (!room->GetItemManager().HasItem("FLOOR"))
      plainItem("FLOOR", 0, 0, floorSide, floorSide);
    auto made = std::make_unique<CArchivesArea>(&cells, iniOf(keys, withSection), room, &room->GetItemManager());
    made->Init();
    return made;
  }
  void start() { area = makeArea(); }
  Platform& rover() { return area->GetPlatforms().front(); }
  // Frames of 0.1 s with the key held (kSteerNone: none held).
  void frames(int count, std::int32_t steering, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) {
      area->SetSteering(steering);
      area->Update(dt);
    }
  }
  // Tests compare these bytes to tell whether two fields are in the same state.
  std::vector<std::uint8_t> recordOf(const CArchivesArea& field) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    field.Save(out);
    return bytes;
  }
  static bool loadInto(CArchivesArea& field, const std::vector<std::uint8_t>& bytes) {
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    field.Load(in);
    return !in.failed();
  }
  static std::pair<float, float> at(const Platform& platform) { return {platform.x, platform.y}; }
  // A platform outside the field with the 20 x 20 box of the field's platforms.
  Platform boxedAt(float x, float y) {
    Platform platform;
    platform.directionItems.fill(item("#N_OTHERPLATFORM_LEFT"));
    platform.anchors.fill(aVector2{10.f, 10.f});
    platform.x = x;
    platform.y = y;
    return platform;
  }
  // The field's first other platform, put at the point to wait there for long.
  Platform& parkOther(float x, float y) {
    Platform& other = area->GetPlatforms()[1];
    other.x = x;
    other.y = y;
    // Longer than the tests run, so the platform is not sent off in the middle of one.
    other.stopTimer = 100.f;
    return other;
  }

  FakeArchivesRoom cells;
  std::unique_ptr<CArchivesArea> area;
  int floorSide = 100; // the hall's tile; the tracks' tile is 100
};

// Each case breaks one key. The stop times default to 1 and 2, so a maximum of 0.5 falls below the
// minimum. Rows of 4294967295 does not fit a signed 32-bit number and has to be refused, not
// wrapped to -1.
TEST_F(CArchivesAreaTest, SettingsErrorsAreLoggedAndLeaveTheFieldEmpty) {
  struct Case {
    const char* key;
    const char* value; // null erases the key
    const char* line;
  };
  const Case cases[] = {
      {"PlatformSpeed", nullptr, "Office: PlatformSpeed is not found in room.ini file."},
      {"OtherPlatformSpeed", nullptr, "Office: OtherPlatformSpeed is not found in room.ini file."},
      {"OtherPlatformsNumber", nullptr, "Office: OtherPlatformsNumber is not found in room.ini file."},
      {"MinStopTime", nullptr, "Office: MinStopTime is not found in room.ini file."},
      {"MaxStopTime", nullptr, "Office: MaxStopTime is not found in room.ini file."},
      {"MaxStopTime", "0.5", "Office: MaxStopTime is smaller MinStopTime."},
      {"DisplayRect", "0 0 400", "Office: DisplayRect did not loaded from room.ini file."},
      {"DisplayRect", "0 0 400 wide", "Office: DisplayRect did not loaded from room.ini file."},
      {"DisplayRect", nullptr, "Office: DisplayRect did not loaded from room.ini file."},
      {"Rows", "4294967295", "Office: Rows is out of range in room.ini file."},
      {"Cols", "100000", "Office: Cols is out of range in room.ini file."},
  };
  const auto defaults = keys;
  for (const Case& c : cases) {
    // Starts each case from the full set, so a key erased or changed earlier does not trigger its
    // message again.
    keys = defaults;
    if (c.value)
      keys[c.key] = c.value;
    else
      keys.erase(c.key);
    log.clear();
    area = makeArea();
    EXPECT_FALSE(area->IsValid()) << c.line;
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    EXPECT_TRUE(area->GetPlatforms().empty()) << c.line;
    // A field that failed to load still gets its frames and must get through them without
    // platforms.
    area->Update(0.1f);
  }

  keys = defaults;
  log.clear();
  area = makeArea(false);
  EXPECT_FALSE(area->IsValid());
  EXPECT_TRUE(log.lines().empty()) << "no section, no message";
  // A field made without a room logs its own message and stays invalid, even though its settings
  // are good.
  CArchivesArea orphan(&cells, iniOf(keys), nullptr, nullptr);
  orphan.Init();
  EXPECT_TRUE(log.contains("Room of archives area is null."));
  EXPECT_FALSE(orphan.IsValid());
}

TEST_F(CArchivesAreaTest, TracksAndTheCellsBesideThem) {
  start();
  ASSERT_TRUE(area->IsValid());
  // Two cells give five entries: lines at even positions with kind 0 and the midpoints between
  // them with kind 1.
  const std::vector<std::pair<float, std::uint8_t>> expected = {
      {100.f, 0}, {150.f, 1}, {200.f, 0}, {250.f, 1}, {300.f, 0}};
  for (const CArchivesArea::TrackList* tracks : {&area->GetRowTracks(), &area->GetColTracks()}) {
    ASSERT_EQ(tracks->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ((*tracks)[i].coord, expected[i].first) << i;
      EXPECT_EQ((*tracks)[i].kind, expected[i].second) << i;
      // A line and the midpoint after it share an index: 100 and 150 have 0, 200 and 250 have 1,
      // and the last line at 300 has 2.
      EXPECT_EQ((*tracks)[i].index, static_cast<std::int16_t>(i / 2)) << i;
    }
  }
  // A cell is given as row and column. A platform faces one only where it is on a line along one
  // axis and on a midpoint along the other. On the outer edge one half of the pair is -1, and
  // where no cell is faced both are.
  struct Case {
    float x, y;
    std::pair<int, int> cell;
  };
  const Case cases[] = {
      {100.f, 150.f, {0, 0}},   // a column line: the cell on its right
      {150.f, 200.f, {0, 0}},   // a row line: the cell above it
      {250.f, 300.f, {1, 1}},   // the lowest line faces the lowest row
      {150.f, 100.f, {-1, 0}},  // the top line has no cell above
      {300.f, 150.f, {0, -1}},  // the last column line has none on its right
      {150.f, 150.f, {-1, -1}}, // a cell centre
      {200.f, 200.f, {-1, -1}}, // a crossing
      {120.f, 150.f, {-1, -1}}, // between entries
  };
  for (const Case& c : cases) {
    Platform platform;
    platform.x = c.x;
    platform.y = c.y;
    EXPECT_EQ(area->CellOf(platform), c.cell) << c.x << ", " << c.y;
  }
}

TEST_F(CArchivesAreaTest, InitPutsTheRoverInTheLowerLeftCornerAndTheOthersBesideCells) {
  keys["OtherPlatformsNumber"] = "3";
  start();
  ASSERT_EQ(area->GetPlatforms().size(), 4u);
  EXPECT_TRUE(rover().rover);
  // The first column line and the last row line meet here. It is a crossing, so the rover takes
  // none of the places beside cells.
  EXPECT_EQ(at(rover()), std::make_pair(100.f, 300.f));
  EXPECT_EQ(rover().view, CArchivesArea::kViewForward);
  EXPECT_EQ(area->GetViewOffset().x, 0.f);
  // The last row line is at 300 and the display is 400 high, which leaves 100.
  EXPECT_EQ(area->GetViewOffset().y, 100.f) << "the last row line on the display's lower edge";
  ASSERT_NE(area->GetBackground(), nullptr);
  EXPECT_EQ(area->GetBackground()->GetOffset().y, 100.f);
  std::vector<std::pair<float, float>> places;
  for (std::size_t i = 1; i < area->GetPlatforms().size(); ++i) {
    const Platform& other = area->GetPlatforms()[i];
    EXPECT_FALSE(other.rover);
    // A place on the outer edge passes too, because only one half of its pair is -1.
    EXPECT_NE(area->CellOf(other), std::make_pair(-1, -1)) << "beside a cell";
    // The first wait is drawn between MinStopTime and MaxStopTime.
    EXPECT_GE(other.stopTimer, 1.f);
    EXPECT_LE(other.stopTimer, 2.f);
    places.push_back(at(other));
  }
  std::sort(places.begin(), places.end());
  // After sorting, equal places would be neighbours, so unique finding nothing to remove means
  // that no two platforms share a place.
  EXPECT_EQ(std::unique(places.begin(), places.end()), places.end());

  keys["DisplayRect"] = "0 0 600 500";
  area = makeArea();
  // The hall is 400 x 400, so 200 spare pixels across and 100 down are split evenly into 100 and
  // 50.
  EXPECT_EQ(area->GetViewOffset().x, 100.f) << "a wider display centres the hall";
  EXPECT_EQ(area->GetViewOffset().y, 50.f);
}

TEST_F(CArchivesAreaTest, TracksBeyondTheHallLeaveTheFieldEmpty) {
  // The hall is four tiles wide and high, two for the cells and two around them: 4 * 60 = 240.
  floorSide = 60; // a hall of 240 x 240 under tracks that reach 300
  start();
  EXPECT_TRUE(log.contains("Rows tracks are out of background."));
  EXPECT_FALSE(log.contains("Cols tracks are out of background.")) << "the first complaint ends the start";
  EXPECT_TRUE(area->GetPlatforms().empty());
  // Clicks, routes and steering still arrive when there is no rover, and each must leave the empty
  // field alone.
  area->ClickAt(aVector2{100.f, 100.f});
  area->RouteRoverToCell(0, 0);
  frames(2, CArchivesArea::kSteerRight);
  EXPECT_EQ(area->GetRoverCell(), std::make_pair(-1, -1));
}

TEST_F(CArchivesAreaTest, MorePlatformsThanPlacesAreLeftOutWithOneLine) {
  keys["OtherPlatformsNumber"] = "20";
  start();
  // Three column lines with two midpoints each and three row lines with two midpoints each make
  // the 12 places.
  EXPECT_EQ(area->GetPlatforms().size(), 13u) << "the rover and one on each of the 12 places beside cells";
  const std::vector<std::string> lines = log.lines();
  // Eight platforms find no place, but the message comes once and not for each of them.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Number of platforms is very large."), 1);
}

TEST_F(CArchivesAreaTest, AHeldKeyTurnsAtTheNextCrossingAndAReleaseStopsAtTheNextEntry) {
  start();
  frames(3, CArchivesArea::kSteerRight);
  EXPECT_EQ(at(rover()), std::make_pair(130.f, 300.f));
  // Up needs a column line. The midpoint at 150 is not one, so the rover keeps going right until
  // it reaches 200.
  frames(2, CArchivesArea::kSteerUp); // the midpoint at 150 is passed
  EXPECT_EQ(at(rover()), std::make_pair(150.f, 300.f));
  EXPECT_EQ(rover().direction, CArchivesArea::kRight);
  frames(5, CArchivesArea::kSteerUp);
  EXPECT_EQ(at(rover()), std::make_pair(200.f, 300.f));
  frames(1, CArchivesArea::kSteerUp);
  EXPECT_EQ(at(rover()), std::make_pair(200.f, 290.f)) << "turned at the column line";

  frames(1, CArchivesArea::kSteerNone);
  EXPECT_EQ(at(rover()), std::make_pair(200.f, 280.f)) << "a release does not stop at once";
  EXPECT_GT(rover().speed, 0.f);
  // From 280 the next entry is 250, three frames of 10 pixels away. There the speed and the
  // direction are cleared together.
  frames(3, CArchivesArea::kSteerNone);
  EXPECT_EQ(at(rover()), std::make_pair(200.f, 250.f));
  EXPECT_EQ(rover().speed, 0.f);
  EXPECT_EQ(rover().direction, CArchivesArea::kStanding);
  EXPECT_EQ(area->GetRoverCell(), std::make_pair(1, 1));
  EXPECT_EQ(rover().view, CArchivesArea::kViewRight) << "it faces the cell on its right";
  // The rover rests at y 250, between two row lines, so a key to the side cannot start it.
  frames(1, CArchivesArea::kSteerLeft);
  EXPECT_EQ(rover().speed, 0.f) << "left needs a row line";
}

TEST_F(CArchivesAreaTest, TheRoverFollowsARouteToACellAndStopsFacingIt) {
  start();
  area->RouteRoverToCell(0, 0);
  ASSERT_FALSE(rover().route.empty());
  // The cell can be faced from (150, 200) or from (100, 150). In a straight line from (100, 300)
  // these are about 112 and 150 pixels away; along the tracks both are 150.
  EXPECT_EQ(rover().route.back().x, 150.f) << "below the cell is nearer than left of it";
  EXPECT_EQ(rover().route.back().y, 200.f);
  // The route can empty before the rover has halted, so both are awaited. The way takes 15 frames,
  // and the limit of 50 only keeps a stuck rover from looping forever.
  for (int i = 0; i < 50 && !(rover().route.empty() && rover().speed == 0.f); ++i)
    frames(1, CArchivesArea::kSteerNone);
  EXPECT_EQ(at(rover()), std::make_pair(150.f, 200.f));
  EXPECT_EQ(rover().speed, 0.f);
  EXPECT_EQ(area->GetRoverCell(), std::make_pair(0, 0));
  EXPECT_EQ(rover().view, CArchivesArea::kViewForward) << "it faces the cell above";

  log.clear();
  // Rows and columns run from 0 to 1, so both calls name a cell outside the grid and neither may
  // start a route.
  area->RouteRoverToCell(2, 0);
  area->RouteRoverToCell(0, -1);
  EXPECT_TRUE(rover().route.empty());
  EXPECT_TRUE(log.contains("CArchivesArea::RouteRoverToCell(). Cell (2, 0) is outside the grid."));
}

TEST_F(CArchivesAreaTest, AClickInsideTheDisplaySendsTheRoverToTheNearestTrackPoint) {
  start();
  // The right edge of the display is exclusive: 400 is refused, while 399 further down is taken.
  area->ClickAt(aVector2{400.f, 200.f});
  area->ClickAt(aVector2{-1.f, 200.f});
  EXPECT_TRUE(rover().route.empty()) << "outside the display";
  // The view offset of (0, 100) is taken off the click. The nearby point (150, 150) is a cell
  // centre and not on a track, so (150, 200), about 40 pixels away, is the target.
  area->ClickAt(aVector2{145.f, 260.f}); // field point (145, 160)
  ASSERT_FALSE(rover().route.empty());
  EXPECT_EQ(rover().route.back().x, 150.f);
  EXPECT_EQ(rover().route.back().y, 200.f);
  // Outside the tracks the nearest point is a corner, here the upper right one.
  area->ClickAt(aVector2{399.f, 0.f}); // far from the tracks: (399, -100)
  ASSERT_FALSE(rover().route.empty());
  EXPECT_EQ(rover().route.back().x, 300.f);
  EXPECT_EQ(rover().route.back().y, 100.f);
  frames(1, CArchivesArea::kSteerLeft);
  EXPECT_TRUE(rover().route.empty()) << "a key overrides the route";
}

TEST_F(CArchivesAreaTest, BoxesThatOnlyTouchCountAsOverlapping) {
  start();
  // The box runs from 90 to 110 both ways. A box centred on 120 begins exactly at 110 and counts
  // as touching, one centred on 121 does not.
  const Platform moved = boxedAt(100.f, 100.f);
  Platform other = boxedAt(0.f, 0.f);
  const std::pair<aVector2, bool> cases[] = {
      {{120.f, 100.f}, true},   // edge to edge: the boxes alone would not overlap
      {{121.f, 100.f}, false},  // a pixel between them
      {{100.f, 80.f}, true},    // edge to edge above
      {{100.f, 79.f}, false},
      {{79.f, 100.f}, false},
      {{110.5f, 110.f}, true},
  };
  for (const auto& [point, touching] : cases) {
    other.x = point.x;
    other.y = point.y;
    EXPECT_EQ(area->Overlap(moved, other), touching) << point.x << ", " << point.y;
  }
}

TEST_F(CArchivesAreaTest, TheRoverRunningIntoAPlatformCollidesAndStopsTouchingIt) {
  keys["OtherPlatformsNumber"] = "1";
  start();
  // The parked box runs from 140 to 160. After two frames the rover's box ends at 130, after the
  // third at 140, where touching counts as a collision.
  const Platform& other = parkOther(150.f, 300.f);
  frames(2, CArchivesArea::kSteerRight);
  EXPECT_FALSE(area->HasCollided());
  frames(1, CArchivesArea::kSteerRight);
  EXPECT_TRUE(area->HasCollided());
  EXPECT_TRUE(area->Overlap(rover(), other)) << "they end up touching";
  EXPECT_EQ(rover().x, 130.f) << "its box ends where the other's begins";
  EXPECT_EQ(rover().speed, 0.f);
  // The rover gets the short retry wait, not a stop time drawn from the settings.
  EXPECT_EQ(rover().stopTimer, CArchivesArea::kRetrySeconds);
  frames(1, CArchivesArea::kSteerNone, 0.05f);
  EXPECT_FALSE(area->HasCollided()) << "reported for one frame";
  // The two frames of 0.05 s use up the retry wait of 0.1 s. The rover then either has a route or,
  // if none could be taken, waits the same time again, so both outcomes are allowed.
  frames(1, CArchivesArea::kSteerNone, 0.05f);
  EXPECT_TRUE(!rover().route.empty() || rover().stopTimer == CArchivesArea::kRetrySeconds)
      << "after its wait the dispatcher sends the rover off like the others";

  // Solving: the rover passes through.
  start();
  parkOther(150.f, 300.f);
  area->SetSolving(true);
  frames(8, CArchivesArea::kSteerRight);
  EXPECT_FALSE(area->HasCollided());
  // Eight frames of 10 pixels from 100 lead straight through the platform parked at 150.
  EXPECT_EQ(rover().x, 180.f);
}

// The float 0.05 is exactly half of the float 0.1, so the timer lands on 0 without a rounding
// remainder. A test for less than zero would miss it and keep the platform waiting.
TEST_F(CArchivesAreaTest, AWaitEndingExactlyOnZeroSendsThePlatformOff) {
  keys["OtherPlatformsNumber"] = "1";
  start();
  Platform& other = area->GetPlatforms()[1];
  other.stopTimer = CArchivesArea::kRetrySeconds;
  frames(1, CArchivesArea::kSteerNone, 0.05f);
  EXPECT_EQ(other.speed, 0.f);
  frames(1, CArchivesArea::kSteerNone, 0.05f); // 0.1 - 0.05 - 0.05 is exactly 0
  EXPECT_EQ(other.speed, 50.f) << "wait " << other.stopTimer;
  EXPECT_FALSE(other.route.empty());
  EXPECT_EQ(other.stopTimer, 0.f);
}

TEST_F(CArchivesAreaTest, ContactEndsWhenTheMoverStopsShortOfTheOther) {
  start();
  // This platform is not in the field's list. It is passed straight to ResolveContact, so no
  // dispatcher moves it.
  Platform far = boxedAt(300.f, 300.f);
  rover().x = 140.f;
  rover().direction = CArchivesArea::kRight;
  rover().speed = 100.f;
  // Contact is sought by moving the rover on, and stopping at an entry has to end that search as
  // well, because from there the boxes would never meet. The rover's box ends at 160 and the
  // other's begins at 290.
  area->ResolveContact(rover(), far); // the rover halts at the entry at 150, far from touching
  EXPECT_EQ(rover().x, 150.f);
  EXPECT_EQ(rover().speed, 0.f);
  EXPECT_FALSE(area->Overlap(rover(), far));
}

TEST_F(CArchivesAreaTest, OtherPlatformsFollowTheirRoutesAndWaitAtTheEnd) {
  keys["OtherPlatformsNumber"] = "1";
  start();
  Platform& other = area->GetPlatforms()[1];
  other.x = 300.f;
  other.y = 150.f;
  other.stopTimer = 0.f;
  // Each route point holds the direction to travel and the place where that leg ends. Direction
  // and speed are set by hand below because the test skips the dispatcher, which would otherwise
  // start the first leg.
  other.route = {{CArchivesArea::kUp, 300.f, 100.f}, {CArchivesArea::kLeft, 250.f, 100.f}};
  other.direction = CArchivesArea::kUp;
  other.speed = 50.f;
  frames(1, CArchivesArea::kSteerNone, 0.6f);
  EXPECT_EQ(at(other), std::make_pair(300.f, 120.f));
  // At speed 50 the frame is worth 30 pixels, but (300, 100) is only 20 away. The platform stops
  // exactly on the point, and the rest is not carried into the leg to the left.
  frames(1, CArchivesArea::kSteerNone, 0.6f); // 30 pixels more, of which 20 are dropped at the point
  EXPECT_EQ(at(other), std::make_pair(300.f, 100.f));
  EXPECT_EQ(other.direction, CArchivesArea::kLeft);
  // The direction already belongs to the next leg, while the view is still forward. It has become
  // left by the end of that leg.
  EXPECT_EQ(other.view, CArchivesArea::kViewForward);
  frames(1, CArchivesArea::kSteerNone, 1.f);
  EXPECT_EQ(at(other), std::make_pair(250.f, 100.f));
  EXPECT_EQ(other.speed, 0.f);
  // Arriving at the last point draws a fresh wait between the two stop times.
  EXPECT_GE(other.stopTimer, 1.f) << "a new wait";
  EXPECT_LE(other.stopTimer, 2.f);
  EXPECT_EQ(other.view, CArchivesArea::kViewLeft) << "a midpoint on the top line faces no cell";
}

TEST_F(CArchivesAreaTest, TheRecordRoundTripsAndAnotherPlatformCountSkipsThePlatforms) {
  keys["OtherPlatformsNumber"] = "1";
  start();
  // Without a label the record ends in a label count of 0, the four bytes the labelled record
  // below replaces.
  cells.text.clear(); // no cell label: the test writes one of its own below
  area->RouteRoverToCell(1, 1);
  frames(3, CArchivesArea::kSteerNone);
  area->SetSpeed(40.f);
  const std::vector<std::uint8_t> bytes = recordOf(*area);

  std::unique_ptr<CArchivesArea> same = makeArea();
  ASSERT_TRUE(loadInto(*same, bytes));
  EXPECT_EQ(recordOf(*same), bytes);
  EXPECT_EQ(same->GetPlatformSpeed(), 40.f);
  // The scroll speed follows the platform speed at 1.1 times its value: 40 gives 44.
  EXPECT_FLOAT_EQ(same->GetScrollSpeed(), 44.f);

  keys["OtherPlatformsNumber"] = "2";
  std::unique_ptr<CArchivesArea> more = makeArea();
  ASSERT_TRUE(loadInto(*more, bytes));
  EXPECT_EQ(more->GetPlatformSpeed(), 40.f) << "the rest is read";
  // The saved rover had been under way for three frames, so the starting corner shows that its
  // place was not taken over. Reading still has to step past the saved platform, or the values
  // behind it would be misread.
  EXPECT_EQ(at(more->GetPlatforms().front()), std::make_pair(100.f, 300.f)) << "the platforms are not";

  // A record with one cell label: its colour's channels come back as bytes / 255.
  std::vector<std::uint8_t> labelled(bytes.begin(), bytes.end() - 4);
  {
    SaveWriter out(labelled, 1 << 20);
    out.writeInt32(1);
    for (const float value : {120.f, 80.f})
      out.writeFloat(value);
    for (const char16_t unit : std::u16string(u"1972"))
      out.writeInt16(static_cast<std::int16_t>(unit));
    out.writeInt16(0);
    out.writeFloat(2.5f);
    // The colour is packed as alpha, red, green, blue from the highest byte down: 0x80 is an alpha
    // of 128 and 0x40 a green of 64.
    out.writeUInt32(0x80FF4000);
  }
  ASSERT_TRUE(loadInto(*same, labelled));
  ASSERT_EQ(same->GetCellLabels().size(), 1u);
  const CArchivesArea::SCellLabel& label = same->GetCellLabels().front();
  EXPECT_EQ(label.text, u"1972");
  EXPECT_EQ(label.time, 2.5f);
  EXPECT_FLOAT_EQ(label.alpha, 128.f / 255.f);
  EXPECT_FLOAT_EQ(label.green, 64.f / 255.f);
  // Channels are kept as fractions of 255, so saving has to round to the nearest byte. Cutting off
  // the fraction could turn 64 into 63.
  EXPECT_EQ(recordOf(*same), labelled) << "rounded back to the same bytes";

  std::unique_ptr<CArchivesArea> cut = makeArea();
  const std::vector<std::uint8_t> untouched = recordOf(*cut);
  // Three bytes short, the record breaks off inside its very last number, after all the platforms
  // have been read.
  EXPECT_FALSE(loadInto(*cut, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3)));
  std::vector<std::uint8_t> badView = bytes;
  // The sum is 20 + 4 + 8 + 4 + 1 + 12 = 49. Only four views exist, so 7 must be refused. A field
  // added to the record before the view moves this offset.
  badView[5 * 4 + 4 + 2 * 4 + 4 + 1 + 3 * 4] = 7; // the rover's view: past the field's fields and its byte and floats
  EXPECT_FALSE(loadInto(*cut, badView));
  // One comparison covers both failed loads: neither may leave part of a record behind in the
  // field.
  EXPECT_EQ(recordOf(*cut), untouched);
}

} // namespace

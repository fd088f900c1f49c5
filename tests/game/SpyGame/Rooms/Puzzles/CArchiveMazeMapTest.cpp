// The archive maze map over plain items of a small test room: rooms and route from the data,
// entering rooms, the door links drawn on every entry (their rules over many draws, and the
// data that leave a door without a target), LinkDoors, and the map's record.
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"

#include "../KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Tests build a maze from ini text and look at doors through ids of room * 16 + door, so 18 is
// door 2 of room 1 and 49 is door 1 of room 3. The items made in SetUp decide which doors, stairs
// and foreground pieces the map can find, and each call of build replaces the map with a fresh
// one.
class CArchiveMazeMapTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    for (int door = 1; door <= 4; ++door) {
      plainItem("#N_RI_DOOR" + std::to_string(door), 0.f, 0.f, 10, 10);
      plainItem("#N_RI_DOOR" + std::to_string(door) + "_BKGND", 0.f, 0.f, 10, 10);
    }
    // Only the left stairs get an item, so a room that also asks for right stairs gets a null
    // pointer for them.
    plainItem("#N_RI_STEPS_LEFT", 0.f, 0.f, 10, 10);
    plainItem("#N_RI_LAMP", 0.f, 0.f, 10, 10);
    plainItem("#N_RI_SHELF", 0.f, 0.f, 10, 10);
    plainItem("CLOCK", 0.f, 0.f, 10, 10);
  }
  // room_ext.ini with rooms 1..doors.size() of those doors texts and that route.
  void build(const std::vector<std::string>& doors, const std::string& route, const std::string& extra = "") {
    std::string text;
    // Sections are numbered from 1 without a gap, because the map stops at the first missing room
    // number.
    for (std::size_t i = 0; i < doors.size(); ++i)
      text += "[Room" + std::to_string(i + 1) + "]\ndoors=" + doors[i] + "\nforeGndItems=\n";
    text += "[PuzzleData]\ncorrectRoute=" + route + "\n" + extra;
    ini.loadText(text, "room_ext.ini");
    map = std::make_unique<CArchiveMazeMap>(room, &ini);
  }
  static Bytes save(const CArchiveMazeMap& m) {
    Bytes bytes;
    SaveWriter out(bytes, 1 << 16);
    m.Save(out);
    return bytes;
  }
  // These are door numbers within the room, such as 1 and 2. Pass them through DoorId before
  // asking for a link.
  std::vector<int> doorsOf(int number) const {
    std::vector<int> ids;
    map->GetRoom(number)->GetDoorIds(ids);
    return ids;
  }

  // Declared before the map, which is built on its address, so it is destroyed after the map.
  aOptionsFile ini;
  std::unique_ptr<CArchiveMazeMap> map;
};

TEST_F(CArchiveMazeMapTest, ReadsTheRoomsAndTheRouteWithOrWithoutBlanks) {
  // A digit of the route is the 1-based position of a door in that room's doors text, and 0 leaves
  // the room off the route. Here 2, 0, 1 give door 2 of room 1 (18), nothing for room 2 and door 1
  // of room 3 (49). The trailing 9 has no fourth room and is ignored.
  for (const char* route : {"2 0 1", "201", "2\t0 1 9"}) {
    build({"123", "123", "123"}, route);
    EXPECT_EQ(map->GetRoute(), (std::vector<int>{18, 49})) << route;
    EXPECT_FALSE(map->IsOnRoute(2 * 16 + 1));
  }
  // Room 2 has two doors, so position 3 names none of them and the room drops out, while position
  // 3 of room 1 is door 3, id 19.
  build({"123", "12", "1"}, "3 3 1");
  EXPECT_EQ(map->GetRoute(), (std::vector<int>{19, 49})) << "a position past the doors leaves room 2 off";
  EXPECT_EQ(map->GetLastRouteDoor(), 49);

  // Door 9 has no item and is skipped; the section after the gap is no room.
  ini.loadText("[Room1]\ndoors=192\nleftSteps=1\nrightSteps=1\nforeGndItems=#N_RI_LAMP\tNOTHING CLOCK\n"
               "[Room3]\ndoors=1\nforeGndItems=\n",
               "room_ext.ini");
  // The room data is read in the constructor, so changed ini text needs a new map.
  map = std::make_unique<CArchiveMazeMap>(room, &ini);
  EXPECT_EQ(map->GetRoomCount(), 1u);
  EXPECT_EQ(doorsOf(1), (std::vector<int>{1, 2}));
  const CArchiveRoom* first = map->GetRoom(1);
  EXPECT_EQ(first->GetLeftStairs(), item("#N_RI_STEPS_LEFT"));
  EXPECT_EQ(first->GetRightStairs(), nullptr) << "no such item";
  EXPECT_EQ(first->GetForegroundItems(), (std::vector<CSpyItem*>{item("#N_RI_LAMP"), item("CLOCK")}));
  // The new text has no PuzzleData section, which gives an empty route and 0 as the route door.
  EXPECT_TRUE(map->GetRoute().empty());
  EXPECT_EQ(map->GetRouteDoor(), 0);
}

TEST_F(CArchiveMazeMapTest, EnteringShowsTheRoomAloneAndFollowsTheRoute) {
  // The route is 18, 49, 65: door 2 of room 1, then the first doors of rooms 3 and 4. Rooms 2 and
  // 5 are off it.
  build({"12", "12", "123", "12", "12"}, "20110");
  ini.setSectionValue("Room1", "foreGndItems", "#N_RI_LAMP CLOCK");
  map = std::make_unique<CArchiveMazeMap>(room, &ini);
  // Both items start in the wrong state, so the switch has to hide the shelf, which room 1 does
  // not list, and show the clock, which it does.
  item("#N_RI_SHELF")->SetVisible(true);
  item("CLOCK")->SetVisible(false);
  map->SwitchRoom(1, 0, 0);
  EXPECT_EQ(map->m_CurrentRoom, 1);
  EXPECT_EQ(map->m_RoutePosition, 0) << "route[1] lies in room 3, not room 1";
  EXPECT_EQ(map->GetRouteDoor(), 18);
  EXPECT_FALSE(item("#N_RI_SHELF")->IsVisible());
  EXPECT_FALSE(item("#N_RI_DOOR3")->IsVisible()) << "room 1 has doors 1 and 2 only";
  EXPECT_TRUE(item("#N_RI_DOOR2_BKGND")->IsVisible());
  EXPECT_TRUE(item("#N_RI_LAMP")->IsVisible());
  EXPECT_TRUE(item("CLOCK")->IsVisible());

  // The route door leads to room 3; taking it advances the position and links the way back.
  const int link = map->GetLink(18);
  ASSERT_EQ(CArchiveMazeMap::RoomOf(link), 3);
  // The arguments are the room entered, the door left by in the old room and the door come in by
  // in the new one. The last two let the map restore the link between 50 or 51 and 18, for
  // instance, when the links are drawn anew.
  map->SwitchRoom(3, 2, CArchiveMazeMap::DoorOf(link));
  EXPECT_EQ(map->m_RoutePosition, 1);
  EXPECT_EQ(map->GetLink(link), 18);
  EXPECT_EQ(map->GetNextRouteDoor(), 4 * 16 + 1);
  // Going astray leaves the position.
  const int stray = link == 3 * 16 + 2 ? 3 * 16 + 3 : 3 * 16 + 2;
  const int strayTarget = map->GetLink(stray);
  ASSERT_NE(strayTarget, 0);
  map->SwitchRoom(CArchiveMazeMap::RoomOf(strayTarget), 2, CArchiveMazeMap::DoorOf(strayTarget));
  EXPECT_EQ(map->m_RoutePosition, 1);
}

// Walks at random through six rooms and checks after every entry what the links must satisfy. The
// route is 18, 51, 65, 98, so rooms 2 and 5 are off it.
TEST_F(CArchiveMazeMapTest, LinksKeepTheirRulesOverManyDraws) {
  build({"123", "123", "123", "123", "123", "123"}, "203102");
  const std::vector<int> route = map->GetRoute();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    // Seeded before the map is made and also used for the walk's own choices, so the seed named in
    // a failure message is enough to replay it.
    a_srand(seed);
    map = std::make_unique<CArchiveMazeMap>(room, &ini);
    map->SwitchRoom(1, 0, 0);
    // Zero stands for no door and no room. Before the first move there is no way back to check,
    // and no target room can equal the previous one.
    int previous = 0, exitId = 0, entryId = 0;
    for (int move = 0; move < 30; ++move) {
      const int current = map->m_CurrentRoom;
      const int position = map->m_RoutePosition;
      // On the last route room there is no next room, so its route door is checked like an
      // ordinary one.
      const bool hasNext = position + 1 < static_cast<int>(route.size());
      const int next = hasNext ? CArchiveMazeMap::RoomOf(route[position + 1]) : 0;
      for (const auto& [from, to] : map->GetLinks())
        ASSERT_EQ(map->GetLink(to), from) << "links go both ways";
      if (entryId != 0) {
        EXPECT_EQ(map->GetLink(entryId), exitId) << "the way back";
      }
      for (const int door : doorsOf(current)) {
        const int id = CArchiveMazeMap::DoorId(current, door);
        const int target = map->GetLink(id);
        // The entry door leads to the previous room by design, which the rules below forbid for
        // the other doors.
        if (id == entryId)
          continue;
        ASSERT_NE(target, 0) << "seed " << seed << " room " << current << " door " << door;
        // The route door is the one door allowed to lead to the next route room, so it is checked
        // alone and skips the rules for stray doors.
        if (id == map->GetRouteDoor() && hasNext) {
          EXPECT_EQ(CArchiveMazeMap::RoomOf(target), next);
          continue;
        }
        const int targetRoom = CArchiveMazeMap::RoomOf(target);
        EXPECT_NE(targetRoom, previous);
        EXPECT_NE(targetRoom, current);
        if (hasNext) {
          EXPECT_NE(targetRoom, next);
        }
        // A stray door must not end at a route door of another room, or the player would arrive
        // through the door that should lead onward.
        EXPECT_FALSE(map->IsOnRoute(target));
      }
      // Out through a random door of the room.
      const std::vector<int> doors = doorsOf(current);
      exitId = CArchiveMazeMap::DoorId(current, doors[static_cast<std::size_t>(a_rand()) % doors.size()]);
      // Has to be read before SwitchRoom, which draws the links again. It is the door on the far
      // side and becomes the entry door of the next round.
      entryId = map->GetLink(exitId);
      previous = current;
      map->SwitchRoom(CArchiveMazeMap::RoomOf(entryId), CArchiveMazeMap::DoorOf(exitId),
                      CArchiveMazeMap::DoorOf(entryId));
    }
  }
  EXPECT_FALSE(log.contains("left unlinked"));
}

TEST_F(CArchiveMazeMapTest, ADoorWithNowhereToLeadStaysUnlinkedAndIsLogged) {
  // Three rooms: from room 1 into room 2, every other room is the previous or the next one.
  build({"12", "123", "12"}, "101");
  map->SwitchRoom(1, 0, 0);
  EXPECT_EQ(CArchiveMazeMap::RoomOf(map->GetLink(17)), 3) << "the route door";
  const int link = map->GetLink(18);
  ASSERT_EQ(CArchiveMazeMap::RoomOf(link), 2);
  // Drops the lines of the first entry, so the message found below must come from entering room 2.
  log.clear();
  map->SwitchRoom(2, 2, CArchiveMazeMap::DoorOf(link));
  EXPECT_EQ(map->GetLink(link), 18);
  int unlinked = 0;
  for (const int door : doorsOf(2))
    unlinked += map->GetLink(CArchiveMazeMap::DoorId(2, door)) == 0 ? 1 : 0;
  // Room 2 is off the route, so the next route room is still 3 and the previous one is 1. Of its
  // three doors only the way back has a target.
  EXPECT_EQ(unlinked, 2);
  EXPECT_TRUE(log.contains("Room 2, door")) << log.raw();

  // Room 3's single door is on the route, so the stray door 1 of room 1 finds no free door
  // there (room 2 is the next route room).
  build({"12", "12", "1", "12"}, "211");
  log.clear();
  map->SwitchRoom(1, 0, 0);
  EXPECT_EQ(map->GetLink(17), 0);
  EXPECT_TRUE(log.contains("Room 1, door 1")) << log.raw();
  // A stray door without a target does not keep the route door from getting its link.
  EXPECT_EQ(CArchiveMazeMap::RoomOf(map->GetLink(18)), 2);
}

// Starts without SwitchRoom, so no drawn links mix with those set by hand. After the three calls
// 17 points to 34, while 34 and 49 still point to each other. Linking to a door that is already
// taken therefore gives a one-way link, and a caller that needs both directions must pass a free
// b.
TEST_F(CArchiveMazeMapTest, LinkDoorsDropsTheOldLinkOfAButKeepsB) {
  build({"12", "12", "12"}, "");
  map->LinkDoors(17, 33);
  map->LinkDoors(34, 49);
  map->LinkDoors(17, 34);
  EXPECT_EQ(map->GetLink(17), 34);
  EXPECT_EQ(map->GetLink(33), 0) << "17's old partner lets go";
  EXPECT_EQ(map->GetLink(34), 49) << "b keeps its link";
  EXPECT_EQ(map->GetLink(49), 34);
}

TEST_F(CArchiveMazeMapTest, TheRecordComesBackWithItsLinksInOrderAndACutOneChangesNothing) {
  build({"123", "123", "123", "123"}, "2001");
  map->SwitchRoom(1, 0, 0);
  const Bytes saved = save(*map);
  // The record is 16 bytes of fixed fields followed by two 32-bit numbers for each link.
  ASSERT_EQ(saved.size(), 16u + 8u * map->GetLinks().size());
  for (std::size_t i = 1; i < map->GetLinks().size(); ++i) {
    // Reads the first number of the k-th link. Strictly rising values show both the order and that
    // no door is written twice.
    const auto first = [&saved](std::size_t k) {
      SaveReader in(saved.data() + 16 + 8 * k, saved.data() + saved.size());
      return in.readInt32();
    };
    EXPECT_LT(first(i - 1), first(i));
  }
  CArchiveMazeMap loaded(room, &ini);
  SaveReader in(saved.data(), saved.data() + saved.size());
  loaded.Load(in);
  ASSERT_FALSE(in.failed());
  // Comparing the bytes of a second save covers every saved field without naming them one by one.
  EXPECT_EQ(save(loaded), saved);
  EXPECT_EQ(loaded.m_CurrentRoom, 1);

  CArchiveMazeMap untouched(room, &ini);
  const Bytes before = save(untouched);
  // Cuts off the second half of the last link. Everything before it reads well, so the map stays
  // unchanged only if Load takes over the values after the whole record has been read.
  SaveReader cut(saved.data(), saved.data() + saved.size() - 4);
  untouched.Load(cut);
  EXPECT_TRUE(cut.failed());
  EXPECT_EQ(save(untouched), before);
}

} // namespace

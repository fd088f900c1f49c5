// Item groups on a board drawn at twice the screen size with its origin at (100, 50): the
// zoom around the anchor (inventory items zoomed in place, the 0.01 floor), the pulse that
// restores every item exactly, drawing only during a pulse, and both records.
#include "game/SpyGame/Rooms/cItemsAsOne.h"

#include "KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"

#include <cstring>

namespace {

// Checks a group of items zoomed together on a board, and the timed pulse built on the same idea.
// The fixture puts three pieces on a board whose points reach the screen as offset plus scale
// times the point, and gives the same pieces to a group and to a pulse. Tests then zoom the group
// directly, or start the pulse and update it until it puts the items back. Expected positions and
// item zooms are in screen units, while the zooms passed in are in board units.
class cItemsAsOneTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    addSolidPicture("piece", 20, 10, 0xFFFF0000);
    // Pieces at the board points (0, 0), (20, 0) and (50, 0), each at board zoom 1.
    buildItems("[a]\nClass=image\nImage=piece\nX=100\nY=50\n[b]\nClass=image\nImage=piece\nX=140\nY=50\n"
               "[c]\nClass=image\nImage=piece\nX=200\nY=50\n",
               "[A]\nObject=a\n[B]\nObject=b\n[C]\nObject=c\n");
    for (const char* name : {"A", "B", "C"}) {
      // A board zoom of 1 is an item zoom of 2 here, because the board's scale is 2.
      item(name)->SetZoom(aVector2{2.f, 2.f}, false, false);
      item(name)->SetVisible(true);
      // The first item added is the anchor, so A must come first: the expected values below depend
      // on it.
      group.AddItem(item(name));
      pulse.AddItem(item(name));
    }
  }
  // Lets EXPECT_EQ compare both axes at once, and exactly.
  static std::pair<float, float> pair(const aVector2& v) { return {v.x, v.y}; }

  aVector2 offset{100.f, 50.f};
  aVector2 scale{2.f, 2.f};
  // Members are initialised in the order declared, so offset and scale must stand before the
  // board, and the board before the group and the pulse.
  cScreenTransform board{offset, scale};
  cItemsAsOne group{board};
  cAnimateItems pulse{board};
};

// Adds nothing to the fixture; it gives the pulse tests a suite name of their own.
class cAnimateItemsTest : public cItemsAsOneTest {};

TEST_F(cItemsAsOneTest, TheAnchorZoomsAboutItsCentreAndTheOthersKeepTheirOffsetsToIt) {
  item("C")->SetInInventory(true);
  // At item zoom 4 piece A is 80 x 40 on screen, so keeping its centre at (120, 60) puts its
  // corner at (80, 40). B's 40 board units are 80 on screen, hence 80 + 80 = 160.
  group.SetZoom(2.f, 2.f);
  struct Expected {
    const char* name;
    std::pair<float, float> position, zoom;
  } expected[] = {
      {"A", {80.f, 40.f}, {4.f, 4.f}},  // centre (120, 60) kept
      {"B", {160.f, 40.f}, {4.f, 4.f}}, // 20 board units off at zoom 1, 40 at zoom 2
      {"C", {200.f, 50.f}, {4.f, 4.f}}, // in the inventory: zoomed, not moved
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(pair(item(e.name)->GetPosition()), e.position) << e.name;
    EXPECT_EQ(pair(item(e.name)->GetZoom()), e.zoom) << e.name;
  }

  // Zero and negative zooms are both raised to the floor of 0.01, which the scale of 2 turns into
  // 0.02.
  group.SetZoom(0.f, -1.f);
  EXPECT_NEAR(item("A")->GetZoom().x, 0.02f, 1e-6f) << "board zoom 0.01";
  EXPECT_NEAR(item("A")->GetZoom().y, 0.02f, 1e-6f);
  EXPECT_NEAR(item("B")->GetZoom().x, 0.02f, 1e-6f);

  // An anchor without size gives no ratio: the offsets stay as they are, never infinite.
  item("A")->SetZoom(aVector2{0.f, 0.f}, false, false);
  const aVector2 before = item("B")->GetPosition();
  group.SetZoom(1.f, 1.f);
  EXPECT_EQ(item("B")->GetPosition().x, before.x);
  EXPECT_EQ(item("B")->GetPosition().y, before.y);

  cItemsAsOne empty(board);
  empty.SetZoom(3.f, 3.f); // nothing to zoom
  const float zoomBefore = item("A")->GetZoom().x;
  group.Clear();
  EXPECT_TRUE(group.GetItems().empty());
  EXPECT_EQ(item("A")->GetZoom().x, zoomBefore) << "Clear leaves the items as they are";
}

TEST_F(cAnimateItemsTest, APulsePeaksHalfWayAndPutsEveryItemBackAtItsEnd) {
  // Length, then the zooms at the start, the peak and the end. The peak falls at 0.2 s, so 0.1 s
  // gives 1 + 0.4 / 2 = 1.2.
  pulse.Set(0.4f, 1.f, 1.4f, 1.f);
  EXPECT_FALSE(pulse.IsRunning());
  pulse.Start();
  struct Step {
    float dt;
    float anchorZoom; // board units
    bool running;
  } steps[] = {{0.1f, 1.2f, true}, {0.1f, 1.4f, true}, {0.1f, 1.2f, true}, {0.1f, 1.f, false}};
  for (const Step& step : steps) {
    pulse.Update(step.dt);
    EXPECT_NEAR(item("A")->GetZoom().x / 2.f, step.anchorZoom, 1e-5f) << pulse.GetTime();
    EXPECT_EQ(pulse.IsRunning(), step.running) << pulse.GetTime();
  }
  // Compared exactly, unlike the zooms on the way: the end must bring back the remembered places,
  // not values computed from the last zoom.
  EXPECT_EQ(pair(item("A")->GetPosition()), (std::pair<float, float>{100.f, 50.f}));
  EXPECT_EQ(pair(item("B")->GetPosition()), (std::pair<float, float>{140.f, 50.f}));
  EXPECT_EQ(pair(item("C")->GetZoom()), (std::pair<float, float>{2.f, 2.f}));
  EXPECT_EQ(pulse.GetTime(), 0.4f);

  // Reset stops a pulse where it is and forgets the places.
  pulse.Start();
  // Stops at the peak: board zoom 1.4 is item zoom 2.8.
  pulse.Update(0.2f);
  pulse.Reset();
  EXPECT_FALSE(pulse.IsRunning());
  EXPECT_TRUE(pulse.GetRemembered().empty());
  EXPECT_NEAR(item("A")->GetZoom().x, 2.8f, 1e-5f) << "nothing moved back";
}

TEST_F(cAnimateItemsTest, APulseIsDrawnOnlyWhileItRuns) {
  // All zooms are 1, so A stays over the tested point (105, 55) throughout. The frame draws
  // nothing but the pulse, so black means that it drew nothing.
  pulse.Set(1.f, 1.f, 1.f, 1.f);
  const auto drawn = [this] { return at(drawFrame([this] { pulse.Render(); }), 105, 55); };
  EXPECT_EQ(drawn(), 0xFF000000u);
  pulse.Start();
  EXPECT_EQ(drawn(), 0xFFFF0000u);
  pulse.Update(1.f);
  EXPECT_EQ(drawn(), 0xFF000000u);
}

TEST_F(cAnimateItemsTest, RecordsHoldTheGroupThePulseAndTheRememberedPlaces) {
  std::vector<std::uint8_t> groupBytes;
  SaveWriter groupOut(groupBytes, 4096);
  group.Save(groupOut, room);
  using namespace std::string_literals;
  // A four-byte count, low byte first, then item name and room name for each item. The s suffix
  // keeps the zero bytes, at which a plain C string would end.
  EXPECT_EQ(std::string(groupBytes.begin(), groupBytes.end()), "\x03\0\0\0A\0Office\0B\0Office\0C\0Office\0"s);

  pulse.Set(0.4f, 1.f, 1.4f, 1.f);
  pulse.Start();
  pulse.Update(0.1f);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  pulse.Save(out, room);
  const std::size_t afterList = groupBytes.size();
  // The group's list, five floats, the running byte, a count, then four floats and a reference for
  // each place. The references take as many bytes as the list without its count.
  ASSERT_EQ(bytes.size(), afterList + 5 * 4 + 1 + 4 + 3 * 16 + groupBytes.size() - 4);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(afterList)),
            groupBytes);
  float shape[5];
  std::memcpy(shape, bytes.data() + afterList, sizeof shape);
  EXPECT_EQ(std::vector<float>(shape, shape + 5), (std::vector<float>{0.4f, 1.f, 1.4f, 1.f, 0.1f}));
  EXPECT_EQ(bytes[afterList + 20], 1) << "running";
  float firstPlace[4];
  // Skips five floats (20 bytes), the running byte and the count (4). The place holds zoom 1, not
  // the 1.2 reached by now, because it was taken at Start.
  std::memcpy(firstPlace, bytes.data() + afterList + 25, sizeof firstPlace);
  EXPECT_EQ(std::vector<float>(firstPlace, firstPlace + 4), (std::vector<float>{1.f, 1.f, 0.f, 0.f}));

  cAnimateItems loaded(board);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in, loader);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(loaded.GetItems(), pulse.GetItems());
  EXPECT_TRUE(loaded.IsRunning());
  ASSERT_EQ(loaded.GetRemembered().size(), 3u);
  EXPECT_EQ(loaded.GetRemembered()[1].item, item("B"));
  EXPECT_EQ(loaded.GetRemembered()[1].x, 20.f);
  // 0.1 s loaded plus 0.3 s reaches the length of 0.4 s, so this update ends the pulse.
  loaded.Update(0.3f);
  EXPECT_EQ(pair(item("B")->GetPosition()), (std::pair<float, float>{140.f, 50.f})) << "the loaded pulse restores";

  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
  cAnimateItems untouched(board);
  SaveReader cutIn(cut.data(), cut.data() + cut.size());
  untouched.Load(cutIn, loader);
  EXPECT_TRUE(cutIn.failed());
  // The list comes first in the record and is complete here, yet a failure at the very end still
  // leaves no items and no running pulse.
  EXPECT_TRUE(untouched.GetItems().empty());
  EXPECT_FALSE(untouched.IsRunning());
}

} // namespace

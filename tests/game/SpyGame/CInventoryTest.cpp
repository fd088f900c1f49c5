// The inventory on a panel's strip: how many slots fit and where they start, adding,
// dropping and taking items, the arrows and the slide, the icons clipped to their cells as
// the panel draws them, and its record with items that are gone.
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Dialogs/GameDialogFixture.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The strip 414 pixels wide at (100, 600): ten slots from x 103, 50 pixels high.
constexpr const char* kPanelScript = R"(window SpyGameInterface
{
  AreaRect 0 0 1024 768
  Visible 0
  staticimage InventoryArea
  {
    AreaRect 100 600 414 50
  }
  imagebutton ArrowLeft
  {
    AreaRect 60 600 30 50
  }
  imagebutton ArrowRight
  {
    AreaRect 520 600 30 50
  }
}
)";
// The strip's place must agree with the AreaRect of InventoryArea in the script above. The first
// slot starts 3 pixels in, after the left margin, and slots follow every 41 pixels: a 39-pixel
// cell and a gap of 2.
constexpr int kAreaX = 100;
constexpr int kAreaY = 600;
constexpr int kFirstSlot = 103;
// Icons are wider than their 39-pixel cells, so the clip shows.
constexpr int kIconWidth = 44;
// Lower than the 50-pixel strip, so centring shows: (50 - 30) / 2 puts icons at y 610, down to
// 639.
constexpr int kIconHeight = 30;

// The hall's quest items K1 to K12, each with an icon, and the hidden object CUP.
class CInventoryTest : public test::GameDialogFixture {
protected:
  // The order matters: the room's files are written before AddRoom, the pictures are loaded before
  // the room is initialised, and the panel exists before Init, which takes the strip's area from
  // it.
  void SetUp() override {
    GameDialogFixture::SetUp();
    loadGuiScript("panel.agui", kPanelScript);
    const std::string room = "GameData/_Locations/Rooms/Hall/";
    dir.write(room + "room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
    std::string images, layouts, ext;
    // Pictures and layouts use the lower-case name k1, the item sections the upper-case K1. The
    // IsQuestItem line makes these items acceptable to the inventory; CUP is written without it
    // and serves as the refused item.
    for (int i = 1; i <= 12; ++i) {
      const std::string name = "k" + std::to_string(i);
      writePicture(room + "Images/" + name + ".bmp", 10, 10);
      writePicture(room + "Images/" + name + "_icon.bmp", kIconWidth, kIconHeight);
      images += name + ".bmp 8888 8888\n" + name + "_icon.bmp 8888 8888\n";
      layouts += name + " {X=" + std::to_string(20 * i) + ", Y=100}\n";
      ext += "[K" + std::to_string(i) + "]\nIsQuestItem=Inventory\n";
    }
    writePicture(room + "Images/cup.bmp", 10, 10);
    dir.write(room + "Images/_images.list", images + "cup.bmp 8888 8888\n");
    dir.write("GameData/Language/English/_Locations/Rooms/Hall/layouts.list", layouts + "cup {X=400, Y=100}\n");
    dir.write(room + "items.ini", "[CUP]\nObject=cup\n");
    dir.write("Case/Hall/items_ext.ini", ext);
    ASSERT_TRUE(rooms.AddRoom("Hall", "data:Case/Hall/", nullptr));
    resources->StartLoading();
    // Loading goes on in steps, so one LoadStep may not be enough.
    while (!resources->IsLoaded())
      resources->LoadStep();
    rooms.AfterLoadInitRoom("Hall", nullptr, nullptr);
    rooms.GetRoom("Hall")->Reset();
    panel.Create();
    panel.Show();
    inventory.Init("Maren", &panel, &rooms);
    // Drops what the set-up logged, so the tests find just the messages of their own calls.
    log.clear();
  }
  void TearDown() override {
    // The rooms are a member and would outlive the fixture's TearDown, so they are emptied before
    // it runs.
    rooms.RemoveAllRooms();
    GameDialogFixture::TearDown();
  }

  CSpyItem* item(int number) { return rooms.GetItem("Hall", "K" + std::to_string(number)); }
  // Both ends are included: add(1, 3) adds K1, K2 and K3 in that order.
  void add(int from, int to) {
    for (int i = from; i <= to; ++i)
      inventory.AddItem(item(i));
  }
  // The names in the row.
  std::vector<std::string> row() const {
    std::vector<std::string> names;
    for (const CSpyItem* it : inventory.GetItems())
      names.push_back(it->GetName());
    return names;
  }
  bool arrowShown(const char* name) { return part("SpyGameInterface", name)->IsVisible(true); }
  // The inventory moves the items themselves, so an item's own position shows where its slot is.
  float xOf(int number) { return item(number)->GetPosition().x; }
  // The panel's arrow clicked in the GUI update, then the inventory's update.
  void scroll(const char* arrow, float dt) {
    // The click leaves a result in the panel that the inventory's update picks up, and the drawing
    // clears it; without the drawing the next Update could scroll again. The same update also
    // moves the slide by dt, so 0 leaves the full 41 pixels to go and 1 second finishes it.
    clickIn("SpyGameInterface", arrow);
    inventory.Update(dt);
    renderGui(); // the result is gone after the panel's drawing
  }
  std::vector<std::uint8_t> record() {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 12);
    inventory.SaveSelf(saves, out);
    return bytes;
  }

  // Declared before the inventory, as the panel is, so the inventory that was given pointers to
  // both is destroyed first.
  CRoomsManager rooms;
  CDialogSpyGamePanel panel;
  CInventory inventory;
  SaveLoadSystem saves;
};

// N slots need 41 * N - 2 pixels plus a 3-pixel margin on each side. Width 414 fits ten exactly
// (408 + 6). Width 413 fits nine in 373, and half of the 40 left over moves the first slot to 3 +
// 20 = 23. Width 171 fits four in 168, and half of 3 rounds down, giving 4.
TEST_F(CInventoryTest, TheStripHoldsWholeSlotsCentredInWhatIsLeft) {
  EXPECT_EQ(inventory.GetKey(), "Inventory : Maren");
  const struct {
    int width, slots, firstSlotIn;
  } kCases[] = {
      {414, 10, 3}, // no room left over
      {413, 9, 23}, // 40 pixels left over: half of them before the first slot
      {171, 4, 4},  // the demo panel's groove
      {3, 0, 3},    // narrower than the margins
  };
  for (const auto& c : kCases) {
    // The width is changed before Init, because a strip measures the area at that moment.
    part("SpyGameInterface", "InventoryArea")->SetWidth(c.width);
    CInventory strip;
    strip.Init("Brynn", &panel, &rooms);
    EXPECT_EQ(strip.GetVisibleSlots(), c.slots) << c.width;
    EXPECT_EQ(strip.GetFirstSlotX(), kAreaX + c.firstSlotIn) << c.width;
    // The area keeps the whole width, including the part no slot covers.
    EXPECT_EQ(strip.GetArea().width, c.width);
  }

  CInventory unplaced; // no panel: no strip, nothing to show, nothing breaks
  unplaced.Init("Kell", nullptr, nullptr);
  EXPECT_EQ(unplaced.GetVisibleSlots(), 0);
  // Holding items does not depend on the strip: the row takes the item even with no slot to show
  // it in. InsertItem needs a point inside the strip, so it fails here.
  unplaced.AddItem(item(1));
  EXPECT_EQ(unplaced.GetItemAt(0), item(1));
  EXPECT_FALSE(unplaced.InsertItem(0, 0, item(2)));
  unplaced.Update(0.1f);
  unplaced.Render();
}

// Covers what AddItem does to the item (marked as held, hidden in the room, moved to its slot) and
// to the view, which jumps without a slide so that the newest item is visible.
TEST_F(CInventoryTest, AddedItemsFillTheSlotsAndTheViewJumpsToTheNewOne) {
  add(1, 3);
  EXPECT_EQ(row(), (std::vector<std::string>{"K1", "K2", "K3"}));
  EXPECT_TRUE(item(1)->IsInInventory());
  EXPECT_FALSE(item(1)->IsVisible()) << "gone from the room";
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(xOf(i), kFirstSlot + 41.f * (i - 1)) << i;
    EXPECT_FLOAT_EQ(item(i)->GetPosition().y, kAreaY + (50 - kIconHeight) / 2) << "centred on the strip's height";
  }
  EXPECT_FALSE(arrowShown("ArrowLeft"));
  EXPECT_FALSE(arrowShown("ArrowRight"));

  inventory.AddItem(rooms.GetItem("Hall", "CUP"));
  EXPECT_TRUE(log.contains("CInventory::AddItem(). Error, item 'Hall:CUP' is not quest!"));
  // An item already in the row and a null pointer are both ignored, so with CUP refused the row
  // still has three names.
  inventory.AddItem(item(2)); // held already
  inventory.AddItem(nullptr);
  EXPECT_EQ(row().size(), 3u);

  // Twelve items and ten slots give a scroll index of 12 - 10 = 2. K12 then stands in the last
  // slot, at 103 + 41 * 9 = 472.
  add(4, 12);
  EXPECT_EQ(inventory.GetScrollIndex(), 2) << "the last ten are in view";
  EXPECT_FLOAT_EQ(xOf(12), kFirstSlot + 41.f * 9);
  EXPECT_TRUE(arrowShown("ArrowLeft"));
  EXPECT_FALSE(arrowShown("ArrowRight"));
  // Each click moves one slot, so two are needed to go from 2 to 0; a full second lets each slide
  // end.
  scroll("ArrowLeft", 1.f);
  scroll("ArrowLeft", 1.f);
  EXPECT_EQ(inventory.GetScrollIndex(), 0);
  EXPECT_TRUE(arrowShown("ArrowRight"));
  CSpyItem* k5 = inventory.RemoveItem("K5");
  EXPECT_EQ(k5, item(5));
  EXPECT_TRUE(k5->IsInInventory()) << "the caller changes the mark";
  // The item still carries its mark here, so AddItem has to recognise held items by the row and
  // not by the mark. Added last, K5 gets index 11.
  inventory.AddItem(k5); // scrolled back: the view jumps to the end again
  EXPECT_EQ(inventory.GetScrollIndex(), 2);
  EXPECT_EQ(inventory.GetItemAt(11), k5);

  // Look-ups by exact name.
  EXPECT_TRUE(inventory.HasItem("K7"));
  EXPECT_FALSE(inventory.HasItem("k7"));
  EXPECT_EQ(inventory.FindItem("K7"), item(7));
  EXPECT_EQ(inventory.RemoveItem("K77"), nullptr);
  // The indexes count along the whole row, 0 to 11, not along the visible slots; outside that
  // range the result is null.
  EXPECT_EQ(inventory.GetItemAt(12), nullptr);
  EXPECT_EQ(inventory.GetItemAt(-1), nullptr);
  inventory.Clear();
  EXPECT_TRUE(row().empty());
  EXPECT_EQ(inventory.GetScrollIndex(), 0);
  EXPECT_FALSE(arrowShown("ArrowLeft"));
}

// A drop inserts before the item that is in the slot. For the third slot, x is 103 + 82 + 20 =
// 205, which is slot 2, so K12 goes in front of K5.
TEST_F(CInventoryTest, ADroppedItemGoesToTheSlotUnderThePointAndTheMarginsToTheEnds) {
  const struct {
    const char* where;
    int x;
    std::vector<std::string> row;
  } kCases[] = {
      {"left margin", kAreaX + 2, {"K12", "K3", "K4", "K5", "K6"}},
      {"first slot", kAreaX + 3, {"K12", "K3", "K4", "K5", "K6"}},
      {"third slot", kFirstSlot + 2 * 41 + 20, {"K3", "K4", "K12", "K5", "K6"}},
      {"past the items", kFirstSlot + 6 * 41, {"K3", "K4", "K5", "K6", "K12"}},
      {"right margin", kAreaX + 414 - 2, {"K3", "K4", "K5", "K6", "K12"}},
  };
  for (const auto& c : kCases) {
    // Each case starts again from K3 to K6; K12 from the case before has to be out of the row,
    // since a held item would not be a new drop.
    inventory.Clear();
    add(3, 6);
    EXPECT_TRUE(inventory.InsertItem(c.x, kAreaY + 10, item(12))) << c.where;
    EXPECT_EQ(row(), c.row) << c.where;
    EXPECT_TRUE(item(12)->IsInInventory());
  }
  // With the row scrolled, slots count from the first item in view.
  inventory.Clear();
  // Eleven items scroll the view to 1, and one click takes it back to 0. The point at x 145 is
  // then in slot 1, which starts at 144, so K12 must get row index 1.
  add(1, 11);
  scroll("ArrowLeft", 1.f);
  EXPECT_EQ(inventory.GetScrollIndex(), 0);
  EXPECT_TRUE(inventory.InsertItem(kFirstSlot + 41 + 1, kAreaY + 10, item(12)));
  EXPECT_EQ(inventory.GetItemAt(1), item(12));

  EXPECT_FALSE(inventory.InsertItem(kAreaX - 1, kAreaY + 10, item(12))) << "outside the strip";
  // The strip covers y 600 to 649, so 650 is the first row outside. The next call uses a point
  // inside, where it is the missing quest mark that refuses CUP.
  EXPECT_FALSE(inventory.InsertItem(kAreaX + 10, kAreaY + 50, rooms.GetItem("Hall", "CUP")));
  EXPECT_FALSE(inventory.InsertItem(kAreaX + 10, kAreaY + 10, rooms.GetItem("Hall", "CUP")));
  EXPECT_TRUE(log.contains("CInventory::InsertItem(). Error, item 'Hall:CUP' is not quest!"));
}

// The area that takes an item is wider than what is drawn of it. K2's cell ends at x 182 and K3's
// starts at 185; the point at 184 is in the gap between them and still belongs to K2.
TEST_F(CInventoryTest, AnItemIsTakenAnywhereOverItsOwnWidthEvenInTheGapBetweenCells) {
  add(1, 3);
  // K2's cell is 39 pixels from x 144; its icon is 44 wide, so 144 + 40 still takes it.
  EXPECT_EQ(inventory.TakeItemAt(kFirstSlot + 41 + 40, kAreaY + 49), item(2));
  EXPECT_EQ(row(), (std::vector<std::string>{"K1", "K3"}));
  // Taking an item removes it from the row, and K3 moves from slot 2 to slot 1 at once, with no
  // slide.
  EXPECT_FLOAT_EQ(xOf(3), kFirstSlot + 41.f) << "the rest close up";
  EXPECT_EQ(inventory.TakeItemAt(kFirstSlot + 3 * 41, kAreaY + 10), nullptr) << "an empty slot";
  EXPECT_EQ(inventory.TakeItemAt(kFirstSlot + 5, kAreaY + 50), nullptr) << "below the strip";
  EXPECT_EQ(inventory.TakeItemAt(kFirstSlot + 5, kAreaY), item(1));
}

// The scroll index changes at once, and the offset then runs from a full slot back to 0. An item's
// x is 103 + 41 * (its row index - scroll index) + offset, so right after a left click K2 is at
// 103 - 41 = 62.
TEST_F(CInventoryTest, TheArrowsScrollOneSlotThatSlidesInAtThreeHundredPixelsASecond) {
  add(1, 12);
  ASSERT_EQ(inventory.GetScrollIndex(), 2);
  scroll("ArrowRight", 0.f);
  EXPECT_EQ(inventory.GetScrollIndex(), 2) << "nothing more on the right";

  scroll("ArrowLeft", 0.f);
  EXPECT_EQ(inventory.GetScrollIndex(), 1);
  EXPECT_FLOAT_EQ(inventory.GetScrollOffset(), -41.f);
  EXPECT_FLOAT_EQ(xOf(2), kFirstSlot - 41.f) << "K2 comes in from the left";
  // At rest the end would be 1 + 10 = 11. While the offset is negative one more item is drawn, as
  // K12 still has a part inside the strip.
  EXPECT_EQ(inventory.GetEndDrawn(), 12) << "K12 stays drawn while it slides out";
  // A tenth of a second is 30 pixels: -41 becomes -11. The next step would overshoot to 19, so it
  // has to stop at 0.
  inventory.Update(0.1f);
  EXPECT_FLOAT_EQ(inventory.GetScrollOffset(), -11.f);
  EXPECT_FLOAT_EQ(xOf(2), kFirstSlot - 11.f);
  inventory.Update(0.1f);
  EXPECT_FLOAT_EQ(inventory.GetScrollOffset(), 0.f) << "stops at rest";
  EXPECT_FLOAT_EQ(xOf(2), kFirstSlot);
  EXPECT_EQ(inventory.GetEndDrawn(), 11);

  // Rightwards the offset starts at +41, and this same update already takes off 0.05 * 300 = 15,
  // leaving 26.
  scroll("ArrowRight", 0.05f);
  EXPECT_EQ(inventory.GetScrollIndex(), 2);
  EXPECT_FLOAT_EQ(inventory.GetScrollOffset(), 26.f);
  EXPECT_EQ(inventory.GetFirstDrawn(), 1) << "K2 slides out on the left";
  EXPECT_FLOAT_EQ(xOf(2), kFirstSlot - 41.f + 26.f);
  EXPECT_FLOAT_EQ(xOf(3), kFirstSlot + 26.f);

  // The switch is passed on to the panel's own flag and hides the arrows. Enabling shows the left
  // arrow again because the index is still 2.
  inventory.SetEnabled(false);
  EXPECT_FALSE(panel.m_InventoryEnabled);
  EXPECT_FALSE(arrowShown("ArrowLeft"));
  inventory.SetEnabled(true);
  EXPECT_TRUE(panel.m_InventoryEnabled);
  EXPECT_TRUE(arrowShown("ArrowLeft"));
}

// Each icon is clipped twice, to its 39-pixel cell and to the strip. The pixels are chosen at the
// borders of those two areas, where a clip wrong by one shows.
TEST_F(CInventoryTest, ThePanelDrawsEachIconClippedToItsCellAndTheStrip) {
  add(1, 12);
  scroll("ArrowLeft", 0.f);
  inventory.Update(0.1f); // K2 is 11 pixels left of its slot: 8 of its pixels lie left of the strip
  // The panel draws the inventory this pointer names, and none when it is null, as the end of the
  // test checks.
  panel.m_Inventory = &inventory;
  // On a black screen a pixel with any colour belongs to an icon; the alpha byte is masked out in
  // the test below.
  graphics->setClearColor(0xFF000000);
  renderGui();
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  // Row 620 lies within the icons' rows, 610 to 639.
  auto lit = [&](int x) { return (pixels[static_cast<std::size_t>(kAreaY + 20) * 1024 + x] & 0xFFFFFF) != 0; };
  EXPECT_FALSE(lit(kAreaX - 1)) << "left of the strip";
  EXPECT_TRUE(lit(kAreaX)) << "K2's right part";
  // K2 starts at 92, so its cell ends at 130 and its 44-pixel icon would reach 135. K3 starts at
  // 133, which leaves 131 dark.
  EXPECT_TRUE(lit(kFirstSlot - 11 + 38));
  EXPECT_FALSE(lit(kFirstSlot - 11 + 39)) << "K2's icon beyond its cell";
  EXPECT_TRUE(lit(kFirstSlot + 30 + 38)) << "K3, one slot on";
  EXPECT_FALSE(lit(kFirstSlot + 30 + 40));
  // K12 starts at 103 + 410 - 11 = 502 and its cell would end at 540, but the strip ends at 513:
  // that pixel is lit and 514 is not.
  EXPECT_FALSE(lit(kAreaX + 414)) << "right of the strip: K12 sliding out is cut";
  EXPECT_TRUE(lit(kAreaX + 413));

  panel.m_Inventory = nullptr;
  renderGui();
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  EXPECT_FALSE(lit(kAreaX + 10)) << "no inventory, no icons";
}

// The record stores paths such as Hall:K4 instead of pointers, so loading looks each item up again
// through the rooms manager.
TEST_F(CInventoryTest, TheRecordKeepsThePathsAndDropsWhatIsGone) {
  add(1, 12);
  scroll("ArrowLeft", 0.05f);
  const std::vector<std::uint8_t> bytes = record();
  // Two counts come first and are equal here. Then come the NUL-ended paths, the scroll index and
  // the offset, four bytes each.
  std::vector<std::uint8_t> expected = {12, 0, 0, 0, 12, 0, 0, 0};
  for (int i = 1; i <= 12; ++i) {
    const std::string path = "Hall:K" + std::to_string(i);
    expected.insert(expected.end(), path.begin(), path.end());
    expected.push_back(0);
  }
  expected.insert(expected.end(), {1, 0, 0, 0});
  // The click sets -41 and its 0.05 seconds take 15 pixels off.
  const float offset = -26.f;
  expected.resize(expected.size() + 4);
  std::memcpy(&expected[expected.size() - 4], &offset, 4);
  EXPECT_EQ(bytes, expected);

  CInventory loaded;
  loaded.Init("Maren", &panel, &rooms);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.LoadSelf(saves, in);
  EXPECT_FALSE(in.failed());
  // The vectors hold pointers, so equality means the very same items in the same order.
  EXPECT_EQ(loaded.GetItems(), inventory.GetItems());
  EXPECT_EQ(loaded.GetScrollIndex(), 1);
  EXPECT_FLOAT_EQ(loaded.GetScrollOffset(), -26.f);

  // A path whose item or room is gone is dropped and counted.
  std::vector<std::uint8_t> lost = {3, 0, 0, 0, 3, 0, 0, 0};
  // One path is found, one names a missing item in a known room, one a room that was not added.
  // The extra 1 copies each string's NUL, which ends the path in the record.
  for (const char* path : {"Hall:K4", "Hall:GONE", "Attic:K1"})
    lost.insert(lost.end(), path, path + std::strlen(path) + 1);
  lost.insert(lost.end(), {0, 0, 0, 0, 0, 0, 0, 0});
  SaveReader lostIn(lost.data(), lost.data() + lost.size());
  loaded.LoadSelf(saves, lostIn);
  // A missing item is no damage: the reader does not fail, and K4 alone replaces the twelve items
  // loaded before.
  EXPECT_FALSE(lostIn.failed());
  EXPECT_EQ(loaded.GetItems(), std::vector<CSpyItem*>{item(4)});
  EXPECT_TRUE(log.contains("CInventory::LoadSelf(). Not found 2 saved item(s)!"));
}

// The two kinds of bad input end differently. A scroll value the row can't show loses just the
// scroll and keeps the items, while a record that can't be read through leaves the whole inventory
// alone.
TEST_F(CInventoryTest, AScrollThatTheRowCannotShowStartsAtRestAndADamagedRecordChangesNothing) {
  add(1, 12);
  const std::vector<std::uint8_t> good = record();
  // The last eight bytes are the index and the offset, which the cases overwrite in place so that
  // the paths stay good.
  const std::size_t tail = good.size() - 8;
  const struct {
    const char* what;
    std::int32_t index;
    float offset;
  } kCases[] = {
      {"index past the end", 12, 0.f},
      {"negative index", -1, 0.f},
      {"offset beyond a slot", 1, 41.5f},
      {"offset beyond a slot leftwards", 1, -300.f},
      {"offset not a number", 1, std::numeric_limits<float>::quiet_NaN()},
      {"offset infinite", 1, std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : kCases) {
    std::vector<std::uint8_t> bytes = good;
    std::memcpy(&bytes[tail], &c.index, 4);
    std::memcpy(&bytes[tail + 4], &c.offset, 4);
    CInventory loaded;
    loaded.Init("Maren", &panel, &rooms);
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    loaded.LoadSelf(saves, in);
    EXPECT_EQ(loaded.GetItems().size(), 12u) << c.what;
    EXPECT_EQ(loaded.GetScrollIndex(), 0) << c.what;
    EXPECT_FLOAT_EQ(loaded.GetScrollOffset(), 0.f) << c.what;
  }

  std::vector<std::uint8_t> huge = good;
  // With the two zero bytes between them these make a path count of 0x7F0000FF.
  huge[4] = 0xFF; // a path count the record cannot hold
  huge[7] = 0x7F;
  // The second record lacks one byte of the offset, so it fails after all paths were read; nothing
  // may be replaced before that point. The third stops after the first letter of the first path.
  for (const std::vector<std::uint8_t>& bytes :
       {huge, std::vector<std::uint8_t>(good.begin(), good.end() - 1), std::vector<std::uint8_t>(good.begin(), good.begin() + 9)}) {
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    inventory.LoadSelf(saves, in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(inventory.GetItems().size(), 12u) << "kept";
  }
}

} // namespace

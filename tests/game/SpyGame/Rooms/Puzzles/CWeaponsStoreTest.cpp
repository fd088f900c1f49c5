// The gun shop on a shop of its own files: a panel with two slots, the two arrows (a close-up
// door each, so a click that reached the base room would leave), Maren's room task of four
// groups (the pistols by their I-spy group, the knife by its own name, a hat without a
// picture, the bullets past the last slot); the pictures, the found stamp and the count font.
// The sub-list's keys, slots and entries, counts, arrows, pixels and record; the room's solve.
#include "game/SpyGame/Rooms/Puzzles/CWeaponsStore.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CFindItemsGroup.h"
#include "game/SpyGame/aObjFactory.h"
#include "support/TgaWriter.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A gun shop is written to disk from strings and solid-colour pictures, played, and entered again
// once Maren knows its task. Items are then marked as found in her task list, and a frame makes
// the shop's sub-list count again. The tests compare the sub-list's entries as one line of text
// and read pixels of the drawn room to see which picture, tint, stamp or count is in a slot. The
// remaining tests cover the arrows, the save record and Solve.
constexpr const char* kRoom = "Shop";
// Each picture is one flat colour of its own, so a single pixel tells which picture was drawn
// there.
constexpr std::uint32_t kPistolsBlue = 0xFF2040C0;
constexpr std::uint32_t kKnifeGreen = 0xFF20C040;
constexpr std::uint32_t kBulletsTeal = 0xFF40A0A0;
constexpr std::uint32_t kStampRed = 0xFFA01818;
// The room's place on the screen and its two slots there.
constexpr float kLeft = 100.f, kTop = 50.f;
// These are screen positions, while the layouts are relative to the room. Slot 1 is therefore
// written at 120 - 100 = 20 and 360 - 50 = 310, inside the panel that starts at 300.
constexpr int kSlot1X = 120, kSlot2X = 200, kSlotY = 360, kSlotSize = 40;

// Within one unit per channel, as the renderer's blending allows.
bool near(std::uint32_t a, std::uint32_t b) {
  // The channels are compared one byte at a time, alpha included, because a difference of the
  // whole numbers would weigh a step in a high channel far more than one in a low channel.
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
      return false;
  return true;
}

// What the shop's files leave out.
struct Options {
  // Without the panel, both its layout and its item are left out, and this is what turns the
  // sub-list off.
  bool panel = true;
  bool stamp = true;
  bool font = true;
};

class WeaponsStoreFixture : public test::PuzzleRoomFixture {
protected:
  // The order matters: the files must exist before the room is played, and the room must be
  // entered again after the task is loaded, because its first entry came before there was a task
  // to show.
  CWeaponsStore& build(const Options& options = {}) {
    const std::string images = std::string("GameData/_Locations/Puzzles/") + kRoom + "/Images/";
    std::string list;
    const auto picture = [&](const std::string& name, int height, std::uint32_t argb) {
      dir.write(images + name + ".tga", test::makeTga(kSlotSize, height, [argb](int, int) { return argb; }));
      list += name + ".tga 8888 8888\n";
    };
    picture("ispy_GUN", kSlotSize, kPistolsBlue);
    picture("ispy_KNIFE", kSlotSize, kKnifeGreen);
    picture("ispy_BULLET", kSlotSize, kBulletsTeal);
    if (options.stamp)
      picture("ispy_FINDED", 10, kStampRed);
    // The image list is written last so that it names exactly the pictures made above. The hat
    // gets none on purpose.
    dir.write(images + "_images.list", list);
    if (options.font)
      addBlockFont(CISpySubList::kFont, 6, 8);

    test::PuzzleFiles files;
    files.className = "WeaponsStore";
    files.roomIni = "RoomSize=600 450\n";
    files.layouts = a_format("@background {X=0, Y=0, Width=600, Height=450}\n%s@spyobj_1 {X=%d, Y=%d, Width=%d, Height=%d}\n@spyobj_2 {X=%d, Y=%d, "
                             "Width=%d, Height=%d}\n@arrow_left {X=500, Y=320, Width=20, Height=20}\n"
                             "@arrow_right {X=540, Y=320, Width=20, Height=20}\n",
                             options.panel ? "@spypanel {X=0, Y=300, Width=600, Height=150}\n" : "",
                             kSlot1X - 100, kSlotY - 50, kSlotSize, kSlotSize, kSlot2X - 100, kSlotY - 50, kSlotSize,
                             kSlotSize);
    files.items = "[BACKGROUND]\nObject=background\n";
    if (options.panel)
      files.items += "[SPYPANEL]\nObject=spypanel\nVisible=0\n";
    files.items += "[SPYOBJ_1]\nObject=spyobj_1\n[SPYOBJ_2]\nObject=spyobj_2\n";
    for (const char* arrow : {"ARROW_LEFT", "ARROW_RIGHT"})
      files.items += std::string("[") + arrow + "]\nObject=" + a_toLower(arrow) + "\nClass=ZoomRoom\nUseRoom=Elsewhere\n";
    int x = 10;
    // An empty second value means that no ISpyGroup line is written, and the item then goes by its
    // own name.
    for (const auto& [name, group] : {std::pair{"GUN_1", "GUN"}, std::pair{"GUN_2", "GUN"}, std::pair{"KNIFE", ""},
                                      std::pair{"HAT", ""}, std::pair{"BULLET_1", "BULLET"}}) {
      // x grows inside the call, so the items stand at 40, 70, 100, 130 and 160. At 20 wide they
      // do not overlap.
      files.layouts += a_format("@%s {X=%d, Y=10, Width=20, Height=20}\n", a_toLower(name).c_str(), x += 30);
      files.items += std::string("[") + name + "]\nObject=" + a_toLower(name) + "\nDiffLevel=3\n" +
                     (*group ? std::string("ISpyGroup=") + group + "\n" : "");
    }
    writePuzzle(kRoom, files);
    // The order of this list gives the group indices: GUN 0, KNIFE 1, HAT 2, BULLET 3. The hat
    // keeps its index although it gets no entry, so the bullets stay at 3.
    dir.write(std::string(kCase) + "/" + kRoom + "/Maren.ai", "[ROOM]\nMustPickItems=GUN, KNIFE, HAT, BULLET\n");
    CWeaponsStore& room = play<CWeaponsStore>({kRoom});
    room.SetPosition({kLeft, kTop}, nullptr);
    // Maren learns the shop's task, and the room is entered with it.
    personages.LoadRoomAiDataForAll(roomsFolder + kRoom + "/", kRoom);
    personage().Reset();
    reenter(room);
    return room;
  }
  void reenter(CRoomBase& room) {
    room.Leave();
    room.Enter(nullptr);
  }
  // This changes the personage's task list and not the room, so the sub-list learns of it in its
  // next frame.
  void find(const char* item) { personage().MarkItemDone(ItemPath(kRoom, item)); }
  // Each entry as key:remaining, with "*" when found and its group index.
  static std::string entries(const CISpySubList& list) {
    // Two guns still to find in the first group read "GUN:2@0", and once both are found
    // "GUN*:0@0". The entries come in the order of their keys, not of the slots.
    std::string out;
    for (const auto& [key, entry] : list.GetEntries())
      out += a_format("%s%s:%d@%d ", key.c_str(), entry.found ? "*" : "", entry.remaining, entry.groupIndex);
    return out;
  }
};

class CISpySubListTest : public WeaponsStoreFixture {};
class CWeaponsStoreTest : public WeaponsStoreFixture {};

TEST(CISpySubListKeys, AGroupIsShownByItsNameElseByItsOnlyEntry) {
  CFindItemsGroup named;
  named.name = "GUN";
  named.AddItem("GUN_1", 8);
  named.AddItem("GUN_2", 8);
  CFindItemsGroup byItem;
  byItem.AddItem("KNIFE", 8);
  const CFindItemsGroup empty;
  const struct {
    const CFindItemsGroup& group;
    const char* key;
    std::uint16_t count;
  } cases[] = {{named, "GUN", 2}, {byItem, "KNIFE", 1}, {empty, "", 1}};
  // The count is cleared before each call, so the expected number must come from GroupKey. A group
  // without entries gives an empty key and still a count of 1.
  for (const auto& c : cases) {
    std::uint16_t count = 0;
    EXPECT_EQ(CISpySubList::GroupKey(c.group, &count), c.key);
    EXPECT_EQ(count, c.count) << c.key;
  }
}

TEST_F(CISpySubListTest, EntriesFollowTheTaskListAndReEntryStartsTheCountsAgain) {
  CWeaponsStore& room = build();
  const CISpySubList& list = room.GetSubList();
  ASSERT_TRUE(list.IsEnabled());
  EXPECT_EQ(list.GetSlots(), (std::vector<CSpyItem*>{room.GetItem("SPYOBJ_1"), room.GetItem("SPYOBJ_2")}));
  EXPECT_EQ(list.GetSlotCount(), 2);
  EXPECT_EQ(entries(list), "BULLET:1@3 GUN:2@0 KNIFE:1@1 ") << "the hat has no picture";
  EXPECT_TRUE(room.GetItem("SPYPANEL")->IsVisible());
  EXPECT_FALSE(room.GetItem("ARROW_LEFT")->IsVisible());

  find("GUN_1");
  EXPECT_EQ(entries(list), "BULLET:1@3 GUN:2@0 KNIFE:1@1 ") << "counts change on the next frame";
  frame(room, 0.f);
  EXPECT_EQ(entries(list), "BULLET:1@3 GUN:1@0 KNIFE:1@1 ");
  // Entering again rebuilds the entries with full counts, so the guns are back at 2 although one
  // is found, and the following frame brings them down to 1.
  reenter(room);
  EXPECT_EQ(list.GetSlots().size(), 2u) << "no slot twice";
  EXPECT_EQ(entries(list), "BULLET:1@3 GUN:2@0 KNIFE:1@1 ");
  frame(room, 0.f);
  EXPECT_EQ(entries(list), "BULLET:1@3 GUN:1@0 KNIFE:1@1 ");

  find("GUN_2");
  find("KNIFE");
  frame(room, 0.f);
  EXPECT_EQ(entries(list), "BULLET:1@3 GUN*:0@0 KNIFE*:0@1 ");
}

TEST_F(CISpySubListTest, ARoomWithoutAPanelIsAPlainRoom) {
  Options options;
  options.panel = false;
  CWeaponsStore& room = build(options);
  EXPECT_FALSE(room.GetSubList().IsEnabled());
  EXPECT_TRUE(room.GetSubList().GetEntries().empty());
  EXPECT_TRUE(room.GetItem("ARROW_LEFT")->IsVisible()) << "the arrows are left alone";
}

TEST_F(CISpySubListTest, AShownArrowGreysWhileHeldAndTakesTheClick) {
  CWeaponsStore& room = build();
  CSpyItem* arrow = room.GetItem("ARROW_RIGHT");
  // The sub-list hides the arrows when the room is entered, so the test has to show one before it
  // can be pressed.
  arrow->SetVisible(true); // as an event would
  const auto rect = arrow->GetObjectRect();
  input->setMousePos(rect.x + 5, rect.y + 5);
  source.setButton(0, true);
  frame(room, 0.f);
  EXPECT_EQ(arrow->GetColor(), 0xFF808080u);
  EXPECT_EQ(room.GetSubList().GetPressedArrow(), arrow);
  frame(room, 0.f);
  EXPECT_EQ(arrow->GetColor(), 0xFF808080u) << "grey while held";
  source.setButton(0, false);
  frame(room, 0.f);
  EXPECT_EQ(arrow->GetColor(), 0xFFFFFFFFu);
  EXPECT_FALSE(room.GetSubList().IsPressed());
  // An arrow is also a ZoomRoom item. Had the press reached the base room, the shop would have
  // begun to leave and would no longer be active.
  EXPECT_EQ(room.GetState(), CRoomBase::kActive) << "the close-up behind the arrow was not opened";
  EXPECT_EQ(entries(room.GetSubList()), "BULLET:1@3 GUN:2@0 KNIFE:1@1 ");
}

TEST_F(CISpySubListTest, AFoundSlotIsGreyUnderItsStampAndAnOpenOneShowsItsCount) {
  CWeaponsStore& room = build();
  find("GUN_1");
  find("GUN_2");
  frame(room, 0.f);
  const std::vector<std::uint32_t> pixels = drawRoom(room);
  EXPECT_PRED2(near, pixelAt(pixels, kSlot1X + 20, kSlotY + 5), kStampRed) << "the stamp";
  // Grey halves each colour channel: 20 40 C0 becomes 10 20 60. The stamp is 10 pixels high at the
  // slot's top, so 5 pixels down hits it and 25 pixels down hits the picture below it.
  EXPECT_PRED2(near, pixelAt(pixels, kSlot1X + 20, kSlotY + 25), 0xFF102060u) << "the pistols grey";
  // The corner is read because the count is drawn near the middle of the lower edge.
  EXPECT_PRED2(near, pixelAt(pixels, kSlot2X + 3, kSlotY + 3), kKnifeGreen) << "the knife as it is";
  EXPECT_EQ(pixelAt(pixels, kSlot2X + kSlotSize / 2, kSlotY + kSlotSize - 10), 0xFFFFFFFFu) << "(1)";
  // The bullets' group lies past the last slot: nowhere drawn.
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBulletsTeal), 0);
}

TEST_F(CISpySubListTest, AMissingStampOrFontIsLoggedOnceAndNotDrawn) {
  Options options;
  options.stamp = false;
  options.font = false;
  CWeaponsStore& room = build(options);
  find("KNIFE");
  frame(room, 0.f);
  // Another entry and another frame give the room a second chance to log the same gap, and the
  // counts below must still be 1.
  reenter(room);
  frame(room, 0.f);
  const std::vector<std::uint32_t> pixels = drawRoom(room);
  // The knife's 20 C0 40 halved is 10 60 20, here at the height where the stamp would have been.
  EXPECT_PRED2(near, pixelAt(pixels, kSlot2X + 20, kSlotY + 5), 0xFF106020u) << "grey, without a stamp";
  EXPECT_PRED2(near, pixelAt(pixels, kSlot1X + kSlotSize / 2, kSlotY + kSlotSize - 10), kPistolsBlue) << "no count";
  const std::vector<std::string> lines = log.lines();
  const auto mentions = [&](const char* word) {
    return std::count_if(lines.begin(), lines.end(),
                         [word](const std::string& line) { return line.find(word) != std::string::npos; });
  };
  EXPECT_EQ(mentions("ispy_FINDED"), 1);
  EXPECT_EQ(mentions("sys_s"), 1);
}

TEST_F(CISpySubListTest, TheRecordRoundTripsAndACutOneChangesNothing) {
  CWeaponsStore& room = build();
  // The frame turns the find into a found entry, so the record has more to carry than a fresh
  // list.
  find("KNIFE");
  frame(room, 0.f);
  ExpectRoundTrip(room, {kRoom});
  ExpectCutLoadsFail(room, {kRoom});
}

TEST_F(CISpySubListTest, ALoadedListKeepsItsFoundGroupsAndNeverDrawsPastItsSlots) {
  CWeaponsStore& room = build();
  find("KNIFE");
  frame(room, 0.f);
  // The saved slot count (before the last byte) raised past the two slots the record holds.
  std::vector<std::uint8_t> bytes = save(room);
  // Five bytes from the end is the low byte of the four-byte slot count. With 9 in it, the
  // bullets' index 3 passes a check against the count, though only two slots exist.
  bytes[bytes.size() - 5] = 9;
  auto& fresh = dynamic_cast<CWeaponsStore&>(*rebuild({kRoom}).GetRoom(kRoom));
  fresh.Reset(); // so that the record re-enters it, as a game loaded in play
  ASSERT_TRUE(load(fresh, bytes));
  ASSERT_TRUE(fresh.IsActive());
  // The knife comes back as found from the record alone, since nothing is marked in this test
  // after the rebuild.
  EXPECT_EQ(entries(fresh.GetSubList()), "BULLET:1@3 GUN:2@0 KNIFE*:0@1 ");
  const std::vector<std::uint32_t> pixels = drawRoom(fresh);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBulletsTeal), 0);
  // The items' own records are not part of the room's: the slot stands where the reset put it.
  const aVector2 slot = fresh.GetItem("SPYOBJ_2")->GetPosition();
  EXPECT_PRED2(near, pixelAt(pixels, static_cast<int>(slot.x) + 20, static_cast<int>(slot.y) + 5), kStampRed)
      << "found, still stamped";
}

TEST_F(CWeaponsStoreTest, IsRegisteredAndSolveWithdrawsTheOffer) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("WeaponsStore"));
  CWeaponsStore& room = build();
  room.GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  // The panel is shown by hand so that it is Solve that must hide it.
  widget("SolveBtnPanel")->SetVisible(true);
  room.Solve();
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
}

} // namespace

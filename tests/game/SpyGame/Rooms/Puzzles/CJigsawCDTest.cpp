// The disc jigsaw on a small box of three slots of its own files: records held from the
// inventory dropped into the slots and exchanged, the discs turned by dragging and pulled off,
// the lock window, the pulse before the win, the three kinds of hint, Solve, the cursor
// picture, and the record: a round trip in the middle of play, cuts, a count past the record,
// a record from a box with more slots than the room.
#include "game/SpyGame/Rooms/Puzzles/CJigsawCD.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Drives the disc box by mouse positions and button states that take effect at the next frame,
// then checks its slots, discs, cursor and inventory. A record goes from give() into the
// inventory, from hold() onto the cursor and by a click into a slot, where its disc takes over.
// drop() joins the last two, while press(), dragTo() and release() split one turn into frames so
// that a test can look in between. Most of these frames last zero seconds, so the pulse of a
// locked disc advances only where a test lets time pass.
constexpr const char* kRoom = "RecordBox";
constexpr const char* kSounds[] = {"cd_rotate", "cd_put", "cd_release_right"};
// Slot i's centre; the discs are 100 x 100 and lie with their centres there.
constexpr int kCentreY = 110;
// Slots 1, 2 and 3 have their centres at x 110, 270 and 430. With a radius of 60 the first two
// circles end at 170 and begin at 210, leaving a gap that belongs to neither.
int CentreX(int slot) { return 110 + 160 * (slot - 1); }

// The two name settings are prefixes that take the slot's number, and prefx begins the key of the
// closing text, RECORDS_WIN. Only the count varies, so that a test can ask for more slots than the
// files have items for, or for fewer.
std::string ExtIni(int count) {
  return "[SETUP]\ncurrRoom=" + std::string(kRoom) + "\nsorcRoom=" + kRoom + "\ncount=" + std::to_string(count) +
         "\n[BOX]\nnameInRoom=DISC_\nnameInInv=RECORD_\nradius=60\n[WINNER]\nprefx=RECORDS\n";
}

// RECORD_n lies on the counter and is carried, DISC_n is what appears in the box, DISC_n_ is its
// label and CDRECORD_n_ the picture on the cursor. A disc's corner is 50 left of its slot's centre
// and 50 above it, which puts the middle of its 100 x 100 there. Only the records are visible at
// the start.
test::PuzzleFiles BoxFiles() {
  test::PuzzleFiles files;
  files.className = "JigsawCD";
  files.roomIni = "RoomSize=600 450\n";
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@box {X=50, Y=50, Width=500, Height=200}\n"
                  "@marker {X=0, Y=0, Width=10, Height=10}\n";
  files.items = "[BACKGROUND]\nObject=background\n[CDBOX]\nObject=box\n";
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string n = std::to_string(slot);
    files.layouts += a_format("@disc%d {X=%d, Y=60, Width=100, Height=100}\n", slot, CentreX(slot) - 50) +
                     a_format("@label%d {X=0, Y=300, Width=20, Height=20}\n", slot) +
                     a_format("@cd%d {X=%d, Y=%d, Width=2, Height=2}\n", slot, CentreX(slot), kCentreY) +
                     a_format("@record%d {X=%d, Y=400, Width=30, Height=30}\n", slot, 40 * slot) +
                     a_format("@cursor%d {X=0, Y=350, Width=20, Height=20}\n", slot);
    files.items += "[DISC_" + n + "]\nObject=disc" + n + "\nVisible=0\n[DISC_" + n + "_]\nObject=label" + n +
                   "\nVisible=0\n[CD_" + n + "]\nObject=cd" + n + "\nVisible=0\n[RECORD_" + n + "]\nObject=record" +
                   n + "\n[CDRECORD_" + n + "_]\nObject=cursor" + n +
                   "\nVisible=0\nCursorHotSpot=10, 10\n";
  }
  files.items += "[WINPUZZLE]\nObject=marker\nVisible=0\n";
  files.texts = "RECORDS_WIN = \"All three play\"\nCDERROR = \"Not their places\"\n";
  return files;
}

class CJigsawCDTest : public test::PuzzleRoomFixture {
protected:
  // The files must be complete before play(), which builds the room from them. The behaviour file
  // ties each record to the box it is used on and to the disc it turns into; an item without such
  // an entry cannot be laid in.
  CJigsawCD& build(int count = 3) {
    writePuzzle(kRoom, BoxFiles());
    const std::string folder = std::string(kCase) + "/" + kRoom + "/";
    dir.write(folder + "room_ext.ini", ExtIni(count));
    // The case makes the records quest items.
    dir.write(folder + "items_ext.ini", "[RECORD_1]\nIsQuestItem=Inventory\n[RECORD_2]\nIsQuestItem=Inventory\n"
                                        "[RECORD_3]\nIsQuestItem=Inventory\n");
    std::string ai;
    for (int slot = 1; slot <= 3; ++slot)
      ai += a_format("[RECORD_%d]\nUseTo=%s:CDBOX\nCursorBigItem=DISC_%d\n", slot, kRoom, slot);
    dir.write(folder + kPersonage + ".ai", ai);
    std::string list;
    // Sounds long enough to be still playing when a step's check looks, however slow the
    // machine: the mixer's device plays them out on the clock.
    for (const char* sound : kSounds) {
      writeSound(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/" + sound + ".wav", 22050 * 8);
      list += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/_sounds.list", list);
    // Listed in the test investigation, so that its start reads Maren's behaviour in the box.
    dir.write(std::string(kCase) + "/_rooms.list", std::string(kRoom) + "\n");
    CJigsawCD& box = play<CJigsawCD>({kRoom});
    // Records are carried, never used on themselves: the base's Solve picks those left out.
    personage().refused = {"RECORD_1", "RECORD_2", "RECORD_3"};
    return box;
  }
  CSpyItem* item(CJigsawCD& box, const std::string& name) { return box.GetItemManager().GetItem(name); }
  // DISC_n names two things: the disc itself and, as a key in GetSlots(), the slot where it
  // belongs. Slot 1 may well hold DISC_2.
  CSpyItem* disc(CJigsawCD& box, int n) { return item(box, "DISC_" + std::to_string(n)); }
  CSpyItem* record(CJigsawCD& box, int n) { return item(box, "RECORD_" + std::to_string(n)); }
  CInventory& inventory() { return personage().GetInventory(); }
  // Records picked from the counter into the inventory.
  void give(CJigsawCD& box, std::initializer_list<int> records) {
    // A record counts as picked up only with these three together: gone from the counter, marked
    // as carried and listed in the inventory.
    for (const int n : records) {
      record(box, n)->SetVisible(false);
      record(box, n)->SetInInventory(true);
      inventory().AddItem(record(box, n));
    }
  }
  // The reference shows the slot as it is at the moment of reading, so a test can keep it and look
  // again after further steps.
  const CJigsawCD::CDSlot& slot(const CJigsawCD& box, int n) { return box.GetSlots().at("DISC_" + std::to_string(n)); }
  // The record taken from the inventory onto the cursor, as the investigation does.
  void hold(CJigsawCD& box, int n) {
    // Taken out of the inventory first, so that the record is never in the inventory and on the
    // cursor at once.
    inventory().RemoveItem("RECORD_" + std::to_string(n));
    box.SetPickedItem(record(box, n), nullptr, nullptr);
  }
  void clickAt(CJigsawCD& box, int x, int y) {
    // Press and release need a frame each, or the room would not see the button change. Both last
    // zero seconds, so a click does not move a pulse on.
    input->setMousePos(x, y);
    source.setButton(0, true);
    frame(box, 0.f);
    source.setButton(0, false);
    frame(box, 0.f);
  }
  // Record n held with its disc at that angle, dropped at slot's centre.
  void drop(CJigsawCD& box, int n, int slotNumber, float angle) {
    // The angle is set before the drop because the lock is decided as the disc is laid in: within
    // the window an own disc locks at once, and otherwise it keeps this angle.
    disc(box, n)->SetAngle(angle, false);
    hold(box, n);
    clickAt(box, CentreX(slotNumber), kCentreY);
  }
  // A press on the disc of the slot at the first bearing from its centre (radians round from
  // straight down, as the room measures them) and a drag to the second, at that distance.
  void press(CJigsawCD& box, int slotNumber, float bearing, float distance) {
    moveTo(slotNumber, bearing, distance);
    source.setButton(0, true);
    frame(box, 0.f);
  }
  void dragTo(CJigsawCD& box, int slotNumber, float bearing, float distance) {
    moveTo(slotNumber, bearing, distance);
    frame(box, 0.f);
  }
  void release(CJigsawCD& box) {
    source.setButton(0, false);
    frame(box, 0.f);
  }
  void moveTo(int slotNumber, float bearing, float distance) {
    // Sine goes to x and cosine to y, so bearing 0 is straight below the centre and a growing
    // bearing moves to the right. Rounding to whole pixels shifts the bearing a little: 0.5 at
    // distance 40 becomes 19 across and 35 down, which is 0.497.
    input->setMousePos(static_cast<int>(std::lround(CentreX(slotNumber) + distance * std::sin(bearing))),
                       static_cast<int>(std::lround(kCentreY + distance * std::cos(bearing))));
  }
  bool playing(CJigsawCD& box, const char* sound) {
    // A sound the room does not have counts as not playing.
    aSound* s = box.GetSound(sound);
    return s && s->IsPlaying();
  }
  // Stops what earlier steps started, so that a sound heard afterwards comes from the step under
  // test.
  void silence(CJigsawCD& box) {
    for (const char* sound : kSounds)
      if (aSound* s = box.GetSound(sound))
        s->Stop();
  }
  bool visible(CJigsawCD& box, const std::string& name) { return item(box, name)->IsVisible(); }
};

TEST_F(CJigsawCDTest, ReadsItsSettingsAndStartsEveryDiscWithinHalfATurn) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("JigsawCD"));
  CJigsawCD& box = build();
  EXPECT_EQ(box.GetClassName(), "JigsawCD");
  ASSERT_EQ(box.GetSlots().size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    // Three slots, and the files put disc n's middle at exactly this centre.
    EXPECT_EQ(slot(box, n).x, CentreX(n)) << n;
    EXPECT_EQ(slot(box, n).y, kCentreY) << n;
    EXPECT_EQ(slot(box, n).radius, 60.f);
    EXPECT_TRUE(slot(box, n).free);
    EXPECT_NE(slot(box, n).rightSound, nullptr);
  }
  // Slot 2 moves from 270 to 449. The room is put back afterwards so that the rest of the test
  // runs at the usual place.
  box.SetPosition({179.f, 10.f}, nullptr);
  EXPECT_EQ(slot(box, 2).x, CentreX(2) + 179.f) << "the slots follow the room";
  EXPECT_EQ(slot(box, 2).y, kCentreY + 10.f);
  box.SetPosition({0.f, 0.f}, nullptr);

  // The items' own resets draw first: the discs' angles are three draws in a row after them.
  test::ReferenceRand reference = seeded(4711);
  box.Reset();
  std::vector<float> draws;
  for (int draw = 0; draw < 1000; ++draw)
    draws.push_back(static_cast<float>(reference.next()) * 3.1415927f / 32767.f);
  const std::vector<float> angles = {disc(box, 1)->GetAngle(), disc(box, 2)->GetAngle(), disc(box, 3)->GetAngle()};
  EXPECT_NE(std::search(draws.begin(), draws.end(), angles.begin(), angles.end()), draws.end())
      << angles[0] << " " << angles[1] << " " << angles[2];
  EXPECT_TRUE(box.IsIdle());
  EXPECT_TRUE(box.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_TRUE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CJigsawCDTest, ACountNoBoxCanHoldIsLoggedAndCut) {
  // The files have items for three slots only; the others are still made, up to the limit, and the
  // complaint is made once and not per slot.
  CJigsawCD& box = build(100000);
  EXPECT_EQ(box.GetCount(), CJigsawCD::kMaxDiscs);
  EXPECT_EQ(box.GetSlots().size(), 64u);
  const auto& lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("count 100000 is not 0..64") != std::string::npos; }),
            1);
}

TEST_F(CJigsawCDTest, AHeldRecordDropsIntoAFreeSlotWithItsLabelAndLeavesTheCursor) {
  CJigsawCD& box = build();
  give(box, {2});
  silence(box);
  drop(box, 2, 1, 1.f);
  const auto& first = slot(box, 1);
  EXPECT_FALSE(first.free);
  EXPECT_EQ(first.disc, disc(box, 2));
  EXPECT_EQ(first.label, item(box, "DISC_2_"));
  // The disc lands at 110 - 50 = 60, where DISC_1 would lie, and not at its own first place by
  // slot 2.
  EXPECT_EQ(disc(box, 2)->GetPosition().x, CentreX(1) - 50.f) << "at the place of the slot's own disc";
  EXPECT_TRUE(disc(box, 2)->IsVisible());
  EXPECT_TRUE(visible(box, "DISC_2_"));
  EXPECT_EQ(item(box, "DISC_2_")->GetPosition().x, disc(box, 2)->GetPosition().x);
  EXPECT_EQ(first.centreX, CentreX(1));
  EXPECT_EQ(first.centreY, kCentreY);
  // The disc carries the name of its record, which is what goes back to the cursor or the
  // inventory when the disc leaves the slot.
  EXPECT_EQ(disc(box, 2)->GetUserData(), "RECORD_2");
  // The places run from disc to slot: disc 2 lies in the slot named DISC_1.
  EXPECT_EQ(box.GetDiscPlaces(), (std::map<std::string, std::string>{{"DISC_2", "DISC_1"}}));
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  EXPECT_TRUE(playing(box, "cd_put"));
  EXPECT_FALSE(first.correct) << "a disc in another's slot never locks, upright or not";
}

TEST_F(CJigsawCDTest, ExchangingAWrongDiscPutsItsRecordOnTheCursorAndForgetsItsPlace) {
  CJigsawCD& box = build();
  give(box, {1, 2});
  drop(box, 2, 1, 1.f);
  // Both discs are laid at an angle of 1, well outside the window. A locked disc would refuse the
  // exchange.
  drop(box, 1, 1, 1.f);
  EXPECT_EQ(slot(box, 1).disc, disc(box, 1));
  EXPECT_EQ(box.GetPickedItem(), record(box, 2)) << "the old disc's record is held now";
  EXPECT_EQ(box.GetDiscPlaces(), (std::map<std::string, std::string>{{"DISC_1", "DISC_1"}}));
  EXPECT_FALSE(visible(box, "DISC_2_")) << "the old label does not stay on the new disc";
  EXPECT_TRUE(visible(box, "DISC_1_"));
  // The record that came off the slot is already held, so one click is enough to lay it in the
  // next.
  clickAt(box, CentreX(2), kCentreY);
  EXPECT_EQ(slot(box, 2).disc, disc(box, 2)) << "and goes on into the next slot";
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  EXPECT_EQ(box.GetDiscPlaces().size(), 2u);
}

TEST_F(CJigsawCDTest, ADropThatNoSlotTakesIsTheBasesAndTheDiscStaysHeld) {
  struct Case {
    const char* name;
    int x;
    int y;
  };
  // The first point lies in the gap between 170 and 210. The second is above the box, whose top
  // edge is at 50. The third is on a slot whose disc has locked.
  const Case cases[] = {
      {"in the box between two circles", 190, kCentreY},
      {"in a circle's reach but outside the box", CentreX(3), 45},
      {"over the locked slot", CentreX(1), kCentreY},
  };
  CJigsawCD& box = build();
  give(box, {1, 2});
  // An own disc at angle 0 locks as it lands, which the third case needs.
  drop(box, 1, 1, 0.f);
  ASSERT_TRUE(slot(box, 1).correct);
  hold(box, 2);
  for (const Case& c : cases) {
    clickAt(box, c.x, c.y);
    EXPECT_EQ(box.GetPickedItem(), record(box, 2)) << c.name;
    EXPECT_EQ(slot(box, 1).disc, disc(box, 1)) << c.name;
    EXPECT_TRUE(slot(box, 2).free && slot(box, 3).free) << c.name;
    EXPECT_FALSE(disc(box, 2)->IsVisible()) << c.name;
  }
}

TEST_F(CJigsawCDTest, AnOwnDiscLocksWithinTheWindowSnapsUprightAndCountsOnce) {
  struct Case {
    int disc;
    float angle;
    bool locks;
  };
  // The window ends between 0.14 and 0.15 and reaches to both sides of upright: an angle of 0.14
  // short of a full turn locks as well.
  const Case cases[] = {{1, 0.14f, true}, {2, 0.15f, false}, {3, 2.f * 3.1415927f - 0.14f, true}};
  CJigsawCD& box = build();
  give(box, {1, 2, 3});
  int counted = 0;
  for (const Case& c : cases) {
    silence(box);
    // The pulses of earlier cases are still listed, as no time passes here, so the list is
    // compared with its length before the drop.
    const std::size_t settling = box.GetSettling().size();
    drop(box, c.disc, c.disc, c.angle);
    counted += c.locks ? 1 : 0;
    EXPECT_EQ(slot(box, c.disc).correct, c.locks) << c.angle;
    EXPECT_EQ(box.GetCorrectCount(), counted) << c.angle;
    EXPECT_EQ(box.GetSettling().size(), settling + (c.locks ? 1u : 0u)) << c.angle;
    // A locked disc is set to exactly 0. One outside the window keeps the angle it was dropped
    // with.
    EXPECT_EQ(disc(box, c.disc)->GetAngle(), c.locks ? 0.f : c.angle) << c.angle;
    EXPECT_EQ(playing(box, "cd_release_right"), c.locks) << c.angle;
  }
}

TEST_F(CJigsawCDTest, DraggingTurnsTheDiscByTheMouseBearingAndReleaseLocksIt) {
  CJigsawCD& box = build();
  give(box, {1});
  drop(box, 1, 1, 1.f);
  silence(box);
  press(box, 1, 0.5f, 40.f);
  EXPECT_EQ(box.GetSelected(), "DISC_1");
  EXPECT_TRUE(playing(box, "cd_rotate"));
  int fromX = 0;
  int fromY = 0;
  // The turn is worked out from the whole pixels the mouse really has, as the bearings asked for
  // were rounded on the way.
  input->getMousePos(fromX, fromY);
  dragTo(box, 1, 0.2f, 40.f);
  int toX = 0;
  int toY = 0;
  input->getMousePos(toX, toY);
  const float expected = 1.f + std::atan2(toX - 110.f, toY - 110.f) - std::atan2(fromX - 110.f, fromY - 110.f);
  EXPECT_NEAR(disc(box, 1)->GetAngle(), expected, 1e-5f) << "the turn follows the mouse round the centre";
  EXPECT_FLOAT_EQ(slot(box, 1).angle, disc(box, 1)->GetAngle());
  frame(box, 0.f);
  EXPECT_FALSE(playing(box, "cd_rotate")) << "a still mouse stills the sound";
  // About 0.7 less a turn of 1.0 comes round below 2 pi.
  dragTo(box, 1, -0.8f, 40.f);
  EXPECT_TRUE(playing(box, "cd_rotate"));
  EXPECT_GT(disc(box, 1)->GetAngle(), 5.8f);
  EXPECT_LT(disc(box, 1)->GetAngle(), 6.2831855f);
  // The way back adds about 0.306 and passes a full turn, leaving the disc some 0.005 from
  // upright. That is inside the window, but the lock waits for the release.
  dragTo(box, 1, -0.5f, 40.f);
  EXPECT_GT(std::cos(disc(box, 1)->GetAngle()), 0.999f);
  EXPECT_FALSE(slot(box, 1).correct) << "not while the button is down";
  release(box);
  EXPECT_TRUE(slot(box, 1).correct);
  EXPECT_EQ(disc(box, 1)->GetAngle(), 0.f);
  EXPECT_EQ(box.GetCorrectCount(), 1);
  EXPECT_EQ(box.GetSelected(), "");
  EXPECT_FALSE(playing(box, "cd_rotate"));
  press(box, 1, 0.5f, 40.f);
  EXPECT_EQ(box.GetSelected(), "") << "a locked disc does not turn";
  release(box);
}

TEST_F(CJigsawCDTest, ADragPastTheCirclePullsTheDiscOntoTheCursorInMidDrag) {
  CJigsawCD& box = build();
  give(box, {2});
  drop(box, 2, 1, 1.f);
  // At bearing 0 the distance goes wholly into y and is not rounded, so the limit of 60 + 20 can
  // be tested to the pixel: 80 still turns, 82 pulls off.
  press(box, 1, 0.f, 40.f);
  dragTo(box, 1, 0.f, 80.f);
  EXPECT_EQ(box.GetSelected(), "DISC_1") << "radius + 20 is still inside";
  dragTo(box, 1, 0.f, 82.f);
  EXPECT_EQ(box.GetPickedItem(), record(box, 2)) << "with the button still down";
  EXPECT_TRUE(slot(box, 1).free);
  EXPECT_EQ(slot(box, 1).disc, nullptr);
  EXPECT_EQ(slot(box, 1).label, nullptr);
  EXPECT_FALSE(visible(box, "DISC_2_"));
  EXPECT_TRUE(box.GetDiscPlaces().empty());
  EXPECT_EQ(box.GetSelected(), "");
  EXPECT_FALSE(playing(box, "cd_rotate"));
  // Letting the button go does not count as a drop: the record pulled off stays on the cursor.
  release(box);
  EXPECT_EQ(box.GetPickedItem(), record(box, 2));
}

TEST_F(CJigsawCDTest, TheWinWaitsForTheLastPulseToEnd) {
  CJigsawCD& box = build();
  give(box, {1, 2, 3});
  drop(box, 1, 1, 0.f);
  drop(box, 2, 2, 0.f);
  // One second in steps of 0.05 is enough for both pulses to finish. Two locked discs of three
  // still bring no win.
  run(box, 1.f, 0.05f);
  ASSERT_TRUE(box.GetSettling().empty());
  EXPECT_EQ(disc(box, 1)->GetColor(), CJigsawCD::kLockedColour);
  EXPECT_FALSE(visible(box, "WINPUZZLE"));
  // The last lock comes by turning, in the frame of the release.
  drop(box, 3, 3, 1.f);
  // From bearing 1 to 0 the mouse takes off about 0.997 of the disc's angle of 1, which leaves it
  // well inside the window.
  press(box, 3, 1.f, 40.f);
  dragTo(box, 3, 0.f, 40.f);
  release(box);
  ASSERT_TRUE(slot(box, 3).correct);
  EXPECT_FALSE(visible(box, "WINPUZZLE")) << "not in the frame of the last lock";
  float peak = 1.f;
  int frames = 0;
  // The limit of 100 frames ends the loop even if a pulse never finishes. The largest zoom is kept
  // on the way, because by the end the disc is back at 1.
  while (!box.GetSettling().empty() && frames++ < 100) {
    frame(box, 0.05f);
    peak = std::max(peak, disc(box, 3)->GetZoom().x);
    EXPECT_FALSE(visible(box, "WINPUZZLE")) << "frame " << frames;
  }
  EXPECT_FLOAT_EQ(peak, 1.5f);
  EXPECT_FLOAT_EQ(disc(box, 3)->GetZoom().x, 1.f);
  EXPECT_FLOAT_EQ(item(box, "DISC_3_")->GetZoom().x, 1.f);
  EXPECT_EQ(disc(box, 3)->GetColor(), CJigsawCD::kLockedColour);
  // The frame that ends the last pulse does not yet win. The next one finds nothing settling and
  // does.
  EXPECT_FALSE(box.IsComplete());
  frame(box, 0.05f);
  EXPECT_TRUE(visible(box, "WINPUZZLE"));
  EXPECT_TRUE(box.IsComplete());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "RECORDS_WIN");
  EXPECT_FALSE(box.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(box.HasHints());
}

TEST_F(CJigsawCDTest, HintsPlaceAnOwnDiscThenTurnOneUprightThenGiveWrongDiscsBack) {
  CJigsawCD& box = build();
  give(box, {1, 2, 3});
  ASSERT_TRUE(box.HasHints());
  // Slot 1 is free and its record is in the inventory, so the first kind of hint applies. The disc
  // is laid at 0.3, outside the window, which leaves the player to turn it.
  box.ShowHint();
  EXPECT_EQ(slot(box, 1).disc, disc(box, 1)) << "a free slot takes its own disc from the inventory";
  EXPECT_FLOAT_EQ(disc(box, 1)->GetAngle(), 0.3f);
  EXPECT_FALSE(slot(box, 1).correct);
  EXPECT_FALSE(inventory().HasItem("RECORD_1"));
  // Discs 3 and 2 go into each other's slots. With no slot free, the next hint has to look for an
  // own disc that is not upright, and only disc 1 is one.
  drop(box, 3, 2, 1.f);
  drop(box, 2, 3, 1.f);
  box.ShowHint();
  EXPECT_TRUE(slot(box, 1).correct) << "every slot taken: an own disc turned upright";
  EXPECT_EQ(disc(box, 1)->GetAngle(), 0.f);
  EXPECT_EQ(box.GetCorrectCount(), 1);
  EXPECT_EQ(box.GetSettling(), std::list<std::string>{"DISC_1"});
  EXPECT_EQ(slot(box, 2).disc, disc(box, 3));
  // Disc 1 is locked and the others lie wrong, so there is none to place or to turn. The wrong
  // ones go back to the inventory and not onto the cursor.
  box.ShowHint();
  EXPECT_TRUE(slot(box, 2).free && slot(box, 3).free) << "only wrong discs left: all given back";
  EXPECT_TRUE(inventory().HasItem("RECORD_2") && inventory().HasItem("RECORD_3"));
  EXPECT_FALSE(disc(box, 3)->IsVisible());
  EXPECT_FALSE(visible(box, "DISC_3_"));
  EXPECT_EQ(box.GetDiscPlaces(), (std::map<std::string, std::string>{{"DISC_1", "DISC_1"}}));
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "CDERROR");
  EXPECT_EQ(box.GetCorrectCount(), 1) << "the locked disc stays counted once";
  // The slots emptied by the last hint are free again, so the hints start over with the first
  // kind.
  box.ShowHint();
  EXPECT_EQ(slot(box, 2).disc, disc(box, 2));
}

TEST_F(CJigsawCDTest, SolveHidesTheMessageReturnsWrongDiscsAndLaysEveryDiscUpright) {
  CJigsawCD& box = build();
  give(box, {1, 2});
  // The three records start out in three different ways: 2 in the wrong slot, 1 in the inventory
  // and 3 still on the counter.
  drop(box, 2, 1, 1.f);
  box.ShowMessage("CDERROR");
  dialogs.GetDialogMessage().Update(1.f);
  ASSERT_TRUE(dialogs.GetDialogMessage().IsShown());
  box.Solve();
  EXPECT_FALSE(dialogs.GetDialogMessage().IsShown());
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(slot(box, n).disc, disc(box, n)) << "record 3 from the counter too: " << n;
    EXPECT_TRUE(slot(box, n).correct) << n;
    EXPECT_EQ(disc(box, n)->GetAngle(), 0.f) << n;
    EXPECT_TRUE(visible(box, "DISC_" + std::to_string(n) + "_")) << n;
    EXPECT_FALSE(inventory().HasItem("RECORD_" + std::to_string(n))) << n;
  }
  EXPECT_EQ(box.GetCorrectCount(), 3);
  EXPECT_FALSE(box.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(visible(box, "WINPUZZLE")) << "the win follows the pulses";
  // Solve locks the discs but leaves the win to the frames, as play by hand does, so time has to
  // pass first.
  run(box, 1.f, 0.05f);
  EXPECT_TRUE(visible(box, "WINPUZZLE"));
}

TEST_F(CJigsawCDTest, AHeldRecordShowsItsCursorPictureAndStaysHeld) {
  CJigsawCD& box = build();
  give(box, {1});
  input->setMousePos(300, 300);
  // No frame runs before the drawing here, so the new mouse position is taken over by hand.
  input->update();
  hold(box, 1);
  ASSERT_TRUE(graphics->beginScene());
  box.RenderPickedItem();
  graphics->endScene();
  // The mouse at 300 less the hot spot of 10 gives 290 in both directions. The picture stays
  // hidden as an item of the room.
  EXPECT_EQ(item(box, "CDRECORD_1_")->GetPosition().x, 290.f) << "at the mouse less its hot spot";
  EXPECT_EQ(item(box, "CDRECORD_1_")->GetPosition().y, 290.f);
  EXPECT_FALSE(visible(box, "CDRECORD_1_"));
  EXPECT_EQ(box.GetPickedItem(), record(box, 1));
  clickAt(box, CentreX(1), kCentreY);
  EXPECT_EQ(slot(box, 1).disc, disc(box, 1)) << "the disc, not the cursor picture, is laid in";
}

TEST_F(CJigsawCDTest, AHeldItemWithoutAPictureHereIsNotTaken) {
  CJigsawCD& box = build();
  // The behaviour file names a disc for the three records only, so the room finds nothing to lay
  // in for CD_1 and leaves it on the cursor.
  box.SetPickedItem(item(box, "CD_1"), nullptr, nullptr);
  clickAt(box, CentreX(1), kCentreY);
  EXPECT_TRUE(slot(box, 1).free);
  EXPECT_EQ(box.GetPickedItem(), item(box, "CD_1"));
}

TEST_F(CJigsawCDTest, TheRecordRoundTripsMidPulseAndMidTurnAndSaysEmptyForNoSelection) {
  CJigsawCD& box = build();
  give(box, {1, 2, 3});
  drop(box, 3, 2, 1.f);
  // Taken while no slot is selected; the press further down selects one, and the record then
  // carries its name.
  std::vector<std::uint8_t> payload = ownPayload(box);
  EXPECT_NE(std::search(payload.begin(), payload.end(), "EMPTY", "EMPTY" + 6), payload.end());
  drop(box, 1, 1, 0.f);
  // A twentieth of a second puts disc 1 into the middle of its pulse; the frames of the press and
  // the drag add no time.
  frame(box, 0.05f);
  press(box, 2, 0.5f, 30.f);
  dragTo(box, 2, 0.2f, 30.f);
  ASSERT_EQ(box.GetSelected(), "DISC_2");
  ASSERT_FALSE(box.GetSettling().empty());
  // A playing sound's place in the record moves with the clock between two saves.
  silence(box);
  ExpectRoundTrip(box, {kRoom});
  CJigsawCD& fresh = dynamic_cast<CJigsawCD&>(*freshRooms->GetRoom(kRoom));
  // The selection names the slot, not the disc lying in it, which is disc 3.
  EXPECT_EQ(fresh.GetSelected(), "DISC_2");
  EXPECT_EQ(fresh.GetSettling(), std::list<std::string>{"DISC_1"});
  EXPECT_EQ(fresh.GetSlots().at("DISC_2").disc, fresh.GetItemManager().GetItem("DISC_3"));
  EXPECT_EQ(fresh.GetCorrectCount(), 1);
  ExpectCutLoadsFail(box, {kRoom});
}

TEST_F(CJigsawCDTest, ALoadedRecordIsBoundedByItselfAndByTheRoomsSlots) {
  CJigsawCD& box = build();
  give(box, {1, 3});
  // The discs are crossed on purpose: disc 1 lies in slot 3, which the smaller box lacks, and disc
  // 3 in slot 1, which it has. The press then selects slot 3 as well.
  drop(box, 1, 3, 1.f);
  drop(box, 3, 1, 1.f);
  press(box, 3, 0.5f, 30.f);
  ASSERT_EQ(box.GetSelected(), "DISC_3");
  const std::vector<std::uint8_t> bytes = save(box);
  // The slot count after the settings: a count no record can hold fails at once.
  std::vector<std::uint8_t> huge = bytes;
  // Two room names and two prefixes, each with its closing zero, and two fields of 4 bytes: 20 + 4
  // + 14 + 4 = 42. A setting added to the record before the slot count has to be added here too.
  const std::size_t settings = std::strlen(kRoom) * 2 + 2 + 4 + std::strlen("DISC_") + std::strlen("RECORD_") + 2 + 4;
  // The room's own part is at the end of the saved bytes, so its start is found by counting back
  // from there.
  const std::size_t at = bytes.size() - ownPayload(box).size() + settings;
  huge[at] = huge[at + 1] = huge[at + 2] = 0xFF;
  // The lowest byte comes first, so this makes the count 0x7FFFFFFF, the largest a signed 32 bit
  // number holds.
  huge[at + 3] = 0x7F;
  CRoomBase* fresh = rebuild({kRoom}).GetRoom(kRoom);
  // Kept from before the load to show that a refused record leaves the room as it was.
  const std::vector<std::uint8_t> before = ownPayload(*fresh);
  EXPECT_FALSE(load(*fresh, huge));
  EXPECT_EQ(ownPayload(*fresh), before);
  // A box of two slots keeps what names its slots and passes over slot 3.
  dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini", ExtIni(2));
  auto& smaller = dynamic_cast<CJigsawCD&>(*rebuild({kRoom}).GetRoom(kRoom));
  ASSERT_EQ(smaller.GetCount(), 2);
  EXPECT_TRUE(load(smaller, bytes));
  EXPECT_EQ(smaller.GetSlots().size(), 2u);
  EXPECT_EQ(smaller.GetSlots().at("DISC_1").disc, smaller.GetItemManager().GetItem("DISC_3"));
  EXPECT_EQ(smaller.GetDiscPlaces(), (std::map<std::string, std::string>{{"DISC_3", "DISC_1"}}));
  EXPECT_EQ(smaller.GetSelected(), "") << "a selection that is no slot here is none";
}

} // namespace

// The street-lamp close-up on a small lamp of its own files: the door, the three lighter uses
// gated by the door and fix sounds, the steps, the glow going out and the marker waiting for
// the last fix to be heard out (also across a visit elsewhere), the preview on the lighter
// spot, Solve, hints and the record.
#include "game/SpyGame/Rooms/Puzzles/CRepairLamp.h"

#include "AreaSpots.h"
#include "PuzzleRoomFixture.h"
#include "kernel/aSound.h"

namespace {

// Builds the lamp room from generated files and plays its repair. Opening the door uncovers the
// lighter spot, three uses of it shorten the blink and put the glow out, and the win marker
// follows once the fix sound is over. Since sounds gate the clicks, the tests either stop them
// through quiet() to move on at once or make them long where one must still be playing. Results
// are read from item visibility, the uses left, the flicker's pause and the log.
constexpr const char* kRoom = "RepairLamp";
constexpr const char* kSounds[] = {"alley_light_open", "alley_light_fix", "alley_light_flashing"};
// The pause has equal bounds, so it is exactly 2 s and the tests can name exact times and levels.
constexpr const char* kFlicker = "[FLATSETUP]\nspeed=4\nstep=1\npauseMIN=2\npauseMAX=2\n[FLAT]\nampl=1, 0.5\n";

// The last value of each spot is its starting visibility: the items of the closed door start
// shown, while those of the open door, the steps, the previews and the marker start hidden.
// Without withSteps the STEP items do not exist at all.
test::PuzzleFiles LampFiles(bool withSteps) {
  test::PuzzleFiles files;
  files.className = "RepairLamp";
  files.roomIni = "RoomSize=600 450\n";
  test::AddAreaSpots(files, {
      {"LIGHT", 200, 20, 200, 100, true},        {"LIGHT_1", 200, 20, 200, 100, false},
      {"DOOR_CLOSE", 250, 150, 100, 150, true},  {"DOOR_OPEN", 150, 150, 100, 150, false},
      {"PICK_DOOR_CLOSE", 250, 150, 100, 150, true}, {"PICK_DOOR_OPEN", 150, 150, 100, 150, false},
      {"LIGHTER", 400, 300, 60, 60, false},      {"PICK_LIGHTER", 280, 200, 40, 40, false},
      {"LIGHTER1", 0, 400, 10, 10, false},       {"LIGHTER2", 20, 400, 10, 10, false},
      {"LIGHTER3", 40, 400, 10, 10, false},      {"PICK_LIGHTER_1", 60, 400, 10, 10, false},
      {"PICK_LIGHTER_2", 80, 400, 10, 10, false}, {"PICK_LIGHTER_3", 100, 400, 10, 10, false},
      {"WINPUZZLE", 500, 0, 10, 10, false},
  });
  if (withSteps)
    test::AddAreaSpots(files, {{"STEP_1", 220, 420, 10, 10, false},
                               {"STEP_2", 240, 420, 10, 10, false},
                               {"STEP_3", 260, 420, 10, 10, false}});
  return files;
}

class CRepairLampTest : public test::PuzzleRoomFixture {
protected:
  // The sounds' length: the tests that look at a sound playing right after a step make it
  // long, so that a slow machine does not play it out before the check.
  std::int64_t soundFrames = 64;
  // soundFrames is read here, so a test that needs long sounds has to set it before calling
  // build().
  CRepairLamp& build(bool withSteps = true) {
    writePuzzle(kRoom, LampFiles(withSteps));
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini", kFlicker);
    const std::string folder = std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/";
    std::string list;
    for (const char* sound : kSounds) {
      writeSound(folder + sound + ".wav", soundFrames);
      list += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(folder + "_sounds.list", list);
    return play<CRepairLamp>({kRoom});
  }
  static CSpyItem* item(CRepairLamp& room, const std::string& name) { return room.GetItemManager().GetItem(name); }
  static bool shown(CRepairLamp& room, const std::string& name) { return item(room, name)->IsVisible(); }
  // The sounds heard out, as if their time had passed.
  static void quiet(CRepairLamp& room) {
    // The door and fix sounds are the two that hold back clicks, so stopping them is enough to let
    // the next one through.
    for (aSound* sound : {room.GetDoorSound(), room.GetFixSound()})
      sound->Stop();
  }
  // The door sound is stopped as well, because a lighter click made while it plays would be
  // swallowed.
  void openDoor(CRepairLamp& room) {
    click(room, "PICK_DOOR_CLOSE");
    quiet(room);
  }
  // A lighter use, its fix sound heard out.
  void use(CRepairLamp& room) {
    // This counts as a use only with the door open and both sounds over, so callers go through
    // openDoor() first.
    click(room, "PICK_LIGHTER");
    quiet(room);
  }
};

TEST_F(CRepairLampTest, TheDoorOpensOnTheLighterAndClosesAgain) {
  soundFrames = 22050 * 8;
  CRepairLamp& room = build();
  // The glow item follows the door, LIGHT while shut and LIGHT_1 while open, so the blink lands on
  // the light that is shown.
  EXPECT_EQ(room.GetGlowItem(), item(room, "LIGHT"));
  openDoor(room);
  for (const char* name : {"DOOR_OPEN", "PICK_DOOR_OPEN", "LIGHTER", "PICK_LIGHTER", "LIGHT_1"})
    EXPECT_TRUE(shown(room, name)) << name;
  for (const char* name : {"DOOR_CLOSE", "PICK_DOOR_CLOSE", "LIGHT"})
    EXPECT_FALSE(shown(room, name)) << name;
  EXPECT_EQ(room.GetGlowItem(), item(room, "LIGHT_1"));
  click(room, "PICK_DOOR_OPEN");
  EXPECT_TRUE(room.GetDoorSound()->IsPlaying());
  for (const char* name : {"DOOR_CLOSE", "PICK_DOOR_CLOSE", "LIGHT"})
    EXPECT_TRUE(shown(room, name)) << name;
  for (const char* name : {"DOOR_OPEN", "PICK_DOOR_OPEN", "LIGHTER", "PICK_LIGHTER", "LIGHT_1"})
    EXPECT_FALSE(shown(room, name)) << name;
  EXPECT_EQ(room.GetGlowItem(), item(room, "LIGHT"));
}

TEST_F(CRepairLampTest, ClicksDuringEitherSoundAreSwallowed) {
  soundFrames = 22050 * 8;
  CRepairLamp& room = build();
  // A plain click instead of openDoor(), which would stop the very sound this test needs.
  click(room, "PICK_DOOR_CLOSE");
  ASSERT_TRUE(room.GetDoorSound()->IsPlaying());
  click(room, "PICK_LIGHTER");
  EXPECT_EQ(room.GetUsesLeft(), 3) << "during the door sound";
  quiet(room);
  click(room, "PICK_LIGHTER");
  EXPECT_EQ(room.GetUsesLeft(), 2);
  // The steps appear as the count falls: the first use, from 3 to 2, shows STEP_3, the next STEP_2
  // and the last STEP_1.
  EXPECT_TRUE(shown(room, "STEP_3"));
  ASSERT_TRUE(room.GetFixSound()->IsPlaying());
  click(room, "PICK_LIGHTER");
  EXPECT_EQ(room.GetUsesLeft(), 2) << "during the fix sound";
  EXPECT_FALSE(shown(room, "STEP_2"));
  // None reached the base: the personage never used the spot.
  EXPECT_EQ(personage().GetItemState(ItemPath(kRoom, "PICK_LIGHTER")), 0);
}

TEST_F(CRepairLampTest, TheLogTellsWhenTheLighterIsReadyOnceAWait) {
  soundFrames = 22050 * 8;
  CRepairLamp& room = build();
  // Counts matching lines, not matches: a line holding the text twice still adds one.
  const auto count = [&](const std::string& text) {
    std::size_t found = 0;
    for (const std::string& line : log.lines())
      found += line.find(text) != std::string::npos;
    return found;
  };
  // The room writes its line during a frame; zero seconds is enough because no time has to pass.
  frame(room, 0.f);
  EXPECT_EQ(count("ready for use"), 0u) << "the door is shut";
  click(room, "PICK_DOOR_CLOSE");
  frame(room, 0.f);
  EXPECT_EQ(count("ready for use"), 0u) << "the door sound plays";
  quiet(room);
  frame(room, 0.f);
  frame(room, 0.f);
  EXPECT_EQ(count("CRepairLamp: the lighter is ready for use 1 of 3"), 1u) << "once for the wait";
  // The first click is use 1 and starts the fix sound. The second falls into that sound and earns
  // the waiting line instead of a second use.
  click(room, "PICK_LIGHTER");
  click(room, "PICK_LIGHTER");
  EXPECT_EQ(count("CRepairLamp: lighter use 1 of 3"), 1u);
  EXPECT_EQ(count("CRepairLamp: the lighter waits for the sounds"), 1u);
  quiet(room);
  frame(room, 0.f);
  EXPECT_EQ(count("CRepairLamp: the lighter is ready for use 2 of 3"), 1u);
  click(room, "PICK_LIGHTER");
  quiet(room);
  click(room, "PICK_LIGHTER");
  EXPECT_EQ(count("CRepairLamp: lighter use 3 of 3"), 1u);
  EXPECT_EQ(count("the lamp is mended"), 0u) << "the last fix still plays";
  quiet(room);
  // The second frame would write the line again if the room logged it on each frame after the
  // mending.
  frame(room, 0.f);
  frame(room, 0.f);
  EXPECT_EQ(count("CRepairLamp: the lamp is mended"), 1u);
  EXPECT_EQ(count("ready for use 4"), 0u);
}

TEST_F(CRepairLampTest, EachUseShortensTheBlinkAndTheThirdPutsTheGlowOut) {
  CRepairLamp& room = build();
  openDoor(room);
  const float pause = room.GetFlicker().GetPatterns().front().pauseSeconds;
  EXPECT_FLOAT_EQ(pause, 2.f);
  use(room);
  // The values fit a cut of 0.9 s a use: 2 to 1.1 to 0.2. The third reads 0.05 and not -0.7, so
  // the pause stays above zero.
  EXPECT_FLOAT_EQ(room.GetFlicker().GetPatterns().front().pauseSeconds, 1.1f);
  EXPECT_EQ(room.GetLighterPreview(), item(room, "LIGHTER2"));
  use(room);
  EXPECT_FLOAT_EQ(room.GetFlicker().GetPatterns().front().pauseSeconds, 0.2f);
  EXPECT_TRUE(shown(room, "STEP_2"));
  // A bare click, since use() would stop the fix sound that the marker has to wait for.
  click(room, "PICK_LIGHTER");
  EXPECT_FLOAT_EQ(room.GetFlicker().GetPatterns().front().pauseSeconds, 0.05f);
  EXPECT_TRUE(shown(room, "STEP_1"));
  EXPECT_TRUE(room.IsSolved());
  EXPECT_EQ(room.GetLighterPreview(), nullptr);
  // The top byte of the colour is its alpha, so zero here means the glow is fully transparent.
  EXPECT_EQ(item(room, "LIGHT_1")->GetColor() >> 24, 0u);
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // The marker waits for the fix sound, also while the player is elsewhere.
  frame(room, 0.5f);
  EXPECT_FALSE(shown(room, "WINPUZZLE"));
  room.Leave();
  // The sound ends while the room is left and no frame of it runs, so the marker is still hidden
  // here and appears with the first frame after the return.
  quiet(room);
  EXPECT_FALSE(shown(room, "WINPUZZLE"));
  room.Enter(nullptr);
  frame(room, 0.1f);
  for (const char* name : {"WINPUZZLE", "PICK_LIGHTER_1", "PICK_LIGHTER_2", "PICK_LIGHTER_3"})
    EXPECT_TRUE(shown(room, name)) << name;
  EXPECT_TRUE(room.IsWinShown());
  EXPECT_FALSE(room.HasHints());
  // Solved, the door no longer answers.
  click(room, "PICK_DOOR_OPEN");
  EXPECT_TRUE(shown(room, "DOOR_OPEN"));
}

TEST_F(CRepairLampTest, ALampWithoutStepsStillCountsItsUses) {
  CRepairLamp& room = build(false);
  openDoor(room);
  use(room);
  use(room);
  use(room);
  EXPECT_EQ(room.GetUsesLeft(), 0);
  // One frame of zero seconds is enough, because the last use() has already stopped the fix sound.
  frame(room, 0.f);
  EXPECT_TRUE(shown(room, "WINPUZZLE"));
}

TEST_F(CRepairLampTest, ThePreviewShowsOnlyOverTheLighterWithTheDoorOpen) {
  CRepairLamp& room = build();
  const auto over = [&](const char* name) {
    const auto rect = item(room, name)->GetObjectRect();
    input->setMousePos(rect.x + rect.width / 2, rect.y + rect.height / 2);
    frame(room, 0.f);
  };
  // The centre of the closed door, (300, 225), also lies inside the lighter spot, which spans 280
  // to 320 by 200 to 240. The shut door is therefore what keeps the preview hidden, not the mouse
  // position.
  over("PICK_DOOR_CLOSE");
  EXPECT_FALSE(shown(room, "LIGHTER1"));
  openDoor(room);
  over("PICK_LIGHTER");
  EXPECT_TRUE(shown(room, "LIGHTER1"));
  // The door is still open, but its centre at x = 200 is left of the lighter spot, which starts at
  // 280. Here the position alone hides the preview.
  over("DOOR_OPEN");
  EXPECT_FALSE(shown(room, "LIGHTER1"));
}

TEST_F(CRepairLampTest, TheGlowTakesTheBlinkLevelAsItsAlpha) {
  CRepairLamp& room = build();
  // Past the 2 s pause the level climbs 4 per second towards 1.
  run(room, 2.f);
  frame(room, 0.125f);
  // 0.125 s at 4 per second gives a level of 0.5, and 0.5 * 255 = 127.5 is cut to 127 by the cast.
  // The lower 24 bits have to stay white, as only the alpha carries the blink.
  EXPECT_EQ(item(room, "LIGHT")->GetColor() >> 24, static_cast<std::uint32_t>(0.5f * 255.f));
  EXPECT_EQ(item(room, "LIGHT")->GetColor() & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(CRepairLampTest, SolveCompletesAtOnceAndKeepsTheSteps) {
  soundFrames = 22050 * 8;
  CRepairLamp& room = build();
  openDoor(room);
  use(room);
  // Solve is to meet a half-done repair: one use finished, a second still in its fix sound and one
  // left.
  click(room, "PICK_LIGHTER");
  ASSERT_TRUE(room.GetFixSound()->IsPlaying());
  EXPECT_TRUE(room.HasHints());
  room.Solve();
  EXPECT_FALSE(room.GetFixSound()->IsPlaying());
  for (const char* name : {"WINPUZZLE", "PICK_LIGHTER_1", "PICK_LIGHTER_2", "PICK_LIGHTER_3", "STEP_3", "STEP_2"})
    EXPECT_TRUE(shown(room, name)) << name;
  // Solve does not play out the missing use: STEP_1 stays hidden and the count stays at 1, so a
  // solved lamp can still have uses left.
  EXPECT_FALSE(shown(room, "STEP_1"));
  EXPECT_EQ(room.GetUsesLeft(), 1);
  EXPECT_FALSE(room.HasHints());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
}

TEST_F(CRepairLampTest, TheHintAlwaysPointsAtTheLighterSpot) {
  CRepairLamp& room = build();
  EXPECT_TRUE(room.HasHints());
  // The door is shut and the lighter spot hidden at this point, yet the hint names that spot and
  // not the door.
  room.ShowHint();
  EXPECT_EQ(room.GetHintedNames().count("PICK_LIGHTER"), 1u);
  EXPECT_FALSE(room.HasHints()) << "while one is shown";
}

TEST_F(CRepairLampTest, TheRecordRoundTripsAndADamagedOneChangesNothing) {
  CRepairLamp& room = build();
  openDoor(room);
  use(room);
  // 2.5 s outlasts even the unshortened pause of 2 s, so the record is taken after the blink has
  // begun to move.
  run(room, 2.5f);
  ExpectRoundTrip(room, {kRoom}, true);
  auto& fresh = dynamic_cast<CRepairLamp&>(*freshRooms->GetRoom(kRoom));
  EXPECT_EQ(fresh.GetUsesLeft(), 2);
  // The pointers are compared with the fresh room's own items, since a loaded room must point at
  // those and not at the items of the room that was saved.
  EXPECT_EQ(fresh.GetGlowItem(), fresh.GetItemManager().GetItem("LIGHT_1"));
  EXPECT_EQ(fresh.GetLighterPreview(), fresh.GetItemManager().GetItem("LIGHTER2"));
  ExpectCutLoadsFail(room, {kRoom}, true);
}

} // namespace

// The street alley on a small alley of its own files beside a bare lamp close-up: a crate
// (its own look and light on the area), a barrel with a light, a plank; markers for some pile
// orders; the winning pile crate-barrel-plank with remarks for it and for its first two. The
// reading of the objects, taking, carrying, putting down and taking back, the remarks, the
// blink and the repair steps, Solve, hints and the record.
#include "game/SpyGame/Rooms/Puzzles/CHalverdAlley.h"

#include "AreaSpots.h"
#include "PuzzleRoomFixture.h"

namespace {

// Plays the alley through simulated mouse input and reads back what the room shows, holds and
// records. build() writes the files of both rooms before starting them, since the rooms are made
// from those files. From there put() takes an object with one click and lays it with a second, and
// closeMessage() clears a remark so that the next click meets the room. The lamp room is not
// played here: tests show its items by hand to report repairs, and the alley reads them in its own
// frames.
constexpr const char* kRoom = "Alley";
constexpr const char* kLampRoom = "RepairLamp";
// The pile from the bottom up, in the names the objects go by on the area, so the crate counts as
// CRATE_TOP. The same joined form keys the remarks in ExtIni and ends the marker names in
// AlleyFiles: a change here must be matched in both.
constexpr const char* kWin = "CRATE_TOP-BARREL-PLANK";
// The drop area, and a point in it away from every item.
constexpr int kAreaX = 300, kAreaY = 300;
// 480 lies within the area's 300..500 and 390 within its 300..400. The plank laid at 370 is 80
// wide and ends at 450, the farthest right an object reaches when laid, so none covers this point.
constexpr int kDropX = 480, kDropY = 390;

// The list separates its names by a comma and by a space, and names GHOST, which is no item, so
// one reading covers both cases. Equal pauseMIN and pauseMAX leave nothing random in the pause,
// which the blink tests need for their exact numbers.
std::string ExtIni(const std::string& win, float pause) {
  return "[OBJECTS]\nitems=CRATE, GHOST BARREL,PLANK\n[CRATE]\nOnArea=CRATE_TOP\n[WINCOMB]\nvar=" + win +
         "\n[PHRASES]\nCRATE_TOP-BARREL=two_remark\nCRATE_TOP-BARREL-PLANK=win_remark\n"
         "[FLATSETUP]\nspeed=1\nstep=1\npauseMIN=" +
         std::to_string(pause) + "\npauseMAX=" + std::to_string(pause) + "\n[FLAT]\nampl=2\n";
}

// A marker is called "I", the object's name on the area and, once something lies there, "_" and
// the pile so far: IPLANK_CRATE_TOP-BARREL is where the plank goes on crate and barrel. The
// object's corner goes to the marker's corner. There is no IPLANK, so by hand the plank cannot
// begin a pile.
test::PuzzleFiles AlleyFiles() {
  test::PuzzleFiles files;
  files.className = "HalverdAlley";
  files.roomIni = "RoomSize=600 450\n";
  test::AddAreaSpots(files, {
      {"LIGHT", 0, 0, 100, 40, true},
      {"AREA", kAreaX, kAreaY, 200, 100, true},
      {"LAMP", 500, 0, 60, 60, false},
      {"GARBAGE", 500, 200, 40, 40, true},
      {"ALLEY_LIGHT", 580, 0, 10, 10, false},
      {"CRATE", 20, 100, 60, 60, true},
      {"CRATE_LIGHT", 20, 90, 60, 10, true},
      {"CRATE_TOP", 20, 200, 60, 40, false},
      {"CRATE_TOP_LIGHT", 30, 190, 40, 10, false},
      {"BARREL", 120, 100, 40, 60, true},
      {"BARREL_LIGHT", 115, 95, 50, 5, true},
      {"PLANK", 200, 100, 80, 20, true},
      {"ICRATE_TOP", 310, 350, 1, 1, false},
      {"IBARREL_CRATE_TOP", 320, 300, 1, 1, false},
      {"IPLANK_CRATE_TOP-BARREL", 370, 310, 1, 1, false},
      {"IBARREL", 400, 340, 1, 1, false},
  });
  files.texts = "two_remark = \"Two on the pile\"\nwin_remark = \"That reaches\"\nMAREN_COMBEMPTY = \"Nothing\"\n"
                "MAREN_COMBNOTEMPTY = \"Something\"\n";
  return files;
}

// The steps and WINPUZZLE start hidden, which to the alley means that nothing is mended yet. A
// test shows one of them to report progress.
test::PuzzleFiles LampFiles() {
  test::PuzzleFiles files;
  files.className = "RepairLamp";
  files.roomIni = "RoomSize=600 450\n";
  test::AddAreaSpots(files, {{"LIGHT", 0, 0, 10, 10, false},
                             {"WINPUZZLE", 0, 0, 10, 10, false},
                             {"STEP_3", 0, 0, 10, 10, false},
                             {"STEP_2", 0, 0, 10, 10, false},
                             {"STEP_1", 0, 0, 10, 10, false}});
  return files;
}

class CHalverdAlleyTest : public test::PuzzleRoomFixture {
protected:
  // The pause goes into the alley's file alone, while the lamp's file gets 5 seconds, so a pause
  // taken from the wrong file would show in the results. With the default of 0 the blink starts at
  // once.
  CHalverdAlley& build(const std::string& win = kWin, float pause = 0.f) {
    writePuzzle(kRoom, AlleyFiles());
    writePuzzle(kLampRoom, LampFiles());
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini", ExtIni(win, pause));
    dir.write(std::string(kCase) + "/" + kLampRoom + "/room_ext.ini", ExtIni(win, 5.f));
    return play<CHalverdAlley>({kRoom, kLampRoom});
  }
  CSpyItem* item(CRoomBase& room, const std::string& name) { return room.GetItemManager().GetItem(name); }
  // Asked of the rooms manager, because these items belong to the other room and not to the one
  // being played.
  CSpyItem* lampItem(const std::string& name) { return rooms.GetItem(kLampRoom, name); }
  // The object taken from where it lies and put on the area.
  void put(CHalverdAlley& room, const std::string& name) {
    // The object is still held afterwards if the pile has no marker for it. If the new pile has a
    // remark, its message is up and has to be closed before the test clicks on.
    click(room, name);
    clickAt(room, kDropX, kDropY);
  }
  // The message slid in and closed.
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
  // Empty means that no message is on the screen. The key is read only while one is shown, so an
  // earlier remark cannot pass for a new one.
  std::string message() { return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : ""; }
};

TEST_F(CHalverdAlleyTest, TheObjectsAreReadWithTheirLooksAndLights) {
  CHalverdAlley& room = build();
  std::vector<std::string> names;
  for (const auto& [name, object] : room.GetObjects())
    names.push_back(name);
  // The objects come in order of name, not in the order of the list, which has the crate first.
  EXPECT_EQ(names, (std::vector<std::string>{"BARREL", "CRATE", "PLANK"})) << "GHOST is no item";
  const CHalverdAlley::AlleyObject& crate = room.GetObjects().at("CRATE");
  EXPECT_EQ(crate.areaItem, item(room, "CRATE_TOP"));
  EXPECT_EQ(crate.areaLight, item(room, "CRATE_TOP_LIGHT"));
  // An offset is the object's corner less its light's: 100 - 90 = 10 for the crate here, and 20 -
  // 30 = -10 for its look on the area below.
  EXPECT_FLOAT_EQ(crate.lightOffset.y, 10.f);
  EXPECT_FLOAT_EQ(crate.areaLightOffset.x, -10.f);
  const CHalverdAlley::AlleyObject& barrel = room.GetObjects().at("BARREL");
  // Without an OnArea entry the barrel keeps its own item and its own light on the area.
  EXPECT_EQ(barrel.areaItem, barrel.item);
  EXPECT_EQ(barrel.areaLight, item(room, "BARREL_LIGHT"));
  EXPECT_EQ(room.GetObjects().at("PLANK").itemLight, nullptr);
  // LIGHT, CRATE_LIGHT, CRATE_TOP_LIGHT and BARREL_LIGHT. The barrel's light serves in both places
  // but is listed once.
  EXPECT_EQ(room.GetLightItems().size(), 4u);
  EXPECT_EQ(room.GetLightItems().front(), item(room, "LIGHT"));
}

TEST_F(CHalverdAlleyTest, ACarriedObjectTakesItsAreaLookOverTheAreaAndGoesOnItsMarker) {
  CHalverdAlley& room = build();
  click(room, "CRATE");
  EXPECT_EQ(room.GetPickedItem(), item(room, "CRATE"));
  EXPECT_EQ(room.GetHeldObject(), "CRATE");
  EXPECT_FALSE(item(room, "CRATE_LIGHT")->IsVisible());
  // The look depends on where the mouse is, not on time passing, so frames of zero seconds are
  // enough to swap it both ways.
  input->setMousePos(kDropX, kDropY);
  frame(room, 0.f);
  EXPECT_EQ(room.GetPickedItem(), item(room, "CRATE_TOP"));
  EXPECT_TRUE(item(room, "CRATE_TOP")->IsVisible());
  EXPECT_FALSE(item(room, "CRATE")->IsVisible());
  input->setMousePos(250, 250);
  frame(room, 0.f);
  EXPECT_EQ(room.GetPickedItem(), item(room, "CRATE"));
  EXPECT_FALSE(item(room, "CRATE_TOP")->IsVisible());
  clickAt(room, kDropX, kDropY);
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_EQ(room.GetPlacedNames(), (std::vector<std::string>{"CRATE_TOP"}));
  // A placement keeps the name on the area first and the object's own name second. The second is
  // what leads back from the pile to the object.
  EXPECT_EQ(room.GetPlacements().back(), (CHalverdAlley::Placement{"CRATE_TOP", "CRATE"}));
  EXPECT_FLOAT_EQ(item(room, "CRATE_TOP")->GetPosition().x, 310.f);
  EXPECT_FLOAT_EQ(item(room, "CRATE_TOP")->GetPosition().y, 350.f);
  EXPECT_TRUE(item(room, "CRATE_TOP_LIGHT")->IsVisible());
  // The stored offset is added to the new corner: 310 - 10 = 300.
  EXPECT_FLOAT_EQ(item(room, "CRATE_TOP_LIGHT")->GetPosition().x, 300.f);
  EXPECT_EQ(room.GetItemManager().GetDrawOrder().back(), item(room, "CRATE_TOP_LIGHT"));
}

TEST_F(CHalverdAlleyTest, AnObjectDroppedOutsideTheAreaGoesBackWithItsLight) {
  CHalverdAlley& room = build();
  click(room, "BARREL");
  // The point 250, 250 is left of and above the area's corner at 300, 300. The barrel and its
  // light then return to the corners AlleyFiles gave them, 120 and 115.
  clickAt(room, 250, 250);
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_TRUE(room.GetHeldObject().empty());
  EXPECT_FLOAT_EQ(item(room, "BARREL")->GetPosition().x, 120.f);
  EXPECT_TRUE(item(room, "BARREL_LIGHT")->IsVisible());
  EXPECT_FLOAT_EQ(item(room, "BARREL_LIGHT")->GetPosition().x, 115.f);
}

TEST_F(CHalverdAlleyTest, WithoutAMarkerForThePileTheObjectStaysHeld) {
  CHalverdAlley& room = build();
  // The only marker for the plank expects crate and barrel beneath it, so on the empty area it has
  // nowhere to go.
  put(room, "PLANK");
  EXPECT_EQ(room.GetPickedItem(), item(room, "PLANK"));
  EXPECT_TRUE(room.GetPlacedNames().empty());
}

TEST_F(CHalverdAlleyTest, OnlyTheTopOfThePileComesBack) {
  CHalverdAlley& room = build();
  put(room, "CRATE");
  put(room, "BARREL");
  closeMessage();
  // The crate lies under the barrel: the click is an ordinary one.
  click(room, "CRATE_TOP");
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_EQ(room.GetPlacedNames().size(), 2u);
  // The barrel has no look of its own on the area: it comes back as the pile's top.
  click(room, "BARREL");
  EXPECT_EQ(room.GetPickedItem(), item(room, "BARREL"));
  EXPECT_EQ(room.GetHeldObject(), "BARREL");
  EXPECT_EQ(room.GetPlacedNames(), (std::vector<std::string>{"CRATE_TOP"}));
  EXPECT_FALSE(item(room, "BARREL_LIGHT")->IsVisible());
  // Sends the barrel back to its first place, so that the hand is empty when the crate is taken.
  clickAt(room, 250, 250);
  click(room, "CRATE_TOP");
  // The mouse is still over the area, so the crate comes up in its look there and not as CRATE.
  EXPECT_EQ(room.GetPickedItem(), item(room, "CRATE_TOP"));
  EXPECT_TRUE(room.GetPlacedNames().empty());
  EXPECT_TRUE(room.GetPlacements().empty());
}

TEST_F(CHalverdAlleyTest, APileWithARemarkDrawsItEachTimeAndTheWinningPileLightsTheLamp) {
  CHalverdAlley& room = build();
  put(room, "CRATE");
  // No remark is listed for the crate alone.
  EXPECT_EQ(message(), "");
  put(room, "BARREL");
  EXPECT_EQ(message(), "two_remark");
  closeMessage();
  // Taking the barrel off and laying it again makes the same pile a second time, which has to
  // bring the same remark.
  click(room, "BARREL");
  clickAt(room, kDropX, kDropY);
  EXPECT_EQ(message(), "two_remark");
  closeMessage();
  EXPECT_FALSE(room.IsCombinationComplete());
  put(room, "PLANK");
  EXPECT_EQ(message(), "win_remark");
  EXPECT_TRUE(room.IsCombinationComplete());
  EXPECT_TRUE(item(room, "LAMP")->IsVisible());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  closeMessage();
  // Complete, the lamp no longer remarks and nothing can be taken.
  click(room, "LAMP");
  EXPECT_EQ(message(), "");
  click(room, "PLANK");
  EXPECT_EQ(room.GetPickedItem(), nullptr);
}

TEST_F(CHalverdAlleyTest, TheLampRemarksOnThePileAndTheGarbageTakesAMark) {
  CHalverdAlley& room = build();
  // The lamp starts hidden and would otherwise appear with the winning pile, after which it has no
  // more to say.
  item(room, "LAMP")->SetVisible(true);
  click(room, "LAMP");
  EXPECT_EQ(message(), "MAREN_COMBEMPTY");
  closeMessage();
  put(room, "CRATE");
  click(room, "LAMP");
  EXPECT_EQ(message(), "MAREN_COMBNOTEMPTY");
  closeMessage();
  click(room, "GARBAGE");
  EXPECT_EQ(room.GetClickMarkCount(), 1u);
}

TEST_F(CHalverdAlleyTest, TheLightsFollowTheBlinkLevelWrappingAboveOne) {
  CHalverdAlley& room = build();
  // The colour is set on LIGHT alone, yet the other lights are expected to show it too. Only the
  // top byte, the alpha, comes from the blink.
  item(room, "LIGHT")->SetColor(0xFF102030u, false);
  // No pause; the level climbs 1 per second towards 2. Its alpha byte wraps past 1.0, and the
  // room's fade scales it first.
  struct Step {
    float itemsAlpha;
    float seconds;
    std::uint32_t alpha;
  } steps[] = {{1.f, 1.f, 255u}, {1.f, 0.25f, 62u}, {0.5f, 0.25f, 191u}};
  // The level runs on from step to step. After 1 s it is 1.0, giving 255. After another 0.25 s it
  // is 1.25, and 318 less 256 leaves 62. At 1.5 the fade of 0.5 makes it 0.75 before the byte is
  // formed, so 191 comes out without wrapping.
  for (const Step& step : steps) {
    room.SetItemsAlpha(step.itemsAlpha);
    frame(room, step.seconds);
    for (const CSpyItem* light : room.GetLightItems())
      EXPECT_EQ(light->GetColor(), (step.alpha << 24) | 0x102030u) << light->GetName() << " " << step.alpha;
  }
}

TEST_F(CHalverdAlleyTest, OneRepairStepIsTakenPerFrameUntilTheLampIsMended) {
  CHalverdAlley& room = build(kWin, 3.f);
  // Two steps are reported before the first frame. Taking one hides its item and moves the watch
  // to the next lower number, so STEP_2 must outlast this frame.
  lampItem("STEP_3")->SetVisible(true);
  lampItem("STEP_2")->SetVisible(true);
  frame(room, 0.f);
  EXPECT_FALSE(lampItem("STEP_3")->IsVisible());
  EXPECT_TRUE(lampItem("STEP_2")->IsVisible());
  EXPECT_EQ(room.GetWatchedStep().item, "STEP_2");
  // The alley's pause was 3 seconds; after one step it is 0.7 of that.
  EXPECT_FLOAT_EQ(room.GetFlicker().GetPatterns().front().pauseSeconds, 2.1f);
  frame(room, 0.f);
  EXPECT_FALSE(lampItem("STEP_2")->IsVisible());
  EXPECT_EQ(room.GetWatchedStep().item, "STEP_1");
  // Mended: the lights burn steady at their full level, whatever blink they last showed, and
  // no step is taken.
  lampItem("WINPUZZLE")->SetVisible(true);
  lampItem("STEP_1")->SetVisible(true);
  // The last blink may have left any alpha in the colour, so it is forced to full before it serves
  // as the expected value.
  const std::uint32_t steady = item(room, "LIGHT")->GetColor() | 0xFF000000u;
  // The last frame is longer than the whole 3 second pause, so a blink still running would have
  // time to show itself.
  for (const float seconds : {0.f, 0.1f, 3.5f}) {
    frame(room, seconds);
    for (const CSpyItem* light : room.GetLightItems())
      EXPECT_EQ(light->GetColor(), steady) << light->GetName() << " " << seconds;
  }
  EXPECT_TRUE(lampItem("STEP_1")->IsVisible());
  EXPECT_EQ(room.GetWatchedStep().item, "STEP_1");
}

TEST_F(CHalverdAlleyTest, SolveLaysTheWinningPileUnlessTheAlleyIsLit) {
  CHalverdAlley& room = build();
  // No mouse and no frame take part: Solve itself lays the objects on the markers for each height,
  // 320 for the barrel and 370 for the plank.
  room.Solve();
  EXPECT_EQ(room.GetPlacedNames(), (std::vector<std::string>{"CRATE_TOP", "BARREL", "PLANK"}));
  EXPECT_EQ(room.GetPlacements().back(), (CHalverdAlley::Placement{"PLANK", "PLANK"}));
  EXPECT_TRUE(room.IsCombinationComplete());
  EXPECT_TRUE(item(room, "LAMP")->IsVisible());
  EXPECT_FALSE(item(room, "CRATE")->IsVisible());
  EXPECT_TRUE(item(room, "CRATE_TOP")->IsVisible());
  EXPECT_FLOAT_EQ(item(room, "BARREL")->GetPosition().x, 320.f);
  EXPECT_FLOAT_EQ(item(room, "PLANK")->GetPosition().x, 370.f);
  EXPECT_EQ(message(), "win_remark");
}

TEST_F(CHalverdAlleyTest, SolveWithTheAlleyLitIsTheBaseRoomsAndHintsWaitForIt) {
  CHalverdAlley& room = build();
  EXPECT_FALSE(room.HasHints());
  item(room, "ALLEY_LIGHT")->SetVisible(true);
  // The room gets a frame to notice the light before it is asked about it.
  frame(room, 0.f);
  EXPECT_TRUE(room.IsAlleyLit());
  // The count is compared with its value before the call, so the test does not depend on where it
  // starts.
  const std::int32_t solves = room.GetSolveCount();
  room.Solve();
  EXPECT_EQ(room.GetSolveCount(), solves + 1);
  EXPECT_TRUE(room.GetPlacedNames().empty());
  EXPECT_FALSE(item(room, "LAMP")->IsVisible());
}

TEST_F(CHalverdAlleyTest, SolveSkipsANameNoObjectShowsOnTheArea) {
  CHalverdAlley& room = build("CRATE_TOP-NOPE");
  room.Solve();
  EXPECT_TRUE(item(room, "CRATE_TOP")->IsVisible());
  EXPECT_EQ(room.GetPlacedNames(), (std::vector<std::string>{"CRATE_TOP"}));
  EXPECT_FALSE(room.IsCombinationComplete()) << "what the winning pile names is not all there";
  bool logged = false;
  for (const std::string& line : log.lines())
    logged = logged || line.find("NOPE") != std::string::npos;
  EXPECT_TRUE(logged);
}

// A winning pile higher than a record keeps is laid only as high as it keeps, logged, so the
// solved alley's record reads back.
TEST_F(CHalverdAlleyTest, SolveLaysNoHigherPileThanTheRecordKeeps) {
  std::string win = "BARREL";
  // With the one before the loop this makes kMaxPile + 5 names. They repeat one object, and the
  // files have no marker for a barrel on a barrel; neither keeps Solve from filling the pile to
  // its limit.
  for (int count = 1; count < CHalverdAlley::kMaxPile + 5; ++count)
    win += "-BARREL";
  CHalverdAlley& room = build(win);
  room.Solve();
  EXPECT_EQ(room.GetPlacedNames().size(), static_cast<std::size_t>(CHalverdAlley::kMaxPile));
  ExpectRoundTrip(room, {kRoom, kLampRoom}, true);
  const std::vector<std::string> lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("higher than 64") != std::string::npos; }));
}

TEST_F(CHalverdAlleyTest, TheRecordRoundTripsAndADamagedOneChangesNothing) {
  CHalverdAlley& room = build();
  put(room, "CRATE");
  put(room, "BARREL");
  closeMessage();
  // The record is taken with something in each part: two objects laid, the plank in hand, one
  // repair step taken and, after half a second at 1 per second, the blink half way to 1.0.
  click(room, "PLANK");
  lampItem("STEP_3")->SetVisible(true);
  frame(room, 0.5f);
  ExpectRoundTrip(room, {kRoom, kLampRoom}, true);
  // Reads the rooms the round trip loaded the record into, so it has to come after it. The cast to
  // a reference throws if the room is of another class.
  auto& fresh = dynamic_cast<CHalverdAlley&>(*freshRooms->GetRoom(kRoom));
  EXPECT_EQ(fresh.GetPlacedNames(), room.GetPlacedNames());
  EXPECT_EQ(fresh.GetHeldObject(), "PLANK");
  EXPECT_EQ(fresh.GetWatchedStep().item, "STEP_2");
  ExpectCutLoadsFail(room, {kRoom, kLampRoom}, true);
}

} // namespace

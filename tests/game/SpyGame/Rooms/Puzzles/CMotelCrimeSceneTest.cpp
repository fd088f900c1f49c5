// The motel room on a small room of its own files: the window, the table, the shoes and the
// phone to carry, a skate, a mirror of group NOTCURSOR, the broken glass and mirror, the retry
// card, the search's signal, three clues with their companions and rewards, two gas zones
// (one with a section of its own) and the clearing point; a white puff as the gas and the two
// sounds. The settings, the timer and its darkening, the retry, the carried items and the
// break, the clearing and the search, hints, Solve, the drawing and the record.
#include "game/SpyGame/Rooms/Puzzles/CMotelCrimeScene.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"
#include "kernel/aSound.h"
#include "support/TgaWriter.h"

#include <set>

namespace {

constexpr const char* kRoom = "Motel";
// The window, and a point of the floor away from every item.
constexpr int kFloorX = 420, kFloorY = 300;

struct Spot {
  const char* name;
  int x, y, w, h;
  bool visible;
  const char* extra; // more keys of the item's section
  const char* quest; // its IsQuestItem in the case's items_ext.ini, or null
};

constexpr Spot kSpots[] = {
    {"START_PUZZLE", 0, 0, 1, 1, false, "", nullptr},
    {"F_WINDOW", 600, 100, 150, 200, true, "", nullptr},
    {"F_DESK_PAD", 50, 500, 60, 30, true, "", nullptr},
    {"F_RADIATOR", 650, 400, 100, 60, true, "", nullptr},
    {"TABLE", 300, 450, 120, 80, true, "", "Cursor"},
    {"TUFLI", 100, 650, 60, 40, true, "", "Cursor"},
    {"PHONE", 200, 400, 40, 30, true, "", "Cursor"},
    {"SKATERC", 450, 650, 40, 30, true, "", nullptr},
    {"MIRROR", 20, 100, 80, 120, true, "Group=NOTCURSOR\n", nullptr},
    {"F_BED", 120, 100, 200, 120, true, "HighlightOnMouseHover=1\n", nullptr},
    {"BROKGLASS", 600, 320, 150, 20, false, "", nullptr},
    {"ZERKALOBROKEN", 20, 230, 80, 20, false, "", nullptr},
    {"TRYAGAIN", 350, 150, 100, 60, false, "", "Inventory"},
    {"DEP_ISPY", 0, 10, 1, 1, false, "", nullptr},
    {"IZOLENTA", 500, 300, 30, 30, true, "", nullptr},
    {"IZOLENTA_F", 500, 340, 30, 30, true, "MagicStars=1\n", nullptr},
    {"SHEM", 540, 300, 30, 30, true, "", nullptr},
    {"SHEM_F", 540, 340, 30, 30, true, "MagicStars=1\n", nullptr},
    {"F_BED_CLUE", 580, 300, 30, 30, true, "", nullptr},
    {"F_BED_CLUE_F", 580, 340, 30, 30, true, "MagicStars=1\n", nullptr},
    {"CLUE_2", 500, 700, 20, 20, true, "", "Inventory"},
    {"CLUE_3", 530, 700, 20, 20, true, "", "Inventory"},
    {"CLUE_4", 560, 700, 20, 20, true, "", "Inventory"},
    {"WIN1", 100, 100, 1, 1, false, "", nullptr},
    {"WIN2", 400, 400, 1, 1, false, "", nullptr},
    {"CLEARPOINT", 700, 150, 1, 1, false, "", nullptr},
};

constexpr const char* kTexts[] = {"BREAKWINDOW_TUFLI",      "BREAKWINDOW_CLEARED",    "BREAKWINDOW_ISPY",
                                  "BREAKWINDOW_FIRSTHINT",  "BREAKWINDOW_SECONDHINT", "BREAKWINDOW_MIRROR",
                                  "MCS_EXAM_CLUE_2",        "MCS_EXAM_CLUE_3",        "MCS_EXAM_CLUE_4"};

// Limit 5 s; the gas one puff a cell of 200 x 200 (5 x 4 cells); WIN1 pulses, WIN2 has no
// section of its own.
constexpr const char* kExt = "[TIMER]\nLimit=5\n[WIN1]\nradius=150\npause=2\nstart=1\nspeed=0.5\n"
                             "[AUTOFRAME]\nframe=200 200\ncount=1\n";

// The case's items_ext.ini: the items that go onto the cursor or into the inventory.
std::string QuestItems() {
  std::string ext;
  for (const Spot& spot : kSpots)
    if (spot.quest)
      ext += std::string("[") + spot.name + "]\nIsQuestItem=" + spot.quest + "\n";
  return ext;
}

test::PuzzleFiles MotelFiles(bool withClearPoint = true) {
  test::PuzzleFiles files;
  files.className = "MotelCrimeScene";
  files.roomIni = "RoomSize=845 768\n";
  for (const Spot& spot : kSpots) {
    if (!withClearPoint && std::string(spot.name) == "CLEARPOINT")
      continue;
    std::string object = spot.name;
    for (char& c : object)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    files.layouts += a_format("@%s {X=%d, Y=%d, Width=%d, Height=%d}\n", object.c_str(), spot.x, spot.y, spot.w, spot.h);
    files.items += std::string("[") + spot.name + "]\nObject=" + object + (spot.visible ? "\n" : "\nVisible=0\n") +
                   "DiffLevel=3\n" + spot.extra;
  }
  for (const char* key : kTexts)
    files.texts += std::string(key) + " = \"" + key + "\"\n";
  return files;
}

class CMotelCrimeSceneTest : public test::PuzzleRoomFixture {
protected:
  CMotelCrimeScene& build(const std::string& ext = kExt, bool withClearPoint = true, bool started = true) {
    writePuzzle(kRoom, MotelFiles(withClearPoint));
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini", ext);
    dir.write(std::string(kCase) + "/" + kRoom + "/items_ext.ini", QuestItems());
    const std::string data = std::string("GameData/_Locations/Puzzles/") + kRoom + "/";
    dir.write(data + "Images/par.tga", test::makeTga(8, 8, [](int, int) { return 0xFFFFFFFFu; }));
    dir.write(data + "Images/_images.list", "par.tga 8888 8888\n");
    // Long enough to be still playing when a check looks.
    writeSound(data + "Sounds/gas_hiss.wav", 22050 * 8);
    writeSound(data + "Sounds/window_break.wav", 22050 * 8);
    dir.write(data + "Sounds/_sounds.list", "gas_hiss.wav {Volume = 1}\nwindow_break.wav {Volume = 1}\n");
    seeded(7);
    CMotelCrimeScene& room = play<CMotelCrimeScene>({kRoom});
    room.SetPosition({179.f, 0.f}, nullptr);
    if (started)
      item(room, "START_PUZZLE")->SetVisible(true);
    return room;
  }
  static CSpyItem* item(CRoomBase& room, const std::string& name) { return room.GetItemManager().GetItem(name); }
  static bool shown(CRoomBase& room, const std::string& name) { return item(room, name)->IsVisible(); }
  std::string message() { return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : ""; }
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
  static aSound* sound(CMotelCrimeScene& room, const char* name) { return room.GetSound(name); }
  // The item taken onto the cursor and clicked down at the point.
  void carry(CMotelCrimeScene& room, const std::string& name, int x, int y) {
    ASSERT_TRUE(room.PickItemOnCursor(item(room, name))) << name;
    clickAt(room, x, y);
  }
  void carryToWindow(CMotelCrimeScene& room, const std::string& name) { carry(room, name, 179 + 675, 200); }
  // Frames until the gas has gone and its message shows; false after a minute.
  bool clear(CMotelCrimeScene& room) {
    for (int frame = 0; frame < 1200 && room.GetPhase() != CMotelCrimeScene::kCleared; ++frame)
      this->frame(room, 0.05f);
    return room.GetPhase() == CMotelCrimeScene::kCleared;
  }
  // Once the window is broken: the gas cleared, its message read: the search runs.
  void search(CMotelCrimeScene& room) {
    ASSERT_TRUE(clear(room));
    closeMessage();
    frame(room, 0.f);
    ASSERT_TRUE(room.IsISpyStarted());
  }
};

TEST_F(CMotelCrimeSceneTest, TheSettingsBuildTheTimerTheGasAndItsZones) {
  CMotelCrimeScene& room = build();
  EXPECT_EQ(room.GetTimeLimit(), 5.f);
  const cCurveSprites& swarm = room.GetSwarm();
  // 845 x 768 in cells of 200: 5 columns, 4 rows, one puff each.
  EXPECT_EQ(swarm.GetSprites().size(), 20u);
  ASSERT_EQ(swarm.GetZones().size(), 2u);
  const cCurveSprites::SZone& pulsing = swarm.GetZones()[0];
  EXPECT_EQ(pulsing.configuredX, 100.f);
  EXPECT_EQ(pulsing.configuredRadius, 150.f);
  EXPECT_EQ(pulsing.configuredStart, 1.f);
  EXPECT_EQ(pulsing.configuredSpeed, 0.5f);
  EXPECT_FALSE(pulsing.members.empty());
  const cCurveSprites::SZone& bare = swarm.GetZones()[1];
  EXPECT_EQ(bare.configuredX, 400.f);
  EXPECT_EQ(bare.configuredRadius + bare.configuredPause + bare.configuredStart + bare.configuredSpeed, 0.f);
  EXPECT_EQ(swarm.GetClearX(), 179.f + 700.f);
  EXPECT_EQ(swarm.GetClearY(), 150.f);
  EXPECT_EQ(swarm.GetSprites()[0].image, resources->GetImageManager().GetImage("par", kRoom));
  EXPECT_EQ(swarm.GetSprites()[0].x, swarm.GetSprites()[0].startX + 179.f);
  EXPECT_TRUE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_EQ(room.GetSeconds(), 15);
  EXPECT_TRUE(log.contains("CMotelCrimeScene::Enter(). Room 'Motel': entered in the gas"));
  EXPECT_TRUE(complaintsAbout({kRoom, "Motel"}).empty());
}

TEST_F(CMotelCrimeSceneTest, WithoutItsSectionsTheRoomTakesTheDefaultsAndHasNoGas) {
  CMotelCrimeScene& room = build("", false);
  EXPECT_EQ(room.GetTimeLimit(), 10.f);
  EXPECT_TRUE(room.GetSwarm().GetSprites().empty());
  // Without CLEARPOINT the gas would leave through the middle of its area.
  EXPECT_EQ(room.GetSwarm().GetClearX(), 179.f + 422.5f);
  EXPECT_EQ(room.GetSwarm().GetClearY(), 384.f);
  EXPECT_FALSE(log.contains("cCurveSprites::Build()"));
}

TEST_F(CMotelCrimeSceneTest, AGasCellBelowOnePixelIsLoggedAndTheBreakClearsAtOnce) {
  CMotelCrimeScene& room = build("[AUTOFRAME]\nframe=0 48\ncount=2\n");
  EXPECT_TRUE(room.GetSwarm().GetSprites().empty());
  EXPECT_TRUE(log.contains("below one pixel"));
  run(room, 1.f);
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kGas) << "no gas is not cleared gas";
  carryToWindow(room, "TABLE");
  frame(room, 0.f);
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kCleared);
  EXPECT_EQ(message(), "BREAKWINDOW_CLEARED");
}

TEST_F(CMotelCrimeSceneTest, TheTimerRunsOnlyInPlayWithTheStartShown) {
  CMotelCrimeScene& room = build(kExt, true, false);
  run(room, 2.f);
  EXPECT_EQ(room.GetElapsed(), 0.f);
  EXPECT_FALSE(room.IsPuzzleSeen());
  item(room, "START_PUZZLE")->SetVisible(true);
  frame(room, 1.f, true);
  EXPECT_EQ(room.GetElapsed(), 0.f);
  EXPECT_TRUE(room.IsPuzzleSeen()) << "seen even behind a dialog";
  frame(room, 0.5f);
  EXPECT_EQ(room.GetElapsed(), 0.5f);
  EXPECT_EQ(room.GetSeconds(), 4);
  EXPECT_EQ(room.GetMinutes(), 0);
}

TEST_F(CMotelCrimeSceneTest, TheRoomDarkensInTheLastSecondsAndTheTimeOutRepeatsEveryFrame) {
  CMotelCrimeScene& room = build();
  run(room, 1.5f, 0.5f);
  EXPECT_FALSE(room.IsWarning());
  EXPECT_EQ(room.GetDarkness(), 0.f);
  frame(room, 0.5f); // 3 s left
  EXPECT_TRUE(room.IsWarning());
  EXPECT_FLOAT_EQ(room.GetDarkness(), 0.15f);
  EXPECT_TRUE(log.contains("CMotelCrimeScene::Update(). Room 'Motel': air for 3 seconds more"));
  run(room, 3.f, 0.5f); // 5 s: at the limit, not past it
  EXPECT_NEAR(room.GetDarkness(), 1.05f, 1e-5);
  EXPECT_FALSE(shown(room, "TRYAGAIN"));
  frame(room, 0.5f);
  EXPECT_TRUE(shown(room, "TRYAGAIN"));
  EXPECT_NEAR(room.GetDarkness(), 1.05f, 1e-5) << "the time-out stops the darkening";
  EXPECT_TRUE(log.contains("the gas has won"));
  EXPECT_FALSE(sound(room, "gas_hiss")->IsPlaying());
  // Every frame until the retry: the card comes back and the hiss stops again.
  item(room, "TRYAGAIN")->SetVisible(false);
  sound(room, "gas_hiss")->Play(true, false);
  frame(room, 0.1f);
  EXPECT_TRUE(shown(room, "TRYAGAIN"));
  EXPECT_FALSE(sound(room, "gas_hiss")->IsPlaying());
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kGas);
  // The table still breaks the window, and the card goes with it: taken in the clearing it
  // would have brought back gas that never clears.
  carryToWindow(room, "TABLE");
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kClearing);
  EXPECT_FALSE(shown(room, "TRYAGAIN"));
  EXPECT_TRUE(clear(room));
}

TEST_F(CMotelCrimeSceneTest, TakingTheRetryCardStartsTheGasAgain) {
  CMotelCrimeScene& room = build();
  run(room, 5.5f, 0.5f);
  ASSERT_TRUE(shown(room, "TRYAGAIN"));
  const cCurveSprites::SSprite& puff = room.GetSwarm().GetSprites()[3];
  ASSERT_TRUE(room.PickItem(item(room, "TRYAGAIN"), false));
  ASSERT_EQ(room.GetState(), CRoomBase::kPickWaits);
  room.PutPickedItemToInventory();
  EXPECT_EQ(room.GetState(), CRoomBase::kActive);
  EXPECT_FALSE(shown(room, "TRYAGAIN"));
  EXPECT_FALSE(item(room, "TRYAGAIN")->IsInInventory());
  EXPECT_FALSE(personage().GetInventory().HasItem("TRYAGAIN"));
  EXPECT_EQ(room.GetElapsed(), 0.f);
  EXPECT_EQ(room.GetSeconds(), 15);
  EXPECT_FALSE(room.IsWarning());
  EXPECT_EQ(room.GetDarkness(), 0.f);
  EXPECT_EQ(puff.angle, puff.baseAngle);
  EXPECT_TRUE(sound(room, "gas_hiss")->IsPlaying());
  frame(room, 0.5f);
  EXPECT_FALSE(shown(room, "TRYAGAIN"));
  EXPECT_EQ(room.GetElapsed(), 0.5f);
  // Taken by a click the card is disabled while it fades; the next time-out must be able to
  // offer it again.
  run(room, 5.f, 0.5f);
  ASSERT_TRUE(shown(room, "TRYAGAIN"));
  ASSERT_TRUE(room.PickItem(item(room, "TRYAGAIN"), true));
  for (int frames = 0; frames < 100 && room.GetState() != CRoomBase::kPickWaits; ++frames)
    frame(room, 0.05f);
  ASSERT_EQ(room.GetState(), CRoomBase::kPickWaits);
  room.PutPickedItemToInventory();
  EXPECT_FALSE(item(room, "TRYAGAIN")->IsLocked());
  EXPECT_EQ(room.GetElapsed(), 0.f);
}

TEST_F(CMotelCrimeSceneTest, CarriedThingsBreakTheWindowOnlyAsTheTableAndElseGoHome) {
  struct Case {
    const char* carried;
    bool toWindow;
    const char* message;
  };
  const Case cases[] = {{"TUFLI", true, "BREAKWINDOW_TUFLI"},
                        {"PHONE", true, "BREAKWINDOW_TUFLI"},
                        {"PHONE", false, ""},
                        {"TABLE", false, ""}};
  CMotelCrimeScene& room = build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.carried) + (c.toWindow ? " to the window" : " to the floor"));
    CSpyItem* carried = item(room, c.carried);
    carried->SetPosition({carried->GetPosition().x + 5.f, carried->GetPosition().y}, false);
    if (c.toWindow)
      carryToWindow(room, c.carried);
    else
      carry(room, c.carried, kFloorX, kFloorY);
    EXPECT_EQ(room.GetPickedItem(), nullptr);
    EXPECT_TRUE(carried->IsVisible());
    EXPECT_EQ(carried->GetPosition().x, carried->GetInitialPosition().x + 179.f);
    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(log.contains(std::string("Room 'Motel': ") + c.carried + " bounces off the window"), c.toWindow);
    EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kGas);
    closeMessage();
    log.clear();
  }
  sound(room, "gas_hiss")->Play(true, false);
  carryToWindow(room, "TABLE");
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kClearing);
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_FALSE(shown(room, "TABLE"));
  EXPECT_TRUE(room.GetSwarm().IsClearing());
  for (const char* name : {"F_WINDOW", "F_DESK_PAD", "F_RADIATOR"})
    EXPECT_FALSE(shown(room, name)) << name;
  for (const char* name : {"BROKGLASS", "ZERKALOBROKEN", "SKATERC"})
    EXPECT_TRUE(shown(room, name)) << name;
  EXPECT_TRUE(item(room, "TUFLI")->IsDisabled());
  EXPECT_TRUE(item(room, "PHONE")->IsDisabled());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(sound(room, "gas_hiss")->IsPlaying());
  EXPECT_TRUE(sound(room, "window_break")->IsPlaying());
}

TEST_F(CMotelCrimeSceneTest, InTheGasFurnitureRemarksAndTheSkateIsKickedAway) {
  CMotelCrimeScene& room = build();
  click(room, "MIRROR");
  EXPECT_EQ(message(), "BREAKWINDOW_MIRROR");
  closeMessage();
  click(room, "SKATERC");
  EXPECT_FALSE(shown(room, "SKATERC"));
  EXPECT_EQ(message(), "");
  // Without the start nothing of it: the base room's click.
  item(room, "START_PUZZLE")->SetVisible(false);
  click(room, "MIRROR");
  EXPECT_EQ(message(), "");
}

TEST_F(CMotelCrimeSceneTest, AfterTheClearingTheSearchBeginsAndEachClueIsExaminedOnce) {
  CMotelCrimeScene& room = build();
  carryToWindow(room, "TABLE");
  ASSERT_TRUE(clear(room));
  EXPECT_EQ(message(), "BREAKWINDOW_CLEARED");
  frame(room, 0.1f);
  EXPECT_FALSE(room.IsISpyStarted()) << "not while the message shows";
  closeMessage();
  frame(room, 0.f);
  EXPECT_TRUE(room.IsISpyStarted());
  EXPECT_TRUE(shown(room, "DEP_ISPY"));
  EXPECT_EQ(message(), "BREAKWINDOW_ISPY");
  EXPECT_TRUE(log.contains("CMotelCrimeScene::Update(). Room 'Motel': the search begins"));
  EXPECT_FALSE(room.IsSwarmSaved());
  closeMessage();

  // The sparkling companion may lie over its clue: a click on it examines the clue too.
  const struct {
    const char* clue;
    const char* clicked;
    const char* reward;
    const char* message;
    int number;
  } clues[] = {{"IZOLENTA", "IZOLENTA", "CLUE_2", "MCS_EXAM_CLUE_2", 2},
               {"SHEM", "SHEM_F", "CLUE_3", "MCS_EXAM_CLUE_3", 3},
               {"F_BED_CLUE", "F_BED_CLUE_F", "CLUE_4", "MCS_EXAM_CLUE_4", 4}};
  for (const auto& c : clues) {
    SCOPED_TRACE(c.clicked);
    click(room, c.clicked);
    EXPECT_EQ(message(), c.message);
    EXPECT_TRUE(room.IsClueExamined(c.number));
    EXPECT_TRUE(log.contains(std::string("Room 'Motel': ") + c.clue + " examined, " + c.reward + " given"));
    EXPECT_FALSE(item(room, std::string(c.clue) + "_F")->IsMagicStarsShown());
    EXPECT_TRUE(item(room, c.reward)->IsDisabled()) << "being picked";
    closeMessage();
    run(room, 2.f);
    if (room.GetState() == CRoomBase::kPickWaits)
      room.PutPickedItemToInventory();
    EXPECT_TRUE(personage().GetInventory().HasItem(c.reward));
  }
  EXPECT_FALSE(shown(room, "F_BED_CLUE"));
  // A second click only reaches the base room.
  click(room, "SHEM");
  EXPECT_EQ(message(), "");
}

TEST_F(CMotelCrimeSceneTest, TheCluesNotYetExaminedLeadTheHintsOfTheSearch) {
  CMotelCrimeScene& room = build();
  carryToWindow(room, "TABLE");
  search(room);
  for (const char* clue : {"IZOLENTA", "F_BED_CLUE"}) {
    click(room, clue);
    closeMessage();
  }
  room.UpdateHintLists();
  room.ShowHint();
  EXPECT_EQ(room.GetHintedNames(), std::set<std::string>{"SHEM"});
}

TEST_F(CMotelCrimeSceneTest, HintsInTheGasAreRemarksThatGiveTheHintBack) {
  CMotelCrimeScene& room = build();
  CDialogSpyGamePanel& panel = dialogs.GetGamePanel();
  panel.SetHintsCount(2);
  room.ShowHint();
  EXPECT_EQ(message(), "BREAKWINDOW_FIRSTHINT");
  EXPECT_EQ(panel.GetHintsCount(), 3);
  closeMessage();
  room.ShowHint();
  EXPECT_EQ(message(), "BREAKWINDOW_SECONDHINT");
  EXPECT_EQ(panel.GetHintsCount(), 4);
  EXPECT_TRUE(room.IsFirstHintGiven());
}

TEST_F(CMotelCrimeSceneTest, SolveBreaksTheWindowWithoutTheTableAndLaterIsTheBaseRooms) {
  CMotelCrimeScene& room = build();
  room.Solve();
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kClearing);
  for (const char* name : {"SKATERC", "TABLE", "F_WINDOW", "F_DESK_PAD", "F_RADIATOR"})
    EXPECT_FALSE(shown(room, name)) << name;
  EXPECT_TRUE(shown(room, "BROKGLASS"));
  EXPECT_TRUE(item(room, "TUFLI")->IsDisabled());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_EQ(room.GetSolveCount(), 0) << "the break is not the base's solve";
  EXPECT_FALSE(room.IsPuzzleSeen()) << "seen again at the next update";
  room.Solve();
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kClearing);
  ASSERT_TRUE(clear(room));
  room.GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  room.Solve();
  EXPECT_EQ(room.GetSolveCount(), 1);
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
}

// Confirmed while the personage's first words stand, before the event that starts the gas
// has shown "START_PUZZLE", a solve still breaks the window, and the air clears by itself;
// the start shown later brings no gas back.
TEST_F(CMotelCrimeSceneTest, ASolveBeforeTheGasHasStartedBreaksTheWindowAndTheAirClears) {
  CMotelCrimeScene& room = build(kExt, true, false);
  room.Solve();
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kClearing);
  EXPECT_TRUE(shown(room, "BROKGLASS"));
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(sound(room, "gas_hiss")->IsPlaying());
  ASSERT_TRUE(clear(room)) << "the gas waits for a start that the solve made needless";
  EXPECT_EQ(message(), "BREAKWINDOW_CLEARED");
  closeMessage();
  frame(room, 0.f);
  EXPECT_TRUE(room.IsISpyStarted());
  closeMessage();
  click(room, "SHEM");
  EXPECT_TRUE(room.IsClueExamined(3)) << "the search runs without the start";
  closeMessage();
  item(room, "START_PUZZLE")->SetVisible(true);
  run(room, 10.f);
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kCleared);
  EXPECT_FALSE(shown(room, "TRYAGAIN"));
}

TEST_F(CMotelCrimeSceneTest, TheDarknessAndTheGasAreDrawnOverTheRoom) {
  CMotelCrimeScene& room = build("[TIMER]\nLimit=5\n[AUTOFRAME]\nframe=845 768\ncount=1\n");
  const cCurveSprites::SSprite& puff = room.GetSwarm().GetSprites().at(0);
  const int x = static_cast<int>(puff.x), y = static_cast<int>(puff.y);
  const auto grey = [&](const std::vector<std::uint32_t>& pixels) { return static_cast<int>(pixelAt(pixels, x, y) & 0xFF); };
  const int lit = grey(drawRoom(room));
  EXPECT_GT(lit, 80);
  run(room, 2.5f, 0.5f); // one second of darkening
  ASSERT_FLOAT_EQ(room.GetDarkness(), 0.3f);
  const int expected = static_cast<int>(static_cast<float>(grey(drawRoom(room))));
  EXPECT_NEAR(expected, lit * 0.7f, 4) << "the puff under 30 per cent black";
  carryToWindow(room, "TABLE");
  ASSERT_TRUE(clear(room));
  room.SetPosition(room.GetPosition(), nullptr); // the gas would stand again if it were drawn
  EXPECT_EQ(grey(drawRoom(room)), 0);
}

TEST_F(CMotelCrimeSceneTest, TheRecordRoundTripsInEveryPhaseAndACutOneChangesNothing) {
  // The records of the gas darkening, of the clearing and of the search with one clue
  // examined, each with the size of the room's own part; a fresh build of the room (which
  // takes over the sounds) checks them all.
  CMotelCrimeScene& room = build();
  std::vector<std::pair<std::vector<std::uint8_t>, std::size_t>> records;
  const auto keep = [&] { records.emplace_back(save(room), ownPayload(room).size()); };
  run(room, 4.5f, 0.5f);
  ASSERT_TRUE(room.IsWarning());
  keep();
  carryToWindow(room, "TABLE");
  run(room, 0.5f, 0.1f);
  ASSERT_EQ(room.GetPhase(), CMotelCrimeScene::kClearing);
  keep();
  search(room);
  click(room, "SHEM");
  closeMessage();
  room.ShowHint();
  keep();

  auto& fresh = dynamic_cast<CMotelCrimeScene&>(*rebuild({kRoom}).GetRoom(kRoom));
  fresh.Reset();
  // Loading re-enters the room, which starts the hiss in the gas: the sounds are silenced
  // before the room's own part is compared.
  const auto quiet = [&] {
    for (const char* name : {"gas_hiss", "window_break"})
      sound(fresh, name)->Stop();
  };
  for (const auto& [bytes, own] : records) {
    for (std::size_t cut = bytes.size() - own; cut < bytes.size(); ++cut) {
      quiet();
      const std::vector<std::uint8_t> before = ownPayload(fresh);
      EXPECT_FALSE(load(fresh, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut))))
          << "cut at " << cut;
      quiet();
      ASSERT_EQ(ownPayload(fresh), before) << "cut at " << cut;
    }
    EXPECT_TRUE(load(fresh, bytes));
    EXPECT_EQ(save(fresh), bytes);
  }
  EXPECT_EQ(fresh.GetPhase(), CMotelCrimeScene::kCleared);
  EXPECT_TRUE(fresh.IsClueExamined(3));
  EXPECT_FALSE(fresh.IsClueExamined(2));
  EXPECT_FALSE(fresh.IsSwarmSaved());

  // A phase outside 0..2 fails the record.
  std::vector<std::uint8_t> bad = records.back().first;
  bad[bad.size() - records.back().second] = 3;
  quiet();
  const std::vector<std::uint8_t> before = ownPayload(fresh);
  EXPECT_FALSE(load(fresh, bad));
  quiet();
  EXPECT_EQ(ownPayload(fresh), before);
}

} // namespace

// The law archives on a small room of its own files: a hall of 2 x 2 cells of 100 pixels
// (track entries 100, 150, 200, 250, 300 both ways) shown whole in a 400 x 400 display at the
// screen's corner, the rover starting at (100, 300); cells "1950 1964" above "1972 1987".
// Finding years by keys and clicks, the task key, the warning and its restart, the inset,
// hints, Solve and the record.
#include "game/SpyGame/Rooms/Puzzles/CLawArchives.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"
#include "game/SpyGame/aObjFactory.h"
#include "gui/StaticText.h"
#include "kernel/aSound.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kRoom = "Archives";
const char* const kViews[] = {"LEFT", "FORWARD", "RIGHT", "BACK"};

struct ArchivesOptions {
  std::string targetYears = "1972 1987";
  int otherPlatforms = 0;
  std::string solvingSpeed = "400";
  // The speeds and stop times of the field.
  std::string speeds = "PlatformSpeed=100\nOtherPlatformSpeed=50\nMinStopTime=100\nMaxStopTime=100\n";
  // The floor tile a picture of kFloorColour, so that the hall shows in the window.
  bool floorPicture = false;
};

constexpr std::uint32_t kFloorColour = 0xFF00FF00;

test::PuzzleFiles ArchivesFiles(const ArchivesOptions& options) {
  test::PuzzleFiles files;
  files.className = "LawArchives";
  files.roomIni = "RoomSize=845 768\n[ArchivesArea]\n" + options.speeds +
                  "Rows=2\nCols=2\nDisplayRect=0 0 400 400\nPlatformSpeedSolving=" + options.solvingSpeed +
                  "\nOtherPlatformsNumber=" + std::to_string(options.otherPlatforms) + "\n";
  for (const char* prefix : {"Platform", "OtherPlatform"})
    for (const char* view : {"Left", "Forward", "Right", "Back"})
      files.roomIni += std::string(prefix) + view + "Point=10 10\n";
  files.layouts =
      std::string("@background {X=0, Y=0, Width=845, Height=768}\n"
                  "@wall_up_left {X=0, Y=0, Width=100, Height=100}\n") +
      (options.floorPicture ? "floor {X=0, Y=0, Image=FLOOR}\n" : "@floor {X=0, Y=0, Width=100, Height=100}\n") +
      "@first_inset {X=450, Y=100, Width=100, Height=100}\n"
      "@#n_warning {X=500, Y=500, Width=100, Height=50}\n"
      "@year1972_found {X=450, Y=300, Width=50, Height=50}\n"
      "@year1987_found {X=550, Y=300, Width=50, Height=50}\n";
  files.items = "[BACKGROUND]\nObject=background\n[WALL_UP_LEFT]\nObject=wall_up_left\nVisible=0\n"
                "[FLOOR]\nObject=floor\nVisible=0\n"
                "[FIRST_INSET]\nObject=first_inset\nVisible=0\n[#N_WARNING]\nObject=#n_warning\nVisible=0\n"
                "[YEAR1972_FOUND]\nObject=year1972_found\nVisible=0\n"
                "[YEAR1987_FOUND]\nObject=year1987_found\nVisible=0\n";
  for (const char* prefix : {"#N_PLATFORM_", "#N_OTHERPLATFORM_"})
    for (const char* view : kViews)
      for (const std::string& name : {std::string(prefix) + view, std::string(prefix) + "VIEW_" + view}) {
        const std::string object = a_toLower(name);
        files.layouts += "@" + object + " {X=0, Y=0, Width=20, Height=20}\n";
        files.items += "[" + name + "]\nObject=" + object + "\nVisible=0\n";
      }
  files.texts = "Cells1 = \"1950 1964\"\nCells2 = \"1972 1987\"\nHint = \"Mind the other platforms\"\n"
                "firstMessage = \"Find the dockets\"\ntask = \"Find two years\"\ntask1 = \"One found\"\n";
  if (!options.targetYears.empty())
    files.texts += "TargetYears = \"" + options.targetYears + "\"\n";
  return files;
}

class CLawArchivesTest : public test::PuzzleRoomFixture {
protected:
  CLawArchives& build(const ArchivesOptions& options = {}) {
    addBlockFont("arialnarrow20", 6, 10);
    if (options.floorPicture) {
      const std::string images = std::string("GameData/_Locations/Puzzles/") + kRoom + "/Images/";
      dir.write(images + "floor.tga", test::makeTga(100, 100, [](int, int) { return kFloorColour; }));
      dir.write(images + "_images.list", "floor.tga 8888 8888\n");
    }
    writePuzzle(kRoom, ArchivesFiles(options));
    // The case makes the inset and the warning quest items that Maren takes, so that a click
    // picks them.
    const std::string folder = std::string(kCase) + "/" + kRoom + "/";
    dir.write(folder + "items_ext.ini", "[FIRST_INSET]\nIsQuestItem=Inventory\n[#N_WARNING]\nIsQuestItem=Inventory\n");
    dir.write(folder + kPersonage + ".ai", "[FIRST_INSET]\nUseTo=NONE\n[#N_WARNING]\nUseTo=NONE\n");
    std::string sounds;
    for (const char* sound : {"rover_found_needed", "rover_stop"}) {
      writeSound(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/" + sound + ".wav", 22050 * 4);
      sounds += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/_sounds.list", sounds);
    CLawArchives& room = play<CLawArchives>({kRoom});
    personages.LoadRoomAiDataForAll("data:" + folder, kRoom);
    personage().Reset(); // the file's settings in force
    personage().refused = {"FIRST_INSET", "#N_WARNING"};
    return room;
  }
  static CArchivesArea::SPlatform& rover(CLawArchives& room) { return room.GetArea()->GetPlatforms().front(); }
  static std::pair<float, float> at(const CArchivesArea::SPlatform& platform) { return {platform.x, platform.y}; }
  // Frames of 0.1 s with the key held (0: none).
  void hold(CLawArchives& room, std::uint8_t key, int count) {
    if (key)
      source.setKey(key, true);
    for (int i = 0; i < count; ++i)
      frame(room, 0.1f);
    if (key)
      source.setKey(key, false);
  }
  // A left click at the screen point, then frames until the rover stands.
  void clickAt(CLawArchives& room, int x, int y) {
    input->setMousePos(x, y);
    source.setButton(0, true);
    frame(room, 0.1f);
    source.setButton(0, false);
    for (int i = 0; i < 50 && (rover(room).speed > 0.f || !rover(room).route.empty()); ++i)
      frame(room, 0.1f);
  }
  // A click on the item, and its pick finished.
  void pick(CLawArchives& room, const char* name) {
    click(room, name);
    for (int i = 0; i < 40 && room.GetItem(name)->IsVisible(); ++i)
      frame(room, 0.1f);
    if (room.GetState() == CRoomBase::kPickWaits)
      room.PutPickedItemToInventory();
  }
  // Frames until the puzzle is done (at most the given number).
  int runUntilDone(CLawArchives& room, int most) {
    int count = 0;
    for (; count < most && !room.IsDone(); ++count)
      frame(room, 0.1f);
    return count;
  }
  std::string roomTaskOfPersonage() { return personage().GetRoomInfos().at(kRoom).roomTask; }
};

TEST_F(CLawArchivesTest, ReadsItsCellsAndTargetsAndShowsTheInsetOnTheFirstFrame) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("LawArchives"));
  CLawArchives& room = build();
  EXPECT_EQ(room.GetClassName(), "LawArchives");
  EXPECT_EQ(room.GetCells(), (std::vector<std::vector<std::u16string>>{{u"1950", u"1964"}, {u"1972", u"1987"}}));
  EXPECT_EQ(room.GetTasks(), (std::vector<std::u16string>{u"1972", u"1987"}));
  EXPECT_EQ(room.FindCell(u"1987"), std::make_pair(1, 1));
  EXPECT_EQ(room.FindCell(u"2001"), std::make_pair(-1, -1));
  EXPECT_FLOAT_EQ(room.GetSolvingSpeed(), 400.f);
  EXPECT_TRUE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_TRUE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_EQ(at(rover(room)), std::make_pair(100.f, 300.f));

  EXPECT_FALSE(room.GetItem("FIRST_INSET")->IsVisible());
  frame(room, 0.1f);
  EXPECT_TRUE(room.GetItem("FIRST_INSET")->IsVisible());
  pick(room, "FIRST_INSET");
  EXPECT_FALSE(room.GetItem("FIRST_INSET")->IsVisible());
  EXPECT_FALSE(room.GetItem("FIRST_INSET")->IsInInventory());
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown()) << "the first message";
  EXPECT_TRUE(log.contains("CLawArchives: the first inset is picked."));
  EXPECT_EQ(room.GetState(), CRoomBase::kActive);
  frame(room, 0.1f);
  EXPECT_TRUE(room.GetArea()->IsStopped()) << "under the message";
  EXPECT_FALSE(room.GetItem("FIRST_INSET")->IsVisible()) << "shown once";
  // None of the room's own (the test investigation round it may complain of what it lacks).
  for (const std::string& line : complaints())
    EXPECT_EQ(line.find("Archives"), std::string::npos) << line;
}

TEST_F(CLawArchivesTest, AYearListedTwiceGoesOneEntryAFrameAndTheLastFindKeepsTheTaskKey) {
  CLawArchives& room = build({"1972 1972 1987"});
  frame(room, 0.f);
  EXPECT_EQ(room.GetRoomTaskKey(), "task");
  // One step right brings the rover beside 1972 (row 1, column 0).
  hold(room, CLawArchives::kKeyRight, 1);
  hold(room, 0, 5);
  ASSERT_EQ(at(rover(room)), std::make_pair(150.f, 300.f));
  EXPECT_EQ(room.GetCurrentCellText(), u"1972");
  EXPECT_EQ(room.GetTasks(), (std::vector<std::u16string>{u"1987"})) << "one a frame, both gone";
  EXPECT_EQ(room.GetRoomTaskKey(), "task1");
  EXPECT_EQ(roomTaskOfPersonage(), "task1");
  EXPECT_TRUE(room.GetItem("YEAR1972_FOUND")->IsVisible());
  EXPECT_FALSE(room.GetItem("YEAR1987_FOUND")->IsVisible());
  EXPECT_TRUE(room.GetSound("rover_found_needed")->IsPlaying());
  EXPECT_FALSE(room.IsDone());

  // A click below 1987 drives there; the last task leaves the key as it was.
  clickAt(room, 250, 300);
  EXPECT_EQ(at(rover(room)), std::make_pair(250.f, 300.f));
  EXPECT_TRUE(room.GetTasks().empty());
  EXPECT_TRUE(room.IsDone());
  EXPECT_EQ(room.GetRoomTaskKey(), "task1");
  EXPECT_TRUE(room.GetItem("YEAR1987_FOUND")->IsVisible());
  EXPECT_TRUE(room.GetArea()->IsStopped());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(room.HasHints());

  // Done: keys move nothing any more, and the field stays stopped.
  hold(room, CLawArchives::kKeyLeft, 5);
  EXPECT_EQ(at(rover(room)), std::make_pair(250.f, 300.f));
  EXPECT_TRUE(room.GetArea()->IsStopped());
}

TEST_F(CLawArchivesTest, TheIdleHumPlaysWhileTheRoverStandsAtACellOnly) {
  CLawArchives& room = build({"1987"});
  aSound* hum = room.GetSound("rover_stop");
  ASSERT_NE(hum, nullptr);
  frame(room, 0.1f);
  EXPECT_FALSE(hum->IsPlaying()) << "at the start: a crossing, no cell";
  hold(room, CLawArchives::kKeyRight, 1);
  EXPECT_FALSE(hum->IsPlaying()) << "moving";
  hold(room, 0, 5);
  ASSERT_EQ(room.GetCurrentCellText(), u"1972");
  EXPECT_TRUE(hum->IsPlaying());
  hold(room, CLawArchives::kKeyRight, 1);
  EXPECT_FALSE(hum->IsPlaying()) << "stopped as the rover leaves";
}

TEST_F(CLawArchivesTest, TheFindsKeyNamesThePlaceOfTheYearInTheRemainingList) {
  CLawArchives& room = build({"1950 1987 1972"});
  hold(room, CLawArchives::kKeyRight, 1);
  hold(room, 0, 5);
  EXPECT_EQ(room.GetRoomTaskKey(), "task3");
  EXPECT_EQ(roomTaskOfPersonage(), "task3");
  EXPECT_EQ(room.GetTasks(), (std::vector<std::u16string>{u"1950", u"1987"}));
}

// The panel over a window with Maren's notepad: a find changes the title of the room's list at
// once, without the room being entered again.
TEST_F(CLawArchivesTest, TheNotepadsTitleNamesTheYearLeftAsSoonAsOneIsFound) {
  std::unique_ptr<GUI::Widget> bare(widget("SpyGameInterface"));
  gui->GetRoot()->RemoveChild(bare.get());
  addBlockFont("notepad", 6, 10);
  gui->load(dir.write("gui/notepad.agui", "window SpyGameInterface\n{\n  AreaRect 0 0 179 768\n"
                                          "  widget SolveBtnPanel\n  {\n    AreaRect 300 700 100 40\n  }\n"
                                          "  widget PersonagesNotepads\n  {\n    AreaRect 8 268 160 286\n"
                                          "    widget Maren\n    {\n      AreaRect 0 0 160 286\n"
                                          "      statictext text2\n      {\n        AreaRect 34 44 116 18\n"
                                          "        Font notepad\n      }\n    }\n  }\n}\n"));
  CDialogSpyGamePanel& panel = dialogs.GetGamePanel();
  panel.Create();
  panel.SetPersonage(kPersonage);
  CLawArchives& room = build({"1972 1987"});
  const auto* title = dynamic_cast<GUI::StaticText*>(widget("text2"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), u"") << "the fixture's behaviour file names no title";
  hold(room, CLawArchives::kKeyRight, 1);
  hold(room, 0, 5);
  ASSERT_EQ(room.GetRoomTaskKey(), "task1");
  EXPECT_EQ(title->GetText(), u"One found");
}

TEST_F(CLawArchivesTest, ACollisionShowsTheWarningAndItsPickRestartsEveryPlatform) {
  CLawArchives& room = build({"1987", 1});
  frame(room, 0.f);
  ASSERT_EQ(room.GetArea()->GetPlatforms().size(), 2u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CArchivesArea::SPlatform& other = room.GetArea()->GetPlatforms()[1];
    other.x = 200.f;
    other.y = 300.f;
    other.stopTimer = 100.f;
    hold(room, CLawArchives::kKeyRight, 10);
    ASSERT_TRUE(room.GetItem("#N_WARNING")->IsVisible());
    EXPECT_LT(rover(room).x, 200.f);
    // The field runs on until the warning is picked.
    frame(room, 0.1f);
    EXPECT_FALSE(room.GetArea()->IsStopped());

    pick(room, "#N_WARNING");
    EXPECT_FALSE(room.GetItem("#N_WARNING")->IsVisible());
    EXPECT_FALSE(room.GetItem("#N_WARNING")->IsInInventory());
    EXPECT_EQ(room.GetState(), CRoomBase::kActive);
    EXPECT_EQ(at(rover(room)), std::make_pair(100.f, 300.f)) << "back at the start";
    EXPECT_EQ(rover(room).speed, 0.f);
    EXPECT_GT(room.GetArea()->GetPlatforms()[1].stopTimer, 99.f) << "a fresh wait";
  }
  EXPECT_TRUE(personage().GetInventory().GetItems().empty());
}

// Unattended walks through the room wait on these lines: however a run of the rover ends (a
// step's stop, the hall's edge under a held key, a route's end, a platform) it ends in one line.
TEST_F(CLawArchivesTest, EveryRunOfTheRoverEndsInOneLogLineAndFindsHitsAndRestartsAreLogged) {
  CLawArchives& room = build({"1964", 1});
  frame(room, 0.f);
  const auto place = [&room](float x, float y) {
    CArchivesArea::SPlatform& other = room.GetArea()->GetPlatforms()[1];
    other.x = x;
    other.y = y;
    other.stopTimer = 100.f;
  };
  place(300.f, 100.f); // the far corner, off every way below
  log.clear();
  hold(room, CLawArchives::kKeyRight, 1);
  hold(room, 0, 5);
  hold(room, CLawArchives::kKeyRight, 20);
  clickAt(room, 100, 100); // a route of two legs: along the row line, then up the column line
  ASSERT_EQ(at(rover(room)), std::make_pair(100.f, 100.f));
  place(170.f, 100.f);
  hold(room, CLawArchives::kKeyRight, 1);
  for (int i = 0; i < 10 && !room.GetItem("#N_WARNING")->IsVisible(); ++i)
    frame(room, 0.1f);
  ASSERT_TRUE(room.GetItem("#N_WARNING")->IsVisible());
  const std::string bumped = a_format("CArchivesArea: the rover stands at %.0f 100.", rover(room).x);
  // Bumped, the rover would roam as the other platforms do till the warning's pick.
  rover(room).stopTimer = 100.f;
  pick(room, "#N_WARNING");
  clickAt(room, 250, 200);
  ASSERT_TRUE(room.IsDone());

  std::vector<std::string> said;
  for (const std::string& line : log.lines())
    if (line.rfind("CArchivesArea: ", 0) == 0 || line.rfind("CLawArchives: ", 0) == 0)
      said.push_back(line);
  ASSERT_GE(said.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 5),
            (std::vector<std::string>{"CArchivesArea: the rover stands at 150 300.",
                                      "CArchivesArea: the rover stands at 300 300.",
                                      "CArchivesArea: the rover stands at 100 100.", bumped,
                                      "CLawArchives: a platform hit the rover."}));
  const auto afresh = std::find(said.begin() + 5, said.end(), "CLawArchives: the hall starts afresh.");
  EXPECT_NE(afresh, said.end());
  // The last find stops the hall in the frame the rover reaches the cell, maybe before it stands.
  EXPECT_EQ(said.back(), "CLawArchives: 1964 found.");
  EXPECT_EQ(std::count(said.begin(), said.end(), "CLawArchives: 1964 found."), 1);
}

TEST_F(CLawArchivesTest, HintsLastUntilDoneAndDrawTheRouteToTheNearestTarget) {
  CLawArchives& room = build({"1964 1987"});
  frame(room, 0.f);
  EXPECT_TRUE(room.HasHints()) << "no hint list, yet a hint";
  room.ShowHint();
  ASSERT_EQ(dialogs.GetTipManager().GetTips().count(CTipManagerBase::kUserTip), 1u) << "the hint text's balloon";
  EXPECT_EQ(dialogs.GetTipManager().GetTips().at(CTipManagerBase::kUserTip).quarter, -1);
  // 1987's cell is nearer: the point left of it, (200, 250), along the rover's row and up.
  const std::vector<aVector2>& route = room.GetArea()->GetHintRoute();
  ASSERT_FALSE(route.empty());
  for (const aVector2& point : route)
    EXPECT_TRUE(point.y == 300.f || point.x == 200.f) << point.x << ", " << point.y;
  EXPECT_EQ(route.back().x, 200.f);
  EXPECT_GT(route.back().y, 250.f);
  EXPECT_LT(route.back().y, 264.f);
  EXPECT_TRUE(room.HasHints());
}

TEST_F(CLawArchivesTest, SolveDrivesThroughEveryTargetWhateverYearIsFoundFirst) {
  // Found first, 1987 used to stop the drive: the rover stood there and Solve was spent.
  CLawArchives& room = build({"1987 1972 1964", 1});
  room.Solve();
  EXPECT_TRUE(room.IsSolving());
  EXPECT_TRUE(room.GetArea()->IsSolving());
  EXPECT_FLOAT_EQ(room.GetArea()->GetPlatformSpeed(), 400.f);
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  // Keys are ignored while solving.
  source.setKey(CLawArchives::kKeyUp, true);
  const int frames = runUntilDone(room, 200);
  source.setKey(CLawArchives::kKeyUp, false);
  EXPECT_TRUE(room.IsDone()) << "after " << frames << " frames";
  EXPECT_TRUE(room.GetTasks().empty());
  EXPECT_FALSE(room.IsSolving());
  EXPECT_TRUE(room.GetItem("YEAR1972_FOUND")->IsVisible());
  EXPECT_TRUE(room.GetItem("YEAR1987_FOUND")->IsVisible());
  EXPECT_EQ(room.GetCurrentCellText(), u"1964");
}

TEST_F(CLawArchivesTest, SolveWithoutASolvingSpeedDrivesAtTheRoversOwn) {
  CLawArchives& room = build({"1972", 0, "0"});
  room.Solve();
  EXPECT_FLOAT_EQ(room.GetArea()->GetPlatformSpeed(), 100.f);
  runUntilDone(room, 50);
  EXPECT_TRUE(room.IsDone());
}

TEST_F(CLawArchivesTest, MissingTargetYearsAreLoggedAndFinishThePuzzleAtOnce) {
  CLawArchives& room = build({""});
  EXPECT_TRUE(log.contains("TargetYears was not loaded from Archives/room.txt."));
  EXPECT_TRUE(room.GetTasks().empty());
  frame(room, 0.f);
  EXPECT_TRUE(room.IsDone());
  EXPECT_FALSE(room.HasHints());
}

TEST_F(CLawArchivesTest, TheRecordRoundTripsMidDriveAndACutOneChangesNothing) {
  CLawArchives& room = build({"1987 1972", 1});
  room.Solve();
  for (int i = 0; i < 3; ++i)
    frame(room, 0.1f);
  ASSERT_FALSE(rover(room).route.empty()) << "mid-drive";
  hold(room, 0, 0);
  ExpectRoundTrip(room, {kRoom});
  auto& fresh = dynamic_cast<CLawArchives&>(*freshRooms->GetRoom(kRoom));
  EXPECT_TRUE(fresh.IsSolving());
  EXPECT_EQ(fresh.GetTasks(), room.GetTasks());
  EXPECT_EQ(at(fresh.GetArea()->GetPlatforms().front()), at(rover(room)));
  ExpectCutLoadsFail(room, {kRoom});
}

// Speeds, stop times and platform numbers the field cannot run on: each is replaced by a
// playable value with one line naming room.ini's section, the key and what was written, and
// the hall shows in the window and the rover drives; only a key that is left out is "not
// found", which leaves the window black. Either way the save the room writes after driving
// reads back whole.
struct HostileSetting {
  std::string key;
  std::string value; // empty: the key left out
  std::string line;  // after "room.ini [ArchivesArea]: "
};

class CLawArchivesHostileTest : public CLawArchivesTest, public ::testing::WithParamInterface<HostileSetting> {};

TEST_P(CLawArchivesHostileTest, IsReplacedByAPlayableValueAndOnlyAMissingKeyIsNotFound) {
  const HostileSetting& c = GetParam();
  const bool missing = c.value.empty();
  ArchivesOptions options{"1987", 1};
  options.floorPicture = true;
  // Put first, this one counts: the first of a repeated key does.
  options.speeds += "OtherPlatformsNumber=1\n";
  const std::size_t at = options.speeds.find(c.key + "=");
  const std::size_t end = options.speeds.find('\n', at) + 1;
  options.speeds.replace(at, end - at, missing ? "" : c.key + "=" + c.value + "\n");
  CLawArchives& room = build(options);
  if (!missing) {
    EXPECT_TRUE(log.contains("room.ini [ArchivesArea]: " + c.line)) << c.line;
  }
  EXPECT_EQ(log.contains("Archives: " + c.key + " is not found in room.ini file."), missing);
  frame(room, 0.f);
  // The view puts the lowest row line on the window's lower edge: the hall's floor from y 100.
  EXPECT_EQ(pixelAt(drawRoom(room), 50, 250), missing ? 0xFF000000u : kFloorColour);
  hold(room, CLawArchives::kKeyRight, 6);
  hold(room, 0, 20);
  if (!missing) {
    EXPECT_GT(rover(room).x, 100.f) << "the rover drives";
  }
  // Left with a save: Continue reads the room's record whole.
  const std::vector<std::uint8_t> bytes = save(room);
  CRoomBase* fresh = rebuild({kRoom}).GetRoom(kRoom);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(load(*fresh, bytes));
  EXPECT_EQ(save(*fresh), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CLawArchivesHostileTest,
    ::testing::Values(
        HostileSetting{"PlatformSpeed", "nan", "PlatformSpeed = nan is not a number in 1..100000, 160 used"},
        HostileSetting{"PlatformSpeed", "-inf", "PlatformSpeed = -inf is not a number in 1..100000, 160 used"},
        HostileSetting{"PlatformSpeed", "0", "PlatformSpeed = 0 is not a number in 1..100000, 160 used"},
        HostileSetting{"PlatformSpeed", "-1", "PlatformSpeed = -1 is not a number in 1..100000, 160 used"},
        HostileSetting{"PlatformSpeed", "3e38", "PlatformSpeed = 3e38 is not a number in 1..100000, 160 used"},
        HostileSetting{"OtherPlatformSpeed", "inf", "OtherPlatformSpeed = inf is not a number in 0..100000, 90 used"},
        HostileSetting{"OtherPlatformSpeed", "-1", "OtherPlatformSpeed = -1 is not a number in 0..100000, 90 used"},
        HostileSetting{"OtherPlatformsNumber", "-1", "OtherPlatformsNumber = -1 is not a number in 0..32767, 2 used"},
        HostileSetting{"MinStopTime", "nan", "MinStopTime = nan is not a number in 0..86400, 1.5 used"},
        HostileSetting{"MinStopTime", "-1", "MinStopTime = -1 is not a number in 0..86400, 1.5 used"},
        // Left to a playable time on its own side of the other: the other is 100.
        HostileSetting{"MaxStopTime", "1e39", "MaxStopTime = 1e39 is not a number in 0..86400, 100 used"},
        HostileSetting{"PlatformSpeed", "", ""}, HostileSetting{"MinStopTime", "", ""}));

} // namespace

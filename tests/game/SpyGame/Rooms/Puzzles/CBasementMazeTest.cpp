// The basement chase on a small room of its own files: a 20 x 15 grid of 16-pixel cells with
// a block of wall in it, plain areas for the heroine's sixteen poses, the lights, the killer
// pictures and the notes, one vent and at most one rat curve. The darkness and the first
// entry, clicks and arrow keys, the killer's timeline, the steam cycle, the rat and steam
// captures and the retry, the alarm and the winning sequence, the pause under a message,
// Solve, the record, and the faults: a click beyond the grid, a steam pause whose range is
// 0, a room without an item it needs.
#include "game/SpyGame/Rooms/Puzzles/CBasementMaze.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "ovk7/util/PathMapFiles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoom = "Cellar";
constexpr int kCell = 16;
constexpr std::uint8_t kUp = 0xC8, kRight = 0xCD, kDown = 0xD0;

// The grid: the frame is blocked by the map's own rule; '#' a block of wall.
const std::vector<std::string> kGrid = {
    "....................", "....................", "....................", "....#####...........",
    "....#####...........", "....................", "....................", "...........#........",
    "............#.......", "....................", "....................", "....................",
    "....................", "....................", "....................",
};

struct CellarOptions {
  int startX = 2;
  int startY = 10;
  std::string minPause = "5";
  std::string maxPause = "9";
  // A rat curve (room pixels) when not empty.
  std::vector<std::pair<float, float>> ratCurve;
  // The curve files trajectory_0, 1, ... as they are written, in place of ratCurve's.
  std::vector<std::string> curveFiles;
  // An item the room is built without.
  std::string missingItem;
  // The [Alpha] keys.
  std::string alpha = "dark=1\nlight=1\n";
};

std::string Trajectory(const std::vector<std::pair<float, float>>& nodes) {
  std::string block;
  auto put = [&block](const void* value, std::size_t size) { block.append(static_cast<const char*>(value), size); };
  const std::int32_t header[5] = {2, 8, static_cast<std::int32_t>(16 * nodes.size()), 2, 0};
  put(header, sizeof header);
  for (const auto& [x, y] : nodes) {
    const std::int32_t kind = 0;
    const std::uint8_t fixed[4] = {0, 0, 0, 0};
    put(&x, 4);
    put(&y, 4);
    put(&kind, 4);
    put(fixed, 4);
  }
  return block;
}

class CBasementMazeTest : public test::PuzzleRoomFixture {
protected:
  CBasementMaze& build(const CellarOptions& options = {}) {
    test::PuzzleFiles files;
    files.className = "BasementMaze";
    std::string poses;
    for (int pose = 0; pose < 16; ++pose) {
      poses += (pose ? ", MAREN" : "MAREN") + std::to_string(pose);
      files.layouts += a_format("@maren%d {X=0, Y=0, Width=16, Height=32}\n", pose);
    }
    files.roomIni = a_format("RoomSize=336 240\n[Path]\nMapSize=20 15\nCellSize=16\n[Alpha]\n%s"
                             "[Units]\nEnableMouseClickMove=1\nPersStartPos=%d %d\nPersZoom=1\nlightR=1\nPersSpeed=64\n"
                             "PersMarenAni=%s\nMouseZoom=1\nMouseSpeed=60\nMouseAni=RAT\nPersSound=steps\n"
                             "MousedSound=rats\n[VentInfo]\n1=L\nminTimeBetween=%s\nmaxTimeBetween=%s\n",
                             options.alpha.c_str(), options.startX, options.startY, poses.c_str(),
                             options.minPause.c_str(),
                             options.maxPause.c_str());
    files.layouts += "background {X=0, Y=0, Image=BACKGROUND}\n"
                     "@light {X=0, Y=0, Width=64, Height=64}\n@region {X=0, Y=0, Width=64, Height=64}\n"
                     "@alarm {X=256, Y=16, Width=32, Height=32}\n@v1 {X=200, Y=160, Width=16, Height=16}\n"
                     "@rat {X=0, Y=0, Width=8, Height=8}\n@#h_eyes {X=0, Y=0, Width=8, Height=8}\n"
                     "@#h_maren_stop {X=0, Y=0, Width=16, Height=32}\n@#h_killer_stop {X=0, Y=0, Width=16, Height=32}\n"
                     "@#h_arest {X=100, Y=100, Width=40, Height=30}\n@puzzle_complite {X=0, Y=200, Width=60, Height=20}\n";
    std::string ext;
    for (const char* killer : {"#h_ani10i", "#h_ani11i", "#h_ani12i", "#h_ani13i"}) {
      files.layouts += a_format("@%s {X=0, Y=0, Width=16, Height=32}\n", killer);
      ext += "[" + a_toUpper(killer) + "]\nVisible=0\n";
    }
    for (const char* note : {"#n_rats", "#n_steam", "#n_killer"}) {
      files.layouts += a_format("@%s {X=80, Y=80, Width=160, Height=60}\n", note);
      ext += "[" + a_toUpper(note) + "]\nIsQuestItem=Inventory\nVisible=0\n";
    }
    ext += "[#H_MAREN_STOP]\nVisible=0\n[#H_KILLER_STOP]\nVisible=0\n[#H_AREST]\nIsQuestItem=Inventory\nVisible=0\n"
           "[PUZZLE_COMPLITE]\nVisible=0\n";
    if (!options.missingItem.empty()) {
      std::string kept;
      std::vector<std::string> lines;
      a_split(files.layouts, lines, "\n");
      for (const std::string& line : lines)
        if (line.find("@" + a_toLower(options.missingItem) + " ") != 0)
          kept += line + "\n";
      files.layouts = kept;
    }
    files.texts = "FIRST_ENTRY = \"Dark\"\nTURN_LIGHT = \"Lamp\"\nWIN_MSG = \"Bell\"\nWIN_MSG2 = \"Caught\"\n"
                  "HINT0 = \"Walls\"\nHINT1 = \"Hiss\"\nHINT2 = \"Bell\"\n";
    writePuzzle(kRoom, files);
    const std::string data = std::string("GameData/_Locations/Puzzles/") + kRoom + "/";
    writePicture(data + "Images/BACKGROUND.bmp", 336, 240);
    dir.write(data + "Images/_images.list", "BACKGROUND.bmp 8888 8888\n");
    std::string sounds;
    for (const char* sound : {"steps", "rats", "basement_warning", "basement_steam", "basement_pers_caught",
                              "basement_door_close", "basement_alarm", "basement_retry_message"}) {
      writeSound(data + "Sounds/" + sound + ".wav", 22050 * 8);
      sounds += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(data + "Sounds/_sounds.list", sounds);
    dir.write(data + CBasementMaze::kPathMapFile,
              test::pathMapBlock(test::pathMapContent(20, 15, 4, 15, test::gridCells(kGrid, 4, 15))));
    if (!options.ratCurve.empty())
      dir.write(data + "Curves/trajectory_0.data", Trajectory(options.ratCurve));
    for (std::size_t index = 0; index < options.curveFiles.size(); ++index)
      dir.write(data + a_format(CBasementMaze::kCurveFileFormat, static_cast<unsigned>(index)),
                options.curveFiles[index]);
    if (!options.missingItem.empty()) {
      const std::string section = "[" + options.missingItem + "]";
      const std::size_t at = ext.find(section);
      if (at != std::string::npos)
        ext.erase(at, ext.find('[', at + 1) - at);
    }
    dir.write(std::string(kCase) + "/" + kRoom + "/items_ext.ini", ext);
    return play<CBasementMaze>({kRoom});
  }

  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
  std::string messageKey() const {
    return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : std::string();
  }
  // Built, both opening messages closed: the run is under way.
  CBasementMaze& playing(const CellarOptions& options = {}) {
    CBasementMaze& room = build(options);
    closeMessage();
    frame(room, 0.f);
    closeMessage();
    frame(room, 0.f);
    return room;
  }
  static std::pair<int, int> cell(const CBasementMaze& room) {
    int x = -1, y = -1;
    room.GetHeroine().GetCell(x, y);
    return {x, y};
  }
  void clickAt(CBasementMaze& room, int x, int y) {
    input->setMousePos(x, y);
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
    frame(room, 0.f);
  }
  void clickCell(CBasementMaze& room, int x, int y) { clickAt(room, x * kCell + kCell / 2, y * kCell + kCell / 2); }
  // Frames until she stands again (at most the seconds given).
  void walkOut(CBasementMaze& room, float seconds = 10.f) {
    for (float t = 0.f; t < seconds && room.GetHeroine().GetState() == CBasementWalker::kWalking; t += 0.1f)
      frame(room, 0.1f);
  }
  // Picks the item as a click would, the pick animation run out, then hands it over.
  void pick(CBasementMaze& room, const std::string& name) {
    CSpyItem* item = room.GetItem(name);
    ASSERT_TRUE(item && item->IsVisible()) << name;
    ASSERT_TRUE(room.PickItem(item, true)) << name;
    for (int step = 0; step < 40 && room.GetPickingItem() != item; ++step)
      frame(room, 0.1f);
    ASSERT_EQ(room.GetPickingItem(), item);
    room.PutPickedItemToInventory();
  }
  void expectChaseWithoutCapture(const std::string& note);
  static bool sounding(const CBasementMaze& room, const char* sound) {
    aSound* found = room.GetSound(sound);
    return found && found->IsPlaying() && !found->IsPaused();
  }
};

TEST_F(CBasementMazeTest, StartsBlackTurnsTheLightOnOnceAndGreetsOnTheFirstEntryOnly) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("BasementMaze"));
  CBasementMaze& room = build();
  ASSERT_TRUE(room.IsChaseBuilt());
  EXPECT_EQ(messageKey(), "FIRST_ENTRY");
  EXPECT_TRUE(sounding(room, "basement_door_close"));
  EXPECT_TRUE(room.IsDarknessPending());
  EXPECT_EQ(test::PuzzleRoomFixture::pixelAt(drawRoom(room), 150, 150) & 0xFFFFFF, 0u) << "black before the lamp";

  frame(room, 0.25f);
  EXPECT_TRUE(room.IsDarknessPending()) << "the first message holds the darkness";
  closeMessage();
  frame(room, 0.25f);
  EXPECT_FALSE(room.IsDarknessPending());
  EXPECT_EQ(messageKey(), "TURN_LIGHT");
  EXPECT_NE(test::PuzzleRoomFixture::pixelAt(drawRoom(room), 150, 150) & 0xFFFFFF, 0u) << "the room shows";
  closeMessage();
  run(room, 1.f);
  EXPECT_EQ(messageKey(), "");

  room.Leave();
  room.GetSound("basement_door_close")->Stop();
  room.Enter(nullptr);
  EXPECT_EQ(messageKey(), "") << "FIRST_ENTRY only once";
  EXPECT_FALSE(sounding(room, "basement_door_close"));
}

// The lamp's alpha factors: one that is not a number takes the default 1, one outside 0..1 is
// clamped, each with a line naming room.ini; the light and its circle are drawn with what is used.
TEST_F(CBasementMazeTest, AlphaFactorsThatAreNoAlphasAreLoggedAndBounded) {
  struct Case {
    std::string keys;
    std::uint32_t lightAlpha, regionAlpha; // of LIGHT (dark) and REGION (light) as drawn
    std::string line;                      // after "...room.ini [Alpha]: "
  } cases[] = {
      {"dark=0.5\nlight=0.25\n", 127, 63, ""},
      {"dark=1\nlight=nan\n", 255, 255, "light = nan is not a number, 1 used"},
      {"dark=-inf\nlight=1\n", 255, 255, "dark = -inf is not a number, 1 used"},
      {"dark=1\nlight=1e39\n", 255, 255, "light = 1e39 is not a number, 1 used"},
      {"dark=-2\nlight=1\n", 0, 255, "dark = -2 is not a number in 0..1, 0 used"},
      {"dark=1\nlight=3e38\n", 255, 255, "light = 3e+38 is not a number in 0..1, 1 used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    CellarOptions options;
    options.alpha = c.keys;
    CBasementMaze& room = playing(options);
    if (!c.line.empty()) {
      EXPECT_TRUE(log.contains("gamedata:_Locations/Puzzles/" + std::string(kRoom) + "/room.ini [Alpha]: " + c.line));
    }
    drawFrame([&room] { room.Render(); });
    EXPECT_EQ(room.GetItem("LIGHT")->GetColor() >> 24, c.lightAlpha);
    EXPECT_EQ(room.GetItem("REGION")->GetColor() >> 24, c.regionAlpha);
  }
}

TEST_F(CBasementMazeTest, ABlockedCellGivesTheFreeNeighbourNearestHerInTableOrder) {
  CBasementMaze& room = playing();
  struct Case {
    int cellX, cellY, fromX, fromY;
    bool found;
    int targetX, targetY;
  } cases[] = {
      {2, 2, 9, 9, true, 2, 2},     // free: the cell itself
      {6, 4, 6, 9, true, 6, 5},     // the wall's lower row: straight down towards her
      {6, 3, 6, 0, true, 6, 2},     // its upper row, she above: straight up
      {4, 4, 0, 4, true, 3, 4},     // the wall's left end seen from the left
      {8, 3, 12, 0, true, 9, 2},    // a corner: the diagonal nearest her
      {12, 8, 10, 6, true, 12, 7},  // equal distances: (0, -1) before (-1, 0)
      {0, 0, 5, 5, true, 1, 1},     // the frame's corner: outside the grid counts as blocked
      {19, 14, 0, 0, true, 18, 13}, // the far corner likewise
      {-1, 7, 5, 5, false, 0, 0},   // a column left of the grid: only frame and outside round it
      {6, -5, 6, 9, false, 0, 0},   // far outside: nothing free round it
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    EXPECT_EQ(room.FindFreeTarget(c.cellX, c.cellY, c.fromX, c.fromY, x, y), c.found) << c.cellX << "," << c.cellY;
    if (c.found) {
      EXPECT_EQ(x, c.targetX) << c.cellX << "," << c.cellY;
      EXPECT_EQ(y, c.targetY) << c.cellX << "," << c.cellY;
    }
  }
}

TEST_F(CBasementMazeTest, ClicksWalkHerByTheRouteAndIgnoreHerOwnCellAndTheViewBeyondTheGrid) {
  CBasementMaze& room = playing({.startX = 6, .startY = 8});
  // Each walk ends in one log line, which unattended walks wait on; a click that walks her
  // nowhere gives none.
  const auto stands = [this] {
    const std::vector<std::string> lines = log.lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find(": the heroine stands at ") != std::string::npos;
    });
  };
  clickCell(room, 6, 8);
  EXPECT_EQ(room.GetHeroine().GetState(), CBasementWalker::kStanding) << "her own cell";
  clickAt(room, 330, 100);
  EXPECT_EQ(room.GetHeroine().GetState(), CBasementWalker::kStanding) << "the view past the grid's last column";

  clickCell(room, 6, 4);
  EXPECT_EQ(room.GetHeroine().GetState(), CBasementWalker::kWalking);
  EXPECT_EQ(stands(), 0);
  walkOut(room);
  EXPECT_EQ(cell(room), std::make_pair(6, 5)) << "the wall's free neighbour nearest her";
  EXPECT_EQ(stands(), 1);

  // Round the wall to its far side: the route goes round, never through it.
  clickCell(room, 6, 2);
  for (float t = 0.f; t < 10.f && room.GetHeroine().GetState() == CBasementWalker::kWalking; t += 0.05f) {
    frame(room, 0.05f);
    const auto [x, y] = cell(room);
    // Her middle may cut a corner of the wall's end cells, never its inside.
    ASSERT_FALSE(x >= 5 && x <= 7 && y >= 3 && y <= 4) << "inside the wall at " << x << "," << y;
  }
  EXPECT_EQ(cell(room), std::make_pair(6, 2));
  EXPECT_EQ(stands(), 2);
}

TEST_F(CBasementMazeTest, ArrowKeysStepOneCellAndADiagonalOnlyWhereItLeads) {
  CBasementMaze& room = playing({.startX = 3, .startY = 6});
  press(room, {kRight, kDown});
  walkOut(room);
  EXPECT_EQ(cell(room), std::make_pair(4, 7));
  for (int step = 0; step < 2; ++step) {
    press(room, {kUp});
    walkOut(room);
  }
  EXPECT_EQ(cell(room), std::make_pair(4, 5));
  // Up and right from (4, 5) is (5, 4), inside the wall: she stays.
  press(room, {kUp, kRight});
  EXPECT_EQ(room.GetHeroine().GetState(), CBasementWalker::kStanding);
  EXPECT_EQ(cell(room), std::make_pair(4, 5));
}

TEST_F(CBasementMazeTest, TheKillerComesAfterFourSecondsFadesOutWhenSheWalksAndCatchesHerOtherwise) {
  CBasementMaze& room = playing();
  CSpyItem* killer = room.GetItem("#H_ANI10I");
  run(room, 4.f);
  EXPECT_FALSE(room.IsKillerShown()) << "four seconds are not more than four";
  frame(room, 0.25f);
  ASSERT_TRUE(room.IsKillerShown());
  EXPECT_EQ(room.GetKillerPicture(), killer) << "she faces up";
  EXPECT_TRUE(killer->IsVisible());
  EXPECT_EQ(killer->GetPosition().x, room.GetHeroine().GetAnimationItem()->GetPosition().x);
  EXPECT_LT(killer->GetAlpha(), 0.5f);

  // She walks off while he is still coming: he fades out in 0.2 s.
  run(room, 1.f);
  clickCell(room, 2, 12);
  frame(room, 0.1f);
  EXPECT_FALSE(room.IsKillerShown());
  frame(room, 0.15f);
  EXPECT_FALSE(killer->IsVisible());
  walkOut(room);

  // Standing on: in after 4 s, whole 2 s later, and she is caught; his note 2 s after that.
  run(room, 4.25f);
  ASSERT_TRUE(room.IsKillerShown());
  run(room, 2.f);
  EXPECT_FALSE(room.IsCaught());
  frame(room, 0.25f);
  EXPECT_TRUE(room.IsSpotted());
  ASSERT_TRUE(room.IsCaught());
  EXPECT_TRUE(sounding(room, "basement_pers_caught"));
  // The capture's frame already counts towards the 2 s.
  run(room, 1.5f);
  EXPECT_FALSE(room.GetItem("#N_KILLER")->IsVisible());
  frame(room, 0.25f);
  EXPECT_TRUE(room.GetItem("#N_KILLER")->IsVisible());

  // His note holds the chase as the other two do: no second capture, no walking.
  room.GetSound("basement_pers_caught")->Stop();
  run(room, 3.f);
  EXPECT_FALSE(room.IsCaught());
  EXPECT_FALSE(sounding(room, "basement_pers_caught"));
  clickCell(room, 2, 12);
  EXPECT_NE(room.GetHeroine().GetState(), CBasementWalker::kWalking);

  pick(room, "#N_KILLER");
  EXPECT_FALSE(room.GetItem("#N_KILLER")->IsVisible());
  EXPECT_FALSE(room.IsSpotted());
  EXPECT_EQ(room.GetKillerPicture(), nullptr);
  EXPECT_EQ(room.GetHeroine().GetState(), CBasementWalker::kStanding);
  EXPECT_EQ(cell(room), std::make_pair(2, 10)) << "the run starts again at the start cell";
}

TEST_F(CBasementMazeTest, SteamWarnsOnceThenBlowsAndCatchesHerInItsBox) {
  // minTimeBetween equal to maxTimeBetween: a fixed pause, no draw from an empty range.
  CBasementMaze& room = playing({.startX = 9, .startY = 11, .minPause = "5", .maxPause = "5"});
  EXPECT_EQ(room.GetSteamPauseRange(), 0);
  EXPECT_EQ(room.GetSteamCountdown(), 5.f);
  // She walks from outside into the vent's box (cells 13..16 x 10..12) and waits there.
  clickCell(room, 14, 11);
  walkOut(room);
  int warnings = 0;
  bool warned = false;
  while (!room.IsSteamOn() && room.GetSteamCountdown() > -1.f) {
    frame(room, 0.25f);
    if (room.IsSteamWarningGiven() && !warned) {
      ++warnings;
      EXPECT_GT(room.GetSteamCountdown(), 2.f);
      EXPECT_LT(room.GetSteamCountdown(), 3.f);
      EXPECT_TRUE(sounding(room, "basement_warning"));
    }
    warned = room.IsSteamWarningGiven();
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(cell(room), std::make_pair(14, 11));
  EXPECT_TRUE(room.IsCaught()) << "she stands in the vent's box";
  EXPECT_TRUE(room.IsSteamHit());
  run(room, 2.f);
  EXPECT_TRUE(room.GetItem("#N_STEAM")->IsVisible());
  EXPECT_FALSE(room.GetItem("#N_RATS")->IsVisible());
  // The vent without steam ends its burst on the next frame: a new pause of 5 s, 1.75 s gone.
  EXPECT_FALSE(room.IsSteamOn());
  EXPECT_EQ(room.GetSteamCountdown(), 3.25f);

  pick(room, "#N_STEAM");
  EXPECT_FALSE(room.IsSteamHit());
  EXPECT_FALSE(room.IsCaught());
  EXPECT_EQ(room.GetState(), CRoomBase::kActive);
}

TEST_F(CBasementMazeTest, ARatRunningIntoHerCatchesHerWithItsNote) {
  // Her feet at (2, 10): x 37..42, y 168..176; the rat's box (the middle 4 x 4 of its item)
  // runs right at y 170 and stops on them.
  CBasementMaze& room = playing({.ratCurve = {{8.f, 168.f}, {36.f, 168.f}}});
  for (float t = 0.f; t < 8.f && !room.IsCaught(); t += 0.1f)
    frame(room, 0.1f);
  ASSERT_TRUE(room.IsCaught());
  EXPECT_TRUE(room.IsRatHit());
  EXPECT_EQ(room.GetRats()[0].GetState(), CBasementUnit::kStopped);
  run(room, 2.f);
  EXPECT_TRUE(room.GetItem("#N_RATS")->IsVisible());
  pick(room, "#N_RATS");
  EXPECT_EQ(room.GetRats()[0].GetState(), CBasementUnit::kIdle);
  EXPECT_TRUE(room.IsRatsSoundOn());
}

TEST_F(CBasementMazeTest, TheAlarmWinsOnlyInsideHerLightAndTheWinningSequenceWaitsForEachMessage) {
  CBasementMaze& room = playing({.startX = 15, .startY = 2});
  CSpyItem* region = room.GetItem("REGION");
  const aVector2 lit = region->GetPosition();
  region->SetPosition({0.f, 0.f}, false);
  click(room, "ALARM");
  EXPECT_FALSE(room.IsSolved()) << "the bell outside her light";
  region->SetPosition(lit, false);
  click(room, "ALARM");
  ASSERT_TRUE(room.IsSolved());
  EXPECT_EQ(messageKey(), "WIN_MSG");
  // Unattended walks wait on a line for each step of the win.
  const std::string rung = "DormHallway: the bell is rung.", second = "DormHallway: the win's second message shows.",
                    cuffs = "DormHallway: the cuffs show.";
  EXPECT_TRUE(log.contains(rung));
  EXPECT_TRUE(sounding(room, "basement_alarm"));
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(room.HasHints());
  EXPECT_EQ(room.GetHeroine().GetAnimation(), CBasementWalker::kStandingDown);
  EXPECT_EQ(room.GetHeroine().GetAnimationItem()->GetPosition().x, room.GetItem("ALARM")->GetPosition().x);

  run(room, 3.f);
  EXPECT_EQ(room.GetFinalT1(), 0.f) << "nothing moves under WIN_MSG";
  closeMessage();
  run(room, 0.75f);
  EXPECT_EQ(messageKey(), "");
  EXPECT_TRUE(room.GetItem("#H_MAREN_STOP")->IsVisible());
  frame(room, 0.25f);
  EXPECT_EQ(messageKey(), "WIN_MSG2");
  EXPECT_TRUE(log.contains(second));
  EXPECT_EQ(room.GetFinalT1(), 1.f);
  const float t2 = room.GetFinalT2();
  run(room, 3.f);
  EXPECT_EQ(room.GetFinalT2(), t2) << "nothing moves under WIN_MSG2";
  closeMessage();
  run(room, 0.5f);
  EXPECT_FALSE(room.GetItem("#H_AREST")->IsVisible());
  EXPECT_FALSE(log.contains(cuffs));
  run(room, 0.5f);
  EXPECT_TRUE(room.GetItem("#H_AREST")->IsVisible());
  EXPECT_TRUE(log.contains(cuffs));
  EXPECT_FALSE(sounding(room, "basement_alarm"));

  pick(room, "#H_AREST");
  EXPECT_TRUE(room.GetItem("PUZZLE_COMPLITE")->IsVisible());
  run(room, 2.f);
  EXPECT_FALSE(room.GetItem("#H_AREST")->IsVisible()) << "picked, the cuffs stay gone";
}

TEST_F(CBasementMazeTest, UnderAMessageSheAndTheRatsWaitWhileTheFadesAndTheSteamGoOn) {
  CBasementMaze& room = playing({.minPause = "20", .maxPause = "30", .ratCurve = {{200.f, 40.f}, {300.f, 40.f}}});
  run(room, 4.25f);
  ASSERT_TRUE(room.IsKillerShown());
  CSpyItem* killer = room.GetKillerPicture();
  // She walks off: the killer starts fading out.
  clickCell(room, 2, 13);
  const float x = room.GetHeroine().GetX(), y = room.GetHeroine().GetY();
  const float countdown = room.GetSteamCountdown();
  const float ratWait = room.GetRats()[0].GetWait();
  dialogs.ShowMessage("HINT0", kRoom, true);
  run(room, 1.f);
  EXPECT_EQ(room.GetHeroine().GetX(), x);
  EXPECT_EQ(room.GetHeroine().GetY(), y);
  EXPECT_EQ(room.GetRats()[0].GetWait(), ratWait);
  EXPECT_EQ(room.GetSteamCountdown(), countdown - 1.f);
  EXPECT_FALSE(killer->IsVisible()) << "the fade went on";
  closeMessage();
  frame(room, 0.25f);
  EXPECT_NE(room.GetHeroine().GetY(), y) << "she walks on";
}

TEST_F(CBasementMazeTest, HintsComeInTurnAndSolveRingsTheAlarmFromWhereverSheIs) {
  CBasementMaze& room = playing();
  EXPECT_TRUE(room.HasHints());
  for (int hint = 1; hint <= 4; ++hint) {
    room.ShowHint();
    EXPECT_EQ(room.GetHintCount(), hint);
  }
  room.Solve();
  EXPECT_TRUE(room.IsSolved());
  EXPECT_EQ(messageKey(), "WIN_MSG");
  EXPECT_EQ(room.GetHeroine().GetAnimationItem()->GetPosition().x, room.GetItem("ALARM")->GetPosition().x);
  EXPECT_EQ(room.GetKillerPicture(), room.GetItem("#H_ANI10I"));
  for (const CBasementUnit& rat : room.GetRats())
    EXPECT_EQ(rat.GetState(), CBasementUnit::kStopped);
}

// Mid-run: she walks, the killer fades out behind her, the rat waits at its curve.
class CBasementMazeRecordTest : public CBasementMazeTest {
protected:
  CBasementMaze& midRun() {
    CBasementMaze& room = playing({.ratCurve = {{200.f, 40.f}, {300.f, 40.f}}});
    run(room, 4.5f);
    clickCell(room, 3, 13);
    frame(room, 0.1f);
    EXPECT_EQ(room.GetHeroine().GetState(), CBasementWalker::kWalking);
    return room;
  }
};

TEST_F(CBasementMazeRecordTest, RestoresTheRunButNotTheSteamCountdown) {
  CBasementMaze& room = midRun();
  ExpectRoundTrip(room, {kRoom});
  const auto& fresh = dynamic_cast<const CBasementMaze&>(*freshRooms->GetRoom(kRoom));
  EXPECT_EQ(fresh.GetHeroine().GetState(), CBasementWalker::kWalking);
  EXPECT_FALSE(fresh.IsDarknessPending());
  EXPECT_EQ(fresh.GetSteamCountdown(), 0.f) << "the fresh build's own: the record holds none";
}

TEST_F(CBasementMazeRecordTest, ACutRecordChangesNothing) { ExpectCutLoadsFail(midRun(), {kRoom}); }

TEST_F(CBasementMazeTest, ARoomWithoutAnItemItNeedsSaysSoOnceAndPlaysWithoutAChase) {
  CBasementMaze& room = build({.missingItem = "#N_KILLER"});
  EXPECT_FALSE(room.IsChaseBuilt());
  int lines = 0;
  for (const std::string& line : log.lines())
    lines += line.find("has no item '#N_KILLER'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  run(room, 6.f);
  clickCell(room, 10, 10);
  press(room, {kDown});
  room.Solve();
  drawRoom(room);
  EXPECT_FALSE(room.IsSolved());
  EXPECT_FALSE(room.IsCaught());
}

// Without one of the two notes the chase is built and runs, and nothing catches her: the
// killer spots her, the steam blows, and she walks on.
void CBasementMazeTest::expectChaseWithoutCapture(const std::string& note) {
  CBasementMaze& room = playing({.minPause = "1", .maxPause = "1", .missingItem = note});
  EXPECT_TRUE(room.IsChaseBuilt());
  EXPECT_EQ(complaintsAbout({"the chase is not built"}), std::vector<std::string>{});
  run(room, 8.f);
  EXPECT_TRUE(room.IsSpotted());
  EXPECT_FALSE(room.IsCaught());
  clickCell(room, 2, 13);
  EXPECT_EQ(room.GetHeroine().GetState(), CBasementWalker::kWalking) << "she walks on";
}

TEST_F(CBasementMazeTest, WithoutTheRatsNoteTheChaseRunsAndNeverCatchesHer) { expectChaseWithoutCapture("#N_RATS"); }

TEST_F(CBasementMazeTest, WithoutTheSteamsNoteTheChaseRunsAndNeverCatchesHer) {
  expectChaseWithoutCapture("#N_STEAM");
}

TEST_F(CBasementMazeTest, ACurveFileThatCannotBeReadIsLoggedAndTheNextOnesAreRead) {
  const std::string first = Trajectory({{200.f, 40.f}, {300.f, 40.f}});
  const std::string third = Trajectory({{40.f, 200.f}, {40.f, 100.f}});
  CBasementMaze& room = playing({.curveFiles = {first, "not a curve", third}});
  EXPECT_EQ(room.GetCurvesEditor().GetCurveCount(), 2u);
  EXPECT_EQ(complaintsAbout({"trajectory_1.data"}).size(), 1u);
  // The second rat runs the third file's curve.
  ASSERT_FALSE(room.GetRats()[1].GetCurve().getPoints().empty());
  EXPECT_FLOAT_EQ(room.GetRats()[1].GetCurve().getPoints().front().x, 40.f);
  EXPECT_FLOAT_EQ(room.GetRats()[1].GetCurve().getPoints().front().y, 200.f);
}

TEST_F(CBasementMazeTest, ANoteIsHandedOverOnlyWhileItsPickWaits) {
  CBasementMaze& room = playing();
  run(room, 8.75f);
  ASSERT_TRUE(room.GetItem("#N_KILLER")->IsVisible());
  // Outside a pick the room takes nothing: the note stays up and the run does not restart.
  room.PutPickedItemToInventory();
  EXPECT_TRUE(room.GetItem("#N_KILLER")->IsVisible());
  EXPECT_TRUE(room.IsSpotted());
  pick(room, "#N_KILLER");
  EXPECT_FALSE(room.GetItem("#N_KILLER")->IsVisible());
  EXPECT_FALSE(room.IsSpotted());
}

} // namespace

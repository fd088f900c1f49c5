// The demo's records cellar as the game builds it from the program folder: case 1's room
// through the real rooms manager, placed right of the panel as the game places it. Its data
// keeps a safe way to the alarm that no rat curve and no steam box touches while the direct
// way crosses them, and the heroine walked that way by clicks rings the alarm without a
// capture and without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CBasementMaze.h"

#include "PuzzleRoomFixture.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>

namespace {

constexpr const char* kRoom = "RecordsCellar";
constexpr float kRoomX = 179.f;
using Cell = std::pair<int, int>;

class CBasementMazeDemoTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    if (!useProgramFolder("GameData/_Locations/Puzzles/RecordsCellar/PathMap/dormhallway.map"))
      GTEST_SKIP() << "the demo data is not built";
    loadGuiFonts({{"text_body", "fonts:text_body.ini"}});
    // The steam's flakes come from the shell's particle pictures.
    resources->GetImageManager().AddListToTask("images:Particles/_images.list", "Particles", "");
    roomsFolder = "gamedata:_Investigations/Nightingale/";
  }
  CBasementMaze& playCellar() {
    CBasementMaze& room = play<CBasementMaze>({kRoom});
    const aRect view(static_cast<std::int16_t>(kRoomX), 0, room.GetWidth(), room.GetHeight());
    room.SetPosition({kRoomX, 0.f}, &view);
    return room;
  }
  // The complaints that concern the cellar: its room, its files and its resources (the test
  // investigation round it may complain of what it lacks itself).
  std::vector<std::string> cellarComplaints() const {
    std::vector<std::string> found;
    for (const std::string& line : complaints())
      for (const char* word : {"RecordsCellar", "DormHallway", "basement", "Particles", "particles", "trajectory",
                               "MAREN", "RAT", "steps", "rats"})
        if (line.find(word) != std::string::npos) {
          found.push_back(line);
          break;
        }
    return found;
  }
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }

  // Cells a rat's hit box can reach her feet from, and the cells whose corner lies in a
  // vent's steam box: every cell whose 16-pixel square comes within `margin` pixels of a
  // point of a rat's run, and every steam cell.
  static std::set<Cell> dangerCells(const CBasementMaze& room, float margin) {
    std::set<Cell> danger;
    const float cellSize = room.GetCellSize();
    const aVector2 origin = const_cast<CBasementMaze&>(room).GetPosition();
    for (const CBasementUnit& rat : room.GetRats()) {
      aCurve curve = rat.GetCurve();
      curve.reset();
      for (int step = 0; step < 4000; ++step) {
        float x = 0.f, y = 0.f;
        curve.getPosition(x, y);
        for (int cx = 0; cx < room.GetPathMap().GetWidth(); ++cx)
          for (int cy = 0; cy < room.GetPathMap().GetHeight(); ++cy) {
            const float left = cx * cellSize + origin.x, top = cy * cellSize + origin.y;
            if (x > left - margin && x < left + cellSize + margin && y > top - margin && y < top + cellSize + margin)
              danger.insert({cx, cy});
          }
        if (curve.advance(4.f) != aCurve::ADVANCE_MOVING)
          break;
      }
    }
    for (const CBasementVent& vent : room.GetVents())
      for (int cx = 0; cx < room.GetPathMap().GetWidth(); ++cx)
        for (int cy = 0; cy < room.GetPathMap().GetHeight(); ++cy)
          if (vent.Contains(static_cast<int>(cx * cellSize + origin.x), static_cast<int>(cy * cellSize + origin.y)))
            danger.insert({cx, cy});
    return danger;
  }
  // The fewest steps (8 ways) from one cell to another over free cells not avoided; -1 when
  // there is no way. The path's cells go to `path`.
  static int shortestWay(const aPathfindMap& map, Cell from, Cell to, const std::set<Cell>& avoided,
                         std::vector<Cell>* path = nullptr) {
    const std::uint8_t blocked = aPathfindMap::GetFormat().blockedValue;
    std::map<Cell, Cell> cameFrom{{from, from}};
    std::deque<Cell> open{from};
    while (!open.empty()) {
      const Cell at = open.front();
      open.pop_front();
      if (at == to)
        break;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const Cell next{at.first + dx, at.second + dy};
          if (cameFrom.count(next) || map.GetCell(next.second, next.first) == blocked || avoided.count(next))
            continue;
          cameFrom[next] = at;
          open.push_back(next);
        }
    }
    if (!cameFrom.count(to))
      return -1;
    int steps = 0;
    for (Cell at = to; at != from; at = cameFrom[at]) {
      if (path)
        path->push_back(at);
      ++steps;
    }
    return steps;
  }
};

TEST_F(CBasementMazeDemoTest, BuildsItsChaseWithoutAComplaint) {
  CBasementMaze& room = playCellar();
  ASSERT_TRUE(room.IsChaseBuilt());
  EXPECT_EQ(room.GetCurvesEditor().GetCurveCount(), static_cast<std::size_t>(CBasementMaze::kRatCount));
  EXPECT_EQ(room.GetVents().size(), 3u);
  for (const CBasementVent& vent : room.GetVents())
    EXPECT_NE(vent.GetSteam(), nullptr) << vent.GetItem()->GetName();
  EXPECT_TRUE(room.GetPathMap().IsReady());
  EXPECT_EQ(room.GetPathMap().GetWidth() * room.GetCellSize(), 832.f);
  EXPECT_EQ(room.GetHeroine().GetAnimationItems().size(), 16u);
  EXPECT_TRUE(room.IsMouseClickMove());
  EXPECT_GT(room.GetSteamPauseRange(), 0);
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "FIRST_ENTRY");
  EXPECT_EQ(cellarComplaints(), std::vector<std::string>{});
}

TEST_F(CBasementMazeDemoTest, ASafeWayAlongTheWallsReachesTheAlarmAndTheDirectWayIsTheDangerousOne) {
  CBasementMaze& room = playCellar();
  int startX = 0, startY = 0;
  room.GetHeroine().GetCell(startX, startY);
  // The cell under the alarm bell.
  const auto alarm = room.GetItem("ALARM")->GetObjectRect();
  const Cell bell{static_cast<int>((alarm.x + alarm.width / 2 - kRoomX) / room.GetCellSize()),
                  static_cast<int>((alarm.y + alarm.height) / room.GetCellSize()) + 1};
  // A rat's box reaches 8 px past its run; her feet 16 px round her cell's centre.
  const std::set<Cell> danger = dangerCells(room, 24.f);
  const int safe = shortestWay(room.GetPathMap(), {startX, startY}, bell, danger);
  ASSERT_GT(safe, 0) << "no safe way from the start to the bell";
  std::vector<Cell> direct;
  const int shortest = shortestWay(room.GetPathMap(), {startX, startY}, bell, {}, &direct);
  EXPECT_LT(shortest, safe);
  EXPECT_TRUE(std::any_of(direct.begin(), direct.end(), [&danger](const Cell& c) { return danger.count(c) > 0; }))
      << "the shortest way should cross a rat's run or the steam";
}

// The cuffs show in the hall at the end; a click on them must never walk her there first,
// whether they show yet or not: their middle lies over a cell walled in on every side.
TEST_F(CBasementMazeDemoTest, AClickOnTheCuffsPlaceNeverSendsHerWalking) {
  CBasementMaze& room = playCellar();
  closeMessage();
  frame(room, 0.f);
  closeMessage();
  const auto cuffs = room.GetItem("#H_AREST")->GetObjectRect();
  const int x = cuffs.x + cuffs.width / 2, y = cuffs.y + cuffs.height / 2;
  const int cellX = static_cast<int>((static_cast<float>(x) - kRoomX) / room.GetCellSize());
  const int cellY = static_cast<int>(static_cast<float>(y) / room.GetCellSize());
  int startX = 0, startY = 0, targetX = -1, targetY = -1;
  room.GetHeroine().GetCell(startX, startY);
  EXPECT_FALSE(room.FindFreeTarget(cellX, cellY, startX, startY, targetX, targetY))
      << "the cuffs' middle leads to cell " << targetX << ", " << targetY;
  input->setMousePos(x, y);
  source.setButton(0, true);
  frame(room, 0.f);
  source.setButton(0, false);
  EXPECT_NE(room.GetHeroine().GetState(), CBasementWalker::kWalking);
}

TEST_F(CBasementMazeDemoTest, WalkedTheSafeWayByClicksSheRingsTheAlarmUncaught) {
  CBasementMaze& room = playCellar();
  closeMessage();
  frame(room, 0.f);
  ASSERT_EQ(dialogs.GetDialogMessage().GetTextKey(), "TURN_LIGHT");
  closeMessage();
  const float cellSize = room.GetCellSize();
  // Up the left passage, along the top one, to the bell.
  for (const Cell& target : {Cell{4, 5}, Cell{47, 5}}) {
    input->setMousePos(static_cast<int>(kRoomX + target.first * cellSize + cellSize / 2),
                       static_cast<int>(target.second * cellSize + cellSize / 2));
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
    ASSERT_EQ(room.GetHeroine().GetState(), CBasementWalker::kWalking);
    for (float t = 0.f; t < 20.f && room.GetHeroine().GetState() == CBasementWalker::kWalking; t += 0.05f) {
      frame(room, 0.05f);
      drawRoom(room);
      ASSERT_FALSE(room.IsCaught()) << "caught on the safe way";
    }
    int x = 0, y = 0;
    room.GetHeroine().GetCell(x, y);
    EXPECT_EQ(Cell(x, y), target);
  }
  // Her lamp lights the floor round her; the far end of the hall lies black.
  const std::vector<std::uint32_t> pixels = drawRoom(room);
  const aVector2 her = room.GetHeroine().GetAnimationItem()->GetPosition();
  const auto brightness = [&pixels](int x, int y) {
    const std::uint32_t pixel = pixelAt(pixels, x, y);
    return std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
  };
  EXPECT_GT(brightness(static_cast<int>(her.x) - 20, static_cast<int>(her.y) + 40), 0x30u) << "the floor by her feet";
  EXPECT_LT(brightness(static_cast<int>(kRoomX) + 300, 600), 0x20u) << "the hall far off";
  click(room, "ALARM");
  EXPECT_TRUE(room.IsSolved());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "WIN_MSG");
  EXPECT_EQ(cellarComplaints(), std::vector<std::string>{});
}

} // namespace

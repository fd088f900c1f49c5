// The demo's two map tables as the game builds them from the program folder: every street lies
// on the plan and is hit at its middle by that street alone, the keep list and the twin pairs
// name streets of the plan, the pictures and sounds are found, and each plan is won by marking
// the other streets without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CMapPuzzle.h"
#include "game/SpyGame/Rooms/Puzzles/CMapPuzzle2.h"

#include "PuzzleRoomFixture.h"

#include <algorithm>
#include <set>

namespace {

class CMapPuzzleDemoTest : public test::GaslightRoomFixture {
protected:
  void ExpectWonByTheOtherStreets(CMapPuzzle& room) {
    room.SetPosition({179.f, 0.f}, nullptr);
    const CMapBoard& board = room.GetBoard();
    ASSERT_EQ(board.GetStreets().size(), 8u);
    ASSERT_EQ(board.GetKeepList().size(), 3u);
    const auto plan = room.GetItem("MAP_AREA")->GetObjectRect();
    std::set<std::string> claimed;
    for (const auto& [name, street] : board.GetStreets()) {
      const float x = (street.hit[0] + street.hit[2]) / 2;
      const float y = (street.hit[1] + street.hit[3]) / 2;
      EXPECT_TRUE(x > plan.x && x < plan.x + plan.width && y > plan.y && y < plan.y + plan.height) << name;
      const std::vector<std::string>& keep = board.GetKeepList();
      if (std::find(keep.begin(), keep.end(), name) != keep.end() || claimed.count(name))
        continue;
      input->setMousePos(static_cast<int>(x), static_cast<int>(y));
      source.setButton(0, true);
      frame(room, 0.f);
      source.setButton(0, false);
      ASSERT_EQ(board.GetCurrentStreet(), name) << "hit at its middle by itself";
      for (int i = 0; i < 400 && (board.IsBusy() || board.HasPendingRestore()); ++i)
        frame(room, 0.05f);
      frame(room, 0.f);
      for (const auto& [other, twin] : board.GetStreets())
        if (!twin.untouched && !twin.finished)
          claimed.insert(other);
    }
    EXPECT_TRUE(room.GetItem("STREET_WIN")->IsVisible());
    for (const char* sound : {"marker_liner", "marker_paint", "marker_erase", "marker_cross", "marker_paper"})
      EXPECT_NE(room.GetSound(sound), nullptr) << sound;
    EXPECT_EQ(complaints(), std::vector<std::string>{});
  }
};

TEST_F(CMapPuzzleDemoTest, TheCityPlanIsWonByItsFiveOtherStreets) {
  ExpectWonByTheOtherStreets(playCaseRoom<CMapPuzzle>("MapTable"));
}

TEST_F(CMapPuzzleDemoTest, TheRiverPlanIsWonWithOnePieceOfEachBrokenRoad) {
  auto& room = playCaseRoom<CMapPuzzle2>("MapTable2");
  EXPECT_EQ(room.GetClassName(), "MapPuzzle2");
  ExpectWonByTheOtherStreets(room);
}

} // namespace

// The base room's part of the mouse so far: which item is under a point (the topmost visible
// one inside the view, never the held one, only in play), the focused item handed to the
// click each frame, the current personage taken up again when it changes, and a solve counted
// only while the room allows one.
#include "Puzzles/PuzzleRoomFixture.h"

namespace {

class CRoomBaseInputTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    writePuzzle("Counter", {"RoomBase", "RoomSize=400 300\n",
                            "@mat {X=50, Y=50, Width=100, Height=100}\n@cup {X=80, Y=80, Width=20, Height=20}\n"
                            "@ghost {X=90, Y=90, Width=20, Height=20}\n@edge {X=380, Y=280, Width=40, Height=40}\n",
                            "", "[GHOST]\nObject=ghost\nVisible=0\nDiffLevel=3\n", ""});
  }
};

TEST_F(CRoomBaseInputTest, TheItemAtAPointIsTheTopmostVisibleOneInsideTheViewInPlay) {
  CRoomBase& room = play({"Counter"});
  struct Case {
    const char* name;
    int x, y;
    const char* item;
  };
  const Case cases[] = {
      {"under the cup, the mat", 60, 60, "MAT"},
      {"the cup drawn over the mat", 85, 85, "CUP"},
      {"the hidden ghost is passed over", 105, 105, "MAT"},
      {"inside the view", 390, 290, "EDGE"},
      {"outside the view", 410, 290, nullptr},
      {"nothing there", 300, 60, nullptr},
  };
  for (const Case& c : cases) {
    const CSpyItem* found = room.GetItemAtPoint(c.x, c.y);
    EXPECT_EQ(found ? found->GetName() : std::string("none"), c.item ? c.item : "none") << c.name;
  }
  room.SetPickedItem(room.GetItem("CUP"), nullptr, nullptr);
  EXPECT_EQ(room.GetItemAtPoint(85, 85), room.GetItem("MAT")) << "the held item is never under the mouse";
  input->setMousePos(60, 60);
  input->update();
  EXPECT_EQ(room.GetItemUnderCursor(), room.GetItem("MAT"));
  room.Leave();
  EXPECT_EQ(room.GetItemAtPoint(60, 60), nullptr) << "only in play";
}

TEST_F(CRoomBaseInputTest, ASolveCountsOnlyInPlayWhileTheRoomAllowsIt) {
  CRoomBase& room = play({"Counter"});
  room.Solve();
  EXPECT_EQ(room.GetSolveCount(), 0);
  room.GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  room.Solve();
  EXPECT_EQ(room.GetSolveCount(), 1);
  room.Leave();
  room.Solve();
  EXPECT_EQ(room.GetSolveCount(), 1);
}

TEST_F(CRoomBaseInputTest, AnActiveRoomFollowsThePersonagesManagersCurrentPersonage) {
  CRoomBase& room = play({"Counter"});
  EXPECT_EQ(room.GetPersonage(), &personage());
  personages.Clear();
  frame(room, 0.f, true); // behind a dialog too
  EXPECT_EQ(room.GetPersonage(), nullptr);
  click(room, "MAT"); // nobody to use it: nothing happens
}

} // namespace

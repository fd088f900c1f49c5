// The parlour's pile of books: never lit under the mouse, always a hint, found or not.
#include "game/SpyGame/Rooms/Puzzles/CQuenbysHouse.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

// Writes a room of three items, plays it through the fixture and checks how the books answer the
// mouse and the hint button. The vase asks for the same highlighting in the item data, so it is
// the control: when it lights and the books do not, the difference comes from the room. A second
// test checks that Solve clears the flag that offers it.
constexpr const char* kRoom = "QuenbysHouse";

class CQuenbysHouseTest : public test::PuzzleRoomFixture {
protected:
  CQuenbysHouse& build() {
    test::PuzzleFiles files;
    files.className = "QuenbysHouse";
    files.roomIni = "RoomSize=600 450\n";
    files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@books {X=100, Y=100, Width=60, Height=40}\n"
                    "@vase {X=300, Y=100, Width=20, Height=40}\n";
    files.items = "[BACKGROUND]\nObject=background\n[BOOKS]\nObject=books\nHighlightOnMouseHover=1\n[VASE]\nObject=vase\nHighlightOnMouseHover=1\n";
    writePuzzle(kRoom, files);
    return play<CQuenbysHouse>({kRoom});
  }
};

TEST_F(CQuenbysHouseTest, TheBooksAreAlwaysHintedAndNeverLitUnderTheMouse) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered(kRoom));
  CQuenbysHouse& room = build();
  EXPECT_EQ(room.GetClassName(), kRoom);
  CSpyItem* books = room.GetItem("BOOKS");
  // Another item lights up under the mouse; the books do not.
  const auto hover = [&](CSpyItem* item) {
    // The probe point is 5 units inside the item's corner. The hover check rules out a zero
    // strength that only means the mouse missed.
    const auto rect = item->GetObjectRect();
    input->setMousePos(rect.x + 5, rect.y + 5);
    frame(room, 0.1f);
    EXPECT_TRUE(item->IsHovered()) << item->GetName();
    return item->GetHighlightStrength();
  };
  EXPECT_GT(hover(room.GetItem("VASE")), 0.f);
  EXPECT_EQ(hover(books), 0.f);
  for (const bool found : {false, true}) {
    SCOPED_TRACE(found);
    books->SetVisible(!found);
    room.UpdateHintLists();
    ASSERT_TRUE(room.HasHints());
    room.ShowHint();
    EXPECT_EQ(room.GetHintedNames().count("BOOKS"), 1u);
    // Ends the running hint, so the second pass starts without one.
    room.StopHintForItem(books);
  }
}

TEST_F(CQuenbysHouseTest, SolveWithdrawsTheSolveOffer) {
  CQuenbysHouse& room = build();
  // Set by hand first, so a false afterwards must come from Solve.
  room.GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  room.Solve();
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
}

} // namespace

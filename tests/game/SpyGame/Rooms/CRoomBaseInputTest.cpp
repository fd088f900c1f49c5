// The base room's part of the mouse so far: which item is under a point (the topmost visible
// one inside the view, never the held one, only in play), the focused item handed to the
// click each frame, the current personage taken up again when it changes, and a solve counted
// only while the room allows one; and its keyboard step, run wherever the mouse rests while
// the clicks wait for it to leave the panel and the message.
#include "Puzzles/PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/aObjFactory.h"
#include "platform/KeyCodes.h"

namespace {

// A room that writes down what its keyboard step reads and counts the frames its click ran.
class KeysRoom : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "KeysRoom"; }
  static CRoomBase* Create() { return new KeysRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }
  void OnKeyboard(float) override {
    for (const TypedKey& key : GetTypedKeys())
      typed += static_cast<char>(ScanCodeToChar(key.scanCode, key.modifiers));
  }
  void OnMouseClick(float dt) override {
    ++clickFrames;
    CRoomBase::OnMouseClick(dt);
  }
  std::string typed;
  int clickFrames = 0;
};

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

// A key typed with the mouse over the room, over the panel or over the message reaches the
// room's keyboard step in its frame; the click step runs only over the room. Under a dialog
// (a passive frame) the keys are not read, and gone by the next frame.
TEST_F(CRoomBaseInputTest, KeysReachTheRoomWhereverTheMouseRestsAndClicksOnlyOffThePanelAndTheMessage) {
  aObjFactory<CRoomBase>::RegisterClass<KeysRoom>();
  writePuzzle("Keys", {"KeysRoom", "RoomSize=400 300\n", "@mat {X=50, Y=50, Width=100, Height=100}\n", "",
                       "[MAT]\nObject=mat\n", "NOTE = \"A note\"\n"});
  KeysRoom& room = play<KeysRoom>({"Keys"});
  createPanel();
  dialogs.ShowMessage("NOTE", "Keys", false);
  const aRect message = dialogs.GetDialogMessage().GetRect();
  ASSERT_TRUE(dialogs.GetDialogMessage().IsShown());
  struct Case {
    const char* where;
    int x, y;
    bool clicks;
  };
  const Case cases[] = {
      {"over the room", 300, 200, true},
      {"over the panel", kOnPanelX, kOnPanelY, false},
      {"over the message", message.x + message.width / 2, message.y + message.height / 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    room.typed.clear();
    room.clickFrames = 0;
    input->setMousePos(c.x, c.y);
    press(room, {platform::KEY_A});
    EXPECT_EQ(room.typed, "a");
    EXPECT_EQ(room.clickFrames > 0, c.clicks);
  }
  room.typed.clear();
  source.setKey(platform::KEY_B, true);
  frame(room, 0.f, true);
  source.setKey(platform::KEY_B, false);
  frame(room, 0.f);
  EXPECT_EQ(room.typed, "") << "typed under a dialog";
}

} // namespace

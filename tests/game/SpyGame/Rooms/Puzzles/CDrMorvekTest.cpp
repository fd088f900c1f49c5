// Dr Morvek's garden: brambles fading a second after their click, a second click on one
// still fading swallowed, a moth caught over a bramble taken in place of it, Solve fading
// every visible bramble and the moths, Reset, and a save in the middle of a fade.
#include "game/SpyGame/Rooms/Puzzles/CDrMorvek.h"

#include "FlyingRoomFixture.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

// Plays the room through clicks at fixed points and frames of chosen length, so that every alpha
// can be worked out by hand. The results are read from two separate fade lists, the room's own for
// brambles and the fly manager's for moths, and from the fixture's click counts, which tell a base
// click from one the room kept to itself. Both lists are keyed by item pointer, so an item has to
// be looked up in the very room under test.
class CDrMorvekTest : public test::FlyingRoomFixture {
protected:
  CDrMorvek& build() { return FlyingRoomFixture::build<CDrMorvek>("DrMorvek"); }
  bool fading(CDrMorvek& room, const char* name) { return room.GetBramblesFade().Contains(item(room, name)); }
};

TEST_F(CDrMorvekTest, AClickedBrambleFadesOverASecondAndIsClickedAsWell) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("DrMorvek"));
  CDrMorvek& room = build();
  EXPECT_EQ(room.GetClassName(), "DrMorvek");
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  clickAt(room, 420, 120);
  EXPECT_TRUE(fading(room, "BRAMBLE2"));
  EXPECT_EQ(clicks("BRAMBLE2"), 1) << "the base click in the same frame";
  // Alpha drops by 1 a second: 1 - 0.5 = 0.5 here, and 0 after the second half.
  frame(room, 0.5f);
  EXPECT_NEAR(item(room, "BRAMBLE2")->GetAlpha(), 0.5f, 1e-4f);
  frame(room, 0.5f);
  EXPECT_TRUE(item(room, "BRAMBLE2")->IsVisible()) << "at alpha 0 until the next step";
  // The step that finds alpha already at 0 hides the bramble, drops its fade and puts alpha back
  // to 1, so the item is opaque when it is next shown.
  frame(room, 0.1f);
  EXPECT_FALSE(item(room, "BRAMBLE2")->IsVisible());
  EXPECT_EQ(item(room, "BRAMBLE2")->GetAlpha(), 1.f);
  EXPECT_FALSE(fading(room, "BRAMBLE2"));
  // Scenery that is no bramble only gets the base click.
  clickAt(room, 560, 20);
  EXPECT_EQ(room.GetBramblesFade().GetCount(), 0u);
  EXPECT_EQ(clicks("BACKDROP"), 1);
}

TEST_F(CDrMorvekTest, ASecondClickOnAFadingBrambleIsSwallowed) {
  CDrMorvek& room = build();
  clickAt(room, 420, 120);
  frame(room, 0.25f);
  ASSERT_EQ(clicks("BRAMBLE2"), 1);
  // The half-faded bramble is still what the point hits, so the unchanged click count below comes
  // from the room and not from a miss.
  ASSERT_EQ(room.GetItemAtPoint(420, 120), item(room, "BRAMBLE2"));
  clickAt(room, 420, 120);
  EXPECT_EQ(clicks("BRAMBLE2"), 1) << "no base click";
  EXPECT_EQ(room.GetBramblesFade().GetCount(), 1u);
  EXPECT_NEAR(item(room, "BRAMBLE2")->GetAlpha(), 0.75f, 1e-4f) << "the fade goes on where it was";
}

TEST_F(CDrMorvekTest, AMothCaughtOverABrambleIsTakenAndTheBrambleStays) {
  CDrMorvek& room = build();
  // On the bramble, 6 pixels right of the moth's frame: inside the catch square.
  ASSERT_EQ(room.GetItemAtPoint(kBrambleMothX + 14, kBrambleMothY + 4), item(room, "BRAMBLE1"));
  // The plain hit test has just named the bramble, so the moth can only win if the catch is tried
  // first.
  clickAt(room, kBrambleMothX + 14, kBrambleMothY + 4);
  EXPECT_TRUE(room.GetFlyManager().GetFadeItems().Contains(item(room, "MOTH2")));
  EXPECT_FALSE(fading(room, "BRAMBLE1"));
  EXPECT_EQ(clicks("MOTH2"), 1);
  EXPECT_EQ(clicks("BRAMBLE1"), 0);
  // Away from the moth the same bramble fades.
  clickAt(room, 302, 138);
  EXPECT_TRUE(fading(room, "BRAMBLE1"));
}

TEST_F(CDrMorvekTest, SolveFadesTheVisibleBramblesAndTheMothsAndResetForgetsTheFades) {
  CDrMorvek& room = build();
  clickAt(room, 420, 120);
  // Leaves BRAMBLE2 at 0.5, so a fade restarted by Solve would show as a different alpha.
  frame(room, 0.5f);
  room.Solve();
  EXPECT_TRUE(fading(room, "BRAMBLE1"));
  EXPECT_FALSE(fading(room, "BRAMBLE3")) << "hidden";
  EXPECT_NEAR(item(room, "BRAMBLE2")->GetAlpha(), 0.5f, 1e-4f) << "a fade under way is not started again";
  EXPECT_TRUE(room.GetFlyManager().GetFadeItems().Contains(item(room, "MOTH1")));
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // BRAMBLE1 starts from full alpha and needs the whole second plus the step that hides it.
  run(room, 1.25f);
  for (const char* name : {"BRAMBLE1", "BRAMBLE2", "MOTH1", "MOTH3"})
    EXPECT_FALSE(item(room, name)->IsVisible()) << name;

  clickAt(room, 420, 120);
  room.Leave();
  room.Reset();
  EXPECT_EQ(room.GetBramblesFade().GetCount(), 0u);
  // Both were hidden by the finished fades, so Reset has to show them again.
  EXPECT_TRUE(item(room, "BRAMBLE2")->IsVisible());
  EXPECT_TRUE(item(room, "MOTH1")->IsVisible());
}

TEST_F(CDrMorvekTest, ASaveMidFadeLoadsTheFadeAndItFinishes) {
  CDrMorvek& room = build();
  clickAt(room, 420, 120);
  // Puts a fade in the second list too, so the record carries one of each kind.
  clickAt(room, kMothX + 4, kMothY + 4);
  frame(room, 0.5f);
  ExpectRoundTrip(room, {kRoom});
  ExpectCutLoadsFail(room, {kRoom});

  const std::vector<std::uint8_t> bytes = save(room);
  auto& fresh = dynamic_cast<CDrMorvek&>(*rebuild({kRoom}).GetRoom(kRoom));
  fresh.Reset();
  fresh.Enter(nullptr);
  ASSERT_TRUE(load(fresh, bytes));
  CSpyItem* bramble = fresh.GetItemManager().GetItem("BRAMBLE2");
  ASSERT_TRUE(fresh.GetBramblesFade().Contains(bramble));
  EXPECT_EQ(fresh.GetBramblesFade().GetItems().at(bramble).speed, 1.f);
  EXPECT_TRUE(fresh.GetBramblesFade().GetItems().at(bramble).fadeOut);
  EXPECT_TRUE(fresh.GetFlyManager().GetFadeItems().Contains(fresh.GetItemManager().GetItem("MOTH1")));
  // From 0.5 the quarter-second steps give 0.25, then 0, and the third hides the bramble.
  bramble->SetAlpha(0.5f, true);
  for (int i = 0; i < 3; ++i)
    fresh.Update(0.25f, false);
  EXPECT_FALSE(bramble->IsVisible());
}

} // namespace

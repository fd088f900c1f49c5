// The café's flying objects: caught by a press near them only when the click lands on an
// item, a fading one not clicked again, Solve fading them all, flying only while the room is
// active, and the record.
#include "game/SpyGame/Rooms/Puzzles/CActorsCafeWest.h"

#include "FlyingRoomFixture.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

class CActorsCafeWestTest : public test::FlyingRoomFixture {
protected:
  CActorsCafeWest& build() { return FlyingRoomFixture::build<CActorsCafeWest>("ActorsCafeWest"); }
  bool fading(CActorsCafeWest& room, const char* name) {
    return room.GetFlyManager().GetFadeItems().Contains(item(room, name));
  }
};

TEST_F(CActorsCafeWestTest, APressBesideAMothOnTheSceneryCatchesItAndTheBaseClickTakesTheMoth) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("ActorsCafeWest"));
  CActorsCafeWest& room = build();
  EXPECT_EQ(room.GetClassName(), "ActorsCafeWest");
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  ASSERT_EQ(room.GetFlyManager().GetObjects().size(), 3u);

  // 6 pixels right of the moth's frame, on the backdrop: inside the 20 x 20 square.
  clickAt(room, kMothX + 8 + 6, kMothY + 4);
  EXPECT_TRUE(fading(room, "MOTH1"));
  EXPECT_FALSE(room.GetFlyManager().GetObjects()[0].active);
  EXPECT_EQ(clicks("MOTH1"), 1) << "the caught moth stands as the clicked item";
  EXPECT_EQ(clicks("BACKDROP"), 0);
  run(room, 1.5f);
  EXPECT_FALSE(item(room, "MOTH1")->IsVisible());

  // A press on the scenery far from every moth is the backdrop's own click.
  clickAt(room, 560, 20);
  EXPECT_EQ(clicks("BACKDROP"), 1);
  EXPECT_FALSE(fading(room, "MOTH2"));
}

TEST_F(CActorsCafeWestTest, AClickOnNoItemDoesNothingEvenBesideAMoth) {
  CActorsCafeWest& room = build();
  clickAt(room, 560, 20);
  // The floor below the backdrop holds no item: the moth 6 pixels away is not caught.
  ASSERT_EQ(room.GetItemAtPoint(kFloorMothX + 8 + 6, kFloorMothY + 4), nullptr);
  clickAt(room, kFloorMothX + 8 + 6, kFloorMothY + 4);
  EXPECT_FALSE(fading(room, "MOTH3"));
  EXPECT_TRUE(room.GetFlyManager().GetObjects()[2].active);
  EXPECT_EQ(clicks("BACKDROP"), 1);
  EXPECT_EQ(clicks("MOTH3"), 0);
}

TEST_F(CActorsCafeWestTest, AMothStillFadingIsNeitherCaughtNorClickedAgain) {
  CActorsCafeWest& room = build();
  clickAt(room, kMothX + 4, kMothY + 4);
  ASSERT_TRUE(fading(room, "MOTH1"));
  ASSERT_EQ(clicks("MOTH1"), 1);
  frame(room, 0.25f);
  ASSERT_EQ(room.GetItemAtPoint(kMothX + 4, kMothY + 4), item(room, "MOTH1")) << "the click lands on the moth";
  clickAt(room, kMothX + 4, kMothY + 4);
  EXPECT_EQ(clicks("MOTH1"), 1) << "the click on the fading moth is swallowed";
  EXPECT_EQ(clicks("BACKDROP"), 0);
}

TEST_F(CActorsCafeWestTest, SolveFadesEveryMothAndTheyFlyOnlyWhileTheRoomIsActive) {
  CActorsCafeWest& room = build();
  room.Solve();
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  for (const char* moth : {"MOTH1", "MOTH2", "MOTH3"})
    EXPECT_TRUE(fading(room, moth)) << moth;
  room.Leave();
  for (int i = 0; i < 8; ++i)
    room.Update(0.25f, false);
  EXPECT_TRUE(item(room, "MOTH1")->IsVisible()) << "no fade moves in a room left";
  room.Enter(nullptr);
  run(room, 1.5f);
  for (const char* moth : {"MOTH1", "MOTH2", "MOTH3"})
    EXPECT_FALSE(item(room, moth)->IsVisible()) << moth;

  room.Leave();
  room.Reset();
  EXPECT_TRUE(item(room, "MOTH1")->IsVisible());
  EXPECT_TRUE(room.GetFlyManager().GetObjects()[0].active);
  EXPECT_EQ(room.GetFlyManager().GetFadeItems().GetCount(), 0u);
}

TEST_F(CActorsCafeWestTest, TheRecordRoundTripsAndACutOneFails) {
  CActorsCafeWest& room = build();
  clickAt(room, kMothX + 4, kMothY + 4);
  frame(room, 0.25f);
  ExpectRoundTrip(room, {kRoom});
  ExpectCutLoadsFail(room, {kRoom});
  const std::vector<std::uint8_t> bytes = save(room);
  CRoomBase* fresh = rebuild({kRoom}).GetRoom(kRoom);
  ASSERT_TRUE(load(*fresh, bytes));
  const auto& flies = dynamic_cast<CActorsCafeWest&>(*fresh).GetFlyManager();
  EXPECT_TRUE(flies.GetFadeItems().Contains(fresh->GetItemManager().GetItem("MOTH1")));
  EXPECT_FALSE(flies.GetObjects()[0].active);
}

} // namespace

// The flashlight close-up on a small dark room of its own: the clues read from room_ext.ini,
// the disc lit at each clue's strength only with the lamp held and only over the light item,
// the view's edge and frozen frames hiding the masks, the prompt, clues taken by a lamp click,
// the room placed again, and the record (empty, round trip, cut, a clue whose item is gone).
#include "FlashlightRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

using CCrimeSceneTest = test::FlashlightRoomFixture;
using test::kDarkRoom;

// The room is only built here and no frame is run, so the zero alpha read from BLOOD's middle
// shows that the masks start closed rather than waiting for the first movement of the light.
TEST_F(CCrimeSceneTest, ReadsItsCluesAndMasksThemHidden) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("CrimeScene"));
  CCrimeScene& room = build();
  EXPECT_EQ(room.GetClassName(), "CrimeScene");
  const auto& tips = room.GetConfigTips();
  ASSERT_EQ(tips.size(), 4u) << "NOBODY names no item";
  EXPECT_EQ(tips.at("BLOOD").textID, "MSG_BLOOD");
  EXPECT_EQ(tips.at("BLOOD").alpha, 255);
  EXPECT_EQ(tips.at("FIBRE").alpha, 0) << "no alpha key";
  EXPECT_EQ(tips.at("STRAW").textID, "");
  EXPECT_EQ(room.GetActiveTips().size(), 4u);
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 0u);
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
}

TEST_F(CCrimeSceneTest, TheLampLightsEachClueAtItsStrengthInsideTheDiscOverTheLightItem) {
  CCrimeScene& room = build();
  // The same point is lit three times and only the held item changes, so a difference in BLOOD's
  // alpha can come from nothing but the lamp.
  lightAt(room, 110, 110);
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 0u) << "nothing held: nothing lit";
  hold(room, "UV");
  lightAt(room, 110, 110);
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 0u) << "another held item lights nothing";
  hold(room, "FLASH");
  lightAt(room, 110, 110);
  EXPECT_TRUE(room.IsLightOn());
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 255u) << "alpha 255: as drawn";
  EXPECT_EQ(alphaAt(room, "FIBRE", 5, 10), 0u) << "alpha 0: never seen";
  lightAt(room, 210, 110);
  EXPECT_EQ(alphaAt(room, "STRAW", 10, 10), 128u) << "alpha 128 of an opaque picture";
  lightAt(room, 410, 310);
  EXPECT_EQ(alphaAt(room, "ACROSS", 10, 10), 0u) << "outside the light item";
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 0u) << "the light moved on";

  // The disc is put back on BLOOD before the swap. Had the masks been refreshed for the UV item,
  // moving the mouse to 300, 300 would have closed BLOOD again.
  lightAt(room, 110, 110);
  hold(room, "UV");
  lightAt(room, 300, 300);
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 255u) << "with another item held the masks keep their state";
}

TEST_F(CCrimeSceneTest, LeavingTheViewOrFreezingHidesTheMasksOnce) {
  CCrimeScene& room = build();
  hold(room, "FLASH");
  lightAt(room, 110, 110);
  ASSERT_EQ(alphaAt(room, "BLOOD", 10, 10), 255u);
  // The mouse goes 20 pixels left of the room's own position, so it is outside the view although
  // its height still matches the clue's.
  input->setMousePos(static_cast<int>(at.x) - 20, static_cast<int>(at.y) + 110);
  frame(room, 0.f);
  EXPECT_FALSE(room.IsLightOn());
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 0u);
  lightAt(room, 110, 110);
  EXPECT_TRUE(room.IsLightOn()) << "back inside";

  lightAt(room, 110, 110, true);
  EXPECT_TRUE(room.IsHiddenWhileFrozen());
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 0u);
  lightAt(room, 110, 110);
  EXPECT_FALSE(room.IsHiddenWhileFrozen());
  EXPECT_EQ(alphaAt(room, "BLOOD", 10, 10), 255u) << "lit again on the next frame of play";
}

TEST_F(CCrimeSceneTest, ThePromptShowsAfterASecondAndAHalfOrAtAClickUntilItsFirstShowingIsSeen) {
  CCrimeScene& room = build();
  CSpyItem* prompt = room.GetItem("SHOW_TIPS");
  // Six steps of 0.25 s add up to exactly 1.5 in binary floating point, so the timer stands on the
  // limit itself and the check shows that the limit must be passed, not just reached.
  run(room, 1.5f, 0.25f);
  EXPECT_FALSE(prompt->IsVisible()) << "not after exactly 1.5 s";
  frame(room, 0.1f);
  EXPECT_TRUE(prompt->IsVisible());
  prompt->SetVisible(false);
  click(room, "UV");
  EXPECT_TRUE(prompt->IsVisible()) << "a click on an item shows it";
  // With the first showing visible, the next frame marks the prompt as done. The second full frame
  // then proves that the timer no longer brings the prompt back.
  room.GetItem("SHOW_TIPS_FIRST")->SetVisible(true);
  prompt->SetVisible(false);
  frame(room, 1.f);
  EXPECT_TRUE(room.IsTipsPromptDone());
  frame(room, 1.f);
  EXPECT_FALSE(prompt->IsVisible());
}

TEST_F(CCrimeSceneTest, ALampClickTakesAClueWithItsTextAndPlacingTheRoomAgainRestoresIt) {
  CCrimeScene& room = build();
  click(room, "BLOOD");
  EXPECT_EQ(room.GetActiveTips().size(), 4u) << "without the lamp nothing is taken";
  hold(room, "FLASH");
  lampClick(room, 110, 110);
  EXPECT_EQ(room.GetActiveTips().count("BLOOD"), 0u);
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_BLOOD");
  // The corner pixel is read instead of the middle: with the mask gone the whole picture counts,
  // not just the part that lay under the disc.
  EXPECT_EQ(alphaAt(room, "BLOOD", 0, 0), 255u) << "drawn whole again";
  EXPECT_EQ(room.GetRevealMasks().GetMasks().count("BLOOD"), 0u);
  lampClick(room, 205, 110);
  EXPECT_EQ(room.GetActiveTips().count("STRAW"), 0u) << "a clue without a text is taken too";

  // Placing the room at the position it already has is enough to bring back both taken clues and
  // all four masks.
  room.SetPosition(room.GetPosition(), nullptr);
  EXPECT_EQ(room.GetActiveTips().size(), 4u);
  EXPECT_EQ(room.GetRevealMasks().GetMasks().size(), 4u);
}

TEST_F(CCrimeSceneTest, TheRecordKeepsTheCluesLeftAndACutOneChangesNothing) {
  CCrimeScene& room = build();
  hold(room, "FLASH");
  lampClick(room, 110, 110);
  lightAt(room, 160, 110);
  ExpectRoundTrip(room, {kDarkRoom});
  ExpectCutLoadsFail(room, {kDarkRoom});
}

TEST_F(CCrimeSceneTest, WithNoClueLeftTheRecordHoldsACountOfNought) {
  CCrimeScene& room = build("[BLOOD]\ntextID=MSG_BLOOD\nalpha=255\n");
  hold(room, "FLASH");
  lampClick(room, 110, 110);
  ASSERT_TRUE(room.GetActiveTips().empty());
  const std::vector<std::uint8_t> own = ownPayload(room);
  ASSERT_EQ(own.size(), 4u + 3u + 4u) << "a count of 0, the flags, the timer";
  // Combining the four bytes with OR tests the count for zero without depending on their order.
  EXPECT_EQ(own[0] | own[1] | own[2] | own[3], 0);
}

TEST_F(CCrimeSceneTest, ASavedClueWhoseItemIsGoneIsDropped) {
  CCrimeScene& room = build();
  std::vector<std::uint8_t> record;
  SaveWriter out(record, 1 << 20);
  // The qualified call writes the base room's part alone, and the clue part is then written by
  // hand in the order the room reads it: count, clues, three flags, timer.
  room.CRoomBase::SaveSelf(saves, out);
  out.writeInt32(2);
  for (const char* clue : {"BLOOD", "GHOST"}) {
    out.writeString(clue);
    CSpyItem* item = room.GetItemManager().HasItem(clue) ? room.GetItem(clue) : nullptr;
    if (item) {
      CRoomBase::SaveItemRef(out, item);
    } else {
      // GHOST has no item to make a reference from, so its name and its room's name are written in
      // the reference's place. The load has to read past them to reach the flags and the timer.
      out.writeString(clue);
      out.writeString(kDarkRoom);
    }
    out.writeString(clue);
    out.writeString("MSG_BLOOD");
    out.writeByte(255);
  }
  for (int flag = 0; flag < 3; ++flag)
    out.writeByte(0);
  out.writeFloat(0.f);
  log.clear();
  EXPECT_TRUE(load(room, record));
  EXPECT_EQ(room.GetActiveTips().size(), 1u);
  EXPECT_EQ(room.GetActiveTips().count("BLOOD"), 1u);
  EXPECT_EQ(room.GetRevealMasks().GetMasks().size(), 1u);
}

} // namespace

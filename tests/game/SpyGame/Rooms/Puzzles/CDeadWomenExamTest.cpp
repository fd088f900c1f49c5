// The body-examination close-ups on the flashlight fixture's dark room: the first exam's
// traces, wound, jacket and comb (with and without the lamp, the comb credited once) and its
// record; the second exam's clue without a text, its card close-up on the second lamp click
// and the card gone once taken in its own close-up; the plain scene's record.
#include "game/SpyGame/Rooms/Puzzles/CDeadWomen.h"
#include "game/SpyGame/Rooms/Puzzles/CDeadWomenExam.h"
#include "game/SpyGame/Rooms/Puzzles/CDeadWomenExam2.h"

#include "FlashlightRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

using test::kDarkRoom;

// The traces and the wound under the light item; the jacket, the comb and its turned form beside.
constexpr const char* kExamLayouts = "blood_head_uv {X=60, Y=60, Image=BLOOD_HEAD_UV}\n"
                                     "blood_belly_old {X=60, Y=200, Image=BLOOD_BELLY_OLD}\n"
                                     "wound_belly_f {X=120, Y=200, Image=WOUND_BELLY_F}\n"
                                     "wound_belly {X=120, Y=200, Image=WOUND_BELLY}\n"
                                     "jacket_pick {X=400, Y=100, Image=JACKET_PICK}\n"
                                     "evid_comb {X=180, Y=200, Image=EVID_COMB}\n"
                                     "evid_comb_flip {X=180, Y=200, Image=EVID_COMB_FLIP}\n"
                                     "@winpuzzle {X=0, Y=0, Width=2, Height=2}\n";
// The wound and the turned comb start hidden, so the tests can tell a turn by one item going and
// its partner appearing. Both combs are inventory quest items, since either form may be the one
// carried.
constexpr const char* kExamItems = "[WOUND_BELLY]\nObject=wound_belly\nVisible=0\n"
                                   "[EVID_COMB]\nObject=evid_comb\nIsQuestItem=Inventory\n"
                                   "[EVID_COMB_FLIP]\nObject=evid_comb_flip\nVisible=0\nIsQuestItem=Inventory\n"
                                   "[WINPUZZLE]\nObject=winpuzzle\nVisible=0\n";
// EVID_COMB is a clue here and also an item above, so crediting the comb has to clear its tip and
// its mask. The two blood traces have no entry, which is why the tests find them among the masks
// but not among the tips.
constexpr const char* kExamClues = "[BLOOD]\ntextID=MSG_BLOOD\nalpha=255\n[EVID_COMB]\ntextID=MSG_FIBRE\nalpha=255\n";

class CDeadWomenExamTest : public test::FlashlightRoomFixture {
protected:
  // Builds the first exam's room from the three texts above. The picture names are set before
  // build, and each has to match an Image name in the layouts.
  CDeadWomenExam& buildExam() {
    extraPictures = {"BLOOD_HEAD_UV", "BLOOD_BELLY_OLD", "WOUND_BELLY_F", "WOUND_BELLY", "JACKET_PICK", "EVID_COMB",
                     "EVID_COMB_FLIP"};
    return build<CDeadWomenExam>(kExamClues, "DeadWomenExam", kExamItems, kExamLayouts);
  }
  // Dereferences the item unchecked, so the name must be one the room holds.
  bool visible(CRoomBase& room, const char* item) { return room.GetItem(item)->IsVisible(); }
};

TEST_F(CDeadWomenExamTest, TracesGlowAtTheFixedCutAndTheWoundTurnsUnderTheLamp) {
  CDeadWomenExam& room = buildExam();
  EXPECT_EQ(room.GetClassName(), "DeadWomenExam");
  EXPECT_TRUE(room.GetRevealMasks().GetMasks().count("BLOOD_BELLY_OLD"));
  EXPECT_EQ(room.GetActiveTips().count("BLOOD_HEAD_UV"), 0u) << "a trace is no clue";
  hold(room, "FLASH");
  // The light is centred on the pixel measured next: the trace lies at 60,60, so its pixel 10,10
  // is at 70,70 in the room. There the alpha is 255 - 64 = 191, not the full 255.
  lightAt(room, 70, 70);
  EXPECT_EQ(alphaAt(room, "BLOOD_HEAD_UV", 10, 10), 255u - 64u);
  lampClick(room, 130, 210);
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_WOUND_BELLY");
  EXPECT_FALSE(visible(room, "WOUND_BELLY_F"));
  EXPECT_TRUE(visible(room, "WOUND_BELLY"));
}

TEST_F(CDeadWomenExamTest, TheJacketTurnsTheCombAndOnlyWithTheLampWipesTheOldBlood) {
  CDeadWomenExam& room = buildExam();
  // A plain click with no lamp in hand turns the comb but leaves the jacket undone and the old
  // blood masked.
  click(room, "JACKET_PICK");
  EXPECT_FALSE(visible(room, "EVID_COMB"));
  EXPECT_TRUE(visible(room, "EVID_COMB_FLIP"));
  EXPECT_FALSE(room.IsJacketDone()) << "without the lamp";
  EXPECT_TRUE(room.GetRevealMasks().GetMasks().count("BLOOD_BELLY_OLD"));

  hold(room, "FLASH");
  // The point is 10 pixels inside the jacket at 400,100. The comb was turned by the first click,
  // so this one shows that the lamp's part still runs afterwards.
  lampClick(room, 410, 110);
  EXPECT_TRUE(room.IsJacketDone());
  EXPECT_FALSE(visible(room, "BLOOD_BELLY_OLD"));
  EXPECT_EQ(room.GetRevealMasks().GetMasks().count("BLOOD_BELLY_OLD"), 0u);

  // A load of that record no longer masks the old blood.
  const std::vector<std::uint8_t> bytes = save(room);
  auto& fresh = dynamic_cast<CDeadWomenExam&>(*rebuild({kDarkRoom}).GetRoom(kDarkRoom));
  fresh.Reset();
  ASSERT_TRUE(load(fresh, bytes));
  EXPECT_TRUE(fresh.IsJacketDone());
  EXPECT_EQ(fresh.GetRevealMasks().GetMasks().count("BLOOD_BELLY_OLD"), 0u);
  // Only the wiped trace loses its mask on load; the head trace must keep its own.
  EXPECT_EQ(fresh.GetRevealMasks().GetMasks().count("BLOOD_HEAD_UV"), 1u);
  // Saving the loaded room has to give the same bytes, so the load may not drop or alter anything
  // the record holds.
  EXPECT_EQ(save(fresh), bytes);
}

TEST_F(CDeadWomenExamTest, PlacedAgainTheRoomMasksBothTracesAsAtItsStart) {
  CDeadWomenExam& room = buildExam();
  hold(room, "FLASH");
  lampClick(room, 410, 110);
  ASSERT_TRUE(room.IsJacketDone());
  // Without this check the count of 1 after the placement could pass even if the mask had never
  // gone.
  ASSERT_EQ(room.GetRevealMasks().GetMasks().count("BLOOD_BELLY_OLD"), 0u);
  // A placement starts the clues afresh, the old blood's mask with them: shown again by a
  // reset, the blood glows only under the light.
  room.SetPosition(room.GetPosition(), nullptr);
  EXPECT_EQ(room.GetRevealMasks().GetMasks().count("BLOOD_BELLY_OLD"), 1u);
  EXPECT_EQ(room.GetRevealMasks().GetMasks().count("BLOOD_HEAD_UV"), 1u);
  // The lamp click hid the old blood, and the reset brings it back into view. The visibility is
  // asserted first because an alpha of 0 would say little about a hidden trace.
  room.Reset();
  ASSERT_TRUE(visible(room, "BLOOD_BELLY_OLD"));
  // The light stands at 500,400, far from the measured pixel at 60 + 10, 200 + 10 = 70,210.
  lightAt(room, 500, 400);
  EXPECT_EQ(alphaAt(room, "BLOOD_BELLY_OLD", 10, 10), 0u) << "in the dark";
}

TEST_F(CDeadWomenExamTest, ACombAlreadyCarriedIsNotTurnedAndTheTurnedCombIsCreditedOnce) {
  CDeadWomenExam& room = buildExam();
  // The inventory flag is set by hand in place of taking the comb, so only the jacket's own check
  // is under test.
  room.GetItem("EVID_COMB")->SetInInventory(true);
  click(room, "JACKET_PICK");
  EXPECT_FALSE(visible(room, "EVID_COMB_FLIP")) << "the comb was taken already";

  room.GetItem("EVID_COMB")->SetInInventory(false);
  room.GetItem("EVID_COMB_FLIP")->SetInInventory(true);
  // No time passes in this frame, so the credit comes from seeing the turned comb in the inventory
  // and not from a timer.
  frame(room, 0.f, true);
  EXPECT_TRUE(room.IsCombFlipDone()) << "frozen or not";
  EXPECT_EQ(room.GetActiveTips().count("EVID_COMB"), 0u);
  EXPECT_EQ(room.GetRevealMasks().GetMasks().count("EVID_COMB"), 0u);
  room.GetItem("EVID_COMB")->SetVisible(true);
  // The placement brings the comb's clue back while the turned comb is still carried. A second
  // credit would remove the clue again in the next frame, so a count of 1 shows that the done flag
  // blocks it.
  room.SetPosition(room.GetPosition(), nullptr);
  frame(room, 0.f);
  EXPECT_EQ(room.GetActiveTips().count("EVID_COMB"), 1u) << "credited once: the flag holds";
  ExpectCutLoadsFail(room, {kDarkRoom}, true);
}

class CDeadWomenExam2Test : public test::FlashlightRoomFixture {
protected:
  // The same name is spelled out in the UseRoom entry below and in the item path of the last exam
  // test, so all three must change together.
  static constexpr const char* kCardRoom = "DeadWomenExam2Card";
  // Writes the card's close-up room to disk before building the exam, then passes its name along
  // so that both rooms are there. STRAW gets no textID on purpose, and LegsRoom is only named, as
  // no test opens it.
  CDeadWomenExam2& buildExam2() {
    extraPictures = {"CARD", "CLUE_LEGS"};
    test::PuzzleFiles card;
    card.className = "RoomBase";
    card.roomIni = "RoomSize=600 450\n";
    card.layouts = "@card {X=100, Y=100, Width=50, Height=30}\n";
    card.items = "[CARD]\nObject=card\n";
    writePuzzle(kCardRoom, card);
    return build<CDeadWomenExam2>(
        "[CARD]\ntextID=MSG_BLOOD\nalpha=255\n[CLUE_LEGS]\ntextID=MSG_FIBRE\nalpha=255\n[STRAW]\nalpha=255\n",
        "DeadWomenExam2",
        "[CARD]\nObject=card\nClass=ZoomRoom\nUseRoom=DeadWomenExam2Card\n[CLUE_LEGS]\nObject=clue_legs\n"
        "Class=ZoomRoom\nUseRoom=LegsRoom\n[SHOW_CARD]\nObject=show_card\nVisible=0\n[SHOW_LEGS]\nObject=show_legs\n"
        "Visible=0\n[ISSHOWED]\nObject=isshowed\nVisible=0\n[ISSHOWED_LEGS]\nObject=isshowed_legs\nVisible=0\n",
        "card {X=60, Y=200, Image=CARD}\nclue_legs {X=100, Y=200, Image=CLUE_LEGS}\n"
        "@show_card {X=0, Y=0, Width=2, Height=2}\n@show_legs {X=0, Y=3, Width=2, Height=2}\n"
        "@isshowed {X=0, Y=6, Width=2, Height=2}\n@isshowed_legs {X=0, Y=9, Width=2, Height=2}\n",
        {kCardRoom});
  }
};

TEST_F(CDeadWomenExam2Test, TheCardShowsItsMarkerFirstAndOpensItsCloseUpOnceTheCaseAllows) {
  CDeadWomenExam2& room = buildExam2();
  hold(room, "FLASH");
  lampClick(room, 70, 210);
  EXPECT_TRUE(room.GetItem("SHOW_CARD")->IsVisible());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_BLOOD");
  EXPECT_EQ(room.GetActiveTips().count("CARD"), 1u) << "never taken here";
  // The marker is already shown by now, yet the click still opens nothing, because ISSHOWED is
  // hidden.
  lampClick(room, 70, 210);
  EXPECT_EQ(room.GetState(), CRoomBase::kActive) << "not before the case shows ISSHOWED";
  // The test shows this item itself, in the case's place; the same click at the same spot then
  // leads to the close-up.
  room.GetItem("ISSHOWED")->SetVisible(true);
  lampClick(room, 70, 210);
  EXPECT_EQ(room.GetState(), CRoomBase::kLeavingToCloseUp);
  EXPECT_EQ(room.GetZoomRoomName(), kCardRoom);
}

TEST_F(CDeadWomenExam2Test, TheCardTakenInItsCloseUpLeavesThisRoomAndAClueWithoutTextStays) {
  CDeadWomenExam2& room = buildExam2();
  hold(room, "FLASH");
  lampClick(room, 205, 110);
  EXPECT_EQ(room.GetActiveTips().count("STRAW"), 1u) << "no text: the lamp cannot take it";
  // Hiding the card in the other room stands for taking it there. The exam notices in its next
  // frame, even one of zero length, and then drops its own card and clue.
  rooms.GetItemByPath("DeadWomenExam2Card:CARD")->SetVisible(false);
  frame(room, 0.f);
  EXPECT_TRUE(room.IsCardDone());
  EXPECT_FALSE(room.GetItem("CARD")->IsVisible());
  EXPECT_EQ(room.GetActiveTips().count("CARD"), 0u);
  ExpectRoundTrip(room, {kDarkRoom, kCardRoom});
  ExpectCutLoadsFail(room, {kDarkRoom, kCardRoom});
}

TEST(CDeadWomenTest, SavesExactlyTheBaseRoomRecord) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("DeadWomen"));
  std::unique_ptr<CRoomBase> room(aObjFactory<CRoomBase>::Create("DeadWomen"));
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetClassName(), "DeadWomen");
  SaveLoadSystem saves;
  std::vector<std::uint8_t> own;
  std::vector<std::uint8_t> base;
  SaveWriter ownOut(own, 1 << 20);
  SaveWriter baseOut(base, 1 << 20);
  room->SaveSelf(saves, ownOut);
  // The qualified name bypasses the virtual call and runs the base's own save on the same object,
  // so any byte a DeadWomen override added would make the two records differ.
  room->CRoomBase::SaveSelf(saves, baseOut);
  EXPECT_EQ(own, base);
}

} // namespace

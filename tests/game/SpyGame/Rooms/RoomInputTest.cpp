// The base room under the mouse: picks and where they end, clicks with and without a held
// item, doors and close-ups, the frame's update, and the personage's room steps.
#include "game/SpyGame/Rooms/RoomInputFixture.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "gui/Server.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The hall: a lamp and a letter to pick, a coin to find, a safe the lamp opens, a vase to
// look at, a door and a close-up.
constexpr const char* kLayouts = "@lamp {X=10, Y=10, Width=20, Height=20}\n"
                                 "@letter {X=40, Y=10, Width=20, Height=20}\n"
                                 "@card {X=70, Y=10, Width=20, Height=20}\n"
                                 "@coin {X=10, Y=40, Width=10, Height=10}\n"
                                 "@glove {X=40, Y=40, Width=20, Height=20}\n"
                                 "@note {X=70, Y=40, Width=20, Height=20}\n"
                                 "@key {X=10, Y=70, Width=20, Height=10}\n"
                                 "@safe {X=100, Y=10, Width=60, Height=60}\n"
                                 "@vase {X=200, Y=10, Width=20, Height=40}\n"
                                 "@door {X=300, Y=10, Width=50, Height=100}\n"
                                 "@closeup {X=300, Y=150, Width=50, Height=50}\n"
                                 "@backdoor {X=300, Y=220, Width=50, Height=50}\n";
// KEY is carried on the cursor and survives its use, and it is what SAFE accepts. VASE has no
// section here, yet the layout line alone makes it an item the tests can click.
constexpr const char* kItems = "[LAMP]\nObject=lamp\nIsQuestItem=Inventory\n"
                               "[LETTER]\nObject=letter\nIsQuestItem=Inventory\n"
                               "[CARD]\nObject=card\nIsQuestItem=Inventory\n"
                               "[COIN]\nObject=coin\nIsISpyItem=1\n"
                               "[GLOVE]\nObject=glove\nIsQuestItem=Inventory\n"
                               "[NOTE]\nObject=note\nIsQuestItem=Inventory\n"
                               "[KEY]\nObject=key\nIsQuestItem=Cursor\nNotVanishOnApply=1\n"
                               "[SAFE]\nObject=safe\nUsedItem=KEY\n"
                               "[DOOR]\nObject=door\nClass=Door\nUseRoom=Office\n"
                               "[CLOSEUP]\nObject=closeup\nClass=ZoomRoom\nUseRoom=Vanity\n"
                               "[BACKDOOR]\nObject=backdoor\nClass=Door\nUseRoom=Yard\n";
// UseTo makes an item wanted, and ClickUse decides where a finished pick goes: EVIDENCE to the
// box, INVCARD to a card. BACKDOOR has no section, so Maren cannot use it. Some tests append a
// second section of the same name to add keys to this text.
constexpr const char* kMaren = "[ROOM]\nFirstEnter=HALL_FIRST\nEnterToRoom=HALL_AGAIN\n"
                               "[LAMP]\nUseTo=Hall:SAFE\nAbout=LAMP_ABOUT\nAddScoreOnPick=10\n"
                               "[LETTER]\nUseTo=NONE\nClickUse=EVIDENCE\nAbout=LETTER_ABOUT\nAddScoreOnPick=20\n"
                               "[CARD]\nUseTo=NONE\nClickUse=INVCARD\nAbout=CARD_ABOUT\n"
                               "[COIN]\nUseTo=NONE\nAbout=COIN_ABOUT\n"
                               "[GLOVE]\nUseTo=Hall:SAFE\nClickUse=EVIDENCE_WT\nAbout=GLOVE_ABOUT\n"
                               "[NOTE]\nUseTo=NONE\nClickUse=NOTE_KIND\n"
                               "[KEY]\nUseTo=Hall:SAFE\nSuccessApply=KEY_OPENS\nBadUse=KEY_BAD\nAddScoreOnApplyItem=5\n"
                               "[SAFE]\nBadUse=SAFE_LOCKED\n"
                               "[VASE]\nAbout=VASE_ABOUT\n"
                               "[DOOR]\nUseTo=ONESELF\nClickUse=DOOR_OPENS\n"
                               "[CLOSEUP]\nUseTo=ONESELF\n";

class RoomInputTest : public test::RoomInputFixture {
protected:
  test::InputRoom& playHall() { return play(kLayouts, kItems, kMaren); }
  bool playing(CRoomBase::RoomSound which) {
    aSound* s = sound(which);
    // A sound that was not found counts as silent, so a check for playing fails instead of
    // crashing.
    return s && s->IsPlaying();
  }
  // The colour is packed with alpha in its top byte, which is the part the fade changes.
  std::uint32_t alphaOf(const std::string& name) { return item(name)->GetColor() >> 24; }
  bool inInventory(const std::string& name) { return maren().GetInventory().HasItem(name); }
};

TEST_F(RoomInputTest, APickByClickFadesForAboutOneAndAHalfSecondsAndEndsByItsKind) {
  struct Case {
    const char* item;
    std::int32_t stateWhilePicking;  // right after the click
    std::int32_t stateAtEnd;         // in the first frame past 1.54 s
    CRoomBase::RoomSound pickSound;
    const char* message;  // shown at the click
  };
  // LAMP alone blocks the panel while it fades. LETTER and GLOVE both have an About text, but the
  // WT kind of evidence keeps it back at the click. COIN is a hidden object, so nothing waits for
  // a dialog at its end and the room stays active throughout.
  const Case cases[] = {
      {"COIN", CRoomBase::kActive, CRoomBase::kActive, CRoomBase::kSoundGoodClick, nullptr},
      {"LAMP", CRoomBase::kPickBlocksPanel, CRoomBase::kPickWaits, CRoomBase::kSoundPickQuest, nullptr},
      {"LETTER", CRoomBase::kActive, CRoomBase::kPickWaits, CRoomBase::kSoundClue, "LETTER_ABOUT"},
      {"GLOVE", CRoomBase::kActive, CRoomBase::kPickWaits, CRoomBase::kSoundClue, nullptr},
      {"CARD", CRoomBase::kActive, CRoomBase::kPickWaits, CRoomBase::kSoundCard, "CARD_ABOUT"},
      {"NOTE", CRoomBase::kActive, CRoomBase::kPickWaits, CRoomBase::kSoundPickQuest, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    test::InputRoom& hall = playHall();
    // Sounds started by entering the room would otherwise count as the pick's own.
    silence();
    // Taken before the click, because the fade lowers it and the end must restore exactly this
    // value.
    const std::uint32_t alpha = alphaOf(c.item);
    EXPECT_EQ(clickItem(c.item), c.stateWhilePicking);
    EXPECT_TRUE(playing(c.pickSound));
    // Entering the room has already recorded its first text, so a message of the click comes
    // second.
    std::vector<std::string> shown{"HALL_FIRST"};
    if (c.message)
      shown.push_back(c.message);
    EXPECT_EQ(hall.messages, shown);
    EXPECT_TRUE(item(c.item)->IsDisabled());
    // The pick stops the item's hint without asking whether one is running.
    EXPECT_EQ(hall.stoppedHints, std::vector<std::string>{c.item});
    // The times fit a phase that starts at 1 and grows by 1.3 a second: 1.15 s gives about 2.5.
    // The fade fills the last unit, from 2 to 3, so half the alpha is left; the tolerance of 2
    // covers the rounding.
    run(1.15f, 0.05f); // phase 2.5: half faded
    EXPECT_NEAR(alphaOf(c.item), alpha / 2, 2u);
    run(0.35f, 0.05f); // 1.5 s: phase 2.95
    EXPECT_EQ(hall.GetState(), c.stateWhilePicking);
    // The phase reaches 3 after 2 / 1.3 = 1.54 s. At 1.5 s it is 2.95 and the pick still runs;
    // this frame takes it to about 3.02.
    EXPECT_EQ(frame(0.05f), c.stateAtEnd) << "ends at 1.55 s";
    EXPECT_EQ(item(c.item)->IsInInventory(), c.stateAtEnd == CRoomBase::kActive) << "a found object leaves the room";
    if (c.stateAtEnd == CRoomBase::kPickWaits) {
      EXPECT_EQ(hall.GetPickingItem(), item(c.item));
      EXPECT_EQ(alphaOf(c.item), alpha) << "its colour is back for the inventory";
    }
    restart();
  }
}

TEST_F(RoomInputTest, APickWithoutAClickWaitsAtOnceAndRefusesOutsidePlay) {
  test::InputRoom& hall = playHall();
  EXPECT_FALSE(hall.PickItem(item("VASE"), false)) << "neither an inventory item nor a hidden object";
  // Without a click there is no fade: the item goes straight to the state in which a finished fade
  // waits for its dialog.
  EXPECT_TRUE(hall.PickItem(item("LAMP"), false));
  EXPECT_EQ(hall.GetState(), CRoomBase::kPickWaits);
  EXPECT_EQ(hall.GetPickingItem(), item("LAMP"));
  EXPECT_FALSE(item("LAMP")->IsDisabled()) << "no animation";
  EXPECT_FALSE(hall.PickItem(item("LETTER"), false)) << "one pick waits at a time";
  // The point lies inside LAMP, which covers 10 to 30 on both axes, so the null answer comes from
  // the waiting pick and not from an empty place.
  EXPECT_EQ(hall.GetItemAtPoint(20, 20), nullptr) << "no hit test while a pick waits";
  hall.PutPickedItemToInventory();
  EXPECT_EQ(hall.GetState(), CRoomBase::kActive);
  EXPECT_EQ(hall.GetPickingItem(), nullptr);
  // A second call with nothing waiting must leave the state alone.
  hall.PutPickedItemToInventory();
  EXPECT_EQ(hall.GetState(), CRoomBase::kActive) << "nothing waits";
}

TEST_F(RoomInputTest, AFinishedPickGoesToTheBoxACardTheInventoryOrNowhereAndScoresUntilASolve) {
  struct Case {
    const char* item;
    bool solved;
    bool cardsRoom;
    bool cardOpens;
    bool toInventory;
    const char* card;
    bool inBox;
    int score;
  };
  const Case cases[] = {
      {"LAMP", false, true, true, true, nullptr, false, 10},
      {"LAMP", true, true, true, true, nullptr, false, 0},
      {"LETTER", false, true, true, false, nullptr, true, 20},
      {"LETTER", true, false, true, false, nullptr, true, 0},
      {"CARD", false, true, true, false, "CARD", false, 0},
      {"CARD", false, false, true, false, nullptr, false, 0}, // no cards room: UseTo NONE keeps it out
      {"NOTE", false, true, true, false, nullptr, false, 0},
  };
  // Declared outside the loop so that it outlives every hall that is given its address.
  CRoomBase cardsStandIn;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.solved ? " solved" : "") + (c.cardsRoom ? "" : " without cards"));
    // Set before the room is built, because play hands this pointer to the Hall while initialising
    // it.
    cardsRoom = c.cardsRoom ? &cardsStandIn : nullptr;
    test::InputRoom& hall = playHall();
    // The panel belongs to the dialogs, which restart does not clear, so the last case's score
    // would carry over.
    dialogs.GetGamePanel().SetScore(0);
    // A solve already counted stops the points: the same LAMP gives 10 without it and 0 with it,
    // while the item still goes where it would have gone.
    if (c.solved)
      hall.CountSolve();
    ASSERT_TRUE(hall.PickItem(item(c.item), false));
    hall.PutPickedItemToInventory();
    EXPECT_FALSE(item(c.item)->IsVisible());
    // This flag of the item means only that it was taken from the room, and it holds in every
    // case. Whether the personage really holds the item is asked of her inventory on the next
    // line.
    EXPECT_TRUE(item(c.item)->IsInInventory());
    EXPECT_EQ(inInventory(c.item), c.toInventory);
    EXPECT_EQ(hall.cards, c.card ? std::vector<std::string>{c.card} : std::vector<std::string>{});
    // The box's own LETTER starts hidden, and evidence arrives by making the item of the same name
    // there visible.
    EXPECT_EQ(box->GetItem("LETTER")->IsVisible(), c.inBox);
    EXPECT_EQ(dialogs.GetGamePanel().GetScore(), c.score);
    restart();
  }
}

TEST_F(RoomInputTest, ACardThatCannotOpenIsLoggedAndThePickStillEnds) {
  CRoomBase cardsStandIn;
  cardsRoom = &cardsStandIn;
  test::InputRoom& hall = playHall();
  hall.cardsOpen = false;
  ASSERT_TRUE(hall.PickItem(item("CARD"), false));
  hall.PutPickedItemToInventory();
  EXPECT_EQ(hall.GetState(), CRoomBase::kActive);
  // A failed card does not turn into an inventory item: UseTo=NONE still keeps it out.
  EXPECT_FALSE(inInventory("CARD"));
  EXPECT_TRUE(log.contains("CRoomBase::PutPickedItemToInventory(). Not open investigation card 'CARD'."));
}

TEST_F(RoomInputTest, TwoInventoryPicksEndingInOneFrameWaitOneAfterTheOther) {
  test::InputRoom& hall = playHall();
  clickItem("LETTER");
  clickItem("GLOVE");
  // Evidence picks leave the room active, which is why the second click was accepted while the
  // first item was fading. Two seconds take both phases to about 3.6, but only one pick can wait
  // at a time.
  EXPECT_EQ(frame(2.f), CRoomBase::kPickWaits) << "both are past their end";
  EXPECT_EQ(hall.GetPickingItem(), item("LETTER"));
  // The colour comes back only when the pick gets its turn, so the item does not flash up again in
  // the room meanwhile.
  EXPECT_EQ(alphaOf("GLOVE"), 0u) << "the second stays faded out at its end";
  hall.PutPickedItemToInventory();
  EXPECT_EQ(hall.GetState(), CRoomBase::kActive);
  EXPECT_EQ(frame(0.02f), CRoomBase::kPickWaits) << "the held pick ends in the next frame";
  EXPECT_EQ(hall.GetPickingItem(), item("GLOVE"));
  hall.PutPickedItemToInventory();
  EXPECT_TRUE(box->GetItem("LETTER")->IsVisible());
  EXPECT_TRUE(inInventory("GLOVE"));
  // Both were disabled at their clicks; the end of a pick has to lift that, also for the one that
  // was held back.
  EXPECT_FALSE(item("GLOVE")->IsDisabled());
  EXPECT_FALSE(item("LETTER")->IsDisabled());
}

TEST_F(RoomInputTest, ClicksWithNothingHeld) {
  test::InputRoom& hall = playHall();
  hall.messages.clear();
  silence();
  // A locked safe says so, and sounds the bad click unless a message is just appearing.
  clickItem("SAFE");
  // With nothing held, the text comes from the clicked item's own BadUse.
  EXPECT_EQ(hall.messages, std::vector<std::string>{"SAFE_LOCKED"});
  EXPECT_TRUE(playing(CRoomBase::kSoundBadClick));
  silence();
  // Played by hand, because this room's ShowMessage only records the text and makes no sound.
  sound(CRoomBase::kSoundMessage)->Play(false, false);
  clickItem("SAFE");
  EXPECT_FALSE(playing(CRoomBase::kSoundBadClick)) << "muted under the message sound";
  silence();
  // A thing the personage neither needs nor uses is examined.
  hall.messages.clear();
  hall.stoppedHints.clear();
  // Building and entering the room may have counted updates already, so only the difference is
  // checked.
  const int updates = hall.hintUpdates;
  clickItem("VASE");
  EXPECT_EQ(hall.messages, std::vector<std::string>{"VASE_ABOUT"});
  EXPECT_EQ(maren().GetItemExamineCount(ItemPath("Hall", "VASE")), 1);
  EXPECT_EQ(hall.stoppedHints, std::vector<std::string>{"VASE"});
  EXPECT_EQ(hall.hintUpdates, updates + 1);
  EXPECT_TRUE(playing(CRoomBase::kSoundBadClick));
  silence();
  // Bare floor inside the view sounds; outside it nothing does.
  click(250, 250);
  // The Hall is 400 x 300, so 250, 250 is inside it with no item there, while 450 in the next
  // click is past its right edge.
  EXPECT_TRUE(playing(CRoomBase::kSoundBadClick));
  silence();
  click(450, 250);
  EXPECT_FALSE(playing(CRoomBase::kSoundBadClick));
  // A button held down is no new click.
  input->setMousePos(210, 20);
  source.setButton(0, true);
  frame(0.f);
  hall.messages.clear();
  // The messages were cleared after the first frame with the button down, so a text found now
  // could come only from this second frame.
  frame(0.f);
  source.setButton(0, false);
  EXPECT_TRUE(hall.messages.empty());
}

TEST_F(RoomInputTest, AnInventoryItemNobodyNeedsSaysNothingButSoundsTheBadClick) {
  // An empty behaviour file leaves LAMP an inventory item without use or text, so the click
  // neither picks it nor shows anything.
  test::InputRoom& hall = play(kLayouts, kItems, "[ROOM]\n");
  silence();
  clickItem("LAMP");
  EXPECT_TRUE(hall.messages.empty());
  EXPECT_EQ(hall.GetState(), CRoomBase::kActive);
  EXPECT_TRUE(playing(CRoomBase::kSoundBadClick));
}

TEST_F(RoomInputTest, ADoorOrCloseUpOpensOnlyForAPersonageThatUsesIt) {
  test::InputRoom& hall = playHall();
  // The room disables a door its personage has no ONESELF for, and a click on it then leaves the
  // state unchanged.
  EXPECT_TRUE(item("BACKDOOR")->IsDisabled()) << "no ONESELF for the back door";
  EXPECT_FALSE(item("DOOR")->IsDisabled());
  clickItem("BACKDOOR");
  EXPECT_EQ(hall.GetState(), CRoomBase::kActive);
  hall.messages.clear();
  EXPECT_EQ(clickItem("DOOR"), CRoomBase::kLeavingByDoor);
  EXPECT_EQ(hall.messages, std::vector<std::string>{"DOOR_OPENS"});
  // Asking for the close-up's name must not use up a departure by door: the state changes to left
  // only when the matching name is fetched, so the order of these calls matters.
  EXPECT_EQ(hall.GetZoomRoomName(), "") << "a door is no close-up";
  EXPECT_EQ(hall.GetJumpRoomName(), "Office");
  EXPECT_EQ(hall.GetState(), CRoomBase::kLeft);
  // Entering again puts the room back in play, which the second departure needs.
  hall.Enter(nullptr);
  EXPECT_EQ(hall.GetJumpRoomName(), "") << "in play nothing leaves";
  EXPECT_EQ(hall.GetState(), CRoomBase::kActive);
  EXPECT_EQ(clickItem("CLOSEUP"), CRoomBase::kLeavingToCloseUp);
  // The point is inside LAMP, so it is the state that refuses it.
  EXPECT_EQ(hall.GetItemAtPoint(20, 20), nullptr) << "no hit test while leaving";
  EXPECT_EQ(hall.GetZoomRoomName(), "Vanity");
  EXPECT_EQ(hall.GetState(), CRoomBase::kLeft);
}

TEST_F(RoomInputTest, TheLargestIntegerStandsForTheMouseCoordinate) {
  test::InputRoom& hall = playHall();
  // Each axis is replaced on its own. With the mouse at 205, 15 the pair 15 and kMouse means 15,
  // 15, which is in LAMP, and kMouse and 45 means 205, 45, still in VASE.
  constexpr int kMouse = std::numeric_limits<std::int32_t>::max();
  input->setMousePos(205, 15);
  input->update();
  EXPECT_EQ(hall.GetItemAtPoint(kMouse, kMouse), item("VASE"));
  EXPECT_EQ(hall.GetItemAtPoint(kMouse, 45), item("VASE")) << "x from the mouse";
  EXPECT_EQ(hall.GetItemAtPoint(15, kMouse), item("LAMP")) << "y from the mouse";
  EXPECT_EQ(hall.GetItemUnderCursor(), item("VASE"));
}

TEST_F(RoomInputTest, ACarriedItemIsHeldAppliedAndReturnedToTheInventory) {
  test::InputRoom& hall = playHall();
  dialogs.GetGamePanel().SetScore(0);
  silence();
  // A Cursor item skips the fade and the dialog: the click puts it in hand at once and hides it in
  // the room.
  clickItem("KEY");
  EXPECT_EQ(hall.GetPickedItem(), item("KEY"));
  EXPECT_FALSE(item("KEY")->IsVisible());
  EXPECT_TRUE(playing(CRoomBase::kSoundPickOnCursor));
  input->setMousePos(250, 250);
  frame(0.f);
  // KEY has no hot spot here, so its position equals the mouse's.
  EXPECT_EQ(item("KEY")->GetPosition().x, 250.f) << "it follows the mouse";
  hall.messages.clear();
  clickItem("SAFE");
  EXPECT_TRUE(item("SAFE")->IsApplied());
  EXPECT_EQ(hall.messages, std::vector<std::string>{"KEY_OPENS"});
  // The five points come from AddScoreOnApplyItem of KEY, and the score was set to 0 before the
  // pick.
  EXPECT_EQ(dialogs.GetGamePanel().GetScore(), 5);
  EXPECT_EQ(hall.GetPickedItem(), nullptr);
  // NotVanishOnApply=1 sends the used item to the inventory; either way it is no longer in hand.
  EXPECT_TRUE(inInventory("KEY")) << "it does not vanish on use";
  EXPECT_TRUE(hall.marks.empty());
}

TEST_F(RoomInputTest, InsideTheViewTheCursorBigItemFollowsTheMouseInPlaceOfTheHeldItem) {
  test::InputRoom& hall = play(std::string(kLayouts) + "@bigkey {X=200, Y=200, Width=40, Height=20}\n",
                               std::string(kItems) + "[KEY]\nObject=key\nIsQuestItem=Cursor\nCursorHotSpot=4, 2\n"
                                                     "[BIGKEY]\nObject=bigkey\nVisible=0\nCursorHotSpot=20, 10\n",
                               std::string(kMaren) + "[KEY]\nUseTo=Hall:SAFE\nCursorBigItem=BIGKEY\n");
  input->setMousePos(100, 150);
  input->update();
  hall.SetPickedItem(item("KEY"), nullptr, nullptr);
  // 100 - 20 = 80 across and 150 - 10 = 140 down. The place is set by SetPickedItem itself, before
  // a frame has run.
  EXPECT_EQ(item("BIGKEY")->GetPosition().x, 80.f) << "the mouse less the big item's own hot spot";
  EXPECT_EQ(item("BIGKEY")->GetPosition().y, 140.f);
  EXPECT_FALSE(item("BIGKEY")->IsVisible()) << "it is drawn in the cursor's place, not in the room";
  // Given by the caller with its sign already turned, so it is added: 100 + (-5) = 95. It replaces
  // the big item's own hot spot.
  const aVector2 hotSpot{-5.f, -6.f};
  hall.SetPickedItem(item("KEY"), nullptr, &hotSpot);
  EXPECT_EQ(item("BIGKEY")->GetPosition().x, 95.f) << "a given hot spot is added to the mouse";
  input->setMousePos(450, 150);
  frame(0.f);
  // 450 is past the 400 wide view, so KEY's own hot spot applies: 450 - 4 = 446 and 150 - 2 = 148.
  EXPECT_EQ(item("KEY")->GetPosition().x, 446.f) << "outside the view the held item itself follows";
  EXPECT_EQ(item("KEY")->GetPosition().y, 148.f);
}

TEST_F(RoomInputTest, AHeldItemThatAchievesNothingSaysItsBadUseAndMarksTheSpotWhileFlagSixIsSet) {
  // Written before the rooms are built, because play reads Maren's file for the box along with the
  // Hall's.
  dir.write("Case/Evidence/Maren.ai", "[CUFFLINK]\nBadUse=CUFFLINK_BAD\n");
  test::InputRoom& hall = playHall();
  hall.SetPickedItem(box->GetItem("CUFFLINK"), nullptr, nullptr);
  hall.messages.clear();
  silence();
  clickItem("VASE");
  // The held item belongs to the box, so its text is looked up under that room's name and not
  // under the Hall's.
  EXPECT_EQ(hall.messages, std::vector<std::string>{"Evidence/CUFFLINK_BAD"}) << "in the held item's room's texts";
  EXPECT_TRUE(playing(CRoomBase::kSoundBadClick));
  // The mark sits at the click, the middle of VASE: 200 + 20 / 2 = 210 and 10 + 40 / 2 = 30.
  EXPECT_EQ(hall.marks, (std::vector<std::pair<float, float>>{{210.f, 30.f}}));
  click(250, 250);
  EXPECT_EQ(hall.marks.size(), 2u) << "bare floor";
  hall.GetPropertys()->Set(CRoomPropertys::kClickMarkOnBadUse, false);
  clickItem("VASE");
  click(250, 250);
  EXPECT_EQ(hall.marks.size(), 2u) << "no marks with flag 6 clear";
  // A use that fails leaves the item in hand, however often it is tried.
  EXPECT_EQ(hall.GetPickedItem(), box->GetItem("CUFFLINK"));
}

TEST_F(RoomInputTest, TheFrameEndsHintsOpensAnUnlockedDoorAndClicksOnlyWhenNotPassive) {
  std::string items = kItems;
  // The replaced text is 13 characters long with its line end and occurs only in the back door's
  // section. The door is now locked for as long as VASE is visible.
  items.replace(items.find("UseRoom=Yard\n"), 13, "UseRoom=Yard\nAutoActivateOnUnlock=1\nDepFromInvisibleItem=VASE\n");
  test::InputRoom& hall = play(kLayouts, items, std::string(kMaren) + "[BACKDOOR]\nUseTo=ONESELF\n");
  // Just short of the 4 seconds a hint lasts, so the next small step of time decides whether it
  // ends.
  hall.Hint(item("VASE"), 3.95f);
  hall.stoppedHints.clear();
  input->setMousePos(210, 20);
  source.setButton(0, true);
  input->update();
  EXPECT_EQ(hall.Update(0.05f, true), CRoomBase::kActive);
  EXPECT_TRUE(hall.stoppedHints.empty()) << "a passive frame neither ages hints";
  EXPECT_EQ(maren().GetItemExamineCount(ItemPath("Hall", "VASE")), 0) << "nor clicks";
  // Released before the active frame, since a click on VASE would stop its hint too and hide
  // whether time ended it.
  source.setButton(0, false);
  frame(0.1f);
  EXPECT_EQ(hall.stoppedHints, std::vector<std::string>{"VASE"}) << "4 seconds are over";
  item("VASE")->SetVisible(false);
  // No time passes and the frame is passive, yet the door opens: unlocking is checked apart from
  // hints and clicks.
  EXPECT_EQ(hall.Update(0.f, true), CRoomBase::kLeavingByDoor) << "the back door unlocked and opened itself";
  EXPECT_EQ(hall.GetJumpRoomName(), "Yard");
}

TEST_F(RoomInputTest, EnteringShowsTheEntryTextAndSetsTheInventoryLeavingPutsAHeldItemAway) {
  test::InputRoom& hall = playHall();
  EXPECT_EQ(hall.messages, std::vector<std::string>{"HALL_FIRST"});
  EXPECT_TRUE(dialogs.GetGamePanel().m_InventoryEnabled);
  // Left for a comic and shown again with no other room between: the same first visit.
  hall.Leave();
  hall.messages.clear();
  // No other room was entered since the Hall was left, so the count stays at 1 and the first text
  // is shown again.
  hall.Enter(nullptr);
  EXPECT_EQ(hall.messages, std::vector<std::string>{"HALL_FIRST"});
  EXPECT_EQ(maren().GetRoomEnterCount("Hall"), 1);
  box->Enter(nullptr);
  EXPECT_FALSE(dialogs.GetGamePanel().m_InventoryEnabled) << "the box covers the inventory";
  box->Leave();
  // LAMP is an Inventory item, so leaving stores it with Maren, whereas the Cursor item KEY
  // further down returns to the room.
  hall.SetPickedItem(item("LAMP"), nullptr, nullptr);
  hall.Leave();
  EXPECT_EQ(hall.GetPickedItem(), nullptr);
  EXPECT_TRUE(inInventory("LAMP"));
  hall.messages.clear();
  hall.Enter(nullptr);
  EXPECT_EQ(hall.messages, std::vector<std::string>{"HALL_AGAIN"}) << "the box came between";
  EXPECT_EQ(maren().GetRoomEnterCount("Hall"), 2);
  clickItem("KEY");
  ASSERT_EQ(hall.GetPickedItem(), item("KEY"));
  hall.Leave();
  EXPECT_EQ(hall.GetPickedItem(), nullptr);
  EXPECT_FALSE(inInventory("KEY")) << "a carried item goes back to its place";
  // Back at its layout position, though it had followed the mouse while held.
  EXPECT_EQ(item("KEY")->GetPosition().x, 10.f);
  EXPECT_FALSE(item("KEY")->IsInInventory());
}

TEST_F(RoomInputTest, AHeldItemThatHidesTheCursorHidesItOverTheViewOnlyAndLeavingShowsItAgain) {
  test::InputRoom& hall =
      play(kLayouts, kItems, std::string(kMaren) + "[KEY]\nUseTo=Hall:SAFE\nHideCursorInRoom=1\n");
  // The cursor as each drawing of the room leaves it, the mouse at the point.
  const auto shownAt = [&](int x, int y) {
    // The cursor is switched while the room is drawn, so each new position needs a Render before
    // it can be read.
    input->setMousePos(x, y);
    hall.Render();
    return input->isMouseShared();
  };
  EXPECT_TRUE(shownAt(200, 150)) << "nothing held";
  clickItem("KEY");
  ASSERT_EQ(hall.GetPickedItem(), item("KEY"));
  EXPECT_FALSE(shownAt(200, 150)) << "over the view";
  int x = 0;
  int y = 0;
  // Hiding the cursor must not move it, or the held item would jump when the mouse changes mode.
  input->getMousePos(x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(200, 150)) << "the switch keeps the cursor where it was";
  EXPECT_TRUE(shownAt(600, 150)) << "beside the view";
  EXPECT_TRUE(shownAt(-5, 150)) << "off the screen";
  // Coming back into the view hides the cursor again, so the test is made at each drawing and not
  // just once at the pick.
  EXPECT_FALSE(shownAt(200, 150));
  hall.Leave();
  // No Render comes in between: Leave itself has to restore the cursor, or the next room would
  // start without one.
  EXPECT_TRUE(input->isMouseShared()) << "leaving shows it";

  // An item held without the key keeps the cursor.
  hall.Enter(nullptr);
  hall.SetPickedItem(item("LAMP"), nullptr, nullptr);
  EXPECT_TRUE(shownAt(200, 150));
}

TEST_F(RoomInputTest, ThePanelShowsThePersonagesTasksOfTheRoomUnlessItsFileHidesThem) {
  play(kLayouts, kItems, "[ROOM]\nRoomTask=HALL_TASK\nMustPickItems=LAMP\n");
  EXPECT_EQ(dialogs.GetGamePanel().GetRoomTaskList(), nullptr) << "a panel never created shows none";
  // The panel builds itself from the window of this name, so the layout is loaded before Create is
  // called.
  GUI::Server gui(&resources->GetImageManager(), &resources->GetSoundManager());
  gui.load(dir.write("gui/panel.agui", "window SpyGameInterface\n{\n  AreaRect 0 0 179 768\n}\n"));
  dialogs.GetGamePanel().Create();
  // The room is built and entered again so that the tasks are offered to the panel now that it
  // exists.
  restart();
  play(kLayouts, kItems, std::string(kMaren) + "[ROOM]\nRoomTask=HALL_TASK\nMustPickItems=LAMP\n");
  const CPersonage::CRoomInfo& record = maren().GetRoomInfos().at("Hall");
  // The same address, not equal contents: the panel shows the personage's own list, so it has to
  // let go of it before the personage is cleared.
  EXPECT_EQ(dialogs.GetGamePanel().GetRoomTaskList(), &record.tasks);
  ASSERT_EQ(record.tasks.size(), 1u);
  restart();
  // The task itself is unchanged; ISpyTaskRender=0 alone keeps it off the panel.
  play(kLayouts, kItems, std::string(kMaren) + "[ROOM]\nRoomTask=HALL_TASK\nMustPickItems=LAMP\nISpyTaskRender=0\n");
  EXPECT_EQ(dialogs.GetGamePanel().GetRoomTaskList(), nullptr);
}

TEST_F(RoomInputTest, ThePanelIsBlockedWhileAnExaminedItemIsPickedAndWhileAnItemIsHeld) {
  GUI::Server gui(&resources->GetImageManager(), &resources->GetSoundManager());
  gui.load(dir.write("gui/panel.agui", "window SpyGameInterface\n{\n  AreaRect 0 0 179 768\n"
                                       "  widget BlockWidget\n  {\n    AreaRect 0 0 179 768\n  }\n}\n"));
  CDialogSpyGamePanel& panel = dialogs.GetGamePanel();
  panel.Create();
  // The panel is created and shown first, so that the block widget's visibility can follow the
  // room's state.
  panel.Show();
  test::InputRoom& hall = playHall();
  EXPECT_FALSE(panel.IsBlockWidgetVisible());
  EXPECT_EQ(clickItem("LAMP"), CRoomBase::kPickBlocksPanel);
  EXPECT_TRUE(panel.IsBlockWidgetVisible());
  // 1.6 s is past the 1.54 s of the fade, so the pick is now waiting and the block is lifted.
  run(1.6f, 0.1f);
  EXPECT_EQ(hall.GetState(), CRoomBase::kPickWaits);
  EXPECT_FALSE(panel.IsBlockWidgetVisible()) << "the pick dialogs take over";
  hall.PutPickedItemToInventory();
  // Holding an item blocks the panel on its own, with no pick running; an empty hand, set by the
  // null item below, frees it.
  hall.SetPickedItem(item("KEY"), nullptr, nullptr);
  EXPECT_TRUE(panel.IsBlockWidgetVisible());
  hall.SetPickedItem(nullptr, nullptr, nullptr);
  EXPECT_FALSE(panel.IsBlockWidgetVisible());
}

TEST_F(RoomInputTest, ResetNamesPlainItemsThatABehaviourFileWantsPicked) {
  play(kLayouts, kItems, std::string(kMaren) + "[VASE]\nUseTo=Hall:SAFE\n");
  // Play has already reset the room, so the line is in the log by now. VASE was given a use while
  // its item is neither for the inventory nor a hidden object.
  EXPECT_TRUE(log.contains("CRoomBase::Reset(). Room 'Hall', error in Maren.ai, item 'VASE' is not quest!"));
  EXPECT_FALSE(log.contains("item 'LAMP' is not quest")) << "an inventory item may be wanted";
  EXPECT_FALSE(log.contains("item 'COIN' is not quest")) << "so may a hidden object";
}

} // namespace

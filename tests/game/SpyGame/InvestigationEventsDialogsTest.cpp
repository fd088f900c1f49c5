// The events that hand the screen to a dialog, a conversation, a comic or the complete
// effect: each shows its window, blocks the panel and moves play to its own state, keeping
// the play state to come back to; the events that cannot start give false and stay done.
#include "game/SpyGame/InvestigationEventsFixture.h"

#include "gfx/aFlashPlayer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test adds the texts and pictures it needs, then calls enter with the events of the Office,
// after which the first event has already been executed. The text keys follow prefix, speaker and
// line number: TextIdPrefix=call finds call_Brynn_1 and then call_Maren_2.
class InvestigationEventsDialogs : public test::InvestigationEventsFixture {
protected:
  void SetUp() override {
    InvestigationEventsFixture::SetUp();
    // A two-line call and a conversation, in the Office's texts.
    addTexts("call_Brynn_1 = \"Maren? It's Brynn.\"\ncall_Maren_2 = \"Go on.\"\n"
             "talk_Brynn_1 = \"The club is closed.\"\nlamp_text = \"A lamp.\"\n",
             "Office");
  }
};

// The section field holds the full text of an events file, keys included, and state is the number
// that GetState must give while the window shows.
struct DialogCase {
  const char* section;
  const char* window; // the window the event shows
  std::int32_t state;
};

// Only this class takes parameters, so the plain tests of its base can stay ordinary TEST_F cases.
class InvestigationEventsDialogStates : public InvestigationEventsDialogs,
                                        public ::testing::WithParamInterface<DialogCase> {};

TEST_P(InvestigationEventsDialogStates, ShowsItsWindowBlocksThePanelAndSavesThePlayState) {
  // The picture has to exist before enter runs the event, for the cases that name npc in
  // NPC_Image; the others do not use it.
  addImages({"npc"}, "");
  enter("", GetParam().section);
  EXPECT_EQ(investigation->GetState(), GetParam().state);
  EXPECT_EQ(investigation->GetSavedState(), CInvestigation::kPlay);
  EXPECT_TRUE(shown(GetParam().window));
  EXPECT_TRUE(panel().IsBlockWidgetVisible());
  EXPECT_FALSE(panel().GetHintsAllowed());
  ASSERT_NE(investigation->GetCurrentEvent(), nullptr);
  // The event is done while its window is still open. A manager hands out the first ready event
  // until it is marked done, so an event left undone would be handed out again.
  EXPECT_TRUE(investigation->GetCurrentEvent()->IsDone());
}

// ChangePersonages with a TextIdPrefix opens the same PhoneRing window as PersonagesPhoneDialog,
// but in state 10 instead of 19. The window alone therefore does not tell which event is running,
// and both columns are needed.
INSTANTIATE_TEST_SUITE_P(
    Events, InvestigationEventsDialogStates,
    ::testing::Values(
        DialogCase{"[NpcItemIdent]\nNPC_Image=npc\nTextId=lamp_text\nShowItem=Office:NOTE\nItemInInventory=LAMP\n",
                   "ItemIdent", 16},
        DialogCase{"[EventForItem]\nNPC_Image=npc\nTextId=lamp_text\n", "EventForItem", 17},
        DialogCase{"[PersonagesDialog]\nDialogWithPersonages=Brynn\nTextIdPrefix=talk\n", "PersDialog", 18},
        DialogCase{"[PersonagesPhoneDialog]\nDialogWithPersonages=Brynn\nTextIdPrefix=call\nRingtone=ring\n",
                   "PhoneRing", 19},
        DialogCase{"[SearchFinish]\nLocation=Office\nTextId=lamp_text\n", "SearchFinish", 26},
        DialogCase{"[LocationFinish]\n", "LocFinish", 27},
        DialogCase{"[ChangePersonages]\nNewPersonages=Brynn\nTextIdPrefix=call\n", "PhoneRing", 10}),
    test::TypeOf<DialogCase>);

TEST_F(InvestigationEventsDialogs, TheIdentifyDialogTakesItsTextTheItemToShowAndTheInventoryItemAway) {
  enter("", "[NpcItemIdent]\nNPC_Image=x\nTextId=lamp_text\nShowItem=Office:NOTE\nItemInInventory=LAMP\nIsDelItem=1\n");
  EXPECT_EQ(investigation->GetIdentifiedItem(), item("NOTE"));
  EXPECT_EQ(dynamic_cast<GUI::StaticText*>(part("ItemIdent", "text"))->GetText(), u"A lamp.");
  // The item is gone as soon as the event has run, with the dialog still open. EventForItem
  // differs: with a picture, it changes its items only when its dialog is closed.
  EXPECT_FALSE(personages->FindPersonage("Maren")->GetInventory().HasItem("LAMP"));
}

TEST_F(InvestigationEventsDialogs, TheFinishNoticesShowAnEmptyTextWithoutATextId) {
  addTexts("done = \"All found.\"\n", "Office");
  enter("", "[SearchFinish]\nLocation=Office\nTextId=done\n[SearchFinish]\nLocation=Office\nAfterEvents=x\n");
  // Both notices write to this one widget, so the text of the first would still be seen if the
  // second did not overwrite it.
  GUI::StaticText* notice = dynamic_cast<GUI::StaticText*>(part("SearchFinish", "text"));
  EXPECT_EQ(notice->GetText(), u"All found.");
  dialogs->GetDialogSearchFinish().Hide();
  // The second notice, without a text of its own, shows none rather than a missing key.
  office->GetEventsManager().GetEvents()[1]->Reset();
  // The event is executed directly instead of being fetched from the manager, so the test decides
  // when the second notice appears.
  investigation->ExecuteEvent(office->GetEventsManager().GetEvents()[1].get(), "Office");
  EXPECT_EQ(notice->GetText(), u"");
  EXPECT_TRUE(complaints().empty()) << log.raw();
}

// The missing NPC_Image decides the path: no window opens, play goes on, and the items and score
// that otherwise wait for Continue change during the execution itself.
TEST_F(InvestigationEventsDialogs, TheEventForItemWithoutAPictureActsAtOnce) {
  enter("", "[EventForItem]\nHideItem=Office:NOTE\nShowItem=Office:CARD\nAddScore=4\n");
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_FALSE(shown("EventForItem"));
  EXPECT_FALSE(item("NOTE")->IsVisible());
  EXPECT_TRUE(item("CARD")->IsVisible());
  EXPECT_EQ(panel().GetScore(), 4);
}

TEST_F(InvestigationEventsDialogs, ClosingTheEventForItemHidesAndShowsItsItemsAndAddsItsScore) {
  addImages({"npc"}, "");
  enter("", "[EventForItem]\nNPC_Image=npc\nTextId=lamp_text\nHideItem=Office:NOTE\nShowItem=Office:CARD\n"
            "AddScore=4\n");
  EXPECT_TRUE(item("NOTE")->IsVisible()) << "nothing changes while the dialog shows";
  clickIn("EventForItem", "Continue");
  // A frame runs between the click and the checks, so that the investigation can act on the closed
  // dialog.
  investigation->FrameMove(0.1f);
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_FALSE(shown("EventForItem"));
  EXPECT_FALSE(panel().IsBlockWidgetVisible());
  EXPECT_FALSE(item("NOTE")->IsVisible());
  EXPECT_TRUE(item("CARD")->IsVisible());
  EXPECT_EQ(panel().GetScore(), 4);
}

TEST_F(InvestigationEventsDialogs, ConversationsThatCannotStartGiveFalseAndStayDone) {
  // No lines for "silence"; no personage to talk to; a movie the game does not have.
  enter("", "[PersonagesDialog]\nDialogWithPersonages=Brynn\nTextIdPrefix=silence\n"
            "[PersonagesPhoneDialog]\nTextIdPrefix=call\nRingtone=ring\n"
            "[PlayFlash]\nFlashFile=missing\n");
  // The enter call has already run events[0]. Each ProcessNextEvent below takes one more: the
  // first call runs events[1], the second events[2], and the third finds none.
  const auto& events = office->GetEventsManager().GetEvents();
  EXPECT_TRUE(events[0]->IsDone());
  log.clear();
  // False means both that an event could not start and that none was left, so the done flag
  // checked after each call shows which event was tried. Being done, a failed conversation does
  // not hold up the events behind it.
  EXPECT_FALSE(investigation->ProcessNextEvent());
  EXPECT_TRUE(events[1]->IsDone());
  EXPECT_FALSE(investigation->ProcessNextEvent());
  EXPECT_TRUE(events[2]->IsDone());
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_FALSE(panel().IsBlockWidgetVisible());
  EXPECT_EQ(office->GetState(), CRoomBase::kActive) << "a movie that did not play leaves the room as it was";
  EXPECT_FALSE(investigation->ProcessNextEvent()) << "nothing left to run";
}

// A press on the cut-scene's own Skip is the button's: the movie jumps to its key frame and
// plays on; a press anywhere else on it pauses it and asks whether to skip the scene.
TEST_F(InvestigationEventsDialogs, APressOnTheCutScenesSkipJumpsAndOneOnTheMovieAsksToSkipIt) {
  dir.write("GameData/Language/English/Flash/arrest.ogv",
            test::readFile(std::string(OVK_GAME_FIXTURES) + "/frames250.ogv"));
  // The key frame is listed under arrest.swf, the name the event uses, although the movie written
  // above is an .ogv file.
  dir.write("GameData/Language/English/Flash/key_frames.ini", "[KeyFrames]\narrest.swf = 120\n");
  enter("", "[PlayFlash]\nFlashFile=arrest.swf\n");
  ASSERT_EQ(investigation->GetState(), CInvestigation::kFlashMovie);
  CDlgFlashPlayer& movie = dialogs->GetDlgFlashPlayer();
  const aRect skip = part("FlashPlayer", "skip")->GetAbsoluteRect();
  pressAt(skip.x + skip.width / 2, skip.y + skip.height / 2);
  investigation->FrameMove(0.02f);
  // The button is released and a further frame run, so that the next pressAt counts as a new
  // press.
  releaseButton();
  investigation->FrameMove(0.02f);
  EXPECT_EQ(investigation->GetState(), CInvestigation::kFlashMovie) << "no question";
  ASSERT_NE(movie.GetPlayer(), nullptr);
  // The movie plays on after the jump, so its frame may already be past 120 and an exact
  // comparison would be fragile.
  EXPECT_GE(movie.GetPlayer()->getCurrentFrame(), 120);
  EXPECT_FALSE(movie.IsPaused());

  // This point lies 200 pixels left of and above the corner of the Skip button, so the press lands
  // on the movie and not on the button.
  pressAt(skip.x - 200, skip.y - 200);
  investigation->FrameMove(0.02f);
  EXPECT_EQ(investigation->GetState(), CInvestigation::kSkipFlashQuestion);
  EXPECT_TRUE(movie.IsPaused());
  EXPECT_TRUE(shown("DialogYesNo"));
}

TEST_F(InvestigationEventsDialogs, AComicLeavesTheRoomForItsPages) {
  enter("", "[EventForComics]\nComicsName=opening\nComicsMusic=themes:comic\n");
  EXPECT_EQ(investigation->GetState(), 20);
  EXPECT_EQ(investigation->GetSavedState(), CInvestigation::kPlay);
  // A comic leaves the room, unlike a movie that could not play, after which the room is still
  // active.
  EXPECT_EQ(office->GetState(), CRoomBase::kLeft);
}

TEST_F(InvestigationEventsDialogs, AComicWithoutPagesIsNamedWithTheEventsFile) {
  enter("", "[EventForComics]\nComicsName=nowhere\n");
  EXPECT_TRUE(log.contains("ScenePlayer::PlayScene - scene 'nowhere' has 0 pages!"));
  // The scene player's line names only the scene. This second one adds the events file and the
  // event class, so the faulty section can be found; the path shows that enter writes to the
  // Office's own file.
  EXPECT_TRUE(log.contains("CInvestigation::ExecuteEvent(). 'data:Investigations/Case/Office/_events.ini': event "
                           "EventForComics: comic 'nowhere' has no pages in language:Comics/"));
}

TEST_F(InvestigationEventsDialogs, TheWinLeavesTheRoomAndStartsTheCompleteEffect) {
  enter("", "[InvestigationWin]\nIsEndGame=1\n");
  EXPECT_EQ(investigation->GetState(), 29);
  // The win keeps the play state as the dialogs do, even though the room has been left by then.
  EXPECT_EQ(investigation->GetSavedState(), CInvestigation::kPlay);
  EXPECT_EQ(office->GetState(), CRoomBase::kLeft);
  EXPECT_TRUE(dialogs->GetInvestigationCompleteEffect().IsActive());
  EXPECT_TRUE(panel().IsBlockWidgetVisible());
}

TEST_F(InvestigationEventsDialogs, TheCloseLeavesTheInvestigationFinished) {
  enter("", "[InvestigationClose]\n");
  EXPECT_EQ(investigation->GetState(), 30);
  // Closing leaves no current room, whereas the office object itself still exists and can be asked
  // for its state.
  EXPECT_EQ(investigation->GetCurrentRoom(), nullptr);
  EXPECT_EQ(office->GetState(), CRoomBase::kLeft);
}

} // namespace

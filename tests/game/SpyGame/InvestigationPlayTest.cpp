// The investigation in play: its moves between rooms (close-ups stacked on the history and
// faded in, going back, the location map, the evidence box and the cards room) and what
// happens when there is nowhere to go; the panel's results; the pick with its dialogs; the
// inventory drag; and the dialog states that hold play.
#include "game/SpyGame/InvestigationPlayFixture.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/Puzzles/CMotelCrimeScene.h"

#include <algorithm>

namespace {

using State = CInvestigation::State;

class InvestigationPlayTest : public test::InvestigationPlayFixture {};

TEST_F(InvestigationPlayTest, ACloseUpIsPushedFadesInAtFourPerSecondAndBackReturnsToTheRoomBelow) {
  writeCase({"GlobalMap"});
  play();
  ASSERT_EQ(current(), &room("Office"));
  EXPECT_TRUE(panelEnables("Map"));

  ASSERT_TRUE(investigation->JumpToRoom("Desk", true));
  EXPECT_EQ(investigation->GetState(), State::kCloseUpAppearing);
  EXPECT_EQ(current(), &room("Desk"));
  EXPECT_EQ(room("Office").GetState(), CRoomBase::kLeft);
  EXPECT_EQ(history(), std::vector<std::string>{"Office"});
  EXPECT_FLOAT_EQ(room("Desk").GetItemsAlpha(), 0.f);
  EXPECT_TRUE(blocked());
  EXPECT_FALSE(panelEnables("Map"));

  EXPECT_EQ(frameMove(0.125f), State::kCloseUpAppearing);
  EXPECT_FLOAT_EQ(investigation->GetFadeFactor(), 0.5f);
  EXPECT_FLOAT_EQ(room("Desk").GetItemsAlpha(), 0.5f);
  EXPECT_EQ(frameMove(0.2f), State::kPlay) << "the fade ends at 1, not beyond";
  EXPECT_FLOAT_EQ(room("Desk").GetItemsAlpha(), 1.f);
  EXPECT_FALSE(blocked());
  EXPECT_TRUE(panelShows("BackBtnPanel"));
  EXPECT_FALSE(panelShows("ContinueBtnPanel"));

  pressPanel("Back");
  EXPECT_EQ(frameMove(0.f), State::kGoingBack);
  EXPECT_EQ(room("Desk").GetState(), CRoomBase::kLeft);
  EXPECT_FALSE(panelShows("BackBtnPanel")) << "the last room of the history has no back";
  EXPECT_FLOAT_EQ(investigation->GetFadeFactor(), 1.f);
  EXPECT_EQ(frameMove(0.125f), State::kGoingBack);
  EXPECT_FLOAT_EQ(room("Desk").GetItemsAlpha(), 0.5f);
  EXPECT_EQ(frameMove(0.125f), State::kPlay);
  EXPECT_EQ(current(), &room("Office"));
  EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive);
  EXPECT_TRUE(history().empty());
  EXPECT_TRUE(panelEnables("Map")) << "back in a location the map is open to the player again";
  EXPECT_FALSE(blocked());
}

TEST_F(InvestigationPlayTest, AJumpToNoRoomOrToTheSameRoomChangesNothing) {
  writeCase({});
  play();
  for (const char* target : {"Nowhere", "Office"})
    for (bool closeUp : {false, true}) {
      EXPECT_FALSE(investigation->JumpToRoom(target, closeUp)) << target << closeUp;
      EXPECT_EQ(current(), &room("Office"));
      EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive);
      EXPECT_EQ(investigation->GetState(), State::kPlay);
      EXPECT_TRUE(history().empty());
    }
  EXPECT_TRUE(investigation->JumpToRoom("Hall", false));
  EXPECT_EQ(current(), &room("Hall"));
  EXPECT_EQ(room("Office").GetState(), CRoomBase::kLeft);
  EXPECT_TRUE(history().empty()) << "a door pushes nothing";
}

// A door or close-up whose room is missing, or is the room itself, used to leave the room
// with nothing entered: play froze.
TEST_F(InvestigationPlayTest, ALeaveToAMissingRoomOrToItselfEntersTheRoomAgain) {
  writeCase({});
  play();
  const struct {
    std::int32_t leave;
    const char* target;
  } cases[] = {
      {CRoomBase::kLeavingByDoor, "Nowhere"},
      {CRoomBase::kLeavingByDoor, "Office"},
      {CRoomBase::kLeavingToCloseUp, "Nowhere"},
      {CRoomBase::kLeavingToCloseUp, "Office"},
  };
  for (const auto& leave : cases) {
    room("Office").LeaveNext(leave.leave, leave.target);
    EXPECT_EQ(frameMove(0.01f), State::kPlay) << leave.target;
    EXPECT_EQ(current(), &room("Office"));
    EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive) << leave.leave << leave.target;
    EXPECT_TRUE(history().empty());
  }
  room("Office").LeaveNext(CRoomBase::kLeavingToCloseUp, "Desk");
  EXPECT_EQ(frameMove(0.01f), State::kCloseUpAppearing);
  EXPECT_EQ(current(), &room("Desk"));
}

TEST_F(InvestigationPlayTest, BackWithAnEmptyHistoryOpensTheMap) {
  writeCase({"GlobalMap"});
  play();
  investigation->GoBack();
  EXPECT_EQ(investigation->GetState(), State::kLocationMap);
  EXPECT_EQ(current(), &room("GlobalMap"));
  EXPECT_FALSE(panelEnables("Map"));

  // A location chosen on the map is where the player is; play goes on there.
  ASSERT_TRUE(investigation->JumpToRoom("Hall", false));
  EXPECT_EQ(investigation->GetState(), State::kPlay);
  EXPECT_EQ(investigation->GetCurrentLocation(), "Hall");
  EXPECT_TRUE(panelEnables("Map"));
}

// Without a map the room used to be left with nothing entered.
TEST_F(InvestigationPlayTest, BackWithAnEmptyHistoryAndNoMapStaysInTheRoom) {
  writeCase({});
  play();
  EXPECT_FALSE(investigation->OpenGlobalMap());
  EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive) << "no map: nothing is left";
  investigation->GoBack();
  EXPECT_EQ(investigation->GetState(), State::kPlay);
  EXPECT_EQ(current(), &room("Office"));
  EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive);
  EXPECT_FALSE(blocked());
}

TEST_F(InvestigationPlayTest, TheEvidenceBoxAndTheCardsRoomSwitchWithoutPushingAndBackStartsFromNothing) {
  writeCase({"InvCards", "Evidence"});
  play();
  EXPECT_TRUE(panelEnables("Clues"));
  ASSERT_TRUE(investigation->JumpToRoom("Desk", true));
  EXPECT_FALSE(investigation->OpenEvidenceBox()) << "not while a close-up appears";
  frameMove(1.f);

  ASSERT_TRUE(investigation->OpenEvidenceBox());
  EXPECT_EQ(investigation->GetState(), State::kEvidenceBox);
  EXPECT_EQ(history(), (std::vector<std::string>{"Office", "Desk"}));
  ASSERT_TRUE(investigation->OpenInvCards());
  EXPECT_EQ(investigation->GetState(), State::kCardsRoom);
  ASSERT_TRUE(investigation->OpenEvidenceBox());
  ASSERT_TRUE(investigation->OpenInvCards());
  EXPECT_EQ(history(), (std::vector<std::string>{"Office", "Desk"})) << "between the two nothing is pushed";
  EXPECT_FALSE(investigation->OpenInvCards()) << "the cards room does not open itself";

  investigation->GoBack();
  EXPECT_EQ(investigation->GetState(), State::kGoingBack);
  EXPECT_FLOAT_EQ(investigation->GetFadeFactor(), 0.f) << "the shared rooms go at once";
  EXPECT_EQ(frameMove(0.001f), State::kPlay);
  EXPECT_EQ(current(), &room("Desk"));
  EXPECT_EQ(history(), std::vector<std::string>{"Office"});
  EXPECT_FLOAT_EQ(investigation->GetFadeFactor(), 1.f);
  EXPECT_TRUE(panelShows("BackBtnPanel"));
}

TEST_F(InvestigationPlayTest, ThePanelsResultsHintOpenTheCardsMapMenuAndSolveQuestion) {
  writeCase({"GlobalMap", "InvCards", "Evidence"});
  play();
  room("Office").GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  room("Office").puzzle = true;
  investigation->UpdatePanelForRoom();
  EXPECT_TRUE(panelShows("SolveBtnPanel"));

  frameMove(0.f);
  EXPECT_FALSE(panelEnables("Hints")) << "a room without hints";
  room("Office").hasHints = true;
  frameMove(0.f);
  ASSERT_TRUE(panelEnables("Hints"));
  pressPanel("Hints");
  EXPECT_EQ(frameMove(0.f), State::kPlay);
  EXPECT_EQ(room("Office").hintsShown, 1);
  EXPECT_EQ(dialogs->GetGamePanel().GetHintsCount(), CInvestigation::kStartHints - 1);

  pressPanel("Clues");
  EXPECT_EQ(frameMove(0.f), State::kCardsRoom);
  pressPanel("Map");
  EXPECT_EQ(frameMove(0.f), State::kLocationMap);
  EXPECT_TRUE(history().empty());
  ASSERT_TRUE(investigation->JumpToRoom("Office", false));

  pressPanel("Menu");
  EXPECT_EQ(frameMove(0.f), State::kInGameMenu);
  const int updates = room("Office").passiveUpdates;
  EXPECT_EQ(frameMove(0.f), State::kInGameMenu);
  EXPECT_EQ(room("Office").passiveUpdates, updates + 1) << "the room stands still under the menu";
  investigation->ResumeFromMenu();
  EXPECT_EQ(investigation->GetState(), State::kPlay);

  pressPanel("Solve");
  EXPECT_EQ(frameMove(0.f), State::kSolveQuestion);
  EXPECT_TRUE(dialogs->GetDialogSolveConfirm().IsShown());
  EXPECT_TRUE(blocked());
  clickIn("SolveConfirm", "Yes");
  EXPECT_EQ(frameMove(0.f), State::kPlay);
  EXPECT_FALSE(dialogs->GetDialogSolveConfirm().IsShown());
  EXPECT_FALSE(blocked());
  EXPECT_EQ(room("Office").GetSolveCount(), 1);
  EXPECT_FALSE(panelShows("SolveBtnPanel")) << "a solved room offers no solve";
}

} // namespace

// A click in the room view hurries a long message away, and still reaches the room; a click
// on the panel leaves the message its time.
TEST_F(InvestigationPlayTest, AClickInTheRoomViewCutsALongMessageToHalfASecond) {
  writeCase({});
  play();
  investigation->ShowTimedMessage("CASE_NOTE");
  CDialogMessage& message = dialogs->GetDialogMessage();
  ASSERT_TRUE(message.IsShown());
  pressAt(100, 300);
  investigation->FrameMove(0.f);
  EXPECT_FLOAT_EQ(message.GetRemainingTime(), CSpyGameDialogs::kTimedMessageSeconds);
  releaseButton();
  pressAt(600, 300);
  const int updates = room("Office").updates;
  investigation->FrameMove(0.f);
  EXPECT_FLOAT_EQ(message.GetRemainingTime(), CInvestigation::kMessageCutSeconds);
  EXPECT_EQ(room("Office").updates, updates + 1);
}

// ---- the pick ----

class InvestigationPlayPickTest : public test::InvestigationPlayFixture {
protected:
  // In the Office: a pawn ticket that becomes a card, a key with a word about it, and a
  // button without one.
  void SetUp() override {
    InvestigationPlayFixture::SetUp();
    writeOfficeItems("@ticket {X=10, Y=10, Width=20, Height=20}\n@key {X=40, Y=10, Width=20, Height=20}\n"
                     "@button {X=70, Y=10, Width=20, Height=20}\n",
                     "[PAWN_TICKET]\nObject=ticket\nIsQuestItem=Inventory\n"
                     "[KEY]\nObject=key\nIsQuestItem=Inventory\n[BUTTON]\nObject=button\nIsQuestItem=Inventory\n",
                     "[PAWN_TICKET]\nUseTo=NONE\nClickUse=INVCARD\nAbout=TICKET_ABOUT\n"
                     "[KEY]\nUseTo=Desk:DRAWER\nAbout=KEY_ABOUT\n[BUTTON]\nUseTo=Desk:DRAWER\n");
    addTexts("KEY_ABOUT = \"A small brass key.\"\n", "Office");
  }
  CSpyItem* item(const char* name) { return room("Office").GetItem(name); }
  bool held(const char* name) { return personages->GetCurrentPersonage()->GetInventory().HasItem(name); }
  std::size_t logged(const std::string& text) const {
    const std::vector<std::string> lines = log.lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }
};

TEST_F(InvestigationPlayPickTest, AnItemWithAWordAboutItWaitsForThePickDialogOneWithoutGoesStraightAway) {
  writeCase({});
  play();
  room("Office").PickNext(item("BUTTON"));
  EXPECT_EQ(frameMove(0.01f), State::kPlay);
  EXPECT_TRUE(held("BUTTON"));
  EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive);

  room("Office").PickNext(item("KEY"));
  EXPECT_EQ(frameMove(0.01f), State::kPickItemDialog);
  EXPECT_TRUE(dialogs->GetDialogPickItem().IsShown());
  EXPECT_TRUE(blocked());
  EXPECT_FALSE(item("KEY")->IsVisible()) << "the dialog shows it, the room does not";
  EXPECT_EQ(investigation->GetPickedItem(), item("KEY"));
  EXPECT_FALSE(held("KEY"));
  const int updates = room("Office").updates;
  EXPECT_EQ(frameMove(0.01f), State::kPickItemDialog);
  EXPECT_EQ(room("Office").updates, updates) << "only passive updates under the dialog";

  clickIn("PickItem", "Continue");
  EXPECT_EQ(frameMove(0.01f), State::kPlay);
  EXPECT_FALSE(dialogs->GetDialogPickItem().IsShown());
  EXPECT_FALSE(blocked());
  EXPECT_TRUE(held("KEY"));
}

// Held for a save (the window's close), what is in flight ends as its way on would and play
// stands in the in-game menu's state over the state of play, which resuming returns to: a
// location's end with an event waiting (the event runs only once play resumes), a pick's dialog
// as its Continue (the item held), the solve question as No (nothing solved), a close-up at the
// end of its fade, a conversation.
TEST_F(InvestigationPlayPickTest, HeldForASaveWhatIsInFlightEndsAsItsWayOnWouldAndNoEventRuns) {
  writeCase({}, "[AddScore]\nEventName=First\nAddScore=1\n[MagicStarsChanger]\nEventName=Waiting\n"
                "Items=Office:KEY\nShowStars=0\n");
  play();
  room("Office").puzzle = true;
  room("Office").GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  const auto heldThenResumed = [this](const char* what) {
    EXPECT_TRUE(investigation->HoldForSave()) << what;
    EXPECT_EQ(investigation->GetState(), State::kInGameMenu) << what;
    EXPECT_EQ(investigation->GetSavedState(), State::kPlay) << what;
    EXPECT_FALSE(blocked()) << what;
    investigation->ResumeFromMenu();
    EXPECT_EQ(investigation->GetState(), State::kPlay) << what;
  };

  dialogs->GetDialogLocFinish().Show();
  restoreState(State::kLocationFinished);
  heldThenResumed("location finished");
  EXPECT_FALSE(dialogs->GetDialogLocFinish().IsShown());
  EXPECT_EQ(logged("named 'Waiting'"), 0u) << "no event runs while play is held";
  frameMove(0.01f);
  EXPECT_EQ(logged("named 'Waiting'"), 1u);

  room("Office").PickNext(item("KEY"));
  ASSERT_EQ(frameMove(0.01f), State::kPickItemDialog);
  heldThenResumed("pick");
  EXPECT_FALSE(dialogs->GetDialogPickItem().IsShown());
  EXPECT_TRUE(held("KEY"));
  EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive);

  dialogs->GetDialogSolveConfirm().Show();
  restoreState(State::kSolveQuestion);
  heldThenResumed("solve question");
  EXPECT_FALSE(dialogs->GetDialogSolveConfirm().IsShown());
  EXPECT_EQ(room("Office").GetSolveCount(), 0) << "not solved";

  ASSERT_TRUE(investigation->JumpToRoom("Desk", true));
  ASSERT_EQ(investigation->GetState(), State::kCloseUpAppearing);
  heldThenResumed("close-up");
  EXPECT_EQ(current(), &room("Desk"));
  EXPECT_FLOAT_EQ(investigation->GetFadeFactor(), 1.f);

  dialogs->GetDialogSpeakPersonages().Show();
  restoreState(State::kConversation);
  heldThenResumed("conversation");
  EXPECT_FALSE(dialogs->GetDialogSpeakPersonages().IsShown());
  EXPECT_EQ(current(), &room("Desk"));
}

// The pick dialog draws the item as its inventory icon: the icon, not the room's picture of
// another size, stands in the middle of the dialog's item area.
TEST_F(InvestigationPlayPickTest, ThePickDialogCentresTheItemsIconInItsItemArea) {
  writeCase({});
  const std::string images = "GameData/_Locations/Rooms/Office/Images/";
  writePicture(images + "key.bmp", 50, 20);
  writePicture(images + "key_icon.bmp", 38, 38);
  dir.write(images + "_images.list", "key.bmp 8888 8888\nkey_icon.bmp 8888 8888\n");
  writeOfficeItems("key {X=40, Y=10}\n", "[KEY]\nObject=key\nIsQuestItem=Inventory\n",
                   "[KEY]\nUseTo=Desk:DRAWER\nAbout=KEY_ABOUT\n");
  play();
  room("Office").PickNext(item("KEY"));
  ASSERT_EQ(frameMove(0.01f), State::kPickItemDialog);
  const aRect area = dialogs->GetDialogPickItem().GetWidgetRect();
  const aVector2 at = item("KEY")->GetPosition();
  EXPECT_FLOAT_EQ(at.x, static_cast<float>(area.x + (area.width - 38) / 2));
  EXPECT_FLOAT_EQ(at.y, static_cast<float>(area.y + (area.height - 38) / 2));
}

TEST_F(InvestigationPlayPickTest, ACardPickShowsItsBigPictureThenOpensTheCardInTheCardsRoom) {
  writeCase({"InvCards"});
  writeCardsRoom(true);
  play();
  room("Office").PickNext(item("PAWN_TICKET"));
  EXPECT_EQ(frameMove(0.01f), State::kCardDialog);
  EXPECT_TRUE(dialogs->GetDialogInvCard().IsShown());
  EXPECT_TRUE(blocked());

  clickIn("InvCard", "Continue");
  EXPECT_EQ(frameMove(0.01f), State::kPlay);
  EXPECT_FALSE(dialogs->GetDialogInvCard().IsShown());
  EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive);
  CSpyItem* thumbnail = roomsOwner->GetRoom("InvCards")->GetItem("ICO_PAWN_TICKET");
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_EQ(thumbnail->GetUserData(), "Case") << "the card is opened for this investigation";
  EXPECT_TRUE(thumbnail->IsVisible()) << "its page is open";
  EXPECT_TRUE(dialogs->GetGamePanel().m_NewCard);
  EXPECT_FALSE(held("PAWN_TICKET"));
}

// The inventory's strip lies at (4, 500), 171 x 50; its first slot starts a few pixels in.
TEST_F(InvestigationPlayPickTest, APressOnTheInventoryTakesAnItemOntoTheCursorAndAnotherPutsItBack) {
  writeCase({});
  play();
  CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
  inventory.AddItem(item("KEY"));
  ASSERT_TRUE(held("KEY"));
  const int slotX = 4 + CInventory::kMargin + CInventory::kIconWidth / 2;
  pressAt(slotX, 525);
  investigation->FrameMove(0.f);
  EXPECT_EQ(room("Office").GetPickedItem(), item("KEY"));
  EXPECT_FALSE(held("KEY"));
  releaseButton();
  investigation->FrameMove(0.f);
  EXPECT_EQ(room("Office").GetPickedItem(), item("KEY")) << "held until the next press";

  pressAt(slotX, 525);
  investigation->FrameMove(0.f);
  EXPECT_EQ(room("Office").GetPickedItem(), nullptr);
  EXPECT_TRUE(held("KEY"));
}

// A card without its big picture, or with no cards room, used to leave the room waiting in
// its pick (state 8) for a dialog that never came, logged every frame.
TEST_F(InvestigationPlayPickTest, ACardPickWithoutItsPictureOrCardsRoomEndsAtOnce) {
  for (const bool cardsRoom : {true, false}) {
    writeCase(cardsRoom ? std::vector<std::string>{"InvCards"} : std::vector<std::string>{});
    play();
    room("Office").PickNext(item("PAWN_TICKET"));
    EXPECT_EQ(frameMove(0.01f), State::kPlay) << cardsRoom;
    EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive) << cardsRoom;
    EXPECT_EQ(room("Office").putAways, 1) << cardsRoom;
    EXPECT_FALSE(item("PAWN_TICKET")->IsVisible());
    EXPECT_EQ(logged("Not find investigation card 'PAWN_TICKET'"), 1u) << cardsRoom;
    frameMove(0.01f);
    EXPECT_EQ(logged("Not find investigation card 'PAWN_TICKET'"), 1u) << "logged once";
    investigation->Unload();
    log.clear();
  }
}

// ---- the dialog states ----

// Each dialog that holds play: shown over a blocked panel, its button pressed; the next frame
// hides it, unblocks the panel and returns to plain play (a dialog restored from a save with
// no state before it returns to play too). Without a map the end of a location stays.
TEST_F(InvestigationPlayTest, EachDialogStateHidesItsDialogUnblocksAndReturnsToPlay) {
  writeCase({});
  play();
  const struct {
    State state;
    const char* window;
    const char* button;
    CDialogBase& (*dialog)(CSpyGameDialogs&);
  } cases[] = {
      {State::kPickItemDialog, "PickItem", "Continue", [](CSpyGameDialogs& d) -> CDialogBase& { return d.GetDialogPickItem(); }},
      {State::kPickEvidenceDialog, "PickEvidence", "Continue",
       [](CSpyGameDialogs& d) -> CDialogBase& { return d.GetDialogPickEvidence(); }},
      {State::kCardDialog, "InvCard", "Continue", [](CSpyGameDialogs& d) -> CDialogBase& { return d.GetDialogInvCard(); }},
      {State::kIdentifyDialog, "ItemIdent", "Continue",
       [](CSpyGameDialogs& d) -> CDialogBase& { return d.GetDialogItemIdent(); }},
      {State::kHelpTip, "PersonagesHelp", "Continue", [](CSpyGameDialogs& d) -> CDialogBase& { return d.GetDialogHelpPers(); }},
      {State::kSearchFinished, "SearchFinish", "Ok", [](CSpyGameDialogs& d) -> CDialogBase& { return d.GetDialogSearchFinish(); }},
      {State::kLocationFinished, "LocFinish", "Ok", [](CSpyGameDialogs& d) -> CDialogBase& { return d.GetDialogLocFinish(); }},
      {State::kSolveQuestion, "SolveConfirm", "No", [](CSpyGameDialogs& d) -> CDialogBase& { return d.GetDialogSolveConfirm(); }},
  };
  for (const auto& c : cases) {
    CDialogBase& dialog = c.dialog(*dialogs);
    dialog.Show();
    dialogs->GetGamePanel().SetBlockWidgetVisible(true);
    restoreState(c.state);
    EXPECT_EQ(frameMove(0.01f), c.state) << c.window << ": waits for its button";
    clickIn(c.window, c.button);
    EXPECT_EQ(frameMove(0.01f), State::kPlay) << c.window;
    EXPECT_FALSE(dialog.IsShown()) << c.window;
    EXPECT_FALSE(blocked()) << c.window;
    EXPECT_EQ(current(), &room("Office")) << c.window;
    EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive) << c.window;
  }
}

// The end-to-end walks wait for this line before they click in a room: it comes once per
// room, when play goes on in it, and again when a continued game shows the room it left.
TEST_F(InvestigationPlayTest, ARoomIsLoggedAsShownOnceWhenPlayGoesOnInItAndAgainWhenAGameContinuesThere) {
  writeCase({});
  play();
  const std::string office = "CInvestigation::FrameMove(). Room 'Office' shown";
  const std::string desk = "CInvestigation::FrameMove(). Room 'Desk' shown";
  auto shown = [this] {
    std::vector<std::string> lines = log.lines();
    std::erase_if(lines, [](const std::string& line) { return !line.ends_with("' shown"); });
    return lines;
  };
  frameMove(0.f);
  frameMove(0.f);
  EXPECT_EQ(shown(), std::vector<std::string>{office}) << "the start room, once";

  ASSERT_TRUE(investigation->JumpToRoom("Desk", true));
  frameMove(0.125f);
  EXPECT_EQ(shown().size(), 1u) << "not while the close-up appears";
  EXPECT_EQ(frameMove(0.2f), State::kPlay);
  pressPanel("Back");
  EXPECT_EQ(frameMove(0.f), State::kGoingBack);
  EXPECT_EQ(frameMove(0.125f), State::kGoingBack);
  EXPECT_EQ(shown(), (std::vector<std::string>{office, desk})) << "not while it fades away";
  EXPECT_EQ(frameMove(0.2f), State::kPlay);
  EXPECT_EQ(shown(), (std::vector<std::string>{office, desk, office}));

  // The menu and back to play: the same room, no line.
  pressPanel("Menu");
  EXPECT_EQ(frameMove(0.f), State::kInGameMenu);
  SaveLoadSystem saves;
  std::vector<std::uint8_t> saved;
  SaveWriter out(saved, 1 << 20);
  investigation->SaveSelf(saves, out);
  investigation->ResumeFromMenu();
  frameMove(0.f);
  EXPECT_EQ(shown().size(), 3u);

  // Left with the save, then continued from it: the room is shown again.
  investigation->Leave();
  investigation->Start(false);
  SaveReader in(saved.data(), saved.data() + saved.size());
  investigation->LoadSelf(saves, in);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(frameMove(0.f), State::kInGameMenu);
  EXPECT_EQ(shown().size(), 3u) << "not under the menu";
  investigation->ResumeFromMenu();
  frameMove(0.f);
  EXPECT_EQ(shown(), (std::vector<std::string>{office, desk, office, office}));
}

// ---- the way out and a confirmed Solve, whatever waits ----

// A case whose events file holds a flood of ready events: one runs each frame.
TEST_F(InvestigationPlayTest, AFloodOfReadyEventsHoldsNeitherTheMenuNorAClickOnThePanel) {
  std::string events;
  for (int i = 0; i < 10000; ++i)
    events += "[AddScore]\nEventName=Flood" + std::to_string(i) + "\nAddScore=1\n";
  writeCase({}, events);
  play();
  room("Office").hasHints = true;
  frameMove(0.f);
  const std::size_t before = investigation->executed.size();
  pressPanel("Hints");
  EXPECT_EQ(frameMove(0.f), State::kPlay);
  EXPECT_EQ(room("Office").hintsShown, 1) << "an event that left play as it was keeps the click";
  EXPECT_EQ(investigation->executed.size(), before + 1);

  pressPanel("Menu");
  EXPECT_EQ(frameMove(0.f), State::kInGameMenu);
  EXPECT_EQ(investigation->executed.size(), before + 1) << "the events wait for the menu";
  investigation->ResumeFromMenu();
  drawn(); // the panel's drawing ends the menu's result
  frameMove(0.f);
  EXPECT_EQ(investigation->executed.size(), before + 2) << "and run on after it";
}

// An event that changes play in the frame of a click on the panel drops the click; a hint it
// took is given back.
TEST_F(InvestigationPlayTest, AClickOnThePanelDroppedForAnEventThatMovedPlayGivesItsHintBack) {
  writeCase({}, "[JumpToRoom]\nEventName=ToHall\nVisibilityItems=Office:SIGNAL\nJumpRoomName=Hall\n");
  writeOfficeItems("@signal {X=10, Y=10, Width=20, Height=20}\n", "[SIGNAL]\nObject=signal\nVisible=0\n", "");
  play();
  room("Office").hasHints = true;
  frameMove(0.f);
  room("Office").GetItem("SIGNAL")->SetVisible(true);
  pressPanel("Hints");
  EXPECT_EQ(dialogs->GetGamePanel().GetHintsCount(), CInvestigation::kStartHints - 1);
  frameMove(0.f);
  EXPECT_EQ(current(), &room("Hall"));
  EXPECT_EQ(room("Office").hintsShown, 0);
  EXPECT_EQ(dialogs->GetGamePanel().GetHintsCount(), CInvestigation::kStartHints);
}

// Solve confirmed in a room while its first words stand, while its entry event waits for them,
// and in the frame that event runs: the room is solved every time. Room 7 of the motel, whose
// gas the entry event starts, and the Office, a plain puzzle.
enum class SolveMoment {
  WordsStand,    // the words stand through the question and its Yes
  EventPending,  // the words go while the question stands: the event waits to run
  EventRunsThen, // the words gone, Solve is pressed in the frame the event runs
};

struct SolveCase {
  const char* room;
  SolveMoment moment;
};

class InvestigationSolveTest : public test::InvestigationPlayFixture,
                               public ::testing::WithParamInterface<SolveCase> {
protected:
  void SetUp() override {
    InvestigationPlayFixture::SetUp();
    writeCase({});
    dir.write(std::string(kFolder) + "_rooms.list", "Office\nHall\nDesk\nMotel\n");
    const std::string data = "GameData/_Locations/Puzzles/Motel/";
    dir.write(data + "room.ini", "[Room]\nClass=MotelCrimeScene\nRoomSize=845 768\n");
    dir.write(data + "Images/_images.list", "");
    dir.write("GameData/Language/English/_Locations/Puzzles/Motel/layouts.list",
              "@start {X=0, Y=0, Width=1, Height=1}\n@window {X=600, Y=100, Width=150, Height=200}\n"
              "@glass {X=600, Y=320, Width=150, Height=20}\n");
    dir.write(std::string(kFolder) + "Motel/items_ext.ini", "[START_PUZZLE]\nObject=start\nVisible=0\n"
                                                            "[F_WINDOW]\nObject=window\n"
                                                            "[BROKGLASS]\nObject=glass\nVisible=0\n");
    for (const char* room : {"Motel", "Office"})
      dir.write(std::string(kFolder) + room + "/_events.ini",
                std::string("[EventForItem]\nEventName=Entry\nWaitCloseMessage=1\nShowItem=") + room +
                    ":START_PUZZLE\n");
    writeOfficeItems("@start {X=0, Y=0, Width=1, Height=1}\n", "[START_PUZZLE]\nObject=start\nVisible=0\n", "");
  }
  // In the room, its first words standing, its entry event waiting for them; its solve offered.
  CRoomBase& enter(const std::string& name) {
    start();
    dialogs->ShowMessage("first_words", name, true);
    investigation->Entry();
    if (name == "Office") {
      room("Office").puzzle = true;
      room("Office").GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
      investigation->UpdatePanelForRoom();
    } else {
      EXPECT_TRUE(investigation->JumpToRoom(name, false));
    }
    frameMove(0.04f);
    return *roomsOwner->GetRoom(name);
  }
  bool solved(CRoomBase& room) {
    if (auto* motel = dynamic_cast<CMotelCrimeScene*>(&room))
      return motel->GetPhase() != CMotelCrimeScene::kGas && motel->GetItem("BROKGLASS")->IsVisible();
    return room.GetSolveCount() == 1;
  }
  bool started(CRoomBase& room) { return room.GetItem("START_PUZZLE")->IsVisible(); }
};

TEST_P(InvestigationSolveTest, AConfirmedSolveSolvesTheRoom) {
  const SolveCase c = GetParam();
  CRoomBase& room = enter(c.room);
  ASSERT_TRUE(panelShows("SolveBtnPanel"));
  ASSERT_TRUE(dialogs->GetDialogMessage().IsShown());
  EXPECT_FALSE(started(room)) << "the entry event waits for the words";
  if (c.moment == SolveMoment::EventRunsThen)
    dialogs->GetDialogMessage().Close();
  pressPanel("Solve");
  ASSERT_EQ(frameMove(0.04f), State::kSolveQuestion);
  EXPECT_EQ(started(room), c.moment == SolveMoment::EventRunsThen);
  if (c.moment == SolveMoment::EventPending)
    dialogs->GetDialogMessage().Close();
  clickIn("SolveConfirm", "Yes");
  EXPECT_EQ(frameMove(0.04f), State::kPlay);
  EXPECT_TRUE(solved(room));
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(panelShows("SolveBtnPanel"));
  // The entry event runs on when it may, and changes nothing of the solve.
  dialogs->GetDialogMessage().Close();
  for (int frame = 0; frame < 5; ++frame)
    frameMove(0.04f);
  EXPECT_TRUE(started(room));
  EXPECT_TRUE(solved(room));
}

INSTANTIATE_TEST_SUITE_P(MotelAndOffice, InvestigationSolveTest,
                         ::testing::Values(SolveCase{"Motel", SolveMoment::WordsStand},
                                           SolveCase{"Motel", SolveMoment::EventPending},
                                           SolveCase{"Motel", SolveMoment::EventRunsThen},
                                           SolveCase{"Office", SolveMoment::WordsStand},
                                           SolveCase{"Office", SolveMoment::EventPending},
                                           SolveCase{"Office", SolveMoment::EventRunsThen}));

// ---- dialogs without their windows ----

// A script that lacks the windows of the dialogs that hold play: each state goes on at once,
// as its button would.
class InvestigationWithoutDialogsTest : public test::InvestigationPlayFixture {
protected:
  std::string dialogsScript() const override {
    return test::WithoutWindows(test::kGameDialogsScript,
                                {"PickItem", "PickEvidence", "InvCard", "ItemIdent", "PersonagesHelp",
                                 "SearchFinish", "LocFinish", "SolveConfirm", "EventForItem"});
  }
};

TEST_F(InvestigationWithoutDialogsTest, EachDialogStateGoesOnAtOnce) {
  writeCase({});
  play();
  room("Office").puzzle = true;
  room("Office").GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  for (State state : {State::kPickItemDialog, State::kPickEvidenceDialog, State::kCardDialog, State::kIdentifyDialog,
                      State::kEventForItemDialog, State::kHelpTip, State::kSearchFinished, State::kLocationFinished,
                      State::kSolveQuestion}) {
    dialogs->GetGamePanel().SetBlockWidgetVisible(true);
    restoreState(state);
    EXPECT_EQ(frameMove(0.01f), State::kPlay) << state;
    EXPECT_FALSE(blocked()) << state;
    EXPECT_EQ(room("Office").GetState(), CRoomBase::kActive) << state;
  }
  EXPECT_EQ(room("Office").GetSolveCount(), 1) << "the Solve asked for went ahead";
}

// The events that change play without a dialog: the intro restarted with its texts and
// sound, the panel's Back, Continue and Map with the room's flags, the personage's tasks and
// info, and sections of no known type.
#include "game/SpyGame/InvestigationEventsFixture.h"
#include "game/SpyGame/CPersonage.h"

#include <gtest/gtest.h>

namespace {

// The tests check what events do to the state, panel, room flags and personages when no dialog is
// involved. A test calls enter with the case's events first and the Office's second, and the first
// ready event has already run when enter returns. Later events name an earlier EventName in
// AfterEvents, so they stay back until the test calls ProcessNextEvent, which runs one event a
// call. This lets the effect of each step be checked before the next one changes it.
class InvestigationEventsPlay : public test::InvestigationEventsFixture {};

// One Sound line with the sound name the intro must end up with; an empty played stands for
// silence and also picks the test's name.
struct IntroCase {
  const char* sound; // the event's Sound line
  const char* played;
};

class InvestigationEventsIntro : public test::InvestigationEventsFixture,
                                 public ::testing::WithParamInterface<IntroCase> {};

TEST_P(InvestigationEventsIntro, RestartsTheIntroWithItsTextsAndTheSoundItNames) {
  // The texts must be there before enter, because the event runs inside it and looks up title and
  // name by their ids.
  addTexts("title = \"The Nightingale\"\nname = \"Case one\"\n", "Case");
  enter("[ShowIntro]\nTitleId=title\nNameId=name\nFadeEnd=1\n" + std::string(GetParam().sound));
  EXPECT_EQ(investigation->GetState(), 5);
  const CInvestigation::Intro& intro = investigation->GetIntro();
  EXPECT_TRUE(intro.running);
  EXPECT_FALSE(intro.skipped);
  EXPECT_EQ(intro.phase, 0);
  EXPECT_EQ(intro.titleText, u"The Nightingale");
  EXPECT_EQ(intro.nameText, u"Case one");
  EXPECT_TRUE(intro.fadeEnd);
  EXPECT_EQ(intro.soundName, GetParam().played);
}

// The case's [Intro] section names "chime".
INSTANTIATE_TEST_SUITE_P(Events, InvestigationEventsIntro,
                         ::testing::Values(IntroCase{"Sound=NONE\n", ""}, IntroCase{"Sound=DEFAULT\n", "chime"},
                                           IntroCase{"", "chime"}, IntroCase{"Sound=bell\n", "bell"}),
                         [](const ::testing::TestParamInfo<IntroCase>& info) {
                           // gtest needs names that are not empty and not repeated, so the silent
                           // case gets a word of its own and the index parts the two chime cases:
                           // chime1 and chime2, then bell3.
                           return std::string(info.param.played).empty() ? std::string("Silent")
                                                                          : info.param.played + std::to_string(info.index);
                         });

TEST_F(InvestigationEventsPlay, PuzzleCompleteAndBackVisibleSetThePanelAndTheRoomsFlags) {
  // BackVisible waits for done, so only PuzzleComplete has run when enter returns and the first
  // two checks see its effect alone.
  enter("", "[PuzzleComplete]\nEventName=done\nVisible=1\n[BackVisible]\nAfterEvents=done\nVisible=0\n");
  EXPECT_TRUE(shown("ContinueBtnPanel"));
  // The event has to change both the panel's control and the room's own flag, so each is checked.
  EXPECT_TRUE(office->GetPropertys()->Get(CRoomPropertys::kContinueInsteadOfBack));
  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_FALSE(shown("BackBtnPanel"));
  EXPECT_FALSE(office->GetPropertys()->Get(CRoomPropertys::kBackAllowed));
}

TEST_F(InvestigationEventsPlay, MapVisibleEnablesTheMapOnlyWhenTheCaseHasAMap) {
  // The case's room list holds only Office and Desk, so Visible=1 finds no map to open and the
  // button stays disabled.
  enter("", "[MapVisible]\nVisible=1\n");
  EXPECT_FALSE(widget("Map")->IsEnabled()) << "no location map in this case";
}

TEST_F(InvestigationEventsPlay, AnEventBaseSectionDoesNothingAndStaysDone) {
  // The plain event has no action, but it must still be marked done, or AddScore, which waits for
  // it by name, could not run.
  enter("[EventBase]\nEventName=plain\n[AddScore]\nAfterEvents=plain\nAddScore=1\n");
  CSpyEventBase* plain = investigation->GetEventsManager().GetEvent("plain");
  EXPECT_TRUE(plain->IsDone());
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  // Run by hand, the event reports false, having done nothing; the queue below still moves on to
  // AddScore.
  EXPECT_FALSE(investigation->ExecuteEvent(plain, "Case"));
  EXPECT_TRUE(investigation->ProcessNextEvent()) << "the event after it runs";
  EXPECT_EQ(panel().GetScore(), 1);
  EXPECT_FALSE(investigation->ProcessNextEvent());
}

TEST_F(InvestigationEventsPlay, DelFromInventoryTakesTheNamedItemsFromTheCurrentPersonage) {
  // Maren carries LAMP but not PIPE; a name she does not hold is passed over without a line in the
  // log.
  enter("", "[DelFromInventory]\nDelItems=LAMP,PIPE\n");
  EXPECT_FALSE(personages->FindPersonage("Maren")->GetInventory().HasItem("LAMP"));
  EXPECT_TRUE(complaints().empty()) << log.raw();
}

TEST_F(InvestigationEventsPlay, ChangePersonageInfoNamesTheRoomOrAnItem) {
  // Without ForPersonage the info goes to the current personage, Maren, and ROOM in place of an
  // item's name means the room itself. The other two sections both wait for room and run in file
  // order, one for each ProcessNextEvent.
  enter("", "[ChangePersonageInfo]\nEventName=room\nItem=Office:ROOM\nTypeInfo=RoomTask\nNewInfo=look_around\n"
            "[ChangePersonageInfo]\nAfterEvents=room\nForPersonage=Brynn\nItem=Office:NOTE\nTypeInfo=About\n"
            "NewInfo=note_about\n"
            "[ChangePersonageInfo]\nAfterEvents=room\nForPersonage=Nobody\nItem=Office:NOTE\nTypeInfo=About\n"
            "NewInfo=x\n");
  EXPECT_EQ(personages->FindPersonage("Maren")->GetRoomInfoConst("Office")->roomTask, "look_around");
  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_EQ(personages->FindPersonage("Brynn")->GetItemInfos().at(ItemPath("Office", "NOTE")).about, "note_about");
  EXPECT_TRUE(investigation->ProcessNextEvent()) << "a personage that does not exist changes nothing";
}

TEST_F(InvestigationEventsPlay, JumpToRoomOpensTheCloseUpAndBackGoesBackFromIt) {
  enter("", "[JumpToRoom]\nJumpRoomName=Desk\nCloseUpMode=1\nMapDisable=1\n");
  CRoomBase* desk = roomsOwner->GetRoom("Desk");
  EXPECT_EQ(investigation->GetCurrentRoom(), desk);
  EXPECT_EQ(investigation->GetState(), CInvestigation::kCloseUpAppearing);
  EXPECT_FALSE(investigation->IsMapVisible());

  // The event is added only now, once the Office's jump has run, so that it belongs to the
  // close-up. _BACK names no room: it asks for the return to the room the player came from.
  desk->GetEventsManager().AddEvents(writeFile("desk.ini", "[JumpToRoom]\nJumpRoomName=_BACK\n"));
  investigation->FrameMove(1.f); // the close-up has appeared
  ASSERT_EQ(investigation->GetState(), CInvestigation::kPlay);
  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_EQ(investigation->GetState(), CInvestigation::kGoingBack);
  // Going back takes time as well: the Office is current again only after this frame has run the
  // transition out.
  investigation->FrameMove(1.f);
  EXPECT_EQ(investigation->GetCurrentRoom(), office);
}

TEST_F(InvestigationEventsPlay, AJumpToNoRoomKeepsTheRoomAndItsMapAndBack) {
  // Cellar is not in the case's room list, so the jump is refused as a whole and its MapDisable=1
  // must not hide the map.
  enter("", "[JumpToRoom]\nJumpRoomName=Cellar\nBackDisable=1\nMapDisable=1\n");
  EXPECT_EQ(investigation->GetCurrentRoom(), office);
  EXPECT_TRUE(log.contains("CInvestigation::ExecuteEvent(). 'data:Investigations/Case/Office/_events.ini': event "
                           "JumpToRoom: room 'Cellar' is not a room of the case"));
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_TRUE(investigation->IsMapVisible());
}

TEST_F(InvestigationEventsPlay, TaskEventsMarkHideAndCompleteTheCurrentPersonagesTasks) {
  // Maren's notepad: pick the note, the card and the lamp; Brynn's: the note.
  dir.write(std::string(kFolder) + "Maren.ai", "[INVESTIGATION]\nInvTask=notes\nMustPickItems=NOTE, CARD, LAMP\n");
  // Both notepads are written before enter, which loads them. NOTE is in both, so Maren's pick and
  // Brynn's finished task can be told apart.
  dir.write(std::string(kFolder) + "Brynn.ai", "[INVESTIGATION]\nInvTask=notes\nMustPickItems=NOTE\n");
  // The four events form a chain through note, other and hide, so each ProcessNextEvent below runs
  // exactly the next one.
  enter("", "[SetTaskCompleted]\nEventName=note\nTaskItem=Office:NOTE\nActionType=Pick\n"
            "[SetTaskCompleted]\nEventName=other\nAfterEvents=note\nTaskItem=Office:CARD\nActionType=Look\n"
            "[ChangeVisibleTasks]\nEventName=hide\nAfterEvents=other\nHideInvTasks=CARD\n"
            "[ChangePersonages]\nAfterEvents=hide\nIsGoToMap=0\nSendFinishedTasks=Brynn:NOTE\n");
  // Returns a copy of the group as it is at the call, so it must be asked again after each event.
  // An unknown name fails the test and gives an empty group instead of stopping the run.
  const auto task = [](const CPersonage& who, const std::string& name) {
    for (const CFindItemsGroup& group : who.GetInvestigationInfo().tasks)
      if (group.GetName() == name)
        return group;
    ADD_FAILURE() << name;
    return CFindItemsGroup();
  };
  const CPersonage& maren = *personages->FindPersonage("Maren");
  // The task asks for one item, so openCount falls from 1 to 0 when the Pick is marked; CARD below
  // stays at 1 after Look.
  EXPECT_EQ(task(maren, "NOTE").openCount, 0);
  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_EQ(task(maren, "CARD").openCount, 1) << "an action of no known kind marks nothing";
  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_FALSE(task(maren, "CARD").visible);
  EXPECT_TRUE(task(maren, "LAMP").visible);
  ASSERT_TRUE(investigation->ProcessNextEvent());
  // SendFinishedTasks works on the personage it names, here Brynn, though Maren is the current one
  // and nobody joins or leaves.
  EXPECT_EQ(task(*personages->FindPersonage("Brynn"), "NOTE").openCount, 0);
  EXPECT_TRUE(complaints().empty()) << log.raw();
}

} // namespace

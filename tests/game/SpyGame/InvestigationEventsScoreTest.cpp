// The events that add to the score add only in a room the player did not have solved.
#include "game/SpyGame/InvestigationEventsFixture.h"

#include <gtest/gtest.h>

namespace {

using InvestigationEventsScoreTest = test::InvestigationEventsFixture;

struct ScoreCase {
  const char* section;
  int score;
};

class InvestigationEventsScore : public test::InvestigationEventsFixture,
                                 public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(InvestigationEventsScore, AddsInAnUnsolvedRoomAndNothingAfterTheSolveButton) {
  // The first event of the Office runs on entry; the second waits for the solve.
  const std::string section = GetParam().section;
  enter("", section + "EventName=first\n" + section + "AfterEvents=first\nEventName=second\n");
  EXPECT_EQ(panel().GetScore(), GetParam().score);
  dialogs->HideAll();

  office->GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  office->Solve();
  ASSERT_EQ(office->GetSolveCount(), 1);
  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_EQ(investigation->GetCurrentEvent()->GetName(), "second");
  EXPECT_EQ(panel().GetScore(), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(
    Events, InvestigationEventsScore,
    ::testing::Values(ScoreCase{"[AddScore]\nAddScore=7\n", 7}, ScoreCase{"[ShowMessage]\nTextId=any\nAddScore=5\n", 5},
                      ScoreCase{"[MagicStarsChanger]\nItems=Office:NOTE\nShowStars=1\nAddScore=3\n", 3},
                      ScoreCase{"[EventForItem]\nShowItem=Office:CARD\nAddScore=4\n", 4},
                      ScoreCase{"[SetTaskCompleted]\nTaskItem=Office:NOTE\nActionType=Click\nAddScore=2\n", 2}),
    test::TypeOf<ScoreCase>);

// An item of a class no item has is not made: the events that wait on it (won or not) never
// fire and give no score; the item file and the events file are named in the log.
TEST_F(InvestigationEventsScoreTest, AnItemNotMadeFiresNoneOfItsEventsAndGivesNoScore) {
  dir.write(std::string(kFolder) + "Office/items_ext.ini", "[LAMP]\nIsQuestItem=Inventory\n[BOX]\nClass=Containr\n");
  enter("", "[AddScore]\nEventName=BoxOpened\nWinItemsList=Office:BOX\nAddScore=5\n"
            "[AddScore]\nEventName=BoxMissed\nWinItemsList=!Office:BOX\nAddScore=3\n");
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_FALSE(investigation->ProcessNextEvent());
  EXPECT_TRUE(investigation->executed.empty());
  EXPECT_EQ(panel().GetScore(), 0);
  EXPECT_FALSE(roomsOwner->HasItem("Office", "BOX"));
  const std::string events = "'data:Investigations/Case/Office/_events.ini' [AddScore] (section ";
  EXPECT_TRUE(log.contains("CSpyEventBase::CheckWinItems(). " + events +
                           "1): WinItemsList names no item 'Office:BOX' of the case: the event waits for it"))
      << log.raw();
  EXPECT_TRUE(log.contains("CSpyEventBase::CheckWinItems(). " + events +
                           "2): WinItemsList names no item 'Office:BOX' of the case: the event waits for it"));
}

class InvestigationEventsStars : public test::InvestigationEventsFixture {};

TEST_F(InvestigationEventsStars, MagicStarsGoOnAndOffOnTheItemsThatExist) {
  enter("", "[MagicStarsChanger]\nEventName=on\nItems=Office:NOTE,Office:NONE,Elsewhere:NOTE\nShowStars=1\n"
            "[MagicStarsChanger]\nAfterEvents=on\nItems=Office:NOTE\nShowStars=0\n");
  EXPECT_TRUE(item("NOTE")->IsMagicStarsShown());
  EXPECT_FALSE(log.contains("Cannot find item")) << "names that do not resolve are skipped quietly";
  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_FALSE(item("NOTE")->IsMagicStarsShown());
}

} // namespace

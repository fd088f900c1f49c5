// A change of personages, at once or after its call: who plays, what moves between them,
// and the room and state play comes back to; the info of a personage for a room or an item.
#include "game/SpyGame/InvestigationEventsFixture.h"
#include "game/SpyGame/CPersonage.h"

#include <gtest/gtest.h>

namespace {

class InvestigationEventsPersonages : public test::InvestigationEventsFixture {
protected:
  CPersonage& maren() { return *personages->FindPersonage("Maren"); }
  CPersonage& brynn() { return *personages->FindPersonage("Brynn"); }
  static constexpr const char* kJoin = "[ChangePersonages]\nNewPersonages=Brynn\nSendItemsList=Maren:LAMP>Brynn\n"
                                       "IsGoToMap=0\n";
};

TEST_F(InvestigationEventsPersonages, WithoutACallBrynnJoinsAtOnceWithTheLampAndPlayGoesOnInTheRoom) {
  enter("", kJoin);
  EXPECT_EQ(personages->GetCurrentPersonage(), &brynn());
  EXPECT_FALSE(maren().GetInventory().HasItem("LAMP"));
  EXPECT_TRUE(brynn().GetInventory().HasItem("LAMP"));
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_EQ(investigation->GetCurrentRoom(), office);
  EXPECT_EQ(office->GetState(), CRoomBase::kActive) << "left and entered again";
  EXPECT_EQ(office->GetPersonage(), &brynn());
  EXPECT_FALSE(panel().IsBlockWidgetVisible());
  EXPECT_TRUE(complaints().empty()) << log.raw();
}

TEST_F(InvestigationEventsPersonages, AfterTheCallTheChangeReturnsToTheStateTheCallBeganIn) {
  addTexts("call_Brynn_1 = \"Maren? It's Brynn.\"\n", "Office");
  enter("", std::string(kJoin) + "TextIdPrefix=call\n");
  ASSERT_EQ(investigation->GetState(), 10);
  EXPECT_EQ(personages->GetCurrentPersonage(), &maren()) << "nothing changes while the phone rings";
  EXPECT_TRUE(panel().IsBlockWidgetVisible());

  investigation->OnEventChangePersonages();
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_EQ(personages->GetCurrentPersonage(), &brynn());
  EXPECT_TRUE(brynn().GetInventory().HasItem("LAMP"));
  EXPECT_FALSE(panel().IsBlockWidgetVisible());
}

TEST_F(InvestigationEventsPersonages, ACallWithNobodyToJoinChangesAtOnce) {
  // The call's other side is the first new personage; without one no call can start.
  addTexts("call_Maren_1 = \"Hello?\"\n", "Office");
  enter("", "[ChangePersonages]\nQuitPersonages=Brynn\nTextIdPrefix=call\nIsGoToMap=0\n");
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_FALSE(shown("PhoneRing"));
  EXPECT_EQ(personages->GetActivePersonages(), std::vector<std::string>{"Maren"});
}

TEST_F(InvestigationEventsPersonages, WhatCannotMoveIsLoggedAndTheRestMoves) {
  enter("", "[ChangePersonages]\nNewPersonages=Brynn\nIsGoToMap=0\n"
            "SendItemsList=Maren:PIPE>Brynn,Nobody:LAMP>Brynn,Maren:LAMP>Brynn\n"
            "SendFinishedTasks=Maren:LETTER,Ghost:LETTER\n");
  EXPECT_TRUE(brynn().GetInventory().HasItem("LAMP"));
  EXPECT_EQ(complaints(),
            (std::vector<std::string>{
                "CInvestigation::FrameMove(). Change personage event, item 'PIPE' not exist!",
                "CInvestigation::OnEventChangePersonages(). Personage 'Nobody' not exist!",
                "CInvestigation::OnEventChangePersonages(). Personage 'Maren', task 'LETTER' not exist!",
                "CInvestigation::OnEventChangePersonages(). Personage 'Ghost' not exist!",
            }));
}

TEST_F(InvestigationEventsPersonages, PersonagesDialogsWithoutAPartnerDoNotStart) {
  // DialogWithPersonages missing: nobody to talk to, so no conversation and no crash.
  enter("", "[PersonagesDialog]\nTextIdPrefix=talk\n[PersonagesPhoneDialog]\nTextIdPrefix=talk\nRingtone=ring\n");
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_FALSE(investigation->ProcessNextEvent());
  EXPECT_FALSE(shown("PersDialog"));
  EXPECT_FALSE(shown("PhoneRing"));
}

TEST_F(InvestigationEventsPersonages, AChangeForAMapTheCaseLacksPlaysOnInTheRoom) {
  // Left for a map that is not there, the room would leave play with no room at all.
  addTexts("call_Brynn_1 = \"Maren? It's Brynn.\"\n", "Office");
  enter("", "[ChangePersonages]\nNewPersonages=Brynn\nTextIdPrefix=call\nIsGoToMap=1\n");
  ASSERT_EQ(investigation->GetState(), CInvestigation::kPhoneChangePersonages);
  clickIn("PhoneRing", "Continue"); // the call's only line read
  investigation->FrameMove(0.1f);
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_EQ(office->GetState(), CRoomBase::kActive);
  EXPECT_EQ(personages->GetCurrentPersonage(), &brynn());
  EXPECT_FALSE(panel().IsBlockWidgetVisible());
}

} // namespace

// The investigation's side of the events: its own events file read by Build and reset by
// Start, and the one event per call that ProcessNextEvent runs, the current room's before
// the investigation's, each marked done before it is executed.
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/Events/EventsFixture.h"

#include <gtest/gtest.h>

namespace {

using Execution = test::RecordingInvestigation::Execution;

class CInvestigationTest : public test::EventsFixture {
protected:
  // The room "Office" of the investigation with its own events file, loaded and reset.
  CRoomBase* addOffice(const std::string& events) {
    dir.write("GameData/_Locations/Rooms/Office/room.ini", "[Room]\nClass=RoomBase\n");
    dir.write("GameData/_Locations/Rooms/Office/Images/_images.list", "");
    dir.write(std::string(kFolder) + "Office/_events.ini", events);
    EXPECT_TRUE(roomsOwner->AddRoom("Office", "data:" + std::string(kFolder) + "Office/", investigation.get()));
    CRoomBase* office = roomsOwner->GetRoom("Office");
    loadResources();
    office->AfterLoadInit(nullptr, nullptr);
    office->Reset();
    return office;
  }
  std::vector<std::string> runAll() {
    std::vector<std::string> ran;
    while (investigation->ProcessNextEvent())
      ran.push_back(investigation->executed.back().name);
    return ran;
  }
};

TEST_F(CInvestigationTest, BuildReadsTheInvestigationsEventsAndStartMakesThemNotDone) {
  writeEvents("[ShowIntro]\nEventName=Intro\n[EventBase]\nEventName=Later\n");
  investigation->Build();
  EXPECT_EQ(investigation->GetState(), CInvestigation::kBound) << "nothing to build before Load";
  investigation->Load("data:Investigations/", "Case");
  EXPECT_EQ(investigation->GetKey(), "Investigation : Case");
  EXPECT_EQ(investigation->GetStartRoom(), "Office");
  loadResources();
  investigation->Build();
  ASSERT_EQ(investigation->GetState(), CInvestigation::kBuilt);
  CSpyEventsManager& events = investigation->GetEventsManager();
  ASSERT_EQ(events.GetEvents().size(), 2u);
  EXPECT_EQ(events.GetEvent("Intro")->GetInvestigation(), investigation.get());

  events.GetEvent("Intro")->SetDone();
  investigation->Start(false);
  EXPECT_EQ(investigation->GetState(), CInvestigation::kStarted);
  EXPECT_FALSE(events.GetEvent("Intro")->IsDone());
  EXPECT_EQ(events.GetKey(), "CSpyEventsManager : Case");
  ASSERT_NE(personages->GetCurrentPersonage(), nullptr);
  EXPECT_EQ(personages->GetCurrentPersonage()->GetName(), "Maren");

  // Loading again (the next investigation) drops what the last one built.
  investigation->Load("data:Investigations/", "Case");
  EXPECT_EQ(investigation->GetState(), CInvestigation::kLoaded);
  EXPECT_TRUE(events.GetEvents().empty());
  EXPECT_EQ(personages->GetCurrentPersonage(), nullptr);
  investigation->Build();
  EXPECT_EQ(events.GetEvents().size(), 2u);
}

TEST_F(CInvestigationTest, EachCallRunsOneEventTheCurrentRoomsFirstMarkedDoneBeforeItRuns) {
  writeEvents("[ShowIntro]\nEventName=Intro\n[EventBase]\nEventName=Later\n");
  start();
  CRoomBase* office = addOffice("[EventBase]\nEventName=Box\n[AddScore]\nEventName=Coin\nAddScore=1\nAfterEvents=Box\n");
  EXPECT_EQ(office->GetEventsManager().GetKey(), "CSpyEventsManager : Office");
  investigation->SetCurrentRoom(office);

  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_EQ(investigation->executed.size(), 1u) << "one event per call";
  EXPECT_EQ(runAll(), (std::vector<std::string>{"Coin", "Intro", "Later"}));
  const std::vector<std::string> expectedOwners{"Office", "Office", "Case", "Case"};
  ASSERT_EQ(investigation->executed.size(), expectedOwners.size());
  for (std::size_t i = 0; i < expectedOwners.size(); ++i) {
    EXPECT_EQ(investigation->executed[i].owner, expectedOwners[i]) << i;
    EXPECT_TRUE(investigation->executed[i].doneBefore) << i;
  }
  EXPECT_TRUE(log.contains("CInvestigation::ExecuteEvent(). Event 'EventBase' named 'Box' of 'Office'"));
  EXPECT_TRUE(log.contains("CInvestigation::ExecuteEvent(). Event 'ShowIntro' named 'Intro' of 'Case'"));
  EXPECT_FALSE(investigation->ProcessNextEvent());

  // Outside the room only the investigation's events run; the room's wait for it.
  office->Reset();
  investigation->Start(false);
  investigation->executed.clear();
  EXPECT_EQ(runAll(), (std::vector<std::string>{"Intro", "Later"}));
  investigation->SetCurrentRoom(office);
  EXPECT_EQ(runAll(), (std::vector<std::string>{"Box", "Coin"}));
}

} // namespace

// What the investigation builds and starts for play: the personages' behaviour on the
// location map, the personage made current on the panel and the message dialog, the tip
// events kept with the save and cleared by a new game, and an entry without a start room.
#include "game/SpyGame/InvestigationPlayFixture.h"

#include "game/SpyGame/CPersonage.h"

namespace {

using State = CInvestigation::State;

class InvestigationLoadingTest : public test::InvestigationPlayFixture {
protected:
  // The result is dereferenced unchecked, so the name must be one from the case's PersonagesList,
  // Maren or Kell.
  CPersonage& personage(const std::string& name) { return *personages->FindPersonage(name); }
};

TEST_F(InvestigationLoadingTest, ThePersonageSelectedIsShownWithItsInventoryTasksAndIcon) {
  // Written before play, which reads it while loading. The case itself has no GlobalMap room, so
  // the info found below comes from this file.
  dir.write(std::string(kFolder) + "GlobalMap.AI/Maren.ai", "[ROOM]\nRoomTask=MAP_TASK\n");
  writeCase({});
  play();
  EXPECT_EQ(personage("Maren").GetRoomInfos().count("GlobalMap"), 1u) << "the map's behaviour is read";
  CDialogSpyGamePanel& panel = dialogs->GetGamePanel();
  EXPECT_EQ(panel.m_Inventory, &personage("Maren").GetInventory());
  EXPECT_EQ(dialogs->GetDialogMessage().GetPersonage(), "Maren");

  // Kell is in PersonagesList but not in StartPersonages, so he is known to the case yet not
  // active, and the selection is refused.
  investigation->SelectPersonage("Kell");
  EXPECT_TRUE(log.contains("CInvestigation:SelectPersonage: not find 'Kell' in active personages list!"));
  EXPECT_EQ(personages->GetCurrentPersonage(), &personage("Maren")) << "only active personages";

  ASSERT_TRUE(personages->AddActivePersonage("Kell"));
  investigation->SelectPersonage("Kell");
  EXPECT_EQ(personages->GetCurrentPersonage(), &personage("Kell"));
  // The panel points at the personage's own inventory, so comparing addresses shows that the
  // switch reached it.
  EXPECT_EQ(panel.m_Inventory, &personage("Kell").GetInventory());
  EXPECT_EQ(dialogs->GetDialogMessage().GetPersonage(), "Kell");
}

TEST_F(InvestigationLoadingTest, TheTipEventsGoWithTheSaveAndOnlyANewGameClearsThem) {
  writeCase({});
  play();
  const std::vector<std::uint8_t> helpShown{1, 0, 0, 1, CTipEvents::kToolTip};
  // The help flags are set through LoadSelf from a record made by hand, so no tip has to be shown
  // first.
  SaveReader record(helpShown.data(), helpShown.data() + helpShown.size());
  SaveLoadSystem saves;
  investigation->GetTipEvents().LoadSelf(saves, record);
  ASSERT_TRUE(investigation->GetTipEvents().IsHelpShown(0));

  const std::string path = dir.str() + "case.save";
  SaveLoadSystem saving;
  saving.BeginSave(path, 1);
  saving.SaveEntity(*investigation);
  ASSERT_TRUE(saving.Close());
  // This clears the flags in memory, so those found after loading can only have come from the
  // saved file.
  investigation->Start(false);
  EXPECT_FALSE(investigation->GetTipEvents().IsHelpShown(0)) << "a new game shows the help again";
  SaveLoadSystem loading;
  ASSERT_TRUE(loading.BeginLoad(path, 1));
  EXPECT_TRUE(loading.LoadEntity(*investigation));
  loading.Close();
  EXPECT_TRUE(investigation->GetTipEvents().IsHelpShown(0));
  EXPECT_TRUE(investigation->GetTipEvents().IsHelpShown(3));

  // With true the start carries the flags over, where false above cleared them.
  investigation->Start(true);
  EXPECT_TRUE(investigation->GetTipEvents().IsHelpShown(0)) << "the next case of the same game keeps them";
}

// An evidence box that names no room of the case (one leading out of the rooms' folders among
// them) leaves the case without a box, said with the file.
TEST_F(InvestigationLoadingTest, AnEvidenceBoxNamingNoRoomOfTheCaseIsNamedWithTheFile) {
  writeCase({});
  dir.write(std::string(kFolder) + "_investigation.ini",
            "[Main]\nStartRoom=Office\nInvDocketsRoom=../Evidence\n"
            "[Personages]\nPersonagesList=Maren,Kell\nStartPersonages=Maren\n");
  // Only start is called here, because the message comes from Build and play would have cleared it
  // from the log.
  start();
  EXPECT_TRUE(log.contains("CInvestigation::Build(). 'data:Investigations/Case/_investigation.ini' [Main] "
                           "InvDocketsRoom '../Evidence' names no room of 'data:Investigations/Case/_rooms.list': "
                           "the case has no evidence box"))
      << log.raw();
  investigation->Entry();
  EXPECT_EQ(investigation->GetEvidenceBoxRoom(), nullptr);
  EXPECT_EQ(investigation->GetState(), State::kPlay) << "the case goes on without it";
}

TEST_F(InvestigationLoadingTest, WithoutAStartRoomTheEntryOpensTheMap) {
  // GlobalMap is listed as a room of the case, and the file written next has no StartRoom, so the
  // entry has only the map to open.
  writeCase({"GlobalMap"}, "[EventBase]\nEventName=First\n");
  dir.write(std::string(kFolder) + "_investigation.ini",
            "[Personages]\nPersonagesList=Maren,Kell\nStartPersonages=Maren\n");
  play();
  EXPECT_EQ(investigation->GetState(), State::kLocationMap);
  EXPECT_EQ(current(), &room("GlobalMap"));
  EXPECT_EQ(investigation->executed.size(), 1u) << "the first ready event runs";
}

TEST_F(InvestigationLoadingTest, WithoutAStartRoomOrAMapTheEntryStaysStarted) {
  // The event is ready at once, so an empty executed list below shows that Entry stopped before
  // running events.
  writeCase({}, "[EventBase]\nEventName=First\n");
  dir.write(std::string(kFolder) + "_investigation.ini",
            "[Personages]\nPersonagesList=Maren,Kell\nStartPersonages=Maren\n");
  start();
  investigation->Entry();
  // With nowhere to go, Entry leaves the state that Start had set.
  EXPECT_EQ(investigation->GetState(), State::kStarted);
  EXPECT_TRUE(log.contains("CInvestigation::Entry(). Not exist map and not define start room!"));
  EXPECT_TRUE(investigation->executed.empty()) << "no event runs in no room";
}

} // namespace

// The events manager: one event per section in file order, the sections it cannot make, names
// and their duplicates, the first ready event handed out until its owner marks it done, the
// event order that AfterEvents and BeforeEvents impose, reset, and done flags saved by
// position.
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "EventsFixture.h"
#include "game/SaveLoadSystem.h"

#include <gtest/gtest.h>

namespace {

class CSpyEventsManagerTest : public test::EventsFixture {
protected:
  std::vector<std::string> classesOf(const CSpyEventsManager& manager) const {
    std::vector<std::string> classes;
    for (const auto& event : manager.GetEvents())
      classes.push_back(event->GetClassName());
    return classes;
  }
  // Marks done each event handed out, as the investigation does; their names in order.
  std::vector<std::string> fireAll(CSpyEventsManager& manager) {
    std::vector<std::string> fired;
    while (CSpyEventBase* event = manager.GetNextReadyEvent()) {
      event->SetDone();
      fired.push_back(event->GetName());
    }
    return fired;
  }
  std::vector<std::uint8_t> save(CSpyEventsManager& manager) {
    std::vector<std::uint8_t> bytes;
    SaveWriter writer(bytes, 1 << 16);
    manager.SaveSelf(system, writer);
    return bytes;
  }
  void load(CSpyEventsManager& manager, const std::vector<std::uint8_t>& bytes) {
    SaveReader reader(bytes.data(), bytes.data() + bytes.size());
    manager.LoadSelf(system, reader);
  }
  std::vector<bool> doneFlags(const CSpyEventsManager& manager) const {
    std::vector<bool> flags;
    for (const auto& event : manager.GetEvents())
      flags.push_back(event->IsDone());
    return flags;
  }

  SaveLoadSystem system;
};

TEST_F(CSpyEventsManagerTest, MakesOneEventPerSectionInFileOrderAndLogsWhatItCannotMake) {
  CSpyEventsManager& manager = eventsOf("[EventBase]\nEventName=Open\n"
                                        "[ShowMessage]\nTextId=a\n"
                                        "[Teleport]\nEventName=Gone\n"
                                        "[ShowMessage]\nTextId=b\n"
                                        "[AddScore]\nEventName=Open\nAddScore=5\n"
                                        "[showmessage]\n");
  EXPECT_EQ(classesOf(manager), (std::vector<std::string>{"EventBase", "ShowMessage", "ShowMessage", "AddScore"}));
  EXPECT_NE(manager.GetEvents()[1], manager.GetEvents()[2]) << "two sections of one class are two events";
  EXPECT_TRUE(log.contains("CSpyEventsManager::AddEvents(). Investigation '', not find class for event 'Teleport'"));
  EXPECT_TRUE(log.contains("CSpyEventsManager::AddEvents(). Investigation '', not find class for event 'showmessage'"))
      << "class names keep their case";
  EXPECT_TRUE(log.contains("CSpyEventsManager::AddEvents(). Warning, event with name 'Open' already exist!"));
  EXPECT_EQ(manager.GetEvent("Open"), manager.GetEvents()[0].get()) << "a name reaches the first event that bears it";
  EXPECT_EQ(manager.GetEvent("Gone"), nullptr);
  EXPECT_EQ(manager.GetEvent(""), nullptr);

  CSpyEventsManager unbound;
  unbound.AddEvents(writeFile("lone.ini", "[EventBase]\n"));
  EXPECT_TRUE(unbound.GetEvents().empty()) << "nothing is read without an investigation";
}

TEST_F(CSpyEventsManagerTest, HandsOutTheFirstReadyEventUntilItsOwnerMarksItDone) {
  CSpyEventsManager& manager = eventsOf("[EventBase]\nEventName=First\n[EventBase]\nEventName=Second\n");
  CSpyEventBase* first = manager.GetNextReadyEvent();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "First");
  EXPECT_EQ(manager.GetNextReadyEvent(), first) << "the manager does not mark it done";
  EXPECT_FALSE(first->IsDone());
  first->SetDone();
  CSpyEventBase* second = manager.GetNextReadyEvent();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetName(), "Second");
  second->SetDone();
  EXPECT_EQ(manager.GetNextReadyEvent(), nullptr);
  EXPECT_EQ(manager.GetCurrentEvent(), second) << "none ready keeps the current event";

  manager.Reset("Office");
  EXPECT_EQ(manager.GetKey(), "CSpyEventsManager : Office");
  EXPECT_EQ(doneFlags(manager), (std::vector<bool>{false, false}));
  EXPECT_EQ(manager.GetCurrentEvent(), nullptr);
  manager.Clear();
  EXPECT_TRUE(manager.GetEvents().empty());
  EXPECT_EQ(manager.GetEvent("First"), nullptr);
}

TEST_F(CSpyEventsManagerTest, AfterEventsWaitForNamedEventsAndBeforeEventsStopOnceTheyAreDone) {
  CSpyEventsManager& manager = eventsOf("[EventBase]\nEventName=Thanks\nAfterEvents=Box, Coin\n"
                                        "[EventBase]\nEventName=Hint\nBeforeEvents=Box\n"
                                        "[EventBase]\nEventName=Box\n"
                                        "[EventBase]\nEventName=Coin\nAfterEvents=Nobody\n"
                                        "[EventBase]\nEventName=Late\nBeforeEvents=Coin\n");
  // Hint goes before Box is done; Late never, because Coin (whose unknown AfterEvents name
  // is ignored) fires before it.
  EXPECT_EQ(fireAll(manager), (std::vector<std::string>{"Hint", "Box", "Coin", "Thanks"}));

  manager.Reset("Case");
  manager.GetEvent("Box")->SetDone();
  EXPECT_EQ(fireAll(manager), (std::vector<std::string>{"Coin", "Thanks"})) << "Box done first: no Hint, no Late";
}

// Events that wait for themselves, or for each other round a circle, can never fire: the load
// says so in one line per kind, naming the file; those that only wait for them are not named.
TEST_F(CSpyEventsManagerTest, EventsWaitingForThemselvesOrInACircleAreNamedWithTheirFile) {
  log.clear();
  CSpyEventsManager& manager = eventsOf("[EventBase]\nEventName=A\nAfterEvents=B\n"
                                        "[EventBase]\nEventName=B\nAfterEvents=C, A\n"
                                        "[EventBase]\nEventName=C\nAfterEvents=A\n"
                                        "[EventBase]\nEventName=Self\nAfterEvents=Self\n"
                                        "[EventBase]\nEventName=Waiter\nAfterEvents=A\n"
                                        "[EventBase]\nEventName=Free\nAfterEvents=Nobody\n");
  const std::string file = manager.GetFile();
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "CSpyEventsManager::AddEvents(). '" + file +
                    "' [EventBase] (section 6): AfterEvents names no event 'Nobody': that condition is dropped",
                "CSpyEventsManager::AddEvents(). '" + file +
                    "': event 'Self' waits for itself in AfterEvents and never fires",
                "CSpyEventsManager::AddEvents(). '" + file +
                    "': events 'A', 'B', 'C' wait for each other in AfterEvents and never fire"}));
  EXPECT_EQ(fireAll(manager), (std::vector<std::string>{"Free"}));

  log.clear();
  eventsOf("[EventBase]\nEventName=A\nAfterEvents=B\n[EventBase]\nEventName=B\n");
  EXPECT_TRUE(log.lines().empty()) << "a chain is no circle";
}

// What a careless file loses is said with the file: a file that gives no event at all (the
// intro, the comics and every event of the case would go without a word), a name that no
// event bears (the order the file asked for is lost), and a room name leading out of the
// rooms' folders (no room bears one). Each names the file, and the event by its section.
TEST_F(CSpyEventsManagerTest, AFileWithoutEventsUnknownNamesAndRoomsOutsideTheFoldersAreNamedWithTheFile) {
  for (const char* text : {"", "; cut before the first section\n", "[NoSuchClass]\nAddScore=5\n"}) {
    log.clear();
    CSpyEventsManager& manager = eventsOf(text);
    EXPECT_TRUE(manager.GetEvents().empty());
    EXPECT_TRUE(log.contains("CSpyEventsManager::AddEvents(). '" + manager.GetFile() + "' holds no events"))
        << text << log.raw();
  }

  log.clear();
  CSpyEventsManager& manager = eventsOf("[EventBase]\nEventName=Box\n"
                                        "[AddScore]\nEventName=Thanks\nAfterEvents=Box, NoSuchEvent\nAddScore=5\n"
                                        "[EventBase]\nEventName=Early\nBeforeEvents=Gone\n"
                                        "[JumpToRoom]\nJumpRoomName=../Puzzles/LawArchives\nLocation=/etc\n"
                                        "[InvestigationWin]\nLocation=../Hall\n");
  const std::string at = "CSpyEventsManager::AddEvents(). '" + manager.GetFile() + "' ";
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "Event system: warning, key 'Location' in event 'InvestigationWin' not used.",
                at + "[AddScore] (section 2): AfterEvents names no event 'NoSuchEvent': that condition is dropped",
                at + "[EventBase] (section 3): BeforeEvents names no event 'Gone': that condition is dropped",
                at + "[JumpToRoom] (section 4): room '/etc' leads out of the rooms' folders: refused",
                at + "[JumpToRoom] (section 4): room '../Puzzles/LawArchives' leads out of the rooms' folders: refused"}))
      << "a room key the class does not use leads nowhere";
  // The names that exist still order the events; the jump waits in no room.
  EXPECT_EQ(fireAll(manager), (std::vector<std::string>{"Box", "Thanks", "Early", ""}));
}

TEST_F(CSpyEventsManagerTest, DoneFlagsAreSavedByPositionAndASaveOfAnotherLengthRestoresWhatBothHave) {
  const std::string three = "[EventBase]\n[EventBase]\n[EventBase]\n";
  CSpyEventsManager& saved = eventsOf(three);
  saved.GetEvents()[0]->SetDone();
  ASSERT_EQ(saved.GetNextReadyEvent(), saved.GetEvents()[1].get());
  saved.GetEvents()[2]->SetDone();
  const std::vector<std::uint8_t> bytes = save(saved);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{3, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0}));

  CSpyEventsManager& same = eventsOf(three);
  load(same, bytes);
  EXPECT_EQ(doneFlags(same), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(same.GetCurrentEvent(), same.GetEvents()[1].get());
  EXPECT_FALSE(log.contains("Saved events difference"));

  CSpyEventsManager& fewer = eventsOf("[EventBase]\n[EventBase]\n");
  load(fewer, bytes);
  EXPECT_EQ(doneFlags(fewer), (std::vector<bool>{true, false}));
  EXPECT_EQ(fewer.GetCurrentEvent(), fewer.GetEvents()[1].get());
  EXPECT_TRUE(log.contains("CSpyEventsManager::LoadSelf(). Saved events difference!"));

  CSpyEventsManager& more = eventsOf(three + "[EventBase]\n");
  more.GetEvents()[3]->SetDone();
  load(more, bytes);
  EXPECT_EQ(doneFlags(more), (std::vector<bool>{true, false, true, true})) << "the last keeps its state";

  // The current index of a shorter file's save names no event of the manager.
  const std::vector<std::uint8_t> pastTheEnd{1, 0, 0, 0, 1, 5, 0, 0, 0};
  load(same, pastTheEnd);
  EXPECT_EQ(same.GetCurrentEvent(), nullptr);
  // A count the payload cannot hold is not trusted: nothing changes.
  const std::vector<std::uint8_t> damaged{0xFF, 0xFF, 0, 0, 0};
  load(same, damaged);
  EXPECT_EQ(doneFlags(same), (std::vector<bool>{true, false, true}));
}

} // namespace

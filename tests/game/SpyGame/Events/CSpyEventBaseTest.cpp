// The event base: each condition holding an event back on its own, the order in which they
// are tested, the unused and required keys, and the win-item and visibility entries with
// their personage prefixes, negations and missing rooms or items.
#include "game/SpyGame/Events/CSpyEventBase.h"
#include "EventsFixture.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"

#include "game/SpyGame/Items/CSpyItem.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Builds events from short ini texts and asks them whether they are ready, against a small case of
// two rooms, Office and Hall, with Maren as the current personage and Kell beside her. A text goes
// through eventsOf into a manager, and eventOf picks its first event. The events read the live
// investigation, rooms, personages and message state, so a test changes that shared state and asks
// the same event again. The log is shared too and is often compared whole, which is why it has to
// be empty before the calls under test.
class CSpyEventBaseTest : public test::EventsFixture {
protected:
  // The order matters: the room and item files are written before the rooms are added and start()
  // runs, and the rooms are looked up and reset only after that. The log is cleared last, so that
  // lines from loading do not count in the tests.
  void SetUp() override {
    EventsFixture::SetUp();
    // The Office's items: BOX, won once it is in the inventory, and COIN, hidden, a quest
    // item of the case.
    dir.write("GameData/_Locations/Rooms/Office/items.ini", "[BOX]\nIsWinItem=InInventory\n[PEN]\n[COIN]\nVisible=0\n");
    // This goes in the folder handed to AddRoom below, so the case adds its own keys to an item
    // that the room's items.ini already defines.
    dir.write("Case/Office/items_ext.ini", "[COIN]\nIsQuestItem=Inventory\n");
    for (const char* room : {"Office", "Hall"}) {
      dir.write(std::string("GameData/_Locations/Rooms/") + room + "/room.ini", "[Room]\nClass=RoomBase\n");
      dir.write(std::string("GameData/_Locations/Rooms/") + room + "/Images/_images.list", "");
      roomsOwner->AddRoom(room, std::string("data:Case/") + room + "/", investigation.get());
    }
    start();
    office = roomsOwner->GetRoom("Office");
    hall = roomsOwner->GetRoom("Hall");
    for (CRoomBase* room : {office, hall}) {
      room->AfterLoadInit(nullptr, nullptr);
      room->Reset();
    }
    investigation->SetCurrentRoom(office);
    log.clear();
  }
  // The text must yield at least one event, since front() of an empty list is undefined. With
  // several sections, the event under test has to come first.
  CSpyEventBase& eventOf(const std::string& text) { return *eventsOf(text).GetEvents().front(); }

  // Both are borrowed from roomsOwner and looked up again for each test.
  CRoomBase* office = nullptr;
  CRoomBase* hall = nullptr;
};

TEST_F(CSpyEventBaseTest, EachConditionAloneHoldsTheEventBack) {
  // One key with a way to make its condition fail and a way to restore it. Being ready before and
  // after the break shows that this condition alone held the event back.
  struct Case {
    const char* keys;
    std::function<void()> breakIt;
    std::function<void()> mendIt;
  };
  const Case kCases[] = {
      {"WaitCloseMessage=1", [&] { showMessage(); }, [&] { closeMessage(); }},
      {"Personage=Maren", [&] { personages->Clear(); },
       [&] {
         // Clear() dropped the personages altogether, so they are made again from the case's ini
         // and started, which makes Maren current once more.
         personages->CreatePersonages(investigation->GetIni(), dialogs.get(), roomsOwner.get());
         personages->StartPersonages(false);
       }},
      {"Location=Office", [&] { investigation->SetCurrentRoom(hall); },
       [&] { investigation->SetCurrentRoom(office); }},
      {"Location=Office", [&] { investigation->SetCurrentRoom(nullptr); },
       [&] { investigation->SetCurrentRoom(office); }},
      {"NotInCloseUp=1", [&] { investigation->history = {hall}; }, [&] { investigation->history.clear(); }},
  };
  for (const Case& c : kCases) {
    // A fresh event for each row, so nothing an earlier row left in an event can affect the next.
    CSpyEventBase& event = eventOf(std::string("[EventBase]\n") + c.keys + "\n");
    EXPECT_TRUE(event.IsReady()) << c.keys;
    c.breakIt();
    EXPECT_FALSE(event.IsReady()) << c.keys;
    c.mendIt();
    EXPECT_TRUE(event.IsReady()) << c.keys;
  }
  EXPECT_FALSE(eventOf("[EventBase]\nPersonage=Kell\n").IsReady()) << "Kell is not the current personage";
  EXPECT_FALSE(eventOf("[EventBase]\nItemInInventory=coin\n").IsReady()) << "Maren does not carry it";
  // This stays after the table and the Kell check, because the personages are not made again in
  // this test.
  personages->Clear();
  EXPECT_FALSE(eventOf("[EventBase]\nItemInInventory=coin\n").IsReady()) << "no personage carries it";
  // No personage is current by now, so an empty Personage= that was really compared would fail
  // here.
  EXPECT_TRUE(eventOf("[EventBase]\nLocation=\nPersonage=\nAfterEvents=\n").IsReady()) << "empty values test nothing";

  // Made directly rather than by a manager, so it has no investigation to ask.
  CSpyEventBase unbound;
  EXPECT_FALSE(unbound.IsReady()) << "an event of no investigation is never ready";
}

TEST_F(CSpyEventBaseTest, UnusedKeysAreWarnedAboutAndMissingRequiredKeysLoggedByClassName) {
  // A and B follow as events of their own, so AfterEvents names only events that exist and the log
  // stays empty. The 2 in NotInCloseUp reads as true further down: any nonzero value is not needed
  // to be 1.
  CSpyEventBase& event = eventOf("[EventBase]\nEventName=Named\nNotInCloseUp=2\nAfterEvents=A,B\n"
                                 "[EventBase]\nEventName=A\n[EventBase]\nEventName=B\n");
  ASSERT_TRUE(log.lines().empty()) << log.raw();
  aOptionsFile ini;
  ini.loadText("[X]\nLocation=Hall\nCount=12x\nList=a b,,c\n", "inline");
  // The value is still returned although the key is marked unused; only a warning is added.
  EXPECT_EQ(event.ReadString(ini, "Location", kKeyUnused, "none"), "Hall");
  // Optional covers a missing key, not a malformed one: 12x gives the default and is still logged.
  EXPECT_EQ(event.ReadInt(ini, "Count", kKeyOptional, 3), 3) << "no integer: the default";
  EXPECT_EQ(event.ReadInt(ini, "Missing", kKeyRequired, 3), 3);
  EXPECT_EQ(event.ReadString(ini, "Missing", kKeyOptional, "none"), "none");
  // The old entry shows that ReadList replaces the list instead of adding to it.
  std::vector<std::string> list{"old"};
  // Blanks and commas both separate, and the empty piece between two commas is dropped: "a b,,c"
  // gives three entries.
  event.ReadList(ini, "List", kKeyRequired, list);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
  // An unused key that is absent brings no warning, yet the list is still emptied.
  event.ReadList(ini, "Missing", kKeyUnused, list);
  EXPECT_TRUE(list.empty());
  // Six reads leave three lines, in call order. They name the event by its class, EventBase, and
  // not by its EventName, Named.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Event system: warning, key 'Location' in event 'EventBase' not used.",
                                                   "inline [X]: Count = 12x is not an integer in -2147483648..2147483647, 3 used",
                                                   "Event system: not found required key 'Missing' in event 'EventBase'!"}));
  EXPECT_TRUE(event.IsNotInCloseUp());
  EXPECT_EQ(event.GetAfterEvents(), (std::vector<std::string>{"A", "B"}));

  // Asking an event for a key its class does not have reads nothing, and says so.
  log.clear();
  CSpyEventBase& message = eventOf("[ShowMessage]\nTextId=hello\nAddScore=4\n");
  EXPECT_EQ(message.GetInt(SpyEvents::Key::AddScore), 4);
  EXPECT_TRUE(log.lines().empty()) << log.raw();
  // GetBool goes through GetInt, so the log line below names GetInt.
  EXPECT_FALSE(message.GetBool(SpyEvents::Key::IsGoToMap));
  EXPECT_EQ(message.GetString(SpyEvents::Key::JumpRoomName), "");
  EXPECT_TRUE(message.GetList(SpyEvents::Key::Items).empty());
  const std::string at = "(). '" + managers.back()->GetFile() + "' [ShowMessage] (section 1): the class ShowMessage";
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"CSpyEventBase::GetInt" + at + " has no key 'IsGoToMap': nothing is read",
                                                   "CSpyEventBase::GetString" + at +
                                                       " has no key 'JumpRoomName': nothing is read",
                                                   "CSpyEventBase::GetList" + at + " has no key 'Items': nothing is read"}));
}

TEST_F(CSpyEventBaseTest, WinItemEntriesAskTheItemOrTheNamedPersonagesRecords) {
  // BOX counts as won through its IsWinItem=InInventory key, so this one flag decides the plain
  // Office:BOX entries.
  roomsOwner->GetItem("Office", "BOX")->SetInInventory(true);
  ASSERT_TRUE(roomsOwner->GetItem("Office", "BOX")->IsWinConditionMet());
  // Maren finished her room task in the Office, opened the drawer (a click-use item) and
  // examined the pen; Kell, not active, only looked at the drawer.
  test::ScriptedPersonage& maren = personages->personage("Maren");
  maren.doneTasks = {"Office"};
  maren.usedByClicking = {"Office:DRAWER"};
  maren.states = {{"Office:DRAWER", 1}};
  maren.examineCounts = {{"Office:PEN", 2}};
  test::ScriptedPersonage& kell = personages->personage("Kell");
  kell.usedByClicking = {"Office:DRAWER"};
  kell.examineCounts = {{"Office:DRAWER", 3}};
  kell.doneISpyTasks = {"Hall"};

  struct Case {
    const char* entry;
    bool holds;
  };
  // A plain entry asks the item; "@Name:" asks that personage's records, current or not. DRAWER is
  // used by clicking, so Maren's state 1 counts while Kell's three looks do not; PEN is not, so
  // Maren's two looks are enough. An unknown personage gives the item's own answer, as both
  // @Nobody rows show. "!" turns an answer round, but not for a missing item: GHOST fails both
  // ways.
  const Case kCases[] = {
      {"Office:BOX", true},           {"!Office:BOX", false},          {"Office:PEN", false},
      {"!Office:PEN", true},          {"Office:GHOST", false},         {"!Office:GHOST", false},
      {"Nowhere:BOX", false},         {"BOX", false},                  {"@Maren:Office:TASK", true},
      {"!@Maren:Office:TASK", false}, {"@Maren:Hall:TASK", false},     {"@Maren:Office:ISPY", false},
      {"@Kell:Hall:ISPY", true},      {"@Maren:Office:DRAWER", true},  {"@Kell:Office:DRAWER", false},
      {"@Maren:Office:PEN", true},    {"@Kell:Office:PEN", false},     {"!@Kell:Office:PEN", true},
      {"@Nobody:Office:BOX", true},   {"@Nobody:Office:PEN", false},   {"@Maren", false},
  };
  CSpyEventBase& event = eventOf("[EventBase]\n");
  // Each entry goes in as a list of its own, so no other entry can hide its result.
  for (const Case& c : kCases)
    EXPECT_EQ(event.CheckWinItems({c.entry}), c.holds) << c.entry;
  EXPECT_FALSE(event.CheckWinItems({"Office:BOX", "Office:PEN", "Office:GHOST"})) << "every entry must hold";
  // An item the case does not have (never made, or in no room of it) holds the event back
  // for good, whatever the negation: the first such entry is named once, with the event.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"CSpyEventBase::CheckWinItems(). '" + managers.back()->GetFile() +
                                                   "' [EventBase] (section 1): WinItemsList names no item "
                                                   "'Office:GHOST' of the case: the event waits for it"}));
  // A comma with a blank and a blank alone both separate here, giving three entries that all hold.
  EXPECT_TRUE(eventOf("[EventBase]\nWinItemsList=Office:BOX, @Maren:Office:TASK !Office:PEN\n").IsReady());
  EXPECT_FALSE(eventOf("[EventBase]\nWinItemsList=Office:BOX,Office:PEN\n").IsReady());
}

TEST_F(CSpyEventBaseTest, VisibilityEntriesWantTheItemShownOrHiddenAndAMissingItemDisablesTheEvent) {
  CSpyEventBase& event = eventOf("[EventBase]\n");
  EXPECT_TRUE(event.CheckVisibilityItems({"Office:BOX", "!Office:COIN"}));
  EXPECT_FALSE(event.CheckVisibilityItems({"Office:BOX", "Office:COIN"}));
  EXPECT_FALSE(event.CheckVisibilityItems({"!Office:BOX"}));
  // An item in the wrong state only makes the event wait. Being done is kept for an item that does
  // not exist.
  EXPECT_FALSE(event.IsDone());
  roomsOwner->GetItem("Office", "COIN")->SetVisible(true);
  EXPECT_TRUE(eventOf("[EventBase]\nVisibilityItems=Office:COIN\n").IsReady());

  // A message shown holds the event back before its items are looked at; then the missing
  // item is logged once and the event never fires.
  CSpyEventsManager& manager = eventsOf("[EventBase]\nWaitCloseMessage=1\nVisibilityItems=Office:BOX,!Office:GHOST\n");
  CSpyEventBase& waiting = *manager.GetEvents().front();
  showMessage();
  // Cleared after the message is shown, so the empty log below speaks only for GetNextReadyEvent.
  log.clear();
  EXPECT_EQ(manager.GetNextReadyEvent(), nullptr);
  EXPECT_FALSE(waiting.IsDone());
  EXPECT_TRUE(log.lines().empty()) << log.raw();
  closeMessage();
  // The first call finds the item missing and marks the event done; the later ones must not test
  // it again, or the line would be logged more than once.
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_EQ(manager.GetNextReadyEvent(), nullptr);
  EXPECT_TRUE(waiting.IsDone());
  const std::string missing = "CSpyEventBase::CheckVisibilityItems(). Item 'Office:GHOST' not exist!";
  const std::vector<std::string> lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), missing), 1) << log.raw();
  EXPECT_TRUE(log.contains("CSpyEventBase::CheckVisibilityItems(). '" + manager.GetFile() +
                           "' [EventBase] (section 1): VisibilityItems names no item 'Office:GHOST' of the case: the "
                           "event never fires"));

  // Without a room part the path names no room at all: the same.
  CSpyEventBase& roomless = eventOf("[EventBase]\nVisibilityItems=BOX\n");
  EXPECT_FALSE(roomless.IsReady());
  EXPECT_TRUE(roomless.IsDone());
  EXPECT_TRUE(log.contains("CSpyEventBase::CheckVisibilityItems(). Item 'BOX' not exist!"));
}

TEST_F(CSpyEventBaseTest, ItemInInventoryWantsTheCurrentPersonageToCarryTheItem) {
  CSpyEventBase& event = eventOf("[EventBase]\nItemInInventory=COIN\n");
  EXPECT_FALSE(event.IsReady());
  // COIN goes to Kell first and then to Maren as well, so the only change between the two answers
  // is what the current personage carries.
  personages->personage("Kell").GetInventory().AddItem(roomsOwner->GetItem("Office", "COIN"));
  EXPECT_FALSE(event.IsReady()) << "Kell is not the current personage";
  personages->personage("Maren").GetInventory().AddItem(roomsOwner->GetItem("Office", "COIN"));
  EXPECT_TRUE(event.IsReady());
  // Maren carries COIN at this point, so only the letter case can make this fail.
  EXPECT_FALSE(eventOf("[EventBase]\nItemInInventory=coin\n").IsReady()) << "names keep their case";
}

} // namespace

// The investigation's side of the events: its own events file read by Build and reset by
// Start, and the one event per call that ProcessNextEvent runs, the current room's before
// the investigation's, each marked done before it is executed. Its rooms: loaded with it,
// centred in the room view at the start, the start room entered; its record.
#include "game/SpyGame/CInvestigation.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/Events/EventsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using Execution = test::RecordingInvestigation::Execution;
using Bytes = std::vector<std::uint8_t>;

// Little-endian fields appended as a save payload holds them.
struct Payload {
  Bytes bytes;
  // The cast to unsigned keeps the two's complement bits of a negative value, so each shift by 8 *
  // i picks one byte, lowest first: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF. Returning
  // *this lets the calls chain in the order of the fields.
  Payload& i32(std::int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return *this;
  }
  // The float's bits are copied with memcpy, not converted, and then go through i32 for the byte
  // order: 0.5f has the bits 3F000000 and is stored as 00 00 00 3F.
  Payload& f32(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return i32(static_cast<std::int32_t>(bits));
  }
  Payload& byte(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  // The characters are followed by one zero byte and no length is stored, so "Row" takes four
  // bytes and an empty text is the zero byte alone.
  Payload& text(const std::string& value) {
    bytes.insert(bytes.end(), value.begin(), value.end());
    return byte(0);
  }
  // Each UTF-16 unit goes low byte first and the end is a whole zero unit, two bytes: u"Ti"
  // becomes 54 00 69 00 00 00.
  Payload& text16(const std::u16string& value) {
    for (char16_t unit : value) {
      byte(static_cast<std::uint8_t>(unit & 0xFF));
      byte(static_cast<std::uint8_t>(unit >> 8));
    }
    return byte(0).byte(0);
  }
};

// A record of a given key: writes the bytes it holds, or takes the bytes it finds.
struct RawRecord : SaveLoadEntity {
  // The key goes to the base class and has to match the record's key in the save. The payload may
  // be left out when the record is only meant to be filled by a load.
  explicit RawRecord(const std::string& key, Bytes payload = {}) : SaveLoadEntity(key), bytes(std::move(payload)) {}
  void LoadSelf(SaveLoadSystem&, SaveReader& in) override {
    // The copy has to come before the skip, since position() and remaining() describe what is
    // still unread. The skip then consumes the whole record, whatever fields it holds.
    bytes.assign(in.position(), in.position() + in.remaining());
    in.skip(in.remaining());
  }
  void SaveSelf(SaveLoadSystem&, SaveWriter& out) override { out.writeBytes(bytes.data(), bytes.size()); }
  Bytes bytes;
};

// The helpers put a case's files into the test's directory, and the tests write them before
// start() or Load, which read them. Tests that need files of their own write over the ones they
// replace.
class CInvestigationTest : public test::EventsFixture {
protected:
  // The room "Office" of the investigation with its own events file, loaded and reset.
  CRoomBase* addOffice(const std::string& events) {
    // The files come before AddRoom, the resources are loaded before AfterLoadInit, and Reset is
    // last, so the room is handed back with its events ready to run. It is not made the current
    // room here: the caller does that with SetCurrentRoom.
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
  // The case's rooms: the office (845 x 768) and a close-up of the desk (600 x 450).
  void writeCaseRooms() {
    // The two names are found under different folders, Office in Rooms and Desk in CloseUps. Their
    // sizes differ so that centring shows: the office fills the room view exactly, while the desk
    // leaves a margin on every side.
    dir.write(std::string(kFolder) + "_rooms.list", "Office\nDesk\n");
    for (const auto& [folder, keys] :
         {std::pair{"Rooms/Office/", "RoomSize=845 768\n"}, std::pair{"CloseUps/Desk/", "RoomSize=600 450\n"}}) {
      dir.write(std::string("GameData/_Locations/") + folder + "room.ini",
                std::string("[Room]\nClass=RoomBase\n") + keys);
      dir.write(std::string("GameData/_Locations/") + folder + "Images/_images.list", "");
    }
  }
  // Positions are floats, and the casts drop any fraction, so a place that falls on half a pixel
  // compares as the whole pixel below it (301.5 counts as 301).
  static aRect placeOf(CRoomBase& room) {
    const aVector2 at = room.GetPosition();
    return aRect(static_cast<int>(at.x), static_cast<int>(at.y), room.GetWidth(), room.GetHeight());
  }
  // The investigation's record: in the state, come back to the saved state, in the room, at
  // "Row", come from the desk, the intro over with its captions.
  static Bytes investigationRecord(std::int32_t state, std::int32_t savedState, const std::string& room) {
    // The order of the calls is the layout of the record, so a field added to the investigation's
    // save needs its call at the same place here. The 1 before "Desk" counts the rooms of the
    // history that follow. The chain works on a temporary, and its bytes are copied out before
    // that temporary ends.
    return Payload()
        .i32(state)
        .i32(savedState)
        .text("Row")
        .text(room)
        .f32(0.5f)
        .byte(0)
        .i32(1)
        .text("Desk")
        .i32(3)     // intro phase
        .byte(1)    // defined
        .byte(0)    // skipped
        .f32(0.25f) // pause timer
        .byte(0)    // running
        .text("sys_b")
        .text("_INV_TITLE")
        .text16(u"Ti")
        .f32(2.f)
        .f32(1.f)
        .text("_INV_NAME")
        .text16(u"")
        .f32(1.f)
        .f32(0.f)
        .f32(1.5f) // pause time
        .text("")
        .byte(0) // no intro sound
        .byte(1) // fade end
        .bytes;
  }
  // Writes the record under the investigation's key and loads the investigation from it.
  bool loadRecord(const Bytes& record) {
    const std::string path = dir.str() + "case.save";
    SaveLoadSystem saving;
    // The key is the one GetKey() gives once "Case" is loaded. Under another key, LoadEntity would
    // be looking for a record that this file doesn't hold.
    RawRecord crafted("Investigation : Case", record);
    saving.BeginSave(path, 1);
    saving.SaveEntity(crafted);
    EXPECT_TRUE(saving.Close());
    SaveLoadSystem loading;
    EXPECT_TRUE(loading.BeginLoad(path, 1));
    // The result is kept until after Close, so the file is closed after a refused record too, and
    // a later call can write the same path again.
    const bool loaded = loading.LoadEntity(*investigation);
    loading.Close();
    return loaded;
  }
  // Runs events until ProcessNextEvent finds none ready, and returns the names in the order they
  // ran. Only events run by this call are listed; ones executed earlier stay in
  // investigation->executed but not in the result. An event that never became done would keep this
  // loop going.
  std::vector<std::string> runAll() {
    std::vector<std::string> ran;
    while (investigation->ProcessNextEvent())
      ran.push_back(investigation->executed.back().name);
    return ran;
  }
};

TEST_F(CInvestigationTest, BuildReadsTheInvestigationsEventsAndStartMakesThemNotDone) {
  // Two kinds of events are written, both with a name, so that they can be counted after Build and
  // one of them looked up by GetEvent.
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

  // Marked by hand, because no event has run yet: without it the check after Start would pass even
  // if Start reset nothing.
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

// Box is the only office event ready at first, as Coin waits for it through AfterEvents. The first
// call therefore runs Box, and the following ones run Coin, Intro and Later: the investigation's
// events get their turn once the room has none left.
TEST_F(CInvestigationTest, EachCallRunsOneEventTheCurrentRoomsFirstMarkedDoneBeforeItRuns) {
  writeEvents("[ShowIntro]\nEventName=Intro\n[AddScore]\nEventName=Later\nAddScore=0\n");
  start();
  CRoomBase* office =
      addOffice("[AddScore]\nEventName=Box\nAddScore=0\n[AddScore]\nEventName=Coin\nAddScore=1\nAfterEvents=Box\n");
  EXPECT_EQ(office->GetEventsManager().GetKey(), "CSpyEventsManager : Office");
  investigation->SetCurrentRoom(office);

  ASSERT_TRUE(investigation->ProcessNextEvent());
  EXPECT_EQ(investigation->executed.size(), 1u) << "one event per call";
  EXPECT_EQ(runAll(), (std::vector<std::string>{"Coin", "Intro", "Later"}));
  // Owners are compared by index with the executed events, Box and Coin of the office and then
  // Intro and Later of the case. The size is asserted first so that the loop can't read past the
  // end.
  const std::vector<std::string> expectedOwners{"Office", "Office", "Case", "Case"};
  ASSERT_EQ(investigation->executed.size(), expectedOwners.size());
  for (std::size_t i = 0; i < expectedOwners.size(); ++i) {
    EXPECT_EQ(investigation->executed[i].owner, expectedOwners[i]) << i;
    EXPECT_TRUE(investigation->executed[i].doneBefore) << i;
  }
  EXPECT_TRUE(log.contains("CInvestigation::ExecuteEvent(). Event 'AddScore' named 'Box' of 'Office'"));
  EXPECT_TRUE(log.contains("CInvestigation::ExecuteEvent(). Event 'ShowIntro' named 'Intro' of 'Case'"));
  EXPECT_FALSE(investigation->ProcessNextEvent());

  // Outside the room only the investigation's events run; the room's wait for it.
  office->Reset();
  // Start makes the investigation's own events not done again, and the office's were reset just
  // above. Both sets are ready, so a list of only Intro and Later shows that the room's events are
  // held back by the room not being current, not by their done marks.
  investigation->Start(false);
  investigation->executed.clear();
  EXPECT_EQ(runAll(), (std::vector<std::string>{"Intro", "Later"}));
  investigation->SetCurrentRoom(office);
  EXPECT_EQ(runAll(), (std::vector<std::string>{"Box", "Coin"}));
}

TEST_F(CInvestigationTest, StartCentresTheRoomsInTheViewAndEntryEntersTheStartRoomWithItsMusic) {
  writeCaseRooms();
  writeEvents("[AddScore]\nEventName=Intro\nAddScore=0\n");
  dir.write(std::string(kFolder) + "_investigation.ini",
            "[Main]\nStartRoom=Office\nMusic=my_clue\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
  // The playlist is added before the start, so that the track named by Music in the case's ini is
  // known to the music manager when the entry plays it.
  aMusicManager& music = resources->GetMusicManager();
  music.AddListToTask("music:playlist.txt", "", "");
  // The panel's controls of the rooms this case lacks: the location map and the cards.
  dir.write("GameData/Language/English/GUI/panel.agui", "window SpyGameInterface\n{\n  AreaRect 0 0 179 768\n"
                                                        "  imagebutton Map\n  {\n    AreaRect 90 654 80 54\n  }\n"
                                                        "  imagebutton Clues\n  {\n    AreaRect 6 710 80 54\n  }\n}\n");
  gui->load("gui:panel.agui");
  start();
  EXPECT_EQ(roomsOwner->GetKey(), "RoomsManager : Case");
  CRoomBase* office = roomsOwner->GetRoom("Office");
  CRoomBase* desk = roomsOwner->GetRoom("Desk");
  ASSERT_TRUE(office && desk);
  EXPECT_EQ(office->GetInvestigationName(), "Case");
  EXPECT_EQ(office->GetInvestigationRoomFolder(), "data:Investigations/Case/Office/");
  // The view is right of the panel: (1024 - 845, 0, 845, 768).
  EXPECT_EQ(investigation->GetRoomView(), aRect(179, 0, 845, 768));
  EXPECT_EQ(placeOf(*office), aRect(179, 0, 845, 768));
  EXPECT_EQ(office->GetViewRect(), aRect(179, 0, 845, 768));
  // The desk is centred within the room view: 179 + (845 - 600) / 2 = 301.5, cut to 301, across,
  // and (768 - 450) / 2 = 159 down.
  EXPECT_EQ(placeOf(*desk), aRect(301, 159, 600, 450));
  EXPECT_EQ(desk->GetViewRect(), aRect(301, 159, 600, 450));
  EXPECT_EQ(desk->GetState(), CRoomBase::kLeft);
  EXPECT_TRUE(investigation->executed.empty()) << "nothing runs before the entry";

  // Entry does several things in one call: it moves the state to kPlay, makes the start room
  // current and active, starts the music and runs one event. The checks below take them in turn.
  investigation->Entry();
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_EQ(investigation->GetCurrentRoom(), office);
  EXPECT_EQ(office->GetState(), CRoomBase::kActive);
  std::string list;
  EXPECT_EQ(music.GetCurrentTrack(list), "my_clue");
  EXPECT_FALSE(widget("Map")->IsEnabled());
  EXPECT_FALSE(widget("Clues")->IsEnabled());
  ASSERT_EQ(investigation->executed.size(), 1u) << "the first ready event runs on entry";
  EXPECT_EQ(investigation->executed[0].name, "Intro");
  // The state is kPlay by now, no longer kStarted, so a second Entry has to leave the count of
  // executed events as it was.
  investigation->Entry();
  EXPECT_EQ(investigation->executed.size(), 1u) << "only once started";

  // Leave goes back to kBuilt, not to kLoaded: the rooms and events stay, and Start can follow
  // without another Build. The music fades out instead of stopping at once. Only Unload takes the
  // rooms away.
  investigation->Leave();
  EXPECT_EQ(investigation->GetState(), CInvestigation::kBuilt);
  EXPECT_EQ(investigation->GetCurrentRoom(), nullptr);
  EXPECT_EQ(office->GetState(), CRoomBase::kLeft);
  EXPECT_EQ(music.GetTrackState(music.FindTrack("my_clue", "")), aMusicManager::kFadingToStop);
  investigation->Unload();
  EXPECT_FALSE(roomsOwner->HasRoom("Office")) << "the investigation's rooms go with it";
  EXPECT_FALSE(roomsOwner->HasRoom("Desk"));
}

// The shared language folder and the case's own Locale folder give the same key, TITLE, different
// texts, so the text found tells which folder was read. CLUES comes from the common file and has
// to be there in both rounds.
TEST_F(CInvestigationTest, TextsComeFromTheLanguageOrTheCasesOwnFolderIntoItsSectionUntilUnloaded) {
  dir.write("GameData/Language/English/Text/Inv_common.txt", "\xEF\xBB\xBF"
                                                             "CLUES = \"Clues\"\n");
  dir.write("GameData/Language/English/_Investigations/Case/investigation.txt", "\xEF\xBB\xBF"
                                                                                "TITLE = \"Shared\"\n");
  dir.write(std::string(kFolder) + "Locale/investigation.txt", "\xEF\xBB\xBF"
                                                               "TITLE = \"Own\"\n");
  aLocaleServer& texts = resources->GetTextTable();
  ASSERT_EQ(settings.GetLanguage(), "English");
  for (const auto& [language, title] : {std::pair{"", u"Shared"}, std::pair{"English", u"Own"}}) {
    SCOPED_TRACE(language);
    // The ini is written anew in each round. *language looks at the first character, so a row
    // without a language leaves the InternalLanguage key out altogether.
    dir.write(std::string(kFolder) + "_investigation.ini",
              std::string("[Main]\nStartRoom=Office\n") +
                  (*language ? std::string("InternalLanguage=") + language : ""));
    investigation->Load("data:Investigations/", "Case");
    ASSERT_NE(texts.findText("TITLE", "Case"), nullptr);
    EXPECT_EQ(*texts.findText("TITLE", "Case"), title);
    ASSERT_NE(texts.findText("CLUES", "Case"), nullptr);
    // Unloading inside the loop also keeps the rounds apart: a title left over from the first one
    // could otherwise hide that the second load read nothing.
    investigation->Unload();
    EXPECT_EQ(texts.findText("TITLE", "Case"), nullptr);
    EXPECT_EQ(texts.findText("CLUES", "Case"), nullptr);
  }
}

// _rooms.list names the office, but its room.ini is not written, so the room fails to be added and
// Entry later finds no start room. The Intro event is ready all the same, which makes the empty
// executed list meaningful: a failed entry runs no event and stays in kStarted.
TEST_F(CInvestigationTest, AStartRoomTheCaseLacksIsLoggedAndNothingIsEntered) {
  dir.write(std::string(kFolder) + "_rooms.list", "Office\n");
  writeEvents("[AddScore]\nEventName=Intro\nAddScore=0\n");
  start();
  EXPECT_TRUE(log.contains("CRoomsManager::AddRoom(). Not found resources for room 'Office'!"));
  investigation->Entry();
  EXPECT_TRUE(log.contains("CInvestigation::Entry(). Not find start room 'Office'."));
  EXPECT_EQ(investigation->GetState(), CInvestigation::kStarted);
  EXPECT_EQ(investigation->GetCurrentRoom(), nullptr);
  EXPECT_TRUE(investigation->executed.empty());
}

TEST_F(CInvestigationTest, TheSaveRestoresTheCurrentRoomItsRecordAndTheDoneEvents) {
  writeCaseRooms();
  writeEvents("[AddScore]\nEventName=Intro\nAddScore=0\n");
  start();
  // Entry runs Intro, the only event, so the save holds a current room and an event that is done.
  investigation->Entry();
  const std::string path = dir.str() + "case.save";
  SaveLoadSystem saving;
  saving.BeginSave(path, 1);
  saving.SaveEntity(*investigation);
  ASSERT_TRUE(saving.Close());

  // A new start forgets all of it; the save brings it back.
  investigation->Leave();
  investigation->Start(false);
  ASSERT_EQ(investigation->GetCurrentRoom(), nullptr);
  ASSERT_FALSE(investigation->GetEventsManager().GetEvent("Intro")->IsDone());
  SaveLoadSystem loading;
  ASSERT_TRUE(loading.BeginLoad(path, 1));
  EXPECT_TRUE(loading.LoadEntity(*investigation));
  loading.Close();
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_EQ(investigation->GetCurrentRoom(), roomsOwner->GetRoom("Office"));
  EXPECT_EQ(roomsOwner->GetRoom("Office")->GetState(), CRoomBase::kActive);
  EXPECT_TRUE(investigation->GetEventsManager().GetEvent("Intro")->IsDone());
  // Intro is the only event of the case and its done mark came from the save, so nothing is left
  // to run.
  EXPECT_FALSE(investigation->ProcessNextEvent()) << "no event runs twice";

  // A cut record changes nothing of the investigation's own state.
  struct Cut : SaveLoadEntity {
    // It uses the investigation's own key, so the record is found, but it holds just the first
    // field, four bytes for the state.
    Cut() : SaveLoadEntity("Investigation : Case") {}
    void LoadSelf(SaveLoadSystem&, SaveReader&) override {}
    void SaveSelf(SaveLoadSystem&, SaveWriter& out) override { out.writeInt32(CInvestigation::kPlay); }
  } cut;
  saving.BeginSave(path, 1);
  saving.SaveEntity(cut);
  ASSERT_TRUE(saving.Close());
  // The load above left the investigation in play in the office. It is taken back to kStarted with
  // no room, so that anything the cut record changed would show.
  investigation->Leave();
  investigation->Start(false);
  ASSERT_TRUE(loading.BeginLoad(path, 1));
  EXPECT_FALSE(loading.LoadEntity(*investigation));
  loading.Close();
  // The cut record does hold kPlay as its state. Finding kStarted here shows that a field is not
  // applied as soon as it is read, before the rest of the record proved readable.
  EXPECT_EQ(investigation->GetState(), CInvestigation::kStarted);
  EXPECT_EQ(investigation->GetCurrentRoom(), nullptr);
}

TEST_F(CInvestigationTest, ItsRecordReadsAndWritesItsFieldsInOrderAndTheMenuStateResumes) {
  writeCaseRooms();
  start();
  // Left through the in-game menu from play in the office, come from the desk, the intro
  // over with its captions.
  const Bytes record = investigationRecord(CInvestigation::kInGameMenu, CInvestigation::kPlay, "Office");
  const std::string path = dir.str() + "case.save";
  SaveLoadSystem saving;
  RawRecord crafted("Investigation : Case", record);
  saving.BeginSave(path, 1);
  saving.SaveEntity(crafted);
  ASSERT_TRUE(saving.Close());
  SaveLoadSystem loading;
  ASSERT_TRUE(loading.BeginLoad(path, 1));
  ASSERT_TRUE(loading.LoadEntity(*investigation));
  loading.Close();
  EXPECT_EQ(investigation->GetState(), CInvestigation::kInGameMenu);
  EXPECT_EQ(investigation->GetSavedState(), CInvestigation::kPlay);
  EXPECT_EQ(investigation->GetCurrentRoom(), roomsOwner->GetRoom("Office"));
  // The qualified call runs CInvestigation's own GetRoomHistory, whatever the recording class of
  // the fixture may define under that name.
  EXPECT_EQ(investigation->CInvestigation::GetRoomHistory(), (std::vector<CRoomBase*>{roomsOwner->GetRoom("Desk")}));
  EXPECT_EQ(investigation->GetIntro().titleText, u"Ti");
  EXPECT_FLOAT_EQ(investigation->GetIntro().pauseTime, 1.5f);

  // Written back byte for byte.
  saving.BeginSave(path, 1);
  saving.SaveEntity(*investigation);
  ASSERT_TRUE(saving.Close());
  // It has the same key but no payload: the load fills its bytes with what the investigation
  // wrote, and they are compared with the crafted record as a whole. A field left out, added or
  // moved would change them, even one that has no getter checked above.
  RawRecord written("Investigation : Case");
  ASSERT_TRUE(loading.BeginLoad(path, 1));
  ASSERT_TRUE(loading.LoadEntity(written));
  loading.Close();
  EXPECT_EQ(written.bytes, record);

  // Resuming moves the saved state into the state and leaves -1, meaning that no state is saved.
  // The second call finds kPlay instead of kInGameMenu, so it must not put that -1 into the state.
  investigation->ResumeFromMenu();
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay);
  EXPECT_EQ(investigation->GetSavedState(), -1);
  investigation->ResumeFromMenu();
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPlay) << "only from the menu";
}

// Only an InvestigationClose ends a case: an events file the case cannot read (missing, a
// folder, a link that leads nowhere) is named, and so is a case whose events hold no close
// at all (a file cut in the middle of its last events), with the case and its events file.
TEST_F(CInvestigationTest, ACaseWhoseEventsCannotBeReadOrNeverCloseItIsNamed) {
  const std::string events = dir.str() + kFolder + "_events.ini";
  // The three events form a chain: Arrest, then Won after it, then the close after Won. The row
  // cut in the middle of a line keeps this text up to "IsEnd", the first five letters of
  // IsEndGame, and so loses the whole InvestigationClose section.
  const std::string won = "[AddScore]\nEventName=Arrest\nAddScore=0\n[InvestigationWin]\nEventName=Won\n"
                          "AfterEvents=Arrest\nIsEndGame=0\n[InvestigationClose]\nAfterEvents=Won\n";
  const std::string neverWon = "CInvestigation::Build(). Case 'Case' cannot be won: no event of "
                               "'data:Investigations/Case/_events.ini' or of its rooms closes it (InvestigationClose)";
  const std::string at = "CInvestigation::Build(). 'data:Investigations/Case/_events.ini' ";
  // Each row makes its own kind of events file, or none, and lists the log lines expected from it.
  // The lambdas capture by reference, so they use events and won as they are when the loop calls
  // them. Creating "Old" below the events path turns _events.ini itself into a folder.
  const struct {
    const char* name;
    std::function<void()> make;
    std::string officeEvents;
    std::vector<std::string> lines; // of those below
  } kCases[] = {
      {"whole", [&] { writeEvents(won); }, "", {}},
      {"closed by a room's events", [&] { writeEvents("[AddScore]\nEventName=Arrest\nAddScore=0\n"); },
       "[InvestigationClose]\nAfterEvents=Arrest\n", {}},
      {"missing", [] {}, "", {at + "is missing", neverWon}},
      {"a folder", [&] { std::filesystem::create_directories(events + "/Old"); }, "", {at + "cannot be read (it is a folder)", neverWon}},
      {"a dangling link", [&] { std::filesystem::create_symlink(events + ".gone", events); }, "",
       {at + "cannot be read (it is a link that leads nowhere)", neverWon}},
      {"cut in the middle of a line", [&] { writeEvents(won.substr(0, won.find("IsEndGame") + 5)); }, "", {neverWon}},
  };
  writeCaseRooms();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The previous row may have left a file, a folder with contents or a link at this path.
    // remove_all handles all three, removes a link without following it, and is no error when
    // nothing is there.
    std::filesystem::remove_all(events);
    c.make();
    // Written in every row, also with no text, so that the close given to the office by one row
    // can't count for the next.
    dir.write(std::string(kFolder) + "Office/_events.ini", c.officeEvents);
    log.clear();
    start();
    std::vector<std::string> lines;
    // The lines are looked up in this fixed order, not in the order of the log, so the expected
    // lists have to follow it: the reason the file can't be read first, then the line that the
    // case cannot be won.
    for (const std::string& line : {at + "is missing", at + "cannot be read (it is a folder)",
                                    at + "cannot be read (it is a link that leads nowhere)", neverWon})
      if (log.contains(line))
        lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << log.raw();
    EXPECT_EQ(investigation->GetState(), CInvestigation::kStarted) << "the case is played all the same";
  }
}

// A personage's tasks in a room that the events ask for, while the room has no behaviour file
// of hers, would be done before she has seen the room: the missing file is named with the
// event, and her tasks there count as not done.
TEST_F(CInvestigationTest, TasksAskedForWithoutTheirBehaviourFileAreNamedAndNotDone) {
  writeCaseRooms();
  // The desk gets a behaviour file for Maren and the office gets none, so the same kind of request
  // is held in one room and let through in the other.
  dir.write(std::string(kFolder) + "Desk/Maren.ai", "[ROOM]\nRoomTask=desk_task\n");
  // Two entries are expected in the log: Maren's office TASK and Kell's ISPY, the latter despite
  // its leading "!". The others add no line: the desk has its file, the LETTER entries are not
  // about tasks, the close event repeats a request already named, and @Nobody gives none either.
  writeEvents("[AddScore]\nEventName=OfficeDone\nAddScore=0\nWinItemsList=@Maren:Office:TASK,!@Kell:Office:ISPY,"
              "@Maren:Desk:TASK,@Maren:Office:LETTER,Office:LETTER\n"
              "[InvestigationClose]\nAfterEvents=OfficeDone\nWinItemsList=@Maren:Office:TASK,@Nobody:Office:TASK\n");
  start();
  const std::string event = "'data:Investigations/Case/_events.ini' [AddScore] (section 1)";
  std::vector<std::string> held;
  // The log is filtered by the ending these lines share, so other messages don't matter, but a
  // line too many or in another order fails the comparison.
  for (const std::string& line : log.lines())
    if (line.find("they count as not done") != std::string::npos)
      held.push_back(line);
  EXPECT_EQ(held,
            (std::vector<std::string>{
                "CInvestigation::Build(). " + event + ": WinItemsList asks for Maren's tasks in room 'Office', but "
                "'data:Investigations/Case/Office/Maren.ai' is missing: they count as not done",
                "CInvestigation::Build(). " + event + ": WinItemsList asks for Kell's tasks in room 'Office', but "
                "'data:Investigations/Case/Office/Kell.ai' is missing: they count as not done"}))
      << log.raw();
  CPersonage& maren = *personages->FindPersonage("Maren");
  // The qualified calls run CPersonage's own check even if the object's class overrides it.
  EXPECT_FALSE(maren.CPersonage::IsRoomTaskDone("Office"));
  EXPECT_TRUE(maren.CPersonage::IsRoomTaskDone("Desk")) << "her file there asks for nothing";
  EXPECT_TRUE(maren.CPersonage::IsRoomTaskDone("Hall")) << "no event asks for the hall";
}

TEST_F(CInvestigationTest, ARecordInAMissingRoomFailsAndChangesNothing) {
  writeCaseRooms();
  start();
  // Saved in a room of the case's data as it was; the case has no attic now.
  const struct {
    const char* what;
    std::int32_t state;
    std::int32_t savedState;
  } kStates[] = {
      {"play", CInvestigation::kPlay, -1},
      {"a pick's dialog", CInvestigation::kPickItemDialog, CInvestigation::kPlay},
      {"the location map", CInvestigation::kLocationMap, -1},
      {"the in-game menu from play", CInvestigation::kInGameMenu, CInvestigation::kPlay},
  };
  // No restart is needed between the rows: each refused load has to leave the investigation in
  // kStarted with no room and no history, which is also what the next row starts from.
  for (const auto& row : kStates) {
    SCOPED_TRACE(row.what);
    log.clear();
    EXPECT_FALSE(loadRecord(investigationRecord(row.state, row.savedState, "Attic")));
    EXPECT_TRUE(log.contains("CRoomManager::GetRoom(). Cannot find room: Attic")) << log.raw();
    EXPECT_EQ(investigation->GetState(), CInvestigation::kStarted);
    EXPECT_EQ(investigation->GetCurrentRoom(), nullptr);
    EXPECT_TRUE(investigation->GetRoomHistory().empty());
  }
  // The same record in a room the case has loads.
  EXPECT_TRUE(loadRecord(investigationRecord(CInvestigation::kPlay, -1, "Office")));
  EXPECT_EQ(investigation->GetCurrentRoom(), roomsOwner->GetRoom("Office"));
}

} // namespace

// Case 1 of the demo played through its real data: the investigation loaded from the built
// program folder with the shared rooms the driver adds, the in-game dialogs over the
// fixture's windows, and the player's clicks read by the rooms from the input server.
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Dialogs/GameDialogFixture.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "game/SpyGame/Events/SpyEventKeys.h"
#include "game/SpyGame/InvestigationPlayFixture.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CInvDockets.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kProgram = std::string(OVK_PROGRAM_DIR) + "/";
constexpr const char* kCase = "Nightingale";
constexpr float kFrameSeconds = 0.1f;

// The rooms the driver adds for every case, from the shared locations.
const char* const kSharedRooms[] = {"GlobalMap", "InvCards"};

// The dialogs that wait for the player's button, and that button.
const char* const kAnsweredWindows[][2] = {{"PickItem", "Continue"},     {"PickEvidence", "Continue"},
                                           {"ItemIdent", "Continue"},    {"EventForItem", "Continue"},
                                           {"PersDialog", "Continue"},   {"InvCard", "Continue"},
                                           {"SearchFinish", "Ok"}};

class DemoCase : public test::GameDialogFixture {
protected:
  // The case played; case 1 unless a suite of the second case says otherwise.
  virtual const char* CaseName() const { return kCase; }

  void SetUp() override {
    GameDialogFixture::SetUp();
    if (!std::filesystem::exists(kProgram + "Game.ini"))
      GTEST_SKIP() << "the demo data is not built";
    loadGuiScript("play_panel.agui", test::kPlayPanelScript);
    dialogs->Create();
    // The tips have their own tests; here they would hold play.
    currentProfile().showTips = false;
    // The program's folders, assigned in order (an assign is expanded when it is set).
    const std::pair<const char*, std::string> assigns[] = {
        {"program", kProgram},           {"gamedata", "program:GameData/"},
        {"images", "gamedata:Images/"},  {"sounds", "gamedata:Sounds/"},
        {"music", "gamedata:Music/"},    {"particles", "gamedata:Particles/"},
        {"video", "gamedata:Video/"},    {"language", "gamedata:Language/English/"},
        {"flash", "language:Flash/"},    {"fonts", "language:Fonts/"}};
    for (const auto& [name, folder] : assigns)
      app->getFileServer().setAssign(name, folder);
    aImageManager& images = resources->GetImageManager();
    for (const auto& [list, group] : {std::pair{"images:Particles/_images.list", "Particles"},
                                      {"images:_images.list", ""},
                                      {"language:Images/_images.list", ""},
                                      {"images:NpcDialogs/_images.list", "NpcDialogs"}})
      if (file_exists(list))
        images.AddListToTask(list, group, "");
    resources->GetSoundManager().AddListToTask("sounds:_sounds.list", "", "~SFX~");
    resources->GetParticleManager().AddListToTask("particles:_particles.list", "", "");

    rooms->SetManagers(personages.get(), dialogs.get());
    investigation->Create(dialogs.get(), rooms.get(), personages.get());
    for (const char* room : kSharedRooms)
      ASSERT_TRUE(rooms->AddRoom(room, "gamedata:_Locations/Global/" + std::string(room) + "/", investigation.get()));
    investigation->Load("gamedata:_Investigations/", CaseName());
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    for (const char* room : kSharedRooms)
      rooms->AfterLoadInitRoom(room, nullptr, nullptr);
    investigation->Build();
    ASSERT_EQ(investigation->GetState(), CInvestigation::kBuilt);
    // As the driver does before play: the shared rooms reset, right of the panel.
    for (const char* room : kSharedRooms) {
      rooms->GetRoom(room)->Reset();
      rooms->GetRoom(room)->SetPosition({static_cast<float>(investigation->GetRoomView().x), 0.f}, nullptr);
    }
    investigation->Start(false);
  }
  void TearDown() override {
    investigation.reset();
    rooms.reset();
    personages.reset();
    dialogs.reset();
    GameDialogFixture::TearDown();
  }

  CSpyItem* item(const std::string& room, const std::string& name) const { return rooms->GetItem(room, name); }
  CPersonage& personage(const std::string& name) const { return *personages->FindPersonage(name); }
  // The event of that name among the investigation's and the room's.
  CSpyEventBase* event(const std::string& owner, const std::string& name) {
    CSpyEventsManager& events =
        owner == CaseName() ? investigation->GetEventsManager() : rooms->GetRoom(owner)->GetEventsManager();
    for (const auto& entry : events.GetEvents())
      if (entry->GetName() == name)
        return entry.get();
    ADD_FAILURE() << "no event " << owner << " " << name;
    return nullptr;
  }
  bool done(const std::string& owner, const std::string& name) {
    const CSpyEventBase* found = event(owner, name);
    return found && found->IsDone();
  }

  // One frame of play, the clock moved on with it (the arrest's movie plays by the clock).
  void step() {
    clock.advanceSeconds(kFrameSeconds);
    statesSeen.insert(investigation->FrameMove(kFrameSeconds));
  }
  // Frames of play until the condition holds, each open dialog answered with its button; the
  // states passed through are kept.
  bool playUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (condition())
        return true;
      for (const auto& [window, button] : kAnsweredWindows)
        if (GUI::Widget* shown = widget(window); shown && shown->IsVisible())
          clickIn(window, button);
      step();
    }
    return condition();
  }
  // A point of the current room where a click finds the item; none when it is hidden or covered.
  std::optional<std::pair<int, int>> pointOn(const CSpyItem& target) {
    CRoomBase* room = investigation->GetCurrentRoom();
    const aVector2 at = target.GetPosition();
    for (int dy = 1; dy < target.GetHeight(); dy += 3)
      for (int dx = 1; dx < target.GetWidth(); dx += 3) {
        const int x = static_cast<int>(at.x) + dx;
        const int y = static_cast<int>(at.y) + dy;
        if (room && room->GetItemAtPoint(x, y) == &target)
          return std::pair{x, y};
      }
    return std::nullopt;
  }
  // A press and release of the left button at the point, each read in a frame of play.
  void clickAt(int x, int y) {
    pressAt(x, y);
    step();
    releaseButton();
    step();
  }
  // The player's click on the item; a message still over the room is clicked away first (one
  // held out of sight by a dialog just gone comes back a moment later).
  void click(const CSpyItem& target) {
    for (int frame = 0; frame < 10 && dialogs->GetDialogMessage().IsSuspended(); ++frame)
      step();
    if (dialogs->GetDialogMessage().IsShown()) {
      fire(widget("Message"), GUI::Widget::EventClick);
      step();
    }
    const auto point = pointOn(target);
    ASSERT_TRUE(point.has_value()) << target.GetName() << " cannot be clicked";
    clickAt(point->first, point->second);
  }
  bool inRoom(const std::string& name) const {
    const CRoomBase* room = investigation->GetCurrentRoom();
    return investigation->GetState() == CInvestigation::kPlay && room && room->GetName() == name &&
           room->GetState() == CRoomBase::kActive;
  }

  // Brynn joins as the Desk's call makes her, with Maren's lamp, and is sent to the club.
  void brynnAtTheClub() {
    inTheOffice();
    brynnToTheClub();
  }
  // Maren in her office, the case's opening over.
  void inTheOffice() {
    for (const char* name : {"Intro", "Opening", "OfficeDone"})
      event(kCase, name)->SetDone();
    investigation->Entry();
    ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  }
  void brynnToTheClub() {
    for (const char* name : {"BrynnCall", "BrynnJoins"})
      event(kCase, name)->SetDone();
    ASSERT_TRUE(personages->AddActivePersonage("Brynn"));
    CSpyItem* lamp = personage("Maren").GetInventory().RemoveItem("FLASH");
    ASSERT_NE(lamp, nullptr);
    personage("Brynn").GetInventory().AddItem(lamp);
    investigation->SelectPersonage("Brynn");
    ASSERT_TRUE(investigation->JumpToRoom("CrimeScene", false));
    ASSERT_TRUE(playUntil([this] { return inRoom("CrimeScene"); }));
  }
  // What a room dealt the personage to find there, by name.
  std::vector<std::string> drawnIn(const std::string& who, const std::string& room) {
    std::vector<std::string> names;
    for (const CFindItemsGroup& group : personage(who).GetRoomInfos().at(room).iSpyTasks)
      for (const CFindItem& entry : group.items)
        names.push_back(entry.name);
    return names;
  }
  // The held lamp, taken from the inventory as a drag from the panel takes it, used on the rug.
  void lampOnTheRug() {
    CRoomBase& club = *investigation->GetCurrentRoom();
    CSpyItem* lamp = personage("Brynn").GetInventory().RemoveItem("FLASH");
    ASSERT_NE(lamp, nullptr);
    club.SetPickedItem(lamp, nullptr, nullptr);
    click(*item("CrimeScene", "CARPET"));
  }

  std::unique_ptr<CSpyGameDialogs> dialogs = std::make_unique<CSpyGameDialogs>();
  std::unique_ptr<CPersonagesManager> personages = std::make_unique<CPersonagesManager>();
  std::unique_ptr<CRoomsManager> rooms = std::make_unique<CRoomsManager>();
  std::unique_ptr<CInvestigation> investigation = std::make_unique<CInvestigation>();
  std::set<std::int32_t> statesSeen;
};

TEST_F(DemoCase, TheRugStaysARugUntilTheLampIsUsedOnIt) {
  brynnAtTheClub();
  CSpyItem* carpet = item("CrimeScene", "CARPET");
  ASSERT_NE(carpet, nullptr);
  EXPECT_TRUE(carpet->IsLocked());
  click(*carpet);
  for (int frame = 0; frame < 10; ++frame)
    step();
  const auto* said = dynamic_cast<const GUI::StaticText*>(part("Message", "text"));
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->GetText(), u"A worn Persian rug. In this light it tells me nothing.");
  EXPECT_FALSE(item("CrimeScene", "TRAIL")->IsVisible());
  EXPECT_FALSE(item("CrimeScene", "CUFFLINK")->IsVisible());
  EXPECT_FALSE(done("CrimeScene", "LampOnRug"));
}

TEST_F(DemoCase, TheClubIsPlayedFromTheLampToTheArrestAndTheWin) {
  brynnAtTheClub();
  lampOnTheRug();
  ASSERT_TRUE(playUntil([this] { return done("CrimeScene", "TrailGlows"); }));
  EXPECT_TRUE(item("CrimeScene", "TRAIL")->IsVisible());
  EXPECT_TRUE(item("CrimeScene", "CUFFLINK")->IsVisible());
  EXPECT_TRUE(personage("Brynn").GetInventory().HasItem("FLASH")) << "the lamp goes back to the inventory";
  EXPECT_FALSE(done("CrimeScene", "Monogram")) << "not before the cufflink is taken";

  // The cufflink, evidence, is taken; Vera names its owner while the lamp is at hand.
  click(*item("CrimeScene", "CUFFLINK"));
  ASSERT_TRUE(playUntil([this] { return investigation->GetState() == CInvestigation::kIdentifyDialog; }));
  EXPECT_EQ(investigation->GetIdentifiedItem(), item("CrimeScene", "CUFFLINK"));
  EXPECT_FALSE(item("CrimeScene", "CUFFLINK")->IsVisible());
  ASSERT_TRUE(playUntil([this] { return done("CrimeScene", "ClubTalk") && inRoom("CrimeScene"); }));
  EXPECT_TRUE(statesSeen.count(CInvestigation::kConversation)) << "Brynn and Maren talk it over";

  // The vanity's close-up, and its pawn ticket to the case's cards.
  click(*item("CrimeScene", "VANITY_SPOT"));
  ASSERT_TRUE(playUntil([this] { return inRoom("Vanity"); }));
  CSpyItem* thumbnail = item("InvCards", "ICO_PAWN_TICKET");
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_EQ(thumbnail->GetUserData(), "");
  click(*item("Vanity", "PAWN_TICKET"));
  ASSERT_TRUE(playUntil([this, thumbnail] { return thumbnail->GetUserData() == kCase && inRoom("Vanity"); }));
  // The arrest waits for Brynn back in the dressing room: the card can be read first.
  EXPECT_FALSE(done(kCase, "Arrest"));
  investigation->GoBack();
  // Felix is given away, but her notepad still asks for Vera's letter: she says so, and the
  // arrest waits for it.
  ASSERT_TRUE(playUntil([this] { return done(kCase, "LetterFirst"); }));
  for (int frame = 0; frame < 20; ++frame)
    step();
  EXPECT_FALSE(done(kCase, "Arrest"));
  const auto* said = dynamic_cast<const GUI::StaticText*>(part("Message", "text"));
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->GetText(), u"Felix can wait a little. First I read Vera's letter, in Maren's evidence box.");
  // The letter read in the evidence box, through the office's filing cabinet.
  ASSERT_TRUE(dynamic_cast<CInvDockets*>(rooms->GetRoom("Evidence"))->ShowEvidenceItem("LETTER"));
  ASSERT_TRUE(investigation->JumpToRoom("Office", false));
  ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  click(*item("Office", "CABINET"));
  ASSERT_TRUE(playUntil([this] { return inRoom("Evidence"); }));
  click(*item("Evidence", "LETTER"));
  step();
  EXPECT_FALSE(done(kCase, "Arrest")) << "only in the dressing room";
  investigation->GoBack();
  ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  ASSERT_TRUE(investigation->JumpToRoom("CrimeScene", false));
  // The arrest waits, too, for what the club dealt her to find there.
  ASSERT_TRUE(playUntil([this] { return inRoom("CrimeScene"); }));
  for (int frame = 0; frame < 20; ++frame)
    step();
  EXPECT_FALSE(done(kCase, "Arrest")) << "her club list is open";
  const std::vector<std::string> drawn = drawnIn("Brynn", "CrimeScene");
  ASSERT_EQ(drawn.size(), 4u);
  for (const std::string& name : drawn) {
    EXPECT_FALSE(done(kCase, "Arrest")) << "before " << name << " is found";
    click(*item("CrimeScene", name));
    ASSERT_TRUE(playUntil([this, &name] { return !item("CrimeScene", name)->IsVisible() && inRoom("CrimeScene"); }));
  }
  ASSERT_TRUE(playUntil([this] { return done(kCase, "Arrest"); }));
  EXPECT_EQ(thumbnail->GetUserData(), kCase);
  EXPECT_FALSE(personage("Brynn").GetInventory().HasItem("PAWN_TICKET")) << "a card is no inventory item";

  // The arrest's movie, the win and the close.
  ASSERT_TRUE(playUntil([this] { return investigation->GetState() == CInvestigation::kFinished; }, 3000));
  EXPECT_TRUE(statesSeen.count(CInvestigation::kFlashMovie));
  EXPECT_TRUE(statesSeen.count(CInvestigation::kInvestigationComplete));
  EXPECT_TRUE(done(kCase, "Won"));
}

// Maren takes the letter from her desk, and back in the office nothing rings until she has
// opened the shining filing cabinet and read the letter in the evidence box.
TEST_F(DemoCase, TheLetterIsSeenAndReadInTheEvidenceBoxBeforeBrynnCalls) {
  for (const char* name : {"Intro", "Opening"})
    event(kCase, name)->SetDone();
  investigation->Entry();
  ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  ASSERT_TRUE(investigation->JumpToRoom("Desk", true));
  ASSERT_TRUE(playUntil([this] { return inRoom("Desk"); }));
  // The office's key turned in the drawer, the drawer opened: the letter goes to the box.
  ASSERT_TRUE(item("Desk", "DRAWER")->ApplyItem("KEY"));
  step();
  click(*item("Desk", "DRAWER"));
  ASSERT_TRUE(playUntil([this] { return item("Evidence", "LETTER")->IsVisible() && done("Desk", "CabinetShines"); }));
  EXPECT_TRUE(item("Office", "CABINET")->IsMagicStarsShown()) << "the box's cabinet shines";
  investigation->GoBack();
  ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  EXPECT_EQ(dialogs->GetDialogMessage().GetTextKey(), "office_enter_letter") << "her reminder of the box";
  for (int frame = 0; frame < 20; ++frame)
    step();
  EXPECT_FALSE(done(kCase, "BrynnCall")) << "the call came before the letter was seen in the box";

  click(*item("Office", "CABINET"));
  ASSERT_TRUE(playUntil([this] { return inRoom("Evidence"); }));
  EXPECT_TRUE(item("Evidence", "LETTER")->IsVisible());
  click(*item("Evidence", "LETTER"));
  for (int frame = 0; frame < 5; ++frame)
    step();
  EXPECT_FALSE(done(kCase, "BrynnCall")) << "no call inside the box";
  investigation->GoBack();
  ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  for (int frame = 0; frame < 20; ++frame)
    step();
  EXPECT_FALSE(done(kCase, "BrynnCall")) << "the call came with her office list open, which Brynn could not finish";
  // The rest of her office list done, as her finds there do it.
  CPersonage& maren = personage("Maren");
  for (const CFindItemsGroup& group : std::vector(maren.GetRoomInfos().at("Office").tasks))
    for (const CFindItem& entry : group.items)
      std::invoke(entry.kind == CFindItem::kUse ? &CPersonage::MarkItemUsed : &CPersonage::MarkItemDone, maren,
                  ItemPath("Office", entry.name));
  ASSERT_TRUE(playUntil([this] { return done(kCase, "BrynnCall"); }));
  EXPECT_EQ(investigation->GetCurrentRoom()->GetName(), "Office");
  EXPECT_EQ(investigation->GetState(), CInvestigation::kPhoneConversation);
  EXPECT_NE(dialogs->GetDialogMessage().GetTextKey(), "office_enter_letter")
      << "the letter read, its reminder does not come back over the call";
  EXPECT_FALSE(dialogs->GetDialogMessage().IsShown() || dialogs->GetDialogMessage().IsSuspended());
}

// Maren's first words in her office have the desk's key "somewhere in this mess": once she has
// found it, a game continued there on that first visit has her say the room's plain words.
TEST_F(DemoCase, HerFirstWordsInTheOfficeEndWithTheKeyFound) {
  inTheOffice();
  CPersonage& maren = personage("Maren");
  EXPECT_EQ(maren.GetEnterRoomText(), "office_first_enter");
  click(*item("Office", "KEY"));
  ASSERT_TRUE(playUntil([&maren] { return maren.GetInventory().HasItem("KEY"); }));
  EXPECT_EQ(maren.GetEnterRoomText(), "office_enter");
}

// The case file names only the cases played: in case 1, its own tab and not the next case's.
TEST_F(DemoCase, TheCaseFileShowsTheTabOfThisCaseAlone) {
  inTheOffice();
  EXPECT_TRUE(item("InvCards", "NIGHTINGALE_TAB")->IsVisible());
  EXPECT_FALSE(item("InvCards", "GASLIGHT_TAB")->IsVisible());
}

// After the call the club is Brynn's alone; her map keeps Maren's office until she has read the
// client's letter in the evidence box, which is her notepad's first task.
TEST_F(DemoCase, BrynnReadsTheLetterInTheBoxAndTheClubIsHers) {
  for (const char* name : {"Intro", "Opening", "BrynnCall", "BrynnJoins"})
    event(kCase, name)->SetDone();
  investigation->Entry();
  ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  auto* box = dynamic_cast<CInvDockets*>(rooms->GetRoom("Evidence"));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->ShowEvidenceItem("LETTER"));
  // Maren's map: her office alone.
  investigation->OpenGlobalMap();
  step();
  EXPECT_TRUE(item("GlobalMap", "PIN_OFFICE")->IsVisible());
  EXPECT_FALSE(item("GlobalMap", "PIN_CLUB")->IsVisible()) << "Maren reaches the club before the call";

  ASSERT_TRUE(personages->AddActivePersonage("Brynn"));
  investigation->SelectPersonage("Brynn");
  investigation->OpenGlobalMap();
  step();
  EXPECT_TRUE(item("GlobalMap", "PIN_OFFICE")->IsVisible());
  EXPECT_TRUE(item("GlobalMap", "PIN_CLUB")->IsVisible());
  click(*item("GlobalMap", "PIN_OFFICE"));
  ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  EXPECT_EQ(dialogs->GetDialogMessage().GetTextKey(), "office_brynn_enter") << "her reminder of the box";
  click(*item("Office", "CABINET"));
  ASSERT_TRUE(playUntil([this] { return inRoom("Evidence"); }));
  click(*item("Evidence", "LETTER"));
  step();
  const auto& notepad = personage("Brynn").GetInvestigationInfo().tasks;
  const auto letter = std::find_if(notepad.begin(), notepad.end(),
                                   [](const CFindItemsGroup& group) { return group.GetName() == "LETTER"; });
  ASSERT_NE(letter, notepad.end());
  EXPECT_EQ(letter->openCount, 0) << "Brynn's task 'Vera's letter' is done";
  // Back in the office, its reminder of the box is not said again.
  investigation->GoBack();
  ASSERT_TRUE(playUntil([this] { return inRoom("Office"); }));
  for (int frame = 0; frame < 10; ++frame)
    step();
  EXPECT_FALSE(dialogs->GetDialogMessage().IsShown() || dialogs->GetDialogMessage().IsSuspended())
      << dialogs->GetDialogMessage().GetTextKey();
  // The office is done with once she is on the map: its notice, and its pin goes.
  investigation->OpenGlobalMap();
  ASSERT_TRUE(playUntil([this] { return done(kCase, "OfficeDone"); }));
  EXPECT_TRUE(statesSeen.count(CInvestigation::kLocationFinished));
  clickIn("LocFinish", "Ok");
  ASSERT_TRUE(playUntil([this] { return investigation->GetState() == CInvestigation::kLocationMap; }));
  EXPECT_FALSE(item("GlobalMap", "PIN_OFFICE")->IsVisible());
  EXPECT_TRUE(item("GlobalMap", "PIN_CLUB")->IsVisible());
  EXPECT_FALSE(item("Office", "CABINET")->IsMagicStarsShown());
}

// The client's photograph on the desk and the pianist's in the mirror's frame are the case
// file's client and suspect: each is taken as its card.
TEST_F(DemoCase, TheClientsAndTheSuspectsPhotographsFillTheCaseFile) {
  inTheOffice();
  ASSERT_TRUE(investigation->JumpToRoom("Desk", true));
  ASSERT_TRUE(playUntil([this] { return inRoom("Desk"); }));
  CSpyItem* client = item("InvCards", "ICO_VERA_LIND");
  CSpyItem* suspect = item("InvCards", "ICO_FELIX_ARDENT");
  ASSERT_TRUE(client && suspect);
  EXPECT_EQ(client->GetUserData(), "");
  click(*item("Desk", "VERA_LIND"));
  ASSERT_TRUE(playUntil([this, client] { return client->GetUserData() == kCase && inRoom("Desk"); }));
  EXPECT_TRUE(statesSeen.count(CInvestigation::kCardDialog));
  EXPECT_FALSE(item("Desk", "VERA_LIND")->IsVisible());

  brynnToTheClub();
  EXPECT_EQ(suspect->GetUserData(), "");
  click(*item("CrimeScene", "FELIX_ARDENT"));
  ASSERT_TRUE(playUntil([this, suspect] { return suspect->GetUserData() == kCase && inRoom("CrimeScene"); }));
  EXPECT_FALSE(personage("Brynn").GetInventory().HasItem("FELIX_ARDENT")) << "a card is no inventory item";
}

// Brynn's word on the pawn ticket makes way for the case file opened over the vanity, and is
// back as it stood once the case file is closed.
TEST_F(DemoCase, AWordSaidAtTheVanityMakesWayForTheCaseFileAndComesBackAfterIt) {
  brynnAtTheClub();
  click(*item("CrimeScene", "VANITY_SPOT"));
  ASSERT_TRUE(playUntil([this] { return inRoom("Vanity"); }));
  CSpyItem* thumbnail = item("InvCards", "ICO_PAWN_TICKET");
  click(*item("Vanity", "PAWN_TICKET"));
  ASSERT_TRUE(playUntil([this, thumbnail] { return thumbnail->GetUserData() == kCase && inRoom("Vanity"); }));
  ASSERT_TRUE(playUntil([this] { return widget("Message")->IsVisible(true); }, 10));
  EXPECT_EQ(dialogs->GetDialogMessage().GetTextKey(), "pawn_ticket_brynn");

  ASSERT_TRUE(investigation->OpenInvCards());
  for (int frame = 0; frame < 10; ++frame) {
    step();
    if (frame > 0) {
      EXPECT_FALSE(widget("Message")->IsVisible(true)) << "over the case file, frame " << frame;
    }
  }
  investigation->GoBack();
  ASSERT_TRUE(playUntil([this] { return inRoom("Vanity"); }));
  ASSERT_TRUE(playUntil([this] { return widget("Message")->IsVisible(true); }, 10)) << "back over the vanity";
  EXPECT_EQ(dialogs->GetDialogMessage().GetTextKey(), "pawn_ticket_brynn");
}

// The message of the glowing trail leaves the trail, the cufflink at its end, the rug and the
// panel's controls over the room clear: the next click there is the player's, not the
// message's.
TEST_F(DemoCase, TheTrailsMessageStandsClearOfTheTrailTheCufflinkAndThePanelsControls) {
  brynnAtTheClub();
  lampOnTheRug();
  ASSERT_TRUE(playUntil([this] { return done("CrimeScene", "TrailGlows"); }));
  for (int frame = 0; frame < 10; ++frame)
    step();
  ASSERT_TRUE(dialogs->GetDialogMessage().IsShown());
  const aRect shown = widget("Message")->GetAbsoluteRect();
  EXPECT_TRUE(investigation->GetRoomView().intersection(shown) == shown) << "inside the room view";
  for (const char* name : {"TRAIL", "CUFFLINK", "CARPET"}) {
    const CSpyItem& clue = *item("CrimeScene", name);
    const aRect box(static_cast<int>(clue.GetPosition().x), static_cast<int>(clue.GetPosition().y), clue.GetWidth(),
                    clue.GetHeight());
    EXPECT_FALSE(shown.intersects(box)) << name;
  }
  for (const aRect& control : dialogs->GetGamePanel().GetShownRoomControls())
    EXPECT_FALSE(shown.intersects(control)) << control.x << "," << control.y;
}

// Every item a personage's behaviour files name, and every item they are used on, is an item
// of the case's rooms.
TEST_F(DemoCase, EveryItemTheBehaviourFilesNameExists) {
  std::size_t records = 0;
  for (const CPersonage* who : CPersonage::GetAllPersonages())
    for (const auto& [path, record] : who->GetItemInfos()) {
      SCOPED_TRACE(who->GetName() + " " + path.ToString());
      ++records;
      EXPECT_TRUE(rooms->HasItem(path.room, path.item));
      for (const ItemPath& target : record.initialUseTo) {
        if (target.item != CPersonage::kUseToOneself && target.item != CPersonage::kUseToNone) {
          EXPECT_TRUE(rooms->HasItem(target.room, target.item)) << target.ToString();
        }
      }
    }
  EXPECT_GT(records, 20u) << "every room's files of both personages were read";
}

// The second case, Maren alone on Gaslight Row.
class DemoGaslight : public DemoCase {
protected:
  const char* CaseName() const override { return "Gaslight"; }

  // Every event of the case itself counted done but those named: only the rooms' run, and those.
  void caseEventsDoneBut(std::initializer_list<const char*> open) {
    for (const auto& entry : investigation->GetEventsManager().GetEvents())
      if (std::find(open.begin(), open.end(), entry->GetName()) == open.end())
        entry->SetDone();
  }
  void inRoomOfTheRow(const std::string& room) {
    ASSERT_TRUE(investigation->JumpToRoom(room, false));
    ASSERT_TRUE(playUntil([this, &room] { return inRoom(room); }));
  }
};

// What Maren says on entering a room of the Row follows the work done there: once the work is
// done, her first words (those a game continued on that first visit says again) and her words
// on every later entry no longer name it.
TEST_F(DemoGaslight, HerWordsOnEnteringARoomEndWithTheWorkTheyName) {
  caseEventsDoneBut({});
  investigation->Entry();
  CPersonage& maren = personage("Maren");
  const struct {
    const char* room;
    const char* work; // the room's event that ends it
    const char* firstWords;
    const char* laterWords;
  } rooms[] = {{"Cafe", "MothsCaught", "cafe_quiet", "cafe_quiet"},
               {"MorvekGarden", "CaseFound", "garden_searched", "garden_searched"},
               {"Bookstore", "BooksellerCame", "bookstore_enter", "bookstore_enter"},
               {"Park", "ScrapsFound", "park_enter", "park_enter"}};
  for (const auto& [room, work, firstWords, laterWords] : rooms) {
    SCOPED_TRACE(room);
    inRoomOfTheRow(room);
    EXPECT_NE(maren.GetEnterRoomText(), firstWords) << "before the work";
    event(room, work)->SetDone();
    for (int frame = 0; frame < 10; ++frame)
      step();
    EXPECT_EQ(maren.GetEnterRoomText(), firstWords) << "a game continued on the first visit";
    EXPECT_EQ(maren.GetRoomInfos().at(room).enterToRoom, laterWords) << "every later entry";
  }
}

// The Row's notepad title, "Leads to follow", becomes "Leads followed" once every lead is.
TEST_F(DemoGaslight, TheRowsTitleSaysWhenEveryLeadIsFollowed) {
  caseEventsDoneBut({"RowTitleDone", "LeadPlayhouse"});
  investigation->Entry();
  const CPersonage& maren = personage("Maren");
  ASSERT_TRUE(playUntil([this] { return investigation->GetState() == CInvestigation::kPlay; }));
  for (int frame = 0; frame < 50; ++frame)
    step();
  EXPECT_EQ(maren.GetRoomInfos().at("GaslightRow").roomTask, "row_task") << "a lead left";
  event(CaseName(), "LeadPlayhouse")->SetDone();
  ASSERT_TRUE(playUntil([this] { return done(CaseName(), "RowTitleDone"); }));
  EXPECT_EQ(maren.GetRoomInfos().at("GaslightRow").roomTask, "row_done");
}

// The Row's title claims every lead followed only when the win waits for nothing it does not:
// each puzzle, notepad and marker the win waits for is waited for by the title too, through
// the events it waits for, or shown by one of them (the Row's own notepad, the leads themselves, is the title's).
TEST_F(DemoGaslight, TheRowsTitleClaimsNoLeadFollowedThatTheWinStillWaitsFor) {
  std::set<std::string> titleWaitsFor;
  std::vector<const CSpyEventBase*> open = {event(CaseName(), "RowTitleDone")};
  while (!open.empty()) {
    const CSpyEventBase* waiting = open.back();
    open.pop_back();
    ASSERT_NE(waiting, nullptr);
    // An event that shows an item has shown it once it is done.
    if (waiting->HasClassKey(SpyEvents::Key::ShowItem))
      titleWaitsFor.insert(waiting->GetString(SpyEvents::Key::ShowItem));
    for (const auto* list : {&waiting->GetAfterEvents(), &waiting->GetWinItemsList(), &waiting->GetVisibilityItems()})
      for (const std::string& entry : *list)
        if (titleWaitsFor.insert(entry).second && list == &waiting->GetAfterEvents())
          open.push_back(event(CaseName(), entry));
  }
  const CSpyEventBase* win = event(CaseName(), "CaseWon");
  ASSERT_NE(win, nullptr);
  for (const auto* list : {&win->GetAfterEvents(), &win->GetWinItemsList(), &win->GetVisibilityItems()})
    for (const std::string& entry : *list)
      if (entry != "@Maren:GaslightRow:TASK") {
        EXPECT_TRUE(titleWaitsFor.count(entry)) << "the win waits for " << entry << "; the Row's title does not";
      }
}

} // namespace

// The game driver over a one-room case: Play loads it behind the loading screen and enters
// its start room; the panel's Menu opens the in-game menu, whose options, help and exit run
// until the player leaves with a save; Play continues the case still loaded without loading
// it again. Then the list's queries, what Play continues from which save, the end of the last
// case, the driver's record, and the saves and cases that cannot be played.
#include "game/SpyGame/CSpyMain.h"
#include "game/CDialogOptions.h"
#include "game/CResLoader.h"
#include "game/ProfilesManager.h"
#include "game/SpyGame/Dialogs/GameDialogFixture.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/aObjFactory.h"
#include "gui/StaticText.h"
#include "platform/AtomicFile.h"
#include "support/FaultyFileWriter.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace {

// The panel's controls (Menu and Hints).
const char* const kPanelScript = R"(window SpyGameInterface
{
  AreaRect 0 0 179 768
  imagebutton Hints
  {
    AreaRect 6 654 80 54
  }
  imagebutton Menu
  {
    AreaRect 90 710 80 54
  }
  statictext LevelNumber
  {
    AreaRect 22 16 135 20
  }
}
)";

class CSpyMainTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    saveFilePrefix() = "Tessaro";
    profiles.SetFolders(dir.str(), dir.str());
    profiles.CreateProfile("Ann");
    currentProfile() = profiles.GetProfiles().front();
    // The personages' help page would hold play until its dialog answers.
    currentProfile().showTips = false;
    addTexts("save_set_aside = \"Kept as %s in %s; the case starts afresh.\"\n"
             "save_set_aside_unlisted = \"Not one of our cases: kept as %s in %s.\"\n"
             "save_not_made = \"Not filed as the game ended.\"\n");
    dir.write("GameData/_Investigations/_investigations.list", investigationsList());
    dir.write("GameData/_Investigations/Case/_investigation.ini",
              "[Main]\nStartRoom=Office\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
    // Written as editors on Windows write lists: with a byte-order mark, which names no case or room.
    dir.write("GameData/_Investigations/Case/_rooms.list", "\xEF\xBB\xBF" "Office\n");
    dir.write("GameData/_Locations/Rooms/Office/room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
    dir.write("GameData/_Locations/Rooms/Office/Images/_images.list", "");
    dir.write("GameData/Language/English/GUI/panel.agui", kPanelScript);
    gui->load("gui:index.agui");
    gui->load("gui:panel.agui");
    gui->InitializeWidgets();
    options.Create();
    loader.Init(resources.get());
    startDriver();
  }
  // A new driver over the data as it is now, as a new start of the program makes it.
  void startDriver() {
    game.reset();
    game = std::make_unique<CSpyMain>();
    game->SetProfiles(&profiles);
    game->Init(&options);
    game->LoadGameData();
    loadResources();
    game->AfterResourcesLoaded();
    game->ResetGlobalRooms();
    log.clear();
  }
  void TearDown() override {
    game.reset();
    saveFilePrefix().clear();
    GameDialogFixture::TearDown();
  }
  void loadResources() {
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
  }
  // One frame as the screen flow runs it: input, the driver's step, its drawing.
  std::int32_t step() {
    readInput();
    game->FrameMove(0.04f);
    EXPECT_TRUE(graphics->beginScene());
    game->Render();
    graphics->endScene();
    return game->GetState();
  }
  bool playUntil(std::int32_t state) {
    for (int i = 0; i < 50 && game->GetState() != state; ++i)
      step();
    return game->GetState() == state;
  }
  // The notice of a save kept beside: it stands once the case is loaded, naming the file kept,
  // and the case starts afresh on its Ok.
  void expectKeptAndTold(const std::string& keptAs, bool notListed = false) {
    const std::u16string name = a_utf8ToWide(keptAs);
    const std::u16string folder = a_utf8ToWide(dir.path().string());
    expectTold(notListed ? u"Not one of our cases: kept as " + name + u" in " + folder + u"."
                         : u"Kept as " + name + u" in " + folder + u"; the case starts afresh.");
  }
  // A notice of her saved game, told once the case is loaded; the case starts on its Ok.
  void expectTold(const std::u16string& text) {
    ASSERT_TRUE(playUntil(CSpyMain::kSaveRefused));
    EXPECT_TRUE(game->GetDialogs().GetDialogSaveRefused().IsShown());
    EXPECT_EQ(part("SaveRefused", "text")->GetText(), text);
    EXPECT_TRUE(part("SaveRefused", "Ok")->IsVisible(false));
    EXPECT_FALSE(part("SaveRefused", "TryAgain")->IsVisible(false));
    EXPECT_EQ(game->GetInvestigation().GetCurrentRoom(), nullptr) << "not started before she is told";
    EXPECT_FALSE(game->GetDialogs().GetGamePanel().IsShown());
    EXPECT_EQ(step(), CSpyMain::kSaveRefused) << "until she has read it";
    clickIn("SaveRefused", "Ok");
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    EXPECT_FALSE(game->GetDialogs().GetDialogSaveRefused().IsShown());
  }
  // Until play, the notice of a save kept beside read (Ok) when it comes.
  bool playPastNotice() {
    for (int i = 0; i < 50 && game->GetState() != CSpyMain::kPlaying; ++i) {
      if (game->GetState() == CSpyMain::kSaveRefused)
        clickIn("SaveRefused", "Ok");
      step();
    }
    return game->GetState() == CSpyMain::kPlaying;
  }
  std::string saveFile() const { return dir.str() + "Tessaro_Ann.save"; }
  virtual std::string investigationsList() const { return "\xEF\xBB\xBF" "Case\n"; }
  // Plays the case until the in-game menu's exit and its Yes have saved it.
  void playAndLeaveWithSave() {
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    leaveWithSave();
  }
  // The in-game menu's exit and its Yes, from play: the game is saved.
  void leaveWithSave() { ASSERT_EQ(askToLeave(), CSpyMain::kBackToMenu); }
  // The in-game menu's exit and its Yes, from play; the driver's state after the Yes.
  std::int32_t askToLeave() {
    click("Menu");
    step();
    EXPECT_TRUE(playUntil(CSpyMain::kInGameMenu));
    step();
    click("exit");
    step();
    step();
    click("btn_yes");
    return step();
  }

  ProfilesManager profiles;
  CDialogOptions options;
  CResLoader loader;
  std::unique_ptr<CSpyMain> game;
};

TEST_F(CSpyMainTest, TheMenuRunsOptionsHelpAndExitUntilTheGameIsSavedAndPlayContinuesIt) {
  ASSERT_EQ(game->GetState(), CSpyMain::kBackToMenu);
  game->ContinuePlay();
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNewGame) << "no save yet";
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  CRoomBase* office = game->GetInvestigation().GetCurrentRoom();
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->GetState(), CRoomBase::kActive);
  EXPECT_EQ(game->GetDialogs().GetGamePanel().GetHintsCount(), 5);
  EXPECT_EQ(game->GetDialogs().GetGamePanel().GetScore(), 0);

  click("Menu");
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  step();
  EXPECT_TRUE(game->GetDialogs().GetDialogInGameMenu().IsShown());
  // Options, cancelled.
  click("options");
  EXPECT_EQ(step(), CSpyMain::kOptions);
  step();
  ASSERT_TRUE(options.IsShown());
  fire(widget("OptionsMenu")->FindChild("btn_cancel", true), GUI::Widget::EventClick);
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  EXPECT_FALSE(options.IsShown());
  // Help, until the left button is released.
  click("help");
  EXPECT_EQ(step(), CSpyMain::kHelp);
  pressLeftButton();
  EXPECT_EQ(step(), CSpyMain::kHelp);
  releaseLeftButton();
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  // Exit, declined, then confirmed.
  click("exit");
  EXPECT_EQ(step(), CSpyMain::kConfirmExit);
  step();
  click("btn_no");
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  EXPECT_FALSE(platform::isFile(saveFile()));
  click("exit");
  step();
  step();
  click("btn_yes");
  EXPECT_EQ(step(), CSpyMain::kBackToMenu);
  EXPECT_TRUE(platform::isFile(saveFile()));
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom(), nullptr);
  EXPECT_FALSE(game->GetDialogs().GetGamePanel().IsShown());
  EXPECT_FALSE(game->GetDialogs().GetDialogInGameMenu().IsShown());

  // The case is still loaded: Play continues it from the save at once.
  log.clear();
  game->ContinuePlay();
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
  EXPECT_EQ(step(), CSpyMain::kStartPlay);
  EXPECT_EQ(step(), CSpyMain::kPlaying);
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom(), office);
  EXPECT_EQ(office->GetState(), CRoomBase::kActive);
  EXPECT_FALSE(log.contains("Load investigation: Case")) << "not loaded again";
}

// ---- a save written by hand ----

// One record: its key, its payload, and the records saved before it as its children.
struct Record : SaveLoadEntity {
  Record(std::string key, std::function<void(SaveWriter&)> write, std::vector<SaveLoadEntity*> children = {})
      : SaveLoadEntity(std::move(key)), write(std::move(write)), children(std::move(children)) {}
  void LoadSelf(SaveLoadSystem&, SaveReader&) override {}
  void SaveSelf(SaveLoadSystem&, SaveWriter& out) override { write(out); }
  void SaveChildren(SaveLoadSystem& system) override {
    for (SaveLoadEntity* child : children)
      system.SaveEntity(*child);
  }
  std::function<void(SaveWriter&)> write;
  std::vector<SaveLoadEntity*> children;
};

Record driverRecord(const std::string& name, std::int32_t score = 0, std::int32_t hints = 0) {
  return Record("<SpyMain>", [=](SaveWriter& out) {
    out.writeString(name);
    out.writeInt32(score);
    out.writeInt32(hints);
  });
}

void writeSave(const std::string& path, std::int32_t version, std::vector<SaveLoadEntity*> records) {
  SaveLoadSystem writer;
  writer.BeginSave(path, version);
  for (SaveLoadEntity* record : records)
    writer.SaveEntity(*record);
  ASSERT_TRUE(writer.Close());
}

std::vector<std::uint8_t> payloadOf(SaveLoadEntity& entity) {
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  SaveLoadSystem system;
  entity.SaveSelf(system, out);
  return bytes;
}

// ---- the list ----

class SpyMainList : public CSpyMainTest {
protected:
  std::string investigationsList() const override { return "Alpha\nCase\n  \nBeta\nCase\nbeta\n"; }
  // The driver's current investigation as a save names it.
  void setCurrent(const std::string& name) {
    Record record = driverRecord(name);
    const std::vector<std::uint8_t> bytes = payloadOf(record);
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    SaveLoadSystem system;
    game->LoadSelf(system, in);
    ASSERT_EQ(game->GetCurrentInvestigation(), name);
  }
};

// A case is a folder of the cases' folder: a listed name that leads out of it is refused and
// named with the list.
TEST_F(SpyMainList, ANameLeadingOutOfTheCasesFolderIsRefused) {
  dir.write("GameData/_Investigations/_investigations.list", "../Escape\nAlpha\nx/../../Out\n");
  game.reset();
  game = std::make_unique<CSpyMain>();
  game->SetProfiles(&profiles);
  game->Init(&options);
  log.clear();
  game->LoadGameData();
  EXPECT_EQ(game->GetInvestigations(), (std::vector<std::string>{"Alpha"}));
  for (const char* name : {"../Escape", "x/../../Out"})
    EXPECT_TRUE(log.contains(std::string("CSpyMain::LoadGameData(). Investigation '") + name +
                             "' in 'gamedata:_Investigations/_investigations.list' leads out of the investigations' "
                             "folder: refused"))
        << name;
}

// A name matches its line exactly first, else without regard to letter case, as the cases'
// folders are found.
TEST_F(SpyMainList, NamesMatchExactlyFirstThenWithoutRegardToCaseAndTheCursorEndsOnTheLineOrTheFirst) {
  EXPECT_EQ(game->GetInvestigations(), (std::vector<std::string>{"Alpha", "Case", "Beta", "Case", "beta"}))
      << "no blank line";
  for (const auto& [name, index] :
       {std::pair<std::string, int>{"Alpha", 0}, {"Case", 1}, {"Beta", 2}, {"case", 1}, {"CASE", 1}, {"beta", 4},
        {"BETA", 2}, {"Cas", -1}, {"Case ", -1}, {"", -1}, {"EndGame", -1}}) {
    setCurrent(name);
    EXPECT_EQ(game->GetInvestigationIndex(), index) << name;
    EXPECT_EQ(game->HasInvestigation(name), index >= 0) << name;
  }
  EXPECT_TRUE(game->SeekInvestigation(4));
  EXPECT_FALSE(game->SeekInvestigation(5)) << "past the last line";
  EXPECT_TRUE(game->SeekInvestigation(0));
  // NextInvestigation follows the cursor a failed seek left on the first line.
  game->NewGame();
  EXPECT_EQ(game->GetCurrentInvestigation(), "Alpha");
  setCurrent("Atlantis");
  game->NextInvestigation();
  EXPECT_EQ(game->GetCurrentInvestigation(), "Alpha") << "an unlisted name leads to the first";
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNextInvestigation);
  EXPECT_EQ(game->GetState(), CSpyMain::kStartInvestigation);
  setCurrent("BETA");
  game->NextInvestigation();
  EXPECT_EQ(game->GetCurrentInvestigation(), "Case") << "the line after the one found without regard to case";
}

// A case's own number goes on the panel and the loading screen; without one, its place in the
// list counts from 1.
TEST_F(SpyMainList, ACaseKeepsItsOwnNumberWhereverTheListPutsIt) {
  dir.write("GameData/_Investigations/Beta/_investigation.ini", "[Main]\nNumber=7\n");
  dir.write("GameData/_Investigations/Case/_investigation.ini",
            "[Main]\nStartRoom=Office\nNumber=0\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
  for (const auto& [name, number] :
       {std::pair<std::string, int>{"Alpha", 1}, {"Case", 2}, {"Beta", 7}, {"Atlantis", 0}}) {
    setCurrent(name);
    EXPECT_EQ(game->GetInvestigationNumber(), number) << name;
  }
}

class SpyMainOneLaterCase : public CSpyMainTest {
protected:
  void SetUp() override {
    CSpyMainTest::SetUp();
    dir.write("GameData/_Investigations/Case/_investigation.ini",
              "[Main]\nStartRoom=Office\nNumber=2\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
  }
};

TEST_F(SpyMainOneLaterCase, ThePanelNamesTheCaseByItsOwnNumberWhenItIsListedAlone) {
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  const auto* plate = dynamic_cast<const GUI::StaticText*>(widget("LevelNumber"));
  ASSERT_NE(plate, nullptr);
  const std::u16string text = plate->GetText();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), u'2') << a_toNarrow(text, 0);
}

class SpyMainEmptyList : public CSpyMainTest {
protected:
  std::string investigationsList() const override { return ""; }
};

TEST_F(SpyMainEmptyList, PlayFinishesTheGameAtOnceAndSavesItsEnd) {
  EXPECT_EQ(game->GetInvestigationIndex(), -1);
  game->ContinuePlay();
  EXPECT_EQ(game->GetCurrentInvestigation(), "") << "the new game takes the empty line";
  EXPECT_TRUE(log.contains("CSpyMain::NewGame(). 'gamedata:_Investigations/_investigations.list' names no "
                           "investigation: there is no case to play"));
  EXPECT_EQ(step(), CSpyMain::kGameFinished);
  EXPECT_EQ(game->GetCurrentInvestigation(), "EndGame");
  EXPECT_FALSE(log.contains("Load investigation"));
  SaveLoadSystem reader;
  ASSERT_TRUE(reader.BeginLoad(profiles.GetSaveFileName("Ann"), CSpyMain::kSaveVersion));
  CSpyMain saved;
  EXPECT_TRUE(reader.LoadEntity(saved));
  EXPECT_EQ(saved.GetCurrentInvestigation(), "EndGame");
  reader.Close();
}

// ---- Play: what is continued ----

using SpyMainContinue = CSpyMainTest;

TEST_F(SpyMainContinue, PlayContinuesOnlyAListedCaseFromAReadableSaveOfThisVersion) {
  struct Case {
    const char* what;
    const char* saved; // nullptr: no save file
    std::int32_t version;
    bool savesDisabled;
    std::int32_t mode;
    const char* logged;
  };
  for (const Case& row : {
           Case{"no save", nullptr, CSpyMain::kSaveVersion, false, CSpyMain::kNewGame, nullptr},
           Case{"saves disabled", "Case", CSpyMain::kSaveVersion, true, CSpyMain::kNewGame, nullptr},
           Case{"other version", "Case", CSpyMain::kSaveVersion + 1, false, CSpyMain::kNewGame, nullptr},
           Case{"unknown case", "Atlantis", CSpyMain::kSaveVersion, false, CSpyMain::kNewGame,
                "CSpyMain::ContinuePlay(). Investigation 'Atlantis' not found!"},
           Case{"game over", "EndGame", CSpyMain::kSaveVersion, false, CSpyMain::kNewGame, nullptr},
           Case{"saved case", "Case", CSpyMain::kSaveVersion, false, CSpyMain::kFromSave, nullptr},
           // Continued under the save's own spelling (what it continues: SpyMainSpelling).
           Case{"other letter case", "cASE", CSpyMain::kSaveVersion, false, CSpyMain::kFromSave, nullptr},
       }) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove(saveFile());
    if (row.saved) {
      Record driver = driverRecord(row.saved, 120, 3);
      writeSave(profiles.GetSaveFileName("Ann"), row.version, {&driver});
    }
    settings.disableSaves = row.savesDisabled;
    game->GetDialogs().GetGamePanel().SetScore(77);
    log.clear();
    game->ContinuePlay();
    EXPECT_EQ(game->GetState(), CSpyMain::kStartInvestigation);
    EXPECT_EQ(game->GetContinueMode(), row.mode);
    // A new game takes the list's first line; a continued one keeps the save's name.
    EXPECT_EQ(game->GetCurrentInvestigation(), row.mode == CSpyMain::kFromSave ? row.saved : "Case");
    if (row.logged) {
      EXPECT_TRUE(log.contains(row.logged));
    }
    EXPECT_FALSE(log.contains("not found!") && !row.logged);
    if (row.mode == CSpyMain::kFromSave) {
      EXPECT_EQ(game->GetStartScore(), 120);
      EXPECT_EQ(game->GetStartHints(), 3);
    } else {
      EXPECT_EQ(game->GetDialogs().GetGamePanel().GetScore(), 0) << "a new game's score";
    }
    // Back to the menu the way the flow gets there, for the next row.
    ASSERT_TRUE(playPastNotice());
    game->GetDialogs().HideEverything();
    game->GetInvestigation().Leave();
    game->ResetGlobalRooms();
    settings.disableSaves = false;
  }
}

// A case keeps the name its save gives it, whatever letter case the list spells it in: a game
// saved in the Desk, its event run and scored, continues there under a list that spells the
// case otherwise, and back again; the event does not run again, nothing is kept beside.
class SpyMainSpelling : public CSpyMainTest {
protected:
  void SetUp() override {
    CSpyMainTest::SetUp();
    dir.write("GameData/_Investigations/Case/_rooms.list", "Office\nDesk\n");
    dir.write("GameData/_Investigations/Case/_events.ini",
              "[EventForItem]\nEventName=Remark\nNPC_Image=nobody\nTextId=remark\nAddScore=10\n");
    dir.write("GameData/_Locations/CloseUps/Desk/room.ini", "[Room]\nClass=RoomBase\nRoomSize=600 450\n");
    dir.write("GameData/_Locations/CloseUps/Desk/Images/_images.list", "");
  }
  void listCase(const std::string& spelling) {
    dir.write("GameData/_Investigations/_investigations.list", spelling + "\n");
    startDriver();
  }
  // Play under the list as it stands; the remark answered, the Desk entered; Menu, Exit, Yes.
  void playToTheDeskAndLeave() {
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    for (int i = 0; i < 20 && !game->GetDialogs().GetDialogEventForItem().IsShown(); ++i)
      step();
    ASSERT_TRUE(game->GetDialogs().GetDialogEventForItem().IsShown());
    clickIn("EventForItem", "Continue");
    for (int i = 0; i < 20 && game->GetInvestigation().GetState() != CInvestigation::kPlay; ++i)
      step();
    game->GetInvestigation().JumpToRoom("Desk", true);
    for (int i = 0; i < 50 && game->GetInvestigation().GetState() != CInvestigation::kPlay; ++i)
      step();
    ASSERT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Desk");
    leaveWithSave();
  }
  // The next start's Play: the game continues in the Desk as it was left, under the save's name.
  void expectContinuedInTheDesk(const std::string& savedAs) {
    game->ContinuePlay();
    EXPECT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    step();
    EXPECT_EQ(game->GetContinueMode(), CSpyMain::kFromSave) << "restored, not started afresh";
    EXPECT_EQ(game->GetInvestigation().GetName(), savedAs);
    ASSERT_NE(game->GetInvestigation().GetCurrentRoom(), nullptr);
    EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Desk");
    EXPECT_EQ(game->GetDialogs().GetGamePanel().GetScore(), 10);
    EXPECT_FALSE(game->GetDialogs().GetDialogEventForItem().IsShown());
    EXPECT_FALSE(log.contains("CInvestigation::ExecuteEvent()")) << "the remark ran again";
    EXPECT_FALSE(log.contains("unreadable save file")) << log.raw();
    EXPECT_FALSE(game->GetDialogs().GetDialogSaveRefused().IsShown());
    EXPECT_FALSE(platform::isFile(saveFile() + ".old"));
  }
};

TEST_F(SpyMainSpelling, AGameSavedUnderOneSpellingOfItsCaseContinuesUnderAnotherAndBack) {
  for (const auto& [savedAs, listedAs] : {std::pair<std::string, std::string>{"Case", "case"}, {"cASE", "Case"}}) {
    SCOPED_TRACE(savedAs + " listed as " + listedAs);
    std::filesystem::remove(saveFile());
    listCase(savedAs);
    ASSERT_NO_FATAL_FAILURE(playToTheDeskAndLeave());
    listCase(listedAs);
    ASSERT_NO_FATAL_FAILURE(expectContinuedInTheDesk(savedAs));
    leaveWithSave();
    // Saved again under its own name, so the list as it was continues it too.
    listCase(savedAs);
    ASSERT_NO_FATAL_FAILURE(expectContinuedInTheDesk(savedAs));
    game->GetDialogs().HideEverything();
  }
}

// ---- the developer command ----

TEST_F(CSpyMainTest, TheWindowsUserMessageCarriesTheDeveloperCommandToTheInvestigation) {
  dir.write("GameData/_Investigations/Case/_rooms.list", "Office\nHall\n");
  dir.write("GameData/_Locations/Rooms/Hall/room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
  dir.write("GameData/_Locations/Rooms/Hall/Images/_images.list", "");
  settings.enableCheatKeys = true;
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  ASSERT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Office");
  const auto send = [this](int parameter, char16_t character) {
    game->OnKeyInput(platform::Event{platform::EventType::UserMessage, parameter, character});
  };
  send(0, 0);
  for (char16_t character : std::u16string(u"Hall"))
    send(1, character);
  game->OnKeyInput(platform::Event{platform::EventType::Input, 2, 0});
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Office") << "only the user message counts";
  send(2, 0);
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Hall");
  settings.enableCheatKeys = false;
}

// ---- the in-game menu ----

using SpyMainMenu = CSpyMainTest;

TEST_F(SpyMainMenu, ResumeReturnsToPlayAndWithSavesDisabledLeavingWritesNothing) {
  settings.disableSaves = true;
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  click("Menu");
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  step();
  EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::kInGameMenu) << "held in its menu state";
  click("resume");
  EXPECT_EQ(step(), CSpyMain::kPlaying);
  EXPECT_FALSE(game->GetDialogs().GetDialogInGameMenu().IsShown());
  EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::kPlay);
  step();
  EXPECT_EQ(game->GetState(), CSpyMain::kPlaying) << "the menu's old result is not read again";
  click("Menu");
  step();
  step();
  click("exit");
  step();
  step();
  click("btn_yes");
  EXPECT_EQ(step(), CSpyMain::kBackToMenu);
  EXPECT_FALSE(platform::isFile(saveFile()));
}

// ---- a click begun off the room ----

// A room that counts what it reads of the left button, as every room reads it.
class PressProbeRoom : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "PressProbeRoom"; }
  static CRoomBase* Create() { return new PressProbeRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }
  std::int32_t Update(float dt, bool passive) override {
    presses += IsLeftButtonPressed() ? 1 : 0;
    framesDown += IsLeftButtonDown() ? 1 : 0;
    return CRoomBase::Update(dt, passive);
  }
  int presses = 0;
  int framesDown = 0;
};
const bool kPressProbeRegistered = aObjFactory<CRoomBase>::RegisterClass<PressProbeRoom>();

// A button of a menu that starts play, as the main menu's Play and Continue do.
const char* const kStartScript = R"(window StartMenu
{
  AreaRect 400 300 200 60
  Visible 0
  imagebutton start
  {
    AreaRect 0 0 200 60
  }
}
)";

class SpyMainRoomClicks : public CSpyMainTest {
protected:
  void SetUp() override {
    CSpyMainTest::SetUp();
    dir.write("GameData/_Locations/Rooms/Office/room.ini", "[Room]\nClass=PressProbeRoom\nRoomSize=845 768\n");
    loadGuiScript("start.agui", kStartScript);
    startDriver();
  }
  PressProbeRoom* probe() { return dynamic_cast<PressProbeRoom*>(game->GetInvestigation().GetCurrentRoom()); }
  void playing() {
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    probe()->presses = probe()->framesDown = 0;
  }
  // The pointer comes to the point (the GUI sees what lies under it), then the left button
  // goes down there.
  void pressAt(int x, int y) {
    source.placeCursor(x, y);
    step();
    source.setButton(0, true);
  }
  // Frames with the button held, then released.
  void holdThenRelease() {
    for (int frame = 0; frame < 3; ++frame)
      step();
    source.setButton(0, false);
    for (int frame = 0; frame < 3; ++frame)
      step();
  }

public:
  // ---- the clicks that open a room or lie over one ----
  // A press on the menu's button (the main menu's Play or Continue), held until the room plays.
  void playFromTheMenu() {
    widget("StartMenu")->SetVisible(true);
    source.placeCursor(500, 330);
    menuFrame();
    source.setButton(0, true);
    menuFrame();
    widget("StartMenu")->SetVisible(false);
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    holdThenRelease();
  }
  void continueFromTheMenu() {
    playAndLeaveWithSave();
    playFromTheMenu();
  }
  // A press while the case loads, on nothing, held into play.
  void pressOnTheLoadingScreen() {
    game->ContinuePlay();
    step();
    source.placeCursor(600, 300);
    source.setButton(0, true);
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    holdThenRelease();
  }
  // The in-game menu's Resume, which lies over the room, while the room runs behind it.
  void resumeFromTheInGameMenu() {
    playing();
    click("Menu");
    step();
    step();
    pressAt(500, 265);
    holdThenRelease();
    EXPECT_EQ(game->GetState(), CSpyMain::kPlaying) << "Resume was clicked";
  }
  // The message's Close over the room, in play.
  void closeAMessage() {
    playing();
    game->GetDialogs().ShowMessage("note", "", false);
    // It slides up into its place first.
    for (int frame = 0; frame < 25; ++frame)
      step();
    pressAt(780, 620);
    holdThenRelease();
  }

private:
  // A frame of the menu's own input: the GUI routes it (the driver is not playing).
  void menuFrame() {
    readInput();
    gui->Update(0.04f);
  }
};

struct ClickOffTheRoom {
  const char* name;
  void (SpyMainRoomClicks::*click)();
};

class SpyMainClicks : public SpyMainRoomClicks, public ::testing::WithParamInterface<ClickOffTheRoom> {};

// Wherever the press begins, the room never reads it: neither as a press nor as held.
TEST_P(SpyMainClicks, NoRoomReadsAClickBegunOffIt) {
  (this->*GetParam().click)();
  PressProbeRoom* room = probe();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->presses, 0);
  EXPECT_EQ(room->framesDown, 0);
}

const ClickOffTheRoom kClicksOffTheRoom[] = {
    {"Play", &SpyMainRoomClicks::playFromTheMenu},
    {"Continue", &SpyMainRoomClicks::continueFromTheMenu},
    {"LoadingScreen", &SpyMainRoomClicks::pressOnTheLoadingScreen},
    {"InGameMenuResume", &SpyMainRoomClicks::resumeFromTheInGameMenu},
    {"MessageClose", &SpyMainRoomClicks::closeAMessage},
};
INSTANTIATE_TEST_SUITE_P(Clicks, SpyMainClicks, ::testing::ValuesIn(kClicksOffTheRoom),
                         [](const ::testing::TestParamInfo<ClickOffTheRoom>& info) { return std::string(info.param.name); });

TEST_F(SpyMainRoomClicks, APressOnTheBareRoomIsTheRooms) {
  playing();
  pressAt(600, 300);
  holdThenRelease();
  EXPECT_EQ(probe()->presses, 1);
  EXPECT_EQ(probe()->framesDown, 3);
}

// ---- the end of the list ----

class SpyMainTwoCases : public CSpyMainTest {
protected:
  std::string investigationsList() const override { return "Case\nSequel\n"; }
  void SetUp() override {
    CSpyMainTest::SetUp();
    dir.write("GameData/_Investigations/Sequel/_investigation.ini",
              "[Main]\nStartRoom=Office\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
    dir.write("GameData/_Investigations/Sequel/_rooms.list", "Office\n");
  }
  std::string savedCase() {
    SaveLoadSystem reader;
    if (!reader.BeginLoad(profiles.GetSaveFileName("Ann"), CSpyMain::kSaveVersion))
      return "(unreadable)";
    CSpyMain saved;
    reader.LoadEntity(saved);
    reader.Close();
    return saved.GetCurrentInvestigation();
  }
};

TEST_F(SpyMainTwoCases, TheNextCaseCarriesTheScoreAndIsSavedAtItsStartAndTheLastEndsTheGame) {
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  CDialogSpyGamePanel& panel = game->GetDialogs().GetGamePanel();
  panel.SetScore(250);
  panel.SetHintsCount(2);
  game->NextInvestigation();
  EXPECT_EQ(game->GetState(), CSpyMain::kStartInvestigation);
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNextInvestigation);
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  EXPECT_TRUE(log.contains("Load investigation: Sequel"));
  EXPECT_EQ(game->GetInvestigation().GetName(), "Sequel");
  EXPECT_EQ(game->GetStartScore(), 250);
  EXPECT_EQ(game->GetStartHints(), 2);
  EXPECT_EQ(panel.GetScore(), 250) << "carried";
  EXPECT_EQ(panel.GetHintsCount(), 5) << "every start gives five";
  EXPECT_EQ(savedCase(), "Sequel") << "saved as it started";

  game->NextInvestigation();
  EXPECT_EQ(game->GetState(), CSpyMain::kGameFinished);
  EXPECT_EQ(game->GetCurrentInvestigation(), "EndGame");
  EXPECT_FALSE(panel.IsShown());
  EXPECT_EQ(savedCase(), "EndGame");
  // Play after the end: a new game at the first case, from nothing.
  game->ContinuePlay();
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNewGame);
  EXPECT_EQ(game->GetCurrentInvestigation(), "Case");
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  EXPECT_EQ(panel.GetScore(), 0);
  EXPECT_EQ(game->GetStartScore(), 0);
  EXPECT_EQ(game->GetStartHints(), 0);
}

// ---- the record ----

using SpyMainRecord = CSpyMainTest;

TEST_F(SpyMainRecord, TheNameItsNulThenScoreAndHintsLittleEndianAndACutRecordChangesNothing) {
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  game->GetDialogs().GetGamePanel().SetScore(0x01020304);
  // The last case over: "EndGame", and the score the case started with, not the panel's.
  game->NextInvestigation();
  const std::vector<std::uint8_t> bytes = payloadOf(*game);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'E', 'n', 'd', 'G', 'a', 'm', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  Record saved = driverRecord("Case", 0x01020304, -2);
  const std::vector<std::uint8_t> full = payloadOf(saved);
  EXPECT_EQ(full, (std::vector<std::uint8_t>{'C', 'a', 's', 'e', 0, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF}));
  SaveLoadSystem system;
  SaveReader cut(full.data(), full.data() + full.size() - 1);
  game->LoadSelf(system, cut);
  EXPECT_TRUE(cut.failed());
  EXPECT_EQ(game->GetCurrentInvestigation(), "EndGame");
  SaveReader whole(full.data(), full.data() + full.size());
  game->LoadSelf(system, whole);
  EXPECT_EQ(game->GetCurrentInvestigation(), "Case");
  EXPECT_EQ(game->GetStartScore(), 0x01020304);
  EXPECT_EQ(game->GetStartHints(), -2);
}

// ---- saves and cases that cannot be played ----

using SpyMainFaults = CSpyMainTest;

TEST_F(SpyMainFaults, ACaseTheSaveDoesNotRestoreWholeStartsAfreshAndTheSaveIsKeptBeside) {
  playAndLeaveWithSave();
  CInvestigation& investigation = game->GetInvestigation();
  // The investigation's own record as the game wrote it, over children of a hand-made save.
  Record ownRecord(investigation.GetKey(), [&](SaveWriter& out) {
    SaveLoadSystem system;
    investigation.SaveSelf(system, out);
  });
  Record damagedPanel("<SpyGameInterface>", [](SaveWriter& out) { out.writeByte(1); });
  Record underDamaged(investigation.GetKey(), ownRecord.write, {&damagedPanel});
  struct Case {
    const char* what;
    std::vector<SaveLoadEntity*> records;
  };
  Record driver = driverRecord("Case", 300, 1);
  for (const Case& row : {Case{"a damaged record under it", {&driver, &underDamaged}},
                          Case{"no record of it", {&driver}}}) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove(saveFile() + ".old");
    writeSave(profiles.GetSaveFileName("Ann"), CSpyMain::kSaveVersion, row.records);
    const std::string written = test::readFile(saveFile());
    game->GetDialogs().GetGamePanel().SetScore(300);
    log.clear();
    game->ContinuePlay();
    ASSERT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
    ASSERT_NO_FATAL_FAILURE(expectKeptAndTold("Tessaro_Ann.save.old"));
    EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNewGame);
    EXPECT_EQ(game->GetStartScore(), 0);
    EXPECT_EQ(game->GetStartHints(), 0);
    EXPECT_EQ(game->GetDialogs().GetGamePanel().GetScore(), 0);
    EXPECT_EQ(game->GetDialogs().GetGamePanel().GetHintsCount(), 5);
    ASSERT_NE(investigation.GetCurrentRoom(), nullptr);
    EXPECT_EQ(investigation.GetCurrentRoom()->GetState(), CRoomBase::kActive);
    EXPECT_TRUE(log.contains("CSpyMain: unreadable save file"));
    EXPECT_FALSE(platform::isFile(saveFile()));
    EXPECT_EQ(test::readFile(saveFile() + ".old"), written);
    game->GetDialogs().HideEverything();
    investigation.Leave();
    game->ResetGlobalRooms();
  }
}

TEST_F(SpyMainFaults, ASaveInAMissingRoomStartsTheCaseAfreshAndIsKeptBeside) {
  // Saved at the desk; the next version of the case has no desk.
  dir.write("GameData/_Investigations/Case/_rooms.list", "Office\nDesk\n");
  dir.write("GameData/_Locations/CloseUps/Desk/room.ini", "[Room]\nClass=RoomBase\nRoomSize=600 450\n");
  dir.write("GameData/_Locations/CloseUps/Desk/Images/_images.list", "");
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  CInvestigation& investigation = game->GetInvestigation();
  CRoomsManager& rooms = game->GetRoomsManager();
  investigation.GetCurrentRoom()->Leave();
  investigation.SetCurrentRoom(rooms.GetRoom("Desk"));
  investigation.GetCurrentRoom()->Enter(nullptr);
  ASSERT_NO_FATAL_FAILURE(leaveWithSave());
  const std::string written = test::readFile(saveFile());

  dir.write("GameData/_Investigations/Case/_rooms.list", "Office\n");
  startDriver();
  game->ContinuePlay();
  ASSERT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
  ASSERT_NO_FATAL_FAILURE(expectKeptAndTold("Tessaro_Ann.save.old"));
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNewGame);
  CRoomBase* office = game->GetInvestigation().GetCurrentRoom();
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->GetName(), "Office");
  EXPECT_EQ(office->GetState(), CRoomBase::kActive);
  EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::kPlay);
  EXPECT_TRUE(log.contains("CRoomManager::GetRoom(). Cannot find room: Desk")) << log.raw();
  EXPECT_TRUE(log.contains("CSpyMain: unreadable save file"));
  EXPECT_EQ(test::readFile(saveFile() + ".old"), written);
}

TEST_F(SpyMainFaults, ACaseWithoutAStartRoomReturnsToTheMenu) {
  dir.write("GameData/_Investigations/Case/_investigation.ini",
            "[Main]\nStartRoom=Nowhere\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kBackToMenu));
  EXPECT_TRUE(log.contains("CInvestigation::Entry(). Not find start room 'Nowhere'."));
  EXPECT_TRUE(log.contains("CInvestigation::Entry(). 'gamedata:_Investigations/Case/_investigation.ini' [Main] "
                           "StartRoom names no room of 'gamedata:_Investigations/Case/_rooms.list'"));
  EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::kStarted);
  EXPECT_FALSE(game->GetDialogs().GetGamePanel().IsShown());
  EXPECT_FALSE(loader.GetWindow() && loader.GetWindow()->IsVisible(false));
  // Play again tries again, without loading the case anew.
  log.clear();
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kBackToMenu));
  EXPECT_TRUE(log.contains("Not find start room"));
  EXPECT_FALSE(log.contains("Load investigation"));
}

// A save the game cannot continue, however it fails (no save file at all, a case the list does
// not hold), is kept beside, and the player is told so once, when the case starts afresh.
TEST_F(SpyMainFaults, ASaveThatCannotBeContinuedIsKeptBesideAndToldOnce) {
  Record unknownCase = driverRecord("Atlantis", 300, 1);
  for (const char* what : {"not a save", "a case not in the list"}) {
    SCOPED_TRACE(what);
    std::filesystem::remove(saveFile() + ".old");
    if (std::string(what) == "not a save")
      dir.write("Tessaro_Ann.save", "not a save");
    else
      writeSave(profiles.GetSaveFileName("Ann"), CSpyMain::kSaveVersion, {&unknownCase});
    const std::string written = test::readFile(saveFile());
    game->ContinuePlay();
    EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNewGame);
    EXPECT_EQ(test::readFile(saveFile() + ".old"), written);
    EXPECT_FALSE(platform::isFile(saveFile()));
    ASSERT_NO_FATAL_FAILURE(expectKeptAndTold("Tessaro_Ann.save.old", std::string(what) != "not a save"));
    EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Office");
    // Told once: the game saved anew and continued, nothing more is said.
    leaveWithSave();
    game->ContinuePlay();
    EXPECT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
    EXPECT_EQ(step(), CSpyMain::kStartPlay);
    EXPECT_EQ(step(), CSpyMain::kPlaying);
    EXPECT_FALSE(game->GetDialogs().GetDialogSaveRefused().IsShown());
    game->GetDialogs().HideEverything();
    game->GetInvestigation().Leave();
    game->ResetGlobalRooms();
  }
}

// A notice of a save set aside that she has not read by its Ok (the window closed over it, the
// program killed before it showed or while it stood) is told at the next start's Play, and
// only until she has read it.
TEST_F(SpyMainFaults, ASetAsideNoticeNotReadIsToldAtTheNextStartHoweverTheRunEnded) {
  enum Ending { kClosedOverIt, kKilledBeforeItShowed, kKilledOverIt };
  for (const Ending ending : {kClosedOverIt, kKilledBeforeItShowed, kKilledOverIt}) {
    SCOPED_TRACE(ending);
    for (const char* ending : {".old", ".old.unread"})
      std::filesystem::remove(saveFile() + ending);
    dir.write("Tessaro_Ann.save", "half a save");
    startDriver();
    game->ContinuePlay();
    ASSERT_TRUE(platform::isFile(saveFile() + ".old"));
    if (ending != kKilledBeforeItShowed) {
      ASSERT_TRUE(playUntil(CSpyMain::kSaveRefused));
      if (ending == kClosedOverIt) {
        EXPECT_TRUE(game->CloseRequested()) << "nothing of the case was played: the close ends at once";
      }
    }
    startDriver();
    game->ContinuePlay();
    EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNewGame);
    ASSERT_NO_FATAL_FAILURE(expectKeptAndTold("Tessaro_Ann.save.old"));
    // Read: the next start says nothing of it.
    startDriver();
    log.clear();
    game->ContinuePlay();
    EXPECT_TRUE(playUntil(CSpyMain::kPlaying));
    EXPECT_FALSE(log.contains("Dialog 'SaveRefused' shown"));
  }
}

// Two notices stand from runs that ended before she read them (a save set aside, a save not
// made): the next start's Play tells both, one after the other, then plays.
TEST_F(SpyMainFaults, EveryNoticeLeftIsToldInTurnBeforeTheCaseStarts) {
  dir.write("Tessaro_Ann.save", "half a save");
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kSaveRefused));
  // As a save that failed at the end of this run would leave it.
  ASSERT_TRUE(SaveNotices::RememberNotSaved(profiles.GetSaveFileName("Ann")));
  startDriver();
  game->ContinuePlay();
  const std::u16string kept =
      u"Kept as Tessaro_Ann.save.old in " + a_utf8ToWide(dir.path().string()) + u"; the case starts afresh.";
  for (const std::u16string& text : {kept, std::u16string(u"Not filed as the game ended.")}) {
    ASSERT_TRUE(playUntil(CSpyMain::kSaveRefused));
    EXPECT_EQ(part("SaveRefused", "text")->GetText(), text);
    clickIn("SaveRefused", "Ok");
    step();
  }
  EXPECT_TRUE(playUntil(CSpyMain::kPlaying));
  EXPECT_TRUE(SaveNotices::Pending(profiles.GetSaveFileName("Ann")).empty());
}

// A damaged profile file costs no progress: it is kept beside, and the player who makes the
// same name again (the list being lost) continues the save left under it.
TEST_F(SpyMainFaults, ADamagedProfileFileCostsNoProgressTheSameNameContinuesItsSave) {
  playAndLeaveWithSave();
  const std::string written = test::readFile(saveFile());
  dir.write("Tessaro_profiles.dat", "not a profile file");
  currentProfile() = Profile();
  log.clear();
  profiles.Load(); // as the next start of the program reads it
  ASSERT_TRUE(profiles.GetProfiles().empty());
  EXPECT_EQ(test::readFile(dir.str() + "Tessaro_profiles.dat.old"), "not a profile file");
  ASSERT_TRUE(profiles.CreateProfile("Ann"));
  EXPECT_EQ(test::readFile(saveFile()), written);
  EXPECT_FALSE(platform::isFile(saveFile() + ".old"));
  currentProfile() = profiles.GetProfiles().front();
  currentProfile().showTips = false;

  startDriver();
  game->ContinuePlay();
  ASSERT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kFromSave) << "restored, not started afresh";
  EXPECT_FALSE(log.contains("unreadable save file")) << log.raw();
  ASSERT_NE(game->GetInvestigation().GetCurrentRoom(), nullptr);
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Office");
}

// A start room whose room.ini makes no room (empty, or naming a path for its class) is refused
// with its file named; the case, entering neither it nor a map, returns to the menu unsaved.
TEST_F(SpyMainFaults, AStartRoomWhoseRoomIniMakesNoRoomIsNamedAndTheCaseReturnsToTheMenu) {
  const std::pair<const char*, const char*> kCases[] = {
      {"", "is empty"},
      {"[Room]\nClass=../../../etc/passwd\n", "[Room] Class '../../../etc/passwd' is no room class"}};
  for (const auto& [roomIni, fault] : kCases) {
    SCOPED_TRACE(fault);
    dir.write("GameData/_Locations/Rooms/Office/room.ini", roomIni);
    startDriver();
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kBackToMenu));
    EXPECT_TRUE(log.contains(std::string("CRoomsManager::AddRoom(). 'gamedata:_Locations/Rooms/Office/room.ini' ") +
                             fault + ": room 'Office' refused"))
        << log.raw();
    EXPECT_TRUE(log.contains("CInvestigation::Entry(). 'gamedata:_Investigations/Case/_investigation.ini' [Main] "
                             "StartRoom names no room of 'gamedata:_Investigations/Case/_rooms.list'"));
    EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::kStarted);
    EXPECT_EQ(game->GetInvestigation().GetCurrentRoom(), nullptr);
    EXPECT_FALSE(game->GetDialogs().GetGamePanel().IsShown());
    EXPECT_FALSE(platform::isFile(saveFile()));
  }
}

TEST_F(SpyMainFaults, ACaseWithoutPersonagesReturnsToTheMenuAndLoadsAgainOnPlay) {
  for (const char* personages : {"", "[Personages]\nPersonagesList=Maren\nStartPersonages=\n",
                                 "[Personages]\nStartPersonages=Maren\n"}) {
    SCOPED_TRACE(personages);
    dir.write("GameData/_Investigations/Case/_investigation.ini", std::string("[Main]\nStartRoom=Office\n") + personages);
    for (int play = 0; play < 2; ++play) {
      log.clear();
      game->ContinuePlay();
      ASSERT_TRUE(playUntil(CSpyMain::kBackToMenu));
      EXPECT_TRUE(log.contains("Load investigation: Case")) << "play " << play;
      EXPECT_TRUE(log.contains("CInvestigation::Build(). Investigation 'Case' has no personages to play."));
      EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::kBound);
      EXPECT_EQ(game->GetInvestigation().GetName(), "");
      EXPECT_FALSE(game->GetDialogs().GetGamePanel().IsShown());
      EXPECT_FALSE(loader.GetWindow() && loader.GetWindow()->IsVisible(false));
    }
  }
  // The data mended, the same run plays the case.
  dir.write("GameData/_Investigations/Case/_investigation.ini",
            "[Main]\nStartRoom=Office\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Office");
}

// ---- a save that cannot be written ----

class SpyMainSaveFailure : public CSpyMainTest {
protected:
  void SetUp() override {
    CSpyMainTest::SetUp();
    addTexts("save_refused = \"Not filed.\"\nsave_refused_disk_full = \"The disk is full.\"\n"
             "save_refused_not_allowed = \"Not yours to write.\"\n");
  }
  std::u16string told() const { return part("SaveRefused", "text")->GetText(); }
};

// Exit and Yes with the saves folder refusing the write: the player is told why in a dialog,
// the save before stays byte for byte, and play is not left: Ok returns to the in-game menu,
// and the case plays on. A later try that is written leaves as ever.
TEST_F(SpyMainSaveFailure, TheReasonIsToldTheOldSaveKeptAndPlayGoesOn) {
  using Fault = test::FaultyFileWriter::Fault;
  playAndLeaveWithSave();
  const std::string before = test::readFile(saveFile());
  const struct {
    Fault fault;
    int atCall;
    int error;
    const char16_t* text;
  } cases[] = {{Fault::ShortDisk, 1, 0, u"Not filed.\nThe disk is full."},
               {Fault::Fail, 0, EACCES, u"Not filed.\nNot yours to write."}};
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  CRoomBase* office = game->GetInvestigation().GetCurrentRoom();
  for (const auto& c : cases) {
    test::FaultyFileWriter writer;
    writer.arm(c.fault, c.atCall);
    writer.setError(c.error);
    {
      platform::ScopedFileWriter scope(writer);
      EXPECT_EQ(askToLeave(), CSpyMain::kSaveRefused);
    }
    EXPECT_TRUE(game->GetDialogs().GetDialogSaveRefused().IsShown());
    EXPECT_EQ(told(), c.text);
    EXPECT_EQ(test::readFile(saveFile()), before) << "the old save, byte for byte";
    EXPECT_FALSE(std::filesystem::exists(platform::replacementTempPath(saveFile())));
    EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + profiles.GetSaveFileName("Ann") + "\" save failed!"));
    EXPECT_FALSE(game->GetDialogs().GetDialogConfirmSaveExit().IsShown());
    EXPECT_EQ(game->GetInvestigation().GetCurrentRoom(), office) << "play is not left";
    EXPECT_EQ(step(), CSpyMain::kSaveRefused) << "until the player has read it";
    clickIn("SaveRefused", "Ok");
    EXPECT_EQ(step(), CSpyMain::kInGameMenu);
    EXPECT_FALSE(game->GetDialogs().GetDialogSaveRefused().IsShown());
    EXPECT_TRUE(game->GetDialogs().GetDialogInGameMenu().IsShown());
    click("resume");
    EXPECT_EQ(step(), CSpyMain::kPlaying);
    EXPECT_EQ(office->GetState(), CRoomBase::kActive);
    EXPECT_TRUE(game->GetDialogs().GetGamePanel().IsShown());
  }
  leaveWithSave();
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom(), nullptr);
}

// The saves at the start of the next case and after the last one: the player is told, then
// goes on as she would have, the case played or the game finished.
TEST_F(SpyMainTwoCases, ASaveThatFailsAtTheStartOfACaseOrAtTheEndIsToldAndPlayGoesOn) {
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  test::FaultyFileWriter writer;
  writer.arm(test::FaultyFileWriter::Fault::ShortDisk, 1);
  platform::ScopedFileWriter scope(writer);
  game->NextInvestigation();
  ASSERT_TRUE(playUntil(CSpyMain::kSaveRefused));
  EXPECT_EQ(game->GetInvestigation().GetName(), "Sequel");
  EXPECT_TRUE(game->GetDialogs().GetDialogSaveRefused().IsShown());
  clickIn("SaveRefused", "Ok");
  EXPECT_EQ(step(), CSpyMain::kPlaying);
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetState(), CRoomBase::kActive);

  game->NextInvestigation();
  EXPECT_EQ(game->GetState(), CSpyMain::kSaveRefused);
  EXPECT_TRUE(game->GetDialogs().GetDialogSaveRefused().IsShown());
  EXPECT_EQ(savedCase(), "(unreadable)") << "no save was ever written";
  clickIn("SaveRefused", "GoOn");
  EXPECT_EQ(step(), CSpyMain::kGameFinished);
}

// After the last case a save that fails holds the game's end: Try again saves it once there is
// room (told again while there is none), Go on goes to the end without it; the save before
// (inside the last case) is then what the disk holds.
TEST_F(SpyMainTwoCases, TheGameIsFinishedOnlyOnceItsEndIsSavedOrThePlayerGoesOnWithout) {
  CDialogSaveRefused& refused = game->GetDialogs().GetDialogSaveRefused();
  for (const char* answer : {"TryAgain", "GoOn"}) {
    SCOPED_TRACE(answer);
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    game->NextInvestigation();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    ASSERT_EQ(savedCase(), "Sequel");
    const std::string inTheLastCase = test::readFile(saveFile());
    {
      test::FaultyFileWriter writer;
      writer.arm(test::FaultyFileWriter::Fault::ShortDisk, 1);
      platform::ScopedFileWriter scope(writer);
      game->NextInvestigation();
      EXPECT_EQ(game->GetState(), CSpyMain::kSaveRefused);
      EXPECT_TRUE(refused.IsShown());
      EXPECT_TRUE(part("SaveRefused", "TryAgain")->IsVisible(false));
      EXPECT_TRUE(part("SaveRefused", "GoOn")->IsVisible(false));
      EXPECT_FALSE(part("SaveRefused", "Ok")->IsVisible(false));
      EXPECT_EQ(step(), CSpyMain::kSaveRefused) << "until the player answers";
      clickIn("SaveRefused", "TryAgain");
      EXPECT_EQ(step(), CSpyMain::kSaveRefused) << "the disk still full";
      EXPECT_TRUE(refused.IsShown());
      EXPECT_EQ(test::readFile(saveFile()), inTheLastCase);
    }
    clickIn("SaveRefused", answer);
    EXPECT_EQ(step(), CSpyMain::kGameFinished);
    EXPECT_FALSE(refused.IsShown());
    if (std::string(answer) == "TryAgain") {
      EXPECT_EQ(savedCase(), "EndGame");
    } else {
      EXPECT_EQ(test::readFile(saveFile()), inTheLastCase);
    }
  }
}

// On a full disk the player is told how much room the save needs: all of it, as a save is
// written beside the one before and then takes its place. A notice she never read (the program
// killed while it stood) is told at the next start's Play, which goes on from the save before;
// one she read is not told again.
class SpyMainFullDisk : public CSpyMainTest {
protected:
  void SetUp() override {
    CSpyMainTest::SetUp();
    addTexts("save_refused = \"Not filed.\"\nsave_refused_disk_full = \"The disk is full: make room for %s.\"\n");
  }
};

TEST_F(SpyMainFullDisk, TheNoticeSaysHowMuchRoomTheSaveNeedsAndOneNotReadIsToldAtTheNextStart) {
  playAndLeaveWithSave();
  const std::string before = test::readFile(saveFile());
  for (const bool read : {false, true}) {
    SCOPED_TRACE(read ? "read" : "killed while it stood");
    startDriver();
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    game->GetDialogs().GetGamePanel().SetScore(40);
    {
      test::FaultyFileWriter writer;
      writer.arm(test::FaultyFileWriter::Fault::ShortDisk, 1);
      platform::ScopedFileWriter scope(writer);
      EXPECT_EQ(askToLeave(), CSpyMain::kSaveRefused);
      const std::u16string room = CDialogSaveRefused::RoomText(before.size());
      EXPECT_EQ(part("SaveRefused", "text")->GetText(), u"Not filed.\nThe disk is full: make room for " + room + u".");
      if (read) {
        clickIn("SaveRefused", "Ok");
        EXPECT_EQ(step(), CSpyMain::kInGameMenu);
      }
    }
    EXPECT_EQ(test::readFile(saveFile()), before);
    startDriver();
    game->ContinuePlay();
    if (!read) {
      ASSERT_NO_FATAL_FAILURE(expectTold(u"Not filed as the game ended."));
    }
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying)) << "nothing more told";
    EXPECT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
    EXPECT_EQ(game->GetDialogs().GetGamePanel().GetScore(), 0) << "as the save before left it";
  }
}

// ---- the window's close ----

// The case of the Office and its Desk, a close-up; the case's events as a row gives them.
class SpyMainClose : public SpyMainSaveFailure {
protected:
  void SetUp() override {
    SpyMainSaveFailure::SetUp();
    dir.write("GameData/_Investigations/Case/_rooms.list", "Office\nDesk\n");
    dir.write("GameData/_Locations/CloseUps/Desk/room.ini", "[Room]\nClass=RoomBase\nRoomSize=600 450\n");
    dir.write("GameData/_Locations/CloseUps/Desk/Images/_images.list", "");
    startDriver();
  }
  // The in-game menu opened from play.
  void openMenu() {
    click("Menu");
    step();
    ASSERT_TRUE(playUntil(CSpyMain::kInGameMenu));
    step();
  }
};

// Wherever she stands in a case (a room, a close-up on its way in, a dialog, the intro, the
// in-game menu and its windows), the window's close saves the game and the program may end;
// the next start's Play continues there, in play: what was in flight ended as its way on
// would (the dialog's Continue counted, the intro skipped), no event run again.
TEST_F(SpyMainClose, TheWindowsCloseSavesPlayWhereSheStandsAndTheNextStartContinuesIt) {
  const std::string noEvents;
  const std::string remark = "[EventForItem]\nEventName=Remark\nNPC_Image=nobody\nTextId=remark\nAddScore=10\n";
  const std::string intro = "[ShowIntro]\nEventName=Intro\nTitleId=title\nNameId=name\n";
  struct Row {
    const char* where;
    const std::string& events;
    std::function<void()> reach;
    std::int32_t stateThen; // the investigation's, as the close finds it
    const char* room;       // where the next start plays
    std::int32_t score;
  };
  const std::function<void()> nothing = [] {};
  // The in-game menu's button pressed: the driver in the state it leads to.
  const auto fromTheMenu = [this](const char* button, std::int32_t state) {
    return [this, button, state] {
      openMenu();
      click(button);
      EXPECT_EQ(step(), state);
    };
  };
  const Row rows[] = {
      {"the Office", noEvents, nothing, CInvestigation::kPlay, "Office", 0},
      {"the Desk appearing", noEvents, [this] { game->GetInvestigation().JumpToRoom("Desk", true); },
       CInvestigation::kCloseUpAppearing, "Desk", 0},
      {"an event's dialog", remark, nothing, CInvestigation::kEventForItemDialog, "Office", 10},
      {"the intro", intro, nothing, CInvestigation::kIntro, "Office", 0},
      {"the in-game menu", noEvents, [this] { openMenu(); }, CInvestigation::kInGameMenu, "Office", 0},
      {"the options", noEvents, fromTheMenu("options", CSpyMain::kOptions), CInvestigation::kInGameMenu, "Office", 0},
      {"the question before leaving", noEvents, fromTheMenu("exit", CSpyMain::kConfirmExit),
       CInvestigation::kInGameMenu, "Office", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    std::filesystem::remove(saveFile());
    dir.write("GameData/_Investigations/Case/_events.ini", row.events);
    startDriver();
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    row.reach();
    ASSERT_EQ(game->GetInvestigation().GetState(), row.stateThen);
    EXPECT_TRUE(game->CloseRequested());
    EXPECT_EQ(game->GetState(), CSpyMain::kClosed);
    ASSERT_TRUE(platform::isFile(saveFile()));

    startDriver();
    game->ContinuePlay();
    ASSERT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    step();
    CInvestigation& investigation = game->GetInvestigation();
    EXPECT_EQ(investigation.GetState(), CInvestigation::kPlay);
    ASSERT_NE(investigation.GetCurrentRoom(), nullptr);
    EXPECT_EQ(investigation.GetCurrentRoom()->GetName(), row.room);
    EXPECT_EQ(investigation.GetCurrentRoom()->GetState(), CRoomBase::kActive);
    EXPECT_EQ(game->GetDialogs().GetGamePanel().GetScore(), row.score);
    EXPECT_FALSE(game->GetDialogs().GetDialogEventForItem().IsShown());
    EXPECT_FALSE(game->GetDialogs().GetDialogInGameMenu().IsShown());
    EXPECT_FALSE(log.contains("CInvestigation::ExecuteEvent()")) << "an event ran again";
  }
}

// Where no case is played there is nothing to save: the close ends at once, and so it does
// with saves disabled.
TEST_F(SpyMainClose, WithoutACaseInPlayOrWithSavesDisabledTheCloseEndsAtOnce) {
  EXPECT_TRUE(game->CloseRequested());
  EXPECT_EQ(game->GetState(), CSpyMain::kBackToMenu);
  settings.disableSaves = true;
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  EXPECT_TRUE(game->CloseRequested());
  EXPECT_FALSE(platform::isFile(saveFile()));
  settings.disableSaves = false;
}

// A close whose save cannot be written is told as the in-game menu's Exit tells it, the save
// before kept byte for byte, and the window stays. A second close ends the program, the save
// tried once more (kept as it was on the disk still full, written where room was made); or
// Ok returns to the in-game menu, and a later close saves.
TEST_F(SpyMainClose, AFailedCloseSaveIsToldTheWindowStaysAndASecondCloseEnds) {
  playAndLeaveWithSave();
  enum Then { kClosedAgainOnTheFullDisk, kRoomMadeThenClosedAgain, kOk };
  for (const Then then : {kClosedAgainOnTheFullDisk, kRoomMadeThenClosedAgain, kOk}) {
    SCOPED_TRACE(then);
    const std::string before = test::readFile(saveFile());
    startDriver();
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    game->GetInvestigation().JumpToRoom("Desk", true);
    test::FaultyFileWriter writer;
    writer.arm(test::FaultyFileWriter::Fault::ShortDisk, 1);
    {
      platform::ScopedFileWriter scope(writer);
      EXPECT_FALSE(game->CloseRequested());
      EXPECT_EQ(game->GetState(), CSpyMain::kSaveRefused);
      EXPECT_TRUE(game->GetDialogs().GetDialogSaveRefused().IsShown());
      EXPECT_EQ(told(), u"Not filed.\nThe disk is full.");
      EXPECT_TRUE(part("SaveRefused", "Ok")->IsVisible(false));
      EXPECT_EQ(test::readFile(saveFile()), before);
      EXPECT_FALSE(std::filesystem::exists(platform::replacementTempPath(saveFile())));
      EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::kInGameMenu) << "held as the menu holds it";
      EXPECT_EQ(step(), CSpyMain::kSaveRefused) << "until the player has read it";
      if (then == kClosedAgainOnTheFullDisk) {
        EXPECT_TRUE(game->CloseRequested());
        EXPECT_EQ(test::readFile(saveFile()), before);
      }
      if (then == kOk)
        clickIn("SaveRefused", "Ok");
    }
    if (then == kClosedAgainOnTheFullDisk) {
      // The second close cut its notice short: the next start's Play tells her, then goes on
      // from the save before, in the Office.
      startDriver();
      game->ContinuePlay();
      ASSERT_NO_FATAL_FAILURE(expectTold(u"Not filed as the game ended."));
      EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Office");
      continue;
    }
    if (then == kRoomMadeThenClosedAgain) {
      EXPECT_TRUE(game->CloseRequested());
      EXPECT_NE(test::readFile(saveFile()), before);
    } else {
      EXPECT_EQ(step(), CSpyMain::kInGameMenu);
      step();
      EXPECT_FALSE(game->GetDialogs().GetDialogSaveRefused().IsShown());
      EXPECT_TRUE(game->GetDialogs().GetDialogInGameMenu().IsShown());
      // Room on the disk: the next close saves.
      EXPECT_TRUE(game->CloseRequested());
      EXPECT_EQ(game->GetState(), CSpyMain::kClosed);
    }
    // Saved at the Desk.
    startDriver();
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Desk");
  }
}

// A close while the case that follows a finished one loads waits for it to start: its start is
// saved, then the program may end. After the last case, a close tries the end's save again.
TEST_F(SpyMainTwoCases, ACloseWhileTheNextCaseLoadsEndsOnceItsStartIsSaved) {
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  game->NextInvestigation();
  EXPECT_FALSE(game->CloseRequested());
  EXPECT_TRUE(playUntil(CSpyMain::kClosed));
  EXPECT_EQ(game->GetInvestigation().GetName(), "Sequel");
  EXPECT_EQ(savedCase(), "Sequel");
  EXPECT_TRUE(game->CloseRequested()) << "closed already";

  // The last case over on a full disk: a close tries its end's save again; told again, the
  // window stays, and the close after ends, the disk still full. With room made, the close
  // saves the end.
  for (const bool roomMade : {false, true}) {
    SCOPED_TRACE(roomMade ? "room made" : "the disk still full");
    startDriver();
    game->ContinuePlay();
    if (roomMade) {
      // The end was not saved and the last close cut its notice short: the next start's Play
      // says so, then goes on in the last case.
      ASSERT_NO_FATAL_FAILURE(expectTold(u"Not filed as the game ended."));
    }
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
    ASSERT_EQ(game->GetInvestigation().GetName(), "Sequel");
    test::FaultyFileWriter writer;
    writer.arm(test::FaultyFileWriter::Fault::ShortDisk, 1);
    {
      platform::ScopedFileWriter scope(writer);
      game->NextInvestigation();
      ASSERT_EQ(game->GetState(), CSpyMain::kSaveRefused);
      if (!roomMade) {
        EXPECT_FALSE(game->CloseRequested());
        EXPECT_TRUE(game->GetDialogs().GetDialogSaveRefused().IsShown());
        EXPECT_TRUE(game->CloseRequested());
        EXPECT_EQ(savedCase(), "Sequel");
        continue;
      }
    }
    EXPECT_TRUE(game->CloseRequested());
    EXPECT_EQ(savedCase(), "EndGame");
  }
}

// ---- dialogs missing from the script ----

// A script that lacks windows of the in-game menu and its question: Save and exit still works.
// Each test starts in play.
class SpyMainWithoutWindows : public CSpyMainTest {
protected:
  void SetUp() override {
    CSpyMainTest::SetUp();
    game->ContinuePlay();
    ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  }
  std::string dialogsScript() const override { return test::WithoutWindows(test::kGameDialogsScript, leftOut()); }
  virtual std::vector<std::string> leftOut() const = 0;
  // The panel's Menu pressed in play.
  std::int32_t pressMenu() {
    click("Menu");
    step();
    return step();
  }
};

class SpyMainWithoutQuestion : public SpyMainWithoutWindows {
  std::vector<std::string> leftOut() const override { return {"ConfirmSaveExit"}; }
};

TEST_F(SpyMainWithoutQuestion, ExitSavesAndLeavesAtOnce) {
  EXPECT_EQ(pressMenu(), CSpyMain::kInGameMenu);
  click("exit");
  EXPECT_EQ(step(), CSpyMain::kConfirmExit);
  EXPECT_EQ(step(), CSpyMain::kBackToMenu);
  EXPECT_TRUE(platform::isFile(saveFile()));
}

class SpyMainWithoutMenu : public SpyMainWithoutWindows {
  std::vector<std::string> leftOut() const override { return {"InGameMenu"}; }
};

TEST_F(SpyMainWithoutMenu, MenuAsksTheQuestionWhoseNoReturnsToPlay) {
  EXPECT_EQ(pressMenu(), CSpyMain::kConfirmExit);
  step();
  ASSERT_TRUE(game->GetDialogs().GetDialogConfirmSaveExit().IsShown());
  click("btn_no");
  EXPECT_EQ(step(), CSpyMain::kPlaying);
  EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::kPlay);
  EXPECT_EQ(pressMenu(), CSpyMain::kConfirmExit);
  step();
  click("btn_yes");
  EXPECT_EQ(step(), CSpyMain::kBackToMenu);
  EXPECT_TRUE(platform::isFile(saveFile()));
}

class SpyMainWithoutMenuOrQuestion : public SpyMainWithoutWindows {
  std::vector<std::string> leftOut() const override { return {"InGameMenu", "ConfirmSaveExit"}; }
};

TEST_F(SpyMainWithoutMenuOrQuestion, MenuSavesAndLeavesAtOnce) {
  click("Menu");
  ASSERT_TRUE(playUntil(CSpyMain::kBackToMenu));
  EXPECT_TRUE(platform::isFile(saveFile()));
}

} // namespace

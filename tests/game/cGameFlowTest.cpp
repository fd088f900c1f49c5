// The screen flow with the stand-in game driver: the loading states, the way to the main menu
// (profile dialog, FastStart), the main menu's results, help, options, the credits and the
// driver's end states.
#include "game/cGameFlow.h"
#include "MenuFixture.h"
#include "game/ProfilesManager.h"
#include "gui/Slider.h"
#include "game/SplashManager.h"
#include "kernel/aDeferredDecoding.h"
#include "kernel/aSound.h"
#include "platform/AtomicFile.h"
#include "platform/KeyCodes.h"
#include "support/FaultyFileWriter.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The game's panel with its Menu, the in-game menu and the question before leaving, beside
// the main menu's windows.
const char* const kGameWindows = R"(
window SpyGameInterface
{
  AreaRect 0 0 179 768
  Visible 0
  imagebutton Menu
  {
    AreaRect 90 710 80 54
  }
}
window InGameMenu
{
  AreaRect 300 200 400 400
  Visible 0
  imagebutton resume
  {
    AreaRect 50 20 300 50
  }
  imagebutton options
  {
    AreaRect 50 100 300 50
  }
  imagebutton help
  {
    AreaRect 50 260 300 50
  }
  imagebutton exit
  {
    AreaRect 50 180 300 50
  }
}
window ConfirmSaveExit
{
  AreaRect 300 300 400 200
  Visible 0
  imagebutton btn_yes
  {
    AreaRect 40 140 100 40
  }
}
)";

class Flow : public test::MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    dir.write("GameData/Language/English/GUI/index.agui", std::string(test::kMenuScript) + kGameWindows);
    saveFilePrefix() = "Tessaro";
    profiles.SetFolders(dir.str(), dir.str());
    dir.write("GameData/_Investigations/_investigations.list", "Harbour\nLibrary\n");
    // Cases of one empty room, played by one personage.
    for (const char* name : {"Harbour", "Library"}) {
      dir.write(std::string("GameData/_Investigations/") + name + "/_investigation.ini",
                "[Main]\nStartRoom=Dock\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
      dir.write(std::string("GameData/_Investigations/") + name + "/_rooms.list", "Dock\n");
    }
    dir.write("GameData/_Locations/Rooms/Dock/room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
    dir.write("GameData/_Locations/Rooms/Dock/Images/_images.list", "");
    flow = std::make_unique<cGameFlow>();
  }
  void TearDown() override {
    flow.reset();
    saveFilePrefix().clear();
    MenuFixture::TearDown();
  }

  // One frame as the application runs it: input, update, render.
  std::int32_t frame(float dt = 0.04f) {
    readInput();
    const std::int32_t state = flow->Update(dt);
    EXPECT_TRUE(graphics->beginScene());
    flow->Render();
    graphics->endScene();
    return state;
  }
  // Frames until the flow leaves the loading states; false when it never does.
  bool loadToMenu() {
    for (int i = 0; i < 200; ++i)
      if (frame() > cGameFlow::kLoaded)
        return true;
    return false;
  }
  void startWithProfile() {
    profiles.CreateProfile("Ann");
    currentProfile() = profiles.GetProfiles().front();
    // The personages' help page would hold play until its dialog answers.
    currentProfile().showTips = false;
    flow->Start(&profiles);
  }
  // Reaches the main menu with a profile.
  void reachMainMenu() {
    startWithProfile();
    ASSERT_TRUE(loadToMenu());
    ASSERT_EQ(flow->GetState(), cGameFlow::kMainMenu);
  }
  std::string currentTrack() {
    std::string list;
    return resources->GetMusicManager().GetCurrentTrack(list);
  }
  std::int32_t trackState(const char* name) {
    aMusicManager& music = resources->GetMusicManager();
    return music.GetTrackState(music.FindTrack(name, ""));
  }
  // The current track on the frame the load completes, and on the main menu's first frame.
  std::pair<std::string, std::string> tracksAroundTheMenu() {
    startWithProfile();
    std::int32_t state = cGameFlow::kCreated;
    for (int i = 0; i < 200 && state != cGameFlow::kLoaded; ++i)
      state = frame();
    EXPECT_EQ(state, cGameFlow::kLoaded);
    const std::string loaded = currentTrack();
    EXPECT_EQ(frame(), cGameFlow::kMainMenu);
    return {loaded, currentTrack()};
  }
  CDialogMainMenu& mainMenu() { return flow->GetMenus().GetMainMenu(); }
  // Frames until the game driver plays the investigation it loaded; false when it never does.
  bool playUntilPlaying() {
    for (int i = 0; i < 50; ++i) {
      if (flow->GetGame().GetState() == CSpyMain::kPlaying)
        return true;
      frame();
    }
    return false;
  }
  // In play, the panel's Menu, then the in-game menu's button of that name, each given two
  // frames.
  void chooseInGameMenu(const char* button) {
    fire(widget("SpyGameInterface")->FindChild("Menu", true), GUI::Widget::EventClick);
    frame();
    frame();
    fire(widget("InGameMenu")->FindChild(button, true), GUI::Widget::EventClick);
    frame();
    frame();
  }
  // The panel's Menu, the in-game menu's exit and its Yes: the game is saved and the main
  // menu comes back.
  void leaveWithSave() {
    ASSERT_TRUE(playUntilPlaying());
    chooseInGameMenu("exit");
    fire(widget("ConfirmSaveExit")->FindChild("btn_yes", true), GUI::Widget::EventClick);
    ASSERT_EQ(frame(), cGameFlow::kMainMenu);
  }
  // The last frame's pixel, as drawn into the game-size target.
  std::uint32_t pixelAt(int x, int y) {
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(graphics->getDevice()->readTarget(pixels));
    return pixels.at(static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)) & 0xFFFFFFu;
  }
  // The menu's help result, which no button of the menu gives, comes from "Welcome".
  void openHelp() {
    ASSERT_TRUE(mainMenu().BindResult(widget("Welcome"), GUI::Widget::EventClick, CDialogMainMenu::kHelp));
    click("Welcome");
    ASSERT_EQ(frame(), cGameFlow::kHelp);
  }
  static float effectsVolume() {
    auto* group = aSound::GetMainChannelsGroup(CDialogOptions::kEffectsGroup);
    return group ? group->GetVolume() : -1.f;
  }

  ProfilesManager profiles;
  std::unique_ptr<cGameFlow> flow;
};

TEST_F(Flow, WithoutSplashesTheLoadingScreenComesFirstAndTheMainMenuFollowsWithItsMusic) {
  startWithProfile();
  EXPECT_EQ(flow->GetState(), cGameFlow::kNoSplash);
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kInitialised);
  EXPECT_EQ(frame(), cGameFlow::kBuildLoadLists);
  EXPECT_EQ(flow->GetLoader().GetState(), CResLoader::kShown);
  EXPECT_EQ(frame(), cGameFlow::kLoading);
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kDataListsRead);
  EXPECT_EQ(flow->GetGame().GetInvestigations(), (std::vector<std::string>{"Harbour", "Library"}));
  ASSERT_TRUE(loadToMenu());

  EXPECT_EQ(flow->GetState(), cGameFlow::kMainMenu);
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kBackToMenu) << "ready for play";
  EXPECT_TRUE(mainMenu().IsShown());
  EXPECT_FALSE(widget("OptionsMenu")->IsVisible(true));
  EXPECT_EQ(widget("UserName")->GetText(), u"Ann");
  EXPECT_EQ(currentTrack(), cGameFlow::kMenuTrack);
  EXPECT_TRUE(resources->GetImageManager().HasImage(cGameFlow::kHelpImage, ""));
  EXPECT_TRUE(resources->GetSoundManager().IsSoundExist(CDialogOptions::kTestSound, ""));
  EXPECT_EQ(frame(), cGameFlow::kMainMenu) << "the menu waits for a choice";
}

// As the program starts: the first screens' pictures are decoded while the window is made,
// the loads take them, and what none took goes once the menu is up.
TEST_F(Flow, TheFirstScreensPicturesAndSoundsMadeReadyBeforehandAreTakenByTheLoadsAndTheRestDropped) {
  cGameFlow::PrefetchFirstScreens(true);
  ASSERT_GT(aImage::prefetchedCount(), 0u);
  ASSERT_GT(aSound::prefetchedCount(), 0u);
  log.clear();
  reachMainMenu();
  EXPECT_EQ(aImage::prefetchedCount(), 0u);
  EXPECT_EQ(aSound::prefetchedCount(), 0u);
  EXPECT_FALSE(log.contains("load failed"));
  EXPECT_EQ(currentTrack(), cGameFlow::kMenuTrack);
  const aImage* help = resources->GetImageManager().GetImage(cGameFlow::kHelpImage, "");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->getWidth(), 16);
}

// The help picture and the volume test sound are loaded for the menu but neither shown nor
// played by it: the menu comes up without decoding them.
std::vector<std::pair<aDeferredDecoding::Kind, std::string>> notShownByTheMenu(const test::TempDir& dir) {
  using Kind = aDeferredDecoding::Kind;
  return {{Kind::Picture, dir.str() + "GameData/Images/Help_screen.bmp"},
          {Kind::Sound, dir.str() + "GameData/Sounds/test_volume.wav"}};
}

TEST_F(Flow, WhatTheMenuDoesNotShowIsDecodedInItsIdleFramesOneAFrame) {
  reachMainMenu();
  EXPECT_FALSE(aDeferredDecoding::isDeferring()) << "what loads from now on is decoded as it loads";
  EXPECT_EQ(aDeferredDecoding::waiting(), notShownByTheMenu(dir));
  const aImage* help = resources->GetImageManager().GetImage(cGameFlow::kHelpImage, "");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->getWidth(), 16) << "sized without decoding";
  EXPECT_TRUE(help->getData()->isDeferred());
  frame();
  EXPECT_EQ(aDeferredDecoding::waiting().size(), 1u);
  EXPECT_FALSE(help->getData()->isDeferred());
  frame();
  EXPECT_TRUE(aDeferredDecoding::empty());
}

TEST_F(Flow, PlayChosenAtOnceHasItsLoadingScreenDecodeWhatTheMenuLeftBeforeTheCase) {
  reachMainMenu();
  ASSERT_EQ(aDeferredDecoding::waiting(), notShownByTheMenu(dir));
  click("Play");
  frame(); // the menu's frame decodes one, and Play is taken
  while (flow->GetGame().GetState() != CSpyMain::kLoading)
    ASSERT_EQ(frame(), cGameFlow::kInGame);
  EXPECT_EQ(aDeferredDecoding::waiting().size(), 1u);
  frame();
  EXPECT_TRUE(aDeferredDecoding::empty()) << "decoded by the first loading step";
  EXPECT_TRUE(playUntilPlaying());
}

TEST_F(Flow, EndedSplashScreensHandOverToTheLoadingScreen) {
  settings.splashScrEnabled = true; // the program folder has no splash settings: none to show
  profiles.CreateProfile("Ann");
  currentProfile() = profiles.GetProfiles().front();
  currentProfile().soundVolume = 0.3f;
  flow->Start(&profiles);
  EXPECT_EQ(flow->GetState(), cGameFlow::kSplash);
  ASSERT_NE(flow->GetSplash(), nullptr);
  EXPECT_FLOAT_EQ(flow->GetSplash()->GetVolume(), 0.3f) << "the splashes sound at the effects volume";
  EXPECT_EQ(frame(), cGameFlow::kBuildLoadLists);
  EXPECT_EQ(flow->GetSplash(), nullptr) << "released once ended";
  EXPECT_EQ(flow->GetLoader().GetState(), CResLoader::kShown);
}

TEST_F(Flow, WithoutAProfileTheNewProfilePanelOpensOverTheMenuWithoutTheWelcome) {
  flow->Start(&profiles);
  ASSERT_TRUE(loadToMenu());
  EXPECT_EQ(flow->GetState(), cGameFlow::kProfiles);
  EXPECT_EQ(profiles.GetDialogState(), 1);
  EXPECT_TRUE(widget("new_profile_area")->IsVisible(true));
  EXPECT_FALSE(widget("Welcome")->IsVisible(true));
  EXPECT_EQ(frame(), cGameFlow::kProfiles);

  widget("name")->SetText(u"Bea");
  fire(widget("create_new_profile")->FindChild("btn_ok", true), GUI::Widget::EventClick);
  EXPECT_EQ(frame(), cGameFlow::kMainMenu);
  EXPECT_TRUE(widget("Welcome")->IsVisible(true));
  EXPECT_EQ(widget("UserName")->GetText(), u"Bea");
  EXPECT_EQ(widget("WelcomeText")->GetText(), u"Welcome,") << "nothing to come back to yet";
}

// A profile is welcomed back once it has a game saved: when it comes back from play, and at the
// next start.
TEST_F(Flow, TheMenuWelcomesBackAProfileWithAGameSaved) {
  reachMainMenu();
  EXPECT_EQ(widget("WelcomeText")->GetText(), u"Welcome,");
  click("Play");
  ASSERT_EQ(frame(), cGameFlow::kInGame);
  leaveWithSave();
  EXPECT_EQ(widget("WelcomeText")->GetText(), u"Welcome back,");

  flow = std::make_unique<cGameFlow>();
  flow->Start(&profiles);
  ASSERT_TRUE(loadToMenu());
  ASSERT_EQ(flow->GetState(), cGameFlow::kMainMenu);
  EXPECT_EQ(widget("WelcomeText")->GetText(), u"Welcome back,");
}

TEST_F(Flow, FastStartPlaysAtOnceAndTheGameReturnsToTheMenuOnlyOnce) {
  settings.fastStart = true;
  startWithProfile();
  ASSERT_TRUE(loadToMenu());
  EXPECT_EQ(flow->GetState(), cGameFlow::kInGame);
  EXPECT_FALSE(mainMenu().IsShown());
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kStartInvestigation);
  EXPECT_EQ(flow->GetGame().GetCurrentInvestigation(), "Harbour");
  EXPECT_EQ(frame(), cGameFlow::kInGame);

  // Leaving the game saves it; the first arrival is over, so the menu stays.
  leaveWithSave();
  EXPECT_TRUE(mainMenu().IsShown());
  EXPECT_EQ(frame(), cGameFlow::kMainMenu);
}

TEST_F(Flow, PlayContinuesTheSavedInvestigationAndAnUnknownOneTheEndOrDisabledSavesStartTheFirst) {
  reachMainMenu();
  // A save of the second investigation, written by a driver of its own.
  {
    CSpyMain driver;
    driver.SetProfiles(&profiles);
    driver.Init(nullptr);
    driver.LoadGameData();
    driver.AfterResourcesLoaded();
    driver.ResetGlobalRooms();
    ASSERT_EQ(driver.GetState(), CSpyMain::kBackToMenu);
  }
  SaveLoadSystem writer;
  struct Saved : SaveLoadEntity {
    explicit Saved(std::string name) : SaveLoadEntity("<SpyMain>"), investigation(std::move(name)) {}
    void LoadSelf(SaveLoadSystem&, SaveReader&) override {}
    void SaveSelf(SaveLoadSystem&, SaveWriter& out) override {
      out.writeString(investigation);
      out.writeInt32(0); // the score and the hints the investigation started with
      out.writeInt32(0);
    }
    std::string investigation;
  };
  struct Case {
    std::string saved;
    bool savesDisabled;
    std::string expected;
  };
  for (const auto& [saved, savesDisabled, expected] :
       {Case{"Library", false, "Library"}, Case{"Atlantis", false, "Harbour"}, Case{"Library", true, "Harbour"},
        Case{"EndGame", false, "Harbour"}}) {
    settings.disableSaves = savesDisabled; // then the save is neither read nor written
    Saved record(saved);
    writer.BeginSave(profiles.GetSaveFileName("Ann"), CSpyMain::kSaveVersion);
    writer.SaveEntity(record);
    ASSERT_TRUE(writer.Close());
    log.clear();
    click("Play");
    EXPECT_EQ(frame(), cGameFlow::kInGame) << saved;
    EXPECT_TRUE(gui->IsCustomCursorEnabled());
    EXPECT_EQ(flow->GetGame().GetCurrentInvestigation(), expected) << saved << savesDisabled;
    // A save of the finished game starts a new one without a word.
    EXPECT_EQ(log.contains("CSpyMain::ContinuePlay(). Investigation '" + saved + "' not found!"), saved == "Atlantis");
    leaveWithSave();
  }
}

TEST_F(Flow, AnUnreadableSaveIsKeptBesideBeforeTheGameSavesOverIt) {
  reachMainMenu();
  const std::string save = dir.str() + "Tessaro_Ann.save";
  // A save of another version, a damaged one, and one whose driver record is cut after the
  // investigation's name (the score and hints it started with are missing).
  struct Saved : SaveLoadEntity {
    Saved() : SaveLoadEntity("<SpyMain>") {}
    void LoadSelf(SaveLoadSystem&, SaveReader&) override {}
    void SaveSelf(SaveLoadSystem&, SaveWriter& out) override { out.writeString("Library"); }
  } record;
  std::vector<std::string> unreadable;
  for (const std::int32_t version : {CSpyMain::kSaveVersion + 1, CSpyMain::kSaveVersion}) {
    SaveLoadSystem writer;
    writer.BeginSave(profiles.GetSaveFileName("Ann"), version);
    writer.SaveEntity(record);
    ASSERT_TRUE(writer.Close());
    unreadable.push_back(test::readFile(save));
  }
  unreadable.insert(unreadable.begin() + 1, "not a save");
  for (const std::string& content : unreadable) {
    dir.write("Tessaro_Ann.save", content);
    log.clear();
    click("Play");
    ASSERT_EQ(frame(), cGameFlow::kInGame);
    EXPECT_EQ(flow->GetGame().GetCurrentInvestigation(), "Harbour");
    // Leaving the game saves it anew; the unreadable save is still there beside it.
    leaveWithSave();
    EXPECT_TRUE(log.contains("CSpyMain: unreadable save file \"" + save + "\" kept as \"" + save + ".old"));
    SaveLoadSystem reader;
    EXPECT_TRUE(reader.BeginLoad(profiles.GetSaveFileName("Ann"), CSpyMain::kSaveVersion));
    reader.Close();
    std::filesystem::rename(save, save + ".new"); // so the next round starts from its own file
  }
  // Earlier copies are never replaced: the first went to ".old", the next to ".old2" ...
  EXPECT_EQ(test::readFile(save + ".old"), unreadable[0]);
  EXPECT_EQ(test::readFile(save + ".old2"), unreadable[1]);
  EXPECT_EQ(test::readFile(save + ".old3"), unreadable[2]);
  // A readable save is never moved.
  std::filesystem::rename(save + ".new", save);
  click("Play");
  ASSERT_EQ(frame(), cGameFlow::kInGame);
  EXPECT_TRUE(platform::isFile(save));
  EXPECT_FALSE(platform::isFile(save + ".old4"));
}

// The window's close ends at once where no case is played; in play the game is saved first,
// and a close while the next case loads quits once that case has started, saved.
TEST_F(Flow, TheWindowsCloseSavesPlayFirstAndWaitsForTheNextCaseToStart) {
  reachMainMenu();
  const std::string save = dir.str() + "Tessaro_Ann.save";
  EXPECT_TRUE(flow->OnCloseRequest());
  EXPECT_FALSE(platform::isFile(save));
  click("Play");
  ASSERT_EQ(frame(), cGameFlow::kInGame);
  ASSERT_TRUE(playUntilPlaying());
  EXPECT_TRUE(flow->OnCloseRequest());
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kClosed);
  EXPECT_TRUE(platform::isFile(save));

  flow->GetGame().NextInvestigation();
  EXPECT_FALSE(flow->OnCloseRequest());
  std::int32_t state = cGameFlow::kInGame;
  for (int i = 0; i < 50 && state == cGameFlow::kInGame; ++i)
    state = frame();
  EXPECT_EQ(state, cGameFlow::kQuit);
  EXPECT_EQ(flow->GetGame().GetInvestigation().GetName(), "Library");
  EXPECT_TRUE(flow->OnCloseRequest());
}

TEST_F(Flow, WithSavesDisabledLeavingWritesNothing) {
  settings.disableSaves = true;
  reachMainMenu();
  click("Play");
  ASSERT_EQ(frame(), cGameFlow::kInGame);
  leaveWithSave();
  EXPECT_FALSE(platform::isFile(dir.str() + "Tessaro_Ann.save"));
  settings.disableSaves = false;
  click("Play");
  ASSERT_EQ(frame(), cGameFlow::kInGame);
  leaveWithSave();
  EXPECT_TRUE(platform::isFile(dir.str() + "Tessaro_Ann.save"));
}

TEST_F(Flow, WithoutInvestigationsTheGameIsFinishedAndTheCreditsStartWithTheirMusic) {
  dir.write("GameData/_Investigations/_investigations.list", "");
  reachMainMenu();
  click("Play");
  EXPECT_EQ(frame(), cGameFlow::kInGame);
  EXPECT_EQ(frame(), cGameFlow::kCredits);
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kGameFinished);
  EXPECT_EQ(currentTrack(), cGameFlow::kCreditsTrack);
  EXPECT_TRUE(mainMenu().IsShown()) << "the credits play over the menu's background";
  EXPECT_FALSE(widget("Play")->IsVisible(true));
  // No credits script: they end by themselves at once, and the menu comes back with its music
  // (this driver plays no music of its own, so the menu's track never stopped).
  EXPECT_EQ(frame(), cGameFlow::kMainMenu);
  EXPECT_LE(trackState(cGameFlow::kCreditsTrack), aMusicManager::kFadingToStop) << "stopping";
  EXPECT_GE(trackState(cGameFlow::kMenuTrack), aMusicManager::kPlaying);
  EXPECT_TRUE(widget("Play")->IsVisible(true));
  EXPECT_EQ(widget("WelcomeText")->GetText(), u"Welcome back,") << "the game's end was saved";
}

// A case with a track of its own plays it in its rooms; leaving it for the menu brings the
// menu's track back.
TEST_F(Flow, ACasePlaysItsOwnTrackAndTheMenusComesBackWithTheMenu) {
  writeSound("GameData/Music/harbour_theme.wav", 22050);
  dir.write("GameData/Music/playlist.txt", "warning_vozi.wav\nmy_clue.wav\nharbour_theme.wav\n");
  dir.write("GameData/_Investigations/Harbour/_investigation.ini",
            "[Main]\nStartRoom=Dock\nMusic=harbour_theme\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
  reachMainMenu();
  EXPECT_EQ(currentTrack(), cGameFlow::kMenuTrack);
  click("Play");
  ASSERT_TRUE(playUntilPlaying());
  EXPECT_EQ(currentTrack(), "harbour_theme");
  EXPECT_GE(trackState("harbour_theme"), aMusicManager::kPlaying);
  EXPECT_LE(trackState(cGameFlow::kMenuTrack), aMusicManager::kFadingToStop) << "the menu's track goes";
  EXPECT_TRUE(log.contains("CInvestigation: music 'harbour_theme' plays"));
  leaveWithSave();
  EXPECT_EQ(currentTrack(), cGameFlow::kMenuTrack);
  EXPECT_GE(trackState(cGameFlow::kMenuTrack), aMusicManager::kPlaying);
  EXPECT_LE(trackState("harbour_theme"), aMusicManager::kFadingToStop);
}

TEST_F(Flow, TheMenuMusicStartsWhileLoading) {
  EXPECT_EQ(tracksAroundTheMenu(), (std::pair<std::string, std::string>{cGameFlow::kMenuTrack, cGameFlow::kMenuTrack}));
}

TEST_F(Flow, AMissingMenuTrackOnlySilencesTheMenu) {
  dir.write("GameData/Music/playlist.txt", "my_clue.wav\n");
  EXPECT_EQ(tracksAroundTheMenu(), (std::pair<std::string, std::string>{"", ""}));
  EXPECT_EQ(flow->GetState(), cGameFlow::kMainMenu);
}

TEST_F(Flow, CreditsRunUntilALeftButtonReleaseThenTheMenuMusicStartsAgain) {
  // One picture that stays for a long while.
  dir.write("GameData/Language/English/credits.ini",
            "[Trajectory]\nClass=Position\nName=still\nPosition=512 384\nFadeUpTime=0.1\nFadeDnTime=0.1\n"
            "PeriodShow=100\nPeriodAfterDn=0\n\n[Main]\nTrajectory=still\nImage=Help_screen\n");
  reachMainMenu();
  ASSERT_NE(flow->GetCredits(), nullptr);
  click("Credits");
  EXPECT_EQ(frame(), cGameFlow::kCredits);
  EXPECT_EQ(currentTrack(), cGameFlow::kCreditsTrack);
  EXPECT_FALSE(widget("Play")->IsVisible(true));
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(frame(), cGameFlow::kCredits);
  pressLeftButton();
  EXPECT_EQ(frame(), cGameFlow::kCredits);
  releaseLeftButton();
  EXPECT_EQ(frame(), cGameFlow::kMainMenu);
  EXPECT_EQ(currentTrack(), cGameFlow::kMenuTrack);
  EXPECT_TRUE(widget("Play")->IsVisible(true));
  EXPECT_TRUE(mainMenu().IsShown());
}

// Each button of the main menu, from a freshly loaded menu.
struct MenuCase {
  const char* button;
  std::int32_t next;
};

class MenuResults : public Flow, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuResults, TakeTheFlowToTheirScreen) {
  reachMainMenu();
  if (std::string(GetParam().button) == "Help") { // no button of the menu gives help
    ASSERT_TRUE(mainMenu().BindResult(widget("Welcome"), GUI::Widget::EventClick, CDialogMainMenu::kHelp));
  }
  click(GetParam().button == std::string("Help") ? "Welcome" : GetParam().button);
  EXPECT_EQ(frame(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Flow, MenuResults,
                         ::testing::Values(MenuCase{"Play", cGameFlow::kInGame},
                                           MenuCase{"Options", cGameFlow::kOptions}, MenuCase{"Help", cGameFlow::kHelp},
                                           MenuCase{"Credits", cGameFlow::kCredits}, MenuCase{"Exit", cGameFlow::kQuit},
                                           MenuCase{"ChangeProfile", cGameFlow::kProfiles}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(Flow, ExitUnloadsTheGameAndQuits) {
  reachMainMenu();
  click("Exit");
  EXPECT_EQ(frame(), cGameFlow::kQuit);
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kInitialised);
  EXPECT_TRUE(flow->GetGame().GetInvestigations().empty());
  EXPECT_EQ(frame(), cGameFlow::kQuit);
}

TEST_F(Flow, OptionsReturnToTheMenuOnCancelAndOnApply) {
  reachMainMenu();
  for (const char* button : {"btn_cancel", "btn_apply"}) {
    click("Options");
    EXPECT_EQ(frame(), cGameFlow::kOptions);
    EXPECT_EQ(frame(), cGameFlow::kOptions);
    EXPECT_TRUE(flow->GetMenus().GetOptions().IsShown()) << "shown by the options screen's first frame";
    fire(widget("OptionsMenu")->FindChild(button, true), GUI::Widget::EventClick);
    EXPECT_EQ(frame(), cGameFlow::kMainMenu) << button;
    EXPECT_FALSE(flow->GetMenus().GetOptions().IsShown()) << button;
    EXPECT_EQ(frame(), cGameFlow::kMainMenu) << button << ": the options result was read once";
  }
}

TEST_F(Flow, TheHelpScreenEndsOnALeftButtonReleaseNotOnAKey) {
  graphics->setClearColor(0xFF00FF00);
  reachMainMenu();
  openHelp();
  EXPECT_EQ(pixelAt(0, 0), 0x808080u) << "the help picture from the top-left corner";
  EXPECT_EQ(pixelAt(15, 15), 0x808080u);
  EXPECT_EQ(pixelAt(16, 16), 0x00FF00u) << "and nothing else";
  source.setKey(platform::KEY_SPACE, true);
  EXPECT_EQ(frame(), cGameFlow::kHelp);
  source.setKey(platform::KEY_SPACE, false);
  EXPECT_EQ(frame(), cGameFlow::kHelp);
  pressLeftButton();
  EXPECT_EQ(frame(), cGameFlow::kHelp) << "pressing is not enough";
  releaseLeftButton();
  EXPECT_EQ(frame(), cGameFlow::kMainMenu);
}

TEST_F(Flow, AMissingHelpPictureIsLoggedAndTheHelpScreenStillEnds) {
  dir.write("GameData/Images/_images.list", "");
  graphics->setClearColor(0xFF00FF00);
  reachMainMenu();
  log.clear();
  openHelp();
  EXPECT_TRUE(log.contains("aImageManager. Cannot find image: Help_screen"));
  EXPECT_EQ(pixelAt(0, 0), 0x00FF00u);
  pressLeftButton();
  frame();
  releaseLeftButton();
  EXPECT_EQ(frame(), cGameFlow::kMainMenu);
}

TEST_F(Flow, WithoutTheOptionsWindowTheMenuStaysInCharge) {
  std::string script = test::kMenuScript;
  const std::size_t from = script.find("window OptionsMenu"), to = script.find("window FadeProfileList");
  ASSERT_LT(from, to);
  script.erase(from, to - from);
  dir.write("GameData/Language/English/GUI/index.agui", script);
  reachMainMenu();
  EXPECT_TRUE(log.contains("\"OptionsMenu\" not found"));
  click("Options");
  EXPECT_EQ(frame(), cGameFlow::kOptions);
  EXPECT_EQ(frame(), cGameFlow::kMainMenu) << "the options cannot show, so they cannot be closed either";
  click("Exit");
  EXPECT_EQ(frame(), cGameFlow::kQuit);
}

TEST_F(Flow, ChangingTheProfileShowsItsNameAndSettingsBackInTheMenu) {
  reachMainMenu();
  // The stored profile holds another effects volume than the one heard now.
  currentProfile().soundVolume = 0.25f;
  profiles.Save();
  ASSERT_FLOAT_EQ(effectsVolume(), 1.f);
  click("ChangeProfile");
  EXPECT_EQ(frame(), cGameFlow::kProfiles);
  EXPECT_EQ(profiles.GetDialogState(), 2);
  click("close");
  EXPECT_EQ(frame(), cGameFlow::kMainMenu);
  EXPECT_EQ(widget("UserName")->GetText(), u"Ann");
  EXPECT_FLOAT_EQ(effectsVolume(), 0.25f) << "the profile's settings are live again";
}

// ---- a profile file that cannot be written ----

class ProfilesRefusal : public Flow {
protected:
  using Fault = test::FaultyFileWriter::Fault;

  void SetUp() override {
    Flow::SetUp();
    dir.write("GameData/Language/English/Text/Refusals.txt",
              "\xEF\xBB\xBFprofiles_refused = \"Roster not filed.\"\n"
              "profiles_refused_disk_full = \"The disk is full.\"\n"
              "profiles_refused_not_allowed = \"Not yours to write.\"\n"
              "profiles_refused_read_only = \"A read-only disk.\"\n"
              "profiles_set_aside = \"Roster unread: kept as %s in %s.\"\n");
    resources->GetTextTable().addFile("language:Text/Refusals.txt");
  }
  GUI::Widget* refusal() const { return widget("ProfilesRefused"); }
  // A first start without a profile file, up to the new-profile panel, "Bea" typed in it.
  void firstStartAtTheNewProfilePanel() {
    std::filesystem::remove(profiles.GetProfilesFileName());
    profiles.Load();
    flow = std::make_unique<cGameFlow>();
    flow->Start(&profiles);
    ASSERT_TRUE(loadToMenu());
    ASSERT_EQ(flow->GetState(), cGameFlow::kProfiles);
    widget("name")->SetText(u"Bea");
  }
  std::u16string told() const { return refusal()->FindChild("text", true)->GetText(); }
  // What a click at the middle of the dialog's Ok lands on: the Ok when the dialog stands over
  // everything the player sees.
  GUI::Widget* underOk() const {
    const aRect ok = refusal()->FindChild("Ok", true)->GetAbsoluteRect();
    return gui->GetRoot()->GetWidgetAt(ok.x + ok.width / 2, ok.y + ok.height / 2, true, false);
  }
  std::vector<std::string> storedNames() {
    ProfilesManager reader;
    reader.SetFolders(dir.str(), dir.str());
    const Profile keep = currentProfile();
    reader.Load();
    currentProfile() = keep;
    std::vector<std::string> result;
    for (const Profile& profile : reader.GetProfiles())
      result.push_back(profile.name);
    return result;
  }
};

// The first start's new profile, signed on a folder that refuses the profile file: the menu
// welcomes her, and the dialog over it says the roster was not filed and why. Ok, and the menu
// goes on; the next change that can be written (options applied) files her.
TEST_F(ProfilesRefusal, AProfileMadeOnAFolderThatRefusesItIsToldInTheMenuWithWhy) {
  const struct {
    Fault fault;
    int atCall;
    int error;
    const char16_t* text;
  } cases[] = {{Fault::ShortDisk, 1, 0, u"Roster not filed.\nThe disk is full."},
               {Fault::Fail, 0, EACCES, u"Roster not filed.\nNot yours to write."},
               {Fault::Fail, 0, EROFS, u"Roster not filed.\nA read-only disk."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(a_wideToUtf8(c.text));
    ASSERT_NO_FATAL_FAILURE(firstStartAtTheNewProfilePanel());
    EXPECT_FALSE(refusal()->IsVisible(true));
    {
      test::FaultyFileWriter writer;
      writer.arm(c.fault, c.atCall);
      writer.setError(c.error);
      platform::ScopedFileWriter scope(writer);
      fire(widget("create_new_profile")->FindChild("btn_ok", true), GUI::Widget::EventClick);
    }
    EXPECT_EQ(frame(), cGameFlow::kMainMenu);
    EXPECT_EQ(widget("UserName")->GetText(), u"Bea");
    EXPECT_TRUE(refusal()->IsVisible(true));
    EXPECT_EQ(told(), c.text);
    EXPECT_EQ(underOk(), refusal()->FindChild("Ok", true));
    EXPECT_FALSE(std::filesystem::exists(profiles.GetProfilesFileName()));

    fire(refusal()->FindChild("Ok", true), GUI::Widget::EventClick);
    EXPECT_FALSE(refusal()->IsVisible(true));
    EXPECT_EQ(frame(), cGameFlow::kMainMenu);
    click("Options");
    EXPECT_EQ(frame(), cGameFlow::kOptions);
    frame();
    fire(widget("OptionsMenu")->FindChild("btn_apply", true), GUI::Widget::EventClick);
    EXPECT_EQ(frame(), cGameFlow::kMainMenu);
    EXPECT_FALSE(refusal()->IsVisible(true));
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Bea"});
    flow.reset();
  }
}

// Exit, or the window's close, from the menus while the roster is not filed (the disk was full
// when she made her profile, and still is): she is told why, as at any change of hers, and the
// window stays; a second Exit or close ends the program. With room made meanwhile, the first
// files the roster and ends.
TEST_F(ProfilesRefusal, LeavingTheMenusWithTheRosterUnfiledIsToldAndASecondLeaveEnds) {
  for (const char* how : {"Exit", "close", "Exit with room made"}) {
    SCOPED_TRACE(how);
    const bool exit = std::string(how) != "close";
    const bool roomMade = std::string(how) == "Exit with room made";
    ASSERT_NO_FATAL_FAILURE(firstStartAtTheNewProfilePanel());
    auto writer = std::make_unique<test::FaultyFileWriter>();
    writer->arm(Fault::ShortDisk, 1);
    auto scope = std::make_unique<platform::ScopedFileWriter>(*writer);
    fire(widget("create_new_profile")->FindChild("btn_ok", true), GUI::Widget::EventClick);
    EXPECT_EQ(frame(), cGameFlow::kMainMenu);
    ASSERT_TRUE(refusal()->IsVisible(true));
    fire(refusal()->FindChild("Ok", true), GUI::Widget::EventClick);
    if (roomMade) {
      scope.reset();
      writer.reset();
    }
    const auto leave = [&] {
      if (!exit)
        return flow->OnCloseRequest();
      click("Exit");
      return frame() == cGameFlow::kQuit;
    };
    if (!roomMade) {
      EXPECT_FALSE(leave()) << "the window stays";
      EXPECT_EQ(flow->GetState(), cGameFlow::kMainMenu);
      EXPECT_TRUE(refusal()->IsVisible(true));
      EXPECT_EQ(told(), u"Roster not filed.\nThe disk is full.");
      EXPECT_FALSE(std::filesystem::exists(profiles.GetProfilesFileName()));
      fire(refusal()->FindChild("Ok", true), GUI::Widget::EventClick);
    }
    EXPECT_TRUE(leave()) << (roomMade ? "filed, it ends" : "a second leave ends");
    EXPECT_FALSE(refusal()->IsVisible(true));
    if (roomMade) {
      EXPECT_EQ(storedNames(), std::vector<std::string>{"Bea"});
    }
    scope.reset();
    flow.reset();
  }
}

// A profile file that cannot be read is kept beside, and the first start's menus say so over
// the new-profile panel, naming the kept file and its folder; the notice stands until its Ok,
// however the run ends, and is not told again once read.
TEST_F(ProfilesRefusal, AnUnreadableProfileFileKeptBesideIsToldOverTheMenusUntilRead) {
  const std::u16string toldText =
      u"Roster unread: kept as Tessaro_profiles.dat.old in " + a_utf8ToWide(dir.path().string()) + u".";
  for (const bool read : {false, true}) {
    SCOPED_TRACE(read ? "read" : "the run ended over it");
    if (!read)
      dir.write("Tessaro_profiles.dat", "not a roster");
    profiles.Load();
    flow = std::make_unique<cGameFlow>();
    flow->Start(&profiles);
    ASSERT_TRUE(loadToMenu());
    frame();
    ASSERT_TRUE(refusal()->IsVisible(true));
    EXPECT_EQ(told(), toldText);
    EXPECT_EQ(underOk(), refusal()->FindChild("Ok", true));
    EXPECT_EQ(test::readFile(profiles.GetProfilesFileName() + ".old"), "not a roster");
    if (read)
      fire(refusal()->FindChild("Ok", true), GUI::Widget::EventClick);
    flow.reset();
  }
  // Read: the next start says nothing of it.
  std::filesystem::remove(profiles.GetProfilesFileName());
  profiles.Load();
  flow = std::make_unique<cGameFlow>();
  flow->Start(&profiles);
  ASSERT_TRUE(loadToMenu());
  frame();
  EXPECT_FALSE(refusal()->IsVisible(true));
  EXPECT_TRUE(platform::isFile(profiles.GetProfilesFileName() + ".old")) << "kept";
}

// Options changed and applied on a full disk, in the main menu and in play: each time the
// dialog stands over what the player sees until its Ok, and the screen under it goes on.
TEST_F(ProfilesRefusal, OptionsAppliedOnAFullDiskAreToldInTheMenuAndInPlay) {
  const auto applyOnAFullDisk = [&] {
    auto* music = dynamic_cast<GUI::Slider*>(widget("OptionsMenu")->FindChild("music_vol", true));
    ASSERT_NE(music, nullptr);
    music->SetPosition(music->GetPosition() > 0.5f ? 0.25f : 0.75f);
    test::FaultyFileWriter writer;
    writer.arm(Fault::ShortDisk, 1);
    platform::ScopedFileWriter scope(writer);
    fire(widget("OptionsMenu")->FindChild("btn_apply", true), GUI::Widget::EventClick);
  };
  reachMainMenu();
  click("Options");
  EXPECT_EQ(frame(), cGameFlow::kOptions);
  frame();
  applyOnAFullDisk();
  EXPECT_EQ(frame(), cGameFlow::kMainMenu);
  EXPECT_TRUE(refusal()->IsVisible(true));
  EXPECT_EQ(told(), u"Roster not filed.\nThe disk is full.");
  EXPECT_EQ(underOk(), refusal()->FindChild("Ok", true));
  fire(refusal()->FindChild("Ok", true), GUI::Widget::EventClick);
  EXPECT_FALSE(refusal()->IsVisible(true));

  click("Play");
  ASSERT_EQ(frame(), cGameFlow::kInGame);
  ASSERT_TRUE(playUntilPlaying());
  chooseInGameMenu("options");
  ASSERT_EQ(flow->GetGame().GetState(), CSpyMain::kOptions);
  applyOnAFullDisk();
  frame();
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kInGameMenu);
  frame();
  EXPECT_TRUE(refusal()->IsVisible(true));
  EXPECT_EQ(underOk(), refusal()->FindChild("Ok", true)) << "over the in-game menu";
  fire(refusal()->FindChild("Ok", true), GUI::Widget::EventClick);
  frame();
  EXPECT_FALSE(refusal()->IsVisible(true));
  EXPECT_TRUE(widget("InGameMenu")->IsVisible(true));
  EXPECT_EQ(flow->GetGame().GetState(), CSpyMain::kInGameMenu);
}

} // namespace

// The application class's rules: Game.ini defaults and overrides, the full-screen decision,
// the keyboard layout, the frame-time clamp, the render retries with a lost device,
// an application whose start-up did not finish, and the window's close in play.
#include "game/cMain.h"
#include "MenuFixture.h"
#include "game/CGameIni.h"
#include "game/cGameFlow.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyboardLayout.h"
#include "platform/MessageBox.h"
#include "support/FakeDisplay.h"
#include "support/FaultyFileWriter.h"
#include "support/FileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using GameIni = test::FileFixture;

TEST_F(GameIni, DefaultsWithoutAFileAndOverridesFromIt) {
  CGameIni defaults;
  defaults.Load("data:none.ini");
  EXPECT_EQ(defaults.scrWidth, 1024);
  EXPECT_EQ(defaults.scrHeight, 768);
  EXPECT_EQ(defaults.maxFrameRate, 0);
  EXPECT_TRUE(defaults.hiColor && defaults.vsync && defaults.fullScreen && defaults.splashScrEnabled &&
              defaults.ambient && defaults.music);
  EXPECT_FALSE(defaults.showFps || defaults.enableCheatKeys || defaults.fastStart || defaults.disableSaves);
  EXPECT_EQ(defaults.GetLanguage(), "English");
  EXPECT_EQ(defaults.keyboardLayout, "auto");

  dir.write("Game.ini", "[Graphics]\nHiColor=0\nVSync=0\nShowFPS=1\nFullScr=0\nScrWidth=800\nScrHeight=600\n"
                        "MaxFrameRate=30\n[Other]\nLanguage=Deutsch\nSplashScrEnabled=0\nFastStart=1\nEnableCheatKeys=1\n"
                        "DisableSaves=1\nKeyboardLayout=ru\n[Sound]\nAmbient=0\nMusic=0\n");
  CGameIni all;
  all.Load("data:Game.ini");
  EXPECT_EQ(all.scrWidth, 800);
  EXPECT_EQ(all.scrHeight, 600);
  EXPECT_EQ(all.maxFrameRate, 30);
  EXPECT_FALSE(all.hiColor || all.vsync || all.fullScreen || all.splashScrEnabled || all.ambient || all.music);
  EXPECT_TRUE(all.showFps && all.enableCheatKeys && all.fastStart && all.disableSaves);
  EXPECT_EQ(all.GetLanguage(), "Deutsch");
  EXPECT_EQ(all.keyboardLayout, "ru");

  // A key in another section than its own is not read; a missing key keeps its default.
  dir.write("Partial.ini", "[Other]\nScrWidth=640\nMusic=0\n[Sound]\nAmbient=0\n");
  CGameIni partial;
  partial.Load("data:Partial.ini");
  EXPECT_EQ(partial.scrWidth, 1024);
  EXPECT_TRUE(partial.music);
  EXPECT_FALSE(partial.ambient);
  EXPECT_EQ(aSingleton<CGameIni>::getSingleton(), &partial);
}

// A size no window can take (none, negative, or beyond a renderer's picture) stopped the game
// with a graphics error: it is refused by key and value, and the default is played.
TEST_F(GameIni, AScreenSizeNoWindowCanTakeIsRefusedByKeyAndValue) {
  struct Case {
    const char* key;
    const char* text;
    std::int32_t widthPx, heightPx;
    bool refused;
  };
  const Case kCases[] = {
      {"ScrWidth", "2147483647", 1024, 768, true}, {"ScrHeight", "-768", 1024, 768, true},
      {"ScrWidth", "0", 1024, 768, true},          {"ScrHeight", "16385", 1024, 768, true},
      {"ScrWidth", "1e4", 1024, 768, true},        {"ScrHeight", "nan", 1024, 768, true},
      {"ScrWidth", "16384", 16384, 768, false},    {"ScrHeight", " 1 ", 1024, 1, false},
  };
  for (const Case& c : kCases) {
    const std::string key = c.key;
    dir.write("Game.ini", "[Graphics]\n" + key + "=" + c.text + "\n");
    log.clear();
    CGameIni settings;
    settings.Load("data:Game.ini");
    EXPECT_EQ(settings.scrWidth, c.widthPx) << c.text;
    EXPECT_EQ(settings.scrHeight, c.heightPx) << c.text;
    const std::string refusal = "data:Game.ini [Graphics]: " + key + " = " + c.text +
                                " is not an integer in 1..16384, " + (key == "ScrWidth" ? "1024" : "768") + " used";
    EXPECT_EQ(log.lines(), c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
  }
}

// The language check of an application over the fixture's "Language" folder, with the error
// boxes it shows.
class LanguageCheck : public test::FileFixture {
protected:
  void SetUp() override {
    FileFixture::SetUp();
    platform::setMessageBoxHook([this](const std::string& title, const std::string& text, platform::MessageBoxKind) {
      boxes.push_back(title + "|" + text);
    });
  }
  void TearDown() override {
    platform::setMessageBoxHook({});
    app.reset();
    FileFixture::TearDown();
  }
  // The English main text table, written afresh in an emptied "Language" folder when asked.
  void freshLanguages(bool englishThere) {
    std::filesystem::remove_all(dir.str() + "Language");
    if (englishThere)
      dir.write("Language/English/Text/Main.txt", "\xEF\xBB\xBF"
                                                  "app_name=Tessaro\n");
  }
  // CheckLanguage of a new application set to the language.
  bool check(const std::string& language) {
    app.reset(); // one application at a time holds the file server
    app = std::make_unique<cMain>();
    app->getFileServer().setAssign("gamedata", dir.str());
    app->getFileServer().setAssign("language", "gamedata:Language/" + language + "/");
    app->GetSettings().language = language;
    boxes.clear();
    log.clear();
    return app->CheckLanguage();
  }

  std::unique_ptr<cMain> app;
  std::vector<std::string> boxes;
};

// A Language that names no folder is logged with Game.ini's key; English is played when its
// folder is there, and only without it does start-up stop with the error box.
TEST_F(LanguageCheck, AMissingLanguageFallsBackToEnglishAndStopsOnlyWithoutIt) {
  struct Case {
    const char* language;
    bool englishThere;
    bool goesOn;
  };
  const Case kCases[] = {
      {"Atlantean", true, true}, {"", true, true},        {"Atlantean", false, false},
      {"English", false, false}, {"English", true, true},
  };
  for (const Case& c : kCases) {
    const std::string language = c.language;
    SCOPED_TRACE(language);
    freshLanguages(c.englishThere);
    EXPECT_EQ(check(language), c.goesOn);
    const bool missing = !(c.englishThere && language == "English");
    const std::string line = "Error: language \"" + language + "\" not found.";
    const std::string named = "home:Game.ini [Other]: Language = " + language + " names no language folder";
    const std::vector<std::string> lines = {line, named + (c.goesOn ? ", English used" : "")};
    EXPECT_EQ(log.lines(), missing ? lines : std::vector<std::string>{});
    EXPECT_EQ(boxes, c.goesOn ? std::vector<std::string>{} : std::vector<std::string>{"Error!|" + line});
    EXPECT_EQ(app->GetSettings().GetLanguage(), c.goesOn ? "English" : language);
    if (c.goesOn && missing) { // the language's own assigns follow it
      EXPECT_TRUE(app->getFileServer().isFileExist("language:Text/Main.txt"));
      EXPECT_EQ(app->getFileServer().manglePath("gui:index.agui"), dir.str() + "Language/English/GUI/index.agui");
    }
  }
}

// A language whose folder is there but whose main text table is missing or no file (a folder,
// a link that leads nowhere) is named with the table's path and what is wrong, in the log and in
// the error box, not as a missing language; English is played when its own table can be read.
TEST_F(LanguageCheck, AMainTextThatIsMissingOrNoFileIsNamedWithItsPath) {
  enum class Table { Missing, Folder, Link };
  const struct {
    const char* language;
    Table table;
    bool englishThere;
    const char* wrong;
  } kCases[] = {
      {"English", Table::Missing, false, "is missing."},
      {"Deutsch", Table::Missing, true, "is missing."},
      {"English", Table::Folder, false, "cannot be read (it is a folder)."},
      {"English", Table::Link, false, "cannot be read (it is a link that leads nowhere)."},
      {"Deutsch", Table::Folder, true, "cannot be read (it is a folder)."},
  };
  for (const auto& c : kCases) {
    const std::string language = c.language;
    SCOPED_TRACE(language + " " + c.wrong);
    freshLanguages(c.englishThere);
    const std::string table = dir.str() + "Language/" + language + "/Text/Main.txt";
    std::filesystem::create_directories(dir.str() + "Language/" + language + "/Text");
    if (c.table == Table::Folder)
      std::filesystem::create_directories(table);
    else if (c.table == Table::Link)
      std::filesystem::create_symlink(table + ".gone", table);
    EXPECT_EQ(check(language), c.englishThere);
    const std::string line = "Error: language \"" + language + "\": '" + table + "' " + c.wrong;
    EXPECT_EQ(log.lines(), (std::vector<std::string>{line, "home:Game.ini [Other]: Language = " + language +
                                                               " has no text file to read" +
                                                               (c.englishThere ? ", English used" : "")}));
    EXPECT_EQ(boxes, c.englishThere ? std::vector<std::string>{} : std::vector<std::string>{"Error!|" + line});
    EXPECT_EQ(app->GetSettings().GetLanguage(), c.englishThere ? "English" : language);
  }
}

TEST(ApplicationRules, KeyboardLayoutSettingReachesTheEditBoxesRule) {
  test::LogCapture log;
  const std::pair<const char*, platform::KeyboardLayoutSetting> cases[] = {
      {"ru", platform::KeyboardLayoutSetting::Ru},
      {"US", platform::KeyboardLayoutSetting::Us},
      {"auto", platform::KeyboardLayoutSetting::Auto},
  };
  for (const auto& [name, setting] : cases) {
    cMain::ApplyKeyboardLayout(name);
    EXPECT_EQ(platform::keyboardLayoutSetting(), setting) << name;
  }
  EXPECT_TRUE(log.lines().empty()) << log.raw();
  platform::setKeyboardLayoutSetting(platform::KeyboardLayoutSetting::Ru);
  cMain::ApplyKeyboardLayout("klingon");
  EXPECT_EQ(platform::keyboardLayoutSetting(), platform::KeyboardLayoutSetting::Auto);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Game.ini: KeyboardLayout 'klingon' is not auto, us or ru; auto is used"});
}

TEST(ApplicationRules, FullScreenDecision) {
  struct Case {
    bool fullscreen;
    int workWidth, workHeight;
    bool startsFullscreen; // for a profile in that mode
  } cases[] = {
      {false, 1920, 1080, false}, {false, 1024, 1080, true}, // exactly as wide as the game: full screen
      {false, 1920, 768, true},   {false, 800, 600, true},
      {true, 1920, 1080, true},   {true, 1023, 1080, true},
  };
  for (const Case& c : cases) {
    const platform::ScreenArea area{0, 0, c.workWidth, c.workHeight};
    EXPECT_EQ(cMain::DecideFullscreen(c.fullscreen, area, 1024, 768), c.startsFullscreen)
        << c.fullscreen << " " << c.workWidth << "x" << c.workHeight;
  }
}

// A window that would not fit the desktop is scaled down to fit, so Alt+Enter and the
// options' box switch either way whatever the desktop's size.
TEST(ApplicationRules, TheDisplayModeMaySwitchAtAnyTime) {
  cMain app;
  EXPECT_FALSE(app.canToggleFullscreen()) << "no window to switch";
  test::FakeDisplay display;
  display.gameWidth = 1024;
  display.gameHeight = 768;
  app.setGraphServer(&display);
  for (bool fullscreen : {true, false}) {
    display.fullscreen = fullscreen;
    EXPECT_TRUE(app.canToggleFullscreen()) << fullscreen;
  }
  app.setGraphServer(nullptr);
}

TEST(ApplicationRules, RenderRetriesTenTimesAHundredMillisecondsApart) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  struct Case {
    int failures;
    int result;
    int draws;
    int resets;
  } cases[] = {{0, 0, 1, 0}, {3, 0, 1, 3}, {9, 0, 1, 9}, {10, 1, 0, 10}, {25, 1, 0, 10}};
  for (const Case& c : cases) {
    int failuresLeft = c.failures, draws = 0, ends = 0, resets = 0;
    std::uint64_t lastResetNs = 0;
    bool evenlySpaced = true;
    cMain::SceneHooks hooks;
    hooks.beginScene = [&] { return failuresLeft-- <= 0; };
    hooks.draw = [&] { ++draws; };
    hooks.endScene = [&] { ++ends; };
    hooks.resetDevice = [&] {
      const std::uint64_t now = clock.nowNanoseconds();
      if (resets > 0 && now - lastResetNs != 100000000ull)
        evenlySpaced = false;
      lastResetNs = now;
      ++resets;
    };
    const std::uint64_t startNs = clock.nowNanoseconds();
    EXPECT_EQ(cMain::RenderWithRetries(hooks), c.result) << c.failures;
    EXPECT_EQ(draws, c.draws) << c.failures;
    EXPECT_EQ(ends, c.draws) << c.failures;
    EXPECT_EQ(resets, c.resets) << c.failures;
    EXPECT_TRUE(evenlySpaced) << c.failures;
    EXPECT_EQ(clock.nowNanoseconds() - startNs, c.resets * 100000000ull) << c.failures;
  }
}

TEST(ApplicationRules, FrameTimeIsClampedAndAnUnstartedApplicationAsksToClose) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  cMain app;
  app.TakeFrameTime();
  clock.advanceMilliseconds(200);
  EXPECT_FLOAT_EQ(app.TakeFrameTime(), 0.04f);
  clock.advanceMilliseconds(10);
  EXPECT_NEAR(app.TakeFrameTime(), 0.01f, 1e-6f);
  EXPECT_FLOAT_EQ(app.TakeFrameTime(), 0.f);

  // Without a screen flow (start-up stopped early) a frame closes the window instead of
  // calling into what does not exist.
  EXPECT_FALSE(app.IsStarted());
  EXPECT_EQ(app.update(), cMain::kQuitResult);
  EXPECT_LT(cMain::kQuitResult, 0);
  EXPECT_EQ(app.render(), 1);
}

// The application whose main loop a test runs: the loop's own end comes kFramesKept frames
// into the loop, with kKeptCode, so that a window that stays is told from one that closed.
class LoopedApplication : public cMain {
public:
  static constexpr int kFramesKept = 10;
  static constexpr int kKeptCode = 7;
  int update() override {
    if (isRunning() && ++framesInLoop == kFramesKept) {
      platform::Event end;
      end.type = platform::EventType::Quit;
      end.code = kKeptCode;
      platform::postEvent(end);
    }
    return cMain::update();
  }
  int framesInLoop = 0;
};

// The application itself over a case of one room, with the saves' notice, played from the
// main menu's Play; a close then reaches it as the system's queue brings it.
class cMainWindowClose : public test::MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    dir.write("GameData/Language/English/GUI/index.agui", std::string(test::kMenuScript) + R"(window SaveRefused
{
  AreaRect 300 300 400 200
  Visible 0
  statictext text
  {
    AreaRect 20 20 360 100
  }
  imagebutton Ok
  {
    AreaRect 150 140 100 40
  }
}
)");
    dir.write("GameData/_Investigations/_investigations.list", "Harbour\n");
    dir.write("GameData/_Investigations/Harbour/_investigation.ini",
              "[Main]\nStartRoom=Dock\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
    dir.write("GameData/_Investigations/Harbour/_rooms.list", "Dock\n");
    dir.write("GameData/_Locations/Rooms/Dock/room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
    dir.write("GameData/_Locations/Rooms/Dock/Images/_images.list", "");
    saveFilePrefix() = "Tessaro";
    program().GetSettings().splashScrEnabled = false;
    ProfilesManager& profiles = program().GetProfiles();
    profiles.SetFolders(dir.str(), dir.str());
    profiles.CreateProfile("Ann");
    currentProfile() = profiles.GetProfiles().front();
    currentProfile().showTips = false; // its help page would hold play until answered
    program().StartFlow();
  }
  void TearDown() override {
    app.reset(); // the flow it made goes before the fixture's servers
    saveFilePrefix().clear();
    MenuFixture::TearDown();
  }
  std::unique_ptr<aApplication> makeApplication() override { return std::make_unique<LoopedApplication>(); }
  LoopedApplication& program() { return static_cast<LoopedApplication&>(*app); }
  cGameFlow& flow() { return *program().GetFlow(); }

  // Frames as the loop runs them, until the game plays its case; false when it never does.
  bool playTheCase() {
    for (int i = 0; i < 300 && flow().GetGame().GetState() != CSpyMain::kPlaying; ++i) {
      if (i > 0 && flow().GetState() == cGameFlow::kMainMenu)
        click("Play");
      clock.advanceMilliseconds(40);
      readInput();
      program().update();
    }
    return flow().GetGame().GetState() == CSpyMain::kPlaying;
  }
  // The system's close of the window, then the main loop until it ends: its exit code.
  int closeAndRunTheLoop() {
    EXPECT_TRUE(platform::startEvents());
    platform::Event close;
    close.type = platform::EventType::Close;
    EXPECT_TRUE(platform::postEvent(close));
    const int code = program().run();
    platform::stopEvents();
    return code;
  }
  std::string saveFile() const { return dir.str() + "Tessaro_Ann.save"; }
};

// A close in play saves the case, and only then does the loop end: the program exits.
TEST_F(cMainWindowClose, ACloseInPlaySavesTheCaseBeforeTheProgramEnds) {
  ASSERT_TRUE(playTheCase());
  ASSERT_FALSE(platform::isFile(saveFile()));
  EXPECT_EQ(closeAndRunTheLoop(), 0) << "the close ended the program";
  EXPECT_EQ(program().framesInLoop, 0);
  EXPECT_TRUE(platform::isFile(saveFile())) << "saved before the end";
  EXPECT_EQ(flow().GetGame().GetState(), CSpyMain::kClosed);
}

// A save the disk refuses is told, and the window stays: the loop runs on until the test ends it.
TEST_F(cMainWindowClose, ACloseWhoseSaveIsRefusedKeepsTheWindow) {
  ASSERT_TRUE(playTheCase());
  test::FaultyFileWriter writer;
  writer.arm(test::FaultyFileWriter::Fault::ShortDisk, 0);
  platform::ScopedFileWriter scope(writer);
  EXPECT_EQ(closeAndRunTheLoop(), LoopedApplication::kKeptCode) << "the window stayed after the close";
  EXPECT_EQ(program().framesInLoop, LoopedApplication::kFramesKept);
  EXPECT_FALSE(platform::isFile(saveFile()));
  EXPECT_EQ(flow().GetGame().GetState(), CSpyMain::kSaveRefused);
  EXPECT_TRUE(widget("SaveRefused")->IsVisible(true)) << "the refusal is told";
}

} // namespace

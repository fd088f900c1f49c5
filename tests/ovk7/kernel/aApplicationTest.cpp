/*
 * Tests an application from start-up to shutdown: its frame loop, window and input events,
 * per-user folders and log, single-instance claim, message boxes, crash handling and loading
 * thread. Loop tests set a FakeDisplay as graphics server and script LoopApp's callbacks; run()
 * then drives update() and render() until a negative result or a closing event, and the recorded
 * counts and clock readings are checked afterwards. LoopTest adds a fake clock that makes frame
 * times exact. Clock, events, environment variables and message-box hook are process-wide, so
 * fixtures, scoped helpers or closing calls reset them for the next test.
 */
#include "kernel/aApplication.h"

#include "kernel/aInputServer.h"
#include "kernel/a_crash.h"
#include "kernel/a_log.h"
#include "platform/Clock.h"
#include "platform/CrashHandler.h"
#include "platform/EventPump.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "support/FakeDisplay.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A frame limit that ends any loop a broken test would leave running.
constexpr int kRunawayUpdates = 100000;

// An application whose hooks are counted and scripted by the test.
class LoopApp : public aApplication {
public:
  // Either callback may stay empty: the hook then returns 0, which keeps the loop going, so a test
  // must arrange an ending, such as a negative result or a Close or Quit event.
  std::function<int(int updateNumber)> onUpdate;
  std::function<int()> onRender;
  int updates = 0;
  int renders = 0;
  int toggles = 0;
  // -1 means the hook has not run, which a count of 0 could not show. Renders are read at
  // deactivation and again at activation, so the difference is what was drawn while inactive.
  int updatesAtDeactivate = -1, updatesAtActivate = -1;
  int rendersAtDeactivate = -1, rendersAfterDeactivate = -1;
  std::vector<std::uint64_t> updateTimesNs;
  // The monotonic wall clock read beside each of those (the system clock without the time
  // frames passed at once).
  std::vector<std::uint64_t> updateWallNs;

  int update() override {
    ++updates;
    // Both clocks are read before onUpdate runs, so when a callback moves the fake clock, that
    // work falls into the gap up to the next update.
    updateTimesNs.push_back(platform::clock().nowNanoseconds());
    updateWallNs.push_back(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count()));
    // Update 100001 ends the loop whatever the callback wants. This helps only while updates still
    // run, not when the loop is waiting for the focus.
    if (updates > kRunawayUpdates)
      return -1;
    return onUpdate ? onUpdate(updates) : 0;
  }
  int render() override {
    ++renders;
    return onRender ? onRender() : 0;
  }
  void onDeactivate() override {
    updatesAtDeactivate = updates;
    rendersAtDeactivate = renders;
    aApplication::onDeactivate();
  }
  void onActivate() override {
    updatesAtActivate = updates;
    rendersAfterDeactivate = renders;
    aApplication::onActivate();
  }
  void onFullscreenToggled() override { ++toggles; }
};

platform::Event eventOf(platform::EventType type) {
  platform::Event event;
  event.type = type;
  return event;
}

// The per-user folders of this test: HOME and XDG_DATA_HOME point into a fresh folder.
class ScopedUserFolders {
public:
  // The old values are saved in the initialiser list, before the body overwrites the variables.
  // The joined strings rely on m_dir.str() ending in a separator; otherwise they would not match
  // home() and data().
  ScopedUserFolders() : m_oldHome(get("HOME")), m_oldData(get("XDG_DATA_HOME")) {
    setenv("HOME", (m_dir.str() + "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_dir.str() + "data").c_str(), 1);
  }
  ~ScopedUserFolders() {
    restore("HOME", m_oldHome);
    restore("XDG_DATA_HOME", m_oldData);
  }
  std::filesystem::path home() const { return m_dir.path() / "home"; }
  std::filesystem::path data() const { return m_dir.path() / "data"; }

private:
  // Copies the value, since getenv's pointer may go stale after setenv. An unset variable becomes
  // nullopt, distinct from an empty one, so that restore() can unset it again.
  static std::optional<std::string> get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  test::TempDir m_dir;
  std::optional<std::string> m_oldHome, m_oldData;
};

// Product names differ per process, so that tests running side by side never share a claim.
std::string uniqueProduct(const char* stem) { return std::string(stem) + std::to_string(getpid()); }

// Captures message boxes for the life of the object.
class MessageBoxCapture {
public:
  MessageBoxCapture() {
    // The hook captures this, so the destructor must clear it before the object goes. The kind of
    // box is not recorded.
    platform::setMessageBoxHook([this](const std::string& title, const std::string& text, platform::MessageBoxKind) {
      boxes.push_back(title + "|" + text);
    });
  }
  ~MessageBoxCapture() { platform::setMessageBoxHook({}); }
  std::vector<std::string> boxes;
};

class LoopTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(platform::startEvents()); }
  void TearDown() override { platform::stopEvents(); }

  // Declared before scopedClock, so it is destroyed after it. The loop's waits move this clock
  // too: pacing cases see 16 ms between updates although the callback adds only 5.
  platform::FakeClock clock;
  platform::ScopedClock scopedClock{clock};
};

struct PacingCase {
  const char* name;
  int refreshHz;
  bool fullscreen;
  bool vsync;
  bool rendererGivesVsync;
  double workMs;
  double intervalMs;      // from one update to the next
  int frameRateLimit = 0; // frames a second at most; 0: none
};

TEST_F(LoopTest, PacesFramesToTheRefreshRateUnlessPresentsWaitForIt) {
  // The interval is the work plus a wait in whole milliseconds. At 60 Hz a period is 16.67 ms, so
  // 5 ms of work waits 11 and gives 16; at 100 Hz, 2.5 ms of work leaves 7.5, waits 7 and gives
  // 9.5. A limit of 30 gives 33 in the same way. With both a refresh rate and a limit the longer
  // period wins, so a limit of 120 leaves 60 Hz at 16 ms.
  const PacingCase cases[] = {
      {"60 Hz: 5 ms of work sleeps 11 ms", 60, false, true, true, 5.0, 16.0},
      {"refresh 0 counts as 100 Hz", 0, false, true, true, 2.5, 9.5},
      {"refresh 1200 counts as 100 Hz", 1200, false, true, true, 2.5, 9.5},
      {"full screen is paced by the display", 60, true, true, true, 5.0, 5.0},
      {"full screen on a renderer without vsync", 60, true, true, false, 5.0, 16.0},
      {"vsync off: still held to the refresh rate", 75, false, false, true, 5.0, 13.0},
      {"vsync off in full screen", 60, true, false, true, 5.0, 16.0},
      {"vsync off, refresh unknown: 60 Hz", 0, false, false, true, 5.0, 16.0},
      {"window on a virtual display, refresh unknown: 60 Hz", 0, false, true, false, 5.0, 16.0},
      {"a slow frame does not wait", 60, false, true, true, 20.0, 20.0},
      {"a limit of 30 holds a 60 Hz window to 30", 60, false, true, true, 5.0, 33.0, 30},
      {"a limit holds full screen that the display paces", 60, true, true, true, 5.0, 33.0, 30},
      {"a limit above the refresh rate changes nothing", 60, false, true, true, 5.0, 16.0, 120},
      {"a slow frame does not wait for the limit", 60, false, true, true, 40.0, 40.0, 30},
  };
  for (const PacingCase& c : cases) {
    test::FakeDisplay display;
    display.refreshRate = c.refreshHz;
    display.fullscreen = c.fullscreen;
    display.vsync = c.vsync;
    display.rendererGivesVsync = c.rendererGivesVsync;
    LoopApp app;
    app.setGraphServer(&display);
    app.setFrameRateLimit(c.frameRateLimit);
    app.onUpdate = [&](int n) {
      clock.advanceSeconds(c.workMs / 1000.0);
      return n == 5 ? -1 : 0;
    };
    EXPECT_EQ(app.run(), 0) << c.name;
    ASSERT_EQ(app.updateTimesNs.size(), 5u) << c.name;
    // Starts at 2, so the gap between the first two updates is left out and the three later ones
    // are checked.
    for (size_t i = 2; i < app.updateTimesNs.size(); ++i)
      EXPECT_NEAR((app.updateTimesNs[i] - app.updateTimesNs[i - 1]) / 1e6, c.intervalMs, 1e-3) << c.name;
  }
}

TEST_F(LoopTest, FocusLossStopsFramesAndPausesSoundUntilFocusReturns) {
  test::FakeDisplay display;
  LoopApp app;
  app.setGraphServer(&display);
  std::vector<bool> soundPauses, flashPauses;
  app.setLoopServices({nullptr, [&](bool paused) { soundPauses.push_back(paused); },
                       [&](bool paused) { flashPauses.push_back(paused); }});
  std::thread refocus;
  app.onUpdate = [&](int n) {
    if (n == 3) {
      platform::postEvent(eventOf(platform::EventType::FocusLost));
      // Frames would run thousands of times in this real-time gap if the loop kept going.
      refocus = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        platform::postEvent(eventOf(platform::EventType::FocusGained));
      });
    }
    return n == 6 ? -1 : 0;
  };
  EXPECT_EQ(app.run(), 0);
  // Joined only after run() returns, because the loop needs this thread's FocusGained to continue.
  // Destroying a std::thread that is still joinable would terminate the program.
  refocus.join();
  EXPECT_EQ(app.updatesAtDeactivate, 3);
  EXPECT_EQ(app.updatesAtActivate, 3) << "no frame ran while inactive";
  EXPECT_EQ(app.rendersAfterDeactivate - app.rendersAtDeactivate, 1) << "one render on losing the focus";
  EXPECT_EQ(soundPauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(flashPauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(app.isPaused());
  EXPECT_EQ(app.updates, 6);
}

TEST_F(LoopTest, AltEnterTogglesOnceAndThatFrameCallsNoUpdate) {
  test::FakeDisplay display;
  LoopApp app;
  app.setGraphServer(&display);
  platform::ManualInputSource source;
  // No pointer is kept here; app.deleteInputServer() removes the server at the end. That must
  // happen while source still exists, because the server was given its address and source is
  // destroyed before app.
  new aInputServer(&source);
  int frames = 0;
  app.setLoopServices({[&] { ++frames; }, nullptr, nullptr});
  app.onUpdate = [&](int n) {
    // Pressed before frame 2: Alt and Enter arrive together, then stay held.
    source.setKey(platform::KEY_RMENU, true);
    source.setKey(platform::KEY_RETURN, true);
    return n == 3 ? -1 : 0;
  };
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(display.fullscreenSwitches, 1);
  EXPECT_TRUE(display.fullscreen);
  EXPECT_EQ(app.toggles, 1);
  // Frame 1 runs update 1, which presses the keys. Frame 2 toggles and renders without an update.
  // Frame 3 runs update 2 and renders; frame 4 runs update 3, whose -1 skips the render. The keys
  // are still held in frames 3 and 4, yet no second switch follows.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(app.updates, 3) << "the toggling frame called no update";
  EXPECT_EQ(app.renders, 3) << "it rendered with the kept result";
  app.deleteInputServer();
}

TEST_F(LoopTest, PrintScreenSavesOneScreenshotPerPress) {
  test::FakeDisplay display;
  LoopApp app;
  app.setGraphServer(&display);
  platform::ManualInputSource source;
  new aInputServer(&source);
  app.onUpdate = [&](int n) {
    // The key stays down from update 1 to update 3 and is released in update 4. Several frames see
    // it held, yet one file is expected: the press counts, not the held state.
    source.setKey(platform::KEY_SYSRQ, n < 4);
    return n == 6 ? -1 : 0;
  };
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(display.screenshots, std::vector<std::string>{app.getScreenshotsFolder() + "ScreenShot"});
  app.deleteInputServer();
}

// Frames run back to back pass the time the frame limit holds them on the clock every timer
// reads, at once; they are marked unread but for the one a screenshot takes.
TEST(aApplication, FramesBackToBackCountTheirPacedTimeAndAreUnreadButForScreenshots) {
  // Runs on the real clock, without the LoopTest fixture, so events are started and stopped by
  // hand.
  ASSERT_TRUE(platform::startEvents());
  test::FakeDisplay display;
  LoopApp app;
  app.setGraphServer(&display);
  app.setFrameRateLimit(1);
  platform::ManualInputSource source;
  new aInputServer(&source);
  app.onUpdate = [&](int n) {
    source.setKey(platform::KEY_SYSRQ, n == 3);
    return n == 20 ? -1 : 0;
  };
  // A global mode, switched off right after run(), before a failing ASSERT could leave the test
  // early and carry the mode into the next one.
  platform::setFramesBackToBack(true);
  EXPECT_EQ(app.run(), 0);
  platform::setFramesBackToBack(false);
  app.deleteInputServer();
  platform::stopEvents();

  // A frame counts its whole period however little of it ran, and what it ran past the period
  // on the wall clock comes on top; the rest of the period is passed at once, never slept:
  // measured against the wall clock, so however slowly the machine runs the frames.
  ASSERT_EQ(app.updateTimesNs.size(), 20u);
  double passedSeconds = 0.;
  for (size_t i = 2; i < app.updateTimesNs.size(); ++i) {
    const double seconds = static_cast<double>(app.updateTimesNs[i] - app.updateTimesNs[i - 1]) / 1e9;
    const double wallSeconds = static_cast<double>(app.updateWallNs[i] - app.updateWallNs[i - 1]) / 1e9;
    EXPECT_GE(seconds, 0.999) << "frame " << i;
    // Slack for the two reads in an update lying apart, not for the frame's work.
    EXPECT_LT(seconds, std::max(1.0, wallSeconds) + 0.25) << "frame " << i;
    passedSeconds += seconds - wallSeconds;
  }
  // The clock timers read is the wall clock plus the time frames passed at once, so the sum is
  // what the 18 frames passed. A loop that slept them passed none: its two clocks keep step to
  // well under a millisecond. One that passed them moved its clock on by 18 periods less the
  // little the frames ran: at least one whole period, unless they ran 17 seconds.
  EXPECT_GE(passedSeconds, 1.0) << "the loop slept its frames";
  std::vector<bool> unread(20, true);
  unread[3] = false; // the frame after the update that pressed PrintScreen
  EXPECT_EQ(display.framesUnread, unread);
  EXPECT_EQ(display.screenshots.size(), 1u);
}

TEST_F(LoopTest, ANegativeResultClosesTheWindow) {
  struct Case {
    const char* name;
    int updateResult, renderResult;
    int expectedRenders;
  };
  // A negative update ends the loop before its render, a negative render after it. In both cases
  // run() returns 0, not the negative value.
  const Case cases[] = {
      {"negative update", -1, 0, 0},
      {"negative render", 0, -1, 1},
  };
  for (const Case& c : cases) {
    test::FakeDisplay display;
    LoopApp app;
    app.setGraphServer(&display);
    app.onUpdate = [&](int) { return c.updateResult; };
    app.onRender = [&] { return c.renderResult; };
    EXPECT_EQ(app.run(), 0) << c.name;
    EXPECT_EQ(app.updates, 1) << c.name;
    EXPECT_EQ(app.renders, c.expectedRenders) << c.name;
    EXPECT_FALSE(app.isRunning());
  }
}

TEST_F(LoopTest, APositiveUpdateSkipsTheRenderAndAQuitEventEndsWithItsCode) {
  test::FakeDisplay display;
  LoopApp app;
  app.setGraphServer(&display);
  app.onUpdate = [&](int n) {
    if (n == 3) {
      platform::Event quit = eventOf(platform::EventType::Quit);
      quit.code = 7;
      platform::postEvent(quit);
    }
    // A positive result skips the render but does not end the loop. The Quit posted in update 3
    // does, and its code becomes the result of run().
    return 1;
  };
  EXPECT_EQ(app.run(), 7);
  EXPECT_EQ(app.renders, 0);
}

TEST_F(LoopTest, WindowEventsRedrawMaximiseToFullScreenAndClose) {
  test::FakeDisplay display;
  LoopApp app;
  app.setGraphServer(&display);
  int rendersAfterExpose = -1;
  app.onUpdate = [&](int n) {
    if (n == 1) {
      const int before = app.renders;
      // Called directly inside update(), so the redraw is finished when the call returns and the
      // difference leaves out this frame's own render.
      app.windowProc(eventOf(platform::EventType::Exposed));
      rendersAfterExpose = app.renders - before;
      app.windowProc(eventOf(platform::EventType::Maximized));
      // The display is already in full screen by now, so this one adds a second restore but no
      // second switch or toggle.
      app.windowProc(eventOf(platform::EventType::Maximized));
      platform::postEvent(eventOf(platform::EventType::Close));
    }
    return 0;
  };
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(rendersAfterExpose, 1) << "a windowed, running loop redraws at once";
  EXPECT_EQ(display.fullscreenSwitches, 1) << "maximising goes to full screen once";
  EXPECT_EQ(app.toggles, 1);
  EXPECT_EQ(display.restores, 2);
  EXPECT_EQ(app.updates, 1) << "the close request ends the loop before another frame";
}

TEST(aApplication, RunWithoutGraphicsServerLogsAndReturnsOne) {
  test::LogCapture log;
  aApplication app;
  EXPECT_EQ(app.run(), 1);
  EXPECT_TRUE(log.contains("aApplication: Error, aGraphServer object not created!"));
}

TEST(aApplication, InitMakesTheFoldersAndWritesTheBannersShutdownTheStopBanner) {
  ScopedUserFolders folders;
  const std::string product = uniqueProduct("Prod");
  {
    aApplication app;
    EXPECT_EQ(app.getProductName(), "Unnamed");
    ASSERT_EQ(app.init(product.c_str(), "x y", "Company"), 0);
    EXPECT_EQ(app.getCommandLine(), "x y");
    const std::filesystem::path userFolder = folders.data() / "Company" / product;
    EXPECT_TRUE(std::filesystem::is_directory(userFolder));
    EXPECT_TRUE(std::filesystem::is_directory(folders.home() / "Saved Games" / "Company" / product));
    EXPECT_FALSE(std::filesystem::exists(userFolder / "ScreenShots")) << "made only when a screenshot is saved";
    EXPECT_EQ(app.getScreenshotsFolder(), "userappdata:Company/" + product + "/ScreenShots/");
    EXPECT_TRUE(a_isLogOpen());
    EXPECT_EQ(app.shutdown(), 0);
    EXPECT_FALSE(a_isLogOpen());

    const std::string log = test::readFile((userFolder / "ovk7.log").string());
    // With position 0, rfind can match only at the very start, so this checks that the log begins
    // with five line breaks.
    EXPECT_EQ(log.rfind("\n\n\n\n\n", 0), 0u);
    for (const std::string& expected :
         {std::string("\tovk7 Engine v1.7 started\n"), "\tApplication: " + product + "\n",
          std::string("\t----------------- System configuration --------------------------\n"),
          std::string("\t    Operating System: Linux"), std::string("\t           User Name: "),
          std::string("\t    Application Path: /"), std::string("\tovk7 Engine stopped\n")})
      EXPECT_NE(log.find(expected), std::string::npos) << expected;
  }
  {
    // Without a company the folders hang directly under the product.
    aApplication app;
    // Starting the same product again succeeds only because the first application has given up its
    // claim by the end of its block; while a claim is held, init() returns 1.
    ASSERT_EQ(app.init(product.c_str(), "", ""), 0);
    EXPECT_TRUE(std::filesystem::exists(folders.data() / product / "ovk7.log"));
    app.shutdown();
  }
}

TEST(aApplication, ALogThatCannotBeOpenedShowsTheFatalErrorAndStartUpGoesOn) {
  // Saves the variables before the test points XDG_DATA_HOME at a plain file, so the destructor
  // still restores the value from before the test.
  ScopedUserFolders folders;
  test::TempDir blocker;
  // The per-user data folder is a plain file: nothing can be made under it.
  setenv("XDG_DATA_HOME", blocker.write("not-a-folder", "x").c_str(), 1);
  MessageBoxCapture boxes;
  aApplication app;
  EXPECT_EQ(app.init(uniqueProduct("Blocked").c_str(), "", "Company"), 0);
  EXPECT_FALSE(a_isLogOpen());
  EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Error!|Game error. Please reinstall."});
  app.shutdown();
}

TEST(aApplication, ASecondStartAsksTheFirstToRaiseAndEndsWithoutLogging) {
  ScopedUserFolders folders;
  const std::string product = uniqueProduct("Twice");
  // A claim held by another object in the same process is enough to shut the second application
  // out. Its init() returns 1, and run() and shutdown() must still be callable after that.
  platform::SingleInstance first;
  ASSERT_TRUE(first.claim(product));
  {
    aApplication second;
    EXPECT_EQ(second.init(product.c_str(), "", "Company"), 1);
    EXPECT_EQ(second.run(), 1) << "no graphics server was made";
    EXPECT_EQ(second.shutdown(), 0);
  }
  EXPECT_TRUE(first.takeRaiseRequest());
  EXPECT_FALSE(std::filesystem::exists(folders.data() / "Company")) << "the second start touched no folder or log";
}

TEST_F(LoopTest, TheRunningInstanceRaisesItsWindowWhenStartedAgain) {
  ScopedUserFolders folders;
  const std::string product = uniqueProduct("Raise");
  test::FakeDisplay display;
  LoopApp app;
  ASSERT_EQ(app.init(product.c_str(), "", ""), 0);
  app.setGraphServer(&display);
  app.onUpdate = [&](int n) {
    if (n == 1) {
      // The failed claim leaves the raise request, which outlives this short-lived object. The
      // loop picks it up and restores the window, and the callback ends the run once it sees that.
      platform::SingleInstance later;
      EXPECT_FALSE(later.claim(product));
    }
    return display.restores > 0 ? -1 : 0;
  };
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(display.restores, 1);
  app.shutdown();
}

TEST(aApplication, MessageBoxesAndFatalErrors) {
  MessageBoxCapture boxes;
  test::FakeDisplay display;
  aApplication app;
  app.setGraphServer(&display);
  // The flag picks the title: false gives "Warning!", true gives "Error!". fatalError() chooses
  // its text by code, and 0x12345678 gets the general one.
  app.messageBox("careful", false);
  app.fatalError(0x12345678u);
  app.fatalError(0x80070002u);
  display.fullscreen = true;
  app.messageBox("in full screen", true);
  EXPECT_EQ(boxes.boxes, (std::vector<std::string>{"Warning!|careful",
                                                   "Error!|Unknown error. Please reinstall or contact user support.",
                                                   "Error!|Could not load required media.", "Error!|in full screen"}));
  EXPECT_EQ(display.minimizes, 1) << "only the full-screen box minimises the window";
  EXPECT_EQ(display.restores, 1);
}

TEST(aApplication, ACrashReleasesTheMouseAndShowsWhereTheDumpWent) {
  ScopedUserFolders folders;
  // A fixed date makes the dump's name predictable, with month and day padded to two digits:
  // 2010.03.05.
  const platform::LocalTime day{2010, 3, 5, 12, 0, 0};
  platform::setLocalTimeOverride(&day);
  MessageBoxCapture boxes;
  {
    aApplication app;
    ASSERT_EQ(app.init(uniqueProduct("Crash").c_str(), "", "Company"), 0);
    platform::ManualInputSource source;
    (new aInputServer(&source))->setMouseMode(false, false);
    ASSERT_TRUE(source.isExclusive());

    // Called as a plain function, so it returns and its effects can be checked. It must delete the
    // input server, which ends the exclusive mouse mode; hence no deleteInputServer() call
    // follows.
    a_handleCrash(platform::CrashInfo{11, nullptr, {}});
    EXPECT_EQ(app.getInputServer(), nullptr);
    EXPECT_FALSE(source.isExclusive());
    // manglePath() turns the engine's folder name into a path the file system can use. The result
    // must end in a separator, because the dump's name is appended directly.
    const std::string folder = app.getFileServer().manglePath(app.getUserAppDataFolder());
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Error!|Critical error! File \"crash_2010.03.05.dmp\" has been "
                                                    "saved to\n" + folder});
    EXPECT_TRUE(std::filesystem::exists(folder + "crash_2010.03.05.dmp"));
    app.shutdown();
  }
  platform::uninstallCrashHandler();
  a_setCrashHooks({});
  platform::setLocalTimeOverride(nullptr);
}

// Holds loading threads back until a test opens it; atomic because one thread writes it while
// another polls it. It keeps its value between tests, so each test that starts a loader sets it
// first.
std::atomic<bool> g_releaseLoader{false};

// Runs on the loading thread and reads the result only after the gate opens, so the variable
// behind the pointer must live until the thread ends. The tests call waitForLoading() before
// leaving its scope.
std::uint32_t waitThenReturn(void* result) {
  while (!g_releaseLoader)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return *static_cast<std::uint32_t*>(result);
}

// Up to a minute: only a thread that never ends takes that long, however loaded the machine.
bool waitForLoading(aApplication& app) {
  for (int i = 0; i < 60000; ++i) {
    if (app.isLoadingFinished())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(aApplication, LoadingThreadEndsCleanlyOrReportsItsFailure) {
  test::LogCapture log;
  MessageBoxCapture boxes;
  aApplication app;
  EXPECT_TRUE(app.isLoadingFinished()) << "no thread is finished";

  // 259 was once the "still running" code; as a result it must not keep the thread alive.
  std::uint32_t result = 259;
  // Closed first, so the first thread is still running when the second start is tried and
  // isLoadingFinished() is asked. Otherwise a quick thread could end in between and the checks
  // would depend on timing.
  g_releaseLoader = false;
  app.startLoadingThread(waitThenReturn, &result);
  app.startLoadingThread(waitThenReturn, &result);
  EXPECT_TRUE(log.contains("Error: thread for loading already created!"));
  EXPECT_FALSE(app.isLoadingFinished());
  g_releaseLoader = true;
  EXPECT_TRUE(waitForLoading(app));
  // 259 is not 0, so it counts as a failure. The box must be there by the time isLoadingFinished()
  // returns true, and the refused second start adds none.
  EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Error!|Could not load required media."});
}

TEST(aApplication, SuccessfulLoadingThreadShowsNothing) {
  MessageBoxCapture boxes;
  aApplication app;
  std::uint32_t result = 0;
  // Opened beforehand, so the thread returns its 0 without waiting; 0 means success and brings up
  // no box.
  g_releaseLoader = true;
  app.startLoadingThread(waitThenReturn, &result);
  EXPECT_TRUE(waitForLoading(app));
  EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace

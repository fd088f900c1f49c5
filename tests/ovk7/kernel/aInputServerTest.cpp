/*
 * Drives the input server frame by frame from a manual source: a test sets keys, buttons or the
 * cursor, calls update(), and reads the state derived from it. Key and button states depend on the
 * frame before, so the number and order of update() calls is part of what is checked. Pointer
 * positions are mapped from client pixels through the game picture's place in the window to game
 * coordinates, and back again when a test sets them. Other tests cover lost devices, an inactive
 * application and the cursor image.
 */
#include "kernel/aInputServer.h"

#include "gfx/a_anim.h"
#include "kernel/aApplication.h"
#include "platform/KeyCodes.h"
#include "platform/LockKeys.h"
#include "support/FakeDisplay.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// One application with a fake graphics server and an input server on a manual source.
class InputServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    app.setGraphServer(&display);
    input = std::make_unique<aInputServer>(&source);
  }

  aApplication app;
  test::FakeDisplay display;
  platform::ManualInputSource source;
  // Declared last and so destroyed first, while the source, display and application it works with
  // still exist.
  std::unique_ptr<aInputServer> input;
};

TEST_F(InputServerTest, KeyHeldForThreeFramesReadsPressedHeldHeldReleasedUp) {
  // The key goes down in frame 0 and up in frame 3. Pressed and released each last one frame, the
  // one in which the key changed, while isKeyDown() covers both pressed and held.
  const bool down[] = {true, true, true, false, false};
  const int expected[] = {A_KEY_PRESSED, A_KEY_HELD, A_KEY_HELD, A_KEY_RELEASED, A_KEY_UP};
  for (int frame = 0; frame < 5; ++frame) {
    source.setKey(platform::KEY_SPACE, down[frame]);
    input->update();
    EXPECT_EQ(input->getKeyState(platform::KEY_SPACE), expected[frame]) << "frame " << frame;
    EXPECT_EQ(input->isAnyKeyPressed(), frame == 0);
    EXPECT_EQ(input->isKeyDown(platform::KEY_SPACE), frame < 3);
  }
  // Codes outside 0 to 255 read as up.
  EXPECT_EQ(input->getKeyState(256), A_KEY_UP);
  EXPECT_EQ(input->getKeyState(-1), A_KEY_UP);
}

// The system tells Caps Lock only as it stands after the frame's keys: each press carries it as
// it stood then, each Caps Lock press typed after it undoing its toggle.
TEST_F(InputServerTest, EachPressCarriesCapsLockAsItStoodAtThatPress) {
  using namespace platform;
  // Two Caps Lock presses cancel out, so the state before the frame equals the one after it.
  // Starting from off, a reads 0, the first Caps Lock press already counts its own toggle and
  // reads 1, b reads 1, the second press reads 0 and c reads 0: "00110".
  const struct {
    bool onAfterTheFrame;
    const char* atEachPress; // a, Caps Lock, b, Caps Lock, c
  } cases[] = {{false, "00110"}, {true, "11001"}};
  for (const auto& c : cases) {
    LockKeys locks;
    locks.capsLock = c.onAfterTheFrame;
    setLockKeysForTest(&locks);
    for (const std::uint8_t key : {KEY_A, KEY_CAPITAL, KEY_B, KEY_CAPITAL, KEY_C}) {
      // Each key is down and up again before the single update(), so the presses must come from
      // the recorded changes; the keys' final state would show none.
      source.setKey(key, true);
      source.setKey(key, false);
    }
    input->update();
    std::string caps;
    for (const aInputServer::KeyPress& press : input->getKeyPresses())
      caps += press.capsLock ? '1' : '0';
    EXPECT_EQ(caps, c.atEachPress);
    // Reset in each round so that the set state does not reach later tests. The check above is an
    // EXPECT, so a mismatch does not skip this.
    setLockKeysForTest(nullptr);
  }
}

// Each step places the cursor (client pixels, game size = client size), sets the left
// button and updates; the left button's state after the update is checked.
struct ButtonStep {
  int x, y;
  bool down;
  int expected;
};

TEST_F(InputServerTest, PressesOutsideTheGameAreaAreIgnoredButReleasesAreSeen) {
  // The steps build on one another, as a press ignored outside stays ignored until its release.
  // The game area is 1024 wide, so x = 1024 is the first column outside.
  const ButtonStep steps[] = {
      {-10, 5, false, A_KEY_UP},      // the cursor is outside
      {-10, 5, true, A_KEY_UP},       // a press outside is not seen
      {100, 100, true, A_KEY_UP},     // moving inside while holding makes no press
      {100, 100, true, A_KEY_UP},     // nor in the frames after
      {100, 100, false, A_KEY_UP},    // its release is nothing either
      {100, 100, true, A_KEY_PRESSED}, // a press inside is seen
      {1024, 100, true, A_KEY_HELD},  // dragged outside it stays held
      {1024, 100, true, A_KEY_HELD},
      {1024, 100, false, A_KEY_RELEASED}, // the release outside is seen
      {1024, 100, false, A_KEY_UP},
  };
  int index = 0;
  for (const ButtonStep& step : steps) {
    source.placeCursor(step.x, step.y);
    source.setButton(0, step.down);
    input->update();
    EXPECT_EQ(input->getMouseButtonState(0), step.expected) << "step " << index;
    ++index;
  }
}

TEST_F(InputServerTest, ScalesTheClientAreaToTheGameSize) {
  display.clientWidth = 800;
  display.clientHeight = 600;
  struct Case {
    int clientX, clientY, gameX, gameY;
  };
  // Results are rounded down, not towards zero: 799 * 1024 / 800 = 1022.72 gives 1022, and -1 *
  // 1.28 = -1.28 gives -2. Rounding towards zero would pull points just outside the left or top
  // edge into the game area.
  const Case cases[] = {
      {400, 300, 512, 384}, {0, 0, 0, 0}, {799, 599, 1022, 766}, {-1, -1, -2, -2}, {900, 700, 1152, 896}};
  for (const Case& c : cases) {
    source.placeCursor(c.clientX, c.clientY);
    input->update();
    int x = 0, y = 0;
    input->getMousePos(x, y);
    EXPECT_EQ(x, c.gameX) << c.clientX;
    EXPECT_EQ(y, c.gameY) << c.clientY;
  }
  // The way back: 512 * 800 / 1024 = 400 and 384 * 600 / 768 = 300.
  input->setMousePos(512, 384);
  int clientX = 0, clientY = 0;
  source.cursorPosition(clientX, clientY);
  EXPECT_EQ(clientX, 400);
  EXPECT_EQ(clientY, 300);
}

// The pointer maps through the place of the game picture in the window: scaled uniformly
// and centred, with bars where the window's shape differs from the game's.
using PointerMapping = InputServerTest;

TEST_F(PointerMapping, ClientPointsMapThroughTheLetterboxedPicture) {
  struct Row {
    const char* name;
    int gameWidth, gameHeight, clientWidth, clientHeight;
    platform::ScreenArea viewport;
    std::vector<std::array<int, 4>> points; // client x, y -> game x, y
  };
  // The smaller of the two scales decides. For 1920 x 1080 that is 1080 / 768 = 1.40625, so the
  // picture is 1440 wide with bars of (1920 - 1440) / 2 = 240. For 1000 x 500 the width 666.67 is
  // cut to 666 and the left bar is 167. Client x 166 is then one pixel left of the picture, and -1
  // * 1024 / 666 = -1.54 reads as -2.
  const Row rows[] = {
      {"window of the game size, or full screen at the game's mode", 1024, 768, 1024, 768, {0, 0, 1024, 768},
       {{512, 384, 512, 384}, {0, 0, 0, 0}, {1023, 767, 1023, 767}, {1024, 768, 1024, 768}, {-1, -1, -1, -1}}},
      {"window scaled down to the work area", 1024, 768, 800, 600, {0, 0, 800, 600},
       {{400, 300, 512, 384}, {799, 599, 1022, 766}, {-1, -1, -2, -2}}},
      {"desktop full screen, wider", 1024, 768, 1920, 1080, {240, 0, 1440, 1080},
       {{960, 540, 512, 384}, {240, 0, 0, 0}, {239, 0, -1, 0}, {1679, 1079, 1023, 767}, {1680, 540, 1024, 384}}},
      {"desktop full screen, taller", 1024, 768, 1280, 1024, {0, 32, 1280, 960},
       {{640, 512, 512, 384}, {0, 31, 0, -1}, {0, 992, 0, 768}}},
      {"window the desktop resized", 1024, 768, 1000, 500, {167, 0, 666, 500},
       {{500, 250, 512, 384}, {166, 250, -2, 384}}},
      {"small game in a large screen", 64, 32, 1024, 768, {0, 128, 1024, 512},
       {{512, 384, 32, 16}, {512, 127, 32, -1}, {1023, 639, 63, 31}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    display.gameWidth = row.gameWidth;
    display.gameHeight = row.gameHeight;
    display.clientWidth = row.clientWidth;
    display.clientHeight = row.clientHeight;
    // The viewport is checked before the points, since a wrong one would make the point failures
    // below hard to read.
    const platform::ScreenArea viewport = display.getGameViewport();
    EXPECT_EQ(viewport.x, row.viewport.x);
    EXPECT_EQ(viewport.y, row.viewport.y);
    EXPECT_EQ(viewport.width, row.viewport.width);
    EXPECT_EQ(viewport.height, row.viewport.height);
    for (const auto& [clientX, clientY, gameX, gameY] : row.points) {
      source.placeCursor(clientX, clientY);
      input->update();
      int x = 0, y = 0;
      input->getMousePos(x, y);
      EXPECT_EQ(x, gameX) << clientX << "," << clientY;
      EXPECT_EQ(y, gameY) << clientX << "," << clientY;
    }
  }
}

// Setting the position puts the pointer on the first client pixel that reads as it, so it
// reads back the same wherever the picture is enlarged.
TEST_F(PointerMapping, SettingThePositionPlacesThePointerWhereItReadsBack) {
  display.clientWidth = 1920;
  display.clientHeight = 1080; // picture at (240, 0), 1440 x 1080
  // The client position is rounded up: game x 1 lies at 1.40625 pixels, so the pointer goes to
  // pixel 2 of the picture, client x 242. Pixel 1 would read back as 1 / 1.40625 = 0.71, which is
  // 0.
  const std::array<int, 4> cases[] = {{0, 0, 240, 0}, {512, 384, 960, 540}, {1023, 767, 1679, 1079}, {1, 1, 242, 2}};
  for (const auto& [gameX, gameY, clientX, clientY] : cases) {
    input->setMousePos(gameX, gameY);
    int x = 0, y = 0;
    source.cursorPosition(x, y);
    EXPECT_EQ(x, clientX) << gameX;
    EXPECT_EQ(y, clientY) << gameY;
    input->update();
    input->getMousePos(x, y);
    EXPECT_EQ(x, gameX) << "reads back as the position set";
    EXPECT_EQ(y, gameY);
  }
}

TEST_F(InputServerTest, AnEmptyClientAreaKeepsTheLastPosition) {
  source.placeCursor(10, 20);
  input->update();
  // One side of zero is enough to leave no picture to map through, so each side is tried alone.
  for (auto size : {std::pair{0, 600}, std::pair{800, 0}}) {
    display.clientWidth = size.first;
    display.clientHeight = size.second;
    source.placeCursor(300, 300);
    input->update();
    // Starting at -1 shows that getMousePos() writes the kept position even then.
    int x = -1, y = -1;
    input->getMousePos(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
  }
}

TEST_F(InputServerTest, ALostKeyboardReadsAsUpForOneFrameAndIsAcquiredAgain) {
  test::LogCapture log;
  // Taken beforehand because only the one further acquire after the failed read matters, not how
  // many came earlier.
  const int acquiresBefore = source.keyboardAcquireCount();
  source.setKey(platform::KEY_A, true);
  input->update();
  source.failNextKeyboardRead(platform::InputStatus::InputLost);
  input->update();
  // The failed read counts as all keys up, so a key pressed in the last frame reads as released.
  EXPECT_EQ(input->getKeyState(platform::KEY_A), A_KEY_RELEASED);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"aInputServer. Keyboard GetDeviceState failed (input lost)"});
  EXPECT_EQ(source.keyboardAcquireCount(), acquiresBefore + 1);
  input->update();
  // The key was down in the source all along, but after the frame read as up it counts as a new
  // press.
  EXPECT_EQ(input->getKeyState(platform::KEY_A), A_KEY_PRESSED);
}

TEST_F(InputServerTest, DevicesAreNotReadWhileTheApplicationIsInactive) {
  source.setKey(platform::KEY_A, true);
  input->update();
  platform::Event focusLost;
  focusLost.type = platform::EventType::FocusLost;
  app.windowProc(focusLost);
  source.setKey(platform::KEY_A, false);
  input->update();
  // The state is frozen as a whole: the release goes unseen, and the press does not move on to
  // held either.
  EXPECT_EQ(input->getKeyState(platform::KEY_A), A_KEY_PRESSED);
}

TEST_F(InputServerTest, MouseMovementWheelAndExclusiveMode) {
  source.moveMouse(5, -3);
  source.turnWheel(-240);
  input->update();
  EXPECT_EQ(input->getMouseRawState().dx, 5);
  EXPECT_EQ(input->getMouseRawState().dy, -3);
  EXPECT_EQ(input->getMouseWheel(), -240);
  input->update();
  // The wheel value belongs to one frame and does not add up, so a frame without turning reads 0.
  EXPECT_EQ(input->getMouseWheel(), 0);

  // The cursor goes into the game area first, because a press outside would be ignored and the
  // reset checked below would prove nothing.
  source.placeCursor(100, 100);
  source.setButton(1, true);
  input->update();
  ASSERT_EQ(input->getMouseButtonState(1), A_KEY_PRESSED);
  input->setMouseMode(false, true);
  EXPECT_TRUE(source.isExclusive());
  EXPECT_FALSE(input->isMouseShared());
  // Changing the mode clears the button at once, without an update() in between.
  EXPECT_EQ(input->getMouseButtonState(1), A_KEY_UP);
  EXPECT_FALSE(display.cursorVisible);
  input.reset();
  EXPECT_FALSE(source.isExclusive()) << "the mouse is released with the server";
  EXPECT_EQ(app.getInputServer(), nullptr);
}

TEST_F(InputServerTest, CursorImageSwitchesBetweenCustomAndSystemCursors) {
  // Frames without images tell the sprites apart by their widths.
  aSprite spriteA;
  spriteA.addFrame(1, nullptr, aRect(0, 0, 10, 10));
  spriteA.addFrame(1, nullptr, aRect(10, 0, 12, 10));
  // Moves the sprite off its first frame, so that the width of 10 below shows the cursor starting
  // over instead of taking the sprite's current frame.
  spriteA.setFrame(1, 0);
  aAnim spriteB;
  spriteB.setFrameTime(0.2f);
  spriteB.addFrame(1, nullptr, aRect(0, 0, 20, 20));
  source.placeCursor(10, 10);
  input->update();

  input->setCursorImage(&spriteA, 3, 4);
  ASSERT_NE(app.getCursorAnim(), nullptr);
  EXPECT_EQ(app.getCursorAnim()->getFrameWidth(), 10) << "restarted on the first frame";
  EXPECT_TRUE(app.getCursorAnim()->sharesFramesWith(spriteA));
  EXPECT_EQ(app.getCursorAnim()->getFrame(), 0);
  EXPECT_FALSE(app.getCursorAnim()->isStopped());
  EXPECT_FALSE(display.cursorVisible) << "the graphics server draws the custom cursor";
  EXPECT_EQ(input->getCursorHotX(), 3);
  EXPECT_EQ(input->getCursorHotY(), 4);

  // Setting the image that is already in use turns the custom cursor off and brings the system
  // cursor back.
  input->setCursorImage(&spriteA, 0, 0);
  EXPECT_EQ(app.getCursorAnim(), nullptr);
  EXPECT_TRUE(display.cursorVisible);

  input->setCursorImage(&spriteB, 0, 0);
  ASSERT_NE(app.getCursorAnim(), nullptr);
  EXPECT_TRUE(app.getCursorAnim()->sharesFramesWith(spriteB));
  EXPECT_FLOAT_EQ(app.getCursorAnim()->getFrameTime(), 0.2f) << "an animation brings its frame time";

  input->setSystemCursor(platform::SystemCursor::Hand);
  EXPECT_EQ(app.getCursorAnim(), nullptr);
  EXPECT_TRUE(display.cursorVisible);
  EXPECT_EQ(display.cursor, platform::SystemCursor::Hand);

  // Outside the game area the window shows the plain arrow.
  source.placeCursor(2000, 10);
  // No update() runs after the move, so updateCursor() itself must notice that x = 2000 is
  // outside.
  app.updateCursor();
  EXPECT_EQ(display.cursor, platform::SystemCursor::Arrow);
}

TEST(aInputServer, WithoutApplicationLogsAndStillReads) {
  // Created before the server, whose constructor writes the expected line.
  test::LogCapture log;
  platform::ManualInputSource source;
  aInputServer input(&source);
  EXPECT_TRUE(log.contains("aInputServer. aApplication object not created!"));
  source.setKey(platform::KEY_ESCAPE, true);
  input.update();
  EXPECT_EQ(input.getKeyState(platform::KEY_ESCAPE), A_KEY_PRESSED);
}

} // namespace

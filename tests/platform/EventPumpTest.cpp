#include "platform/EventPump.h"
#include "platform/InputSource.h"
#include "platform/KeyCodes.h"

#include "support/VirtualDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class EventPumpTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(platform::startEvents()); }
  void TearDown() override { platform::stopEvents(); }

  platform::Event pushAndTake(SDL_Event sdlEvent) {
    EXPECT_EQ(SDL_PushEvent(&sdlEvent), 1);
    // One poll may end the previous pump cycle without an event; the next one takes ours.
    platform::Event event;
    EXPECT_TRUE(platform::pollEvent(event) || platform::pollEvent(event));
    return event;
  }

  platform::Event pushKey(SDL_Scancode scancode, bool down) {
    SDL_Event sdlEvent{};
    sdlEvent.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    sdlEvent.key.keysym.scancode = scancode;
    return pushAndTake(sdlEvent);
  }
};

TEST_F(EventPumpTest, KeysArriveInTheClassicNumbering) {
  struct Case {
    SDL_Scancode scancode;
    std::uint8_t key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},   {SDL_SCANCODE_RETURN, 28},      {SDL_SCANCODE_LALT, 56},
      {SDL_SCANCODE_RALT, 184},   {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_F12, 0x58},
  };
  platform::KeyboardState keys{};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::keyFromScancode(c.scancode), c.key);
    EXPECT_EQ(pushKey(c.scancode, true).type, platform::EventType::Input);
    ASSERT_EQ(platform::systemInputSource().readKeyboard(keys), platform::InputStatus::Ok);
    EXPECT_EQ(keys[c.key], 0x80) << SDL_GetScancodeName(c.scancode);
    pushKey(c.scancode, false);
    platform::systemInputSource().readKeyboard(keys);
    EXPECT_EQ(keys[c.key], 0) << SDL_GetScancodeName(c.scancode);
  }
  EXPECT_EQ(platform::keyFromScancode(SDL_SCANCODE_F24), 0) << "no place in the numbering";
}

TEST_F(EventPumpTest, MouseMovesButtonsAndWheelNotches) {
  platform::MouseState mouse;
  platform::systemInputSource().readMouse(mouse); // start a fresh interval

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 40;
  motion.motion.y = 30;
  motion.motion.xrel = 4;
  motion.motion.yrel = -2;
  EXPECT_EQ(pushAndTake(motion).type, platform::EventType::MouseMoved);
  pushAndTake(motion);

  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.x = 41;
  button.button.y = 31;
  pushAndTake(button);

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  pushAndTake(wheel);

  ASSERT_EQ(platform::systemInputSource().readMouse(mouse), platform::InputStatus::Ok);
  EXPECT_EQ(mouse.dx, 8);
  EXPECT_EQ(mouse.dy, -4);
  EXPECT_EQ(mouse.wheel, -240);
  EXPECT_EQ(mouse.buttons[1], 0x80);
  EXPECT_EQ(mouse.buttons[0], 0);
  int x = 0, y = 0;
  platform::systemInputSource().cursorPosition(x, y);
  EXPECT_EQ(x, 41);
  EXPECT_EQ(y, 31);
  platform::systemInputSource().readMouse(mouse);
  EXPECT_EQ(mouse.dx, 0);
  EXPECT_EQ(mouse.wheel, 0);
  EXPECT_EQ(mouse.buttons[1], 0x80) << "buttons stay down until released";
}

TEST_F(EventPumpTest, APointerThatLeftTheWindowIsNoLongerAtItsEdge) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 0;
  motion.motion.y = 300;
  pushAndTake(motion);

  // The system reports no motion outside the window: leaving is the last word.
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  EXPECT_EQ(pushAndTake(leave).type, platform::EventType::MouseMoved) << "the cursor choice is made again";
  int x = 0, y = 0;
  platform::systemInputSource().cursorPosition(x, y);
  EXPECT_TRUE(x < 0 || y < 0) << x << "," << y;

  motion.motion.x = 5;
  motion.motion.y = 6;
  pushAndTake(motion);
  platform::systemInputSource().cursorPosition(x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(5, 6)) << "back inside";
}

TEST_F(EventPumpTest, WindowEventsAndPostedEvents) {
  struct Case {
    Uint8 windowEvent;
    platform::EventType type;
  };
  const Case cases[] = {
      {SDL_WINDOWEVENT_FOCUS_GAINED, platform::EventType::FocusGained},
      {SDL_WINDOWEVENT_FOCUS_LOST, platform::EventType::FocusLost},
      {SDL_WINDOWEVENT_MAXIMIZED, platform::EventType::Maximized},
      {SDL_WINDOWEVENT_EXPOSED, platform::EventType::Exposed},
      {SDL_WINDOWEVENT_CLOSE, platform::EventType::Close},
      {SDL_WINDOWEVENT_MOVED, platform::EventType::Other},
  };
  for (const Case& c : cases) {
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = c.windowEvent;
    EXPECT_EQ(pushAndTake(window).type, c.type) << int{c.windowEvent};
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(pushAndTake(quit).type, platform::EventType::Close) << "the system's quit asks to close";

  platform::Event posted;
  posted.type = platform::EventType::Quit;
  posted.code = 3;
  ASSERT_TRUE(platform::postEvent(posted));
  platform::Event taken;
  ASSERT_TRUE(platform::waitEvent(taken, 1000));
  EXPECT_EQ(taken.type, platform::EventType::Quit);
  EXPECT_EQ(taken.code, 3);
  EXPECT_FALSE(platform::pollEvent(taken));
  EXPECT_FALSE(platform::waitEvent(taken, 10));
}

// A window of SDL's X11 driver on the display, gone with the object (before the display).
struct X11Window {
  X11Window(const std::string& display, const char* title) {
    setenv("DISPLAY", display.c_str(), 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      window = SDL_CreateWindow(title, 0, 0, 64, 64, SDL_WINDOW_SHOWN);
  }
  ~X11Window() {
    if (window)
      SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    unsetenv("DISPLAY");
  }
  SDL_Window* window = nullptr;
};

// The window's close as a window system delivers it: the window manager's delete request to an
// X window, which SDL turns into the window's close event (and, for the last window, a quit as
// well unless told not to). One press of the title bar's close is one Close from the pump.
TEST_F(EventPumpTest, TheWindowsOwnCloseArrivesAsExactlyOneClose) {
  test::VirtualDisplay display;
  if (display.name().empty())
    GTEST_SKIP() << "no X server to test with: Xvfb is not installed";
  const X11Window game(display.name(), "Game");
  ASSERT_NE(game.window, nullptr) << SDL_GetError();
  SDL_PumpEvents(); // the window is there for the manager to find
  ASSERT_TRUE(display.pressCloseButton("Game"));

  // Everything the pump gives until it has been quiet for half a second after a close (at most
  // ten seconds in all).
  int closes = 0;
  platform::Event event;
  for (int quietMs = 0, waitedMs = 0; quietMs < 500 && waitedMs < 10000; waitedMs += 10) {
    if (!platform::waitEvent(event, 10)) {
      quietMs += closes > 0 ? 10 : 0;
      continue;
    }
    quietMs = 0;
    closes += event.type == platform::EventType::Close;
  }
  EXPECT_EQ(closes, 1);
}

} // namespace

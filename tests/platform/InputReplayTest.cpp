// The input replay: a script's steps reach the input source at the frames the script names,
// waits count frames, milliseconds or the appearance of a text in a file, and a malformed,
// unreadable or oversized script is reported and ignored whole.
#include "platform/InputReplay.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/InputSource.h"
#include "platform/KeyCodes.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

using platform::EventType;

// What one frame saw: the events taken before it and the input state it read.
struct Frame {
  std::vector<EventType> events;
  platform::KeyboardState keys{};
  platform::MouseState mouse;
  platform::InputStrokes strokes;
  int x = 0;
  int y = 0;
};

class InputReplayTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(platform::startEvents()); }
  void TearDown() override {
    platform::stopReplay();
    platform::stopEvents();
  }

  // Runs frames as the main loop does: every event is taken, then the frame reads the input.
  std::vector<Frame> runFrames(int count) {
    std::vector<Frame> frames;
    for (int i = 0; i < count; ++i) {
      Frame frame;
      platform::Event event;
      while (platform::pollEvent(event))
        frame.events.push_back(event.type);
      platform::InputSource& input = platform::systemInputSource();
      input.readKeyboard(frame.keys);
      input.readMouse(frame.mouse);
      input.takeStrokes(frame.strokes);
      input.cursorPosition(frame.x, frame.y);
      frames.push_back(frame);
    }
    return frames;
  }

  bool play(const std::string& script) { return platform::startReplay(m_dir.write("script.txt", script)); }

  test::TempDir m_dir;
};

// The frames (by index) in which a key reads as down.
std::vector<int> framesWithKeyDown(const std::vector<Frame>& frames, std::uint8_t key) {
  std::vector<int> down;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].keys[key] & 0x80)
      down.push_back(static_cast<int>(i));
  return down;
}

TEST_F(InputReplayTest, ClicksKeysAndTypingReachTheInputOneFrameApart) {
  ASSERT_TRUE(play("# a comment, then a blank line\n\n"
                   "click 120 340\r\n"
                   "key Return\n"
                   "type aB!\n"
                   "wheel -2\n"
                   "screenshot\n"
                   "close\n"));
  const std::vector<Frame> frames = runFrames(24);

  // click: the pointer arrives, the left button is down in the next frame only.
  EXPECT_EQ(frames[0].events, std::vector<EventType>{EventType::MouseMoved});
  EXPECT_EQ(frames[0].x, 120);
  EXPECT_EQ(frames[0].y, 340);
  EXPECT_EQ(frames[0].mouse.dx, 120) << "movement from the script's starting point";
  EXPECT_EQ(frames[0].mouse.buttons[0], 0);
  EXPECT_EQ(frames[1].mouse.buttons[0], 0x80);
  EXPECT_EQ(frames[2].mouse.buttons[0], 0);

  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_RETURN), std::vector<int>{3});
  // "a" plain; "B" and "!" with Shift held around them.
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_A), std::vector<int>{5});
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_B), std::vector<int>{7});
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_1), std::vector<int>{10});
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_LSHIFT), (std::vector<int>{7, 8, 10, 11}));
  EXPECT_EQ(frames[13].mouse.wheel, -240);
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_SYSRQ), std::vector<int>{13});
  EXPECT_EQ(frames[15].events.back(), EventType::Close);
  for (size_t i = 16; i < frames.size(); ++i)
    EXPECT_TRUE(frames[i].events.empty()) << "the script has ended; frame " << i;
}

// A tap and a burst of typing fall within one frame each: the reads see every press once
// (and its release in the next frame), and the strokes keep the order they were typed in.
TEST_F(InputReplayTest, ATapAndATypedBurstFallWithinOneFrame) {
  ASSERT_TRUE(play("tap 30 40\n"
                   "type --burst  aBa\n"
                   "close\n"));
  const std::vector<Frame> frames = runFrames(6);

  EXPECT_EQ(frames[0].x, 30);
  EXPECT_EQ(frames[0].mouse.buttons[0], 0);
  EXPECT_EQ(frames[1].mouse.buttons[0], 0x80) << "pressed and released within the frame, read as pressed";
  EXPECT_EQ(frames[2].mouse.buttons[0], 0);
  using platform::InputStroke;
  const auto button = InputStroke::Device::Button;
  ASSERT_EQ(frames[1].strokes.size(), 2u);
  EXPECT_TRUE(frames[1].strokes[0].device == button && frames[1].strokes[0].down);
  EXPECT_TRUE(frames[1].strokes[1].device == button && !frames[1].strokes[1].down);

  // The whole word in the next frame.
  for (std::uint8_t key : {platform::KEY_A, platform::KEY_B, platform::KEY_LSHIFT})
    EXPECT_EQ(framesWithKeyDown(frames, key), std::vector<int>{2}) << int(key);
  std::string typed;
  for (const platform::InputStroke& stroke : frames[2].strokes)
    typed += std::string(stroke.down ? "+" : "-") + std::to_string(stroke.code) + " ";
  EXPECT_EQ(typed, "+30 -30 +42 +48 -48 -42 +30 -30 ") << "a, Shift+b, a: the second a kept";
  EXPECT_EQ(frames[3].events.back(), EventType::Close);
}

// Typing at a pace: each key pressed and released within a frame of its own, the given number
// of frames apart, its Shift with it in the same frame; no key reads down in the frames between.
TEST_F(InputReplayTest, TypingEveryNFramesPressesAndReleasesEachKeyWithinItsFrame) {
  ASSERT_TRUE(play("type --every 1 aAb\n"
                   "type --every 3 c\n"
                   "close\n"));
  const std::vector<Frame> frames = runFrames(9);
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_A), (std::vector<int>{0, 1})) << "a key typed twice, a frame apart";
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_LSHIFT), std::vector<int>{1});
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_B), std::vector<int>{2});
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_C), std::vector<int>{3});
  std::vector<std::string> typed;
  for (const Frame& frame : frames) {
    std::string strokes;
    for (const platform::InputStroke& stroke : frame.strokes)
      strokes += std::string(stroke.down ? "+" : "-") + std::to_string(stroke.code) + " ";
    typed.push_back(strokes);
  }
  EXPECT_EQ(typed[0], "+30 -30 ");
  EXPECT_EQ(typed[1], "+42 +30 -30 -42 ") << "Shift down and up around the key, within the frame";
  EXPECT_EQ(typed[2], "+48 -48 ");
  EXPECT_EQ(typed[3], "+46 -46 ");
  EXPECT_EQ(typed[4] + typed[5] + typed[6], "") << "three frames waited after c";
  EXPECT_EQ(frames[6].events.back(), EventType::Close);
}

TEST_F(InputReplayTest, WaitsCountFramesMillisecondsAndTextAppearingInAFile) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  const std::string log = m_dir.write("game.log", "old line: ready\n");
  ASSERT_TRUE(play("move 7 7\nwait 3\nkeydown Escape\nsleep 500\nkeyup Escape\n"
                   "until \"" +
                   log + "\" ready\nmove 1 1\nuntil " + log + " ready\nmove 2 2\nuntil " + log + " done\nmove 3 3\n"));

  std::vector<Frame> frames = runFrames(4);
  EXPECT_EQ(framesWithKeyDown(frames, platform::KEY_ESCAPE), std::vector<int>{3}) << "three frames waited";

  clock.advanceMilliseconds(499);
  EXPECT_EQ(framesWithKeyDown(runFrames(5), platform::KEY_ESCAPE).size(), 5u) << "held while 500 ms pass";
  clock.advanceMilliseconds(1);
  frames = runFrames(3);
  EXPECT_TRUE(framesWithKeyDown(frames, platform::KEY_ESCAPE).empty());

  // The text that stood in the file before the script started does not count.
  EXPECT_EQ(frames.back().x, 7);
  std::ofstream(log, std::ios::app) << "new line: ready\n";
  clock.advanceMilliseconds(100); // the file is looked at every 20 ms at most
  frames = runFrames(2);
  EXPECT_EQ(frames.back().x, 1);
  // The second until searches on from the first one's match.
  clock.advanceMilliseconds(100);
  EXPECT_EQ(runFrames(3).back().x, 1);
  std::ofstream(log, std::ios::app) << "again: ready\n";
  clock.advanceMilliseconds(100);
  EXPECT_EQ(runFrames(2).back().x, 2);
  // A text written in two parts, each seen by a look of its own.
  std::ofstream(log, std::ios::app) << "all do";
  clock.advanceMilliseconds(100);
  EXPECT_EQ(runFrames(2).back().x, 2);
  std::ofstream(log, std::ios::app) << "ne\n";
  clock.advanceMilliseconds(100);
  EXPECT_EQ(runFrames(2).back().x, 3);

  // A pipe is never opened to be searched: the wait goes on, the frames keep running.
  const std::string fifo = m_dir.str() + "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(play("until " + fifo + " ready\nmove 4 4\n"));
  for (int look = 0; look < 3; ++look) {
    clock.advanceMilliseconds(100);
    EXPECT_EQ(runFrames(2).back().x, 3);
  }
}

// Frames run back to back from an unpaced step on, until a paced step or the script's end.
TEST_F(InputReplayTest, UnpacedRunsFramesBackToBackUntilPacedOrTheEnd) {
  ASSERT_TRUE(play("unpaced\nwait 2\npaced\nwait 1\nunpaced\nwait 1\n"));
  std::vector<bool> backToBack;
  for (int i = 0; i < 6; ++i) {
    runFrames(1);
    backToBack.push_back(platform::framesRunBackToBack());
  }
  EXPECT_EQ(backToBack, (std::vector<bool>{true, true, false, true, false, false}));

  ASSERT_TRUE(play("unpaced\nwait 100\n"));
  runFrames(1);
  EXPECT_TRUE(platform::framesRunBackToBack());
  platform::stopReplay();
  EXPECT_FALSE(platform::framesRunBackToBack()) << "a script stopped before its end";
}

// A held step holds the system clock until a paced or unpaced step, or the script's end; an
// until waiting meanwhile looks at its file every frame, as the held clock gives no time.
TEST_F(InputReplayTest, HeldHoldsTheClockUntilPacedUnpacedOrTheEnd) {
  ASSERT_TRUE(play("held\nwait 2\nunpaced\nwait 1\nheld\nwait 1\npaced\nwait 1\nheld\nwait 1\n"));
  std::vector<std::pair<bool, bool>> states; // held, back to back
  for (int i = 0; i < 7; ++i) {
    runFrames(1);
    states.push_back({platform::clockHeld(), platform::framesRunBackToBack()});
  }
  EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{
                        {true, false}, {true, false}, {false, true}, {true, false}, {false, false}, {true, false},
                        {false, false}}));

  const std::string watched = m_dir.write("gate.txt", "");
  ASSERT_TRUE(play("held\nuntil " + watched + " [open]\nkey A\n"));
  runFrames(3);
  std::ofstream(watched) << "[open]\n";
  EXPECT_FALSE(runFrames(2).empty()) << "seen in the next frame, with no time passed";
  platform::stopReplay();
  EXPECT_FALSE(platform::clockHeld()) << "a script stopped before its end";

  // holdat: the frames run on, the wait behind it waiting, until the log says what a test
  // awaits of the last input; from then the clock stands until the next pacing step.
  platform::FakeClock clock; // files are looked at every 20 ms of it
  platform::ScopedClock scoped(clock);
  const std::string log = m_dir.write("game.log", "before: stands\n");
  std::ofstream(watched, std::ios::trunc).close();
  ASSERT_TRUE(play("wait 2\nkey A\nholdat " + log + " stands\nuntil " + watched + " [go]\nunpaced\nwait 5\n"));
  runFrames(1);
  std::ofstream(log, std::ios::app) << "before the key: stands\n";
  clock.advanceMilliseconds(100);
  runFrames(4);
  EXPECT_FALSE(platform::clockHeld()) << "what the log said before the script or the key does not count";
  std::ofstream(log, std::ios::app) << "the rover stands\n";
  clock.advanceMilliseconds(100);
  runFrames(1);
  EXPECT_TRUE(platform::clockHeld());
  std::ofstream(watched) << "[go]\n";
  clock.advanceMilliseconds(100);
  runFrames(1);
  EXPECT_FALSE(platform::clockHeld());
  EXPECT_TRUE(platform::framesRunBackToBack());
}

// The developer room command arrives as user messages in one frame: 0 empties it, each
// character comes with 1, and 2 runs it.
TEST_F(InputReplayTest, TheDeveloperRoomCommandIsQueuedAsUserMessages) {
  ASSERT_TRUE(play("wait 1\ndevroom Hall.1\n"));
  std::vector<std::vector<platform::Event>> frames;
  for (int i = 0; i < 3; ++i) {
    frames.emplace_back();
    platform::Event event;
    while (platform::pollEvent(event))
      frames.back().push_back(event);
  }
  EXPECT_TRUE(frames[0].empty());
  ASSERT_EQ(frames[1].size(), 8u);
  std::u16string typed;
  for (const platform::Event& event : frames[1]) {
    EXPECT_EQ(event.type, EventType::UserMessage);
    if (event.code == 1)
      typed += event.character;
  }
  EXPECT_EQ(frames[1].front().code, 0);
  EXPECT_EQ(frames[1].back().code, 2);
  EXPECT_EQ(typed, u"Hall.1");
  EXPECT_TRUE(frames[2].empty());
}

// close queues the system's quit, close --window the window's own close event; each is one
// Close from the pump.
TEST_F(InputReplayTest, ACloseIsTheSystemsQuitOrTheWindowsOwnEvent) {
  using Queued = std::vector<std::pair<Uint32, Uint8>>; // the event's type and window event
  Queued queued;
  const SDL_EventFilter watch = [](void* into, SDL_Event* event) {
    // SDL marks where each poll began with an event of its own.
    if (event->type != SDL_POLLSENTINEL)
      static_cast<Queued*>(into)->emplace_back(event->type, event->type == SDL_WINDOWEVENT ? event->window.event : 0);
    return 0;
  };
  SDL_AddEventWatch(watch, &queued);
  ASSERT_TRUE(play("close\nwait 1\nclose --window\n"));
  const std::vector<Frame> frames = runFrames(3);
  SDL_DelEventWatch(watch, &queued);
  EXPECT_EQ(queued, (Queued{{SDL_QUIT, 0}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE}}));
  for (int i : {0, 1})
    EXPECT_EQ(frames[i].events, std::vector<EventType>{EventType::Close}) << i;
  EXPECT_TRUE(frames[2].events.empty());
}

TEST_F(InputReplayTest, AMalformedScriptIsReportedWithItsLineAndIgnored) {
  struct Case {
    const char* line;
    const char* problem;
  };
  const Case cases[] = {
      {"jump 3", "unknown step 'jump'"},
      {"wait", "expected a count from 0 to 10000000"},
      {"wait -1", "expected a count from 0 to 10000000"},
      {"wait 99999999999", "expected a count from 0 to 10000000"},
      {"sleep 2x", "expected a count from 0 to 10000000"},
      {"move 10", "expected two coordinates from -100000 to 100000"},
      {"click 10 200000", "expected two coordinates from -100000 to 100000"},
      {"tap 10", "expected two coordinates from -100000 to 100000"},
      {"type --burst ", "expected a text to type"},
      {"type --every 2", "expected a text to type"},
      {"type --every 0 Ann", "expected a count of frames from 1 to 1000 after --every"},
      {"type --every Ann", "expected a count of frames from 1 to 1000 after --every"},
      {"move 1 2 3", "unexpected '3' after the step"},
      {"down thumb", "expected left, right or middle"},
      {"key Hyper Space", "unknown key name"},
      {"keydown", "unknown key name"},
      {"type caf\xc3\xa9", "no key types the character '\xc3'"},
      {"until \"/tmp/unclosed quote", "expected a file name"},
      {"until /tmp/file", "expected a text to wait for"},
      {"close now", "unexpected 'now' after the step"},
      {"close --windows", "unexpected '--windows' after the step"},
      {"screenshot please", "unexpected 'please' after the step"},
      {"wheel 101", "expected a number of notches from -100 to 100"},
      {"wheel -10000000", "expected a number of notches from -100 to 100"},
      {"devroom", "expected a room name"},
      {"unpaced 2", "unexpected '2' after the step"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::InputReplay::parse(std::string("wait 1\n# fine so far\n") + c.line + "\nclose\n", error));
    EXPECT_EQ(error, std::string("line 3: ") + c.problem) << c.line;
  }

  std::string error;
  std::string manyKeys;
  for (int i = 0; i < 25001; ++i)
    manyKeys += "key A\n";
  EXPECT_FALSE(platform::InputReplay::parse("wait 1\n" + manyKeys, error));
  EXPECT_EQ(error, "line 25001: the script has more than 100000 steps") << "four steps a key press";
  EXPECT_FALSE(platform::InputReplay::parse("wait 1\ntype " + std::string(20000, 'a'), error));
  EXPECT_EQ(error, "line 2: the script has more than 100000 steps") << "checked before the text is typed";

  // Through the pump: nothing of a bad, missing or oversized script is played.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(play("key Return\nwait x\n"));
  EXPECT_FALSE(platform::startReplay(m_dir.str() + "missing.txt"));
  EXPECT_FALSE(play(std::string(1u << 20, '#') + "\nkey Return\n"));
  EXPECT_FALSE(play("close\n" + std::string((1u << 20) - 5, '#')));
  // Only a plain file is a script: a folder reads as nothing, a pipe without a writer
  // would be waited on for ever.
  const std::string fifo = m_dir.str() + "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(platform::startReplay(m_dir.str()));
  EXPECT_FALSE(platform::startReplay(fifo));
  for (const Frame& frame : runFrames(3))
    EXPECT_TRUE(frame.events.empty());
  const std::string text = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(text.find("script.txt: line 2: expected a count from 0 to 10000000; the script is ignored"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("missing.txt: cannot be read; the script is ignored"), std::string::npos) << text;
  EXPECT_NE(text.find(m_dir.str() + ": cannot be read; the script is ignored"), std::string::npos) << text;
  EXPECT_NE(text.find("pipe: cannot be read; the script is ignored"), std::string::npos) << text;
  EXPECT_NE(text.find("is larger than 1048576 bytes; the script is ignored"), std::string::npos) << text;
  EXPECT_TRUE(play(std::string((1u << 20) - 6, '#') + "\nclose")) << "exactly the limit is read";
}

} // namespace

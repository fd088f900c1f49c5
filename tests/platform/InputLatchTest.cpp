// Every press counts, at any frame rate: presses and releases that fall between two reads
// of the input server, typing faster than the frames come, and auto-repeat measured on the
// wall clock. A manual source plays keys and buttons at given times on a fake clock; the
// input server reads it once a frame and the GUI server routes what it read to the widgets.
#include "platform/InputLatch.h"

#include "gui/Editbox.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/Clock.h"
#include "platform/InputSource.h"
#include "platform/KeyCodes.h"
#include "platform/LockKeys.h"
#include "ovk7/gui/FakeWidgetHost.h"
#include "support/FakeDisplay.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::KEY_A;
using platform::KEY_B;
using platform::KEY_C;
using platform::KEY_LSHIFT;

// A key or button going down or up at a time in milliseconds.
struct Change {
  int atMs = 0;
  bool button = false; // else a key
  std::uint8_t code = 0;
  bool down = false;
};

std::uint8_t letterKey(char letter) {
  static const std::string kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const std::uint8_t kFirst[] = {platform::KEY_Q, platform::KEY_A, platform::KEY_Z};
  const char lower = static_cast<char>(letter | 0x20);
  for (std::size_t row = 0; row < std::size(kRows); ++row)
    if (const std::size_t at = kRows[row].find(lower); at != std::string::npos)
      return static_cast<std::uint8_t>(kFirst[row] + at);
  return 0;
}

// A word typed one letter every intervalMs from 1 ms on, each key held holdMs; a capital's
// Shift goes down just before its key and up 1 ms after it.
std::vector<Change> typing(const std::string& word, int intervalMs, int holdMs) {
  std::vector<Change> changes;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const int at = 1 + static_cast<int>(i) * intervalMs;
    const bool capital = word[i] >= 'A' && word[i] <= 'Z';
    if (capital)
      changes.push_back({at, false, KEY_LSHIFT, true});
    changes.push_back({at, false, letterKey(word[i]), true});
    if (capital)
      changes.push_back({at + 1, false, KEY_LSHIFT, false});
    changes.push_back({at + holdMs, false, letterKey(word[i]), false});
  }
  return changes;
}

// A name box with no limit but its own, and a button that repeats while held; the input
// server reads a manual source on a fake clock.
class InputLatch : public ::testing::Test {
protected:
  void SetUp() override {
    app.setGraphServer(&display);
    platform::setLockKeysForTest(&locks);
    input = std::make_unique<aInputServer>(&source);
    server = std::make_unique<GUI::Server>(nullptr, nullptr);
    server->load(dir.write("typing.agui", "editbox name\n{\nAreaRect 100 100 300 20\n}\n"
                                          "widget arrow\n{\nAreaRect 100 200 20 20\nMouseAutoRepeat 1\n}\n"));
    server->InitializeWidgets();
    name = dynamic_cast<GUI::Editbox*>(server->GetRoot()->FindChild("name", false));
    arrow = server->GetRoot()->FindChild("arrow", false);
    ASSERT_TRUE(name && arrow);
    server->SetFocus(name);
    arrowPresses = test::countEvent(*arrow, GUI::Widget::EventMouseDown);
  }

  void TearDown() override {
    server.reset();
    input.reset();
    platform::setLockKeysForTest(nullptr);
    app.setGraphServer(nullptr);
  }

  void advanceTo(int ms) {
    clock.advanceMilliseconds(static_cast<std::uint64_t>(ms - nowMs));
    nowMs = ms;
  }

  // Runs frames of frameMs: the input server reads, the GUI routes. The changes come at
  // their times from now (those at a frame's time fall in the next frame).
  void play(std::vector<Change> changes, int frameMs, int frames) {
    const int start = nowMs;
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.atMs < b.atMs; });
    std::size_t next = 0;
    for (int frame = 1; frame <= frames; ++frame) {
      const int frameAt = start + frame * frameMs;
      for (; next < changes.size() && start + changes[next].atMs < frameAt; ++next) {
        advanceTo(start + changes[next].atMs);
        if (changes[next].button)
          source.setButton(changes[next].code, changes[next].down);
        else
          source.setKey(changes[next].code, changes[next].down);
      }
      advanceTo(frameAt);
      input->update();
      server->Update(static_cast<float>(frameMs) / 1000.f);
    }
  }

  test::LogCapture log;
  test::TempDir dir;
  platform::FakeClock clock;
  platform::ScopedClock scopedClock{clock};
  int nowMs = 0;
  aApplication app;
  test::FakeDisplay display;
  platform::ManualInputSource source;
  platform::LockKeys locks;
  std::unique_ptr<aInputServer> input;
  std::unique_ptr<GUI::Server> server;
  GUI::Editbox* name = nullptr;
  GUI::Widget* arrow = nullptr;
  std::shared_ptr<int> arrowPresses;
};

// The states each read gives: a press that came and went between two reads reads as
// pressed, then released; the order of the presses is kept beside the states.
TEST_F(InputLatch, PressesBetweenTwoReadsReadAsPressedThenReleased) {
  source.placeCursor(10, 10);
  source.setButton(0, true);
  source.setButton(0, false);
  source.setKey(KEY_C, true);
  source.setKey(KEY_C, false);
  source.setKey(KEY_LSHIFT, true);
  source.setKey(KEY_A, true);
  source.setKey(KEY_A, false);
  source.setKey(KEY_LSHIFT, false);
  source.setKey(KEY_B, true);
  source.setKey(KEY_B, false);
  input->update();

  std::string presses;
  for (const aInputServer::KeyPress& press : input->getKeyPresses())
    presses += std::to_string(press.key) + (press.shift ? "S " : " ");
  EXPECT_EQ(presses, "46 42S 30S 48 ") << "c, Shift, A with Shift, b: in the order typed";
  std::vector<std::vector<int>> states;
  for (int frame = 0; frame < 3; ++frame) {
    if (frame > 0)
      input->update();
    states.push_back({input->getMouseButtonState(0), input->getKeyState(KEY_C), input->getKeyState(KEY_LSHIFT),
                      input->getKeyState(KEY_A), input->getKeyState(KEY_B)});
    EXPECT_FALSE(input->keyHeldSince(KEY_A)) << "released before the read: not held";
  }
  EXPECT_EQ(states, (std::vector<std::vector<int>>{{2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}}));
  EXPECT_TRUE(input->getKeyPresses().empty());

  // A key held over three reads keeps the states a frame-by-frame reader knows.
  std::vector<int> held;
  source.setKey(KEY_A, true);
  for (int frame = 0; frame < 5; ++frame) {
    if (frame == 3)
      source.setKey(KEY_A, false);
    input->update();
    held.push_back(input->getKeyState(KEY_A));
  }
  EXPECT_EQ(held, (std::vector<int>{2, 3, 3, 1, 0}));
}

// A click on a slow frame: the pointer moved onto the arrow, and the button went down and up,
// all between two reads. The press goes to the arrow, its release follows in the next frame.
TEST_F(InputLatch, AQuickClickLandsWhereThePointerMovedWithinTheFrame) {
  const std::shared_ptr<int> releases = test::countEvent(*arrow, GUI::Widget::EventMouseUp);
  source.placeCursor(10, 10);
  play({}, 20, 1);
  source.placeCursor(110, 210);
  play({{1, true, 0, true}, {2, true, 0, false}}, 300, 1);
  EXPECT_EQ(*arrowPresses, 1);
  EXPECT_EQ(*releases, 0);
  play({}, 20, 1);
  EXPECT_EQ(*releases, 1);
}

// However fast the word is typed against the frames, the box gets every letter, in order,
// with its own Shift, and no short press repeats.
TEST_F(InputLatch, TypingReachesTheFocusedBoxWholeAtAnyFrameRate) {
  struct Case {
    const char* rhythm;
    int intervalMs, holdMs, frameMs;
  };
  const Case cases[] = {
      {"the whole word within one frame", 2, 1, 300},
      {"ten keys a second on 300 ms frames", 100, 60, 300},
      {"ten keys a second on 50 ms frames", 100, 20, 50},
      {"each key held 60 ms on 16 ms frames", 100, 60, 16},
      {"overlapping keys on 16 ms frames", 40, 70, 16},
  };
  for (const Case& c : cases) {
    name->SetText(u"");
    name->SetCursor(0);
    play(typing("Newcomer", c.intervalMs, c.holdMs), c.frameMs, (8 * c.intervalMs + c.holdMs) / c.frameMs + 2);
    EXPECT_EQ(name->GetText(), u"Newcomer") << c.rhythm;
  }
}

// Auto-repeat counts on the wall clock from the press, for keys and for buttons that ask
// for it: a press shorter than the delay (0.3 s) never repeats, one long frame gives at most
// one repeat, and a long hold repeats at the rate (0.05 s).
TEST_F(InputLatch, RepeatsCountFromThePressOnTheWallClock) {
  struct Case {
    const char* what;
    bool button;
    int holdMs, frameMs;
    int presses; // the press and its repeats
  };
  const Case cases[] = {
      {"a key held 60 ms in a 300 ms frame", false, 60, 300, 1},
      {"a key held 60 ms in a 500 ms frame", false, 60, 500, 1},
      {"a key held 250 ms on 300 ms frames", false, 250, 300, 1},
      // Repeats at 0.31, 0.36, 0.41, 0.46 and 0.51 s.
      {"a key held 520 ms on 10 ms frames", false, 520, 10, 6},
      // The press and, the delay being past at the first read, one repeat.
      {"a key held 1 s on 600 ms frames", false, 1000, 600, 2},
      {"a button held 60 ms in a 500 ms frame", true, 60, 500, 1},
      {"a button held 520 ms on 10 ms frames", true, 520, 10, 6},
  };
  source.placeCursor(110, 210); // over the arrow
  play({}, 20, 1);
  for (const Case& c : cases) {
    name->SetText(u"");
    name->SetCursor(0);
    *arrowPresses = 0;
    // Just after a read, so the press waits the whole frame.
    const std::uint8_t code = c.button ? 0 : KEY_A;
    play({{1, c.button, code, true}, {1 + c.holdMs, c.button, code, false}}, c.frameMs, c.holdMs / c.frameMs + 3);
    EXPECT_EQ(c.button ? *arrowPresses : static_cast<int>(name->GetText().size()), c.presses) << c.what;
  }
}

} // namespace

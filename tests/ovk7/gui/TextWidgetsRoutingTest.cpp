/*
 * Drives a spinner and edit boxes with simulated mouse and key states and checks the resulting
 * values and text. A test changes the input source, then runs a frame, in which the input server
 * reads the source before the GUI server updates its widgets. Nothing reaches a widget until such
 * a frame has run. Time comes from a fake clock, so repeats depend on the number of frames and not
 * on the speed of the machine.
 */
#include "gui/Editbox.h"
#include "gui/Server.h"
#include "gui/Spinner.h"

#include "GuiTextFixture.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/Clock.h"
#include "platform/InputSource.h"
#include "platform/KeyCodes.h"
#include "platform/LockKeys.h"
#include "support/FakeDisplay.h"
#include "support/TestSupport.h"
#include "support/TypedText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace platform;

// A spinner whose arrows repeat every 0.125 s after 0.25 s, and an upper-case name box,
// built from a script and driven by the GUI server's input routing.
class TextWidgetsRoutingTest : public ::testing::Test {
protected:
  // The display and the lock keys are put in place before the two servers are built. The font file
  // is written first because its path goes into the dialog script, and the widgets are initialized
  // before they are looked up.
  void SetUp() override {
    app.setGraphServer(&display);
    setLockKeysForTest(&locks);
    input = std::make_unique<aInputServer>(&source);
    server = std::make_unique<GUI::Server>(nullptr, nullptr);
    const std::string font = dir.write("ten.ini", test::tenPixelFontIni());
    server->load(dir.write("dlg.agui", "fontlist\n{\nten " + font +
                                           "\n}\n"
                                           "spinner sp\n{\nAreaRect 100 100 80 20\nMaximum 10\nValue 5\n"
                                           "editbox sp_auto_editbox\n{\nAreaRect 0 0 60 20\nFont ten\n}\n"
                                           "widget sp_auto_incbtn\n{\nAreaRect 60 0 20 10\n}\n"
                                           "widget sp_auto_decbtn\n{\nAreaRect 60 10 20 10\n"
                                           "AutoRepeatDelay 0.25\nAutoRepeatRate 0.125\n}\n}\n"
                                           "editbox name\n{\nAreaRect 100 200 200 20\nFont ten\n"
                                           "MaxLength 3\nCharCase upper\n}\n"
                                           "editbox detective\n{\nAreaRect 100 240 400 20\nFont ten\n}\n"));
    server->InitializeWidgets();
    spinner = dynamic_cast<GUI::Spinner*>(server->GetRoot()->FindChild("sp", false));
    name = dynamic_cast<GUI::Editbox*>(server->GetRoot()->FindChild("name", false));
    detective = dynamic_cast<GUI::Editbox*>(server->GetRoot()->FindChild("detective", false));
    // A child that is missing or of another type gives null here. The fatal assertion in SetUp
    // then keeps the test body from running with a null pointer.
    ASSERT_TRUE(spinner && name && detective);
  }

  // The servers go first, then the hooks are cleared while the display and lock keys they point to
  // still exist.
  void TearDown() override {
    server.reset();
    input.reset();
    setLockKeysForTest(nullptr);
    app.setGraphServer(nullptr);
  }

  // The clock and the GUI server advance by the same 0.125 s. That makes the repeat rate one step
  // per frame and the repeat delay two frames, and the value is exact in binary, so sums do not
  // drift.
  void frame() {
    clock.advanceSeconds(0.125);
    input->update();
    server->Update(0.125f);
  }
  // Press and release each get a frame of their own, so one key takes 0.25 s.
  void key(std::uint8_t code) {
    source.setKey(code, true);
    frame();
    source.setKey(code, false);
    frame();
  }

  test::LogCapture log;
  test::TempDir dir;
  FakeClock clock;
  // Declared after the clock it refers to, so it is destroyed before it.
  ScopedClock scopedClock{clock};
  aApplication app;
  test::FakeDisplay display;
  ManualInputSource source;
  LockKeys locks;
  std::unique_ptr<aInputServer> input;
  std::unique_ptr<GUI::Server> server;
  GUI::Spinner* spinner = nullptr;
  GUI::Editbox* name = nullptr;
  GUI::Editbox* detective = nullptr;
};

TEST_F(TextWidgetsRoutingTest, HoldingASpinnerArrowCountsAtTheAutoRepeatRate) {
  EXPECT_EQ(spinner->GetEditbox()->GetText(), u"5");
  source.placeCursor(170, 115); // the decrement arrow
  frame();
  source.setButton(0, true);
  frame();
  EXPECT_FLOAT_EQ(spinner->GetValue(), 4.f) << "the press";
  // The frame of the press already counts towards the delay, so this one completes 2 * 0.125 =
  // 0.25 s and brings the first repeat.
  frame();
  EXPECT_FLOAT_EQ(spinner->GetValue(), 3.f) << "the first repeat after the delay";
  frame();
  frame();
  EXPECT_FLOAT_EQ(spinner->GetValue(), 1.f) << "then one repeat per rate";
  frame();
  frame();
  // The value was 1, so two more repeats would reach -1 if the minimum did not hold it at 0.
  EXPECT_FLOAT_EQ(spinner->GetValue(), 0.f) << "held at the minimum";
  EXPECT_EQ(spinner->GetEditbox()->GetText(), u"0");
  source.setButton(0, false);
  frame();
  frame();
  EXPECT_FLOAT_EQ(spinner->GetValue(), 0.f);
}

TEST_F(TextWidgetsRoutingTest, ClickingTheBoxFocusesItAndKeysTypeThroughTheFilter) {
  source.placeCursor(150, 210);
  frame();
  source.setButton(0, true);
  frame();
  source.setButton(0, false);
  frame();
  EXPECT_EQ(server->GetFocus(), name);
  for (std::uint8_t code : {KEY_Q, KEY_1, KEY_W, KEY_E})
    key(code);
  EXPECT_EQ(name->GetText(), u"Q1W") << "upper case, and the fourth key finds the box full";
  // Removing the W frees one of the three places, so the 9 fits.
  key(KEY_BACK);
  key(KEY_NUMPAD9);
  EXPECT_EQ(name->GetText(), u"Q19");
}

// A name typed within one frame, or a key a frame with no key held across frames: the box
// holds it whole, doubled letters and capitals as typed; Caps Lock counts as it stood at each
// press.
TEST_F(TextWidgetsRoutingTest, KeysTypedFasterThanTheFramesReachTheBoxWhole) {
  for (const test::TypingPace pace : {test::TypingPace::Burst, test::TypingPace::KeyAFrame}) {
    SCOPED_TRACE(test::paceName(pace));
    server->SetFocus(detective);
    detective->SetText(u"");
    detective->SetCursor(0);
    test::typeText(source, "Ossian Crane", pace, [this] { frame(); });
    EXPECT_EQ(detective->GetText(), u"Ossian Crane");
  }
  detective->SetText(u"");
  detective->SetCursor(0);
  // The lock is given as it stands after the burst, because the three keys are read only in the
  // later frame. The A came before KEY_CAPITAL and so counts with the lock off, the B with it on.
  locks.capsLock = true;
  for (const std::uint8_t code : {KEY_A, KEY_CAPITAL, KEY_B}) {
    source.setKey(code, true);
    source.setKey(code, false);
  }
  frame();
  EXPECT_EQ(detective->GetText(), u"aB") << "Caps Lock went on between the two";
}

} // namespace

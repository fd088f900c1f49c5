#include "gui/Server.h"

#include "FakeWidgetHost.h"
#include "gui/MouseCursor.h"
#include "gui/StyleButton.h"
#include "gui/Widget.h"
#include "gui/Window.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/Clock.h"
#include "platform/InputSource.h"
#include "platform/KeyCodes.h"
#include "platform/LockKeys.h"
#include "support/FakeDisplay.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using GUI::Server;
using GUI::Widget;
using Events = std::vector<std::string>;
using namespace platform;

// A window with two buttons side by side and a disabled one; "ok" has the hotkey Ctrl+S and
// the cursor "hand". Absolute rectangles: win (100,100 300x200), ok (110,110 50x20),
// cancel (200,110 50x20), off (300,110 50x20).
constexpr const char* kDesk = "cursor default\n{\n}\ncursor hand\n{\n}\n"
                              "Widget win\n{\nAreaRect 100 100 300 200\n"
                              "Widget ok\n{\nAreaRect 10 10 50 20\nHotkey ctrl|s\nCursor hand\n}\n"
                              "Widget cancel\n{\nAreaRect 100 10 50 20\n}\n"
                              "Widget off\n{\nAreaRect 200 10 50 20\nEnabled 0\n}\n"
                              "}\n";

// Points of the desk.
constexpr int kOkX = 120, kOkY = 120;
constexpr int kCancelX = 210, kCancelY = 120;
constexpr int kWinX = 300, kWinY = 250;
constexpr int kOffX = 310, kOffY = 120;
constexpr int kOutsideX = 10, kOutsideY = 10;

const char* const kRecordedEvents[] = {Widget::EventMouseEnter, Widget::EventMouseLeave,  Widget::EventMouseMove,
                                       Widget::EventMouseDown,  Widget::EventMouseUp,     Widget::EventMouseWheel,
                                       Widget::EventClick,      Widget::EventDoubleClick, Widget::EventTripleClick,
                                       Widget::EventKeyDown,    Widget::EventKeyUp,       Widget::EventFocusGain,
                                       Widget::EventFocusLost};

// The input server reads a manual source; the GUI server routes what it reads. Events are
// recorded as "widget:Event", with "/button" for mouse presses and releases and "/key" for
// keys.
class ServerInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    app.setGraphServer(&display);
    setLockKeysForTest(&locks);
    input = std::make_unique<aInputServer>(&source);
    server = std::make_unique<Server>(nullptr, nullptr);
    server->load(dir.write("desk.agui", kDesk));
    win = find("win");
    ok = find("ok");
    cancel = find("cancel");
    edit = addFocusable("edit", aRect(10, 100, 100, 20));
    edit2 = addFocusable("edit2", aRect(10, 150, 100, 20));
    server->InitializeWidgets();
    for (Widget* widget : {server->GetRoot(), win, ok, cancel, find("off"), edit, edit2})
      record(widget);
  }

  void TearDown() override {
    server.reset();
    input.reset();
    setLockKeysForTest(nullptr);
    app.setGraphServer(nullptr);
  }

  Widget* find(const std::string& name) const {
    Widget* widget = server->GetRoot()->FindChild(name, true);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  Widget* addFocusable(const std::string& name, const aRect& rect) {
    auto* widget = new test::FocusableWidget(name);
    widget->SetOwnedByParent(true);
    widget->SetRect(rect);
    win->AddChild(widget);
    return widget;
  }

  void record(Widget* widget) {
    for (const char* event : kRecordedEvents) {
      const std::string name = widget->GetName() + ":" + event;
      widget->SubscribeEvent(event, std::make_shared<test::FunctionSubscriber>([this, name](const GUI::EventArgs& a) {
                               std::string entry = name;
                               if (auto* mouse = dynamic_cast<const GUI::MouseEventArgs*>(&a);
                                   mouse && (name.ends_with("MouseDown") || name.ends_with("MouseUp")))
                                 entry += "/" + std::to_string(mouse->button);
                               if (auto* keys = dynamic_cast<const GUI::KeybEventArgs*>(&a))
                                 entry += "/" + std::to_string(keys->key);
                               events.push_back(entry);
                               return false;
                             }));
    }
  }

  // One frame of dt seconds: the input server reads the source, then the GUI routes it.
  Events frame(float dt = 0.02f) {
    events.clear();
    clock.advanceSeconds(dt);
    input->update();
    server->Update(dt);
    return events;
  }
  Events moveTo(int x, int y) {
    source.placeCursor(x, y);
    return frame();
  }
  Events button(int which, bool down) {
    source.setButton(which, down);
    return frame();
  }
  Events key(std::uint8_t code, bool down) {
    source.setKey(code, down);
    return frame();
  }
  // Only the entries that start with the prefix.
  static Events only(const Events& all, const std::string& prefix) {
    Events kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                 [&prefix](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    return kept;
  }

  test::LogCapture log;
  test::TempDir dir;
  FakeClock clock;
  ScopedClock scopedClock{clock};
  aApplication app;
  test::FakeDisplay display;
  ManualInputSource source;
  LockKeys locks;
  std::unique_ptr<aInputServer> input;
  std::unique_ptr<Server> server;
  Widget *win = nullptr, *ok = nullptr, *cancel = nullptr, *edit = nullptr, *edit2 = nullptr;
  Events events;
};

TEST_F(ServerInputTest, AClickNeedsTheReleaseInsideTheWidgetThatGotThePress) {
  moveTo(kOkX, kOkY);
  EXPECT_EQ(button(0, true), (Events{"ok:MouseDown/0"}));
  EXPECT_EQ(button(0, false), (Events{"ok:MouseUp/0", "ok:Click"}));

  button(0, true);
  // While the button is held the pressed widget keeps the moves, wherever the mouse goes.
  EXPECT_EQ(moveTo(kOutsideX, kOutsideY), (Events{"ok:MouseMove"}));
  EXPECT_EQ(moveTo(kCancelX, kCancelY), (Events{"ok:MouseMove"}));
  // The release outside gives no click; then the mouse is over cancel.
  EXPECT_EQ(button(0, false), (Events{"ok:MouseUp/0", "ok:MouseLeave", "cancel:MouseEnter"}));
}

TEST_F(ServerInputTest, MultiClicksThroughTheRouting) {
  ok->SetMultiClick(true);
  moveTo(kOkX, kOkY);
  Events clicks;
  for (int i = 0; i < 3; ++i) {
    for (const Events& step : {button(0, true), button(0, false)})
      for (const std::string& entry : step)
        if (entry.find("Click") != std::string::npos)
          clicks.push_back(entry);
  }
  EXPECT_EQ(clicks, (Events{"ok:Click", "ok:DoubleClick", "ok:TripleClick"}));

  // A one-pixel move between the presses ends every sequence.
  clicks.clear();
  for (int i = 0; i < 3; ++i) {
    moveTo(kOkX + i + 1, kOkY);
    for (const Events& step : {button(0, true), button(0, false)})
      for (const std::string& entry : step)
        if (entry.find("Click") != std::string::npos)
          clicks.push_back(entry);
  }
  EXPECT_EQ(clicks, (Events{"ok:Click", "ok:Click", "ok:Click"}));
}

TEST_F(ServerInputTest, OneButtonAtATime) {
  moveTo(kOkX, kOkY);
  EXPECT_EQ(button(0, true), (Events{"ok:MouseDown/0"}));
  EXPECT_EQ(button(1, true), Events{});
  // The left release goes out alone; the right button, still held, is taken next frame.
  EXPECT_EQ(button(0, false), (Events{"ok:MouseUp/0", "ok:Click"}));
  EXPECT_EQ(frame(), (Events{"ok:MouseDown/1"}));
  EXPECT_EQ(button(1, false), (Events{"ok:MouseUp/1"}));
}

TEST_F(ServerInputTest, EnterAndLeaveAlongTheChain) {
  // The first update after InitializeWidgets moves from (0, 0).
  GUI::MouseEventArgs firstMove;
  ok->SubscribeEvent(Widget::EventMouseMove, std::make_shared<test::FunctionSubscriber>([&](const GUI::EventArgs& a) {
                       firstMove = static_cast<const GUI::MouseEventArgs&>(a);
                       return false;
                     }));
  EXPECT_EQ(moveTo(kOkX, kOkY), (Events{"__root__:MouseEnter", "win:MouseEnter", "ok:MouseEnter", "ok:MouseMove"}));
  EXPECT_EQ(firstMove.dx, kOkX);
  EXPECT_EQ(firstMove.dy, kOkY);
  EXPECT_EQ(firstMove.x, kOkX - 110);
  EXPECT_EQ(firstMove.y, kOkY - 110);
  EXPECT_EQ(firstMove.button, GUI::kMouseNone);

  // Sibling to sibling: the window and the root hear nothing.
  EXPECT_EQ(moveTo(kCancelX, kCancelY), (Events{"ok:MouseLeave", "cancel:MouseEnter", "cancel:MouseMove"}));
  EXPECT_EQ(moveTo(kWinX, kWinY), (Events{"cancel:MouseLeave", "win:MouseMove"}));
  EXPECT_EQ(moveTo(kOkX, kOkY), (Events{"ok:MouseEnter", "ok:MouseMove"}));
  EXPECT_TRUE(win->IsMouseOver());
  // A disabled widget under the mouse is no mouse-over widget at all, not even its window.
  EXPECT_EQ(moveTo(kOffX, kOffY), (Events{"__root__:MouseLeave", "win:MouseLeave", "ok:MouseLeave"}));
  EXPECT_EQ(server->GetMouseOverWidget(), nullptr);
  EXPECT_EQ(moveTo(kOutsideX, kOutsideY), Events{});

  // The wheel goes to the widget under the mouse, in notches.
  moveTo(kCancelX, kCancelY);
  float wheel = 0.f;
  cancel->SubscribeEvent(Widget::EventMouseWheel,
                         std::make_shared<test::FunctionSubscriber>([&](const GUI::EventArgs& a) {
                           wheel = static_cast<const GUI::MouseEventArgs&>(a).wheel;
                           return false;
                         }));
  source.turnWheel(-240);
  EXPECT_EQ(frame(), (Events{"cancel:MouseWheel"}));
  EXPECT_EQ(wheel, -2.f);
}

TEST_F(ServerInputTest, NothingDisabledIsHovered) {
  Widget* off = find("off");
  // Over a disabled widget nothing is hovered, not even the window behind it.
  for (int y : {kOffY, kOffY + 1, kOffY + 2})
    EXPECT_EQ(moveTo(kOffX, y), Events{});
  EXPECT_EQ(server->GetMouseOverWidget(), nullptr);
  EXPECT_FALSE(off->IsMouseOver());
  EXPECT_FLOAT_EQ(off->GetHoverLevel(), 0.f);
  EXPECT_FLOAT_EQ(win->GetHoverLevel(), 0.f);

  // Enabled, it is hovered on the next frame, without a move.
  off->SetEnabled(true);
  EXPECT_EQ(frame(), (Events{"__root__:MouseEnter", "win:MouseEnter", "off:MouseEnter"}));
  EXPECT_FLOAT_EQ(off->GetHoverLevel(), 1.f);
  // Disabled under the mouse, the whole chain leaves and the hover goes.
  off->SetEnabled(false);
  EXPECT_EQ(frame(), (Events{"__root__:MouseLeave", "win:MouseLeave", "off:MouseLeave"}));
  EXPECT_FLOAT_EQ(off->GetHoverLevel(), 0.f);

  // Enabled widgets inside a disabled window are not hovered either, nor pressed.
  win->SetEnabled(false);
  EXPECT_EQ(moveTo(kOkX, kOkY), Events{});
  EXPECT_EQ(button(0, true), Events{});
  EXPECT_EQ(button(0, false), Events{});
  EXPECT_FLOAT_EQ(ok->GetHoverLevel(), 0.f);
}

TEST_F(ServerInputTest, AWidgetDestroyedByAnEnterHandlerIsNotNotifiedOrKept) {
  win->SubscribeEvent(Widget::EventMouseEnter,
                      std::make_shared<test::FunctionSubscriber>([this](const GUI::EventArgs&) {
                        if (ok) {
                          ok->SetParent(nullptr);
                          delete ok;
                          ok = nullptr;
                        }
                        return false;
                      }));
  EXPECT_EQ(moveTo(kOkX, kOkY), (Events{"__root__:MouseEnter", "win:MouseEnter"}));
  EXPECT_EQ(server->GetMouseOverWidget(), nullptr);
  // With no mouse-over widget left, the whole chain of the next one hears MouseEnter.
  EXPECT_EQ(moveTo(kCancelX, kCancelY),
            (Events{"__root__:MouseEnter", "win:MouseEnter", "cancel:MouseEnter", "cancel:MouseMove"}));
}

// A widget disabled while the button that pressed it is held never hears the release.
TEST_F(ServerInputTest, AHeldWindowOrButtonWhoseReleaseWasLostLetsGoAtTheNextMove) {
  auto* dialog = new GUI::Window("dialog");
  dialog->SetOwnedByParent(true);
  dialog->SetRect(aRect(500, 400, 200, 100));
  dialog->SetDragAllowed(true);
  server->GetRoot()->AddChild(dialog);
  auto* push = new GUI::StyleButton("push");
  push->SetOwnedByParent(true);
  push->SetRect(aRect(150, 50, 40, 40));
  dialog->AddChild(push);

  moveTo(520, 420);
  button(0, true);
  ASSERT_TRUE(dialog->IsDragging());
  moveTo(530, 420);
  EXPECT_EQ(dialog->GetRect().x, 510);
  dialog->SetEnabled(false);
  button(0, false);
  dialog->SetEnabled(true);
  moveTo(560, 430);
  EXPECT_FALSE(dialog->IsDragging());
  EXPECT_EQ(dialog->GetRect().x, 510) << "the bare mouse does not carry the window";

  moveTo(665, 455);
  button(0, true);
  ASSERT_TRUE(push->IsPushed());
  push->SetEnabled(false);
  button(0, false);
  push->SetEnabled(true);
  moveTo(666, 455);
  EXPECT_FALSE(push->IsPushed());
}

TEST_F(ServerInputTest, HotkeysNeedTheExactModifiersAndLeaveTheReleaseToTheFocus) {
  server->SetFocus(edit);
  // Without Ctrl the key goes to the focused widget.
  EXPECT_EQ(key(KEY_S, true), (Events{"edit:KeyDown/31"}));
  EXPECT_EQ(key(KEY_S, false), (Events{"edit:KeyUp/31"}));

  source.setKey(KEY_LCONTROL, true);
  EXPECT_EQ(key(KEY_S, true), (Events{"edit:KeyDown/29", "ok:Click"}));
  EXPECT_EQ(key(KEY_S, false), (Events{"edit:KeyUp/31"}));

  // Lock keys do not count; an extra Shift does.
  locks.capsLock = locks.numLock = true;
  EXPECT_EQ(key(KEY_S, true), (Events{"ok:Click"}));
  key(KEY_S, false);
  // Keys pressed within one frame arrive in the order they were pressed.
  source.setKey(KEY_LSHIFT, true);
  EXPECT_EQ(key(KEY_S, true), (Events{"edit:KeyDown/42", "edit:KeyDown/31"}));
}

TEST_F(ServerInputTest, KeyRepeatWaitsForTheDelayThenFollowsTheRate) {
  edit->Set("AutoRepeatDelay", "0.25");
  edit->Set("AutoRepeatRate", "0.0625");
  edit->EndFillProperties();
  server->SetFocus(edit);
  source.setKey(KEY_A, true);
  // The delay counts from the press, so the first repeat comes on the fourth frame of
  // 1/16 s; then one per frame at the rate.
  std::vector<int> downs;
  for (int i = 0; i < 7; ++i)
    downs.push_back(static_cast<int>(only(frame(0.0625f), "edit:KeyDown/30").size()));
  EXPECT_EQ(downs, (std::vector<int>{1, 0, 0, 1, 1, 1, 1}));
  // At most one repeat per frame, however long it lasted.
  EXPECT_EQ(only(frame(1.f), "edit:KeyDown").size(), 1u);
  EXPECT_EQ(key(KEY_A, false), (Events{"edit:KeyUp/30"}));
  EXPECT_EQ(frame(1.f), Events{});
}

TEST_F(ServerInputTest, MouseRepeatOnlyInsideAWidgetThatAsksForIt) {
  ok->Set("MouseAutoRepeat", "1");
  ok->Set("AutoRepeatDelay", "0.5");
  ok->Set("AutoRepeatRate", "0.25");
  ok->EndFillProperties();
  moveTo(kOkX, kOkY);
  EXPECT_EQ(button(0, true), (Events{"ok:MouseDown/0"}));
  EXPECT_EQ(frame(0.5f), (Events{"ok:MouseDown/0"}));
  EXPECT_EQ(frame(0.25f), (Events{"ok:MouseDown/0"}));
  // Outside the widget the timer runs but nothing fires.
  EXPECT_EQ(moveTo(kOutsideX, kOutsideY), (Events{"ok:MouseMove"}));
  EXPECT_EQ(frame(0.25f), Events{});
  EXPECT_EQ(only(moveTo(kOkX, kOkY), "ok:MouseDown"), Events{});
  EXPECT_EQ(frame(0.25f), (Events{"ok:MouseDown/0"}));
}

TEST_F(ServerInputTest, KeysPressedWhileAButtonIsHeldWaitForItsRelease) {
  server->SetFocus(edit);
  moveTo(kOkX, kOkY);
  button(0, true);
  EXPECT_EQ(key(KEY_A, true), Events{});
  // Pressed and released during the hold: never delivered.
  key(KEY_B, true);
  EXPECT_EQ(key(KEY_B, false), Events{});
  EXPECT_EQ(button(0, false), (Events{"ok:MouseUp/0", "ok:Click", "edit:KeyDown/30"}));
  EXPECT_EQ(key(KEY_A, false), (Events{"edit:KeyUp/30"}));
}

TEST_F(ServerInputTest, FocusRules) {
  EXPECT_EQ(server->GetFocus(), nullptr);
  server->SetFocus(edit);
  EXPECT_EQ(events, (Events{"edit:FocusGain"}));
  EXPECT_EQ(key(KEY_A, true), (Events{"edit:KeyDown/30"}));

  // A key held across a focus change reaches the new focus as a fresh press.
  events.clear();
  server->SetFocus(edit2);
  EXPECT_EQ(events, (Events{"edit:FocusLost", "edit2:FocusGain"}));
  EXPECT_EQ(frame(), (Events{"edit2:KeyDown/30"}));
  EXPECT_EQ(key(KEY_A, false), (Events{"edit2:KeyUp/30"}));

  // A widget that cannot take the focus is refused; the same widget again loses and gains.
  events.clear();
  server->SetFocus(ok);
  EXPECT_EQ(server->GetFocus(), edit2);
  server->SetFocus(edit2);
  EXPECT_EQ(events, (Events{"edit2:FocusLost", "edit2:FocusGain"}));

  // Pressing a focusable widget focuses it; pressing another widget keeps the focus.
  moveTo(kOkX, kOkY);
  button(0, true);
  button(0, false);
  EXPECT_EQ(server->GetFocus(), edit2);
  moveTo(115, 205);
  EXPECT_EQ(button(0, true), (Events{"edit:MouseDown/0", "edit2:FocusLost", "edit:FocusGain"}));
  EXPECT_TRUE(edit->IsFocused());

  // Hiding the window that holds the focus clears it; InitializeWidgets starts afresh.
  button(0, false);
  win->SetVisible(false);
  EXPECT_EQ(server->GetFocus(), nullptr);
  win->SetVisible(true);
  server->SetFocus(edit);
  server->InitializeWidgets();
  EXPECT_EQ(server->GetFocus(), nullptr);
  EXPECT_EQ(server->GetMouseOverWidget(), nullptr);
}

TEST_F(ServerInputTest, FocusHandlersThatMoveTheFocusThemselves) {
  auto* popup = new Widget("popup");
  popup->SetOwnedByParent(true);
  server->GetRoot()->AddChild(popup);
  auto* field = new test::FocusableWidget("field");
  field->SetOwnedByParent(true);
  popup->AddChild(field);
  record(field);

  // A popup that closes when its field loses the focus: hiding it drops the focus again.
  auto closePopup = std::make_shared<test::FunctionSubscriber>([popup](const GUI::EventArgs&) {
    popup->SetVisible(false);
    return false;
  });
  field->SubscribeEvent(Widget::EventFocusLost, closePopup);
  server->SetFocus(field);
  events.clear();
  server->SetFocus(edit);
  EXPECT_EQ(events, (Events{"field:FocusLost", "edit:FocusGain"})) << "the field loses the focus once";
  EXPECT_EQ(server->GetFocus(), edit);

  // A handler that hands the focus elsewhere gives way to the call it interrupted, and the
  // widget it focused hears that it lost the focus again.
  bool redirected = false;
  edit->SubscribeEvent(Widget::EventFocusLost, std::make_shared<test::FunctionSubscriber>([&](const GUI::EventArgs&) {
                         if (!redirected) {
                           redirected = true;
                           server->SetFocus(edit2);
                         }
                         return false;
                       }));
  popup->SetVisible(true);
  events.clear();
  server->SetFocus(field);
  EXPECT_EQ(events, (Events{"edit:FocusLost", "edit2:FocusGain", "edit2:FocusLost", "field:FocusGain"}));
  EXPECT_EQ(server->GetFocus(), field);
  EXPECT_FALSE(edit2->IsFocused());
}

TEST_F(ServerInputTest, TheMouseCursorFollowsTheWidgetUnderTheMouse) {
  GUI::MouseCursor* arrow = server->GetMouseCursor("default");
  GUI::MouseCursor* hand = server->GetMouseCursor("hand");
  ASSERT_TRUE(arrow && hand);
  moveTo(kCancelX, kCancelY);
  EXPECT_TRUE(arrow->IsShown());
  moveTo(kOkX, kOkY);
  EXPECT_TRUE(hand->IsShown());
  EXPECT_FALSE(arrow->IsShown());
  EXPECT_EQ(server->GetCurrentMouseCursor(), hand);

  // Off: the system arrow, and later switches only change the current cursor.
  server->EnableCustomCursor(false);
  EXPECT_FALSE(server->IsCustomCursorEnabled());
  EXPECT_TRUE(hand->IsShown());
  moveTo(kCancelX, kCancelY);
  EXPECT_EQ(server->GetCurrentMouseCursor(), arrow);
  EXPECT_FALSE(arrow->IsShown());
  server->EnableCustomCursor(true);
  EXPECT_TRUE(arrow->IsShown());

  server->SetMouseCursor("");
  server->SetMouseCursor("missing");
  EXPECT_EQ(server->GetCurrentMouseCursor(), arrow);
  EXPECT_TRUE(log.contains("Server::GetMouseCursor - mouse cursor 'missing' not found!"));
}

TEST(ServerKeyToChar, UsLayoutWithShiftAndCapsLock) {
  struct Case {
    int key;
    int modifiers;
    char expected;
  };
  const int shift = GUI::kModShift, caps = GUI::kModCapsLock;
  const Case cases[] = {
      {KEY_A, 0, 'a'},
      {KEY_A, shift, 'A'},
      {KEY_A, caps, 'A'},
      {KEY_A, shift | caps, 'a'},
      {KEY_A, GUI::kModCtrl | GUI::kModAlt, 'a'},
      {KEY_1, 0, '1'},
      {KEY_1, shift, '!'},
      {KEY_1, caps, '1'},
      {KEY_2, shift, '@'},
      {KEY_6, shift, '^'},
      {KEY_0, shift, ')'},
      {KEY_SEMICOLON, 0, ';'},
      {KEY_SEMICOLON, shift, ':'},
      {KEY_APOSTROPHE, shift, '"'},
      {KEY_GRAVE, 0, '`'},
      {KEY_GRAVE, shift, '~'},
      {KEY_SPACE, 0, ' '},
      {KEY_SPACE, shift, 0},
      {KEY_COMMA, shift, '<'},
      {KEY_SLASH, shift, '?'},
      {KEY_BACKSLASH, shift, '|'},
      {KEY_LBRACKET, shift, '{'},
      {KEY_MINUS, shift, '_'},
      {KEY_EQUALS, shift, '+'},
      {KEY_NUMPAD1, 0, 0},
      {KEY_RETURN, 0, 0},
      {KEY_F1, 0, 0},
      {-1, 0, 0},
      {300, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Server::KeyToChar(c.key, c.modifiers), c.expected) << "key " << c.key << " modifiers " << c.modifiers;

  // Every printable character comes from exactly one key and shift state.
  int produced = 0;
  for (int key = 0; key < 256; ++key)
    for (int modifiers : {0, shift})
      if (Server::KeyToChar(key, modifiers) != 0)
        ++produced;
  EXPECT_EQ(produced, 95);
}

} // namespace

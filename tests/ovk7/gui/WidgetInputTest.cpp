/*
 * Checks which widget the mouse hits, how presses and releases become clicks, focus changes and
 * sounds, and which widget a hotkey reaches. Widgets are created directly and joined with
 * AddChild, with no GUI server involved. Where events have effects outside the widget, a
 * FakeWidgetHost stands in and records focus, cursors and sounds. Hit tests search down from a
 * widget with GetWidgetAt, while the Mouse helper calls the handlers of one chosen widget and so
 * skips that search.
 */
#include "gui/Widget.h"

#include "FakeWidgetHost.h"
#include "gui/Hotkey.h"
#include "gui/Region.h"

#include <gtest/gtest.h>

namespace {

using GUI::Widget;

// A root with two overlapping windows, "low" below "high", as the GUI server's tree looks.
struct Desk {
  // The child added last lies on top. The windows cover 100 to 299 and 150 to 349 in both
  // directions, so they share 150 to 299; (110, 110) is in low alone and (160, 160) is in both.
  Desk() {
    root.SetRect(aRect(0, 0, 800, 600));
    low.SetRect(aRect(100, 100, 200, 200));
    high.SetRect(aRect(150, 150, 200, 200));
    root.AddChild(&low);
    root.AddChild(&high);
  }
  // Members are destroyed in reverse order, so both windows go before the root they hang on. Tests
  // that attach further local widgets declare them after the Desk for the same reason.
  Widget root{"root"}, low{"low"}, high{"high"};
};

TEST(WidgetInputTest, TheLaterRaisedOfTwoOverlappingSiblingsIsHit) {
  Desk desk;
  EXPECT_EQ(desk.root.GetWidgetAt(160, 160, true, true), &desk.high);
  EXPECT_EQ(desk.root.GetWidgetAt(110, 110, true, true), &desk.low);
  desk.low.BringToFront();
  EXPECT_EQ(desk.root.GetWidgetAt(160, 160, true, true), &desk.low);
  // The root's own rectangle contains (5, 5), but the root from which the search starts is not
  // reported as a hit.
  EXPECT_EQ(desk.root.GetWidgetAt(5, 5, true, true), nullptr);
  // Right and bottom edges are outside.
  EXPECT_EQ(desk.root.GetWidgetAt(349, 349, true, true), &desk.high);
  EXPECT_EQ(desk.root.GetWidgetAt(350, 349, true, true), nullptr);
}

TEST(WidgetInputTest, AModalWidgetBlocksOnlyWhatLiesBelowIt) {
  Desk desk;
  // A modal widget does not shield itself from what lies above it: high still wins in the shared
  // area, and low can be hit as usual.
  desk.low.SetModal(true);
  EXPECT_EQ(desk.root.GetWidgetAt(160, 160, true, true), &desk.high);
  EXPECT_EQ(desk.root.GetWidgetAt(110, 110, true, true), &desk.low);

  desk.high.SetModal(true);
  desk.low.SetModal(false);
  EXPECT_EQ(desk.root.GetWidgetAt(160, 160, true, true), &desk.high);
  // Outside the modal widget's rectangle nothing below it can be hit.
  EXPECT_EQ(desk.root.GetWidgetAt(110, 110, true, true), nullptr);
  // A hidden modal widget blocks nothing.
  desk.high.SetVisible(false);
  EXPECT_EQ(desk.root.GetWidgetAt(110, 110, true, true), &desk.low);
}

TEST(WidgetInputTest, HiddenParentsAndStaticSubtreesLetTheMouseThrough) {
  Desk desk;
  Widget button("button");
  button.SetRect(aRect(10, 10, 50, 20));
  desk.high.AddChild(&button);
  EXPECT_EQ(desk.root.GetWidgetAt(165, 165, true, true), &button);
  // With the third argument false the search stops at the direct children, so the window is
  // returned instead of the button in it.
  EXPECT_EQ(desk.root.GetWidgetAt(165, 165, false, true), &desk.high);

  desk.high.SetStatic(true);
  EXPECT_EQ(desk.root.GetWidgetAt(165, 165, true, true), &desk.low);
  // With the last argument false the static flag is ignored and the button inside the static
  // window is found again.
  EXPECT_EQ(desk.root.GetWidgetAt(165, 165, true, false), &button);
  desk.high.SetStatic(false);

  desk.high.SetVisible(false);
  // Passing true asks for the widget's own flag only, which stays set although its parent is
  // hidden.
  EXPECT_TRUE(button.IsVisible(true));
  EXPECT_EQ(desk.root.GetWidgetAt(165, 165, true, true), &desk.low);
  // A hidden widget also finds nothing when it is asked directly. Here (15, 15) is relative to
  // high and would otherwise be on the button.
  EXPECT_EQ(desk.high.GetWidgetAt(15, 15, true, true), nullptr);
}

class HoleWidget : public Widget {
public:
  using Widget::Widget;
  // Transparent in its left half.
  bool IsTransparentAt(int x, int y) const override { return x < GetWidth() / 2; }
};

TEST(WidgetInputTest, ClippingAndTransparencyShapeTheHitArea) {
  Desk desk;
  Widget overhang("overhang");
  // The rectangle is relative to low, so on the desk it covers x 250 to 349 and y 100 to 149. Low
  // ends at 299, which leaves x 300 to 349 hanging outside.
  overhang.SetRect(aRect(150, 0, 100, 50));
  desk.low.AddChild(&overhang);
  // The part outside the parent is cut off while the child clips by its parent.
  EXPECT_EQ(desk.root.GetWidgetAt(270, 110, true, true), &overhang);
  EXPECT_EQ(desk.root.GetWidgetAt(320, 110, true, true), nullptr);
  // The point at 320 is outside low, so a search that gave up at the parent's rectangle would miss
  // this child.
  overhang.SetClipByParent(false);
  EXPECT_EQ(desk.root.GetWidgetAt(320, 110, true, true), &overhang);

  HoleWidget hole("hole");
  hole.SetRect(aRect(0, 0, 100, 100));
  desk.high.AddChild(&hole);
  // This is (10, 10) within the hole, in its transparent half, so the hit falls through to the
  // parent. The next point is (90, 10), in the solid half.
  EXPECT_EQ(desk.root.GetWidgetAt(160, 160, true, true), &desk.high);
  EXPECT_EQ(desk.root.GetWidgetAt(240, 160, true, true), &hole);
  // HitTest itself does not ask IsTransparentAt.
  EXPECT_TRUE(hole.HitTest(10, 10));
}

TEST(WidgetInputTest, RegionMasksAreScaledToTheWidget) {
  // A 4 x 2 mask: only the right half of the top row is inside.
  GUI::Region region;
  ASSERT_TRUE(region.SetMask(4, 2, {0, 0, 1, 1, 0, 0, 0, 0}));
  // A 3 x 3 mask needs nine values and gets one. The call fails and the earlier mask stays, as the
  // width of 4 shows.
  EXPECT_FALSE(region.SetMask(3, 3, {1}));
  EXPECT_EQ(region.GetWidth(), 4);

  Desk desk;
  Widget shaped("shaped");
  shaped.SetRect(aRect(0, 0, 100, 50));
  shaped.SetRegion(&region);
  desk.low.AddChild(&shaped);

  struct Case {
    int x, y;
    bool hit;
  };
  // Each mask cell covers 25 x 25 pixels of the 100 x 50 widget. For (60, 10) the cell is 60 * 4 /
  // 100 = 2 in row 10 * 2 / 50 = 0, which is set, while x 49 falls in cell 1 and y 25 in row 1.
  // The point (60, -1) matters because integer division would turn -1 * 2 / 50 into row 0 and
  // report a hit.
  const Case cases[] = {{60, 10, true},   {99, 24, true}, {49, 10, false}, {60, 25, false},
                        {100, 10, false}, {-1, 0, false}, {60, -1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(shaped.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(desk.root.GetWidgetAt(100 + 60, 100 + 10, true, true), &shaped);
  // A point that the mask leaves out goes to the widget behind, here the parent.
  EXPECT_EQ(desk.root.GetWidgetAt(100 + 10, 100 + 10, true, true), &desk.low);

  // A widget of no width or height is never hit through its region.
  shaped.SetRect(aRect(0, 0, 0, 50));
  EXPECT_FALSE(shaped.HitTest(0, 10));
  shaped.SetRect(aRect(0, 0, 100, 0));
  EXPECT_FALSE(shaped.HitTest(60, 0));
  // A region without a mask cannot be hit anywhere.
  GUI::Region empty;
  shaped.SetRect(aRect(0, 0, 100, 50));
  shaped.SetRegion(&empty);
  EXPECT_FALSE(shaped.HitTest(60, 10));
}

// Drives a widget's mouse handlers the way the GUI server does.
struct Mouse {
  explicit Mouse(Widget& target) : widget(target) {}
  void press(int x = 5, int y = 5, int button = GUI::kMouseLeft) {
    GUI::MouseEventArgs args = at(x, y, button);
    // A handler may delete the widget during this call, so nothing may use the reference
    // afterwards. The same holds for release.
    widget.OnMouseDown(args);
  }
  void release(int x = 5, int y = 5, int button = GUI::kMouseLeft) {
    GUI::MouseEventArgs args = at(x, y, button);
    widget.OnMouseUp(args);
  }
  // Works only if the widget survives the press, since the release goes to the same reference.
  void click(int x = 5, int y = 5) {
    press(x, y);
    release(x, y);
  }
  // Moves from the default press position, so x and dx agree, and passes no button.
  void move(int dx) {
    GUI::MouseEventArgs args = at(5 + dx, 5, GUI::kMouseNone);
    args.dx = dx;
    widget.OnMouseMove(args);
  }
  GUI::MouseEventArgs at(int x, int y, int button) {
    GUI::MouseEventArgs args;
    args.widget = &widget;
    args.x = x;
    args.y = y;
    args.button = button;
    return args;
  }
  Widget& widget;
};

TEST(WidgetInputTest, ClicksDoubleClicksAndTripleClicks) {
  test::FakeWidgetHost host;
  Widget button("button");
  button.SetRect(aRect(0, 0, 40, 20));
  auto clicks = test::countEvent(button, "Click");
  auto doubles = test::countEvent(button, "DoubleClick");
  auto triples = test::countEvent(button, "TripleClick");
  Mouse mouse(button);

  // Multiple clicks are off until they are asked for, so even three quick rounds give plain clicks
  // only.
  for (int i = 0; i < 3; ++i)
    mouse.click();
  EXPECT_EQ(*clicks, 3);
  EXPECT_EQ(*doubles, 0);

  button.SetMultiClick(true);
  button.Update(1.f); // let the last single click age out of any sequence
  *clicks = 0;
  // The rounds give a click, a double click, a triple click and again a click. A double or triple
  // click replaces the plain one, hence two clicks from four rounds.
  for (int i = 0; i < 4; ++i)
    mouse.click();
  // The fourth press starts a new sequence.
  EXPECT_EQ(*clicks, 2);
  EXPECT_EQ(*doubles, 1);
  EXPECT_EQ(*triples, 1);

  // A one-pixel move between presses restarts the count, and so does a slow second press.
  *clicks = *doubles = 0;
  // The fourth round above left a sequence open. Without this reset the next click would count as
  // its second and come out as a double click.
  button.Initialize();
  mouse.click();
  mouse.move(1);
  mouse.click();
  EXPECT_EQ(*clicks, 2);
  // Just over the permitted time passes, so the next press is too late to make a double click.
  button.Update(button.GetMultiClickTime() + 0.01f);
  mouse.click();
  EXPECT_EQ(*clicks, 3);
  EXPECT_EQ(*doubles, 0);
  EXPECT_EQ(host.cursors, std::vector<std::string>{"default"});
}

TEST(WidgetInputTest, AReleaseOutsideGivesMouseUpButNoClick) {
  test::FakeWidgetHost host;
  host.knownSounds = {"click"};
  Widget button("button");
  button.SetRect(aRect(0, 0, 40, 20));
  button.BeginFillProperties();
  button.Set("SoundClick", "click");
  button.EndFillProperties();
  auto ups = test::countEvent(button, "MouseUp");
  auto clicks = test::countEvent(button, "Click");
  Mouse mouse(button);
  mouse.press(5, 5);
  // The button is 40 wide, so x 45 is outside. The widget still gets its MouseUp, but the click
  // and its sound are dropped.
  mouse.release(45, 5);
  // Pressed and released inside, yet the right button makes no click either.
  mouse.press(5, 5, GUI::kMouseRight);
  mouse.release(5, 5, GUI::kMouseRight);
  EXPECT_EQ(*ups, 2);
  EXPECT_EQ(*clicks, 0);
  EXPECT_TRUE(host.played.empty());
  // The last pixel inside a 40 x 20 widget, which still counts.
  mouse.click(39, 19);
  EXPECT_EQ(*clicks, 1);
  EXPECT_EQ(host.played, std::vector<std::string>{"click"});
}

TEST(WidgetInputTest, PressesFocusFocusableWidgetsAndHidingDropsTheFocus) {
  test::FakeWidgetHost host;
  Widget window("window"), panel("panel"), plain("plain");
  test::FocusableWidget edit("edit");
  window.AddChild(&panel);
  window.AddChild(&plain);
  panel.AddChild(&edit);
  auto lost = test::countEvent(edit, "FocusLost");

  Mouse(edit).press();
  EXPECT_EQ(host.focused, &edit);
  EXPECT_TRUE(edit.IsFocused());
  // Pressing a widget that cannot take the focus leaves it where it was, and so does hiding one
  // that does not contain the focused widget.
  Mouse(plain).press();
  EXPECT_EQ(host.focused, &edit);
  plain.SetVisible(false);
  EXPECT_EQ(host.focused, &edit);

  // The focused widget is two levels further down, so hiding has to look through the whole
  // subtree. The loss is reported exactly once.
  window.SetVisible(false);
  EXPECT_EQ(host.focused, nullptr);
  EXPECT_EQ(*lost, 1);
  EXPECT_FALSE(edit.IsFocused());
}

TEST(WidgetInputTest, HandlersMayDeleteTheirWidget) {
  test::FakeWidgetHost host;
  Widget parent("parent");
  auto* button = new test::FocusableWidget("button");
  parent.AddChild(button);
  button->SetRect(aRect(0, 0, 40, 20));
  // Click fires inside OnMouseUp, so the button is destroyed while its own method is still
  // running. That method must not touch any member once the event returns. The checks below show
  // that the deleted button has left its parent and given up the focus.
  button->SubscribeEvent("Click", std::make_shared<test::FunctionSubscriber>([&](const GUI::EventArgs&) {
                           delete button;
                           return true;
                         }));
  Mouse mouse(*button);
  mouse.press();
  EXPECT_EQ(host.focused, button);
  mouse.release();
  EXPECT_TRUE(parent.GetChildren().empty());
  EXPECT_EQ(host.focused, nullptr);

  auto* doomed = new Widget("doomed");
  parent.AddChild(doomed);
  // The same rule for the press. Returning false leaves the event unhandled, so the deletion has
  // to be noticed on that path too.
  doomed->SubscribeEvent("MouseDown", std::make_shared<test::FunctionSubscriber>([&](const GUI::EventArgs&) {
                           delete doomed;
                           return false;
                         }));
  Mouse(*doomed).press();
  EXPECT_TRUE(parent.GetChildren().empty());
}

TEST(WidgetInputTest, HotkeysNeedTheExactModifiersAndStopAtModalSiblings) {
  test::FakeWidgetHost host;
  Desk desk;
  Widget ok("ok"), cancel("cancel");
  desk.low.AddChild(&ok);
  desk.high.AddChild(&cancel);
  ok.BeginFillProperties();
  ok.Set("Hotkey", "ctrl|enter");
  ok.EndFillProperties();
  cancel.SetHotkey(GUI::KeyCodeFromName("esc"), 0);
  GUI::Widget* sender = nullptr;
  bool handledBefore = false;
  ok.SubscribeEvent("Click", std::make_shared<test::FunctionSubscriber>([&](const GUI::EventArgs& args) {
                      sender = static_cast<const GUI::WidgetEventArgs&>(args).widget;
                      // Copied inside the handler, since it is the state on arrival that counts.
                      handledBefore = args.handled;
                      return false;
                    }));
  auto okClicks = test::countEvent(ok, "Click");
  auto cancelClicks = test::countEvent(cancel, "Click");
  const int enter = GUI::KeyCodeFromName("enter");

  EXPECT_FALSE(desk.root.ProcessHotkey(enter, 0));
  // An extra Shift is enough to refuse the key, while the lock states in the next call are
  // ignored.
  EXPECT_FALSE(desk.root.ProcessHotkey(enter, GUI::kModCtrl | GUI::kModShift));
  EXPECT_TRUE(desk.root.ProcessHotkey(enter, GUI::kModCtrl | GUI::kModCapsLock | GUI::kModNumLock));
  EXPECT_EQ(*okClicks, 1);
  EXPECT_EQ(sender, &ok);
  // The event arrives already marked as handled, so ProcessHotkey reports success although this
  // handler returns false.
  EXPECT_TRUE(handledBefore);

  // A visible modal sibling above hides the keys from everything below it.
  desk.high.SetModal(true);
  // The key belongs to a child of low, which lies below the modal window. Escape belongs to a
  // child of the modal window itself and still works.
  EXPECT_FALSE(desk.root.ProcessHotkey(enter, GUI::kModCtrl));
  EXPECT_TRUE(desk.root.ProcessHotkey(GUI::KeyCodeFromName("esc"), 0));
  EXPECT_EQ(*cancelClicks, 1);
  // A disabled modal widget still blocks, and its own subtree is not asked.
  desk.high.SetEnabled(false);
  EXPECT_FALSE(desk.root.ProcessHotkey(GUI::KeyCodeFromName("esc"), 0));
  EXPECT_FALSE(desk.root.ProcessHotkey(enter, GUI::kModCtrl));
  // An invisible one blocks nothing.
  desk.high.SetVisible(false);
  // Hiding lifts the block even though high is still modal and disabled.
  EXPECT_TRUE(desk.root.ProcessHotkey(enter, GUI::kModCtrl));
  EXPECT_EQ(*okClicks, 2);
}

} // namespace

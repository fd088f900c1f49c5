/*
 * Exercises the widget tree through its public calls and checks what each change leaves behind:
 * places, drawing order, events, inherited values and ownership. The widgets mostly live on the
 * stack and are joined by AddChild, so a parent deletes just those marked as owned by it.
 * Properties go in through fill, the way a script sets them, or through the setters, which in
 * places follow different rules. Tests that need fonts, texts, sounds, a clip rectangle or news of
 * destroyed widgets first create a FakeWidgetHost, which then outlives the widgets using it.
 */
#include "gui/Widget.h"

#include "FakeWidgetHost.h"
#include "gfx/a_font.h"
#include "gui/Color.h"
#include "gui/Region.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using GUI::Widget;

// Turns a list of widgets into their names in the same order, so a failed comparison prints
// readable text instead of addresses.
std::vector<std::string> names(const std::vector<Widget*>& widgets) {
  std::vector<std::string> result;
  for (const Widget* widget : widgets)
    result.push_back(widget->GetName());
  return result;
}

// Fills a widget from property lines, as the script reader does.
void fill(Widget& widget, const std::vector<std::pair<std::string, std::string>>& lines) {
  widget.BeginFillProperties();
  for (const auto& [name, value] : lines)
    widget.Set(name, value);
  widget.EndFillProperties();
}

TEST(WidgetTreeTest, AnchorsFollowTheParentsSize) {
  Widget parent("window");
  parent.SetRect(aRect(50, 20, 800, 600));
  Widget right("close"), center("title"), bottom("status");
  parent.AddChild(&right);
  parent.AddChild(&center);
  parent.AddChild(&bottom);
  fill(right, {{"AreaRect", "-100 10 80 20"}, {"HorizontalAlign", "RIGHT"}});
  fill(center, {{"AreaRect", "-40 -5 80 10"}, {"HorizontalAlign", "center"}, {"VerticalAlign", "Center"}});
  fill(bottom, {{"AreaRect", "0 -30 800 30"}, {"VerticalAlign", "bottom"}, {"HorizontalAlign", "middle"}});

  // An aligned coordinate is an offset from the parent's anchor: RIGHT gives 800 - 100 = 700,
  // while center gives 800 / 2 - 40 = 360 across and 600 / 2 - 5 = 295 down. Alignment words are
  // read without regard to case.
  EXPECT_EQ(right.GetLocalX(), 700);
  EXPECT_EQ(right.GetLocalY(), 10);
  EXPECT_EQ(center.GetLocalX(), 360);
  EXPECT_EQ(center.GetLocalY(), 295);
  EXPECT_EQ(bottom.GetLocalX(), 0); // an unknown word is left
  EXPECT_EQ(bottom.GetLocalY(), 570);
  // Absolute places add the parent's own corner: 50 + 700 = 750 and 20 + 10 = 30.
  EXPECT_EQ(right.GetAbsoluteRect(), aRect(750, 30, 80, 20));

  // Nothing is set on the children here; their local places must follow from the new size alone,
  // such as 1000 - 100 = 900 and 301 - 30 = 271.
  parent.SetSize(1000, 301);
  EXPECT_EQ(right.GetLocalX(), 900);
  EXPECT_EQ(center.GetLocalX(), 460);
  EXPECT_EQ(center.GetLocalY(), 145); // 301 / 2 in whole pixels
  EXPECT_EQ(bottom.GetLocalY(), 271);

  // Without a parent the anchor is the origin.
  right.SetParent(nullptr);
  EXPECT_EQ(right.GetLocalX(), -100);
}

TEST(WidgetTreeTest, AddingMovingAndRemovingChildren) {
  Widget a("a"), b("b");
  Widget child("child");
  a.AddChild(&child);
  // Adding to a second parent takes the child out of the first one's children list and z-order, so
  // no explicit removal is needed.
  b.AddChild(&child);
  EXPECT_TRUE(a.GetChildren().empty());
  EXPECT_TRUE(a.GetZOrder().empty());
  EXPECT_EQ(child.GetParent(), &b);
  child.SetParent(&a);
  EXPECT_EQ(names(a.GetChildren()), std::vector<std::string>{"child"});
  EXPECT_TRUE(b.GetChildren().empty());

  b.RemoveChild(&child); // not b's child: ignored
  EXPECT_EQ(child.GetParent(), &a);
  child.SetParent(nullptr);
  EXPECT_EQ(child.GetParent(), nullptr);
  EXPECT_TRUE(a.GetZOrder().empty());
}

TEST(WidgetTreeTest, AWidgetCannotContainItselfOrItsAncestors) {
  test::LogCapture log;
  Widget root("root"), middle("middle"), leaf("leaf");
  root.AddChild(&middle);
  middle.AddChild(&leaf);
  // The root is already above the leaf, so accepting it would close a loop that a walk up or down
  // the tree could not leave. The next two calls try the widget itself and null, which must change
  // nothing either.
  leaf.AddChild(&root);
  middle.AddChild(&middle);
  leaf.AddChild(nullptr);
  EXPECT_TRUE(log.contains("Widget::AddChild - widget 'root' cannot become a child of 'leaf'"));
  EXPECT_EQ(root.GetParent(), nullptr);
  EXPECT_EQ(middle.GetParent(), &root);
  EXPECT_TRUE(leaf.GetChildren().empty());
}

TEST(WidgetTreeTest, ZOrderAfterBringingToFrontAndAlwaysOnTop) {
  Widget root("root");
  Widget a("a"), b("b"), top("top"), c("c");
  top.SetAlwaysOnTop(true);
  root.AddChild(&a);
  root.AddChild(&top);
  root.AddChild(&b);
  root.AddChild(&c);
  // The z-order runs from back to front. The flagged widget stays last although b and c were added
  // after it, while the children list shows plain insertion order.
  EXPECT_EQ(names(root.GetZOrder()), (std::vector<std::string>{"a", "b", "c", "top"}));
  EXPECT_EQ(names(root.GetChildren()), (std::vector<std::string>{"a", "top", "b", "c"}));

  // An unflagged widget rises just to the place below the always-on-top ones, so a lands after c
  // and before top.
  a.BringToFront();
  EXPECT_EQ(names(root.GetZOrder()), (std::vector<std::string>{"b", "c", "a", "top"}));
  // The flag is read at insertion time only.
  c.SetAlwaysOnTop(true);
  EXPECT_EQ(names(root.GetZOrder()), (std::vector<std::string>{"b", "c", "a", "top"}));
  // Now that c is flagged, it is placed behind nobody: it goes to the very end, in front of the
  // earlier flagged widget.
  c.BringToFront();
  EXPECT_EQ(names(root.GetZOrder()), (std::vector<std::string>{"b", "a", "top", "c"}));
  // The insertion point for an unflagged widget is before the first flagged one, here top, so b
  // passes a but neither top nor c.
  b.BringToFront();
  EXPECT_EQ(names(root.GetZOrder()), (std::vector<std::string>{"a", "b", "top", "c"}));
  // The children list keeps insertion order.
  EXPECT_EQ(names(root.GetChildren()), (std::vector<std::string>{"a", "top", "b", "c"}));
}

TEST(WidgetTreeTest, RaiseOnClickLiftsTheWidgetAndItsFlaggedAncestors) {
  Widget root("root"), lowWindow("low"), highWindow("high"), button("button"), sibling("sibling");
  root.AddChild(&lowWindow);
  root.AddChild(&highWindow);
  lowWindow.AddChild(&button);
  lowWindow.AddChild(&sibling);
  lowWindow.SetRiseOnClick(true);
  // The button has no rise flag, so it keeps its place behind its sibling, yet the call still
  // climbs to the parent, whose flag moves it in front of the high window.
  button.RaiseOnClick();
  EXPECT_EQ(names(root.GetZOrder()), (std::vector<std::string>{"high", "low"}));
  EXPECT_EQ(names(lowWindow.GetZOrder()), (std::vector<std::string>{"button", "sibling"}));
}

TEST(WidgetTreeTest, FindChildSearchesDepthFirstWithoutRegardToCase) {
  Widget root("root"), first("First"), deep("Target"), second("target"), other("other");
  root.AddChild(&first);
  root.AddChild(&second);
  first.AddChild(&deep);
  first.AddChild(&other);
  // With false the search stops at the direct children, so the deeper widget of the same name is
  // passed over.
  EXPECT_EQ(root.FindChild("TARGET", false), &second);
  // With true the subtree of the first child is searched before the next sibling, which makes the
  // nested widget win over the later direct child.
  EXPECT_EQ(root.FindChild("target", true), &deep);
  EXPECT_EQ(root.FindChild("other", false), nullptr);
  EXPECT_EQ(root.FindChild("OTHER", true), &other);
  // The widget the search starts from is not itself a candidate.
  EXPECT_EQ(root.FindChild("root", true), nullptr);
}

TEST(WidgetTreeTest, DestroyingWidgetsDetachesThemAndTellsTheHost) {
  test::FakeWidgetHost host;
  Widget root("root");
  auto* owned = new Widget("owned");
  // The flag hands the deletion to the parent, which is why this widget must come from new and the
  // test never deletes it.
  owned->SetOwnedByParent(true);
  Widget kept("kept");
  auto* attached = new Widget("attached");
  root.AddChild(owned);
  root.AddChild(&kept);
  root.AddChild(attached);

  // Deleting a widget that is still attached takes it out of its parent.
  delete attached;
  EXPECT_EQ(names(root.GetZOrder()), (std::vector<std::string>{"owned", "kept"}));
  EXPECT_EQ(host.destroyed.back(), attached);

  // The owned child is deleted, while the one on the stack is merely detached. Deleting the latter
  // would free memory that did not come from new.
  root.RemoveAllChildren();
  EXPECT_TRUE(root.GetChildren().empty());
  EXPECT_EQ(kept.GetParent(), nullptr);
  EXPECT_EQ(host.destroyed.back(), owned);
}

// A widget whose own update runs an action, as a widget that fires an event from its
// update does.
class ActingWidget : public Widget {
public:
  using Widget::Widget;
  // The action runs last because it may tear down the tree around this widget; the count is
  // already taken by then.
  void UpdateSelf(float dt) override {
    Widget::UpdateSelf(dt);
    ++updates;
    if (action)
      action();
  }
  std::function<void()> action;
  int updates = 0;
};

TEST(WidgetTreeTest, AnUpdateThatDeletesItsParentEndsTheParentsUpdate) {
  test::FakeWidgetHost host;
  auto* window = new Widget("window");
  // The children are on the stack and not owned by the window, so they survive its deletion and
  // their counters can still be read afterwards.
  ActingWidget first("first"), second("second");
  window->AddChild(&first);
  window->AddChild(&second);
  // Captured by reference so that the test's own pointer becomes null, which later proves that the
  // action ran.
  first.action = [&window] {
    delete window;
    window = nullptr;
  };
  Widget root("root");
  root.AddChild(window);
  // The deletion happens two levels down inside this call: root updates the window, the window
  // updates its first child, and that child deletes the window. Both loops must cope with their
  // lists changing under them.
  root.Update(0.1f);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(second.updates, 0) << "the deleted window's children are no longer its to update";
}

TEST(WidgetTreeTest, SetRectClampsAndNotifiesMovesAndSizes) {
  Widget widget("w");
  auto moved = test::countEvent(widget, "Moved");
  auto sized = test::countEvent(widget, "Sized");
  widget.SetMinSize(10, 0);
  widget.SetMaxSize(100, 50);
  // The width 5 is raised to the minimum 10 and the height 80 cut to the maximum 50. The position
  // stays at 0, 0, so just the size event is raised.
  widget.SetRect(aRect(0, 0, 5, 80));
  EXPECT_EQ(widget.GetRect(), aRect(0, 0, 10, 50));
  EXPECT_EQ(*moved, 0);
  EXPECT_EQ(*sized, 1);
  widget.SetPosition(3, 4);
  // The width is 10 already, so no size event follows.
  widget.SetWidth(10);
  EXPECT_EQ(*moved, 1);
  EXPECT_EQ(*sized, 1);
  widget.SetHeight(20);
  EXPECT_EQ(widget.GetRect(), aRect(3, 4, 10, 20));
  EXPECT_EQ(*sized, 2);
  // AreaRect from a script stores the rectangle as it stands.
  fill(widget, {{"AreaRect", "1 2 500 600"}});
  EXPECT_EQ(widget.GetRect(), aRect(1, 2, 500, 600));
  EXPECT_EQ(*moved, 1);
}

TEST(WidgetTreeTest, VisibilityEnablingAndAlphaInheritance) {
  Widget parent("parent"), child("child");
  parent.AddChild(&child);
  auto shown = test::countEvent(child, "Show");
  auto hidden = test::countEvent(child, "Hide");
  auto disabled = test::countEvent(child, "Disabled");

  parent.SetVisible(false);
  // Passing true asks for the widget's own flag; false takes the parents into account as well.
  EXPECT_TRUE(child.IsVisible(true));
  EXPECT_FALSE(child.IsVisible(false));
  // The child's own flag was never cleared, so this is no change and raises no event. The same
  // holds for the repeated hide below.
  child.SetVisible(true);
  EXPECT_EQ(*shown, 0);
  child.SetVisible(false);
  child.SetVisible(false);
  child.SetVisible(true);
  EXPECT_EQ(*hidden, 1);
  EXPECT_EQ(*shown, 1);

  parent.SetEnabled(false);
  EXPECT_TRUE(child.IsEnabled(true));
  EXPECT_FALSE(child.IsEnabled());
  child.SetEnabled(false);
  child.SetEnabled(false);
  EXPECT_EQ(*disabled, 1);

  parent.SetAlpha(0.5f);
  child.SetAlpha(0.5f);
  // The effective alpha is the product along the chain, 0.5 x 0.5; passing true gives the widget's
  // own value.
  EXPECT_FLOAT_EQ(child.GetAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(child.GetAlpha(true), 0.5f);
  child.SetInheritsAlpha(false);
  EXPECT_FLOAT_EQ(child.GetAlpha(), 0.5f);
}

// Absolute places and alphas are kept once worked out: every change above a widget must
// reach it.
TEST(WidgetTreeTest, KeptPlacesAndAlphasFollowEveryChangeAbove) {
  Widget top("top"), middle("middle"), leaf("leaf"), other("other");
  top.AddChild(&middle);
  middle.AddChild(&leaf);
  top.SetRect(aRect(10, 20, 200, 100));
  middle.SetRect(aRect(5, 5, 50, 40));
  leaf.SetRect(aRect(1, 2, 10, 10));
  other.SetRect(aRect(300, 300, 10, 10));
  // Each call also makes the leaf work out and keep its place, so a following change that failed
  // to reach it would show up as the old numbers.
  const auto place = [&leaf] { return std::make_pair(leaf.GetAbsoluteX(), leaf.GetAbsoluteY()); };
  using Place = std::pair<int, int>;
  // The corners add up: 10 + 5 + 1 = 16 and 20 + 5 + 2 = 27.
  EXPECT_EQ(place(), Place(16, 27));
  top.SetPosition(100, 0);
  EXPECT_EQ(place(), Place(106, 7));
  middle.SetHorizontalAlign(GUI::kAlignRight);
  // The middle widget now hangs from the right edge: 100 + 200 + 5 + 1 = 306.
  EXPECT_EQ(place(), Place(306, 7));
  top.SetSize(300, 100); // the right edge the middle widget hangs from moves
  EXPECT_EQ(place(), Place(406, 7));
  fill(middle, {{"AreaRect", "-60 0 50 40"}, {"VerticalAlign", "bottom"}});
  // The right alignment set earlier still holds: 100 + 300 - 60 + 1 = 341 across, and 0 + 100 + 0
  // + 2 = 102 down from the bottom edge.
  EXPECT_EQ(place(), Place(341, 102));
  other.AddChild(&middle);
  // The same offsets now hang from a parent of 10 x 10 at 300, 300: 300 + 10 - 60 + 1 = 251 and
  // 300 + 10 + 0 + 2 = 312.
  EXPECT_EQ(place(), Place(251, 312));
  other.RemoveChild(&middle);
  EXPECT_EQ(place(), Place(-59, 2));

  top.AddChild(&middle);
  fill(top, {{"Alpha", "0.5"}});
  middle.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(leaf.GetAlpha(), 0.25f);
  top.SetAlpha(1.f);
  EXPECT_FLOAT_EQ(leaf.GetAlpha(), 0.5f);
  // This cuts the chain at the middle widget: the leaf still takes its 0.5 but no longer sees the
  // alpha of the top one.
  fill(middle, {{"InheritsAlpha", "0"}});
  top.SetAlpha(0.1f);
  EXPECT_FLOAT_EQ(leaf.GetAlpha(), 0.5f);
  // A chain as deep as scripts may nest answers from the top of the chain down.
  std::vector<std::unique_ptr<Widget>> chain;
  Widget* parent = &leaf;
  for (int i = 0; i < 250; ++i) {
    chain.push_back(std::make_unique<Widget>("link"));
    parent->AddChild(chain.back().get());
    chain.back()->SetRect(aRect(1, 1, 5, 5));
    parent = chain.back().get();
  }
  // Reading the deepest link first makes the places known before the top widget moves from 100 to
  // 0, 251 levels above or more.
  const int x = parent->GetAbsoluteX();
  top.SetPosition(0, 0);
  EXPECT_EQ(parent->GetAbsoluteX(), x - 100);
  chain.clear();
}

TEST(WidgetTreeTest, AlphaAndTimesThatAreNotNumbersAreRefused) {
  test::LogCapture log;
  Widget widget("w");
  // Each value fails differently: not a number, below the range, finite but above it, and
  // infinite. Each property falls back to its own default.
  fill(widget, {{"Alpha", "nan"}, {"FadeInTime", "-1"}, {"FontSize", "1e30"}, {"MultiClickTime", "inf"}});
  EXPECT_FLOAT_EQ(widget.GetAlpha(), 1.f);
  EXPECT_FLOAT_EQ(widget.GetFadeInTime(), 0.f);
  EXPECT_FLOAT_EQ(widget.GetFontSize(true), 1.f);
  EXPECT_FLOAT_EQ(widget.GetMultiClickTime(), Widget::kDefaultMultiClickSeconds);
  EXPECT_TRUE(log.contains("GUI widget 'w': Alpha = nan is not a number in 0..1, 1 used"));
  EXPECT_TRUE(log.contains("GUI widget 'w': FadeInTime = -1 is not a number in 0..3600, 0 used"));
  EXPECT_TRUE(log.contains("GUI widget 'w': FontSize = 1e+30 is not a number in -1000..100, 1 used"));
  // A colour channel that is not a number draws as nothing rather than as any byte.
  EXPECT_EQ(GUI::ColorByte(std::nanf("")), 0u);
  // The three full channels give FF each, and the alpha that is not a number gives 00 in the top
  // byte.
  EXPECT_EQ((GUI::Color{1.f, 1.f, 1.f, std::nanf("")}.ToArgb()), 0x00FFFFFFu);
}

TEST(WidgetTreeTest, FontsAndSizesInheritAndNotify) {
  test::FakeWidgetHost host;
  aFont bigFont; // widgets only point to fonts; the host owns them
  aFont* big = &bigFont;
  host.fonts["Big"] = big;
  Widget root("root"), window("window"), label("label");
  root.AddChild(&window);
  window.AddChild(&label);
  auto changes = test::countEvent(label, "FontChanged");

  fill(root, {{"Font", "big"}, {"FontSize", "2"}});
  // A size of 0 and a font that cannot be found both leave the label without a value of its own,
  // so it asks its parents.
  fill(label, {{"FontSize", "0"}, {"Font", "missing"}});
  window.SetFontSize(0.f); // the default size is 1, which would stop the search
  EXPECT_EQ(*changes, 2);
  EXPECT_EQ(label.GetFont(true), nullptr);
  EXPECT_EQ(label.GetFont(), big);
  EXPECT_FLOAT_EQ(label.GetFontSize(), 2.f);
  EXPECT_FLOAT_EQ(label.GetFontSize(true), 0.f);

  // Setting the same size again raises no event, whereas SetFont below raises one even though the
  // label's own font was null already.
  label.SetFontSize(0.f);
  EXPECT_EQ(*changes, 2);
  label.SetFont(nullptr);
  EXPECT_EQ(*changes, 3);
  root.SetFontSize(0.f);
  // With 0 on the whole chain the search ends at the root and returns 0.
  EXPECT_FLOAT_EQ(label.GetFontSize(), 0.f);
}

TEST(WidgetTreeTest, TextComesFromTheTextTableOrTheKeyItself) {
  test::FakeWidgetHost host;
  host.texts["menu_play"] = u"Spielen";
  Widget widget("w");
  auto changed = test::countEvent(widget, "TextChanged");
  fill(widget, {{"Text", "menu_play"}});
  EXPECT_EQ(widget.GetText(), u"Spielen");
  // This key is not in the text table, so its UTF-8 bytes are decoded instead: C3 A9 becomes
  // U+00E9 and E2 82 AC becomes U+20AC.
  fill(widget, {{"Text", "Caf\xC3\xA9 \xE2\x82\xAC"}});
  EXPECT_EQ(widget.GetText(), u"Caf\u00E9 \u20AC");
  EXPECT_EQ(*changed, 2);

  widget.SetTextFormat(u"%d of %s", 3, u"five");
  EXPECT_EQ(widget.GetText(), u"3 of five");
  const std::u16string longText(3000, u'x');
  // The 3000 characters are cut to the limit.
  widget.SetTextFormat(u"%s", longText.c_str());
  EXPECT_EQ(widget.GetText().size(), Widget::kTextFormatLimit);
}

TEST(WidgetTreeTest, PropertiesApplyOnlyWhenSetAndSoundsAreOwned) {
  test::FakeWidgetHost host;
  host.knownSounds = {"click", "tick"};
  GUI::Region region;
  host.regions["Round"] = &region;
  {
    // The inner scope destroys the widget before the last check, which shows that it gives back
    // the sounds it still holds.
    Widget widget("w");
    fill(widget, {{"Static", "1"},
                  {"Modal", "1"},
                  {"Tag", "010"},
                  {"Cursor", "hand"},
                  {"Region", "round"},
                  {"ClipByParent", "0"},
                  {"MultiClickTime", "0.25"},
                  {"AutoRepeatDelay", "0.5"},
                  {"Parent", "ignored"},
                  {"Hotkey", "ctrl|s"},
                  {"SoundClick", "click"},
                  {"SoundMove", "tick"}});
    EXPECT_TRUE(widget.IsStatic());
    EXPECT_TRUE(widget.IsModal());
    EXPECT_EQ(widget.GetTag(), 10) << "an integer is decimal";
    EXPECT_EQ(widget.GetCursorName(), "hand");
    EXPECT_EQ(widget.GetRegion(), &region);
    EXPECT_FALSE(widget.GetClipByParent());
    EXPECT_FLOAT_EQ(widget.GetMultiClickTime(), 0.25f);
    EXPECT_FLOAT_EQ(widget.GetAutoRepeatDelay(), 0.5f);
    // The rate was not among the lines, so it keeps its default.
    EXPECT_FLOAT_EQ(widget.GetAutoRepeatRate(), 0.05f);
    EXPECT_EQ(widget.GetHotkeyKey(), 0x1F);
    EXPECT_EQ(widget.GetHotkeyModifiers(), GUI::kModCtrl);
    EXPECT_EQ(host.liveSounds.size(), 2u);

    // A second fill touches only what it sets; a replaced sound is not leaked.
    fill(widget, {{"SoundClick", "tick"}, {"Tag", "-16"}});
    EXPECT_TRUE(widget.IsModal());
    EXPECT_EQ(widget.GetTag(), -16);
    EXPECT_EQ(host.liveSounds.size(), 2u);
    // An unknown name still releases the old click sound, leaving the slot null and just the move
    // sound alive.
    fill(widget, {{"SoundClick", "unknown"}});
    EXPECT_EQ(widget.GetClickSound(), nullptr);
    EXPECT_EQ(host.liveSounds.size(), 1u);
  }
  EXPECT_TRUE(host.liveSounds.empty());
}

TEST(WidgetTreeTest, HoverLevelFadesWithTheMouse) {
  Widget widget("w");
  fill(widget, {{"FadeInTime", "0.5"}, {"FadeOutTime", "0.25"}});
  GUI::WidgetEventArgs args(&widget);
  widget.OnMouseEnter(args);
  widget.Update(0.2f);
  // The level moves by elapsed time over fade time: 0.2 / 0.5 = 0.4. The next step would reach 1.2
  // and is held at 1.
  EXPECT_NEAR(widget.GetHoverLevel(), 0.4f, 1e-6);
  widget.Update(0.4f);
  EXPECT_FLOAT_EQ(widget.GetHoverLevel(), 1.f);
  widget.OnMouseLeave(args);
  widget.Update(0.2f);
  // Leaving uses the fade-out time: 1 - 0.2 / 0.25 = 0.2, and the next step stops at 0 instead of
  // going below.
  EXPECT_NEAR(widget.GetHoverLevel(), 0.2f, 1e-6);
  widget.Update(0.2f);
  EXPECT_FLOAT_EQ(widget.GetHoverLevel(), 0.f);

  // Fade times of 0 jump at once.
  widget.SetFadeTimes(0.f, 0.f);
  widget.OnMouseEnter(args);
  widget.Update(0.001f);
  EXPECT_FLOAT_EQ(widget.GetHoverLevel(), 1.f);
}

// Records its drawing into a shared journal.
class DrawnWidget : public Widget {
public:
  // The journal and host are kept as references, so both must be declared before the widgets and
  // outlive them.
  DrawnWidget(const std::string& name, std::vector<std::string>& journal, test::FakeWidgetHost& host)
      : Widget(name), m_journal(journal), m_host(host) {}
  // Notes the clip rectangle the host holds at the moment of drawing, so the journal shows both
  // the order and the clipping.
  void Draw() override {
    const aRect& clip = m_host.clip;
    m_journal.push_back(GetName() + "@" + std::to_string(clip.x) + "," + std::to_string(clip.y) + "," +
                        std::to_string(clip.width) + "," + std::to_string(clip.height));
  }
  int updates = 0;
  void UpdateSelf(float dt) override {
    ++updates;
    Widget::UpdateSelf(dt);
  }

private:
  std::vector<std::string>& m_journal;
  test::FakeWidgetHost& m_host;
};

TEST(WidgetTreeTest, RenderDrawsInZOrderAndClipsChildrenToTheirParent) {
  test::FakeWidgetHost host;
  host.clip = aRect(0, 0, 1024, 768);
  std::vector<std::string> journal;
  DrawnWidget root("root", journal, host), window("window", journal, host), free("free", journal, host),
      inner("inner", journal, host), hidden("hidden", journal, host), inHidden("inHidden", journal, host);
  root.SetRect(aRect(0, 0, 1024, 768));
  window.SetRect(aRect(100, 50, 200, 100));
  root.AddChild(&window);
  window.AddChild(&inner);
  window.AddChild(&free);
  free.SetClipByParent(false);
  window.AddChild(&hidden);
  hidden.AddChild(&inHidden);
  hidden.SetVisible(false);
  // The rectangle starts outside the window, so clipping matters; the clip recorded for it is the
  // window's absolute rectangle, not its own.
  inner.SetRect(aRect(-10, -10, 50, 50));
  // Render events are raised on request: inner gets one, while root, which never asked, gets none.
  inner.SetNotifyRender(true);
  auto begins = test::countEvent(inner, "BeginRender");
  auto rootBegins = test::countEvent(root, "BeginRender");

  root.Render();
  EXPECT_EQ(journal, (std::vector<std::string>{"root@0,0,1024,768", "window@0,0,1024,768", "inner@100,50,200,100",
                                               "free@0,0,1024,768"}));
  // Clipping switched on for inner, off for free, on again for hidden (not drawn), and the
  // saved clip restored at the end.
  EXPECT_EQ(host.clip, aRect(0, 0, 1024, 768));
  EXPECT_EQ(*begins, 1);
  EXPECT_EQ(*rootBegins, 0);

  // A hidden subtree is not drawn but still updated.
  root.Update(0.1f);
  EXPECT_EQ(inHidden.updates, 1);
}

} // namespace

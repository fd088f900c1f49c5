/*
 * Drives the scrollbar, slider, spinner and scroll container through the same calls the GUI makes:
 * properties, Initialize, setters and mouse events on their parts. The parts are plain child
 * widgets found by name, so they have to be added before Initialize, which binds them to their
 * owner. After that, events sent to a part change the owner's value, and the owner moves the part
 * or rewrites its text in turn. Counters subscribed to the owner's events check how often a change
 * is reported, which differs between the classes. Expected numbers follow from the sizes chosen in
 * each test.
 */
#include "gui/ScrollContainer.h"
#include "gui/Scrollbar.h"
#include "gui/Slider.h"
#include "gui/Spinner.h"
#include "gui/WidgetFactory.h"

#include "FakeWidgetHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using GUI::MouseEventArgs;
using GUI::Widget;

// A composite with its named parts as children; the parts live as long as the fixture.
template <class T> struct Composite {
  // Each part is named after the widget plus a suffix, such as "sb_auto_thumb", which is the name
  // the widget looks for. Call Initialize only after this has added them.
  explicit Composite(const std::string& name, std::initializer_list<const char*> suffixes) : widget(name) {
    for (const char* suffix : suffixes) {
      parts.push_back(std::make_unique<Widget>(name + suffix));
      widget.AddChild(parts.back().get());
    }
  }
  // parts is declared after widget and so is destroyed first. Detaching the parts here keeps the
  // widget from holding pointers to destroyed children.
  ~Composite() {
    for (auto& part : parts)
      widget.RemoveChild(part.get());
  }
  // The pointer stays owned by parts.
  Widget* part(const std::string& suffix) { return widget.FindChild(widget.GetName() + suffix, true); }

  T widget;
  std::vector<std::unique_ptr<Widget>> parts;
};

// The position and the movement are given separately because dragging uses both: x against the
// grab point, dx as the distance to move.
MouseEventArgs mouse(Widget* widget, int x, int dx, int y = 0, int dy = 0) {
  MouseEventArgs args;
  args.widget = widget;
  args.x = x;
  args.dx = dx;
  args.y = y;
  args.dy = dy;
  return args;
}

class ScrollingWidgetsTest : public ::testing::Test {
protected:
  test::LogCapture log;
  test::FakeWidgetHost host;
};

TEST_F(ScrollingWidgetsTest, ScrollbarThumbFollowsPageAndDocumentAndDragsThePosition) {
  Composite<GUI::Scrollbar> bar("sb", {"_auto_thumb", "_auto_incbtn", "_auto_decbtn"});
  bar.widget.SetSize(200, 16);
  bar.widget.Initialize();
  Widget* thumb = bar.part("_auto_thumb");
  EXPECT_FALSE(thumb->GetClipByParent());
  // Subscribed after Initialize, so only what follows is counted.
  auto changes = test::countEvent(bar.widget, GUI::Scrollbar::EventPositionChanged);
  auto started = test::countEvent(bar.widget, GUI::Scrollbar::EventThumbTrackStarted);
  auto finished = test::countEvent(bar.widget, GUI::Scrollbar::EventThumbTrackFinished);

  bar.widget.SetPageSize(250);
  bar.widget.SetDocumentSize(1000);
  // The thumb's share of the bar is the page's share of the document: 200 * 250 / 1000.
  EXPECT_EQ(thumb->GetWidth(), 50);

  // Grabs the thumb at x = 10, the point later moves are measured against.
  MouseEventArgs down = mouse(thumb, 10, 0);
  thumb->OnMouseDown(down);
  EXPECT_TRUE(bar.widget.IsTracking());
  MouseEventArgs move = mouse(thumb, 85, 75);
  thumb->OnMouseMove(move);
  EXPECT_EQ(thumb->GetRect().x, 75);
  // The thumb can travel 200 - 50 = 150 pixels and the position 1000 - 250 = 750, so 75 pixels
  // give 375.
  EXPECT_FLOAT_EQ(bar.widget.GetPosition(), 375.f);

  // Past the start the thumb stops at 0 and follows again only from the grab point on.
  MouseEventArgs far = mouse(thumb, -190, -200);
  thumb->OnMouseMove(far);
  EXPECT_EQ(thumb->GetRect().x, 0);
  // 5 is still short of the grab point 10, so this movement is dropped.
  MouseEventArgs before = mouse(thumb, 5, 5);
  thumb->OnMouseMove(before);
  EXPECT_EQ(thumb->GetRect().x, 0);
  // 12 is past the grab point, so the whole dx of 6 is applied. The position becomes 6 / 150 * 750
  // = 30.
  MouseEventArgs back = mouse(thumb, 12, 6);
  thumb->OnMouseMove(back);
  EXPECT_EQ(thumb->GetRect().x, 6);
  EXPECT_FLOAT_EQ(bar.widget.GetPosition(), 30.f);

  MouseEventArgs up = mouse(thumb, 12, 0);
  thumb->OnMouseUp(up);
  EXPECT_FALSE(bar.widget.IsTracking());
  MouseEventArgs after = mouse(thumb, 40, 28);
  thumb->OnMouseMove(after);
  EXPECT_EQ(thumb->GetRect().x, 6) << "no drag after the release";
  EXPECT_EQ(*started, 1);
  EXPECT_EQ(*finished, 1);
  // The changes are to 375, 0 and 30. The move held at the start and the one after the release add
  // none.
  EXPECT_EQ(*changes, 3);

  bar.widget.SetPosition(750);
  EXPECT_EQ(thumb->GetRect().x, 150);
  bar.widget.SetPosition(5000);
  // Held at document minus page, 1000 - 250. The position was already there, so the count below
  // grows by one for both calls.
  EXPECT_FLOAT_EQ(bar.widget.GetPosition(), 750.f);
  EXPECT_EQ(*changes, 4) << "an unchanged position fires nothing";
}

TEST_F(ScrollingWidgetsTest, ScrollbarOfADocumentThatFitsHasOffsetZero) {
  Composite<GUI::Scrollbar> bar("sb", {"_auto_thumb"});
  bar.widget.SetSize(200, 16);
  bar.widget.Initialize();
  Widget* thumb = bar.part("_auto_thumb");
  // 100 is smaller than the page and 250 equals it. In the second case the scroll range is exactly
  // 0, which must not end up as a divisor.
  for (float document : {100.f, 250.f}) {
    bar.widget.SetPageSize(250);
    bar.widget.SetDocumentSize(document);
    bar.widget.SetPosition(40);
    EXPECT_EQ(bar.widget.GetPosition(), 0.f) << document;
    EXPECT_EQ(thumb->GetRect().x, 0) << document;
    EXPECT_FALSE(std::isnan(bar.widget.GetPosition()));
  }
  // A page of 0 does not divide by zero either.
  bar.widget.SetPageSize(0);
  bar.widget.SetDocumentSize(0);
  bar.widget.SetPosition(10);
  EXPECT_EQ(bar.widget.GetPosition(), 0.f);
}

TEST_F(ScrollingWidgetsTest, ScrollbarAutoHideAndArrowsWithoutStretch) {
  Composite<GUI::Scrollbar> hiding("h", {"_auto_thumb"});
  hiding.widget.BeginFillProperties();
  hiding.widget.Set("AutoHide", "1");
  hiding.widget.EndFillProperties();
  hiding.widget.Initialize();
  hiding.widget.SetPageSize(250);
  // A document of 100 fits a page of 250, so the bar hides itself; 300 does not fit and brings it
  // back.
  hiding.widget.SetDocumentSize(100);
  EXPECT_FALSE(hiding.widget.IsVisible(true));
  hiding.widget.SetDocumentSize(300);
  EXPECT_TRUE(hiding.widget.IsVisible(true));

  Composite<GUI::Scrollbar> fixed("f", {"_auto_thumb", "_auto_incbtn", "_auto_decbtn"});
  fixed.widget.BeginFillProperties();
  fixed.widget.Set("Stretch", "0");
  fixed.widget.Set("Vertical", "1");
  fixed.widget.Set("StepValue", "10");
  fixed.widget.EndFillProperties();
  fixed.widget.SetSize(16, 200);
  fixed.widget.Initialize();
  Widget* thumb = fixed.part("_auto_thumb");
  // Without stretch the test has to choose the thumb's length. 20 leaves 200 - 20 = 180 pixels of
  // travel.
  thumb->SetSize(16, 20);
  fixed.widget.SetPageSize(250);
  fixed.widget.SetDocumentSize(100);
  // Without AutoHide the bar itself stays; it hides its thumb and disables its arrows instead.
  EXPECT_TRUE(fixed.widget.IsVisible(true));
  EXPECT_FALSE(thumb->IsVisible(true));
  EXPECT_FALSE(fixed.part("_auto_incbtn")->IsEnabled(true));
  EXPECT_FALSE(fixed.part("_auto_decbtn")->IsEnabled(true));
  // The range becomes 430 - 250 = 180, equal to the thumb's travel, so one unit is one pixel.
  fixed.widget.SetDocumentSize(430);
  EXPECT_TRUE(thumb->IsVisible(true));
  EXPECT_TRUE(fixed.part("_auto_incbtn")->IsEnabled(true));
  EXPECT_EQ(thumb->GetHeight(), 20) << "without stretch the thumb keeps its length";

  // The arrows step by the step value; the thumb shows the position along the vertical axis.
  MouseEventArgs click;
  fixed.part("_auto_incbtn")->OnClick(click);
  fixed.part("_auto_incbtn")->OnClick(click);
  EXPECT_FLOAT_EQ(fixed.widget.GetPosition(), 20.f);
  EXPECT_EQ(thumb->GetRect().y, 20); // 20 / 180 of a 180-pixel track
  fixed.part("_auto_decbtn")->OnClick(click);
  EXPECT_FLOAT_EQ(fixed.widget.GetPosition(), 10.f);

  // A smaller document pulls the position back and the thumb follows the kept position.
  fixed.widget.SetPosition(180);
  // The range shrinks to 340 - 250 = 90. Position 90 is its end, so the thumb stays at pixel 180
  // although the position has halved.
  fixed.widget.SetDocumentSize(340);
  EXPECT_FLOAT_EQ(fixed.widget.GetPosition(), 90.f);
  EXPECT_EQ(thumb->GetRect().y, 180);
}

TEST_F(ScrollingWidgetsTest, InitializingAgainBindsThePartsOnce) {
  // Every script load initialises the whole tree again.
  Composite<GUI::Scrollbar> bar("sb", {"_auto_thumb"});
  bar.widget.SetSize(200, 16);
  bar.widget.Initialize();
  bar.widget.Initialize();
  // Half the document is visible, so thumb, travel and range are all 100, and a drag of 10 pixels
  // is a change of 10.
  bar.widget.SetPageSize(100);
  bar.widget.SetDocumentSize(200);
  auto changes = test::countEvent(bar.widget, GUI::Scrollbar::EventPositionChanged);
  Widget* thumb = bar.part("_auto_thumb");
  MouseEventArgs down = mouse(thumb, 0, 0);
  thumb->OnMouseDown(down);
  MouseEventArgs move = mouse(thumb, 10, 10);
  thumb->OnMouseMove(move);
  // Handlers bound twice would apply the same movement twice.
  EXPECT_EQ(thumb->GetRect().x, 10);
  EXPECT_EQ(*changes, 1);

  // A part that outlives its composite no longer calls into it.
  auto orphan = std::make_unique<Widget>("gone_auto_thumb");
  {
    GUI::Scrollbar gone("gone");
    gone.AddChild(orphan.get());
    gone.Initialize();
    // Detached before the scrollbar goes out of scope. The events sent below then reach a part
    // whose former owner no longer exists.
    gone.RemoveChild(orphan.get());
  }
  MouseEventArgs late = mouse(orphan.get(), 0, 0);
  orphan->OnMouseDown(late);
  orphan->OnMouseMove(late);
}

TEST_F(ScrollingWidgetsTest, MissingPartsAreLogged) {
  GUI::Scrollbar bar("lonely");
  bar.Initialize();
  GUI::Slider slider("alone");
  slider.Initialize();
  GUI::Spinner spinner("bare");
  spinner.Initialize();
  // Each lookup reports on its own, so one absent spinner part does not hide the others.
  for (const char* line : {"Scrollbar::Initialize - Thumb for scrollbar 'lonely' not found",
                           "Slider::Initialize - Thumb for slider 'alone' not found",
                           "Spinner::Initialize - Editbox for spinner 'bare' not found",
                           "Spinner::Initialize - Increment button for spinner 'bare' not found",
                           "Spinner::Initialize - Decrement button for spinner 'bare' not found"})
    EXPECT_TRUE(log.contains(line)) << line;
  // Values can still be set without parts to show them.
  bar.SetDocumentSize(500);
  bar.SetPosition(100);
  spinner.SetValue(5);
  EXPECT_FLOAT_EQ(bar.GetPosition(), 100.f);
  EXPECT_FLOAT_EQ(spinner.GetValue(), 5.f);
}

TEST_F(ScrollingWidgetsTest, SliderClampsStepsDragsAndAlwaysReports) {
  Composite<GUI::Slider> slider("vol", {"_auto_thumb", "_auto_incbtn", "_auto_decbtn"});
  slider.widget.SetSize(120, 10);
  slider.widget.Initialize();
  Widget* thumb = slider.part("_auto_thumb");
  // Leaves 120 - 20 = 100 pixels of travel, so pixels read as hundredths of the value.
  thumb->SetSize(20, 10);
  auto changes = test::countEvent(slider.widget, GUI::Slider::EventPositionChanged);

  slider.widget.SetPosition(0.5f);
  EXPECT_EQ(thumb->GetRect().x, 50);
  // Unlike the scrollbar, the slider reports a position that did not change.
  slider.widget.SetPosition(0.5f);
  EXPECT_EQ(*changes, 2) << "the current value still fires";
  slider.widget.SetPosition(3.f);
  EXPECT_FLOAT_EQ(slider.widget.GetPosition(), 1.f);
  EXPECT_EQ(thumb->GetRect().x, 100);

  MouseEventArgs click;
  // The default step is 0.1. After one step down, two steps up would reach 1.1 and are held at 1.
  slider.part("_auto_decbtn")->OnClick(click);
  EXPECT_FLOAT_EQ(slider.widget.GetPosition(), 0.9f);
  slider.part("_auto_incbtn")->OnClick(click);
  slider.part("_auto_incbtn")->OnClick(click);
  EXPECT_FLOAT_EQ(slider.widget.GetPosition(), 1.f);

  slider.widget.SetPosition(0.f);
  MouseEventArgs down = mouse(thumb, 5, 0);
  thumb->OnMouseDown(down);
  MouseEventArgs move = mouse(thumb, 30, 25);
  thumb->OnMouseMove(move);
  // 25 of 100 pixels.
  EXPECT_FLOAT_EQ(slider.widget.GetPosition(), 0.25f);
  // No release was sent, so the drag is still on.
  EXPECT_TRUE(slider.widget.IsTracking());
}

TEST_F(ScrollingWidgetsTest, SpinnerClampsStepsFromTheTextAndFormatsByMode) {
  Composite<GUI::Spinner> spinner("sp", {"_auto_editbox", "_auto_incbtn", "_auto_decbtn"});
  spinner.widget.BeginFillProperties();
  spinner.widget.Set("Minimum", "0");
  spinner.widget.Set("Maximum", "10");
  spinner.widget.Set("Value", "10");
  // Filled before Initialize, when no edit box is bound yet, so Initialize has to bring the value
  // into the text.
  spinner.widget.EndFillProperties();
  spinner.widget.Initialize();
  Widget* edit = spinner.part("_auto_editbox");
  Widget* inc = spinner.part("_auto_incbtn");
  // The buttons repeat while held, and the spinner steps on mouse down, not on click.
  EXPECT_TRUE(inc->GetMouseAutoRepeat());
  EXPECT_TRUE(spinner.part("_auto_decbtn")->GetMouseAutoRepeat());
  EXPECT_EQ(edit->GetText(), u"10");
  auto changes = test::countEvent(spinner.widget, GUI::Spinner::EventValueChanged);

  // 11 differs from 10, so it is clamped back, written again and reported.
  MouseEventArgs down;
  inc->OnMouseDown(down);
  EXPECT_FLOAT_EQ(spinner.widget.GetValue(), 10.f);
  EXPECT_EQ(edit->GetText(), u"10");
  EXPECT_EQ(*changes, 1);

  // The step applies to what the edit box shows; typing alone changes nothing.
  edit->SetText(u"4");
  EXPECT_FLOAT_EQ(spinner.widget.GetValue(), 10.f);
  spinner.part("_auto_decbtn")->OnMouseDown(down);
  EXPECT_FLOAT_EQ(spinner.widget.GetValue(), 3.f);
  EXPECT_EQ(edit->GetText(), u"3");

  struct Case {
    std::int32_t mode;
    float value;
    const char16_t* shown;
  };
  // Raised first, as the old maximum of 10 would hold the values below.
  spinner.widget.SetMaximum(1000);
  // Hexadecimal and integer modes drop the fraction, so 255.9 shows as FF. Floating point shows
  // six significant digits.
  for (const Case& c : {Case{GUI::Spinner::kHexadecimal, 255.9f, u"FF"}, Case{GUI::Spinner::kInteger, 42.7f, u"42"},
                        Case{GUI::Spinner::kFloatingPoint, 2.5f, u"2.5"},
                        Case{GUI::Spinner::kFloatingPoint, 1.0f / 3.0f, u"0.333333"}}) {
    // The mode is set before the value, so the text checked was written for this case's mode and
    // number.
    spinner.widget.SetInputMode(c.mode);
    spinner.widget.SetValue(c.value);
    EXPECT_EQ(edit->GetText(), c.shown) << c.mode;
  }
  spinner.widget.SetInputMode(GUI::Spinner::kHexadecimal);
  // The text is read in the current mode: hex 1f is 31, one step makes 32, and that is written
  // back as 20.
  edit->SetText(u"1f");
  inc->OnMouseDown(down);
  EXPECT_FLOAT_EQ(spinner.widget.GetValue(), 32.f);
  EXPECT_EQ(edit->GetText(), u"20");
  edit->SetText(u"zz");
  EXPECT_FLOAT_EQ(spinner.widget.GetValueFromText(), 0.f);
}

TEST_F(ScrollingWidgetsTest, SpinnerScriptModesAndEvents) {
  Composite<GUI::Spinner> spinner("sp", {"_auto_editbox"});
  auto modes = test::countEvent(spinner.widget, GUI::Spinner::EventInputModeChanged);
  auto maximums = test::countEvent(spinner.widget, GUI::Spinner::EventMaximumValueChanged);
  auto steps = test::countEvent(spinner.widget, GUI::Spinner::EventStepChanged);
  // Here the edit box is bound before the fill, the reverse of the test above, so the fill itself
  // must update the text.
  spinner.widget.Initialize();
  spinner.widget.BeginFillProperties();
  spinner.widget.Set("Maximum", "300");
  spinner.widget.Set("InputMode", "Hex");
  spinner.widget.Set("Step", "16");
  // Above the maximum set in the same fill, so it is held at 300, which is 12C in hex.
  spinner.widget.Set("Value", "400");
  spinner.widget.EndFillProperties();
  EXPECT_EQ(spinner.widget.GetInputMode(), GUI::Spinner::kHexadecimal);
  EXPECT_FLOAT_EQ(spinner.widget.GetValue(), 300.f);
  EXPECT_EQ(spinner.part("_auto_editbox")->GetText(), u"12C");
  EXPECT_EQ(*modes, 1);
  EXPECT_EQ(*maximums, 1);
  EXPECT_EQ(*steps, 1);
  spinner.widget.SetMaximum(100);
  EXPECT_FLOAT_EQ(spinner.widget.GetValue(), 100.f) << "a smaller range pulls the value in";
  // Set outside a fill. BeginFillProperties clears its mark, so the same Set inside the fill is
  // the one that gets converted.
  spinner.widget.Set("InputMode", "2");
  spinner.widget.BeginFillProperties();
  spinner.widget.Set("InputMode", "2");
  spinner.widget.EndFillProperties();
  // The mode can be given as a number as well as by a word such as "Hex".
  EXPECT_EQ(spinner.widget.GetInputMode(), GUI::Spinner::kFloatingPoint);
}

TEST_F(ScrollingWidgetsTest, ScrollContainerClampsAndMovesItsBarsOnce) {
  GUI::ScrollContainer box("list");
  GUI::Scrollbar horz("list_auto_hscroll"), vert("list_auto_vscroll");
  box.AddChild(&horz);
  box.AddChild(&vert);
  box.Initialize();
  EXPECT_FALSE(horz.GetClipByParent());
  // The container passes its own size on to the bars as their pages, width to the horizontal one
  // and height to the vertical one.
  box.SetSize(100, 50);
  EXPECT_FLOAT_EQ(horz.GetPageSize(), 100.f);
  EXPECT_FLOAT_EQ(vert.GetPageSize(), 50.f);
  // Leaves 300 - 100 = 200 to scroll across and 80 - 50 = 30 down.
  box.SetContentSize(300, 80);
  auto changes = test::countEvent(box, GUI::ScrollContainer::EventPositionChanged);

  box.SetScrollPosition(500, -4);
  EXPECT_FLOAT_EQ(box.GetScrollX(), 200.f);
  EXPECT_FLOAT_EQ(box.GetScrollY(), 0.f);
  EXPECT_FLOAT_EQ(horz.GetPosition(), 200.f);
  EXPECT_EQ(*changes, 1) << "the bars' own reports are ignored while the container moves them";
  // The container is already there, so nothing is reported, as with the scrollbar.
  box.SetScrollPosition(200, 0);
  EXPECT_EQ(*changes, 1);

  // The other direction: a bar moved on its own scrolls the container, with one report.
  vert.SetPosition(30);
  EXPECT_FLOAT_EQ(box.GetScrollY(), 30.f);
  EXPECT_EQ(*changes, 2);
  // The bars are declared after the box and are destroyed before it, so they are detached first.
  box.RemoveChild(&horz);
  box.RemoveChild(&vert);
}

TEST_F(ScrollingWidgetsTest, NonNumbersKeepPositionsAndValuesAndHugeValuesShowAtTheIntegerEnds) {
  // NaN compares false with both ends of a range, so clamping alone would let it through; infinity
  // is clamped like any large number.
  const float nan = std::nanf("");
  const float infinity = std::numeric_limits<float>::infinity();

  Composite<GUI::Scrollbar> bar("sb", {"_auto_thumb", "_auto_incbtn"});
  bar.widget.BeginFillProperties();
  bar.widget.Set("StepValue", "nan");
  bar.widget.EndFillProperties();
  bar.widget.SetSize(200, 16);
  bar.widget.Initialize();
  bar.widget.SetPageSize(250);
  bar.widget.SetDocumentSize(1000);
  bar.widget.SetPosition(300);
  auto barChanges = test::countEvent(bar.widget, GUI::Scrollbar::EventPositionChanged);
  bar.widget.SetPosition(nan);
  EXPECT_FLOAT_EQ(bar.widget.GetPosition(), 300.f);
  // The thumb stays where 300 put it: 300 / 750 * 150 = 60.
  EXPECT_EQ(bar.part("_auto_thumb")->GetRect().x, 60);
  EXPECT_EQ(*barChanges, 0);
  MouseEventArgs click;
  bar.part("_auto_incbtn")->OnClick(click);
  EXPECT_FLOAT_EQ(bar.widget.GetPosition(), 325.f) << "a step that is no number steps a tenth of the page";
  bar.widget.SetPosition(infinity);
  EXPECT_FLOAT_EQ(bar.widget.GetPosition(), 750.f);

  Composite<GUI::Slider> slider("vol", {"_auto_thumb", "_auto_incbtn"});
  slider.widget.BeginFillProperties();
  slider.widget.Set("StepValue", "nan");
  slider.widget.EndFillProperties();
  slider.widget.SetSize(120, 10);
  slider.widget.Initialize();
  slider.part("_auto_thumb")->SetSize(20, 10);
  slider.widget.SetPosition(0.5f);
  auto sliderChanges = test::countEvent(slider.widget, GUI::Slider::EventPositionChanged);
  slider.widget.SetPosition(nan);
  // A step that is NaN leaves the value alone too, yet the click is reported like the call before
  // it.
  slider.part("_auto_incbtn")->OnClick(click);
  EXPECT_FLOAT_EQ(slider.widget.GetPosition(), 0.5f);
  EXPECT_EQ(slider.part("_auto_thumb")->GetRect().x, 50);
  EXPECT_EQ(*sliderChanges, 2) << "still reported every time";
  slider.widget.SetPosition(-infinity);
  EXPECT_FLOAT_EQ(slider.widget.GetPosition(), 0.f);

  GUI::ScrollContainer box("list");
  box.SetSize(100, 50);
  box.SetContentSize(300, 80);
  box.SetScrollPosition(120, 20);
  // Each axis is judged separately: x keeps 120 while y still takes the 10.
  box.SetScrollPosition(nan, 10);
  EXPECT_FLOAT_EQ(box.GetScrollX(), 120.f);
  EXPECT_FLOAT_EQ(box.GetScrollY(), 10.f);

  Composite<GUI::Spinner> spinner("sp", {"_auto_editbox", "_auto_incbtn"});
  spinner.widget.BeginFillProperties();
  spinner.widget.Set("Minimum", "nan");
  spinner.widget.Set("Maximum", "inf");
  spinner.widget.Set("Step", "nan");
  spinner.widget.Set("InputMode", "float");
  spinner.widget.Set("Value", "7");
  spinner.widget.EndFillProperties();
  spinner.widget.Initialize();
  // NaN limits and steps leave the defaults of 0 and 1 in place.
  EXPECT_FLOAT_EQ(spinner.widget.GetMinimum(), 0.f);
  EXPECT_FLOAT_EQ(spinner.widget.GetStep(), 1.f);
  Widget* edit = spinner.part("_auto_editbox");
  edit->SetText(u"nan"); // typed by the player
  MouseEventArgs down;
  spinner.part("_auto_incbtn")->OnMouseDown(down);
  // Text that reads as NaN gives no number to step from, so the value stays at 7.
  EXPECT_FLOAT_EQ(spinner.widget.GetValue(), 7.f);

  struct Case {
    std::int32_t mode;
    float value;
    const char16_t* shown;
  };
  // Opens the range downwards, since the minimum of 0 would hold the negative cases. The maximum
  // is already infinite.
  spinner.widget.SetMinimum(-infinity);
  // Integer text stops at the signed 32-bit ends. Hexadecimal uses all 32 bits: 3e9 is beyond the
  // signed range but still shows exactly, 5e9 stops at FFFFFFFF, and -1 shows its two's complement
  // bits.
  for (const Case& c : {Case{GUI::Spinner::kInteger, infinity, u"2147483647"},
                        Case{GUI::Spinner::kInteger, -1e20f, u"-2147483648"},
                        Case{GUI::Spinner::kHexadecimal, 5e9f, u"FFFFFFFF"},
                        Case{GUI::Spinner::kHexadecimal, 3e9f, u"B2D05E00"},
                        Case{GUI::Spinner::kHexadecimal, -1.f, u"FFFFFFFF"},
                        Case{GUI::Spinner::kFloatingPoint, infinity, u"inf"}}) {
    spinner.widget.SetInputMode(c.mode);
    spinner.widget.SetValue(c.value);
    EXPECT_EQ(edit->GetText(), c.shown) << c.mode << " " << c.value;
  }
}

TEST_F(ScrollingWidgetsTest, FactoryCreatesTheScrollingAndTextClasses) {
  // The words vary in case, while the class name reported back has one fixed spelling.
  const std::pair<const char*, const char*> classes[] = {{"scrollbar", "Scrollbar"},
                                                         {"Slider", "Slider"},
                                                         {"SPINNER", "Spinner"},
                                                         {"editbox", "Editbox"},
                                                         {"memo", "Memo"}};
  for (const auto& [word, className] : classes) {
    std::unique_ptr<Widget> widget = GUI::WidgetFactory::GetInstance().NewWidget(word, "w");
    ASSERT_NE(widget, nullptr) << word;
    EXPECT_EQ(widget->GetClassName(), className);
    EXPECT_TRUE(widget->IsKindOf(className));
  }
  // A memo also counts as an edit box, so code that asks for the base class accepts it.
  EXPECT_TRUE(GUI::WidgetFactory::GetInstance().NewWidget("memo", "m")->IsKindOf("Editbox"));
}

} // namespace

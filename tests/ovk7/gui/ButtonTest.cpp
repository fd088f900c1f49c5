/*
 * Drives the button widgets without a window system: properties are set by name, mouse handlers
 * are called directly, and the result is read back as state, as pixels of a rendered scene, or as
 * the text calls a fake font painter recorded. The painter is installed globally for as long as a
 * test's fixture lives, so captions have known sizes and their positions can be worked out by
 * hand. Widgets here are mostly locals, so tests that build a tree take them out of it before they
 * go out of scope. Later tests cover check marks, radio groups, option cycling and style faces,
 * and the last one the factory names.
 */
#include "gui/ButtonBase.h"

#include "GuiImageFixture.h"
#include "gfx/a_font.h"
#include "gui/Checkbox.h"
#include "gui/FontPainter.h"
#include "gui/ImageButton.h"
#include "gui/OptionButton.h"
#include "gui/RadioButton.h"
#include "gui/StyleButton.h"
#include "gui/WidgetFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using GUI::ImageButton;
using test::nearRgb;

// Measures every character as 6 pixels wide and every line as 10 high, and records what
// it is asked to draw.
class FakeFontPainter : public GUI::FontPainter {
public:
  // The defaulted comparison lets a test match a whole list of draw calls at once, position,
  // colour and flags included.
  struct Drawn {
    std::u16string text;
    float x, y;
    std::uint32_t argb, flags;
    bool operator==(const Drawn&) const = default;
  };
  // The painter is one global slot. Construction takes it and destruction empties it, so two fakes
  // must not be alive together: the first to die would uninstall the other.
  FakeFontPainter() { Install(this); }
  ~FakeFontPainter() override { Install(nullptr); }
  void Prepare(aFont&, float size) override { preparedSize = size; }
  float LineHeight(aFont&) override { return 10.f; }
  // Called for one line at a time, so the counter tells how many lines were measured. The size is
  // ignored here; it is only recorded by Prepare.
  void TextSize(aFont&, const std::u16string& text, float& width, float& height) override {
    ++measured;
    width = 6.f * static_cast<float>(text.size());
    height = 10.f;
  }
  void DrawText(aFont&, float x, float y, const std::u16string& text, std::uint32_t argb,
                std::uint32_t flags) override {
    drawn.push_back({text, x, y, argb, flags});
  }
  float preparedSize = 0.f;
  int measured = 0;
  std::vector<Drawn> drawn;
};

// A font without data: the fake painter measures for it.
aFont g_font;
// Widgets need a font that is not null before they lay out a caption, and this one serves as that
// and nothing more.
aFont* const kFont = &g_font;

// The values are set between Begin and End because some work waits for the end: the glyph strip is
// cut there, from image, layout and count together, whatever the order of the lines.
template <typename T> void fill(T& widget, const test::Properties& properties) {
  widget.BeginFillProperties();
  for (const auto& [property, value] : properties)
    widget.Set(property, value);
  widget.EndFillProperties();
}

// Only the widget and the button are filled in. Tests keep the result in a variable and pass it to
// several handlers.
GUI::MouseEventArgs mouse(GUI::Widget& widget, int button) {
  GUI::MouseEventArgs args;
  args.widget = &widget;
  args.button = button;
  return args;
}

// How far the hover gets depends on the fade time: 0.01 seconds is enough for the full hover face
// when there is none, while 0.5 seconds of a 1 second fade stops halfway.
void hoverFully(GUI::Widget& widget, float seconds) {
  GUI::WidgetEventArgs args(&widget);
  widget.OnMouseEnter(args);
  widget.UpdateSelf(seconds);
}

class ButtonTest : public test::GuiImageTest {
protected:
  // As a fixture member it is in place before a test body starts and outlives the widgets declared
  // in that body.
  FakeFontPainter painter;
  test::TempDir dir;
};

TEST_F(ButtonTest, AGlyphStripIsCutIntoNormalPushedHoverAndDisabled) {
  solidImage("strip", 100, 120, 0xFFFFFFFF);
  // Four glyphs stacked vertically are the default, so the 120 pixel high strip gives glyphs of
  // 120 / 4 = 30.
  ImageButton four("four");
  fill(four, {{"AreaRect", "0 0 0 0"}, {"Image", "strip"}});
  EXPECT_EQ(four.GetStateRect(ImageButton::kNormalImage), aRect(0, 0, 100, 30));
  EXPECT_EQ(four.GetStateRect(ImageButton::kPushedImage), aRect(0, 30, 100, 30));
  EXPECT_EQ(four.GetStateRect(ImageButton::kHoverImage), aRect(0, 60, 100, 30));
  EXPECT_EQ(four.GetStateRect(ImageButton::kDisabledImage), aRect(0, 90, 100, 30));
  EXPECT_EQ(four.GetRect(), aRect(0, 0, 100, 30)) << "a size of 0 takes the normal glyph's";

  // The width is divided as an integer: 81 / 2 = 40, so the second glyph starts at 10 + 40 = 50
  // and the last column is left out. States past the glyph count have no image. No AreaRect is
  // given, and the initial 1 x 1 size is not zero, so it is kept.
  ImageButton two("two");
  fill(two, {{"Image", "strip"}, {"GlyphCount", "2"}, {"Layout", "Horizontal"}, {"ImageRect", "10 20 81 40"}});
  EXPECT_EQ(two.GetStateRect(ImageButton::kNormalImage), aRect(10, 20, 40, 40));
  EXPECT_EQ(two.GetStateRect(ImageButton::kPushedImage), aRect(50, 20, 40, 40));
  EXPECT_EQ(two.GetStateImage(ImageButton::kHoverImage), nullptr);
  EXPECT_EQ(two.GetStateImage(ImageButton::kDisabledImage), nullptr);
  EXPECT_EQ(two.GetRect(), aRect(0, 0, 1, 1)) << "a set size stays";

  log.clear();
  // An unknown layout is logged and the cutting goes on: 120 / 3 = 40, which puts the third glyph,
  // hover, at 80.
  ImageButton odd("odd");
  fill(odd, {{"Image", "strip"}, {"Layout", "diagonal"}, {"GlyphCount", "3"}});
  EXPECT_TRUE(log.contains("ImageButton::EndFillProperties - invalid layout type 'diagonal'"));
  EXPECT_EQ(odd.GetStateRect(ImageButton::kHoverImage), aRect(0, 80, 100, 40)) << "taken as vertical";

  // A count of 0 must give no glyphs and not be used as a divisor.
  ImageButton none("none");
  fill(none, {{"Image", "strip"}, {"GlyphCount", "0"}});
  EXPECT_EQ(none.GetStateImage(ImageButton::kNormalImage), nullptr);

  // Single images and rectangles replace the strip's glyphs.
  solidImage("hover", 16, 8, 0xFFFFFFFF);
  // An image of its own brings its whole area, 16 x 8, as the rectangle, while a rectangle of its
  // own keeps the strip's image and changes only the part shown.
  ImageButton mixed("mixed");
  fill(mixed, {{"Image", "strip"}, {"HoverImage", "hover"}, {"PushedRect", "1 2 3 4"}});
  EXPECT_EQ(mixed.GetStateRect(ImageButton::kHoverImage), aRect(0, 0, 16, 8));
  EXPECT_EQ(mixed.GetStateImage(ImageButton::kHoverImage)->getWidth(), 16);
  EXPECT_EQ(mixed.GetStateRect(ImageButton::kPushedImage), aRect(1, 2, 3, 4));
}

TEST_F(ButtonTest, TheFaceFollowsTheStateAndCrossFadesWithAFadeTime) {
  constexpr std::uint32_t kNormal = 0xFFFF0000, kPushed = 0xFF0000FF, kHover = 0xFF00FF00, kDisabled = 0xFF808080;
  makeImage("faces", 8, 32, [&](int, int y) {
    const std::uint32_t glyphs[] = {kNormal, kPushed, kHover, kDisabled};
    return glyphs[y / 8];
  });
  // The parent is there so that the button can be disabled from above, without touching its own
  // flag.
  GUI::Widget parent("parent");
  parent.SetRect(aRect(0, 0, 64, 48));
  ImageButton button("b");
  parent.AddChild(&button);
  fill(button, {{"AreaRect", "4 4 20 20"}, {"Image", "faces"}});
  // Draws over black and reads the middle of the button's 4..24 square, away from its edges.
  auto face = [&] {
    beginWith(0xFF000000);
    button.Draw();
    server->endScene();
    return pixelAt(14, 14);
  };
  EXPECT_TRUE(nearRgb(face(), kNormal));
  hoverFully(button, 0.01f);
  EXPECT_TRUE(nearRgb(face(), kHover)) << "with no fade time the hover face replaces the normal one at once";
  // The button is still hovered at this point, so this shows that pushed wins over hover; the next
  // step shows that disabled wins over pushed.
  auto down = mouse(button, GUI::kMouseLeft);
  button.OnMouseDown(down);
  EXPECT_TRUE(nearRgb(face(), kPushed));
  parent.SetEnabled(false);
  EXPECT_TRUE(nearRgb(face(), kDisabled)) << "disabled through the parent";
  parent.SetEnabled(true);
  button.OnMouseUp(down);

  // The hover level is 1 when the mouse leaves, and half of a one second fade brings it to 0.5.
  // The normal face lies underneath: red keeps 127 of 255 and green adds 128.
  button.SetFadeTimes(1.f, 1.f);
  GUI::WidgetEventArgs leave(&button);
  button.OnMouseLeave(leave);
  button.UpdateSelf(0.5f);
  // Hover level 0.5: green at alpha 128 over red.
  EXPECT_TRUE(nearRgb(face(), 0xFF7F8000)) << std::hex << face();
  parent.RemoveChild(&button);
}

TEST_F(ButtonTest, TransparencyReadsThePixelTheButtonShowsScaledToTheButton) {
  // Columns 0..3 are the normal glyph, 4..7 the pushed one; the normal rectangle then
  // moves to 4..7, whose left half is opaque and right half clear.
  makeImage("hit", 8, 2, [](int x, int) { return x >= 4 && x < 6 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
  // Each glyph column covers 40 / 4 = 10 button pixels. Button x 19 falls on column 1 of the
  // rectangle, image column 5, which is opaque; x 20 falls on column 2, image column 6, which is
  // clear.
  ImageButton button("b");
  fill(button, {{"AreaRect", "0 0 40 20"},
                {"Image", "hit"},
                {"Layout", "horizontal"},
                {"GlyphCount", "2"},
                {"NormalRect", "4 0 4 2"},
                {"TransparentAlpha", "128"}});
  EXPECT_FALSE(button.IsTransparentAt(5, 5));
  EXPECT_FALSE(button.IsTransparentAt(19, 19));
  EXPECT_TRUE(button.IsTransparentAt(20, 5));
  EXPECT_TRUE(button.IsTransparentAt(39, 19));
  // The widget's alpha weakens every pixel: 255 x 0.4 is below the threshold.
  button.SetAlpha(0.4f);
  // 255 x 0.4 = 102, under the threshold of 128, so a spot that was solid a moment ago now counts
  // as transparent.
  EXPECT_TRUE(button.IsTransparentAt(5, 5));
  button.SetAlpha(1.f);
  // Never transparent while rotated.
  fill(button, {{"RotAngle", "90"}});
  // The same point was transparent before the rotation.
  EXPECT_FALSE(button.IsTransparentAt(39, 19));
}

TEST_F(ButtonTest, CaptionColoursFollowTheStateAndTheHoverLevel) {
  GUI::Widget parent("parent");
  ImageButton button("b");
  // With no TextColor numbers for them, the pushed and disabled captions get colour 0, which has
  // no alpha either.
  parent.AddChild(&button);
  // Two numbers: normal blue and hover green; pushed and disabled are fully transparent.
  fill(button, {{"TextColor", "FF0000FF FF00FF00"}});
  EXPECT_EQ(button.GetTextColor(), 0xFF0000FFu);
  auto down = mouse(button, GUI::kMouseLeft);
  button.OnMouseDown(down);
  EXPECT_TRUE(button.IsPushed());
  EXPECT_EQ(button.GetTextColor(), 0u);
  button.OnMouseUp(down);
  EXPECT_FALSE(button.IsPushed());
  auto right = mouse(button, GUI::kMouseRight);
  button.OnMouseDown(right);
  EXPECT_FALSE(button.IsPushed()) << "only the left button pushes";

  // Blue FF0000FF fades to green FF00FF00: at 0.5 both green and blue come to 127.5 + 0.5 = 128,
  // or 0x80, and alpha stays full.
  button.SetFadeTimes(1.f, 1.f);
  hoverFully(button, 0.5f);
  EXPECT_EQ(button.GetTextColor(), 0xFF008080u) << "halfway: each channel 0.5 x 255 + 0.5";
  parent.SetEnabled(false);
  EXPECT_EQ(button.GetTextColor(), 0u);
  parent.SetEnabled(true);

  // A single colour overrides its part of TextColor whatever the order of the lines.
  fill(button, {{"TextDisabledColor", "80FF0000"}, {"TextColor", "FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF"}});
  parent.SetEnabled(false);
  EXPECT_EQ(button.GetTextColor(), 0x80FF0000u);
  parent.RemoveChild(&button);
}

// Every kind of button: its caption takes the button's own alpha times its parents', as its
// face does, so a caption never stays on screen after its button has faded away.
TEST_F(ButtonTest, EveryKindOfButtonFadesItsCaptionWithTheButton) {
  // The kinds are made through the factory and used as plain widgets, so the same properties and
  // expectations apply to all five.
  for (const char* kind : {"imagebutton", "stylebutton", "checkbox", "radiobutton", "optionbutton"}) {
    SCOPED_TRACE(kind);
    GUI::Widget parent("parent");
    std::unique_ptr<GUI::Widget> button = GUI::WidgetFactory::GetInstance().NewWidget(kind, "b");
    ASSERT_NE(button, nullptr);
    parent.AddChild(button.get());
    button->SetFont(kFont);
    fill(*button, {{"AreaRect", "0 0 100 40"}, {"Text", "Skip"}, {"TextColor", "FF102030"}});
    const struct {
      float parentAlpha, ownAlpha;
      std::uint32_t argb;
    } cases[] = {{1.f, 1.f, 0xFF102030u}, {0.5f, 1.f, 0x80102030u}, {1.f, 0.25f, 0x40102030u}, {1.f, 0.f, 0x00102030u}};
    // Alpha is rounded to the nearest: 255 x 0.5 = 127.5 gives 0x80 and 255 x 0.25 = 63.75 gives
    // 0x40. At alpha 0 the draw call is still expected, with a colour that shows nothing.
    for (const auto& c : cases) {
      parent.SetAlpha(c.parentAlpha);
      button->SetAlpha(c.ownAlpha);
      painter.drawn.clear();
      button->Draw();
      ASSERT_FALSE(painter.drawn.empty());
      EXPECT_EQ(painter.drawn.front().argb, c.argb) << c.parentAlpha << " x " << c.ownAlpha;
    }
    parent.RemoveChild(button.get());
  }
}

TEST_F(ButtonTest, CaptionLinesAreAlignedWithExtentPushOffsetAndSpacing) {
  ImageButton button("b");
  button.SetFont(kFont);
  fill(button, {{"AreaRect", "10 20 100 40"}, {"Text", "ab\ncdef"}, {"FontSize", "2"}});
  using Lines = std::vector<std::pair<float, float>>;
  // Lays the caption out afresh at each call, so it follows the properties and the pushed state of
  // the moment.
  auto corners = [&button] {
    Lines corners;
    for (const auto& line : button.LayoutCaption(button.GetAbsoluteRect()))
      corners.emplace_back(line.x, line.y);
    return corners;
  };
  // Centred both ways: two lines of 10 straddle the middle at y 40.
  EXPECT_EQ(corners(), (Lines{{54.f, 30.f}, {48.f, 40.f}}));
  EXPECT_EQ(painter.preparedSize, 2.f);

  fill(button, {{"TextHorzAlign", "RIGHT"},
                {"TextVertAlign", "bottom"},
                {"TextExtent", "5 3"},
                {"LineSpacing", "2"},
                {"TextPushOffset", "1 2"}});
  // Right edge 110 less the extent 5 and the widths 12 and 24 gives 93 and 81. Spacing is added
  // after both lines, the last one too, so the block is 2 x (10 + 2) = 24 high and starts at 60 -
  // 3 - 24 = 33.
  EXPECT_EQ(corners(), (Lines{{93.f, 33.f}, {81.f, 45.f}}));
  auto down = mouse(button, GUI::kMouseLeft);
  button.OnMouseDown(down);
  // Pushing shifts both lines by the push offset, 1 to the right and 2 down.
  EXPECT_EQ(corners(), (Lines{{94.f, 35.f}, {82.f, 47.f}}));
  button.OnMouseUp(down);

  fill(button, {{"TextHorzAlign", "left"}, {"TextVertAlign", "top"}, {"Text", "x\r\ny"}, {"ForceIntXY", "0"}});
  button.Draw();
  // Text is split at the line feed only, so the carriage return stays in the first line and is
  // drawn with it. ForceIntXY set to 0 shows up as flags of 0.
  EXPECT_EQ(painter.drawn, (std::vector<FakeFontPainter::Drawn>{{u"x\r", 15.f, 23.f, 0xFFFFFFFF, 0},
                                                                {u"y", 15.f, 35.f, 0xFFFFFFFF, 0}}));
  // No text, or no font anywhere up the tree: nothing.
  button.SetFont(nullptr);
  EXPECT_TRUE(button.LayoutCaption(button.GetAbsoluteRect()).empty());
}

// The steps build on each other: the move to x 30 and the text "xyz" remain in force for the steps
// after them.
TEST_F(ButtonTest, ACaptionIsMeasuredAgainOnlyWhenItsTextFontOrSizeChanges) {
  ImageButton button("b");
  button.SetFont(kFont);
  fill(button, {{"AreaRect", "0 0 100 40"}, {"Text", "ab\ncd"}, {"FontSize", "2"}});
  aFont otherFont;
  const struct {
    const char* change;
    std::function<void()> apply;
    int measures; // lines measured by the next frames
  } steps[] = {
      {"first frames", [] {}, 2},
      {"moved", [&] { fill(button, {{"AreaRect", "30 0 100 40"}}); }, 0},
      {"same text again", [&] { fill(button, {{"Text", "ab\ncd"}}); }, 0},
      {"new text", [&] { fill(button, {{"Text", "xyz"}}); }, 1},
      {"new size", [&] { fill(button, {{"FontSize", "3"}}); }, 1},
      {"new font", [&] { button.SetFont(&otherFont); }, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    // Reset after the change, so only measuring done while drawing is counted. Three frames are
    // drawn because one could not tell a kept measurement from one made anew each time: two lines
    // would then count 6, not 2.
    painter.measured = 0;
    painter.drawn.clear();
    for (int frame = 0; frame < 3; ++frame)
      button.Draw();
    EXPECT_EQ(painter.measured, step.measures);
  }
  // The place follows the widget whatever was measured before: "xyz" centred in 30..130.
  EXPECT_EQ(painter.drawn.back().x, 71.f);
}

TEST_F(ButtonTest, TheCheckWidgetFollowsTheCheckedState) {
  // Initialize looks for a widget named after the box with "_auto_check" added. The holder in
  // between makes sure that the search goes below direct children.
  GUI::Checkbox box("cb");
  GUI::Widget holder("holder");
  GUI::Widget mark("cb_auto_check");
  box.AddChild(&holder);
  holder.AddChild(&mark);
  auto changes = test::countEvent(box, GUI::Checkbox::EventCheckChanged);
  auto clicks = test::countEvent(box, GUI::Widget::EventClick);
  box.Initialize();
  EXPECT_EQ(box.GetCheckWidget(), &mark) << "found anywhere below the box";
  EXPECT_FALSE(mark.IsVisible(true));

  fill(box, {{"Checked", "1"}});
  EXPECT_TRUE(box.IsChecked());
  EXPECT_TRUE(mark.IsVisible(true));
  auto left = mouse(box, GUI::kMouseLeft);
  box.OnClick(left);
  EXPECT_FALSE(box.IsChecked());
  EXPECT_FALSE(mark.IsVisible(true));
  // One change came from the property and one from the click; the click itself was reported once.
  EXPECT_EQ(*changes, 2);
  EXPECT_EQ(*clicks, 1);
  // Setting the same value shows the mark as that value says, without an event.
  mark.SetVisible(true);
  box.SetChecked(false);
  EXPECT_FALSE(mark.IsVisible(true));
  EXPECT_EQ(*changes, 2);
  // A double click toggles too.
  box.OnDoubleClick(left);
  EXPECT_TRUE(box.IsChecked());

  log.clear();
  GUI::Checkbox lonely("lonely");
  lonely.Initialize();
  EXPECT_TRUE(log.contains("Checkbox::Initialize - Check widget for checkbox 'lonely' not found"));
  lonely.OnClick(left);
  EXPECT_TRUE(lonely.IsChecked()) << "toggles without its check widget";
  // Taken apart from the inside out, since the locals are destroyed in reverse order and the mark
  // goes first.
  holder.RemoveChild(&mark);
  box.RemoveChild(&holder);
}

// The box holds a pointer to a widget it does not own, so the pointer must be dropped both when
// the mark is deleted and when it moves to another parent.
TEST_F(ButtonTest, ACheckWidgetDeletedOrMovedOutOfTheBoxIsLetGo) {
  GUI::Checkbox box("cb");
  auto* mark = new GUI::Widget("cb_auto_check");
  box.AddChild(mark);
  box.Initialize();
  ASSERT_EQ(box.GetCheckWidget(), mark);
  delete mark;
  EXPECT_EQ(box.GetCheckWidget(), nullptr);
  box.SetChecked(true);
  EXPECT_TRUE(box.IsChecked()) << "still toggles and would have shown the freed widget";

  GUI::Widget elsewhere("elsewhere");
  GUI::Widget moved("cb_auto_check");
  // The box is checked by now, so Initialize finds the second mark and leaves it visible. After
  // the move, unchecking the box must not hide it.
  box.AddChild(&moved);
  box.Initialize();
  elsewhere.AddChild(&moved);
  box.SetChecked(false);
  EXPECT_EQ(box.GetCheckWidget(), nullptr);
  EXPECT_TRUE(moved.IsVisible(true)) << "a widget outside the box is not the box's mark";
  elsewhere.RemoveChild(&moved);
}

TEST_F(ButtonTest, TheCheckboxDrawsItsBoxAtOneEdgeAndTheCaptionBesideIt) {
  // A strip of 10 x 40 gives four glyphs of 10 x 10.
  solidImage("box", 10, 40, 0xFF00FF00);
  GUI::Checkbox box("cb");
  box.SetFont(kFont);
  fill(box, {{"AreaRect", "4 4 50 20"},
             {"Image", "box"},
             {"Text", "ab"},
             {"TextHorzAlign", "left"},
             {"TextVertAlign", "top"}});
  beginWith(0xFF000000);
  box.Draw();
  server->endScene();
  // The 10 x 10 box sits centred in height at the left; the caption starts after it.
  EXPECT_TRUE(nearRgb(pixelAt(8, 12), 0xFF00FF00));
  EXPECT_TRUE(nearRgb(pixelAt(8, 6), 0xFF000000));
  EXPECT_TRUE(nearRgb(pixelAt(20, 12), 0xFF000000));
  ASSERT_EQ(painter.drawn.size(), 1u);
  EXPECT_EQ(painter.drawn[0].x, 14.f);

  fill(box, {{"RightAlign", "1"}});
  painter.drawn.clear();
  beginWith(0xFF000000);
  box.Draw();
  server->endScene();
  // On the right the box covers 44 to 54, and the caption moves back to the left edge at 4.
  EXPECT_TRUE(nearRgb(pixelAt(49, 12), 0xFF00FF00));
  EXPECT_TRUE(nearRgb(pixelAt(8, 12), 0xFF000000));
  ASSERT_EQ(painter.drawn.size(), 1u);
  EXPECT_EQ(painter.drawn[0].x, 4.f);
}

TEST_F(ButtonTest, RadioButtonsOfOneGroupUnderOneParentAreExclusive) {
  GUI::Widget window("win"), other("other");
  std::vector<std::unique_ptr<GUI::RadioButton>> radios;
  // The vector holds pointers, so the returned addresses stay good when it grows. The group is set
  // before the button joins its parent.
  auto add = [&radios](GUI::Widget& parent, const std::string& name, int group) {
    radios.push_back(std::make_unique<GUI::RadioButton>(name));
    fill(*radios.back(), {{"GroupID", std::to_string(group)}});
    parent.AddChild(radios.back().get());
    return radios.back().get();
  };
  GUI::RadioButton* a = add(window, "a", 1);
  GUI::RadioButton* b = add(window, "b", 1);
  GUI::RadioButton* c = add(window, "c", 1);
  GUI::RadioButton* free1 = add(window, "free1", 0);
  GUI::RadioButton* free2 = add(window, "free2", 0);
  GUI::RadioButton* elsewhere = add(other, "elsewhere", 1);
  // One digit for each button in the order of adding: a, b, c, free1, free2, elsewhere.
  auto checked = [&] {
    std::string marks;
    for (const auto& radio : radios)
      marks += radio->IsChecked() ? '1' : '0';
    return marks;
  };
  auto left = mouse(*a, GUI::kMouseLeft);
  elsewhere->OnClick(left);
  a->OnClick(left);
  // The last digit stays 1 throughout: that button has the same group number but another parent,
  // so clicks in the first window do not reach it.
  EXPECT_EQ(checked(), "100001");
  b->OnClick(left);
  EXPECT_EQ(checked(), "010001");
  c->SetChecked(true);
  EXPECT_EQ(checked(), "001001");
  c->OnClick(left);
  EXPECT_EQ(checked(), "001001") << "a click on a checked radio button keeps it checked";
  auto right = mouse(*a, GUI::kMouseRight);
  a->OnClick(right);
  EXPECT_EQ(checked(), "001001");
  free1->OnClick(left);
  free2->OnClick(left);
  EXPECT_EQ(checked(), "001111") << "group 0 buttons are independent";
  EXPECT_TRUE(a->IsKindOf("Checkbox"));
  EXPECT_TRUE(a->IsKindOf("ButtonBase"));
  // The buttons are detached first because they are destroyed before the two parents, which were
  // declared earlier.
  for (const auto& radio : radios)
    radio->SetParent(nullptr);
}

// Checking c unchecks a, and a's handler deletes the window while its children are being walked.
// The walk must notice this and stop, and c must still finish its own change.
TEST_F(ButtonTest, AnUncheckedRadioButtonWhoseHandlerDeletesTheWindowEndsTheGroupWalk) {
  auto* window = new GUI::Widget("win");
  GUI::RadioButton a("a"), b("b"), c("c");
  for (GUI::RadioButton* radio : {&a, &b, &c}) {
    fill(*radio, {{"GroupID", "1"}});
    window->AddChild(radio);
  }
  // Checked before the handler is attached, or this very change would already delete the window.
  a.SetChecked(true);
  a.SubscribeEvent(GUI::Checkbox::EventCheckChanged,
                   std::make_shared<test::FunctionSubscriber>([&window](const GUI::EventArgs&) {
                     delete window;
                     window = nullptr;
                     return false;
                   }));
  auto changes = test::countEvent(c, GUI::Checkbox::EventCheckChanged);
  c.SetChecked(true);
  // The handler clears the captured pointer, which proves that it ran. The radio buttons are
  // locals and outlive the window, which lets go of them as it is deleted.
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(a.IsChecked());
  EXPECT_EQ(c.GetParent(), nullptr);
  EXPECT_EQ(*changes, 1) << "the button that was checked still reports it";
}

TEST_F(ButtonTest, OptionsCycleForwardWithTheLeftButtonAndBackWithTheRight) {
  GUI::OptionButton button("opt");
  auto changes = test::countEvent(button, GUI::OptionButton::EventOptionChanged);
  auto left = mouse(button, GUI::kMouseLeft);
  auto right = mouse(button, GUI::kMouseRight);
  button.OnClick(left);
  // The index -1 means that nothing is chosen, and with an empty list a click keeps it there.
  EXPECT_EQ(button.GetCurrentOption(), -1) << "no options: nothing";
  for (const char16_t* option : {u"low", u"mid", u"high"})
    button.AddOption(option);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    button.OnClick(left);
    seen.push_back(button.GetCurrentOption());
  }
  // From -1 the first click goes to 0, and from the last option, 2, the next one wraps round to 0.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  button.OnClick(right);
  EXPECT_EQ(button.GetCurrentOption(), 2);
  auto middle = mouse(button, GUI::kMouseMiddle);
  button.OnClick(middle);
  EXPECT_EQ(button.GetCurrentOption(), 2);
  // Four left clicks and one right click made a change; the click on the empty list and the middle
  // click did not.
  EXPECT_EQ(*changes, 5);
  button.SetCurrentOption(-1);
  button.OnClick(right);
  EXPECT_EQ(button.GetCurrentOption(), 2) << "from none the right button goes to the last";

  // The caption at the left extent and the option right-aligned on the same line.
  button.SetFont(kFont);
  fill(button, {{"AreaRect", "10 20 100 30"}, {"Text", "Vol"}, {"TextExtent", "4 0"}});
  button.Draw();
  // The option "high" is 24 wide and ends at the right extent: 110 - 4 - 24 = 82. Both texts are
  // centred in height at 20 + (30 - 10) / 2 = 30.
  EXPECT_EQ(painter.drawn, (std::vector<FakeFontPainter::Drawn>{{u"Vol", 14.f, 30.f, 0xFFFFFFFF, 16},
                                                                {u"high", 82.f, 30.f, 0xFFFFFFFF, 16}}));
}

TEST_F(ButtonTest, AStyleButtonDrawsTheStyleOfItsStateAndAlwaysItsCaption) {
  solidImage("red", 30, 30, 0xFFFF0000);
  solidImage("blue", 30, 30, 0xFF0000FF);
  makeStyle("up", {{"Image", "red"}, {"AutoSlice", "all"}, {"FillType", "stretch"}});
  makeStyle("down", {{"Image", "blue"}, {"AutoSlice", "all"}, {"FillType", "stretch"}});
  GUI::StyleButton button("sb");
  button.SetFont(kFont);
  fill(button, {{"AreaRect", "4 4 40 40"}, {"NormalStyle", "up"}, {"PushedStyle", "down"}, {"Text", "go"}});
  // Reads the middle of the 4..44 square. The caption cannot disturb the pixel, as the fake
  // painter records text and draws none.
  auto centre = [&] {
    beginWith(0xFF000000);
    button.Draw();
    server->endScene();
    return pixelAt(24, 24);
  };
  EXPECT_TRUE(nearRgb(centre(), 0xFFFF0000));
  auto down = mouse(button, GUI::kMouseLeft);
  button.OnMouseDown(down);
  EXPECT_TRUE(nearRgb(centre(), 0xFF0000FF));
  button.OnMouseUp(down);

  log.clear();
  // An unknown style name takes the old style away and does not leave it in place, so the black
  // background shows through.
  fill(button, {{"NormalStyle", "missing"}});
  painter.drawn.clear();
  EXPECT_TRUE(nearRgb(centre(), 0xFF000000));
  EXPECT_EQ(painter.drawn.size(), 1u) << "the caption is drawn without a face";
}

TEST_F(ButtonTest, WithoutAPainterOfItsOwnTheCaptionIsMeasuredByTheBitmapFont) {
  // With the global slot empty the caption is measured by the font itself, here one with a single
  // glyph, character 0x41.
  GUI::FontPainter::Install(nullptr);
  // "A" is 3 x 4 pixels; at size 2 a line is 8 high and "AA" 12 wide.
  aFont font(dir.write("caption.ini", "[General]\n[Charlist]\n41=1 2 3 4 0 0\n"));
  ImageButton button("b");
  button.SetFont(&font);
  fill(button, {{"AreaRect", "10 20 100 40"}, {"Text", "AA\nA"}, {"FontSize", "2"}});
  const auto lines = button.LayoutCaption(button.GetAbsoluteRect());
  ASSERT_EQ(lines.size(), 2u);
  // At size 2 the lines are 12 and 6 wide and 8 high, so they start at x 54 and 57 and the first
  // is at y 20 + (40 - 16) / 2 = 32.
  EXPECT_EQ(lines[0].x, 10 + (100 - 12) / 2.f);
  EXPECT_EQ(lines[0].y, 20 + (40 - 16) / 2.f);
  EXPECT_EQ(lines[1].x, 10 + (100 - 6) / 2.f);
  EXPECT_EQ(lines[1].y, lines[0].y + 8.f);
  // A font without data measures nothing and asserts nothing.
  log.clear();
  button.SetFont(kFont);
  const auto empty = button.LayoutCaption(button.GetAbsoluteRect());
  ASSERT_EQ(empty.size(), 2u);
  // With a line height of 0 the two lines fall on the same spot, but there are still two of them.
  EXPECT_EQ(empty[1].y, empty[0].y);
  EXPECT_EQ(log.lines(), std::vector<std::string>{}) << "no soft assertion";
}

// The factory takes lower-case names while the class reports its name in mixed case.
TEST(ButtonFactoryTest, EveryButtonKindIsMadeByItsClassName) {
  const std::pair<const char*, const char*> kinds[] = {{"checkbox", "Checkbox"},
                                                       {"imagebutton", "ImageButton"},
                                                       {"optionbutton", "OptionButton"},
                                                       {"radiobutton", "RadioButton"},
                                                       {"stylebutton", "StyleButton"}};
  for (const auto& [factoryName, className] : kinds) {
    std::unique_ptr<GUI::Widget> widget = GUI::WidgetFactory::GetInstance().NewWidget(factoryName, "w");
    ASSERT_NE(widget, nullptr) << factoryName;
    EXPECT_EQ(widget->GetClassName(), className);
    EXPECT_TRUE(widget->IsKindOf(className));
    EXPECT_TRUE(widget->IsKindOf("ButtonBase"));
  }
  // The common base is a kind the buttons report, but not one the factory makes: asking for it
  // gives null.
  EXPECT_EQ(GUI::WidgetFactory::GetInstance().NewWidget("buttonbase", "w"), nullptr);
}

} // namespace

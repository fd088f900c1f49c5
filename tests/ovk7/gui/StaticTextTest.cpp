/*
 * Checks how marked-up text is split into runs, broken into lines, aligned, scrolled and painted.
 * SetText takes the tags out of the text and marks the layout stale; GetTextHeight or Update then
 * builds lines and word segments, which the helpers read back, and Draw sends words to a painter
 * that records them. Scroll bars are found by name during Initialize and feed their position back
 * to the text. The expected numbers rest on the fixture's font, whose glyphs are 10 pixels wide
 * and 20 high at size 1.
 */
#include "gui/StaticText.h"

#include "GuiTextFixture.h"
#include "RecordingPainter.h"
#include "gui/Scrollbar.h"
#include "gui/WidgetFactory.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using GUI::StaticText;
using Lines = std::vector<std::vector<std::u16string>>;

using test::RecordingPainter;

class StaticTextTest : public test::GuiTextTest {
protected:
  StaticTextTest() {
    text.SetFont(&font);
    text.SetSize(100, 100);
  }

  static void fill(GUI::Widget& widget, const std::vector<std::pair<std::string, std::string>>& properties) {
    widget.BeginFillProperties();
    for (const auto& [property, value] : properties)
      widget.Set(property, value);
    widget.EndFillProperties();
  }

  Lines lines() {
    // Asking for the height brings a stale layout up to date, so the line count and words read
    // next belong to the current text.
    text.GetTextHeight();
    Lines result;
    for (std::uint32_t i = 0; i < text.GetLineCount(); ++i)
      result.push_back(text.GetLineWords(i));
    return result;
  }
  std::vector<float> wordXs(std::uint32_t line) {
    text.GetTextHeight();
    std::vector<float> xs;
    // Lines share one pool of segments; a line owns segmentCount of them from firstSegment on.
    const StaticText::TextLine& record = text.GetLine(line);
    for (std::uint32_t i = 0; i < record.segmentCount; ++i)
      xs.push_back(text.GetSegment(record.firstSegment + i).x);
    return xs;
  }

  RecordingPainter painter;
  StaticText text{"text"};
};

TEST_F(StaticTextTest, TagsBecomeRunsAndLeaveTheTextWithoutThem) {
  aFont big;
  host.fonts["big"] = &big;
  struct Case {
    std::u16string input, visible;
    std::vector<StaticText::TextRun> runs;
  };
  // Each run lists its index in the visible text, colour, scale and font. A tag after a space
  // starts its run at that space: in "one two" the run is at 3, not at the t. Colour 1 stands in a
  // run when no colour is in force, which default and the unreadable zz both lead to, and a
  // missing font gives null.
  const Case cases[] = {
      {u"one <#color=ff0000#>two", u"one two", {{3, 0xFF0000, 1.f, nullptr}}},
      // A size tag and a colour tag with no text between them make one run with both.
      {u"a <#size=2#><#color=ff00ff00#>b", u"a b", {{1, 0xFF00FF00, 2.f, nullptr}}},
      // The pending state carries on: the size tag after the colour keeps the colour.
      {u"<#color=ff#>a<#size=1.5#>b", u"ab", {{0, 0xFF, 1.f, nullptr}, {1, 0xFF, 1.5f, nullptr}}},
      {u"<#color=default#>a<#color=zz#>b", u"ab", {{0, 1, 1.f, nullptr}, {1, 1, 1.f, nullptr}}},
      {u"<#font=big#>a <#font=missing#>b", u"a b", {{0, 1, 1.f, &big}, {1, 1, 1.f, nullptr}}},
      // Unknown keys leave no trace, neither text nor run.
      {u"a<#blink=on#>b", u"ab", {}},
      {u"plain text", u"plain text", {}},
  };
  for (const Case& c : cases) {
    text.SetText(c.input);
    EXPECT_EQ(text.GetText(), c.visible);
    ASSERT_EQ(text.GetRuns().size(), c.runs.size()) << a_wideToUtf8(c.input);
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      const StaticText::TextRun& run = text.GetRuns()[i];
      EXPECT_EQ(run.visibleIndex, c.runs[i].visibleIndex) << a_wideToUtf8(c.input);
      EXPECT_EQ(run.color, c.runs[i].color) << a_wideToUtf8(c.input);
      EXPECT_FLOAT_EQ(run.scale, c.runs[i].scale) << a_wideToUtf8(c.input);
      EXPECT_EQ(run.font, c.runs[i].font) << a_wideToUtf8(c.input);
    }
  }
  auto changed = test::countEvent(text, "TextChanged");
  text.SetText(u"x<#color=ff#>y");
  EXPECT_EQ(*changed, 1) << "one event per SetText, not one for the stripped text too";
}

TEST_F(StaticTextTest, WrappingBreaksAtSpacesCutsLongWordsAndKeepsTwoLastCharactersTogether) {
  struct Case {
    int width;
    std::u16string input;
    Lines expected;
  };
  // At 10 pixels a glyph, "aa bb" is 50 wide and fits 55, while cc would reach 80. In "a bcdefg"
  // the long word needs 60 and fits no line of 35, so it is cut in place after b, where the line
  // is 30 wide. In abcd the d reaches 40 and is the last character, so c moves down with it.
  const Case cases[] = {
      {55, u"aa bb cc", {{u"aa", u"bb"}, {u"cc"}}},
      // The overflowing word goes down whole when it fits a line of its own.
      {45, u"aa bbb", {{u"aa"}, {u"bbb"}}},
      // A word wider than the widget is cut where it overflows...
      {35, u"abcdef", {{u"abc"}, {u"def"}}},
      {35, u"a bcdefg", {{u"a", u"b"}, {u"cde"}, {u"fg"}}},
      // ...but when only its last character overflows, the last two go down together.
      {35, u"abcd", {{u"ab"}, {u"cd"}}},
      {35, u"abcd ef", {{u"ab"}, {u"cd"}, {u"ef"}}},
      // Hard breaks: CR LF counts once, two in a row make an empty line, a final one none.
      {100, u"A\r\n\r\nB\n", {{u"A"}, {}, {u"B"}}},
      {100, u"\rA", {{}, {u"A"}}},
  };
  for (const Case& c : cases) {
    text.SetWidth(c.width);
    text.SetText(c.input);
    EXPECT_EQ(lines(), c.expected) << a_wideToUtf8(c.input) << " in " << c.width;
  }

  text.SetWordWrap(false);
  text.SetWidth(30);
  text.SetText(u"aa bb cc");
  EXPECT_EQ(lines(), (Lines{{u"aa", u"bb", u"cc"}}));
  EXPECT_FLOAT_EQ(text.GetTextWidth(), 80.f);
}

TEST_F(StaticTextTest, AWordGoesDownWholeWhenItFitsAtTheSizeInForce) {
  struct Case {
    float fontSize;
    int width;
    std::u16string input;
    Lines expected;
  };
  // The first line would reach 140 of 130 pixels in one case and 65 of 55 in the other. Measured
  // at full size the half-size word would be 80 wide and be cut instead of moved, so the run's
  // scale has to count in the decision.
  const Case cases[] = {
      // Glyphs 20 pixels wide: " bbbb" measures 100 and fits a line of 130.
      {2.f, 130, u"aa bbbb", {{u"aa"}, {u"bbbb"}}},
      // At half size " bbbbbbbb" measures 45 and fits a line of 55.
      {1.f, 55, u"aa <#size=0.5#>bbbbbbbb", {{u"aa"}, {u"bbbbbbbb"}}},
  };
  for (const Case& c : cases) {
    text.SetFontSize(c.fontSize);
    text.SetWidth(c.width);
    text.SetText(c.input);
    EXPECT_EQ(lines(), c.expected) << a_wideToUtf8(c.input) << " at size " << c.fontSize;
  }
}

TEST_F(StaticTextTest, LeadingSpacesSurviveHardBreaksOnly) {
  text.SetWidth(35);
  text.SetText(u"a\n  b");
  // Two spaces of 10 pixels after the hard break put b at 20; the three spaces at the soft wrap
  // below are dropped, so bbb starts at 0.
  EXPECT_EQ(wordXs(1), std::vector<float>{20.f});
  text.SetText(u"aaa   bbb");
  ASSERT_EQ(lines(), (Lines{{u"aaa"}, {u"bbb"}}));
  EXPECT_EQ(wordXs(1), std::vector<float>{0.f});
}

TEST_F(StaticTextTest, AlignmentsPlaceEachLine) {
  text.SetText(u"aa bb cc dd ee\nabcdefghijkl");
  struct Case {
    std::string word;
    std::vector<std::vector<float>> xs; // per line
  };
  // The lines are 80, 50, 100 and 20 wide in a width of 100. Centring shifts them by half of what
  // is left, 10, 25, 0 and 40, and right alignment by the whole of it. Justifying shares the 20
  // left on the first line between its two gaps, which moves bb from 30 to 40 and cc from 60 to
  // 80.
  const Case cases[] = {
      {"left", {{0, 30, 60}, {0, 30}, {0}, {0}}},
      {"center", {{10, 40, 70}, {25, 55}, {0}, {40}}},
      {"right", {{20, 50, 80}, {50, 80}, {0}, {80}}},
      // Justified: gaps widen to fill the width, except on a paragraph's last line and on a
      // line without gaps.
      {"WIDTH", {{0, 40, 80}, {0, 30}, {0}, {0}}},
  };
  for (const Case& c : cases) {
    fill(text, {{"HorzFormatting", c.word}});
    ASSERT_EQ(lines(), (Lines{{u"aa", u"bb", u"cc"}, {u"dd", u"ee"}, {u"abcdefghij"}, {u"kl"}})) << c.word;
    for (std::uint32_t line = 0; line < c.xs.size(); ++line)
      EXPECT_EQ(wordXs(line), c.xs[line]) << c.word << " line " << line;
  }
}

TEST_F(StaticTextTest, WordsAfterASizeRunStandAtItsScale) {
  // Glyphs 10 pixels wide; the run doubles them from "bb" on, the space before it included.
  text.SetWidth(200);
  text.SetText(u"aa <#size=2#>bb cc");
  ASSERT_EQ(lines(), (Lines{{u"aa", u"bb", u"cc"}}));
  // aa ends at 20, the doubled space at 40, bb at 80 and the next space at 100, where cc begins.
  EXPECT_EQ(wordXs(0), (std::vector<float>{0, 40, 100}));
}

TEST_F(StaticTextTest, HeightsFollowRunScalesAndLineSpacing) {
  // The size tag stays in force over the hard break, so d is also doubled and its line is 40 high:
  // 20 + 20 + 40 + 40 makes 120.
  text.SetText(u"a\n\nb <#size=2#>c\nd");
  ASSERT_EQ(lines(), (Lines{{u"a"}, {}, {u"b", u"c"}, {u"d"}}));
  EXPECT_FLOAT_EQ(text.GetLine(1).height, 20.f) << "an empty line is as high as the font in force";
  EXPECT_FLOAT_EQ(text.GetLine(2).height, 40.f) << "the larger scale met on the line";
  EXPECT_FLOAT_EQ(text.GetLine(3).height, 40.f);
  EXPECT_FLOAT_EQ(text.GetTextHeight(), 120.f);
  fill(text, {{"LineSpacing", "5"}});
  EXPECT_FLOAT_EQ(text.GetTextHeight(), 135.f);

  // The bigger run widens the words after it, and already the space where it starts.
  text.SetText(u"a <#size=2#>bb c");
  EXPECT_EQ(wordXs(0), (std::vector<float>{0.f, 30.f, 90.f}));
}

TEST_F(StaticTextTest, DrawingColoursWordsFromRunsAndFadesOnlyTheOwnColour) {
  text.SetPosition(10, 20);
  fill(text, {{"TextNormalColor", "FF00FF00"}, {"TextDisabledColor", "FF808080"}});
  text.SetAlpha(0.5f);
  text.SetText(u"a b<#color=ff0000ff#>c d <#color=default#>e");
  text.GetTextHeight();
  text.Draw();
  const std::uint32_t halfGreen = 0x8000FF00;
  // A word takes the colour in force at its first letter, so bc stays green although the tag
  // stands before c, and blue begins with d. The alpha of 0.5 halves the widget's own colour to
  // 80, while d keeps the full FF from its tag.
  EXPECT_EQ(painter.drawn, (std::vector<RecordingPainter::Drawn>{{u"a", 10, 20, halfGreen, 1.f, &font},
                                                                 {u"bc", 30, 20, halfGreen, 1.f, &font},
                                                                 {u"d", 60, 20, 0xFF0000FF, 1.f, &font},
                                                                 {u"e", 80, 20, halfGreen, 1.f, &font}}));
  painter.drawn.clear();
  text.SetEnabled(false);
  fill(text, {{"VertFormatting", "bottom"}});
  text.GetTextHeight();
  text.Draw();
  ASSERT_FALSE(painter.drawn.empty());
  EXPECT_EQ(painter.drawn[0].argb, 0x80808080u);
  // The one line is 20 high and rests on the bottom edge at 120, so its top is at 100.
  EXPECT_FLOAT_EQ(painter.drawn[0].y, 20.f + 100.f - 20.f);
  EXPECT_EQ(host.clip, aRect(0, 0, 1024, 768)) << "the clip is restored";
}

TEST_F(StaticTextTest, VerticalScrollBarMovesByWholeLinesAndCapsTheHeight) {
  GUI::Widget root("root");
  StaticText view("view");
  GUI::Scrollbar vert("view_auto_vscroll");
  root.AddChild(&view);
  root.AddChild(&vert);
  view.SetFont(&font);
  view.SetSize(100, 50);
  // Initialize looks the bar up by the text's name with _auto_vscroll added, so both have to be in
  // the tree by then.
  view.Initialize();
  EXPECT_EQ(vert.GetParent(), &view) << "the bar, found anywhere in the tree, is adopted";
  EXPECT_FLOAT_EQ(vert.GetPageSize(), 50.f);
  view.SetText(u"0\n1\n2\n3\n4");
  EXPECT_FLOAT_EQ(view.GetTextHeight(), 50.f) << "capped at the widget height";
  EXPECT_FLOAT_EQ(vert.GetDocumentSize(), 100.f);

  vert.SetPosition(30.f); // one and a half lines: the view starts at line 1
  EXPECT_FLOAT_EQ(view.GetVertScroll(), 30.f);
  view.Draw();
  std::vector<std::u16string> drawn;
  for (const auto& word : painter.drawn)
    drawn.push_back(word.text);
  EXPECT_EQ(drawn, (std::vector<std::u16string>{u"1", u"2", u"3"})) << "from line 1 while the top is inside";
  EXPECT_FLOAT_EQ(painter.drawn[0].y, 0.f);
  ASSERT_GE(host.clipHistory.size(), 1u);
  EXPECT_EQ(host.clipHistory[0], aRect(0, 0, 1024, 50)) << "clipped along the scrolled axis only";
  // The widgets are locals, so they leave the tree before going out of scope and no parent is left
  // holding a destroyed child.
  view.RemoveChild(&vert);
  root.RemoveChild(&view);
}

TEST_F(StaticTextTest, HorizontalScrollBarShiftsByPixelsAndFollowsTheWidth) {
  GUI::Widget root("root");
  StaticText view("view");
  GUI::Scrollbar horz("view_auto_hscroll");
  root.AddChild(&view);
  root.AddChild(&horz);
  view.SetFont(&font);
  view.SetPosition(10, 20);
  view.SetSize(100, 50);
  view.SetWordWrap(false);
  view.Initialize();
  EXPECT_EQ(horz.GetParent(), &view);
  EXPECT_FLOAT_EQ(horz.GetPageSize(), 100.f);
  view.SetText(u"aaaaaaaaaaaaaaa bb");
  view.GetTextHeight();
  // Fifteen glyphs, a space and two more glyphs are 180 pixels, which also puts the second word at
  // 160.
  EXPECT_FLOAT_EQ(horz.GetDocumentSize(), 180.f) << "the widest line";

  horz.SetPosition(35.f);
  EXPECT_FLOAT_EQ(view.GetHorzScroll(), 35.f);
  view.Draw();
  ASSERT_EQ(painter.drawn.size(), 2u);
  EXPECT_FLOAT_EQ(painter.drawn[0].x, 10.f - 35.f) << "by pixels, not by words";
  EXPECT_FLOAT_EQ(painter.drawn[1].x, 10.f + 160.f - 35.f);
  ASSERT_GE(host.clipHistory.size(), 1u);
  EXPECT_EQ(host.clipHistory[0], aRect(10, 0, 100, 768)) << "clipped along the scrolled axis only";

  view.SetSize(120, 50);
  EXPECT_FLOAT_EQ(horz.GetPageSize(), 120.f);
  view.RemoveChild(&horz);
  root.RemoveChild(&view);
}

// A text adopts the first widget of each bar's name in the tree's order, found anywhere in the
// tree without regard to case, and no bar when that widget is no scroll bar; a bar deleted
// before the text's turn is passed over. The index of the tree's bars that stands over the GUI
// server's initialisation finds the same bars as each text's own walk of the tree.
TEST_F(StaticTextTest, ScrollBarsAreFoundAnywhereInTheTreeTheIndexFindingWhatTheWalkWould) {
  for (const bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "indexed" : "walked");
    GUI::Widget root("root");
    const auto add = [](GUI::Widget& parent, auto* child) {
      child->SetOwnedByParent(true);
      parent.AddChild(child);
      return child;
    };
    GUI::Widget* left = add(root, new GUI::Widget("left"));
    StaticText* a = add(*left, new StaticText("a"));
    StaticText* c = add(*left, new StaticText("c"));
    GUI::Widget* right = add(root, new GUI::Widget("right"));
    GUI::Scrollbar* aVert = add(*right, new GUI::Scrollbar("A_Auto_VScroll"));
    add(*right, new GUI::Widget("c_auto_hscroll")); // the first of c's name: no scroll bar
    GUI::Scrollbar* dGone = add(*right, new GUI::Scrollbar("d_auto_vscroll"));
    GUI::Widget* deep = add(*right, new GUI::Widget("deep"));
    GUI::Scrollbar* bFirst = add(*deep, new GUI::Scrollbar("b_auto_hscroll"));
    GUI::Scrollbar* dKept = add(*deep, new GUI::Scrollbar("d_auto_vscroll"));
    add(root, new GUI::Scrollbar("c_auto_hscroll"));
    // Nearer the root than bFirst but later in depth-first order, so a level-by-level search would
    // settle on this one.
    add(root, new GUI::Scrollbar("b_auto_hscroll"));
    StaticText* b = add(root, new StaticText("b"));
    StaticText* d = add(root, new StaticText("D"));

    // Built before dGone is deleted, so the index has to cope with a bar that vanishes during its
    // lifetime.
    std::unique_ptr<StaticText::ScrollBarIndex> index;
    if (indexed)
      index = std::make_unique<StaticText::ScrollBarIndex>(root);
    delete dGone;
    for (StaticText* text : {a, b, c, d})
      text->Initialize();
    EXPECT_EQ(a->GetVertScrollbar(), aVert) << "in another branch, its name in other letter case";
    EXPECT_EQ(a->GetHorzScrollbar(), nullptr);
    EXPECT_EQ(b->GetHorzScrollbar(), bFirst) << "the first of two in the tree's order";
    EXPECT_EQ(c->GetHorzScrollbar(), nullptr) << "the first of the name is no scroll bar";
    EXPECT_EQ(d->GetVertScrollbar(), dKept) << "the deleted first passed over";
    for (const auto& [text, bar] : {std::pair<StaticText*, GUI::Scrollbar*>{a, aVert}, {b, bFirst}, {d, dKept}})
      EXPECT_EQ(bar->GetParent(), text) << text->GetName() << " adopts its bar";
    // The index goes before the widgets it was built over.
    index.reset();
    root.RemoveAllChildren();
  }
}

TEST_F(StaticTextTest, SizeZeroAndGlyphsWithoutHeightNeverDivideByZero) {
  // The glyphs of flat for a and the space are 10 wide and 0 high, which gives lines of no height
  // at size 1; font reaches the same by size 0.
  aFont flat(dir.write("flat.ini", "[General]\nCharSpacing=0\n[Charlist]\n61=0 0 10 0 0 0\n20=0 0 10 0 0 0\n"));
  GUI::Widget root("root");
  StaticText view("view");
  GUI::Scrollbar vert("view_auto_vscroll");
  root.AddChild(&view);
  view.AddChild(&vert);
  view.SetSize(100, 50);
  view.SetWordWrap(false);
  view.Initialize();
  for (aFont* f : {&font, &flat}) {
    view.SetFont(f);
    view.SetFontSize(f == &font ? 0.f : 1.f);
    view.SetText(u"a a a a a a a a a a a a a a\na");
    EXPECT_FLOAT_EQ(view.GetTextHeight(), 0.f);
    EXPECT_EQ(view.GetLineCount(), 2u);
    // Text of no height gives nothing to scroll, so the document size is set by hand to let the
    // bar stand at 100. With a line height of 0 that offset cannot be divided into lines, and
    // drawing starts at the first.
    vert.SetDocumentSize(500.f);
    vert.SetPosition(100.f);
    painter.drawn.clear();
    view.Draw();
    EXPECT_EQ(painter.drawn.size(), 15u) << "all from the first line";
  }
  view.RemoveChild(&vert);
  root.RemoveChild(&view);
}

TEST_F(StaticTextTest, LayoutIsLazyReusesItsStorageAndNeedsAnOwnFont) {
  text.SetText(u"one two three four five");
  EXPECT_TRUE(text.IsLayoutDirty());
  text.Update(0.f);
  EXPECT_FALSE(text.IsLayoutDirty());
  const std::size_t pool = text.GetSegmentPoolSize();
  EXPECT_EQ(pool, 5u);
  text.SetText(u"six");
  EXPECT_FLOAT_EQ(text.GetTextHeight(), 20.f) << "laid out on demand";
  EXPECT_EQ(text.GetSegmentPoolSize(), pool) << "words are reused, never shrunk";

  // Unchanged settings leave the layout alone.
  fill(text, {{"HorzFormatting", "left"}, {"WordWrap", "1"}, {"LineSpacing", "0"}});
  EXPECT_FALSE(text.IsLayoutDirty());
  fill(text, {{"HorzFormatting", "bogus"}, {"VertFormatting", "bogus"}});
  EXPECT_EQ(text.GetHorzFormatting(), StaticText::kFormatLeft);
  EXPECT_EQ(text.GetVertFormatting(), StaticText::kFormatTop);

  // An ancestor's font is never taken.
  GUI::Widget parent("parent");
  StaticText orphan("orphan");
  parent.SetFont(&font);
  parent.AddChild(&orphan);
  orphan.SetText(u"abc");
  EXPECT_FLOAT_EQ(orphan.GetTextHeight(), 0.f);
  orphan.Draw();
  EXPECT_TRUE(painter.drawn.empty());
  parent.RemoveChild(&orphan);

  auto made = GUI::WidgetFactory::GetInstance().NewWidget("statictext", "made");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetClassName(), "StaticText");
}

} // namespace

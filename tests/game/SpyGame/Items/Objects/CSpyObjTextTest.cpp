// Text objects: the widget's box, place and font size under zoom, keys that are not numbers,
// the wrapped and coloured text drawn inside the borders, the record, and copies that own a
// widget of their own.
#include "game/SpyGame/Items/Objects/CSpyObjText.h"
#include "ObjectFixture.h"
#include "gui/StaticText.h"

#include <cmath>

namespace {

// Checks text objects, which show their text through a GUI::StaticText widget that they place
// inside their own box. SetUp provides an 8 x 16 block font and the room's text, and note() builds
// and resets an object from default keys that a test can override. The tests then follow position,
// zoom, borders and text from the object into the widget, through drawing, and through records and
// copies.
class CSpyObjTextTest : public test::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    font = addBlockFont("body", 8, 16);
    dir.write("room.txt", "\xEF\xBB\xBFNOTE = \"THE KEY IS UNDER THE LAMP\"\n");
    resources->GetTextTable().addFile("data:room.txt", test::kRoom);
    log.clear();
  }
  std::unique_ptr<CSpyObjText> note(const std::string& keys = "") {
    // The first of two equal keys counts: the test's come first.
    auto object =
        makeObject<CSpyObjText>("text", "note",
                                keys + "X=100\nY=100\nWidth=100\nHeight=60\nFont=body\nHorzBorders=10\n"
                                       "VertBorders=4\nStringID=Office:NOTE\nTextColor=FFFF0000\nColor=FF202020\n");
    object->ResetToInitial();
    return object;
  }
  aFont* font = nullptr;
};

TEST_F(CSpyObjTextTest, TheWidgetFollowsTheZoomInsideTheScaledBorders) {
  auto text = note("ZoomX=2\n");
  EXPECT_EQ(text->GetCurrentWidth(), 200.f);
  EXPECT_EQ(text->GetScaledWidth(), 200.f);
  // The reference is kept across SetZoom below, so the same widget must be updated rather than
  // replaced.
  const GUI::StaticText& widget = *text->GetWidget();
  EXPECT_EQ(widget.GetWidth(), 160) << "truncate(200 - 2 x 10 x 2 + 0.5555555)";
  EXPECT_EQ(widget.GetHeight(), 52);
  // The border grows with the zoom: 100 + 10 x 2 = 120 across, while ZoomY stays 1 and gives 100 +
  // 4 = 104 down.
  EXPECT_EQ(widget.GetRect().x, 120);
  EXPECT_EQ(widget.GetRect().y, 104);
  // The factor is the sum of both zooms times 0.5555555: 2 + 1 here, and 1 + 1 for an object at
  // zoom 1.
  EXPECT_FLOAT_EQ(text->GetFontScale(), 3.f * 0.5555555f);
  EXPECT_EQ(text->GetFont(), font);

  // The box runs from 100 to 300 with its centre at 200; at 100 wide it starts at 150, and the
  // widget at 150 + 10 = 160.
  text->SetZoom({1.f, 1.f}, true);
  EXPECT_FLOAT_EQ(text->GetPosition().x, 150.f) << "shrunk by 100 about its centre";
  EXPECT_EQ(widget.GetWidth(), 80);
  EXPECT_EQ(widget.GetRect().x, 160);
  // Starting from -1 shows up an output that GetTextFormat leaves unset.
  std::int32_t horz = -1, vert = -1, horzBorder = -1, vertBorder = -1;
  text->GetTextFormat(horz, vert, horzBorder, vertBorder);
  EXPECT_EQ(horz, GUI::StaticText::kFormatLeft);
  EXPECT_EQ(vert, GUI::StaticText::kFormatTop);
  EXPECT_EQ(horzBorder, 10);
  EXPECT_EQ(vertBorder, 4);
}

// Sizes and zooms a screen cannot use are clamped, with a line naming the object and its file.
TEST_F(CSpyObjTextTest, SizesAndZoomsOutOfRangeAreClampedWithALine) {
  struct Case {
    std::string keys;
    std::string line; // after "CSpyObject::Init(). Object 'note' in 'objects.ini': "
  } cases[] = {
      {"FontSize=3e38\n", "FontSize = 3e+38 is not a number in -1000..100, 100 used"},
      {"LineSpacing=-1e30\n", "LineSpacing = -1e+30 is not a number in -32768..32767, -32768 used"},
      {"ZoomX=1e30\n", "ZoomX = 1e+30 is not a number in 0..1000, 1000 used"},
      {"ZoomY=-2\n", "ZoomY = -2 is not a number in 0..1000, 0 used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Cleared for each case, so a line from an earlier one cannot satisfy the check.
    log.clear();
    auto text = note(c.keys);
    EXPECT_TRUE(log.contains("CSpyObject::Init(). Object 'note' in 'objects.ini': " + c.line)) << log.raw();
    EXPECT_TRUE(std::isfinite(text->GetCurrentWidth()) && std::isfinite(text->GetCurrentHeight()));
  }
}

TEST_F(CSpyObjTextTest, SizeAndSpacingThatAreNoNumbersTakeTheirDefaultsAndWordsTheirFormats) {
  // A number counts only if the whole value is one: "2 lines" gives the default 0, not 2. The
  // format word "Bottom" fails on its capital letter and falls back to top.
  auto text = note("FontSize=big\nLineSpacing=2 lines\nHorzFormat=width\nVertFormat=Bottom\nWordWrap=0\n");
  EXPECT_TRUE(
      log.contains("CSpyObject::Init(). Object 'note' in 'objects.ini': FontSize 'big' is not a number, 1 is used"))
      << log.raw();
  EXPECT_TRUE(log.contains("LineSpacing '2 lines' is not a number, 0 is used"));
  EXPECT_FLOAT_EQ(text->GetFontScale(), 2.f * 0.5555555f);
  EXPECT_EQ(text->GetWidget()->GetLineSpacing(), 0.f);
  EXPECT_EQ(text->GetWidget()->GetHorzFormatting(), GUI::StaticText::kFormatWidth);
  EXPECT_EQ(text->GetWidget()->GetVertFormatting(), GUI::StaticText::kFormatTop) << "words are compared exactly";
  EXPECT_FALSE(text->GetWidget()->GetWordWrap());
}

TEST_F(CSpyObjTextTest, WrapsTheRoomsTextAndDrawsItInsideTheBordersOverItsBox) {
  auto text = note();
  EXPECT_EQ(text->GetText(), u"THE KEY IS UNDER THE LAMP");
  // The text has 25 characters, which cannot fit on two lines of ten, so three lines is the least
  // possible.
  EXPECT_GE(text->GetWidget()->GetLineCount(), 3u) << "80 pixels hold ten glyphs a line";
  EXPECT_EQ(text->GetWidget()->GetDrawFlags(), 0u) << "not snapped";
  text->SetAlpha(0.5f);
  const auto pixels = drawFrame([&] {
    text->Render();
    text->RenderOverlay();
  });
  int left = 1 << 30, right = -1, bottom = -1;
  // The scan reaches past the box, which covers 100 to 199 by 100 to 159, so text that spills over
  // its sides is found too.
  for (int y = 90; y < 180; ++y)
    for (int x = 90; x < 220; ++x) {
      const std::uint32_t pixel = at(pixels, x, y);
      // Half-faded red over the box's faded 0x10 comes to about 0x87, so the limit on red is lower
      // than full red would allow.
      if (((pixel >> 16) & 0xFF) > 0x80 && ((pixel >> 8) & 0xFF) < 0x20) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
  EXPECT_EQ(left, 110);
  EXPECT_LT(right, 190);
  // Two lines of 16 rows below the top border would end by row 136; a red pixel further down has
  // to belong to a third line.
  EXPECT_GT(bottom, 100 + 4 + 2 * 16) << "three lines";
  EXPECT_TRUE(test::nearRgb(at(pixels, 102, 102), 0xFF101010)) << "the box, faded";
  EXPECT_TRUE(test::nearRgb(at(pixels, 200, 102), 0xFF000000));
}

TEST_F(CSpyObjTextTest, RecordRestoresTextSizeAndColourAndACopyOwnsItsWidget) {
  auto text = note();
  // The tag colours its run green and is taken out of the text, so GetText returns just "GREEN
  // ink".
  text->SetText(u"<#color=ff00ff00#>GREEN ink");
  text->SetTextColor(0xFF0000FF);
  const std::vector<std::uint8_t> bytes = recordOf(*text);
  auto loaded = note();
  ASSERT_TRUE(load(*loaded, bytes));
  EXPECT_EQ(loaded->GetText(), u"GREEN ink");
  EXPECT_EQ(loaded->GetTextColor(), 0xFF0000FFu);
  EXPECT_EQ(loaded->GetCurrentWidth(), 100.f);
  EXPECT_EQ(loaded->GetWidget()->GetRect().x, 110);

  // Size, place and text all differ from the source and no font is named, so the values checked
  // below must have come through CopyFrom.
  auto copy = makeObject<CSpyObjText>("text", "copy", "X=0\nY=0\nWidth=1\nHeight=1\n");
  copy->CopyFrom(*text);
  ASSERT_NE(copy->GetWidget(), text->GetWidget());
  EXPECT_EQ(copy->GetWidget()->GetName(), "note");
  EXPECT_EQ(copy->GetText(), u"GREEN ink");
  ASSERT_EQ(copy->GetWidget()->GetRuns().size(), text->GetWidget()->GetRuns().size());
  // The stored text no longer holds the tag. Parsing it again would give one run in the blue text
  // colour, so green proves that the runs themselves were copied.
  EXPECT_EQ(copy->GetWidget()->GetRuns().front().color, 0xFF00FF00u) << "the runs, not the tags again";
  EXPECT_EQ(copy->GetWidget()->GetRect().x, text->GetWidget()->GetRect().x);
  EXPECT_EQ(copy->GetFont(), font);
  // Changing the copy must leave the source alone, which a shared widget would not allow.
  copy->SetText(u"other");
  EXPECT_EQ(text->GetText(), u"GREEN ink");
}

} // namespace

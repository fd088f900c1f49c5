// Text-line objects: the text drawn at 1.111111 x FontSize inside the borders by its formats
// and measured at FontSize, the box under it, the too-big warning, and the record.
#include "game/SpyGame/Items/Objects/CSpyObjStrLine.h"
#include "ObjectFixture.h"

namespace {

// The bounding box of the target's pixels whose red channel is high and green low.
struct RedBox {
  // Starts inside out, so the first matching pixel sets all four sides. With no match right stays
  // below left. Both ends are inclusive, hence the + 1 when a width is taken.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
RedBox redBox(const std::vector<std::uint32_t>& pixels) {
  RedBox box;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < test::kScreenWidth; ++x) {
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * test::kScreenWidth + x];
      // Pure red text passes; the grey 0x202020 box fails on red and white would fail on green.
      if (((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x40) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
    }
  return box;
}

// Supplies a block font with 8 x 16 glyphs and the four-letter text "LARK", so text sizes can be
// worked out by hand: 32 x 16 at size 1. Font and text are registered before an object is created,
// and the log is cleared last so that a test sees just the lines its own objects cause.
class CSpyObjStrLineTest : public test::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    font = addBlockFont("plate", 8, 16);
    dir.write("room.txt", "\xEF\xBB\xBFPLATE = \"LARK\"\n");
    resources->GetTextTable().addFile("data:room.txt", test::kRoom);
    log.clear();
  }
  std::unique_ptr<CSpyObjStrLine> line(const std::string& keys) {
    // The first of two equal keys counts: the test's come first.
    auto object = makeObject<CSpyObjStrLine>(
        "strline", "plate",
        keys + "X=100\nY=100\nWidth=200\nHeight=40\nFont=plate\nHorzBorders=10\nVertBorders=5\n"
               "StringID=Office:PLATE\nTextColor=FFFF0000\nColor=FF202020\n");
    object->ResetToInitial();
    return object;
  }
  aFont* font = nullptr;
};

TEST_F(CSpyObjStrLineTest, DrawnAtOneNinthMoreThanFontSizeInsideItsBordersAndMeasuredAtFontSize) {
  // A FontSize of 0.9 times 1.111111 is almost exactly 1, so the drawn glyphs cover whole 8 x 16
  // pixel blocks and the edges can be compared exactly.
  auto left = line("FontSize=0.9\n");
  EXPECT_EQ(left->GetText(), u"LARK") << "the room's text, named with the room and a colon";
  // The font is shared and keeps the size last set on it, so this has to be read before drawing
  // changes it.
  EXPECT_FLOAT_EQ(font->getSize(), 0.9f) << "measured at FontSize";
  EXPECT_EQ(left->GetFont(), font);
  const auto pixels = drawFrame([&] {
    left->Render();
    left->RenderOverlay();
  });
  EXPECT_FLOAT_EQ(font->getSize(), (1.f + 1.f) * 0.5555555f * 0.9f) << "drawn at 1.111111 x FontSize";
  const RedBox text = redBox(pixels);
  EXPECT_EQ(text.left, 110) << "inside the left border";
  EXPECT_EQ(text.top, 105) << "inside the top border";
  EXPECT_NEAR(text.right - text.left + 1, 4 * 8 * 0.9999999, 1.0);
  // Two pixels in from the corner is inside the box but outside the borders, so no glyph can cover
  // it. The box spans 100 to 299 across and 100 to 139 down.
  EXPECT_TRUE(test::nearRgb(at(pixels, 102, 102), 0xFF202020)) << "the box under the text";
  EXPECT_TRUE(test::nearRgb(at(pixels, 299, 139), 0xFF202020));
  EXPECT_TRUE(test::nearRgb(at(pixels, 300, 139), 0xFF000000));

  auto corner = line("FontSize=0.9\nHorzFormat=right\nVertFormat=bottom\n");
  // RenderOverlay draws the text without the box. The right border ends the text at 100 + 200 - 10
  // = 290, so its last column is 289; the last row is 100 + 40 - 5 - 1 = 134.
  const RedBox placed = redBox(drawFrame([&] { corner->RenderOverlay(); }));
  EXPECT_NEAR(placed.right, 289, 1) << "ends at the right border";
  EXPECT_NEAR(placed.bottom, 134, 1) << "ends at the bottom border";
  auto middle = line("FontSize=0.9\nHorzFormat=center\nVertFormat=center\n");
  const RedBox centred = redBox(drawFrame([&] { middle->RenderOverlay(); }));
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 200, 1.5);
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 120, 1.5);
}

TEST_F(CSpyObjStrLineTest, ATextTooBigForItsBoxIsLoggedAndKept) {
  auto plate = line("FontSize=1\n");
  EXPECT_TRUE(log.lines().empty()) << log.raw();
  const std::u16string longText(23, u'W'); // 184 pixels in a box of 200 - 2 x 10
  plate->SetText(longText);
  EXPECT_TRUE(log.contains("CSpyObjStrLine::SetText(). Warning, set text for object 'plate' is too big!"));
  EXPECT_EQ(plate->GetText(), longText);
  log.clear();
  plate->SetText(std::u16string(22, u'W'));
  EXPECT_TRUE(log.lines().empty()) << "176 pixels fit";
  // The log is empty at this point, so the warning must come from building and resetting this
  // object, without a SetText call from the test.
  auto tall = line("FontSize=1\nVertBorders=13\n"); // 40 - 26 = 14 rows for 16
  EXPECT_TRUE(log.contains("is too big!"));

  auto unlit = line("Color=0\n");
  const auto pixels = drawFrame([&] { unlit->Render(); });
  EXPECT_TRUE(test::nearRgb(at(pixels, 102, 102), 0xFF000000)) << "a colour of 0 draws no box";
}

TEST_F(CSpyObjStrLineTest, RecordAddsTheTextWithItsZeroUnitAndTheTextColour) {
  auto plate = line("");
  plate->SetText(u"Hi");
  plate->SetTextColor(0x80112233);
  const std::vector<std::uint8_t> bytes = recordOf(*plate);
  // The plain object's record comes first; what follows belongs to the text line.
  const std::vector<std::uint8_t> kind(bytes.begin() + CSpyObject::kRecordBytes, bytes.end());
  // UTF-16 units with the low byte first, a zero unit to end the text, then the colour 0x80112233,
  // also low byte first.
  EXPECT_EQ(kind, (std::vector<std::uint8_t>{'H', 0, 'i', 0, 0, 0, 0x33, 0x22, 0x11, 0x80}));

  auto copy = line("");
  ASSERT_TRUE(load(*copy, bytes));
  EXPECT_EQ(copy->GetText(), u"Hi");
  EXPECT_EQ(copy->GetTextColor(), 0x80112233u);
  auto cut = line("");
  // Three bytes hold 'H' and half of 'i', so the reader runs out before it meets a zero unit.
  EXPECT_FALSE(load(*cut, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + CSpyObject::kRecordBytes + 3)));
  EXPECT_EQ(cut->GetText(), u"LARK") << "a text without its zero unit changes nothing";
}

} // namespace

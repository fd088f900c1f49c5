#include "gfx/a_font.h"

#include "ImageFixture.h"
#include "PixelBox.h"
#include "gfx/aGDI.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace test {
namespace {

// The block fonts (tests/ovk7/gfx/fixtures.cmake): A 4x10 (trailing 1), B 6x10 (leading 1),
// C 3x6 (0.5 both sides), "_" 5x10, a blank space (trailing 3) and T 8x40; spacing 1;
// B after A kerned by -2, B after "_" by -1. "underlined" adds an underline 12 below the
// glyph tops, 2 thick, green.
std::string fontFile(const char* name) { return gfxFixture(std::string("fonts/") + name); }

constexpr std::uint32_t kBackground = 0xFF000000;
constexpr std::uint32_t kInk = 0xFFFF8000;
constexpr std::uint32_t kGreen = 0xFF00FF00;

class FontTest : public ImageTest {
protected:
  // After the graphics server exists, so the glyph textures are made.
  void SetUp() override {
    ImageTest::SetUp();
    blocks.load(fontFile("blocks.ini"));
    underlined.load(fontFile("underlined.ini"));
  }
  aFont blocks;
  aFont underlined;
};

float widthOf(const aFont& font, const std::u16string& text) {
  float width = -1.f, height = -1.f;
  font.getTextSize(width, height, text);
  return width;
}

TEST_F(FontTest, TheDescriptionGivesGlyphsHeightSpacingKerningAndUnderline) {
  const aFontDataLoader* data = blocks.getFontData().get();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->getTexture() && data->getTexture()->hasTexture());
  EXPECT_EQ(data->getGlyphs().size(), 6u);
  EXPECT_FLOAT_EQ(data->getFontHeight(), 40.f);
  EXPECT_FLOAT_EQ(blocks.getFontHeight(), 40.f);
  EXPECT_FLOAT_EQ(blocks.getCharSpacing(), 1.f);
  EXPECT_EQ(blocks.getCharRect(u'B'), aRect(6, 1, 6, 10));
  EXPECT_EQ(blocks.getCharRect(u'z'), aRect());
  const aFontGlyph* c = data->getGlyph(u'C');
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->leadingOffset, 0.5f);
  EXPECT_FLOAT_EQ(c->trailingOffset, 0.5f);
  EXPECT_FLOAT_EQ(data->getCharRect(u'B').getKerning(u'A'), -2.f);
  EXPECT_FLOAT_EQ(data->getCharRect(u'A').getKerning(u'B'), 0.f);
  EXPECT_EQ(data->getGlyph(u'z'), nullptr);
  EXPECT_EQ(data->getCharRect(u'z').width, 0);
  EXPECT_FLOAT_EQ(data->getUnderlineOffset(), 0.f);
  EXPECT_FLOAT_EQ(data->getUnderlineThickness(), 1.f);
  EXPECT_EQ(data->getUnderlineColor(), 0xFFFFFFFFu);

  const aFontDataLoader* line = underlined.getFontData().get();
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->getUnderlineOffset(), 12.f);
  EXPECT_FLOAT_EQ(line->getUnderlineThickness(), 2.f);
  EXPECT_EQ(line->getUnderlineColor(), kGreen);
  EXPECT_FALSE(log.contains("Unknown texture format")) << "0565 is the format 565";
}

TEST(FontLoaderTest, BadLinesAreSkippedOrBoundedAndRepeatsReplace) {
  LogCapture log;
  TempDir dir;
  const std::string file = dir.write("odd.ini", "[General]\n"
                                                "Format16=565\nFormat32=1234\nCharSpacing=0.5\n"
                                                "UnderlineDY=3\nUnderlineColor=0\n"
                                                "[Charlist]\n"
                                                "41=1 2 3 4 0 0\n"
                                                "41=5 6\n"            // a repeat replaces what it gives
                                                "10042=9 9 9 9 0 0\n" // beyond UTF-16: must not become B
                                                "zz=9 9 9 9 0 0\n"
                                                "43=0 0 -4 -30000 0 0\n"
                                                "54=0 0 1 25 0 0\n"
                                                "[KerningPairs]\n"
                                                "p1=41 43 -1.5\n"
                                                "p2=41 44 3\n"    // D has no glyph
                                                "p3=10041 43 7\n" // beyond UTF-16: must not become A
                                                "p4=41\n");
  const aFontDataLoaderINI data(file);
  EXPECT_TRUE(log.contains("aFont. Unknown texture format: " + file));
  EXPECT_EQ(data.getGlyphs().size(), 3u);
  const aFontGlyph& a = data.getCharRect(u'A');
  EXPECT_EQ((std::array<int, 4>{a.x, a.y, a.width, a.height}), (std::array<int, 4>{5, 6, 3, 4}));
  EXPECT_EQ(data.getGlyph(u'B'), nullptr);
  const aFontGlyph& c = data.getCharRect(u'C');
  EXPECT_EQ(c.width, 0) << "a negative size reads as 0";
  EXPECT_EQ(c.height, 0);
  EXPECT_EQ(c.kerning.size(), 1u);
  EXPECT_FLOAT_EQ(c.getKerning(u'A'), -1.5f);
  EXPECT_FLOAT_EQ(data.getFontHeight(), 25.f);
  EXPECT_FLOAT_EQ(data.getCharSpacing(), 0.5f);
  EXPECT_FLOAT_EQ(data.getUnderlineOffset(), 3.f);
  EXPECT_EQ(data.getUnderlineColor(), 0u);

  // An underline colour of 0 draws underlines in the text colour.
  aFont font(file);
  font.setColor(0xFF123456);
  font.drawText(0.f, 0.f, u"_A");
  ASSERT_NE(aFont::getSharedGDI(), nullptr);
  EXPECT_EQ(aFont::getSharedGDI()->getColor(), 0xFF123456u);
}

// A font that can draw nothing left every caption written in it blank without a word: it is
// named with what it lacks. One drawable glyph among empty ones is a font.
TEST(FontLoaderTest, AFontThatCanDrawNothingIsNamed) {
  struct Case {
    const char* description;
    const char* why; // null: nothing to say
  };
  const Case kCases[] = {
      {"[General]\nCharSpacing=1\n", "it has no [Charlist]"},
      {"[General]\nCharSpacing=1\n[Charlist]\n", "its [Charlist] gives no character"},
      {"[General]\nCharSpacing=1\n[Charlist]\nzz=0 0 4 10 0 0\n", "its [Charlist] gives no character"},
      {"[General]\nCharSpacing=1\n[Charlist]\n41=0 0 4 0 0 0\n42=4 0 6 0 0 0\n",
       "every glyph of its [Charlist] is 0 wide or 0 high"},
      {"[General]\nCharSpacing=1\n[Charlist]\n41=0 0 0 10 0 0\n42=4 0 -6 10 0 0\n",
       "every glyph of its [Charlist] is 0 wide or 0 high"},
      {"[General]\nCharSpacing=1\n[Charlist]\n20=0 0 4 0 0 0\n41=0 0 4 10 0 0\n", nullptr},
  };
  TempDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.description);
    LogCapture log;
    const std::string file = dir.write("font.ini", c.description);
    const aFontDataLoaderINI data(file);
    const std::string named = "aFont. Font \"" + file + "\" can draw nothing: ";
    EXPECT_EQ(log.contains(named + (c.why ? c.why : "")), c.why != nullptr) << log.raw();
    EXPECT_EQ(data.drawsAGlyph(), c.why == nullptr);
  }
}

// A glyph leading of "nan" reached a 16-bit conversion when the drawer snapped the glyph.
TEST(FontLoaderTest, OffsetsThatAreNotPixelNumbersReadAsTheirDefaults) {
  LogCapture log;
  TempDir dir;
  const std::string file = dir.write("nan.ini", "[General]\nCharSpacing=nan\nUnderlineDY=1e39\n"
                                                "[Charlist]\n41=0 0 4 10 nan 1\n42=4 0 6 10 -1e30 inf\n"
                                                "[KerningPairs]\np=41 42 nan\n");
  const aFontDataLoaderINI loaded(file);
  EXPECT_FLOAT_EQ(loaded.getCharRect(u'A').leadingOffset, 0.f);
  EXPECT_FLOAT_EQ(loaded.getCharRect(u'A').trailingOffset, 1.f);
  EXPECT_FLOAT_EQ(loaded.getCharRect(u'B').leadingOffset, 0.f);
  EXPECT_FLOAT_EQ(loaded.getCharRect(u'B').trailingOffset, 0.f);
  EXPECT_FLOAT_EQ(loaded.getCharRect(u'B').getKerning(u'A'), 0.f);
  EXPECT_FLOAT_EQ(loaded.getCharSpacing(), 0.f);
  EXPECT_FLOAT_EQ(loaded.getUnderlineOffset(), 0.f);
  EXPECT_TRUE(log.contains(file + ": Charlist 41 leading = nan is not a number in -32767..32767, 0 used"));
  EXPECT_TRUE(log.contains(file + ": KerningPairs p = nan is not a number in -32767..32767, 0 used"));
  EXPECT_TRUE(log.contains(file + ": UnderlineDY = inf is not a number in -32767..32767, 0 used"));
  const aFont font(file);
  for (const aFont::GlyphPlacement& glyph : font.layoutText(0.f, 0.f, u"ABAB", aFont::SNAP_TO_PIXELS).glyphs) {
    EXPECT_TRUE(std::isfinite(glyph.position.x));
    EXPECT_TRUE(std::isfinite(glyph.position.y));
  }
}

TEST_F(FontTest, MeasuringAddsOffsetsSpacingAndKerningOnlyBetweenCharacters) {
  struct MeasureCase {
    const aFont* font;
    const char16_t* text;
    float width;
  };
  const MeasureCase cases[] = {
      {&blocks, u"", 0.f},         {&blocks, u"A", 4.f}, // one character: its glyph width alone
      {&blocks, u"C", 3.f},                              //
      {&blocks, u"AB", 11.f},                            // 4 + spacing 1 + trailing 1, then kerning -2 + leading 1 + 6
      {&blocks, u"AC", 9.5f},                            //
      {&blocks, u"AxB", 13.f},                           // x has no glyph, adds nothing, and parts A from B: no kerning
      {&blocks, u"A_B", 18.f},     // without an underline "_" is a glyph; B follows "_": kerning -1
      {&underlined, u"A_B", 12.f}, // the underscore adds nothing but still counts as previous
      {&underlined, u"_B", 6.f},   //
      {&underlined, u"_", 0.f},    //
  };
  for (const MeasureCase& c : cases)
    EXPECT_FLOAT_EQ(widthOf(*c.font, c.text), c.width)
        << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));

  float width = 0.f, height = 0.f;
  blocks.getTextSize(width, height, std::string("AB"));
  EXPECT_FLOAT_EQ(width, 11.f);
  EXPECT_FLOAT_EQ(height, 40.f);
}

TEST_F(FontTest, SizesScaleGlyphsAndNegativeSizesArePixelHeights) {
  blocks.setSize(2.f);
  float width = 0.f, height = 0.f;
  blocks.getTextSize(width, height, u"AB");
  EXPECT_FLOAT_EQ(width, 22.f);
  EXPECT_FLOAT_EQ(height, 80.f);
  blocks.setSize(-20.f); // the tallest glyph is 40 pixels: half size
  EXPECT_FLOAT_EQ(blocks.getScale(), 0.5f);
  EXPECT_FLOAT_EQ(blocks.getSize(), -20.f);
  blocks.getTextSize(width, height, u"T");
  EXPECT_FLOAT_EQ(width, 4.f);
  EXPECT_FLOAT_EQ(height, 20.f);
  EXPECT_FLOAT_EQ(blocks.getFontHeight(), 40.f) << "the font height is unscaled";

  // On screen (point sampling, so scaled edges stay crisp).
  const auto drawnBox = [&](float size, const char16_t* text) {
    beginWith(kBackground);
    server->setLinearFiltering(false);
    blocks.setSize(size);
    blocks.setColor(kInk);
    blocks.drawText(10.f, 4.f, text);
    server->endScene();
    return findColour(readTarget(), kInk);
  };
  EXPECT_EQ(drawnBox(-20.f, u"T"), (PixelBox{10, 4, 13, 23, 4 * 20}));
  EXPECT_EQ(drawnBox(2.f, u"A"), (PixelBox{10, 4, 17, 23, 8 * 20}));
}

TEST_F(FontTest, AlignmentMovesTheStartAlongAndAcrossTheTextAtAnyAngle) {
  // "AB" is 11 wide and the font 40 high; drawn at (30, 20).
  struct AlignCase {
    float angle;
    std::uint32_t flags;
    float x, y; // where the first glyph goes
  };
  constexpr float kUp = std::numbers::pi_v<float> / 2.f;
  const AlignCase cases[] = {
      {0.f, 0, 30.f, 20.f},
      {0.f, aFont::ALIGN_RIGHT, 19.f, 20.f},
      {0.f, aFont::ALIGN_CENTER, 24.5f, 20.f},
      {0.f, aFont::ALIGN_CENTER | aFont::ALIGN_RIGHT, 19.f, 20.f},
      {0.f, aFont::ALIGN_BOTTOM, 30.f, -20.f},
      {0.f, aFont::ALIGN_MIDDLE, 30.f, 0.f},
      {0.f, aFont::ALIGN_MIDDLE | aFont::ALIGN_BOTTOM, 30.f, -20.f},
      {0.f, aFont::ALIGN_RIGHT | aFont::ALIGN_MIDDLE, 19.f, 0.f},
      {kUp, 0, 30.f, 20.f},
      {kUp, aFont::ALIGN_RIGHT, 30.f, 31.f}, // the text runs upwards: its start moves down
      {kUp, aFont::ALIGN_CENTER, 30.f, 25.5f},
      {kUp, aFont::ALIGN_BOTTOM, -10.f, 20.f}, // "down" points right
      {kUp, aFont::ALIGN_MIDDLE, 10.f, 20.f},
      {kUp, aFont::ALIGN_CENTER | aFont::ALIGN_MIDDLE, 10.f, 25.5f},
  };
  for (const AlignCase& c : cases) {
    blocks.setRotation(c.angle);
    const aFont::Layout layout = blocks.layoutText(30.f, 20.f, u"AB", c.flags);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_NEAR(layout.glyphs[0].position.x, c.x, 1e-4) << c.angle << " flags " << c.flags;
    EXPECT_NEAR(layout.glyphs[0].position.y, c.y, 1e-4) << c.angle << " flags " << c.flags;
  }

  // The pen advances along the text: B starts 6 - 1 after A at angle 0, 5 above it upwards.
  blocks.setRotation(0.f);
  aFont::Layout layout = blocks.layoutText(30.f, 20.f, u"AB", aFont::ALIGN_RIGHT);
  EXPECT_FLOAT_EQ(layout.glyphs[1].position.x + layout.glyphs[1].source.width, 30.f) << "right-aligned text ends at x";
  blocks.setRotation(kUp);
  layout = blocks.layoutText(30.f, 20.f, u"AB");
  EXPECT_NEAR(layout.glyphs[1].position.x, 30.f, 1e-4);
  EXPECT_NEAR(layout.glyphs[1].position.y, 15.f, 1e-4);
}

TEST_F(FontTest, RotatedTextRunsUpwardsOnScreen) {
  beginWith(kBackground);
  blocks.setColor(kInk);
  blocks.setRotation(std::numbers::pi_v<float> / 2.f);
  blocks.drawText(20.f, 30.f, u"A");
  server->endScene();
  // The 4 x 10 glyph turned about its top-left corner: 10 wide to the right, 4 high above.
  EXPECT_EQ(findColour(readTarget(), kInk), (PixelBox{20, 26, 29, 29, 40}));
}

TEST_F(FontTest, SnappingRoundsEachGlyphCornerToWholePixels) {
  const aFont::Layout snapped = blocks.layoutText(10.4f, 10.5f, u"A", aFont::SNAP_TO_PIXELS);
  EXPECT_FLOAT_EQ(snapped.glyphs[0].position.x, 10.f);
  EXPECT_FLOAT_EQ(snapped.glyphs[0].position.y, 11.f);
  const aFont::Layout free = blocks.layoutText(10.4f, 10.5f, u"A");
  EXPECT_FLOAT_EQ(free.glyphs[0].position.x, 10.4f);
  // Snapping rounds each glyph's own pen position: C follows A at 10.4 + 6 + 0.5.
  const aFont::Layout pair = blocks.layoutText(10.4f, 0.f, u"AC", aFont::SNAP_TO_PIXELS);
  EXPECT_FLOAT_EQ(pair.glyphs[1].position.x, 17.f);
}

TEST_F(FontTest, DrawnGlyphsLandWhereTheLayoutPutsThem) {
  beginWith(kBackground);
  blocks.setColor(kInk);
  blocks.drawText(2.f, 3.f, "AB"); // A at 2..5, B at 7..12
  server->endScene();
  const std::vector<std::uint32_t> target = readTarget();
  EXPECT_EQ(findColour(target, kInk), (PixelBox{2, 3, 12, 12, 40 + 60}));
  EXPECT_TRUE(nearRgb(target[3 * kGameWidth + 6], kBackground)) << "the gap between A and B";
}

TEST_F(FontTest, AnUnderscoreUnderlinesTheNextGlyphInsteadOfDrawing) {
  // Without an underline "a_b" draws three glyphs; with one, two, and one underline from
  // the underscore's pen to the pen after B, half a pixel longer at both ends.
  EXPECT_EQ(blocks.layoutText(0.f, 0.f, u"A_B").glyphs.size(), 3u);
  EXPECT_TRUE(blocks.layoutText(0.f, 0.f, u"A_B").underlines.empty());
  const aFont::Layout layout = underlined.layoutText(2.f, 2.f, u"A_B");
  ASSERT_EQ(layout.glyphs.size(), 2u);
  ASSERT_EQ(layout.underlines.size(), 1u);
  const aVector2 expected[4] = {{7.5f, 14.f}, {15.5f, 14.f}, {15.5f, 16.f}, {7.5f, 16.f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(layout.underlines[0].corners[i].x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(layout.underlines[0].corners[i].y, expected[i].y, 1e-4) << i;
  }
  // An underscore without a following glyph underlines nothing.
  EXPECT_TRUE(underlined.layoutText(0.f, 0.f, u"A_").underlines.empty());
  EXPECT_EQ(underlined.layoutText(0.f, 0.f, u"_x_").underlines.size(), 0u);

  beginWith(kBackground);
  underlined.setColor(kInk);
  underlined.drawText(2.f, 2.f, u"A_B");
  server->endScene();
  const std::vector<std::uint32_t> target = readTarget();
  const PixelBox line = findColour(target, kGreen);
  EXPECT_EQ(line.top, 14);
  EXPECT_EQ(line.bottom, 15);
  EXPECT_NEAR(line.left, 7, 1);
  EXPECT_NEAR(line.right, 14, 1);
  EXPECT_EQ(findColour(target, kInk).count, 40 + 60) << "A and B, no underscore glyph";
}

TEST_F(FontTest, CopiesShareTheDataAndKeepTheirOwnSettings) {
  blocks.setSize(3.f);
  aFont copy = blocks;
  EXPECT_EQ(copy.getFontData(), blocks.getFontData());
  copy.setSize(1.f);
  copy.setColor(0xFF00FF00);
  EXPECT_FLOAT_EQ(blocks.getScale(), 3.f);
  EXPECT_EQ(blocks.getColor(), 0xFFFFFFFFu);
  copy.resetState();
  EXPECT_FLOAT_EQ(copy.getCharSpacing(), 1.f);
  EXPECT_EQ(copy.getColor(), 0xFFFFFFFFu);
}

TEST_F(FontTest, WithoutFontDataNothingIsMeasuredOrDrawnAndQueriesAssert) {
  aFont none;
  aFont wrongExtension(fontFile("blocks.INI")); // the extension is compared exactly
  for (aFont* font : {&none, &wrongExtension}) {
    EXPECT_FALSE(font->getFontData());
    EXPECT_FLOAT_EQ(widthOf(*font, u"AB"), 0.f);
    EXPECT_TRUE(font->layoutText(0.f, 0.f, u"AB").glyphs.empty());
    font->drawText(0.f, 0.f, u"AB");
    log.clear();
    EXPECT_FLOAT_EQ(font->getFontHeight(), 0.f);
    EXPECT_TRUE(log.contains("aFont::getFontHeight: loader"));
    EXPECT_EQ(font->getCharRect(u'A'), aRect());
    EXPECT_TRUE(log.contains("aFont::getCharRect: loader"));
  }
  // Loading another kind of file keeps the data there was.
  aFont kept = blocks;
  kept.load(fontFile("blocks.png"));
  EXPECT_EQ(kept.getFontData(), blocks.getFontData());
}

TEST_F(FontTest, AFontBakedByFontbakeLoadsAndDraws) {
  aFont sans(fontFile("sans.ini"));
  const aFontDataLoader* data = sans.getFontData().get();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->getTexture()->hasTexture());
  EXPECT_EQ(data->getGlyphs().size(), 0x7Fu - 0x20u);
  EXPECT_FLOAT_EQ(data->getUnderlineOffset(), 11.f);
  bool kerned = false;
  for (const auto& [code, glyph] : data->getGlyphs()) {
    EXPECT_FLOAT_EQ(glyph.height, data->getFontHeight()) << code; // every cell one line high
    EXPECT_LE(glyph.x + glyph.width, data->getTexture()->getWidth()) << code;
    kerned = kerned || !glyph.kerning.empty();
  }
  EXPECT_TRUE(kerned);

  beginWith(kBackground);
  sans.setColor(kInk);
  float width = 0.f, height = 0.f;
  sans.getTextSize(width, height, u"Hi");
  sans.drawText(5.f, 5.f, u"Hi");
  server->endScene();
  const PixelBox ink = findColour(readTarget(), kInk);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.right, 5 + static_cast<int>(std::ceil(width)));
  EXPECT_LE(ink.bottom, 5 + static_cast<int>(height));
}

} // namespace
} // namespace test

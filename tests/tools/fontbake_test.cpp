// Reads the fonts baked by fontbake the way the font loader will: the description ini
// with sscanf formats, and the glyph sheet it names.
#include "ToolCommon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Section = std::vector<std::pair<std::string, std::string>>;

// Sections of "key=value" lines; ';' starts a comment line.
std::map<std::string, Section> readIni(const std::string& path) {
  std::map<std::string, Section> sections;
  std::ifstream in(path);
  std::string line, current;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ';')
      continue;
    if (line[0] == '[') {
      // For "[General]" the bracket is found at 8, so 7 characters are taken from position 1.
      current = line.substr(1, line.find(']') - 1);
      // Naming the section creates it, so one with no lines under it still counts as present.
      sections[current];
      continue;
    }
    auto eq = line.find('=');
    // A vector of pairs keeps repeated keys and the order of the file. A line without "=" becomes
    // a key with an empty value.
    sections[current].emplace_back(line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1));
  }
  return sections;
}

// Returns the first match. A missing key and an empty value look the same to the caller.
std::string value(const Section& section, const std::string& key) {
  for (const auto& [k, v] : section)
    if (k == key)
      return v;
  return "";
}

// The fields stand in the order of the numbers on a Charlist line. The types must match the sscanf
// format below: %hi writes a short and %f a float.
struct GlyphRecord {
  short x, y, width, height;
  float lead, trail;
};

// What one baked font is expected to hold: the files to read, and whether kerning pairs and an
// underline position must be present or absent.
struct FontCase {
  const char* ini;
  const char* texture;
  int glyphCount;
  const char* format16;
  bool kerning;
  bool underline;
};

class FontbakeTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontbakeTest, DescriptionParsesAndEveryGlyphLiesInsideTheSheet) {
  const FontCase& c = GetParam();
  const std::string folder = OVK_TOOLS_FIXTURES;
  auto ini = readIni(folder + "/" + c.ini);
  // Checked with count before any lookup, since operator[] on the map would add a missing section
  // and hide its absence.
  ASSERT_TRUE(ini.count("General") && ini.count("Charlist"));
  const Section& general = ini["General"];
  EXPECT_EQ(value(general, "Format16"), c.format16);
  EXPECT_EQ(value(general, "Format32"), "8888");
  ASSERT_EQ(value(general, "Texture"), c.texture);
  EXPECT_EQ(!value(general, "UnderlineDY").empty(), c.underline);

  media::Picture sheet;
  std::string error;
  ASSERT_TRUE(media::loadPicture(folder + "/" + c.texture, sheet, error)) << error;

  std::map<unsigned, GlyphRecord> glyphs;
  for (const auto& [key, text] : ini["Charlist"]) {
    unsigned code = 0;
    GlyphRecord g{};
    ASSERT_EQ(std::sscanf(key.c_str(), "%X", &code), 1) << key;
    ASSERT_EQ(std::sscanf(text.c_str(), "%hi %hi %hi %hi %f %f", &g.x, &g.y, &g.width, &g.height, &g.lead, &g.trail), 6)
        << text;
    EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= sheet.width && g.y + g.height <= sheet.height) << key;
    // A code listed twice overwrites its earlier record, so it makes the map smaller and shows up
    // in the count check below.
    glyphs[code] = g;
  }
  EXPECT_EQ(static_cast<int>(glyphs.size()), c.glyphCount);

  // One line height for all, so glyphs sit on one baseline.
  for (const auto& [code, g] : glyphs)
    EXPECT_EQ(g.height, glyphs.begin()->second.height) << code;
  // No two cells share a pixel.
  for (auto a = glyphs.begin(); a != glyphs.end(); ++a)
    for (auto b = std::next(a); b != glyphs.end(); ++b) {
      const GlyphRecord &p = a->second, &q = b->second;
      // Two cells are apart when one ends at or before the start of the other on either axis. A
      // cell at x 0 with width 8 and one at x 8 touch but share no pixel.
      bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
      EXPECT_TRUE(apart) << a->first << " and " << b->first;
    }

  // The cell of 'A' and of Cyrillic 'Ж' is cut to its ink: both edge columns are inked.
  for (unsigned code : {0x41u, 0x416u}) {
    ASSERT_TRUE(glyphs.count(code)) << code;
    const GlyphRecord& g = glyphs[code];
    // Stops the test here for an empty cell, whose right edge column would otherwise be -1.
    ASSERT_GT(g.width, 0);
    for (int column : {0, g.width - 1}) {
      // Adds up the alpha of the column, so a single partly covered pixel is enough to count as
      // ink.
      int ink = 0;
      for (int row = 0; row < g.height; ++row)
        ink += sheet.at(g.x + column, g.y + row)[3];
      EXPECT_GT(ink, 0) << "column " << column << " of " << code;
    }
  }

  if (c.kerning) {
    ASSERT_TRUE(glyphs.count(0x20));
    EXPECT_EQ(glyphs[0x20].width, 0);
    EXPECT_GT(glyphs[0x20].trail, 0); // a space only advances
    ASSERT_TRUE(ini.count("KerningPairs"));
    bool tightened = false;
    for (const auto& [key, text] : ini["KerningPairs"]) {
      unsigned first = 0, second = 0;
      float amount = 0;
      ASSERT_EQ(std::sscanf(text.c_str(), "%X %X %f", &first, &second, &amount), 3) << text;
      EXPECT_TRUE(glyphs.count(first) && glyphs.count(second)) << text;
      EXPECT_NE(amount, 0.0f);
      // One negative amount among the pairs suffices; the others may widen the gap.
      tightened = tightened || amount < 0;
    }
    EXPECT_TRUE(tightened);
  } else {
    // This relies on nothing having looked the section up with operator[] before, which would have
    // created it.
    EXPECT_FALSE(ini.count("KerningPairs"));
  }
}

// The counts come to 161 and 58 glyphs. Both fonts must contain 0x41 and 0x416, as the ink check
// runs for each of them; only the kerned one needs a space.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontbakeTest,
    ::testing::Values(FontCase{"Plain.ini", "Plain.png", 95 + 66, "4444", true, false},
                      FontCase{"Fancy.ini", "Fancy_sheet.png", 26 + 32, "1555", false, true}));

} // namespace

/*
 * Follows a face name to a font file and on to drawn text, through fontconfig and through the
 * DejaVu files named directly. The tests use the real fontconfig and need the DejaVu fonts
 * installed. Where the font that stands in for a face may differ between machines, its kind is
 * judged by the width of what it draws, not by its name.
 */
#include "platform/TrueTypeFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives -1 when nothing could be rendered, which no real picture has as its width.
int renderedWidth(const platform::TrueTypeFont& font, const char* text) {
  platform::TextPixels pixels;
  return font.render(text, pixels) ? pixels.width : -1;
}

// Faces as the game's data names them resolve through fontconfig to a font of their kind,
// also when fontconfig knows no font of that name.
TEST(TrueTypeFontTest, FacesResolveToAFontOfTheirKind) {
  struct Case {
    const char* face;
    bool monospace;
  };
  const Case cases[] = {
      {"Courier New", true},  {"Lucida Console", true}, {"Quillmere Mono Unknown", true},
      {"Arial", false},       {"Quillmere Unknown", false}, {"", false},
  };
  for (const Case& c : cases) {
    const platform::FontFile file = platform::fontFileForFace(c.face, false);
    EXPECT_TRUE(std::filesystem::is_regular_file(file.path)) << c.face << ": " << file.path;
    const auto font = platform::TrueTypeFont::open(c.face, 20, false);
    ASSERT_NE(font, nullptr) << c.face;
    // Four i's and four M's come out equally wide only when every character has the same advance,
    // so this tells a monospace font from a proportional one whatever font was chosen.
    const int narrow = renderedWidth(*font, "iiii"), wide = renderedWidth(*font, "MMMM");
    if (c.monospace)
      EXPECT_EQ(narrow, wide) << c.face << " is drawn in " << font->familyName();
    else
      EXPECT_LT(narrow, wide) << c.face << " is drawn in " << font->familyName();
  }
}

TEST(TrueTypeFontTest, AnInstalledFaceIsTakenAsItIsAndBoldPicksItsBoldFile) {
  const auto serif = platform::TrueTypeFont::open("DejaVu Serif", 20, false);
  ASSERT_NE(serif, nullptr);
  EXPECT_EQ(serif->familyName(), "DejaVu Serif");
  // Two different paths show that bold comes from a font file of its own.
  EXPECT_NE(platform::fontFileForFace("DejaVu Sans", true).path, platform::fontFileForFace("DejaVu Sans", false).path);
  EXPECT_EQ(platform::TrueTypeFont::open("Arial", 0, false), nullptr) << "no font of no height";
}

// fontconfig's start begun ahead on its own thread: lookups asked for meanwhile, from several
// threads, wait for it and give what fontconfig matches; starting it again changes nothing.
TEST(TrueTypeFontTest, LookupsAskedWhileFontconfigStartsAheadGetItsMatch) {
  platform::prepareFontLookup();
  // The strings exist before the threads start and the vector never grows afterwards, so each
  // thread can write its own element without a lock. They are read only after the joins.
  std::vector<std::string> families(4);
  std::vector<std::thread> askers;
  for (std::string& family : families)
    askers.emplace_back([&family] {
      if (const auto font = platform::TrueTypeFont::open("DejaVu Serif", 20, true))
        family = font->familyName();
    });
  for (std::thread& asker : askers)
    asker.join();
  for (const std::string& family : families)
    EXPECT_EQ(family, "DejaVu Serif");
  platform::prepareFontLookup();
  // The family name is the same for regular and bold, so only the file name shows that the bold
  // request was kept.
  EXPECT_EQ(std::filesystem::path(platform::fontFileForFace("DejaVu Serif", true).path).filename(),
            "DejaVuSerif-Bold.ttf");
}

TEST(TrueTypeFontTest, TheDejaVuFilesStandBehindEveryKind) {
  struct Case {
    const char* face;
    bool bold;
    const char* file;
  };
  // Each row pairs a regular and a bold face of one kind: monospace, serif, then sans. Weight and
  // kind together choose one of six files.
  const Case cases[] = {
      {"Courier New", false, "DejaVuSansMono.ttf"},    {"Lucida Console", true, "DejaVuSansMono-Bold.ttf"},
      {"Times New Roman", false, "DejaVuSerif.ttf"},   {"Georgia", true, "DejaVuSerif-Bold.ttf"},
      {"Arial", false, "DejaVuSans.ttf"},              {"Sans Serif", true, "DejaVuSans-Bold.ttf"},
  };
  for (const Case& c : cases) {
    const std::string path = platform::dejaVuFileFor(c.face, c.bold);
    EXPECT_EQ(std::filesystem::path(path).filename(), c.file) << c.face;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  }
}

} // namespace

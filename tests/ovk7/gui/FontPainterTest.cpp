#include "gui/FontPainter.h"

#include "gfx/a_font.h"
#include "support/TestSupport.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fractional offsets and spacing, kerning pairs, an underline (so "_" measures nothing) and
// characters without a glyph: every term of the width, in sums that round.
constexpr const char* kFontIni = "[General]\nCharSpacing=0.3097\nUnderlineDY=2\n"
                                 "[Charlist]\n"
                                 "20=0 0 4 10 0.1371 0.7093\n"
                                 "41=0 0 7 10 0.3517 1.1029\n"
                                 "56=0 0 9 12 -0.6183 0.4521\n"
                                 "5F=0 0 6 10 0 0\n"
                                 "61=0 0 5 10 0.2113 0.1579\n"
                                 "77=0 0 11 10 0.05 -0.3\n"
                                 "[KerningPairs]\n"
                                 "1=41 56 -1.7\n"
                                 "2=56 41 -0.9\n"
                                 "3=20 77 0.25\n"
                                 "4=61 77 -0.33\n";

TEST(FontPainterTest, TheLineMeterMeasuresExactlyAsTextSize) {
  test::TempDir dir;
  aFont font(dir.write("kerned.ini", kFontIni));
  ASSERT_NE(font.getFontData(), nullptr);
  // Long enough for the sum to grow past where its rounding steps are coarse.
  std::u16string text;
  for (int i = 0; i < 12; ++i)
    text += u"AVAwa_VA w?Aa  wVV_A?wa AAVw";
  GUI::FontPainter* painter = GUI::FontPainter::Get();
  for (float size : {1.f, 1.37f, 0.8f}) {
    painter->Prepare(font, size);
    const auto meter = painter->NewLineMeter(font);
    meter->Reset(u"");
    for (std::size_t length = 0; length < text.size(); ++length) {
      const std::u16string line = text.substr(0, length);
      for (char16_t next : std::u16string(u"AVw_ ?a")) {
        float width = 0.f, height = 0.f;
        painter->TextSize(font, line + next, width, height);
        // Bit for bit: the memo's line breaks hang on these comparisons.
        EXPECT_EQ(meter->WidthWith(next), width) << a_wideToUtf8(line + next) << " at size " << size;
      }
      meter->Append(text[length]);
    }
    // Starting over with a text is the same as appending it.
    meter->Reset(u"wa_V");
    float width = 0.f, height = 0.f;
    painter->TextSize(font, u"wa_VA", width, height);
    EXPECT_EQ(meter->WidthWith(u'A'), width);
  }

  aFont empty;
  EXPECT_EQ(painter->NewLineMeter(empty)->WidthWith(u'A'), 0.f) << "a font without data measures nothing";
}

} // namespace

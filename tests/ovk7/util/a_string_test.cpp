/*
 * Pins down what the string helpers return: formatting, number parsing, splitting and joining,
 * caseless comparison, and conversion between narrow and wide text. The tests share no state, so
 * their order doesn't matter. Expected values are mostly literals, but the cursor readers are held
 * against sscanf on the same input. The UTF-8 conversions differ on broken input: a_utf8ToWide
 * stops there and keeps what it has, whereas a_toWide puts U+FFFD in its place and goes on.
 */
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

TEST(StringFormatTest, NarrowAndWide) {
  EXPECT_EQ(a_format("%s-%03d", "ab", 7), "ab-007");
  EXPECT_EQ(a_format("%s", ""), "");
  EXPECT_EQ(a_format("%s", std::string(5000, 'z').c_str()).size(), 5000u);
  EXPECT_EQ(a_formatW(u"%s=%d %hs %c%%", u"k\u0416", -5, "n", u'\u0431'), u"k\u0416=-5 n \u0431%");
  EXPECT_EQ(a_formatW(u"[%5s|%-4s|%.2s]", u"ab", u"c", u"xyz"), u"[   ab|c   |xy]");
  EXPECT_EQ(a_formatW(u"%.2f %x %lu", 1.5, 255u, 7ul), u"1.50 ff 7");
  EXPECT_EQ(a_formatW(u""), u"");
}

TEST(StringNumberTest, Conversions) {
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so a
  // plain minus would apply to a wider type.
  EXPECT_EQ(a_intToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(a_uintToStr(4294967295u), "4294967295");
  EXPECT_EQ(a_strToUInt("123abc"), 123u);
  EXPECT_EQ(a_strToUInt("x1"), 0u);
  EXPECT_FLOAT_EQ(string_toFloat("2.5e1"), 25.f);
  EXPECT_FLOAT_EQ(string_toFloat("nope"), 0.f);
}

TEST(StringParseTest, PointsRectsAndPairs) {
  struct RectCase {
    const char* text;
    aRect rect;
  };
  const RectCase rects[] = {
      {"10 20 30", aRect(10, 20, 30, 0)},
      {"-5 -5 65535 1", aRect(-5, -5, 65535, 1)},
      {"010 0x10 8 9 extra", aRect(8, 16, 8, 9)}, // "%i": leading 0 is octal, 0x hexadecimal
      {"", aRect()},
      {"1\t2\n3  4", aRect(1, 2, 3, 4)},
  };
  for (const RectCase& c : rects)
    EXPECT_EQ(a_parseRect(c.text), c.rect) << c.text;
  EXPECT_EQ(a_parsePoint("12 -7"), std::make_pair(12, -7));
  EXPECT_EQ(a_parsePoint("017"), std::make_pair(15, 0));
  EXPECT_EQ(a_parseFloatPair("0.5 -2"), std::make_pair(0.5f, -2.f));
  EXPECT_EQ(a_parseFloatPair("x"), std::make_pair(0.f, 0.f));
}

// The cursor readers read as scanf's conversions do, and leave the cursor past the number.
TEST(StringParseTest, CursorReadersFollowScanf) {
  for (const char* text : {"12 rest", "  -7", "+4x", "0x1F", "017", "08", "abc", "", " ", "99999999999999999999",
                           "1e3", "-.5f", "0x1p4", "inf", "nan", "1e", "3.25 4.5"}) {
    SCOPED_TRACE(text);
    // A failed read must leave its output alone, which the -1 shows.
    long integer = -1, scanned = -1;
    const char* cursor = text;
    int consumed = 0;
    const bool read = a_scanInt(cursor, integer);
    // %n stores how many characters were used but is not counted in sscanf's result, so 1 means
    // that the number itself was read.
    EXPECT_EQ(read, std::sscanf(text, "%li%n", &scanned, &consumed) == 1);
    if (read) {
      EXPECT_EQ(integer, scanned);
      EXPECT_EQ(cursor, text + consumed);
    } else {
      EXPECT_EQ(integer, -1);
      EXPECT_EQ(cursor, text);
    }
    unsigned long hex = 0, scannedHex = 0;
    cursor = text;
    // Only a successful read is compared: "12 rest" gives 0x12, which is 18, with the cursor two
    // characters on.
    if (a_scanHex(cursor, hex)) {
      ASSERT_EQ(std::sscanf(text, "%lx%n", &scannedHex, &consumed), 1);
      EXPECT_EQ(hex, scannedHex);
      EXPECT_EQ(cursor, text + consumed);
    }
    float real = 0.f, scannedReal = 0.f;
    cursor = text;
    // NaN is unequal even to itself, so it is left out of the comparison.
    if (a_scanFloat(cursor, real) && std::sscanf(text, "%f", &scannedReal) == 1 && !std::isnan(real)) {
      EXPECT_EQ(real, scannedReal);
    }
  }
}

TEST(StringSplitJoinTest, RunsOfDelimitersGiveNoEmptyTokens) {
  std::vector<std::string> tokens{"kept"};
  // Each character of ", " separates by itself, and tokens are appended, so "kept" stays in front
  // of "a" and "b".
  a_split(", a,, b  ,", tokens, ", ");
  EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "a", "b"}));
  std::vector<std::string> none;
  a_split(",,,", none, ",");
  EXPECT_TRUE(none.empty());
  std::vector<std::u16string> wide;
  a_splitW(u"\u0416;;x;", wide, u";");
  EXPECT_EQ(wide, (std::vector<std::u16string>{u"\u0416", u"x"}));
  EXPECT_EQ(a_join({"one"}, ", "), "one");
  EXPECT_EQ(a_join({}, ", "), "");
  EXPECT_EQ(a_join({"a", "b", "c"}, "/"), "a/b/c");
}

TEST(StringCaseTest, LowerAndCaselessCompare) {
  EXPECT_EQ(a_toLower("AbC-\xC0"), "abc-\xC0"); // only A-Z change
  EXPECT_EQ(a_toLowerW(u"AB\u0416"), u"ab\u0416");
  EXPECT_TRUE(a_iequals("Menu.ZIP", "menu.zip"));
  EXPECT_FALSE(a_iequals("menu", "menus"));
  aLessNoCase less;
  // Neither text is less than the other, which is how an ordered container sees two keys as the
  // same.
  EXPECT_FALSE(less("ABC", "abc"));
  EXPECT_FALSE(less("abc", "ABC"));
  EXPECT_TRUE(less("abc", "ABD"));
  EXPECT_TRUE(less("ab", "ABC"));
}

TEST(Utf8Test, EngineDecoder) {
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\x41\xC3\xA9\x42", u"A\u00E9B"},
      {"\x41\xC3\x42", u"A"},         // 42 is no continuation byte: decoding stops
      {"\x41\xE2\x82", u"A"},         // the data end inside the sequence
      {"\xE2\x82\xAC", u"\u20AC"},    // three bytes
      {"\xD0\x96\xD0\xB0", u"\u0416\u0430"},
      {"\xF0\x9F\x98\x80", u"\u07D8"}, // a four-byte lead reads as a three-byte one, cut to 16 bits; 80 then stops
      {"", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a_utf8ToWide(c.bytes), c.expected);
  // A null pointer gives an empty text even with a length of 5.
  EXPECT_EQ(a_decodeUtf8(nullptr, 5), u"");
}

TEST(Utf8Test, StandardRoundTripKeepsSurrogatePairs) {
  const std::u16string text = u"A\u00E9\u0416\u20AC\U0001F600";
  const std::string utf8 = a_wideToUtf8(text);
  EXPECT_EQ(utf8, "A\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(a_toWide(utf8, kCodePageUtf8), text);
  EXPECT_EQ(a_toNarrow(text, kCodePageUtf8), utf8);
  // Half a surrogate pair has no UTF-8 form, so U+FFFD is written, as the bytes EF BF BD.
  EXPECT_EQ(a_wideToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  // The literal is split because "b" would otherwise be read as another digit of the hex escape.
  EXPECT_EQ(a_toWide("a\xFF" "b", kCodePageUtf8), u"a\uFFFDb");
}

TEST(Cp1251Test, TableAndUnmappable) {
  EXPECT_EQ(a_cp1251ToWide("\xC0"), u"\u0410");
  EXPECT_EQ(a_cp1251ToWide("\x88"), u"\u20AC");
  EXPECT_EQ(a_cp1251ToWide("\x98"), u"\uFFFD");
  EXPECT_EQ(a_wideToCp1251(u"\u4E2D"), "?");
  EXPECT_EQ(a_wideToCp1251(u"\u0410\u044F\u0401z"), "\xC0\xFF\xA8z");
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != 0x98)
      all += static_cast<char>(b);
  EXPECT_EQ(a_wideToCp1251(a_cp1251ToWide(all)), all);
  EXPECT_EQ(a_toWide(all, kCodePageAnsi), a_cp1251ToWide(all));
  EXPECT_EQ(a_toNarrow(u"\u4E2D", kCodePage1251), "?");
  EXPECT_EQ(a_toWide("x", 12345), u"");
}

TEST(Cp1251Test, LongTextsStayWhole) {
  // 70000 is more than 16 bits can count: a length cut to them would be 4464.
  const std::string narrow(70000, '\xC0');
  const std::u16string wide = a_cp1251ToWide(narrow);
  ASSERT_EQ(wide.size(), 70000u);
  EXPECT_EQ(wide.back(), u'\u0410');
  EXPECT_EQ(a_wideToCp1251(wide), narrow);
}

} // namespace

/*
 * Drives an edit box through keys, direct calls and properties, and checks the text, caret,
 * selection, clipboard, scrolling and clipping that result. A shared fixture gives each test a new
 * 100 by 20 pixel box with its own font. Tests typically put text and caret in place, send keys
 * through press, then read the state back. Many set a maximum length first, because without one
 * the width decides how much text gets in.
 */
#include "gui/Editbox.h"

#include "GuiTextFixture.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardLayout.h"

namespace {

using namespace platform;
using GUI::Editbox;

class EditboxTest : public test::GuiTextTest {
protected:
  EditboxTest() {
    box.SetFont(&font);
    box.SetSize(100, 20);
  }

  void type(const std::u16string& text) {
    for (char16_t c : text)
      box.InsertChar(c);
  }
  // The text goes in first, since the new caret position is its length; the selection is then
  // collapsed at the caret.
  void setText(const std::u16string& text) {
    box.SetText(text);
    box.SetCursor(static_cast<std::uint32_t>(text.size()));
    box.SetSelection(box.GetCursor(), box.GetCursor());
  }

  Editbox box{"name"};
};

TEST_F(EditboxTest, WidthLimitsTheTextUnlessAMaximumLengthIsSet) {
  // 10-pixel glyphs and caret: the text, the caret and the new character must fit 100 px.
  type(u"abcdefghijkl");
  // With eight glyphs in place, 80 + 10 for the caret + 10 for the ninth is exactly 100. A tenth
  // would need 110 and is refused.
  EXPECT_EQ(box.GetText(), u"abcdefghi");

  Editbox limited("limited");
  limited.SetFont(&font);
  limited.SetSize(30, 20);
  limited.SetMaxLength(5);
  // The literal is an array, so the loop also passes its closing NUL. This box is full by then;
  // the unlimited one below must refuse the NUL for its text to match.
  for (char16_t c : u"abcdefg")
    limited.InsertChar(c);
  EXPECT_EQ(limited.GetText(), u"abcde") << "the length limit, not the width, decides";

  // The edit box measures only with a font of its own; an inherited one sets no limit.
  GUI::Widget parent("parent");
  parent.SetFont(&font);
  Editbox plain("plain");
  plain.SetSize(30, 20);
  parent.AddChild(&plain);
  for (char16_t c : u"abcdefg")
    plain.InsertChar(c);
  EXPECT_EQ(plain.GetText(), u"abcdefg");
  parent.RemoveChild(&plain);
}

// Case is changed before the set is checked: in the last row a typed 'a' passes the set ABC
// because it has already become 'A'. A CharCase other than upper or lower leaves the letter alone.
TEST_F(EditboxTest, CharacterSetAndCase) {
  struct Case {
    const char* charCase;
    const char* charset; // null: the default set
    char16_t typed;
    char16_t expected; // 0: refused
  };
  const Case cases[] = {
      {"upper", nullptr, u'q', u'Q'},
      {"UPPER", nullptr, u'\u0439', u'\u0419'},
      {"upper", nullptr, u'5', u'5'},
      {"lower", nullptr, u'Q', u'q'},
      {"lower", nullptr, u'\u0419', u'\u0439'},
      {"other", nullptr, u'Q', u'Q'},
      {"", nullptr, 7, 0},
      {"", nullptr, 233, 233},
      {"", nullptr, 254, 0},
      {"", nullptr, 255, 0},
      {"", nullptr, u'\u044F', u'\u044F'},
      {"", "abc", u'b', u'b'},
      {"", "abc", u'd', 0},
      // Every Cyrillic letter changes case, also those from \u0420 on whose capitals have bit 0x20 set.
      {"upper", nullptr, u'\u0440', u'\u0420'},
      {"upper", nullptr, u'\u044F', u'\u042F'},
      {"lower", nullptr, u'\u042F', u'\u044F'},
      {"upper", nullptr, u'\u0451', u'\u0401'},
      {"upper", nullptr, u'\u0420', u'\u0420'},
      {"upper", nullptr, u'[', u'['},
      {"upper", "ABC", u'a', u'A'},
  };
  for (const Case& c : cases) {
    Editbox filtered("f");
    filtered.BeginFillProperties();
    filtered.Set("CharCase", c.charCase);
    if (c.charset)
      filtered.Set("Charset", c.charset);
    filtered.EndFillProperties();
    EXPECT_EQ(filtered.FilterChar(c.typed), c.expected) << c.charCase << " " << int(c.typed);
  }
}

TEST_F(EditboxTest, CtrlBackspaceAndDeleteWorkWordWise) {
  box.SetMaxLength(50);
  // The caret starts at 8. The first Ctrl+Backspace removes the word back to 5 and leaves the
  // blanks; the second takes the blanks and the word before them together.
  setText(u"abc  def");
  press(box, KEY_BACK, GUI::kModCtrl);
  EXPECT_EQ(box.GetText(), u"abc  ");
  press(box, KEY_BACK, GUI::kModCtrl);
  EXPECT_EQ(box.GetText(), u"");

  setText(u"abc  def gh");
  box.SetCursor(0);
  press(box, KEY_DELETE, GUI::kModCtrl);
  EXPECT_EQ(box.GetText(), u"def gh");
  EXPECT_EQ(box.GetCursor(), 0u);
  press(box, KEY_DELETE);
  EXPECT_EQ(box.GetText(), u"ef gh");
  box.SetCursor(5);
  press(box, KEY_BACK);
  EXPECT_EQ(box.GetText(), u"ef g");
  EXPECT_EQ(box.GetCursor(), 4u);

  // Ctrl with the arrows jumps by words the same way.
  setText(u"ab  cd ef");
  // Words start at 0, 4 and 7 and the length is 9. Ctrl+Right stops at the start of the next word,
  // not at the end of the current one, and at the text's end when no word follows.
  press(box, KEY_LEFT, GUI::kModCtrl);
  EXPECT_EQ(box.GetCursor(), 7u);
  press(box, KEY_LEFT, GUI::kModCtrl);
  EXPECT_EQ(box.GetCursor(), 4u);
  press(box, KEY_RIGHT, GUI::kModCtrl);
  EXPECT_EQ(box.GetCursor(), 7u);
  press(box, KEY_RIGHT, GUI::kModCtrl);
  EXPECT_EQ(box.GetCursor(), 9u);
}

TEST_F(EditboxTest, ShiftSelectsWithTheArrowsHomeAndEnd) {
  setText(u"abcd");
  // The end where the selection began stays at 4 while the caret moves: two steps left give 2 to
  // 4, one step back gives 3 to 4, and Home gives 0 to 4.
  press(box, KEY_LEFT, GUI::kModShift);
  press(box, KEY_LEFT, GUI::kModShift);
  EXPECT_EQ(box.GetSelectionStart(), 2u);
  EXPECT_EQ(box.GetSelectionEnd(), 4u);
  press(box, KEY_RIGHT, GUI::kModShift);
  EXPECT_EQ(box.GetSelectionStart(), 3u);
  EXPECT_EQ(box.GetSelectionEnd(), 4u);
  press(box, KEY_HOME, GUI::kModShift);
  EXPECT_EQ(box.GetCursor(), 0u);
  EXPECT_EQ(box.GetSelectionStart(), 0u);
  EXPECT_EQ(box.GetSelectionEnd(), 4u);
  press(box, KEY_END);
  EXPECT_EQ(box.GetCursor(), 4u);
  EXPECT_FALSE(box.HasSelection());
  // Left at the very start keeps the caret there (it never wraps round to the end).
  box.SetCursor(0);
  press(box, KEY_LEFT);
  EXPECT_EQ(box.GetCursor(), 0u);
  press(box, KEY_LEFT, GUI::kModShift);
  EXPECT_EQ(box.GetCursor(), 0u);
}

TEST_F(EditboxTest, CtrlShortcutsUseTheClipboardWhenAllowed) {
  box.SetAllowCopyPaste(true);
  box.SetMaxLength(20);
  setText(u"hello world");
  press(box, KEY_A, GUI::kModCtrl, 'a');
  EXPECT_EQ(box.GetSelectionStart(), 0u);
  EXPECT_EQ(box.GetSelectionEnd(), 11u);
  press(box, KEY_C, GUI::kModCtrl, 'c');
  EXPECT_EQ(clipboard.text, "hello world");
  EXPECT_EQ(box.GetText(), u"hello world");

  box.SetSelection(6, 11);
  box.SetCursor(11);
  press(box, KEY_X, GUI::kModCtrl, 'x');
  EXPECT_EQ(clipboard.text, "world");
  EXPECT_EQ(box.GetText(), u"hello ");
  // Without a selection Ctrl+X cuts nothing and deletes nothing.
  box.SetCursor(0);
  press(box, KEY_X, GUI::kModCtrl, 'x');
  EXPECT_EQ(box.GetText(), u"hello ");
  EXPECT_EQ(clipboard.text, "world");

  clipboard.text = "\xD0\x96ok"; // a Cyrillic letter in UTF-8, then "ok"
  box.SetCursor(6);
  press(box, KEY_V, GUI::kModCtrl, 'v');
  EXPECT_EQ(box.GetText(), u"hello \u0416ok");

  // Without AllowCopyPaste the keys type their letters.
  Editbox plain("plain");
  plain.SetMaxLength(5);
  press(plain, KEY_C, GUI::kModCtrl, 'c');
  EXPECT_EQ(plain.GetText(), u"c");
  EXPECT_EQ(clipboard.text, "\xD0\x96ok");
}

TEST_F(EditboxTest, AShorterTextFromOutsideKeepsTheCaretAndSelectionWithinIt) {
  box.SetMaxLength(20);
  setText(u"hello world");
  box.SetSelection(6, 11);
  // Caret 11 and selection 6 to 11 lie beyond the new length of 2, so SetText itself has to pull
  // the caret to 2 and drop the selection.
  box.SetText(u"hi"); // game code, without a SetCursor after it
  EXPECT_EQ(box.GetCursor(), 2u);
  EXPECT_FALSE(box.HasSelection());
  press(box, KEY_BACK);
  EXPECT_EQ(box.GetText(), u"h") << "the first Backspace after the new text deletes";
  box.SetText(u"");
  press(box, KEY_RIGHT, GUI::kModShift);
  EXPECT_FALSE(box.HasSelection());
  EXPECT_TRUE(box.InsertChar(u'x'));
  EXPECT_EQ(box.GetText(), u"x");
}

TEST_F(EditboxTest, PasteStopsAtTheFirstCharacterThatDoesNotFit) {
  box.SetMaxLength(4);
  // The literal is split because a hex escape takes in every hex digit after it, and c, d, e and f
  // are hex digits. The letters a to d fill the limit of 4, and the refused e ends the paste.
  clipboard.text = "ab\x01"
                   "cdef"; // the control character is filtered, not a stop
  box.Paste();
  EXPECT_EQ(box.GetText(), u"abcd");
}

// The limit is checked against the length before the selection is removed. With 3 of 3 used, 'x'
// is refused although it would replace everything; with a limit of 4 the selection goes and 'x'
// remains alone.
TEST_F(EditboxTest, AFullBoxRefusesTypingOverASelection) {
  box.SetMaxLength(3);
  setText(u"abc");
  box.SetSelection(0, 3);
  EXPECT_FALSE(box.InsertChar(u'x'));
  EXPECT_EQ(box.GetText(), u"abc");
  box.SetMaxLength(4);
  EXPECT_TRUE(box.InsertChar(u'x'));
  EXPECT_EQ(box.GetText(), u"x");
}

TEST_F(EditboxTest, KeypadDigitsTypeTheirDigits) {
  const std::pair<std::uint8_t, char16_t> keys[] = {
      {KEY_NUMPAD0, u'0'}, {KEY_NUMPAD1, u'1'}, {KEY_NUMPAD5, u'5'}, {KEY_NUMPAD7, u'7'}, {KEY_NUMPAD9, u'9'}};
  box.SetMaxLength(10);
  std::u16string expected;
  // The character passed is 0, so the box has to derive the digit from the key code. The minus key
  // below supplies its own character instead.
  for (const auto& [key, digit] : keys) {
    press(box, key, 0, 0); // Num Lock off: the server gives no character
    expected += digit;
  }
  press(box, KEY_SUBTRACT, 0, '-');
  EXPECT_EQ(box.GetText(), expected + u"-");
}

TEST_F(EditboxTest, CyrillicMapOnANonUsLayout) {
  Editbox cyr("cyr");
  cyr.BeginFillProperties();
  cyr.Set("AllowCyrillic", "1");
  cyr.Set("MaxLength", "20");
  cyr.EndFillProperties();
  setKeyboardLayoutSetting(KeyboardLayoutSetting::Ru);
  // Key code 0 leaves the mapping to the character alone. Signs move too: # gives U+2116, @ a
  // double quote, / a full stop and ? a comma, while 1 stays.
  for (char c : std::string("qQ~#@/?1"))
    press(cyr, 0, 0, c);
  EXPECT_EQ(cyr.GetText(), u"\u0439\u0419\u0401\u2116\".,1");
  setKeyboardLayoutSetting(KeyboardLayoutSetting::Us);
  press(cyr, 0, 0, 'q');
  EXPECT_EQ(cyr.GetText().back(), u'q');
  // The setting is not part of cyr, so leaving Us in force would carry over into later tests.
  setKeyboardLayoutSetting(KeyboardLayoutSetting::Auto);

  // The table: 75 distinct keys; the letters map to the 64 letters of U+0410..U+044F, Ё and ё.
  std::u16string mapped;
  for (char16_t c = 32; c < 127; ++c)
    if (Editbox::MapToCyrillic(c) != c)
      mapped += Editbox::MapToCyrillic(c);
  EXPECT_EQ(mapped.size(), 74u) << "75 pairs, of which * maps to itself";
  EXPECT_EQ(Editbox::MapToCyrillic(u'M'), u'\u042C');
  EXPECT_EQ(Editbox::MapToCyrillic(u'`'), u'\u0451');
  EXPECT_EQ(Editbox::MapToCyrillic(u'|'), u'/');
}

TEST_F(EditboxTest, FocusSelectsAllAndTheCaretBlinks) {
  box.SetAllowCopyPaste(true);
  setText(u"abc");
  box.SetCursor(1);
  host.SetFocus(&box);
  EXPECT_EQ(box.GetCursor(), 3u);
  EXPECT_EQ(box.GetSelectionStart(), 0u);
  EXPECT_EQ(box.GetSelectionEnd(), 3u);
  EXPECT_TRUE(box.IsCaretShown());
  // Elapsed times add up over a cycle of 1.4 s, 0.7 s on and 0.7 s off.
  box.UpdateSelf(0.8f);
  EXPECT_FALSE(box.IsCaretShown()) << "off after the 0.7 s on phase";
  box.UpdateSelf(0.7f);
  EXPECT_TRUE(box.IsCaretShown()) << "1.5 s is 0.1 s into the next cycle";
  // The total of 2.15 s is 0.75 s into the second cycle, in the off phase, so the caret seen below
  // comes from the key and not from the clock.
  box.UpdateSelf(0.65f);
  press(box, KEY_RETURN);
  EXPECT_TRUE(box.IsCaretShown()) << "any key shows the caret at once";
}

TEST_F(EditboxTest, KeysScrollTheTextToKeepTheCaretInView) {
  box.SetSize(50, 20);
  box.SetMaxLength(20);
  auto keyDowns = test::countEvent(box, GUI::Widget::EventKeyDown);
  for (int i = 0; i < 10; ++i)
    press(box, 0, 0, 'a');
  // Box width minus text width minus caret width: shifting the text 60 px left puts the right side
  // of the caret, at 110, exactly on the box's edge at 50.
  EXPECT_FLOAT_EQ(box.GetScrollOffset(), 50.f - 100.f - 10.f);
  press(box, KEY_HOME);
  EXPECT_FLOAT_EQ(box.GetScrollOffset(), 0.f);
  press(box, KEY_RETURN); // no character, still reported
  EXPECT_EQ(*keyDowns, 12);
  EXPECT_EQ(box.GetText().size(), 10u);
}

TEST_F(EditboxTest, ClipboardTextFormats) {
  const std::string cp1251 = "\xC0\xE1 z"; // А б, blank, z
  // This format takes Windows-1251 bytes, here with the closing NUL counted in the size; 0xC0 and
  // 0xE1 come back as U+0410 and U+0431.
  EXPECT_TRUE(Editbox::WriteClipboard(cp1251.c_str(), cp1251.size() + 1, Editbox::kClipboardText));
  EXPECT_EQ(Editbox::GetClipboardText(), u"\u0410\u0431 z");
  EXPECT_TRUE(Editbox::CopyToClipboard(u"\u2116 1"));
  EXPECT_EQ(clipboard.text, "\xE2\x84\x96 1");
  EXPECT_FALSE(Editbox::WriteClipboard("x", 1, 2)) << "a bitmap format is refused";
  EXPECT_EQ(clipboard.text, "\xE2\x84\x96 1");
  EXPECT_TRUE(Editbox::WriteClipboard(nullptr, 0, Editbox::kClipboardUnicodeText));
  EXPECT_EQ(clipboard.text, "");

  // Text another program left: a NUL ends it, a bad byte is one U+FFFD, a character beyond
  // 16 bits is a surrogate pair, and what follows a fault still arrives.
  const std::pair<std::string, std::u16string> texts[] = {
      {std::string("ab\0cd", 5), u"ab"},
      {"a\xFF" "b", u"a\uFFFD" "b"},
      {"a\xD0" "b", u"a\uFFFD" "b"},
      {"\xE2\x84", u"\uFFFD\uFFFD"},
      {"x\xF0\x9F\x98\x80y", u"x\U0001F600y"},
      {"\xED\xA0\x80z", u"\uFFFD\uFFFD\uFFFDz"},
  };
  for (const auto& [bytes, expected] : texts) {
    clipboard.text = bytes;
    EXPECT_EQ(Editbox::GetClipboardText(), expected) << bytes;
  }
  box.SetMaxLength(20);
  clipboard.text = "ok\xF0\x9F\x98\x80!";
  box.Paste();
  EXPECT_EQ(box.GetText(), u"ok\U0001F600!") << "pasted whole, not cut short or garbled";
}

TEST_F(EditboxTest, ScriptPropertiesAndEvents) {
  box.BeginFillProperties();
  box.Set("CursorChar", "_x");
  box.Set("CursorOnTime", "0.25");
  box.Set("NormalTextColor", "80FF0000");
  box.Set("ForceIntXY", "0");
  box.EndFillProperties();
  EXPECT_EQ(box.GetCaretChar(), '_');
  // Counting starts after the fill, so the counters see just the insertion, which moves the caret
  // from 0 to 1 and changes the text once.
  auto moved = test::countEvent(box, Editbox::EventPositionChanged);
  auto changed = test::countEvent(box, GUI::Widget::EventTextChanged);
  box.InsertChar(u'a');
  box.SetCursor(1); // unchanged: nothing
  EXPECT_EQ(*moved, 1);
  EXPECT_EQ(*changed, 1);
}

TEST_F(EditboxTest, DrawingClipsToTheBoxAndRestoresTheClip) {
  box.SetAllowCopyPaste(true);
  box.SetPosition(10, 20);
  setText(u"abc");
  host.SetFocus(&box);
  // Clearing here leaves just the two changes Draw makes: narrowing the clip to the box's
  // rectangle, then setting it back to 1024 by 768.
  host.clipHistory.clear();
  box.Draw();
  ASSERT_EQ(host.clipHistory.size(), 2u);
  EXPECT_EQ(host.clipHistory[0], aRect(10, 20, 100, 20));
  EXPECT_EQ(host.clipHistory[1], aRect(0, 0, 1024, 768));

  // Without a font of its own the box draws nothing.
  Editbox bare("bare");
  host.clipHistory.clear();
  bare.Draw();
  EXPECT_TRUE(host.clipHistory.empty());
}

} // namespace

/*
 * Exercises a Memo through key presses, property lines and direct calls, and checks its text,
 * caret, selection, undo history, line layout and scrolling. The fixture's font gives each glyph
 * 10 by 20 pixels, so wrap points, page steps and scroll positions can be worked out by hand.
 * Layout is brought up to date by a caret move, an update or RebuildLayout, and several tests
 * depend on that: characters without a glyph leave the text at that moment, taking caret and
 * selection back with them.
 */
#include "gui/Memo.h"

#include "GuiTextFixture.h"
#include "gui/Scrollbar.h"
#include "platform/KeyCodes.h"

namespace {

using namespace platform;
using GUI::Memo;

class MemoTest : public test::GuiTextTest {
protected:
  // The half line in the height shows how partly visible lines are treated. The history size is
  // set here because a size of 0 means no history object at all, and tests read GetHistory()
  // without checking it.
  MemoTest() {
    memo.SetFont(&font);
    memo.SetSize(200, 90); // 4.5 lines of 20 pixels
    memo.SetHistorySize(64);
  }

  // Sends characters with key code 0, one press each, so every accepted character becomes an undo
  // step of its own.
  void type(const std::string& text) {
    for (char c : text)
      press(memo, 0, 0, c);
  }
  // The letter travels with the shortcut as in a real key press; without a history the memo types
  // it.
  void undo() { press(memo, KEY_Z, GUI::kModCtrl, 'z'); }
  void redo() { press(memo, KEY_Y, GUI::kModCtrl, 'y'); }

  Memo memo{"memo"};
};

TEST_F(MemoTest, UndoAndRedoGoStepByStepInOrder) {
  type("abc");
  std::vector<std::u16string> seen;
  for (int i = 0; i < 3; ++i) {
    undo();
    seen.push_back(memo.GetText());
  }
  // One undo and one redo too many are sent on purpose: at either end of the history they must
  // change nothing.
  undo(); // nothing left
  for (int i = 0; i < 3; ++i) {
    redo();
    seen.push_back(memo.GetText());
  }
  redo();
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"ab", u"a", u"", u"a", u"ab", u"abc"}));
  EXPECT_EQ(memo.GetText(), u"abc");
  EXPECT_EQ(memo.GetCursor(), 3u);

  // A new step forgets what could be redone.
  undo();
  type("x");
  redo();
  EXPECT_EQ(memo.GetText(), u"abx");
}

// With room for two steps, the step that typed a is dropped when c arrives. Two undos go back from
// abc to a, and the third finds nothing.
TEST_F(MemoTest, HistorySizeKeepsTheNewestSteps) {
  memo.BeginFillProperties();
  memo.Set("HistorySize", "2");
  memo.EndFillProperties();
  type("abc");
  undo();
  undo();
  undo();
  EXPECT_EQ(memo.GetText(), u"a");
  memo.SetHistorySize(0);
  EXPECT_EQ(memo.GetHistory(), nullptr);
  undo(); // without a history Ctrl+Z types its letter
  EXPECT_EQ(memo.GetText(), u"az");
}

TEST_F(MemoTest, UndoingARemovalRestoresTheTextSelectedWhenLongerThanOne) {
  memo.SetAllowCopyPaste(true);
  type("hello world");
  memo.SetSelection(6, 11);
  memo.SetCursor(11);
  press(memo, KEY_DELETE);
  EXPECT_EQ(memo.GetText(), u"hello ");
  undo();
  EXPECT_EQ(memo.GetText(), u"hello world");
  EXPECT_EQ(memo.GetSelectionStart(), 6u);
  EXPECT_EQ(memo.GetSelectionEnd(), 11u);

  // An empty selection clears the restored one; otherwise Backspace would have the whole word
  // selected instead of the single character before the caret.
  memo.SetSelection(11, 11);
  press(memo, KEY_BACK);
  EXPECT_EQ(memo.GetText(), u"hello worl");
  undo();
  EXPECT_EQ(memo.GetText(), u"hello world");
  EXPECT_FALSE(memo.HasSelection());
  EXPECT_EQ(memo.GetCursor(), 11u);
}

TEST_F(MemoTest, APasteIsOneStepOfTheCharactersThatWentIn) {
  memo.BeginFillProperties();
  memo.Set("Charset", "abc\n");
  memo.Set("AllowCopyPaste", "1");
  memo.EndFillProperties();
  type("a");
  // x is refused by the character set, ~ has no glyph in the font; the line feed is kept.
  clipboard.text = "bxc~\nab";
  press(memo, KEY_V, GUI::kModCtrl, 'v');
  // Five of the seven pasted characters go in: b, c, the line feed, a and b. They follow the typed
  // a, so the step covers positions 1 to 6, which redo selects.
  EXPECT_EQ(memo.GetText(), u"abc\nab");
  EXPECT_EQ(memo.GetHistory()->GetUndoCount(), 2u);
  undo();
  EXPECT_EQ(memo.GetText(), u"a");
  redo();
  EXPECT_EQ(memo.GetText(), u"abc\nab");
  EXPECT_EQ(memo.GetSelectionStart(), 1u) << "the pasted text comes back selected";
  EXPECT_EQ(memo.GetSelectionEnd(), 6u);
}

TEST_F(MemoTest, CharactersWithoutGlyphsAreNeverRecorded) {
  type("a~b");
  EXPECT_EQ(memo.GetText(), u"ab");
  // Only a and b count. A step recorded for the refused tilde would make one of the two undos
  // below do nothing visible and leave text behind.
  EXPECT_EQ(memo.GetHistory()->GetUndoCount(), 2u);
  undo();
  undo();
  EXPECT_EQ(memo.GetText(), u"");
  redo();
  redo();
  EXPECT_EQ(memo.GetText(), u"ab");
}

TEST_F(MemoTest, DroppingCharactersWithoutGlyphsKeepsTheSelectionInTheText) {
  memo.SetText(u"ab~~");
  memo.SetSelection(1, 4);
  memo.SetCursor(4); // lays the text out: the tildes have no glyph and go
  EXPECT_EQ(memo.GetText(), u"ab");
  EXPECT_EQ(memo.GetCursor(), 2u);
  EXPECT_EQ(memo.GetSelectionStart(), 1u);
  EXPECT_EQ(memo.GetSelectionEnd(), 2u);
  // This selection already lies past the two characters left, and the next text vanishes
  // completely at layout, so both ends must come back to 0.
  memo.SetSelection(3, 4);
  memo.SetText(u"~~~~");
  memo.Update(0.f);
  EXPECT_EQ(memo.GetText(), u"");
  EXPECT_EQ(memo.GetSelectionStart(), 0u);
  EXPECT_EQ(memo.GetSelectionEnd(), 0u);
}

TEST_F(MemoTest, SetTextEmptiesTheHistory) {
  type("abcdef");
  // The caret stood at 6 after typing and the new text has two characters, so the paste below goes
  // in at 2, the end.
  memo.SetText(u"xy");
  EXPECT_EQ(memo.GetHistory()->GetUndoCount(), 0u);
  undo();
  redo();
  EXPECT_EQ(memo.GetText(), u"xy");
  // A paste at once after the new text is one step that undoes, at the caret kept in the text.
  memo.SetAllowCopyPaste(true);
  clipboard.text = "pq";
  press(memo, KEY_V, GUI::kModCtrl, 'v');
  EXPECT_EQ(memo.GetText(), u"xypq");
  undo();
  EXPECT_EQ(memo.GetText(), u"xy");
  redo();
  EXPECT_EQ(memo.GetText(), u"xypq");
  memo.SetText(u"xy");
  // Text the font cannot show leaves at the next layout, and the history stays empty.
  memo.SetCursor(2);
  type("z");
  // The tilde goes at layout without becoming a step; an undo that put it back, or that brought
  // back the earlier z, would show in the last check.
  memo.SetText(u"q~q");
  memo.RebuildLayout();
  EXPECT_EQ(memo.GetText(), u"qq");
  undo();
  EXPECT_EQ(memo.GetText(), u"qq");
}

TEST_F(MemoTest, LayoutLinesWrapAndClosingLineFeed) {
  // Glyphs are 10 wide, so four fit in 50 pixels, and a fifth, which would make the line exactly
  // 50, already moves on.
  memo.SetSize(50, 90);
  struct Case {
    const char16_t* text;
    bool wrap;
    std::vector<std::u16string> lines;
  };
  // A wrapped line keeps its trailing blank and a broken line keeps its line feed, so the lines
  // joined together give the text again. A closing line feed opens an empty last line, while an
  // empty text has no lines.
  const Case cases[] = {
      {u"abcdefgh", true, {u"abcd", u"efgh"}},  {u"ab cdef", true, {u"ab ", u"cdef"}},
      {u"ab\n", true, {u"ab\n", u""}},          {u"abcdefgh", false, {u"abcdefgh"}},
      {u"a\n\nb", true, {u"a\n", u"\n", u"b"}}, {u"", true, {}},
  };
  for (const Case& c : cases) {
    memo.SetWordWrap(c.wrap);
    memo.SetText(c.text);
    memo.RebuildLayout();
    std::vector<std::u16string> lines;
    for (const Memo::Line& line : memo.GetLines())
      lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << a_wideToUtf8(c.text);
  }
  memo.SetText(u"ab\n");
  memo.RebuildLayout();
  EXPECT_EQ(memo.LineOf(3), 1) << "the caret can stand on the empty last line";
  EXPECT_EQ(memo.LineOf(2), 0);
  // Two lines give a height of three: the document has one spare line below the last.
  EXPECT_FLOAT_EQ(memo.GetDocumentHeight(), 3 * 20.f);
  memo.BeginFillProperties();
  memo.Set("LineSpacing", "nan");
  memo.EndFillProperties();
  EXPECT_FLOAT_EQ(memo.LineHeight(), 20.f) << "a spacing that is not a number is not taken";
}

TEST_F(MemoTest, LineKeysPageKeysAndHomeEnd) {
  memo.SetText(u"0123\n45\n6\n7\n8\n9\nab");
  memo.RebuildLayout();
  memo.SetCursor(2);
  press(memo, KEY_NEXT);
  EXPECT_EQ(memo.LineOf(memo.GetCursor()), 4) << "a page of 4.5 lines moves 4";
  EXPECT_EQ(memo.GetCursor(), 13u) << "the column is kept where the line allows";
  press(memo, KEY_PRIOR, GUI::kModShift);
  EXPECT_EQ(memo.GetCursor(), 1u) << "the column the caret had on the short line";
  EXPECT_EQ(memo.GetSelectionStart(), 1u);
  EXPECT_EQ(memo.GetSelectionEnd(), 13u);
  memo.SetCursor(3);
  press(memo, KEY_DOWN);
  EXPECT_EQ(memo.GetCursor(), 7u) << "45 has no fourth column: before its line feed";
  EXPECT_FALSE(memo.HasSelection());
  press(memo, KEY_END);
  EXPECT_EQ(memo.GetCursor(), 7u);
  press(memo, KEY_HOME);
  EXPECT_EQ(memo.GetCursor(), 5u);
  // With Ctrl, End and Home go to the ends of the text instead of the line. Up on the first line
  // then leaves the caret at 0.
  press(memo, KEY_END, GUI::kModCtrl);
  EXPECT_EQ(memo.GetCursor(), memo.GetText().size());
  press(memo, KEY_HOME, GUI::kModCtrl);
  EXPECT_EQ(memo.GetCursor(), 0u);
  press(memo, KEY_UP);
  EXPECT_EQ(memo.GetCursor(), 0u);
  press(memo, KEY_RETURN);
  EXPECT_EQ(memo.GetText().substr(0, 2), u"\n0");
}

TEST_F(MemoTest, ScrollBarsFollowTheCaretTheWheelAndCtrlArrows) {
  Memo scrolled("view");
  // The bar sits inside another widget to show that Initialize also finds it by name below a
  // direct child.
  GUI::Scrollbar vert("view_auto_vscroll");
  GUI::Widget holder("holder");
  holder.AddChild(&vert);
  scrolled.AddChild(&holder);
  scrolled.SetFont(&font);
  scrolled.SetSize(200, 90);
  scrolled.Initialize();
  EXPECT_EQ(vert.GetParent(), &scrolled) << "the bar is adopted as a direct child";
  EXPECT_FLOAT_EQ(vert.GetPageSize(), 90.f);
  scrolled.SetText(u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
  scrolled.RebuildLayout();
  EXPECT_FLOAT_EQ(vert.GetDocumentSize(), 11 * 20.f);

  scrolled.SetCursor(12); // line 6
  EXPECT_FLOAT_EQ(vert.GetPosition(), 6 * 20.f + 40.f - 90.f);
  EXPECT_FLOAT_EQ(scrolled.GetVertOffset(), vert.GetPosition());
  scrolled.SetCursor(0);
  EXPECT_FLOAT_EQ(vert.GetPosition(), 0.f);

  GUI::MouseEventArgs wheel;
  wheel.wheel = -1.f;
  scrolled.OnMouseWheel(wheel);
  EXPECT_FLOAT_EQ(vert.GetPosition(), 20.f);
  press(scrolled, KEY_UP, GUI::kModCtrl);
  EXPECT_FLOAT_EQ(vert.GetPosition(), 40.f) << "Ctrl+Up moves the view down the text";
  // Three steps of 20 from 40 are one more than needed; the bar stops at 0, and the caret has not
  // moved with the view.
  press(scrolled, KEY_DOWN, GUI::kModCtrl);
  press(scrolled, KEY_DOWN, GUI::kModCtrl);
  press(scrolled, KEY_DOWN, GUI::kModCtrl);
  EXPECT_FLOAT_EQ(vert.GetPosition(), 0.f);
  EXPECT_EQ(scrolled.GetCursor(), 0u);
  // The bar was declared after the memo and is destroyed before it, so it is detached first.
  scrolled.RemoveChild(&vert);
}

// Each Draw changes the clip twice, once to set its own and once to put back what was there. With
// a vertical bar the y range shrinks to the memo's 40 and 90, while x keeps the screen's full
// 1024.
TEST_F(MemoTest, DrawingClipsOnlyAlongTheAxesThatHaveBars) {
  memo.SetPosition(30, 40);
  memo.SetText(u"ab\ncd");
  memo.RebuildLayout();
  host.clipHistory.clear();
  memo.Draw();
  ASSERT_EQ(host.clipHistory.size(), 2u);
  EXPECT_EQ(host.clipHistory[0], aRect(0, 0, 1024, 768)) << "no bars: the whole screen";

  Memo scrolled("view");
  GUI::Scrollbar vert("view_auto_vscroll");
  scrolled.AddChild(&vert);
  scrolled.SetFont(&font);
  scrolled.SetRect(aRect(30, 40, 200, 90));
  scrolled.Initialize();
  // Cleared again so that the two entries checked below come from this Draw alone.
  host.clipHistory.clear();
  scrolled.Draw();
  ASSERT_EQ(host.clipHistory.size(), 2u);
  EXPECT_EQ(host.clipHistory[0], aRect(0, 40, 1024, 90));
  EXPECT_EQ(host.clipHistory[1], aRect(0, 0, 1024, 768));
  scrolled.RemoveChild(&vert);
}

} // namespace

// The second archive terminal on a small room of its own files: Solve offered from the start,
// a keyword marked in every group, the result with its link and room task, the link's fresh
// press, CONTINUE_BTN, Solve with one group, several or none, the failures, and the record.
#include "game/SpyGame/Rooms/Puzzles/CSFRegisterComputer2.h"

#include "TerminalRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

// Generates a terminal room with four edit boxes and keyword groups, types into it and follows the
// answer. A search that meets the rule freezes the boxes and shows the link, the link opens the
// article with CONTINUE_BTN, and that button solves the room; a failed search answers with a
// message instead. Each test passes its search rule, and where needed its own groups, through
// build(). Results are read from item visibility, box text, the solve flag and the dialog's text
// key.
test::PuzzleFiles RegisterFiles(const std::string& texts) {
  using test::TerminalTextObject;
  test::PuzzleFiles files;
  files.className = "CSFRegisterComputer2";
  files.roomIni = "RoomSize=600 450\n";
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@search {X=420, Y=100, Width=60, Height=20}\n"
                  "@continue {X=420, Y=300, Width=60, Height=20}\n@link {X=100, Y=300, Width=120, Height=20}\n"
                  "@article {X=50, Y=50, Width=400, Height=300}\n@marker {X=0, Y=0, Width=2, Height=2}\n";
  files.items = "[BACKGROUND]\nObject=background\n[SEARCH_BTN]\nObject=search\n"
                "[CONTINUE_BTN]\nObject=continue\nVisible=0\n[HYPERLINK]\nObject=link\nVisible=0\n"
                "[ARTICLE]\nObject=article\nVisible=0\n[WINPUZZLE]\nObject=marker\nVisible=0\n"
                "[PROMT]\nObject=promt\n[RESULT_TEXT]\nObject=result\n";
  // The boxes stand 40 apart, from y = 60 for the first to y = 180 for the fourth, which keeps
  // them clear of the prompt at 20 and the result at 240.
  for (int box = 1; box <= 4; ++box) {
    files.objects += TerminalTextObject(a_format("edit%d", box), 100, 20 + 40 * box, 300, 20);
    files.items += a_format("[EDIT%d]\nObject=edit%d\n", box, box);
  }
  files.objects += TerminalTextObject("promt", 100, 20) +
                   TerminalTextObject("result", 100, 240, 400, 40);
  // The caller's groups come first and must end with a line break, as the fixed texts are appended
  // directly. An empty string gives a room without groups that still has its messages.
  files.texts = texts + "TEXT_RESULT = \"Delivery note 14\"\nMSG_MANYARTICLES = \"Many\"\n"
                        "MSG_SEARCH_FAILD = \"Nothing\"\nMSG_WIN = \"Found it\"\n";
  return files;
}

// Both groups list "parcel".
const std::string kSharedKeyword = "KEYS1 = \"parcel, courier\"\nKEYS2 = \"parcel dock\"\n";

class CSFRegisterComputer2Test : public test::TerminalRoomFixture {
protected:
  // The name picks the folder as well as the room, so a test that builds several rooms passes a
  // different name for each.
  CSFRegisterComputer2& build(const std::string& search, const std::string& texts = kSharedKeyword,
                              const std::string& name = "Register") {
    writePuzzle(name, RegisterFiles(texts));
    dir.write(std::string(kCase) + "/" + name + "/room_ext.ini", "[SEARCH]\n" + search);
    return play<CSFRegisterComputer2>({name});
  }
  bool visible(CRoomBase& room, const char* name) {
    // An absent item reads as not visible, where a direct call on it would crash the test.
    const CSpyItem* item = room.GetItemManager().FindItem(name);
    return item && item->IsVisible();
  }
  void search(CSFRegisterComputer2& room, const std::string& words) {
    // The click comes first because it makes EDIT1 the box that takes the typing; Return then
    // starts the search, so SEARCH_BTN need not be clicked.
    click(room, "EDIT1");
    type(room, words);
    pressReturn(room);
  }
  std::string message() {
    // The key is read only while the dialog is up; an empty string means no message is showing.
    return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : "";
  }
  std::string firstBox(CSFRegisterComputer2& room) { return room.GetEditBoxes().GetBoxes().front().GetText(); }
};

TEST_F(CSFRegisterComputer2Test, OneTypedKeywordCompletesEveryGroupThatListsIt) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("CSFRegisterComputer2"));
  CSFRegisterComputer2& room = build("gname=KEYS\nmustbeall=1\n");
  EXPECT_EQ(room.GetClassName(), "CSFRegisterComputer2");
  EXPECT_TRUE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed)) << "offered from the start";
  EXPECT_FALSE(room.IsFirstEnter());
  EXPECT_FALSE(room.HasHints());

  // The single "Parcel" serves both groups: with "courier" it completes KEYS1 and with "DOCK" it
  // completes KEYS2, which meets mustbeall=1. Letter case, word order and the comma or blank
  // between listed keywords make no difference.
  search(room, "courier DOCK Parcel");
  EXPECT_FALSE(room.IsBoxesActive());
  EXPECT_EQ(shown(room.GetItem("RESULT_TEXT")), "Delivery note 14");
  EXPECT_TRUE(visible(room, "HYPERLINK"));
  EXPECT_TRUE(room.GetItem("SEARCH_BTN")->IsDisabled());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_EQ(personage().GetRoomInfoConst("Register")->roomTask, "ROOM_TASK_2");
  type(room, "x");
  EXPECT_EQ(firstBox(room), "courier DOCK Parcel") << "frozen boxes";
  EXPECT_TRUE(complaints().empty()) << complaints().front();
}

TEST_F(CSFRegisterComputer2Test, KeywordsTypedFasterThanTheFramesFindTheNote) {
  int n = 0;
  for (const test::TypingPace pace : kPaces) {
    SCOPED_TRACE(test::paceName(pace));
    // Each pace gets a new room under its own number, so text left by one cannot help the next.
    CSFRegisterComputer2& room = build("gname=KEYS\nmustbeall=1\n", kSharedKeyword, "Register" + std::to_string(n++));
    click(room, "EDIT1");
    // The line break at the end acts as Return and starts the search.
    typeText(room, "courier DOCK Parcel\n", pace);
    EXPECT_EQ(firstBox(room), "courier DOCK Parcel");
    EXPECT_EQ(shown(room.GetItem("RESULT_TEXT")), "Delivery note 14");
  }
}

TEST_F(CSFRegisterComputer2Test, FailuresShowTheirMessagesAndEmptyTheBoxesOnlyWhenNothingWasCompleted) {
  CSFRegisterComputer2& room = build("gname=KEYS\nmustbeall=1\n");
  // "parcel" is in both groups but completes neither, and "ledger" is in none. With no group
  // complete the search fails and the box is emptied.
  search(room, "parcel ledger");
  EXPECT_EQ(message(), "MSG_SEARCH_FAILD");
  EXPECT_EQ(firstBox(room), "");
  search(room, "courier");
  EXPECT_EQ(message(), "MSG_SEARCH_FAILD") << "no group complete";
  // This completes KEYS2 while KEYS1 still lacks "courier", so one group of the two needed is
  // found and the text stays. The "courier" of the search before does not carry over, or both
  // groups would be complete here.
  search(room, "dock parcel");
  EXPECT_EQ(message(), "MSG_MANYARTICLES") << "the second group complete";
  EXPECT_EQ(firstBox(room), "dock parcel");
  EXPECT_TRUE(room.IsBoxesActive());
  EXPECT_FALSE(visible(room, "HYPERLINK"));
}

TEST_F(CSFRegisterComputer2Test, TheLinkNeedsAFreshPressThenContinueCompletesAndTheRoomGoesDeaf) {
  // With mustbeanycount=1 one complete group is enough, so "parcel dock" succeeds through KEYS2
  // alone.
  CSFRegisterComputer2& room = build("gname=KEYS\nmustbeanycount=1\n");
  search(room, "parcel dock");
  ASSERT_TRUE(visible(room, "HYPERLINK"));

  // The button held down from before the link was under the pointer: no press on it.
  const auto link = room.GetItem("HYPERLINK")->GetObjectRect();
  source.setButton(0, true);
  frame(room, 0.f);
  input->setMousePos(link.x + link.width / 2, link.y + link.height / 2);
  frame(room, 0.f);
  frame(room, 0.f);
  // The release over the link is the last chance for a false press; neither it nor the two held
  // frames may open the article.
  source.setButton(0, false);
  frame(room, 0.f);
  EXPECT_TRUE(visible(room, "HYPERLINK"));
  EXPECT_FALSE(visible(room, "ARTICLE"));

  click(room, "HYPERLINK");
  EXPECT_TRUE(visible(room, "ARTICLE"));
  EXPECT_TRUE(visible(room, "CONTINUE_BTN"));
  for (const char* gone : {"HYPERLINK", "PROMT", "EDIT1", "EDIT4", "RESULT_TEXT", "SEARCH_BTN"})
    EXPECT_FALSE(visible(room, gone)) << gone;

  click(room, "CONTINUE_BTN");
  EXPECT_EQ(message(), "MSG_WIN");
  EXPECT_TRUE(room.IsSolved());
  EXPECT_TRUE(visible(room, "WINPUZZLE"));
  EXPECT_FALSE(visible(room, "CONTINUE_BTN"));
  // Opening the article hid the link, so it is shown again by hand; otherwise the click would have
  // nothing to hit and the check would prove nothing.
  room.GetItem("HYPERLINK")->SetVisible(true);
  click(room, "HYPERLINK");
  EXPECT_TRUE(visible(room, "HYPERLINK")) << "a solved room takes no clicks";
}

TEST_F(CSFRegisterComputer2Test, SolveSearchesTheFirstGroupAloneAndShowsTheResultEvenWhenThatFails) {
  struct Case {
    const char* name;
    std::string search;
    std::string texts;
    const char* firstBox;
    bool found;
  };
  // Solve puts the text of KEYS1 in the first box and searches with it. In the second row KEYS2
  // also needs "dock", so the search fails and the boxes stay active, yet the result and link
  // appear. In the third row there is no group left to complete, so even an empty box counts as
  // found.
  const Case cases[] = {
      {"one group enough", "gname=KEYS\nmustbeanycount=1\n", kSharedKeyword, "parcel, courier", true},
      {"two groups needed", "gname=KEYS\nmustbeall=1\n", "KEYS1 = \"parcel, courier\"\nKEYS2 = \"dock\"\n",
       "parcel, courier", false},
      {"no groups: an empty box", "gname=KEYS\nmustbeall=1\n", "", "", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSFRegisterComputer2& room = build(c.search, c.texts, "Register" + std::to_string(n++));
    room.Solve();
    EXPECT_EQ(firstBox(room), c.firstBox);
    EXPECT_EQ(!room.IsBoxesActive(), c.found);
    EXPECT_EQ(shown(room.GetItem("RESULT_TEXT")), "Delivery note 14");
    EXPECT_TRUE(visible(room, "HYPERLINK"));
    EXPECT_TRUE(room.GetItem("SEARCH_BTN")->IsDisabled());
    EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
    room.Leave();
  }
}

TEST_F(CSFRegisterComputer2Test, TheRecordRoundTripsAndACutOneChangesNothing) {
  CSFRegisterComputer2& kept = build("gname=KEYS\nmustbeall=1\n");
  // This completes one group of two, so the record is taken partway, with the boxes active and
  // their text kept.
  search(kept, "dock parcel");
  settleBoxes(kept.GetEditBoxes());
  ExpectRoundTrip(kept, {"Register"});
  ExpectCutLoadsFail(kept, {"Register"});

  // The second room covers the other end, a solved one. The steps keep this order because each
  // click needs the item that the step before it shows.
  CSFRegisterComputer2& solved = build("gname=KEYS\nmustbeall=1\n", kSharedKeyword, "RegisterB");
  solved.Solve();
  click(solved, "HYPERLINK");
  click(solved, "CONTINUE_BTN");
  ASSERT_TRUE(solved.IsSolved());
  settleBoxes(solved.GetEditBoxes());
  ExpectRoundTrip(solved, {"RegisterB"});
  ExpectCutLoadsFail(solved, {"RegisterB"});
}

} // namespace

// The first archive terminal on a small room of its own files: the solve signal, the search
// over four boxes with its failures, the follow-up of investigations 2, 3 and 5 and of one
// without any, the index animations' clicks, CONTINUE_BTN, Solve, the record, and a room
// that lacks the result item.
#include "game/SpyGame/Rooms/Puzzles/CSFRegisterComputer.h"

#include "TerminalRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

// The choices that differ between the rooms built here. The investigation and the search rule end
// up in room_ext.ini through build(), while resultText decides in IndexFiles whether the room has
// a RESULT_TEXT item. The defaults give investigation 2 with the result item.
struct IndexOptions {
  int investigation = 2;
  // These lines become the body of the [SEARCH] section. With this default one complete group is
  // enough: "red car" completes KEYS1 and finds the card although nothing of KEYS2 was typed.
  std::string search = "gname=KEYS\nmustbeall=0\nmustbeanycount=1\n";
  bool resultText = true;
};

// Builds the room as text, piece by piece: layouts and text objects give the areas, items bind the
// room's names to them, and texts hold the keyword groups and message keys. room_ext.ini is not
// part of it; build() writes that file separately.
test::PuzzleFiles IndexFiles(const IndexOptions& options) {
  using test::TerminalTextObject;
  test::PuzzleFiles files;
  files.className = "CSFRegisterComputer";
  files.roomIni = "RoomSize=600 450\n";
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@search {X=420, Y=100, Width=60, Height=20}\n"
                  "@continue {X=420, Y=300, Width=60, Height=20}\n@index_in {X=20, Y=380, Width=40, Height=40}\n"
                  "@v2d5 {X=80, Y=380, Width=40, Height=40}\n";
  // CONTINUE_BTN and #H_INDEX_IN start hidden, so a test that sees #H_INDEX_IN knows the room
  // showed it, and a test that clicks CONTINUE_BTN has to show it first.
  std::string items = "[BACKGROUND]\nObject=background\n[SEARCH_BTN]\nObject=search\n"
                      "[CONTINUE_BTN]\nObject=continue\nVisible=0\n[#H_INDEX_IN]\nObject=index_in\nVisible=0\n"
                      "[#H_V2D5_IN]\nObject=v2d5\n";
  // Signals and markers: small hidden areas in the corner.
  int x = 500;
  // The room and the tests talk through the visibility of these items. Twelve names at steps of 4
  // pixels run from x = 500 to 544, so the 2-pixel areas neither overlap nor leave the 600-pixel
  // room.
  for (const char* name : {"SOLVE_BTN", "WINPUZZLE", "#H_INDEX_OUT", "INPUT_INV2", "INPUT_INV3", "INPUT_INV5",
                           "SEARCH_INV2", "SEARCH_INV3", "SEARCH_INV5", "SHOW_TASK_CD_YELLOW", "#H_V1D3_IN",
                           "PLUG_FOR_TALIAMSG"}) {
    // The object name comes from the x position, which differs on each pass, so WINPUZZLE, the
    // second name, gets "sig504" and no two items share an object.
    const std::string object = "sig" + std::to_string(x);
    files.layouts += a_format("@%s {X=%d, Y=440, Width=2, Height=2}\n", object.c_str(), x);
    items += "[" + std::string(name) + "]\nObject=" + object + "\nVisible=0\n";
    x += 4;
  }
  // Four boxes at y = 60, 100, 140 and 180. Their number fixes the number of bars the tests expect
  // from boxTexts().
  for (int box = 1; box <= 4; ++box) {
    files.objects += TerminalTextObject(a_format("edit%d", box), 100, 20 + 40 * box, 300, 20);
    items += a_format("[EDIT%d]\nObject=edit%d\n", box, box);
  }
  files.objects += TerminalTextObject("promt", 100, 20) + TerminalTextObject("title", 100, 0);
  items += "[PROMT]\nObject=promt\n[TITLE_TEXT]\nObject=title\n";
  // Leaving out both the object and the item keeps the files consistent, so the missing item is
  // the one thing the room can complain about.
  if (options.resultText) {
    files.objects += TerminalTextObject("result", 100, 240, 400, 40);
    items += "[RESULT_TEXT]\nObject=result\n";
  }
  files.items = items;
  // The group name in the search rule plus a number gives the text key: gname=KEYS reads KEYS1 and
  // KEYS2, which makes two groups. The comma in "red, car" separates two keywords; a player may
  // type them with a space or in different boxes.
  files.texts = "KEYS1 = \"red, car\"\nKEYS2 = \"blue house\"\nTITLE_INV2_TEXT = \"Couriers\"\n"
                "TITLE_INV3_TEXT = \"Discs\"\nTITLE_INV5_TEXT = \"Faxes\"\nTEXT_INV2_RESULT = \"Grimshaw\"\n"
                "TEXT_INV3_RESULT = \"Disc five\"\nTEXT_INV5_RESULT = \"Fax\"\nMSG_INV2_MANYARTICLES = \"Many\"\n"
                "MSG_INV2_SEARCH_FAILD = \"Nothing\"\nMSG_INV2_GRIMSHAW = \"Grimshaw!\"\n"
                "MSG_INV2_INPUT_V1D3 = \"Next\"\nMSG_INV3_FINDDISK5 = \"Disc\"\nMSG_INV5_FINDDISK = \"Disk\"\n"
                "MSG_INV5_FAXFORMAREN = \"Fax for Maren\"\n";
  return files;
}

// Adds to the terminal fixture what this room needs: a window with a Back panel, the extra
// settings file, and helpers that reduce items, boxes and messages to values that are easy to
// compare.
class CSFRegisterComputerTest : public test::TerminalRoomFixture {
protected:
  void SetUp() override {
    TerminalRoomFixture::SetUp();
    // Gives the room a BackBtnPanel to hide; the test of investigation 3 checks that the panel
    // goes away together with the permission to go back.
    gui->load(dir.write("gui/back.agui", "window BackPanel\n{\n  AreaRect 0 700 179 60\n"
                                         "  widget BackBtnPanel\n  {\n    AreaRect 10 10 100 40\n  }\n}\n"));
  }
  // Both the puzzle files and room_ext.ini have to be on disk before play() loads the room. A test
  // that builds several rooms passes a new name for each, so that each has a folder of its own.
  CSFRegisterComputer& build(const IndexOptions& options = {}, const std::string& name = "Index") {
    writePuzzle(name, IndexFiles(options));
    dir.write(std::string(kCase) + "/" + name + "/room_ext.ini",
              a_format("[SETUP]\ninv=%d\n[SEARCH]\n", options.investigation) + options.search);
    return play<CSFRegisterComputer>({name});
  }
  // False means hidden or not there at all, so a check for false does not show that the item
  // exists.
  bool visible(CRoomBase& room, const char* name) {
    const CSpyItem* item = room.GetItemManager().FindItem(name);
    return item && item->IsVisible();
  }
  // A bar follows each box, the last one included: four empty boxes give "||||", and "Car" and
  // "RED" in the first two give "Car|RED|||".
  std::string boxTexts(CSFRegisterComputer& room) {
    std::string out;
    for (const cEditBox& box : room.GetEditBoxes().GetBoxes())
      out += box.GetText() + "|";
    return out;
  }
  // Words typed into the first box and the next ones by Tab, then Return.
  void search(CSFRegisterComputer& room, const std::vector<std::string>& perBox) {
    // The click gives the first box the focus. It is needed again after a failed search, which
    // leaves no box focused.
    click(room, "EDIT1");
    for (std::size_t box = 0; box < perBox.size(); ++box) {
      if (box > 0)
        pressTab(room);
      type(room, perBox[box]);
    }
    pressReturn(room);
  }
  // Gives the key of the open message rather than its text, and an empty string when none is
  // shown, so one comparison checks both whether a message is up and which one.
  std::string message() {
    return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : "";
  }
  // The message slid in and closed, then a frame of the room.
  void closeMessage(CRoomBase& room) {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
    // A frame of zero length lets the room notice that the message is gone without moving any
    // timer. That same frame may already open the next message, as it does after the first one of
    // investigation 2.
    frame(room, 0.f);
  }
};

TEST_F(CSFRegisterComputerTest, SolveIsOfferedOnlyOnceTheSignalShowsAndTheIndexAnimationShowsOnFirstEnter) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("CSFRegisterComputer"));
  CSFRegisterComputer& room = build();
  EXPECT_EQ(room.GetClassName(), "CSFRegisterComputer");
  EXPECT_EQ(room.GetInvestigationNumber(), 2);
  EXPECT_EQ(room.GetSearchRule().groups.size(), 2u);
  EXPECT_FALSE(room.HasHints());
  EXPECT_TRUE(visible(room, "#H_INDEX_IN"));
  EXPECT_FALSE(room.IsFirstEnter());
  frame(room, 0.f);
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // Hidden by hand first, so that finding the panel visible below shows that the room itself
  // brought it back.
  widget("SolveBtnPanel")->SetVisible(false);
  // SOLVE_BTN is used as a signal: the next frame allows solving, shows the panel and hides the
  // item again.
  room.GetItem("SOLVE_BTN")->SetVisible(true);
  frame(room, 0.f);
  EXPECT_TRUE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_TRUE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(visible(room, "SOLVE_BTN"));
  // The streamed front() is evaluated only when the check fails, that is, when the list has an
  // entry, so an empty list is no problem here.
  EXPECT_TRUE(complaints().empty()) << complaints().front();

  IndexOptions fifth;
  fifth.investigation = 5;
  CSFRegisterComputer& other = build(fifth, "Index5");
  EXPECT_FALSE(visible(other, "#H_INDEX_IN")) << "investigation 5 enters without it";
}

TEST_F(CSFRegisterComputerTest, FailedSearchesEmptyTheBoxesOrKeepTheWordsWithTheManyArticlesMessage) {
  struct Case {
    const char* name;
    std::string search;
    std::vector<std::string> typed;
    const char* message;
    const char* boxesAfter;
  };
  // The outcome depends on whether a group was completed. Under mustbeall=1, red, car and blue
  // complete KEYS1 but leave KEYS2 without "house": one group of two, so the message is
  // MANYARTICLES and the words stay. "red" alone completes nothing, so the boxes are emptied. In
  // the first case "green" belongs to no group and spoils the search although KEYS1 is complete.
  const Case cases[] = {
      {"a non-keyword, though red car completes a group", "gname=KEYS\nmustbeanycount=1\n", {"red car", "green"},
       "MSG_INV2_SEARCH_FAILD", "||||"},
      {"half a group", "gname=KEYS\nmustbeanycount=1\n", {"red"}, "MSG_INV2_SEARCH_FAILD", "||||"},
      {"one group of all", "gname=KEYS\nmustbeall=1\n", {"red", "car", "blue"}, "MSG_INV2_MANYARTICLES",
       "red|car|blue||"},
      // The leading run of complete groups is 0: nothing counts as completed.
      {"the second group alone, the first required", "gname=KEYS\nmustbefirstcount=1\n", {"blue house"},
       "MSG_INV2_SEARCH_FAILD", "||||"},
      {"no SEARCH keys at all", "", {"red car"}, "MSG_INV2_SEARCH_FAILD", "||||"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IndexOptions options;
    options.search = c.search;
    // The counter gives each case its own room folder, Index0 to Index4, with its own search rule.
    CSFRegisterComputer& room = build(options, "Index" + std::to_string(n++));
    search(room, c.typed);
    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(boxTexts(room), c.boxesAfter);
    EXPECT_TRUE(room.IsBoxesActive());
    // Holds for the MANYARTICLES case too: the flag is cleared once the message has been chosen,
    // so it cannot colour the next search.
    EXPECT_FALSE(room.IsManyArticles()) << "the message used it up";
    if (std::string(c.boxesAfter) == "||||") {
      EXPECT_EQ(room.GetEditBoxes().GetFocused(), nullptr) << "no box has the focus";
    }
    EXPECT_FALSE(visible(room, "SEARCH_INV2"));
    // The dialogs belong to the fixture and outlive the room, so the message is closed and the
    // room left before the next case builds its own.
    closeMessage(room);
    room.Leave();
  }
}

// After a search that found nothing the boxes are empty: the words typed next are searched
// alone and find the card. After one that found too many the words stay, and the word still
// wanted, typed into a free box, finds it.
TEST_F(CSFRegisterComputerTest, TheSearchAfterAFailedOneFindsTheCardOfTheWordsThenTyped) {
  CSFRegisterComputer& emptied = build({}, "IndexEmptied");
  search(emptied, {"red", "green"});
  ASSERT_EQ(message(), "MSG_INV2_SEARCH_FAILD");
  closeMessage(emptied);
  // The reversed order still completes KEYS1, and "||||" after the words shows that neither "red"
  // nor "green" of the failed search remained.
  search(emptied, {"car red"});
  EXPECT_EQ(boxTexts(emptied), "car red||||");
  EXPECT_EQ(message(), "MSG_INV2_GRIMSHAW");
  closeMessage(emptied);

  IndexOptions all;
  all.search = "gname=KEYS\nmustbeall=1\n";
  CSFRegisterComputer& kept = build(all, "IndexKept");
  search(kept, {"red", "car", "blue"});
  ASSERT_EQ(message(), "MSG_INV2_MANYARTICLES");
  closeMessage(kept);
  // The first three boxes still hold red, car and blue, so the missing word goes into the fourth.
  // "house" completes KEYS2, and with both groups complete mustbeall=1 is met.
  click(kept, "EDIT4");
  type(kept, "house");
  pressReturn(kept);
  EXPECT_EQ(boxTexts(kept), "red|car|blue|house|");
  EXPECT_EQ(message(), "MSG_INV2_GRIMSHAW");
}

TEST_F(CSFRegisterComputerTest, Investigation2FindsGrimshawThenClearsTheScreenAfterEachMessage) {
  CSFRegisterComputer& room = build();
  // INPUT_INV2 is a signal like SOLVE_BTN: one frame turns it into the title of investigation 2
  // and hides it again.
  room.GetItem("INPUT_INV2")->SetVisible(true);
  frame(room, 0.f);
  EXPECT_EQ(shown(room.GetItem("TITLE_TEXT")), "Couriers");
  EXPECT_FALSE(visible(room, "INPUT_INV2"));

  // Neither the case of the letters nor the split over two boxes matters: Car and RED complete
  // "red, car".
  search(room, {"Car", "RED"});
  EXPECT_EQ(message(), "MSG_INV2_GRIMSHAW");
  EXPECT_EQ(shown(room.GetItem("RESULT_TEXT")), "Grimshaw");
  EXPECT_TRUE(visible(room, "SEARCH_INV2"));
  EXPECT_FALSE(room.IsBoxesActive());
  EXPECT_TRUE(room.GetItem("SEARCH_BTN")->IsDisabled());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // A found card freezes the boxes, so this key must not reach the second one, which had the focus
  // last.
  type(room, "x");
  EXPECT_EQ(boxTexts(room), "Car|RED|||") << "frozen boxes";

  frame(room, 0.f);
  EXPECT_TRUE(visible(room, "PROMT")) << "the screen stays while the message is open";
  // The frame inside closeMessage clears the screen, opens the second message and shows
  // PLUG_FOR_TALIAMSG, all in one step.
  closeMessage(room);
  EXPECT_FALSE(visible(room, "PROMT")) << "cleared on the first frame after it";
  EXPECT_FALSE(visible(room, "EDIT1"));
  EXPECT_FALSE(visible(room, "RESULT_TEXT"));
  EXPECT_FALSE(visible(room, "SEARCH_BTN"));
  EXPECT_FALSE(visible(room, "SEARCH_INV2"));
  EXPECT_EQ(message(), "MSG_INV2_INPUT_V1D3");
  EXPECT_TRUE(visible(room, "PLUG_FOR_TALIAMSG"));
  // #H_INDEX_OUT waits for the second message to close: a frame while it is open leaves the item
  // hidden.
  frame(room, 0.f);
  EXPECT_FALSE(visible(room, "#H_INDEX_OUT"));
  closeMessage(room);
  EXPECT_TRUE(visible(room, "#H_INDEX_OUT"));
  EXPECT_FALSE(visible(room, "PLUG_FOR_TALIAMSG"));

  room.GetItem("CONTINUE_BTN")->SetVisible(true);
  click(room, "CONTINUE_BTN");
  EXPECT_TRUE(room.IsSolved());
  EXPECT_TRUE(visible(room, "WINPUZZLE"));
  EXPECT_FALSE(visible(room, "CONTINUE_BTN"));
}

// Keywords over two boxes typed faster than the frames come, Tab and Return among them: whole
// in one frame, or a key a frame with no key held across frames.
TEST_F(CSFRegisterComputerTest, KeywordsTypedFasterThanTheFramesFindTheCard) {
  int n = 0;
  for (const test::TypingPace pace : kPaces) {
    SCOPED_TRACE(test::paceName(pace));
    CSFRegisterComputer& room = build({}, "Index" + std::to_string(n++));
    room.GetItem("INPUT_INV2")->SetVisible(true);
    frame(room, 0.f);
    click(room, "EDIT1");
    // The backspace turns "Carr" into "Car", the tab moves on to EDIT2 and the line feed starts
    // the search. If a key were lost or handled out of order, the box texts or the message would
    // differ.
    typeText(room, "Carr\b\tRED\n", pace);
    EXPECT_EQ(boxTexts(room), "Car|RED|||");
    EXPECT_EQ(message(), "MSG_INV2_GRIMSHAW");
    EXPECT_EQ(shown(room.GetItem("RESULT_TEXT")), "Grimshaw");
    closeMessage(room);
  }
}

TEST_F(CSFRegisterComputerTest, Investigations3And5ShowTheirOwnResultsAndFollowUps) {
  IndexOptions third;
  third.investigation = 3;
  CSFRegisterComputer& disc = build(third, "Index3");
  disc.GetItem("INPUT_INV3")->SetVisible(true);
  frame(disc, 0.f);
  EXPECT_EQ(shown(disc.GetItem("TITLE_TEXT")), "Discs");
  // Asserted before the search, so that the hidden panel afterwards is the work of the find and
  // not its starting state.
  ASSERT_TRUE(widget("BackBtnPanel")->IsVisible());
  search(disc, {"red car"});
  EXPECT_EQ(message(), "MSG_INV3_FINDDISK5");
  EXPECT_EQ(shown(disc.GetItem("RESULT_TEXT")), "Disc five");
  EXPECT_TRUE(visible(disc, "SEARCH_INV3"));
  EXPECT_TRUE(visible(disc, "SHOW_TASK_CD_YELLOW"));
  EXPECT_FALSE(disc.GetPropertys()->Get(CRoomPropertys::kBackAllowed));
  EXPECT_FALSE(widget("BackBtnPanel")->IsVisible());
  closeMessage(disc);
  EXPECT_TRUE(visible(disc, "PROMT")) << "investigation 3 keeps its screen";
  disc.Leave();

  IndexOptions fifth;
  // No INPUT_INV5 signal is given here: the search does not depend on the title having been shown.
  fifth.investigation = 5;
  CSFRegisterComputer& fax = build(fifth, "Index5");
  search(fax, {"red car"});
  EXPECT_EQ(message(), "MSG_INV5_FINDDISK");
  EXPECT_EQ(shown(fax.GetItem("RESULT_TEXT")), "Fax");
  // Unlike investigation 2, no second message comes in between: one frame after the first, the
  // screen is cleared and #H_INDEX_OUT shows. The second message waits for CONTINUE_BTN.
  closeMessage(fax);
  EXPECT_FALSE(visible(fax, "SEARCH_INV5"));
  EXPECT_TRUE(visible(fax, "#H_INDEX_OUT"));
  EXPECT_FALSE(visible(fax, "PROMT"));
  fax.GetItem("CONTINUE_BTN")->SetVisible(true);
  click(fax, "CONTINUE_BTN");
  EXPECT_EQ(message(), "MSG_INV5_FAXFORMAREN");
  EXPECT_TRUE(fax.IsSolved());
}

TEST_F(CSFRegisterComputerTest, AnotherInvestigationSearchesAndCompletesWithoutAnyFollowUp) {
  IndexOptions seventh;
  seventh.investigation = 7;
  CSFRegisterComputer& room = build(seventh);
  EXPECT_TRUE(visible(room, "#H_INDEX_IN"));
  // Set before the search, so several frames pass over it. It is still visible at the end because
  // only investigation 2 would take it.
  room.GetItem("INPUT_INV2")->SetVisible(true);
  search(room, {"red car"});
  EXPECT_FALSE(room.IsBoxesActive());
  EXPECT_EQ(shown(room.GetItem("RESULT_TEXT")), "");
  EXPECT_EQ(shown(room.GetItem("TITLE_TEXT")), "");
  EXPECT_EQ(message(), "");
  // A full second gives any delayed follow-up time to appear before the screen is checked.
  run(room, 1.f);
  EXPECT_TRUE(visible(room, "PROMT"));
  EXPECT_TRUE(visible(room, "INPUT_INV2")) << "no investigation reads the signals";
  room.GetItem("CONTINUE_BTN")->SetVisible(true);
  click(room, "CONTINUE_BTN");
  EXPECT_TRUE(visible(room, "WINPUZZLE"));
}

TEST_F(CSFRegisterComputerTest, TheIndexAnimationsPlayOnAPressAndAClickOnASolvedRoomDoesNothing) {
  CSFRegisterComputer& room = build();
  CSpyItem* indexIn = room.GetItem("#H_INDEX_IN");
  // The stars are switched on by hand so that the press has something to switch off; their absence
  // afterwards shows that the room handled the click.
  indexIn->SetMagicStars(true);
  click(room, indexIn);
  EXPECT_TRUE(room.IsIndexInPlayed());
  EXPECT_FALSE(indexIn->IsMagicStarsShown());
  CSpyItem* v2d5 = room.GetItem("#H_V2D5_IN");
  v2d5->SetMagicStars(true);
  click(room, v2d5);
  EXPECT_FALSE(v2d5->IsMagicStarsShown());

  // Solve writes each group's text into a box as the file has it, comma included, and then freezes
  // the screen as a successful search does.
  room.Solve();
  EXPECT_EQ(boxTexts(room), "red, car|blue house|||") << "box k holds group k";
  EXPECT_EQ(shown(room.GetItem("RESULT_TEXT")), "Grimshaw");
  EXPECT_TRUE(room.GetItem("SEARCH_BTN")->IsDisabled());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // Closed twice because investigation 2 has two messages after a find; both are out of the way
  // before CONTINUE_BTN is clicked.
  closeMessage(room);
  closeMessage(room);
  room.GetItem("CONTINUE_BTN")->SetVisible(true);
  click(room, "CONTINUE_BTN");
  ASSERT_TRUE(room.IsSolved());
  v2d5->SetMagicStars(true);
  click(room, v2d5);
  EXPECT_TRUE(v2d5->IsMagicStarsShown()) << "a solved room takes no clicks";
}

TEST_F(CSFRegisterComputerTest, WithoutTheResultItemTheLookupLogsAndTheSearchGoesOn) {
  IndexOptions options;
  options.resultText = false;
  CSFRegisterComputer& room = build(options);
  // Building the room already looks the item up and logs its absence. The same count is checked
  // again at the end, which shows that a search does not repeat the complaint.
  EXPECT_EQ(complaintsAbout({"RESULT_TEXT"}).size(), 1u);
  search(room, {"red car"});
  EXPECT_FALSE(room.IsBoxesActive());
  EXPECT_EQ(message(), "MSG_INV2_GRIMSHAW");
  closeMessage(room);
  EXPECT_FALSE(visible(room, "PROMT"));
  EXPECT_EQ(complaintsAbout({"RESULT_TEXT"}).size(), 1u) << "logged once, at set-up";
}

TEST_F(CSFRegisterComputerTest, TheRecordRoundTripsAndACutOneChangesNothing) {
  // A failure that completed a group: the words kept, the boxes still taking keys.
  IndexOptions all;
  all.search = "gname=KEYS\nmustbeall=1\n";
  CSFRegisterComputer& kept = build(all);
  // "red car" completes KEYS1 and "blue" half of KEYS2, so the record is taken with two filled
  // boxes that still accept keys.
  search(kept, {"red car", "blue"});
  closeMessage(kept);
  settleBoxes(kept.GetEditBoxes());
  // The list names the rooms to rebuild for loading and has to match the name given to build().
  ExpectRoundTrip(kept, {"Index"});
  ExpectCutLoadsFail(kept, {"Index"});

  // Found: frozen boxes, the index played, the follow-up under way.
  CSFRegisterComputer& found = build({}, "IndexB");
  // Clicked before the search so that the played index is part of the saved state as well.
  click(found, "#H_INDEX_IN");
  search(found, {"red car"});
  // Closing the first message leaves the second one pending, so the record is taken in the middle
  // of the follow-up.
  closeMessage(found);
  ASSERT_FALSE(found.IsBoxesActive());
  settleBoxes(found.GetEditBoxes());
  ExpectRoundTrip(found, {"IndexB"});
  ExpectCutLoadsFail(found, {"IndexB"});
}

} // namespace

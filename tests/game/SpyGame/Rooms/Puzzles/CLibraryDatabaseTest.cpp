// The catalogue terminal on a small room of its own files: the name-word match, the password
// stage with its error panel, the record search and its order of keys, EXIT after enough
// different records, the INV9 leave, Tab to the hidden box, Solve, the record, and the room
// without its "ERR" and "RESULT" items.
#include "game/SpyGame/Rooms/Puzzles/CLibraryDatabase.h"

#include "TerminalRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

constexpr const char* kRoom = "Catalogue";

struct CatalogueOptions {
  std::string options = "[options]\nneedpass=1\ncount=3\nmustview=2\nprefixName=NAME\nprefixRes=RES\n";
  bool errorPanel = true;
  bool result = true;
  bool inv9 = false;
  // Record 1: "blue lamp" or, by its further lists, "ink well" (NAME10, also record 10's key)
  // and "quill" (NAME11); NAME13 lies past the gap of NAME12. Record 2 shares "blue lamp".
  std::string texts = "PASSWORD = \"brass\"\nWRONG_PASS = \"Wrong password\"\nWRONG_NAME = \"No such name\"\n"
                      "NAME1 = \"blue, lamp\"\nNAME10 = \"ink well\"\nNAME11 = \"quill\"\nNAME13 = \"ledger\"\n"
                      "NAME2 = \"lamp blue\"\nNAME3 = \"Ossian Crane\"\nRES1 = \"Lamp papers\"\n"
                      "RES3 = \"Crane papers\"\nMSG_NAME3 = \"A gunsmith's clerk.\"\n";
};

test::PuzzleFiles CatalogueFiles(const CatalogueOptions& options) {
  using test::TerminalTextObject;
  test::PuzzleFiles files;
  files.className = "LibraryDatabase";
  files.roomIni = "RoomSize=600 450\n";
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@ok_pass {X=420, Y=100, Width=40, Height=20}\n"
                  "@ok_name {X=420, Y=140, Width=40, Height=20}\n@exit {X=500, Y=400, Width=60, Height=30}\n"
                  "@marker {X=0, Y=0, Width=4, Height=4}\n";
  files.objects = TerminalTextObject("edit_pass", 100, 100) +
                  TerminalTextObject("edit_name", 100, 140) +
                  TerminalTextObject("text_pass", 100, 80) +
                  TerminalTextObject("text_name", 100, 120);
  files.items = "[BACKGROUND]\nObject=background\n[EDIT_PASS]\nObject=edit_pass\n[EDIT_NAME]\nObject=edit_name\n"
                "[TEXT_PASS]\nObject=text_pass\n[TEXT_NAME]\nObject=text_name\nVisible=0\n"
                "[OK_PASS]\nObject=ok_pass\n[OK_NAME]\nObject=ok_name\nVisible=0\n"
                "[EXIT]\nObject=exit\nVisible=0\n[PUZZLE_COMPLITE]\nObject=marker\nVisible=0\n";
  // Every object of the files is an item of the room: the optional ones are written only when
  // asked for.
  if (options.result) {
    files.objects += TerminalTextObject("result", 100, 200, 400, 60);
    files.items += "[RESULT]\nObject=result\nVisible=0\n";
  }
  if (options.errorPanel) {
    files.objects += TerminalTextObject("err", 150, 300, 200, 40);
    files.items += "[ERR]\nObject=err\nVisible=0\n";
  }
  if (options.inv9) {
    files.layouts += "@inv9 {X=0, Y=440, Width=4, Height=4}\n";
    files.items += "[INV9]\nObject=inv9\nVisible=0\n";
  }
  files.texts = options.texts;
  return files;
}

class CLibraryDatabaseTest : public test::TerminalRoomFixture {
protected:
  CLibraryDatabase& build(const CatalogueOptions& options = {}, const std::string& name = kRoom) {
    writePuzzle(name, CatalogueFiles(options));
    dir.write(std::string(kCase) + "/" + name + "/room_ext.ini", options.options);
    return play<CLibraryDatabase>({name});
  }
  // The right password typed and entered: the name stage.
  void logIn(CLibraryDatabase& room) {
    type(room, "brass");
    pressReturn(room);
    ASSERT_TRUE(room.IsNameStage());
  }
  // A name typed into the name box and entered.
  void search(CLibraryDatabase& room, const std::string& name) {
    type(room, name);
    pressReturn(room);
  }
  bool visible(CLibraryDatabase& room, const char* name) {
    const CSpyItem* item = room.GetItemManager().FindItem(name);
    return item && item->IsVisible();
  }
  std::string focusedBox(CLibraryDatabase& room) {
    const cEditBox* box = room.GetEditBoxes().GetFocused();
    return box ? box->GetItem()->GetName() : "";
  }
  int found(CLibraryDatabase& room) {
    return static_cast<int>(std::count(room.GetViewedRecords().begin(), room.GetViewedRecords().end(), true));
  }
};

TEST(CLibraryDatabaseMatchTest, NameWordsMatchInAnyOrderAndCaseEachTypedWordCounting) {
  const std::vector<std::string> blueLamp = {"blue", "lamp"};
  struct Case {
    const char* typed;
    std::vector<std::string> words;
    bool matches;
  };
  const Case cases[] = {
      {"blue lamp", blueLamp, true},      {"lamp blue", blueLamp, true},       {"BLUE Lamp", blueLamp, true},
      {"blue  lamp", blueLamp, true},     {"blue blue", blueLamp, true},       {"blue", blueLamp, false},
      {"blue lamp desk", blueLamp, false}, {"", blueLamp, false},              {"bluelamp", blueLamp, false},
      {"anything at all", {}, true},      {"", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CLibraryDatabase::MatchNameWords({c.typed}, c.words, static_cast<int>(c.words.size())), c.matches);
  }
  // Only words among the first firstCount count toward it.
  EXPECT_FALSE(CLibraryDatabase::MatchNameWords({"lamp"}, blueLamp, 1));
  EXPECT_TRUE(CLibraryDatabase::MatchNameWords({"lamp blue"}, blueLamp, 1));
}

// The password and a name typed faster than the frames come: within one frame each, both in
// one frame (the name follows the focus the password moved), or a key a frame with no key held
// across frames. Every letter reaches its box, the doubled ones too.
TEST_F(CLibraryDatabaseTest, KeysTypedFasterThanTheFramesReachBothBoxes) {
  struct Case {
    const char* what;
    std::vector<std::string> typed; // each at the pace
    test::TypingPace pace;
  } cases[] = {
      {"each in one frame", {"brass\n", "Ossian Crane\n"}, test::TypingPace::Burst},
      {"both in one frame", {"brass\nOssian Crane\n"}, test::TypingPace::Burst},
      {"a key a frame", {"brass\n", "Ossian Crane\n"}, test::TypingPace::KeyAFrame},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLibraryDatabase& room = build({}, kRoom + std::to_string(n++));
    for (const std::string& text : c.typed)
      typeText(room, text, c.pace);
    EXPECT_TRUE(room.IsNameStage());
    EXPECT_EQ(room.GetViewedRecords(), (std::vector<bool>{false, false, true})) << "Ossian Crane's card";
    EXPECT_EQ(shown(room.GetItem("RESULT")), "Crane papers");
  }
}

TEST_F(CLibraryDatabaseTest, PasswordStageAcceptsTheLowerCasePasswordInAnyCase) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("LibraryDatabase"));
  CLibraryDatabase& room = build();
  EXPECT_EQ(room.GetClassName(), "LibraryDatabase");
  EXPECT_FALSE(room.IsNameStage());
  EXPECT_EQ(focusedBox(room), "EDIT_PASS");
  EXPECT_FALSE(room.FindBox("EDIT_NAME")->IsVisible()) << "the name box hides in the password stage";
  EXPECT_EQ(room.GetMustView(), 2);
  EXPECT_EQ(room.GetViewedRecords().size(), 3u);
  EXPECT_TRUE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(room.HasHints());

  type(room, "BrAsS");
  pressReturn(room);
  EXPECT_TRUE(room.IsNameStage());
  EXPECT_TRUE(room.IsNameInputActive());
  EXPECT_EQ(focusedBox(room), "EDIT_NAME");
  EXPECT_FALSE(visible(room, "TEXT_PASS"));
  EXPECT_FALSE(visible(room, "OK_PASS"));
  EXPECT_FALSE(visible(room, "EDIT_PASS")) << "the accepted password stays printed over the name line";
  EXPECT_TRUE(visible(room, "TEXT_NAME"));
  EXPECT_TRUE(visible(room, "OK_NAME"));
  EXPECT_TRUE(visible(room, "RESULT"));
  EXPECT_FALSE(visible(room, "ERR"));
  EXPECT_EQ(personage().GetRoomInfoConst(kRoom)->roomTask, "ROOM_TASK2");
}

TEST_F(CLibraryDatabaseTest, AStoredPasswordWithCapitalsNeverMatches) {
  CatalogueOptions options;
  options.texts = "PASSWORD = \"Brass\"\nWRONG_PASS = \"Wrong password\"\n";
  CLibraryDatabase& room = build(options);
  for (const char* typed : {"Brass", "brass", "BRASS"}) {
    type(room, typed);
    pressReturn(room);
    EXPECT_FALSE(room.IsNameStage()) << typed;
    pressReturn(room); // closes the panel
  }
}

TEST_F(CLibraryDatabaseTest, TheRejectingReturnKeepsTheErrorPanelTheNextReturnOrAClickInTheViewClosesIt) {
  CLibraryDatabase& room = build();
  type(room, "iron");
  source.setKey(platform::KEY_RETURN, true);
  frame(room, 0.f);
  EXPECT_TRUE(visible(room, "ERR")) << "the Return that rejected shows the panel";
  EXPECT_EQ(shown(room.GetItem("ERR")), "Wrong password");
  EXPECT_FALSE(room.FindBox("EDIT_PASS")->IsVisible());
  EXPECT_EQ(room.FindBox("EDIT_PASS")->GetText(), "");
  EXPECT_FALSE(room.IsEnterSwallowed()) << "its own frame cleared the flag again";
  source.setKey(platform::KEY_RETURN, false);
  frame(room, 0.f);
  frame(room, 0.f);
  EXPECT_TRUE(visible(room, "ERR")) << "frames without a press leave it up";
  pressReturn(room);
  EXPECT_FALSE(visible(room, "ERR"));
  EXPECT_TRUE(room.FindBox("EDIT_PASS")->IsVisible());

  // Rejected by the OK button: a click outside the room's view leaves the panel, one inside
  // closes it, as does a click on the panel itself.
  type(room, "tin");
  click(room, "OK_PASS");
  ASSERT_TRUE(visible(room, "ERR"));
  input->setMousePos(1020, 760);
  source.setButton(0, true);
  frame(room, 0.f);
  source.setButton(0, false);
  frame(room, 0.f);
  EXPECT_TRUE(visible(room, "ERR")) << "outside the view";
  input->setMousePos(room.GetViewRect().x + 5, room.GetViewRect().y + 5);
  source.setButton(0, true);
  frame(room, 0.f);
  source.setButton(0, false);
  frame(room, 0.f);
  EXPECT_FALSE(visible(room, "ERR")) << "inside the view";
  click(room, "OK_PASS");
  ASSERT_TRUE(visible(room, "ERR"));
  click(room, "ERR");
  EXPECT_FALSE(visible(room, "ERR"));
  EXPECT_TRUE(room.FindBox("EDIT_PASS")->IsVisible());
}

TEST_F(CLibraryDatabaseTest, TabReachesTheHiddenNameBoxWhichTakesNoKeysAndComesBack) {
  CLibraryDatabase& room = build();
  type(room, "br");
  pressTab(room);
  EXPECT_EQ(focusedBox(room), "EDIT_NAME");
  type(room, "xyz");
  EXPECT_EQ(room.FindBox("EDIT_NAME")->GetText(), "");
  pressTab(room);
  EXPECT_EQ(focusedBox(room), "EDIT_PASS");
  type(room, "ass");
  pressReturn(room);
  EXPECT_TRUE(room.IsNameStage());
}

TEST_F(CLibraryDatabaseTest, RecordsAreSearchedLowestFirstFirstListBeforeFurtherOnesUpToAGap) {
  CLibraryDatabase& room = build();
  struct Case {
    const char* name;
    std::vector<bool> viewed;
    const char* result;
  };
  const Case cases[] = {
      // Records 1 and 2 both list blue and lamp: the lower wins.
      {"Lamp BLUE", {true, false, false}, "Lamp papers"},
      // NAME10 is record 1's further list 0 before it could be record 10's.
      {"well ink", {true, false, false}, "Lamp papers"},
      {"quill", {true, false, false}, "Lamp papers"},
      // NAME13 lies past the gap: no record.
      {"ledger", {false, false, false}, "No such name"},
      {"", {false, false, false}, "No such name"},
      {"crane ossian", {false, false, true}, "Crane papers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    room.Reset();
    room.Enter(nullptr);
    logIn(room);
    ASSERT_EQ(focusedBox(room), "EDIT_NAME");
    search(room, c.name);
    EXPECT_EQ(room.GetViewedRecords(), c.viewed);
    EXPECT_EQ(shown(room.GetItem("RESULT")), c.result);
  }
}

// A look-up, found or not, by Return or by OK_NAME, leaves the box empty: the next name typed
// stands alone on the screen and its own card answers it.
TEST_F(CLibraryDatabaseTest, EveryLookUpEmptiesTheBoxSoTheNextNameIsLookedUpAlone) {
  struct Case {
    const char* first;
    bool byButton;
    const char* firstResult;
  };
  const Case cases[] = {
      {"Ossian Crane", false, "Crane papers"},
      {"Ossian Crane", true, "Crane papers"},
      {"nobody", false, "No such name"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + (c.byButton ? " by OK_NAME" : " by Return"));
    CLibraryDatabase& room = build({}, kRoom + std::to_string(n++));
    logIn(room);
    type(room, c.first);
    if (c.byButton)
      click(room, "OK_NAME");
    else
      pressReturn(room);
    EXPECT_EQ(shown(room.GetItem("RESULT")), c.firstResult);
    EXPECT_EQ(shown(room.GetItem("EDIT_NAME")), "");
    search(room, "blue lamp");
    EXPECT_EQ(shown(room.GetItem("RESULT")), "Lamp papers") << "the second name's own card";
    EXPECT_TRUE(room.GetViewedRecords()[0]);
    EXPECT_EQ(shown(room.GetItem("EDIT_NAME")), "");
    type(room, "Vera");
    EXPECT_EQ(shown(room.GetItem("EDIT_NAME")), "Vera");
  }
}

TEST_F(CLibraryDatabaseTest, ExitShowsAfterEnoughDifferentRecordsAndCompletesThePuzzle) {
  CLibraryDatabase& room = build();
  logIn(room);
  search(room, "blue lamp");
  search(room, "quill");
  EXPECT_EQ(found(room), 1) << "the same record again counts once";
  EXPECT_FALSE(visible(room, "EXIT"));

  search(room, "Ossian Crane");
  EXPECT_EQ(found(room), 2);
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_NAME3");
  EXPECT_TRUE(visible(room, "EXIT"));
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(visible(room, "PUZZLE_COMPLITE"));

  search(room, "nobody");
  EXPECT_EQ(shown(room.GetItem("RESULT")), "No such name");

  click(room, "EXIT");
  EXPECT_TRUE(room.IsSolved());
  EXPECT_TRUE(visible(room, "PUZZLE_COMPLITE"));
  type(room, "abc");
  EXPECT_EQ(room.FindBox("EDIT_NAME")->GetText(), "") << "a solved room takes no typing";
}

TEST_F(CLibraryDatabaseTest, LeavingWithExitShownCompletesOnlyWithInv9) {
  for (const bool inv9 : {false, true}) {
    SCOPED_TRACE(inv9);
    CatalogueOptions options;
    options.options = "[options]\nneedpass=0\ncount=1\nmustview=1\nprefixName=NAME\nprefixRes=RES\n";
    options.inv9 = inv9;
    CLibraryDatabase& room = build(options, inv9 ? "Catalogue9" : kRoom);
    ASSERT_TRUE(room.IsNameStage()) << "no password asked";
    ASSERT_TRUE(room.FindBox("EDIT_NAME")->IsVisible());
    room.Leave();
    EXPECT_FALSE(room.IsSolved()) << "EXIT not shown yet";
    room.Enter(nullptr);
    search(room, "blue lamp");
    ASSERT_TRUE(visible(room, "EXIT"));
    room.Leave();
    EXPECT_EQ(room.IsSolved(), inv9);
    EXPECT_EQ(visible(room, "PUZZLE_COMPLITE"), inv9);
  }
}

TEST_F(CLibraryDatabaseTest, WithoutOptionsEveryNameIsRejectedAndSolveCompletes) {
  CatalogueOptions options;
  options.options = "";
  CLibraryDatabase& room = build(options);
  EXPECT_TRUE(room.IsNeedPass());
  EXPECT_EQ(room.GetMustView(), 0);
  EXPECT_TRUE(room.GetViewedRecords().empty());
  logIn(room);
  search(room, "blue lamp");
  EXPECT_EQ(shown(room.GetItem("RESULT")), "No such name");
  EXPECT_FALSE(visible(room, "EXIT"));

  room.Solve();
  EXPECT_EQ(room.GetSolveCount(), 1);
  EXPECT_TRUE(room.IsSolved());
  EXPECT_TRUE(visible(room, "PUZZLE_COMPLITE"));
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
}

TEST_F(CLibraryDatabaseTest, WithoutErrAndResultTheLookupLogsAndTheBoxStaysUsable) {
  CatalogueOptions options;
  options.errorPanel = false;
  options.result = false;
  CLibraryDatabase& room = build(options);
  EXPECT_FALSE(complaintsAbout({"ERR"}).empty());
  EXPECT_FALSE(complaintsAbout({"RESULT"}).empty());
  type(room, "iron");
  pressReturn(room);
  EXPECT_TRUE(room.FindBox("EDIT_PASS")->IsVisible()) << "no panel would ever bring it back";
  EXPECT_EQ(room.FindBox("EDIT_PASS")->GetText(), "");
  logIn(room);
  search(room, "nobody");
  search(room, "blue lamp");
  EXPECT_EQ(found(room), 1);
}

TEST_F(CLibraryDatabaseTest, TheRecordRoundTripsAndACutOneChangesNothing) {
  // The password refused, its Return still down: the panel up and the Return swallowed.
  CLibraryDatabase& refused = build();
  type(refused, "iron");
  source.setKey(platform::KEY_RETURN, true);
  frame(refused, 0.f);
  source.setKey(platform::KEY_RETURN, false);
  ASSERT_TRUE(refused.GetItem("ERR")->IsVisible());
  ExpectRoundTrip(refused, {kRoom});
  ExpectCutLoadsFail(refused, {kRoom});

  // The name stage with a name half typed.
  CLibraryDatabase& names = build({}, "CatalogueB");
  logIn(names);
  type(names, "blue");
  settleBoxes(names.GetEditBoxes());
  const std::vector<std::uint8_t> payload = ownPayload(names);
  ASSERT_FALSE(payload.empty());
  EXPECT_EQ(payload.front(), 1) << "the name stage first";
  ExpectRoundTrip(names, {"CatalogueB"});
  ExpectCutLoadsFail(names, {"CatalogueB"});
}

// A game saved in the name stage and loaded comes back taking names, also when the room is
// shown without a new Enter (as a loaded game shows its current room).
TEST_F(CLibraryDatabaseTest, ALoadedNameStageTakesTypingWithoutANewEnter) {
  CLibraryDatabase& room = build();
  logIn(room);
  const std::vector<std::uint8_t> record = save(room);
  CRoomBase* fresh = rebuild({kRoom}).GetRoom(kRoom);
  ASSERT_NE(fresh, nullptr);
  auto& loaded = dynamic_cast<CLibraryDatabase&>(*fresh);
  ASSERT_TRUE(load(loaded, record));
  EXPECT_TRUE(loaded.IsNameStage());
  EXPECT_TRUE(loaded.IsNameInputActive());
  type(loaded, "blue");
  EXPECT_EQ(loaded.FindBox("EDIT_NAME")->GetText(), "blue");
}

} // namespace

// The police records terminal on a small terminal room of its own: the [menu] settings with
// and without "INV5", the name search over several names and over one, Enter submitting
// without also closing the error page, the profile's queue of error messages, the result
// page, Solve, and the record (the found names kept; an older record without them read).
#include "game/SpyGame/Rooms/Puzzles/CPoliceComputer.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Dialogs/CDialogMessage.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Default folder name of the test room. Tests that build several terminals pass their own names
// instead, so that each has its own files and its own room task.
constexpr const char* kRoom = "Terminal";
constexpr std::uint8_t kEnter = 28;

// The defaults give a terminal that offers both functions, asks for three names and has every
// optional item and text except INV5. A test changes only the settings it is about.
struct TerminalOptions {
  std::string menu = "[menu]\nlookname=1\nkiller=1\n";
  // Each word is a key into the texts below: CRANE has the spellings CRANE_1 and CRANE_2, the
  // other two have one each. The order matters, because found names are recorded by their place
  // here: CRANE 0, REDDLE 1, LIND 2.
  std::string names = "CRANE REDDLE LIND";
  bool inv5 = false;
  bool wrongNameMessage = true;
  bool errorItem = true;
  bool doneTitle = true;
};

// Builds the room's description in memory: class, cells, layouts, items and texts. The menu
// settings and the name list are not part of it; build() writes those to room_ext.ini.
test::PuzzleFiles TerminalFiles(const TerminalOptions& options) {
  test::PuzzleFiles files;
  files.className = "PoliceComputer";
  // Three criteria rows of one choice: build (answer cell 1), hair (2), hand (0).
  files.roomIni = "RoomSize=600 450\n[CellsManager]\ndx=40\ndy=0\ngroups=SEL_BUILD 3 s SEL_HAIR 3 s SEL_HAND 2 s\n"
                  "SEL_BUILD=1\nSEL_HAIR=2\nSEL_HAND=0\n";
  // A running position that gives each item a spot of its own, so a click at one cannot land on
  // another. Past 400 it wraps into a second column 300 to the right: with all the optional items
  // but INV5, SEL_BUILD comes at y = 406 and is placed at X = 320, Y = 6.
  int y = 10;
  // Adds a plain clickable item in two halves, the layout area a_NAME and the item section whose
  // Object line refers to it. Both must carry the same name or the item has no area.
  auto area = [&](const std::string& name, const std::string& extra = "") {
    files.layouts += "@" + a_format("a_%s {X=%d, Y=%d, Width=30, Height=20}\n", name.c_str(), 20 + (y / 400) * 300, y % 400);
    files.items += "[" + name + "]\nObject=a_" + name + "\n" + extra;
    y += 22;
  };
  auto text = [&](const std::string& name, const std::string& extra = "") {
    files.objects += "[t_" + name + a_format("]\nClass=strline\nX=%d\nY=%d\nWidth=200\nHeight=20\nFont=text\n", 20 + (y / 400) * 300, y % 400);
    files.items += "[" + name + "]\nObject=t_" + name + "\n" + extra;
    y += 22;
  };
  for (const char* name : {"CAPTION_CRIME_COMPUTER", "CHECK_LUN", "CHECK_KILLER", "BTN_LOOKNAME", "BTN_LOOKNAME_GRAYED",
                           "BTN_KILLER", "BTN_KILLER_GRAYED", "SUBMIT", "ESCAPE", "MESSAGE", "PROFILE_TITLE_TEXT",
                           "REPORT_TEXT"})
    area(name);
  // Hidden from the start, so that its being visible can serve as the sign that the room counts as
  // complete.
  area("PUZZLE_COMPLITE", "Visible=0\n");
  area("NAME_LABEL", "Group=ENTERNAME\n");
  area("PROFILE_LABEL", "Group=PROFILE\n");
  text("FIND_RESULTS", "Group=RESULT\n");
  // Without this item the error page is left with ESCAPE as its one entry and the room logs a
  // complaint about ERR.
  if (options.errorItem)
    text("ERR");
  text("EDITBOXTEXT");
  // One item for each criteria row of the cells manager. The extra 10 pixels add to the 22 of
  // area, so the rows stand 32 apart.
  for (const char* selector : {"SEL_BUILD", "SEL_HAIR", "SEL_HAND"}) {
    area(selector);
    y += 10;
  }
  if (options.inv5)
    area("INV5");
  // ERROR_2_0 and ERROR_2_1 are the messages for a wrong build and a wrong hair. The third row
  // deliberately has no ERROR_2_2, which lets the queue test check that a key without text is
  // dropped.
  files.texts = "NO_PERSON = \"No such person\"\nNO_INF = \"No information\"\nMSG_NAMES_CHEK = \"All names checked\"\n"
                "FIND_RESULTS2 = \"Ossian Crane, bookkeeper\"\nERROR_1 = \"Every criterion needs a choice\"\n"
                "ERROR_2_0 = \"Wrong build\"\nERROR_2_1 = \"Wrong hair\"\n"
                "CRANE_1 = \"Ossian Crane\"\nCRANE_2 = \"O. Crane\"\nREDDLE_1 = \"Amos Reddle\"\nLIND_1 = \"Vera Lind\"\n";
  // The presence of this text decides how a wrong name is answered: with it a message is shown
  // over the name page, without it the error page opens.
  if (options.wrongNameMessage)
    files.texts += "MSG_ENTERWRONGNAME = \"Filed, next name\"\n";
  // The title set once the last name is found. Without the text the title keeps the value that the
  // previous name gave it.
  if (options.doneTitle)
    files.texts += "ROOM_TASK_DONE = \"Every name is on file\"\n";
  return files;
}

// Both names begin with the ten characters "pc_result_", which heard() cuts off. A sound added
// here needs the same beginning to be reported properly.
const char* const kSounds[] = {"pc_result_complete", "pc_result_failed"};

class CPoliceComputerTest : public test::PuzzleRoomFixture {
protected:
  // The base fixture is set up first. The font has to exist before a room is built, since the
  // strline objects refer to it by name.
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    addBlockFont("text", 6, 10);
  }
  // Writes everything the room reads, then has play create it, so the options must be complete
  // before the call. The two sounds get real files and a list, because heard() can only report
  // sounds the room has loaded.
  CPoliceComputer& build(const TerminalOptions& options = {}, const std::string& room = kRoom) {
    writePuzzle(room, TerminalFiles(options));
    dir.write(std::string(kCase) + "/" + room + "/room_ext.ini", options.menu + "[editbox]\nname=" + options.names + "\n");
    std::string list;
    for (const char* sound : kSounds) {
      writeSound("GameData/_Locations/Puzzles/" + room + "/Sounds/" + sound + ".wav");
      list += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write("GameData/_Locations/Puzzles/" + room + "/Sounds/_sounds.list", list);
    return play<CPoliceComputer>({room});
  }
  // "complete", "failed" or "" since the last call (each stopped).
  std::string heard(CPoliceComputer& pc) {
    // Stopping each sound as it is reported makes the next call speak only of what came later.
    // Tests therefore call heard() once and ignore the result to drop sounds from earlier steps.
    // Two sounds playing together would give "completefailed".
    std::string out;
    for (const char* name : kSounds)
      if (aSound* sound = pc.GetSound(name); sound && sound->IsPlaying()) {
        out += std::string(name).substr(10);
        sound->Stop();
      }
    return out;
  }
  // Lists the page's items in menu order, separated by spaces, so one string comparison checks
  // both which entries exist and their order. An empty page gives "".
  static std::string entries(cMenu& page) {
    std::string out;
    for (const auto& entry : page.GetEntries())
      out += (out.empty() ? "" : " ") + entry.item->GetName();
    return out;
  }
  // The title is kept in the personage's information on the room, not in the room itself.
  // Information that does not exist yet reads as "", the same as a title never set.
  std::string roomTask(const std::string& room = kRoom) {
    const auto* info = personage().GetRoomInfoConst(room);
    return info ? info->roomTask : "";
  }
  bool messageShown() { return dialogs.GetDialogMessage().IsShown(); }
  // The message read to its end and closed, then a frame of the room.
  void closeMessage(CPoliceComputer& pc) {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
    // A frame of no length lets the room notice that the message is gone without any time passing.
    frame(pc, 0.f);
  }
  // Puts the text straight into the box and replaces what was there, so no keyboard handling is
  // involved. The typing tests use typeText instead.
  void submitName(CPoliceComputer& pc, const std::string& name) {
    pc.GetEditBox().SetText(name);
    click(pc, "SUBMIT");
  }
  // Row choices of the three criteria (-1: none).
  void choose(CPoliceComputer& pc, std::vector<std::int16_t> cells) {
    // Sets the selections directly, past the mouse and any block on clicks. With the answers in
    // roomIni, {1, 2, 0} is the right profile.
    for (std::size_t row = 0; row < cells.size(); ++row)
      pc.GetCells().GetMenus()[row]->SetSelection({cells[row]});
  }
  bool shown(CPoliceComputer& pc, const char* item) { return pc.GetItem(item)->IsVisible(); }
};

// The rows show the rules together: 0 gives no button, 1 an active one, 2 a grayed one, and 9 a
// button that is not active. Solve is offered when the killer function is active, or when the name
// search is active and INV5 exists. With neither function active the room is complete at its first
// frame.
TEST_F(CPoliceComputerTest, TheMenuSettingsChooseButtonsSolveAndCompletion) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("PoliceComputer"));
  struct Case {
    const char* menu;
    bool inv5;
    const char* buttons;
    bool look, killer, solve, completeAtOnce;
  };
  const Case cases[] = {
      {"[menu]\nlookname=0\nkiller=0\n", false, "", false, false, false, true},
      {"[menu]\nlookname=1\nkiller=0\n", false, "BTN_LOOKNAME", true, false, false, false},
      {"[menu]\nlookname=1\nkiller=0\n", true, "BTN_LOOKNAME", true, false, true, false},
      {"[menu]\nlookname=2\nkiller=1\n", false, "BTN_KILLER BTN_LOOKNAME_GRAYED", false, true, true, false},
      {"[menu]\nlookname=0\nkiller=2\n", true, "BTN_KILLER_GRAYED", false, false, false, true},
      {"[menu]\nlookname=9\nkiller=9\n", false, "BTN_LOOKNAME BTN_KILLER", false, false, false, true},
      {"[menu]\nkiller=1\n", false, "BTN_KILLER", false, true, true, false},
      {"", true, "BTN_LOOKNAME BTN_KILLER", false, false, false, true},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.menu) + (c.inv5 ? " INV5" : ""));
    TerminalOptions options;
    options.menu = c.menu;
    options.inv5 = c.inv5;
    CPoliceComputer& pc = build(options, a_format("Terminal%d", number++));
    EXPECT_EQ(entries(pc.GetMainMenu()), c.buttons);
    EXPECT_EQ(pc.IsLookActive(), c.look);
    EXPECT_EQ(pc.IsKillerActive(), c.killer);
    EXPECT_EQ(pc.GetPropertys()->Get(CRoomPropertys::kSolveAllowed), c.solve);
    EXPECT_TRUE(pc.GetMainMenu().IsVisible());
    // The marker is only expected after an update, so one empty frame runs before it is checked.
    frame(pc, 0.f);
    EXPECT_EQ(shown(pc, "PUZZLE_COMPLITE"), c.completeAtOnce);
    if (c.completeAtOnce) {
      EXPECT_FALSE(pc.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
    }
    if (std::string(c.buttons).find("GRAYED") != std::string::npos) {
      // Takes the last entry, which is the grayed one in both rows that have one. "BTN_KILLER
      // BTN_LOOKNAME_GRAYED" is cut after the space; for "BTN_KILLER_GRAYED" alone rfind returns
      // npos, and npos + 1 wraps to 0, which keeps the whole string.
      const std::string grayed = entries(pc.GetMainMenu()).substr(entries(pc.GetMainMenu()).rfind(' ') + 1);
      click(pc, grayed);
      EXPECT_TRUE(pc.GetMainMenu().IsVisible()) << "a grayed button does nothing";
    }
    pc.Leave();
  }
}

TEST_F(CPoliceComputerTest, SeveralNamesAdvanceTheTaskByTablePositionAndTheLastCompletes) {
  TerminalOptions options;
  // With the killer function off, the name search alone completes the room, so the marker can be
  // checked at the end.
  options.menu = "[menu]\nlookname=1\nkiller=0\n";
  CPoliceComputer& pc = build(options);
  ASSERT_EQ(pc.GetNames().size(), 3u);
  // The spellings are stored in lower case, which is why the typed names below match whatever
  // their case.
  EXPECT_EQ(pc.GetNames()[0], (std::vector<std::u16string>{u"ossian crane", u"o. crane"}));
  click(pc, "BTN_LOOKNAME");
  ASSERT_TRUE(pc.GetNamePage().IsVisible());
  ASSERT_TRUE(pc.GetEditBox().IsVisible());
  heard(pc);
  struct Step {
    const char* typed;
    const char* sound;
    const char* task;
    bool errorPage, message;
  };
  // The task number is the name's place in the table plus one, not a count of finds: REDDLE, found
  // first, gives ROOM_TASK_2 and CRANE, found second, gives ROOM_TASK_1. A right name opens the
  // error page as a slip, without a sound, while a wrong one plays "failed", shows a message and
  // leaves the title alone.
  const Step steps[] = {
      {"reddle amos", "", "ROOM_TASK_2", true, false}, // any order of the words
      {"Amos Reddle", "failed", "ROOM_TASK_2", false, true}, // found before: wrong
      {"crane", "failed", "ROOM_TASK_2", false, true},        // not every word
      {"CRANE OSSIAN CRANE", "", "ROOM_TASK_1", true, false}, // repetition and case do not matter
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.typed);
    submitName(pc, step.typed);
    EXPECT_EQ(heard(pc), step.sound);
    EXPECT_EQ(roomTask(), step.task);
    EXPECT_EQ(pc.GetErrorPage().IsVisible(), step.errorPage);
    EXPECT_EQ(messageShown(), step.message);
    // The box is emptied after a right name and a wrong one alike.
    EXPECT_EQ(pc.GetEditBox().GetText(), "");
    EXPECT_FALSE(pc.IsLookDone());
    if (step.errorPage) {
      EXPECT_EQ(a_toNarrow(pc.GetItem("ERR")->GetText(), 0, 0), "No such person");
      click(pc, "ERR");
      EXPECT_FALSE(pc.GetErrorPage().IsVisible());
      EXPECT_TRUE(pc.GetEditBox().IsVisible());
    }
    if (step.message)
      closeMessage(pc);
  }
  // The places are kept in the order of finding, so REDDLE's 1 comes before CRANE's 0.
  EXPECT_EQ(pc.GetFoundNames(), (std::vector<std::uint32_t>{1, 0}));
  submitName(pc, "vera lind");
  EXPECT_EQ(heard(pc), "complete");
  EXPECT_TRUE(pc.IsLookDone());
  EXPECT_EQ(roomTask(), "ROOM_TASK_DONE") << "no name is left to ask for";
  EXPECT_TRUE(messageShown()) << "MSG_NAMES_CHEK";
  EXPECT_TRUE(pc.GetErrorPage().IsVisible());
  EXPECT_TRUE(shown(pc, "PUZZLE_COMPLITE"));
  EXPECT_FALSE(pc.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // The last name brings up both a message and the slip. The message has to be closed first; then
  // ERR closes the slip and ESCAPE leaves the name page for the main menu.
  closeMessage(pc);
  click(pc, "ERR");
  click(pc, "ESCAPE");
  EXPECT_TRUE(pc.GetMainMenu().IsVisible());
  EXPECT_TRUE(shown(pc, "CHECK_LUN"));
  EXPECT_TRUE(pc.GetItem("BTN_LOOKNAME")->IsDisabled());
}

TEST_F(CPoliceComputerTest, WithoutItsTextTheLastNameLeavesTheTitleAsItWas) {
  TerminalOptions options;
  options.doneTitle = false;
  options.names = "CRANE REDDLE";
  CPoliceComputer& pc = build(options);
  click(pc, "BTN_LOOKNAME");
  submitName(pc, "amos reddle");
  click(pc, "ERR");
  // The last name has place 0 on purpose. Had the title followed the place as usual it would now
  // be ROOM_TASK_1, so ROOM_TASK_2 proves that it was left untouched.
  submitName(pc, "ossian crane");
  EXPECT_TRUE(pc.IsLookDone());
  EXPECT_EQ(roomTask(), "ROOM_TASK_2");
}

TEST_F(CPoliceComputerTest, WithoutAWrongNameMessageTheErrorPageAnswers) {
  TerminalOptions options;
  options.wrongNameMessage = false;
  options.names = "";
  CPoliceComputer& pc = build(options);
  EXPECT_TRUE(pc.GetNames().empty());
  click(pc, "BTN_LOOKNAME");
  submitName(pc, "ossian crane");
  EXPECT_EQ(heard(pc), "failed") << "an empty table accepts nothing";
  EXPECT_TRUE(pc.GetErrorPage().IsVisible());
  EXPECT_FALSE(pc.GetEditBox().IsVisible());
  EXPECT_FALSE(messageShown());
}

TEST_F(CPoliceComputerTest, WithoutTheErrorItemTheErrorPageIsLoggedEmptyAndStillCloses) {
  TerminalOptions options;
  options.wrongNameMessage = false;
  options.errorItem = false;
  CPoliceComputer& pc = build(options);
  EXPECT_FALSE(complaintsAbout({"ERR"}).empty());
  EXPECT_EQ(entries(pc.GetErrorPage()), "ESCAPE");
  click(pc, "BTN_LOOKNAME");
  submitName(pc, "nobody");
  EXPECT_TRUE(pc.GetErrorPage().IsVisible());
  // ERR is not there to be clicked, so Enter has to close the page.
  press(pc, {kEnter});
  EXPECT_FALSE(pc.GetErrorPage().IsVisible());
  EXPECT_TRUE(pc.GetNamePage().IsVisible());
}

TEST_F(CPoliceComputerTest, EnterSubmitsAndOnlyTheNextEnterClosesTheErrorPage) {
  CPoliceComputer& pc = build();
  click(pc, "BTN_LOOKNAME");
  pc.GetEditBox().SetText("amos reddle");
  // The key is held over two frames instead of using press(). A page that reacted to a key being
  // down, and not to a new press, would close in the second frame.
  source.setKey(kEnter, true);
  frame(pc, 0.f);
  EXPECT_EQ(pc.GetFoundNames(), (std::vector<std::uint32_t>{1}));
  EXPECT_TRUE(pc.GetErrorPage().IsVisible()) << "the press that submitted keeps the page";
  frame(pc, 0.f);
  source.setKey(kEnter, false);
  frame(pc, 0.f);
  EXPECT_TRUE(pc.GetErrorPage().IsVisible());
  press(pc, {kEnter});
  EXPECT_FALSE(pc.GetErrorPage().IsVisible());
  EXPECT_TRUE(pc.GetEditBox().IsVisible());
}

// Names typed whole within one frame, or a key a frame with no key held across frames, each with
// its Return: every letter reaches the box, doubled ones too, and the right name is found.
TEST_F(CPoliceComputerTest, ANameTypedFasterThanTheFramesIsFound) {
  for (const test::TypingPace pace : kPaces) {
    SCOPED_TRACE(test::paceName(pace));
    // Each pace gets its own room, since found names and the title would otherwise carry over from
    // the first pass.
    CPoliceComputer& pc = build({}, std::string("Terminal") + (pace == test::TypingPace::Burst ? "A" : "B"));
    click(pc, "BTN_LOOKNAME");
    typeText(pc, "Ossian Crane", pace);
    EXPECT_EQ(pc.GetEditBox().GetText(), "Ossian Crane");
    typeText(pc, "\n", pace);
    EXPECT_EQ(pc.GetFoundNames(), (std::vector<std::uint32_t>{0}));
    EXPECT_TRUE(pc.GetErrorPage().IsVisible()) << "the slip that says the name is filed";
    EXPECT_FALSE(messageShown()) << "not the wrong name's message";
    EXPECT_EQ(personage().GetRoomInfoConst(pc.GetName())->roomTask, "ROOM_TASK_1");
    click(pc, "ERR");
    // Here the Return comes in the same call as the letters. At the burst pace all of it arrives
    // within one frame, so the letters must reach the box before the Return submits it.
    typeText(pc, "Amos Reddle\n", pace);
    EXPECT_EQ(pc.GetFoundNames(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(personage().GetRoomInfoConst(pc.GetName())->roomTask, "ROOM_TASK_2");
  }
}

// The second of two names completes the look-ups: its box is empty at once, and still empty
// when the slip is closed and the name page comes back, so what is typed next stands alone.
TEST_F(CPoliceComputerTest, TheBoxIsEmptyAfterTheLastNameAndWhenItsSlipCloses) {
  TerminalOptions options;
  options.menu = "[menu]\nlookname=1\nkiller=0\n";
  options.names = "CRANE REDDLE";
  CPoliceComputer& pc = build(options);
  // Reads the item that draws the text, not the box's own string. The two are checked separately
  // because the drawn text could stay behind after the box is emptied.
  auto shownText = [&] { return a_toNarrow(pc.GetItem("EDITBOXTEXT")->GetText(), 0, 0); };
  click(pc, "BTN_LOOKNAME");
  typeText(pc, "Ossian Crane\n", test::TypingPace::KeyAFrame);
  click(pc, "ERR");
  typeText(pc, "Amos Reddle\n", test::TypingPace::KeyAFrame);
  ASSERT_TRUE(pc.IsLookDone());
  EXPECT_EQ(pc.GetEditBox().GetText(), "");
  EXPECT_EQ(shownText(), "");
  closeMessage(pc);
  click(pc, "ERR");
  ASSERT_TRUE(pc.GetEditBox().IsVisible()) << "the name page is back";
  EXPECT_EQ(shownText(), "");
  typeText(pc, "Vera", test::TypingPace::KeyAFrame);
  EXPECT_EQ(shownText(), "Vera");
}

TEST_F(CPoliceComputerTest, OneNameWithInv5OpensTheResultPage) {
  TerminalOptions options;
  options.inv5 = true;
  options.menu = "[menu]\nlookname=1\nkiller=0\n";
  options.names = "CRANE";
  CPoliceComputer& pc = build(options);
  click(pc, "BTN_LOOKNAME");
  // The second spelling of the one name, CRANE_2, counts as well as the first. A single name with
  // INV5 skips the slip and goes directly to the result page.
  submitName(pc, "o. crane");
  EXPECT_EQ(heard(pc), "");
  EXPECT_TRUE(pc.IsLookDone());
  EXPECT_FALSE(pc.GetNamePage().IsVisible());
  EXPECT_FALSE(pc.GetEditBox().IsVisible());
  EXPECT_TRUE(pc.GetResultPage().IsVisible());
  EXPECT_EQ(a_toNarrow(pc.GetItem("FIND_RESULTS")->GetText(), 0, 0), "Ossian Crane, bookkeeper");
  EXPECT_FALSE(shown(pc, "PROFILE_TITLE_TEXT"));
  EXPECT_TRUE(shown(pc, "PUZZLE_COMPLITE"));
  EXPECT_FALSE(pc.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_TRUE(pc.GetItem("SUBMIT")->IsDisabled());
  click(pc, "ESCAPE");
  EXPECT_FALSE(pc.GetResultPage().IsVisible());
  EXPECT_FALSE(pc.GetProfilePage().IsVisible()) << "with INV5 the result page closes onto nothing";
}

// The answers are 1, 2, 0. In {-1, 0, 1} the build is not chosen (ERROR_1), the hair is wrong
// (ERROR_2_1) and the hand is wrong but has no text. In {-1, 0, -1} two rows are not chosen, yet
// ERROR_1 is queued once. In {0, 0, 0} only build and hair are wrong.
TEST_F(CPoliceComputerTest, TheProfileQueuesItsErrorsOncePerKeyWithTheGeneralOneLast) {
  struct Case {
    std::vector<std::int16_t> cells;
    std::vector<std::string> queue;
  };
  // ERROR_2_2 has no text: it is dropped.
  const Case cases[] = {
      {{-1, 0, 1}, {"ERROR_2_1", "ERROR_1"}},
      {{-1, 0, -1}, {"ERROR_2_1", "ERROR_1"}},
      {{0, 0, 0}, {"ERROR_2_0", "ERROR_2_1"}},
  };
  CPoliceComputer& pc = build();
  click(pc, "BTN_KILLER");
  ASSERT_TRUE(pc.GetProfilePage().IsVisible());
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.cells));
    choose(pc, c.cells);
    heard(pc);
    click(pc, "SUBMIT");
    // The first message may already have moved from the queue to the dialog by the time the click
    // returns, so the one on show is counted with those waiting.
    EXPECT_EQ(pc.GetMessageQueue().size() + (messageShown() ? 1u : 0u), c.queue.size());
    EXPECT_EQ(heard(pc), "failed");
    EXPECT_EQ(a_toNarrow(pc.GetItem("ERR")->GetText(), 0, 0), "No information");
    EXPECT_TRUE(pc.GetErrorPage().IsVisible());
    // One message per free frame, in order; SUBMIT and ESCAPE stay off meanwhile.
    std::vector<std::string> seen;
    // The longest queue here holds two messages. The guard of five frames ends the loop if the
    // queue never empties, and the check after it then fails.
    for (int guard = 0; guard < 5 && pc.IsMessageQueueActive(); ++guard) {
      frame(pc, 0.f);
      if (messageShown()) {
        seen.push_back(dialogs.GetDialogMessage().GetTextKey());
        EXPECT_TRUE(pc.GetItem("SUBMIT")->IsDisabled());
        EXPECT_TRUE(pc.GetItem("ESCAPE")->IsDisabled());
        closeMessage(pc);
      }
    }
    EXPECT_FALSE(pc.IsMessageQueueActive());
    EXPECT_EQ(seen, c.queue);
    // A click outside the view keeps the error page; one inside closes it.
    input->setMousePos(900, 700);
    // The point (900, 700) lies outside the 600 x 450 room. The press and the release each get a
    // frame so that the room sees a whole click.
    source.setButton(0, true);
    frame(pc, 0.f);
    source.setButton(0, false);
    frame(pc, 0.f);
    EXPECT_TRUE(pc.GetErrorPage().IsVisible());
    click(pc, "ERR");
    EXPECT_FALSE(pc.GetErrorPage().IsVisible());
    EXPECT_TRUE(pc.GetProfilePage().IsVisible());
    EXPECT_FALSE(pc.GetItem("SUBMIT")->IsDisabled());
  }
}

TEST_F(CPoliceComputerTest, TheRightProfileShowsTheResultAndThenStaysFrozen) {
  TerminalOptions options;
  options.menu = "[menu]\nlookname=0\nkiller=1\n";
  CPoliceComputer& pc = build(options);
  click(pc, "BTN_KILLER");
  // The cells take clicks: build's second cell.
  const std::string cell = a_format("empty_cellmenu_%d", 2);
  click(pc, cell);
  EXPECT_EQ(pc.GetCells().GetMenus()[0]->GetSelection().front(), 1);
  // Completes the right profile; only the first row was chosen with the mouse.
  choose(pc, {1, 2, 0});
  heard(pc);
  click(pc, "SUBMIT");
  EXPECT_EQ(heard(pc), "complete");
  EXPECT_TRUE(pc.IsKillerDone());
  EXPECT_TRUE(pc.GetResultPage().IsVisible());
  EXPECT_FALSE(pc.GetProfilePage().IsVisible());
  EXPECT_TRUE(shown(pc, "PUZZLE_COMPLITE"));
  EXPECT_FALSE(pc.GetPropertys()->Get(CRoomPropertys::kSolveAllowed)) << "the completion test clears it";
  click(pc, "ESCAPE");
  EXPECT_TRUE(pc.GetProfilePage().IsVisible());
  EXPECT_TRUE(pc.GetItem("SUBMIT")->IsDisabled());
  // Clicks the chosen cell and then its neighbour. If clicks still counted, the second would move
  // the selection from 1 to 0.
  click(pc, cell);
  click(pc, a_format("empty_cellmenu_%d", 1));
  EXPECT_EQ(pc.GetCells().GetMenus()[0]->GetSelection().front(), 1) << "a solved profile takes no clicks";
}

// The name page and the profile page use the same SUBMIT item. The solved profile disables it, so
// opening the name page has to enable it again or no name could be entered.
TEST_F(CPoliceComputerTest, TheSharedSubmitKeyServesTheNamesAfterTheProfileIsSolved) {
  CPoliceComputer& pc = build();
  click(pc, "BTN_KILLER");
  choose(pc, {1, 2, 0});
  click(pc, "SUBMIT");
  // The first ESCAPE closes the result page back to the profile, the second closes the profile
  // back to the main menu.
  click(pc, "ESCAPE");
  click(pc, "ESCAPE");
  ASSERT_TRUE(pc.GetMainMenu().IsVisible());
  click(pc, "BTN_LOOKNAME");
  EXPECT_FALSE(pc.GetItem("SUBMIT")->IsDisabled());
  submitName(pc, "amos reddle");
  EXPECT_EQ(pc.GetFoundNames(), (std::vector<std::uint32_t>{1}));
  click(pc, "ERR");
  click(pc, "ESCAPE");
  EXPECT_TRUE(pc.GetItem("BTN_KILLER")->IsDisabled()) << "the solved profile is not opened again";
}

// Solve is called directly, not through its button. Names count as found only if the name search
// is offered: the first case finds none although CRANE is listed. The result page opens for the
// profile or for the single name with INV5, but not for several names alone.
TEST_F(CPoliceComputerTest, SolveDoesWhatEachOfferedFunctionNeeds) {
  struct Case {
    const char* menu;
    bool inv5;
    const char* names;
    bool resultPage, look, killer;
    std::size_t found;
    std::string typed;
  };
  // Several names without "INV5" are not typed: each counts found, and the title says so.
  const Case cases[] = {
      {"[menu]\nlookname=0\nkiller=1\n", false, "CRANE", true, false, true, 0, ""},
      {"[menu]\nlookname=1\nkiller=0\n", true, "CRANE", true, true, false, 1, ""},
      {"[menu]\nlookname=1\nkiller=0\n", false, "CRANE REDDLE", false, true, false, 2, ""},
      {"[menu]\nlookname=1\nkiller=1\n", false, "CRANE REDDLE", true, true, true, 2, ""},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    TerminalOptions options;
    options.menu = c.menu;
    options.inv5 = c.inv5;
    options.names = c.names;
    CPoliceComputer& pc = build(options, a_format("Solve%d", number++));
    pc.Solve();
    EXPECT_EQ(pc.GetResultPage().IsVisible(), c.resultPage);
    EXPECT_EQ(pc.IsLookDone(), c.look);
    EXPECT_EQ(pc.IsKillerDone(), c.killer);
    EXPECT_EQ(pc.GetFoundNames().size(), c.found);
    // Only a search of several names sets the title; with one name or none it stays empty.
    EXPECT_EQ(roomTask(pc.GetName()), c.found > 1 ? "ROOM_TASK_DONE" : "");
    EXPECT_EQ(pc.GetEditBox().GetText(), c.typed);
    EXPECT_TRUE(shown(pc, "PUZZLE_COMPLITE"));
    EXPECT_FALSE(pc.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
    EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
    pc.Leave();
  }
}

// Offered both, the terminal is complete with both done, in either order: the first leaves
// the marker hidden and the solve offer standing (Solve would do what is left).
TEST_F(CPoliceComputerTest, WithBothFunctionsOfferedTheMarkerWaitsForTheSecond) {
  int number = 0;
  for (const bool profileFirst : {true, false}) {
    SCOPED_TRACE(profileFirst ? "the profile first" : "the names first");
    TerminalOptions options;
    options.names = "CRANE REDDLE";
    CPoliceComputer& pc = build(options, a_format("Both%d", number++));
    // Both sequences start and end at the main menu, which is what allows them to run in either
    // order. They are declared as std::function because two lambdas have different types and could
    // not be the two branches of one conditional expression.
    const std::function<void()> profile = [&] {
      click(pc, "BTN_KILLER");
      choose(pc, {1, 2, 0});
      click(pc, "SUBMIT");
      click(pc, "ESCAPE");
      click(pc, "ESCAPE");
    };
    const std::function<void()> names = [&] {
      click(pc, "BTN_LOOKNAME");
      submitName(pc, "ossian crane");
      click(pc, "ERR");
      submitName(pc, "amos reddle");
      closeMessage(pc);
      click(pc, "ERR");
      click(pc, "ESCAPE");
    };
    (profileFirst ? profile : names)();
    // The marker gets a frame in which it could appear, so its absence afterwards means something.
    frame(pc, 0.f);
    EXPECT_TRUE(profileFirst ? pc.IsKillerDone() : pc.IsLookDone());
    EXPECT_FALSE(shown(pc, "PUZZLE_COMPLITE")) << "one of two functions done";
    EXPECT_TRUE(pc.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
    (profileFirst ? names : profile)();
    frame(pc, 0.f);
    EXPECT_TRUE(pc.IsLookDone() && pc.IsKillerDone());
    EXPECT_TRUE(shown(pc, "PUZZLE_COMPLITE"));
    EXPECT_FALSE(pc.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
    pc.Leave();
  }
}

TEST_F(CPoliceComputerTest, TheRecordKeepsPagesBoxCellsAndTheFoundNames) {
  const std::vector<std::string> names = {kRoom};
  CPoliceComputer& pc = build();
  click(pc, "BTN_LOOKNAME");
  submitName(pc, "amos reddle");
  closeMessage(pc);
  click(pc, "ERR");
  pc.GetEditBox().SetText("ossian");
  choose(pc, {1, 0, -1});
  // The 8 bytes taken off below are right for exactly one found name: 4 for the count and 4 for
  // its place.
  ASSERT_EQ(pc.GetFoundNames(), (std::vector<std::uint32_t>{1}));
  // The found names trail the record: a count and one place in the table.
  const std::size_t olderSize = ownPayload(pc).size() - 8;
  ExpectRoundTrip(pc, names, true);
  // A record cut exactly at olderSize is a whole record of the older form and does load, so that
  // length is handed over as the exception among the cuts.
  ExpectCutLoadsFail(pc, names, true, olderSize);

  // Loaded over a state that has none found (an older record's), the record brings the filed
  // name back: it is not asked for again, and the other two complete the search.
  const std::vector<std::uint8_t> record = save(pc);
  ASSERT_TRUE(load(pc, std::vector<std::uint8_t>(record.begin(), record.end() - 8)));
  ASSERT_TRUE(pc.GetFoundNames().empty());
  ASSERT_TRUE(load(pc, record));
  EXPECT_TRUE(pc.GetNamePage().IsVisible());
  EXPECT_EQ(pc.GetEditBox().GetText(), "ossian");
  EXPECT_EQ(pc.GetCells().GetMenus()[0]->GetSelection().front(), 1);
  heard(pc);
  // Refused as already found, which shows that place 1 came back with the record.
  submitName(pc, "amos reddle");
  EXPECT_EQ(heard(pc), "failed");
  closeMessage(pc);
  submitName(pc, "ossian crane");
  EXPECT_EQ(roomTask(), "ROOM_TASK_1");
  click(pc, "ERR");
  submitName(pc, "vera lind");
  EXPECT_TRUE(pc.IsLookDone());
}

// The older form is made by cutting the count and the one place off a fresh record. The damaged
// ones are that same older form with a bad list added, so nothing but the list can make them fail.
TEST_F(CPoliceComputerTest, AnOlderRecordAsksForEveryNameAndADamagedNameListChangesNothing) {
  const std::vector<std::string> names = {kRoom};
  CPoliceComputer& pc = build();
  click(pc, "BTN_LOOKNAME");
  submitName(pc, "amos reddle");
  const std::vector<std::uint8_t> record = save(pc);
  const std::vector<std::uint8_t> older(record.begin(), record.end() - 8);
  auto& fresh = dynamic_cast<CPoliceComputer&>(*rebuild(names).GetRoom(kRoom));
  fresh.Reset();
  ASSERT_TRUE(load(fresh, older));
  EXPECT_TRUE(fresh.GetFoundNames().empty()) << "a record without them finds none";
  EXPECT_TRUE(fresh.GetErrorPage().IsVisible());

  // The trailing list: a count, then places in the table of three names.
  struct Damage {
    const char* what;
    std::vector<std::uint32_t> list;
  };
  const Damage damages[] = {
      {"a place beyond the table", {1, 3}},
      {"a name found twice", {2, 1, 1}},
      {"more names than the record holds", {3, 0}},
      {"a negative count", {0xFFFFFFFF}},
  };
  // The good record is loaded first so that there is a found name to lose: after each failed load
  // the list must still be {1}.
  ASSERT_TRUE(load(fresh, record));
  // Valid places are 0 to 2, so 3 is refused. The list {3, 0} promises three places and holds one,
  // and 0xFFFFFFFF is -1 when read as a signed count. Each value is added lowest byte first.
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::vector<std::uint8_t> damaged = older;
    for (const std::uint32_t value : damage.list)
      for (int shift = 0; shift < 32; shift += 8)
        damaged.push_back(static_cast<std::uint8_t>(value >> shift));
    EXPECT_FALSE(load(fresh, damaged));
    EXPECT_EQ(fresh.GetFoundNames(), (std::vector<std::uint32_t>{1}));
  }
}

TEST_F(CPoliceComputerTest, ASlipSavedOverTheNamePageClosesBackToItAfterALoad) {
  CPoliceComputer& pc = build();
  click(pc, "BTN_LOOKNAME");
  submitName(pc, "amos reddle");
  ASSERT_TRUE(pc.GetErrorPage().IsVisible()) << "filed: the slip over the name page";
  const std::vector<std::uint8_t> record = save(pc);
  // The rebuilt room has never had its name page opened, so the page to return to can only come
  // from the record.
  auto& fresh = dynamic_cast<CPoliceComputer&>(*rebuild({kRoom}).GetRoom(kRoom));
  fresh.Reset();
  ASSERT_TRUE(load(fresh, record));
  ASSERT_TRUE(fresh.GetErrorPage().IsVisible());
  press(fresh, {kEnter});
  EXPECT_FALSE(fresh.GetErrorPage().IsVisible());
  EXPECT_TRUE(fresh.GetNamePage().IsVisible());
  EXPECT_TRUE(fresh.GetEditBox().IsVisible());
  EXPECT_FALSE(fresh.GetProfilePage().IsVisible()) << "the profile page stays shut";
}

TEST_F(CPoliceComputerTest, TheReportIsCarriedByItsMiddle) {
  CPoliceComputer& pc = build();
  CSpyItem* report = pc.GetItem("REPORT_TEXT");
  input->setMousePos(300, 200);
  // The item is picked up in code, without a mouse press; the next frame then moves it to the
  // mouse.
  pc.SetPickedItem(report, nullptr, nullptr);
  frame(pc, 0.f);
  EXPECT_EQ(pc.GetPickedItem(), report);
  // The item's position is its upper left corner, so half its size is taken off. A 30 x 20 item
  // carried at (300, 200) stands at (285, 190).
  EXPECT_FLOAT_EQ(report->GetPosition().x, 300.f - report->GetWidth() / 2.f);
  EXPECT_FLOAT_EQ(report->GetPosition().y, 200.f - report->GetHeight() / 2.f);
}

} // namespace

// The lie-detector room on a small room of its own files: the subjects and their questions
// in key order, the rotating menu, the answer's timing with the chart told half-way, the
// fidget that lengthens the wait, the judgement, the time-out, the change of subject with its
// fades and messages, Solve, the hint, and the record with its faults: a cut record, a subject,
// phase or question the room does not have.
#include "game/SpyGame/Rooms/Puzzles/CLieDetector.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CAsksDialog.h"
#include "game/SpyGame/Rooms/Puzzles/CFidgetAnims.h"
#include "game/SpyGame/Rooms/Puzzles/CLieDetectorMachine.h"
#include "game/SpyGame/aObjFactory.h"

#include <cstring>

namespace {

constexpr const char* kRoom = "LieDetector";

struct Subject {
  std::string prefix;
  int questions = 2;
  // One character for each question, by the question's number: '1' for a true answer, '0' for a
  // lie. The key may be shorter than the list, and questions past its end count as lies.
  std::string answersKey = "10";
  // Read by question number like answersKey: '1' makes the subject fidget before that answer, and
  // a question past the end does not fidget.
  std::string fidgetAsks = "00";
  std::string fidgets; // fidgetAnim lines
};

struct LieOptions {
  std::vector<Subject> subjects = {{"door", 2, "10", "00", ""}, {"book", 1, "1", "0", ""}};
  int lines = 3;
};

// Writes a complete small room as text: layouts, items, objects, strings and the ini sections. The
// names must agree across these files, since an item finds its picture or text line by the Object
// name. Tests that need a faulty room take this result and cut or replace a piece of it before
// writing it out.
test::PuzzleFiles LieFiles(const LieOptions& options = {}) {
  test::PuzzleFiles files;
  files.className = "LieDetector";
  files.roomIni = "RoomSize=800 600\n[LieDetector]\nx=400\ny=100\nwidth=300\nheight=200\ntrackNumber=2\n";
  files.layouts = "@background {X=0, Y=0, Width=800, Height=600}\n@menu {X=20, Y=400, Width=360, Height=150}\n"
                  "@lie {X=420, Y=500, Width=80, Height=40}\n@truth {X=520, Y=500, Width=80, Height=40}\n"
                  "@arrow {X=380, Y=350, Width=20, Height=20}\n@marker {X=0, Y=0, Width=10, Height=10}\n"
                  "@hand {X=150, Y=250, Width=30, Height=30}\n@eyes {X=150, Y=150, Width=30, Height=30}\n";
  files.items = "[BACKGROUND]\nObject=background\n[#N_ASKS_DIALOG]\nObject=menu\n[#N_BTN_LIE]\nObject=lie\nVisible=0\n"
                "[#N_BTN_TRUTH]\nObject=truth\nVisible=0\n[#N_RESPONSE]\nObject=response\nVisible=0\n"
                "[#N_RESPONSE_ARROW]\nObject=arrow\nVisible=0\n[WINPUZZLE]\nObject=marker\nVisible=0\n"
                "[HAND]\nObject=hand\nVisible=0\n[EYES]\nObject=eyes\nVisible=0\n";
  files.objects = "[response]\nClass=strline\nX=420\nY=330\nWidth=300\nHeight=20\nFont=small\n";
  for (int line = 1; line <= options.lines; ++line) {
    files.objects +=
        a_format("[ask%d]\nClass=strline\nX=30\nY=%d\nWidth=340\nHeight=20\nFont=small\n", line, 400 + 30 * line);
    files.layouts += a_format("@selector%d {X=25, Y=%d, Width=350, Height=24}\n", line, 398 + 30 * line);
    files.items +=
        a_format("[#N_ASK%d]\nObject=ask%d\n[#N_ASK_SELECTOR%d]\nObject=selector%d\n", line, line, line, line);
  }
  // Subjects are counted from 1 in the files, whereas GetSubjects and GetCurrentSubject count from
  // 0: SUBJECT1 is index 0.
  int number = 1;
  for (const Subject& subject : options.subjects) {
    files.layouts += a_format("@subject%d {X=100, Y=100, Width=200, Height=250}\n", number);
    files.items += a_format("[SUBJECT%d]\nObject=subject%d\nVisible=0\n", number, number);
    files.roomIni += a_format("[subject%d]\nitem=SUBJECT%d\nprefix=%s\nanswersKey=%s\nfidgetAsks=%s\n", number, number,
                              subject.prefix.c_str(), subject.answersKey.c_str(), subject.fidgetAsks.c_str()) +
                     subject.fidgets;
    // The prefix and number tie a question to its answer, door_ask2 to door_answer2, and the set
    // of these texts decides how many questions a subject has.
    for (int q = 1; q <= subject.questions; ++q)
      files.texts += a_format("%s_ask%d = \"%s question %d\"\n%s_answer%d = \"%s answer %d\"\n", subject.prefix.c_str(),
                              q, subject.prefix.c_str(), q, subject.prefix.c_str(), q, subject.prefix.c_str(), q);
    ++number;
  }
  // The first message closes a subject that has another after it, and the second closes the last
  // one.
  files.texts += "MarenMessage1 = \"One down\"\nMarenMessage2 = \"All done\"\nHint = \"Watch the needles\"\n";
  return files;
}

class CLieDetectorTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    // The question and answer lines in the files above ask for a font named "small", so it has to
    // exist before a room is built.
    addBlockFont("small", 6, 10);
  }
  CLieDetector& build(const LieOptions& options = {}) {
    writePuzzle(kRoom, LieFiles(options));
    return play<CLieDetector>({kRoom});
  }
  // Past the first subject's fade-in (2 s) and the menu's delay (1 s).
  CLieDetector& interview(const LieOptions& options = {}) {
    CLieDetector& room = build(options);
    run(room, 3.f);
    EXPECT_EQ(room.GetPhase(), CLieDetector::kInterview);
    EXPECT_TRUE(room.GetAsksDialog()->IsVisible());
    return room;
  }
  // The keys in the order the lines stand on the screen. A line with no question to offer gives an
  // empty string, so the result always has one entry for each line.
  std::vector<std::string> lineKeys(const CLieDetector& room) {
    std::vector<std::string> keys;
    for (const auto& line : room.GetAsksDialog()->GetLines())
      keys.push_back(line.askKey);
    return keys;
  }
  std::string text(CLieDetector& room, const std::string& item) {
    return a_toNarrow(room.GetItem(item)->GetText(), 0, 0);
  }
  // Chooses the question at its menu line and waits the second for its answer.
  void ask(CLieDetector& room, const std::string& askKey) {
    // The menu rotates, so the line is looked up by its question each time. Items count from 1: a
    // key found at place 0 is clicked as "#N_ASK1".
    const auto keys = lineKeys(room);
    const auto at = std::find(keys.begin(), keys.end(), askKey);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on and may report
    // further failures that follow from this one.
    ASSERT_NE(at, keys.end()) << askKey;
    click(room, a_format("#N_ASK%d", static_cast<int>(at - keys.begin()) + 1));
    ASSERT_EQ(room.GetCurrentAsk(), askKey);
    // One second is the wait for an answer without a fidget. A question that fidgets needs longer,
    // so those tests click the line and run the time themselves.
    run(room, 1.f);
  }
  // This only hides the dialog. The room takes its next step, a change of subject or the win, in
  // the following frame, so callers run one before they look.
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
};

TEST_F(CLieDetectorTest, ReadsTheSubjectsQuestionsInKeyOrderWithTheirFlags) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("LieDetector"));
  // Eleven questions, an answersKey of four: the rest are lies.
  CLieDetector& room = build({.subjects = {{"door", 11, "1011", "01", ""}, {"book", 1, "1", "0", ""}}});
  EXPECT_EQ(room.GetClassName(), "LieDetector");
  ASSERT_EQ(room.GetSubjects().size(), 2u);
  const auto& asks = room.GetSubjects()[0].asks;
  std::vector<std::string> order;
  for (const auto& [key, answer] : asks)
    order.push_back(key);
  // The keys sort as text, so door_ask10 and door_ask11 come before door_ask2.
  EXPECT_EQ(order,
            (std::vector<std::string>{"door_ask1", "door_ask10", "door_ask11", "door_ask2", "door_ask3", "door_ask4",
                                      "door_ask5", "door_ask6", "door_ask7", "door_ask8", "door_ask9"}));
  EXPECT_EQ(room.GetAsksDialog()->GetPending(), order) << "the menu takes them in the same order";
  // The flags go by the question's number and not by its place in the sorted order. door_ask2 is
  // fourth in that order, where "1011" has a '1', but its number picks the second character, '0',
  // so it is a lie. Questions 5 and 11 lie past the end of the key.
  const std::vector<std::pair<std::string, bool>> truths = {{"door_ask1", true},  {"door_ask2", false},
                                                            {"door_ask3", true},  {"door_ask4", true},
                                                            {"door_ask5", false}, {"door_ask11", false}};
  for (const auto& [key, truth] : truths)
    EXPECT_EQ(asks.at(key).isTruth, truth) << key;
  EXPECT_TRUE(asks.at("door_ask2").fidget);
  EXPECT_FALSE(asks.at("door_ask3").fidget) << "past the end of fidgetAsks";
  EXPECT_EQ(asks.at("door_ask10").answerKey, "door_answer10");
  EXPECT_EQ(room.GetSubjects()[0].item, room.GetItem("SUBJECT1"));
  EXPECT_TRUE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // Reset starts the first subject fading in, with its menu a second after.
  EXPECT_EQ(room.GetCurrentSubject(), 0);
  EXPECT_EQ(room.GetPhase(), CLieDetector::kChangingSubject);
  EXPECT_TRUE(room.GetSubjects()[0].fadingIn);
  EXPECT_TRUE(room.GetItem("SUBJECT1")->IsVisible());
  // The subject is shown but fully transparent: the fade raises its alpha from 0, so the item has
  // to be visible from the first frame.
  EXPECT_EQ(room.GetItem("SUBJECT1")->GetAlpha(), 0.f);
  EXPECT_EQ(room.GetMenuDelay(), 1.f);
  ASSERT_NE(room.GetMachine(), nullptr);
  EXPECT_EQ(room.GetMachine()->GetTracks().size(), 2u);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CLieDetectorTest, TheMenuRotatesThroughTheOpenQuestionsAndTheTimeOutLeavesThemOpen) {
  CLieDetector& room = interview({.subjects = {{"door", 5, "11111", "", ""}, {"book", 1, "1", "0", ""}}});
  EXPECT_EQ(lineKeys(room), (std::vector<std::string>{"door_ask1", "door_ask2", "door_ask3"}));
  EXPECT_EQ(text(room, "#N_ASK1"), "door question 1");
  ask(room, "door_ask2");
  EXPECT_FALSE(room.GetAsksDialog()->IsVisible());
  EXPECT_TRUE(room.GetItem("#N_BTN_LIE")->IsVisible());
  // Nobody judges: after 15 s the answer goes and the menu is back a second later.
  run(room, 14.75f);
  EXPECT_TRUE(room.GetItem("#N_RESPONSE")->IsVisible());
  // The last quarter second completes the 15 s. The answer, its arrow and the buttons all go in
  // that same frame, and the menu's one-second delay starts from there.
  run(room, 0.25f);
  EXPECT_FALSE(room.GetItem("#N_RESPONSE")->IsVisible());
  EXPECT_FALSE(room.GetItem("#N_BTN_TRUTH")->IsVisible());
  EXPECT_FALSE(room.GetItem("#N_RESPONSE_ARROW")->IsVisible());
  run(room, 0.75f);
  EXPECT_FALSE(room.GetAsksDialog()->IsVisible());
  run(room, 0.25f);
  EXPECT_TRUE(room.GetAsksDialog()->IsVisible());
  EXPECT_EQ(room.GetAsksDialog()->GetAsksCount(), 5u);
  // Three lines offered questions 1 to 3 before, so the next round goes on with 4 and 5 and wraps
  // to 1. The unjudged door_ask2 keeps its place in the round and is not offered again at once.
  EXPECT_EQ(lineKeys(room), (std::vector<std::string>{"door_ask4", "door_ask5", "door_ask1"}));
}

TEST_F(CLieDetectorTest, TheAnswerComesAfterASecondWithTheChartToldHalfWay) {
  CLieDetector& room = interview();
  click(room, "#N_ASK2"); // door_ask2, a lie
  EXPECT_FALSE(room.GetAsksDialog()->IsVisible());
  // The chart is told on the first frame that finds half the second gone.
  run(room, 0.5f);
  EXPECT_EQ(room.GetMachine()->GetAnswerState(), CLieDetectorMachine::kNoAnswer);
  run(room, 0.25f);
  EXPECT_EQ(room.GetMachine()->GetAnswerState(), CLieDetectorMachine::kLie);
  EXPECT_TRUE(room.IsReactionStarted());
  EXPECT_FALSE(room.GetItem("#N_RESPONSE")->IsVisible());
  // This frame completes the second. The frame that shows the answer takes nothing off its time,
  // so the response timer still reads the full 15 s.
  run(room, 0.25f);
  EXPECT_TRUE(room.GetItem("#N_RESPONSE")->IsVisible());
  EXPECT_TRUE(room.GetItem("#N_RESPONSE_ARROW")->IsVisible());
  EXPECT_EQ(text(room, "#N_RESPONSE"), "door answer 2");
  EXPECT_EQ(room.GetResponseTimer(), 15.f);
  // A true answer turns the chart to truth.
  click(room, "#N_BTN_LIE");
  run(room, 1.f);
  ask(room, "door_ask1");
  EXPECT_EQ(room.GetMachine()->GetAnswerState(), CLieDetectorMachine::kTruth);
}

TEST_F(CLieDetectorTest, ARightJudgementClosesTheQuestionAndAWrongOneLeavesItOpen) {
  struct Case {
    const char* ask;
    const char* button;
    std::size_t open;
  };
  // door_ask1 is true, door_ask2 a lie.
  const Case cases[] = {
      {"door_ask2", "#N_BTN_TRUTH", 2}, {"door_ask1", "#N_BTN_LIE", 2}, {"door_ask2", "#N_BTN_LIE", 1}};
  // One room serves all three cases, so their order matters: two wrong judgements leave both
  // questions open, and only then does the right one bring the count from 2 to 1.
  CLieDetector& room = interview();
  for (const Case& c : cases) {
    ask(room, c.ask);
    click(room, c.button);
    EXPECT_EQ(room.GetAsksDialog()->GetAsksCount(), c.open) << c.ask << " " << c.button;
    EXPECT_FALSE(room.GetItem("#N_BTN_LIE")->IsVisible());
    EXPECT_FALSE(room.GetItem("#N_RESPONSE")->IsVisible());
    EXPECT_EQ(room.GetMenuDelay(), 1.f);
    // The message belongs to a subject's last question, so it must not appear while another is
    // open.
    EXPECT_FALSE(dialogs.GetDialogMessage().IsShown());
    run(room, 1.f);
    EXPECT_TRUE(room.GetAsksDialog()->IsVisible());
  }
  EXPECT_EQ(lineKeys(room), (std::vector<std::string>{"door_ask1", "", ""}));
  // A button clicked with no answer up judges nothing.
  room.GetItem("#N_BTN_TRUTH")->SetVisible(true);
  click(room, "#N_BTN_TRUTH");
  EXPECT_EQ(room.GetAsksDialog()->GetAsksCount(), 1u);
}

TEST_F(CLieDetectorTest, TheLastRightJudgementBringsTheMessageAndTheNextSubjectOverFourSeconds) {
  CLieDetector& room = interview({.subjects = {{"door", 1, "1", "", ""}, {"book", 2, "01", "", ""}}});
  ask(room, "door_ask1");
  click(room, "#N_BTN_TRUTH");
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown());
  EXPECT_EQ(room.GetPhase(), CLieDetector::kSubjectDone);
  run(room, 1.f);
  EXPECT_EQ(room.GetCurrentSubject(), 0) << "nothing moves while the message is up";
  closeMessage();
  // A frame of no length is enough for the room to see that the message has closed. It switches to
  // the next subject and fills the menu's pending list at once, while the fades are still to come.
  frame(room, 0.f);
  EXPECT_EQ(room.GetCurrentSubject(), 1);
  EXPECT_EQ(room.GetPhase(), CLieDetector::kChangingSubject);
  EXPECT_EQ(room.GetAsksDialog()->GetPending(), (std::vector<std::string>{"book_ask1", "book_ask2"}));
  // A fade lasts 2 s and the frames here are 0.25 s long, so each moves the alpha by 0.125. After
  // one second the leaving subject is at 0.5.
  run(room, 1.f);
  EXPECT_FLOAT_EQ(room.GetItem("SUBJECT1")->GetAlpha(), 0.5f);
  run(room, 1.f);
  EXPECT_FALSE(room.GetItem("SUBJECT1")->IsVisible());
  EXPECT_TRUE(room.GetItem("SUBJECT2")->IsVisible());
  EXPECT_FLOAT_EQ(room.GetItem("SUBJECT2")->GetAlpha(), 0.125f) << "its first step in the frame the other ends";
  // The new subject had 0.125 from the frame in which the old one vanished; six more steps bring
  // it to 0.875, still short of full. The seventh ends the fade and opens the interview, 3.75 s
  // after the change began because of that shared frame.
  run(room, 1.5f);
  EXPECT_EQ(room.GetPhase(), CLieDetector::kChangingSubject);
  run(room, 0.25f);
  EXPECT_EQ(room.GetPhase(), CLieDetector::kInterview);
  EXPECT_EQ(room.GetItem("SUBJECT2")->GetAlpha(), 1.f);
  run(room, 1.f);
  EXPECT_EQ(lineKeys(room), (std::vector<std::string>{"book_ask1", "book_ask2", ""}));
  // The second subject done: the last message, then the win.
  ask(room, "book_ask1");
  // The second subject's key is "01", so its first answer is a lie and its second is true. Both
  // judgements here are right, and they close the room's last questions.
  click(room, "#N_BTN_LIE");
  run(room, 1.f);
  ask(room, "book_ask2");
  click(room, "#N_BTN_TRUTH");
  EXPECT_EQ(room.GetPhase(), CLieDetector::kLastSubjectDone);
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown());
  closeMessage();
  frame(room, 0.1f);
  EXPECT_TRUE(room.IsWon());
  EXPECT_TRUE(room.GetItem("WINPUZZLE")->IsVisible());
}

// Each step of the interview writes one line, in the order the player meets them, so that a
// walk through the room can wait for the step it acts on.
TEST_F(CLieDetectorTest, TheLogFollowsEveryStepOfTheInterview) {
  CLieDetector& room = interview({.subjects = {{"door", 2, "10", "", ""}, {"book", 1, "1", "", ""}}});
  ask(room, "door_ask2");
  // door_ask2 is a lie, so this is the wrong judgement. The walk then lets an answer time out and
  // judges both questions rightly, which brings each kind of log line about a question at least
  // once.
  click(room, "#N_BTN_TRUTH");
  run(room, 1.f);
  ask(room, "door_ask1");
  run(room, 15.f); // left unjudged
  run(room, 1.f);
  ask(room, "door_ask1");
  click(room, "#N_BTN_TRUTH");
  run(room, 1.f);
  ask(room, "door_ask2");
  click(room, "#N_BTN_LIE");
  closeMessage();
  // Six seconds cover the two fades, nearly four seconds together, and the menu's delay of one, so
  // the last line expected is the second subject's first offer.
  run(room, 6.f);
  std::vector<std::string> steps;
  // Only the room's own lines are taken, and the part they share is cut off. The cut assumes that
  // each of them begins with the room's name, since substr throws when it starts past the end of a
  // line.
  for (const std::string& line : log.lines())
    if (line.rfind("CLieDetector: ", 0) == 0)
      steps.push_back(line.substr(std::strlen("CLieDetector: room 'LieDetector'")));
  // The log counts subjects from 1. An offer lists just the open questions, so two questions on
  // three lines are named once each, and the spare line adds nothing.
  EXPECT_EQ(steps, (std::vector<std::string>{", subject 1 faces the chart",
                                             " offers door_ask1 door_ask2",
                                             " asks door_ask2",
                                             " answers door_ask2",
                                             " judged door_ask2 wrong",
                                             " offers door_ask1 door_ask2",
                                             " asks door_ask1",
                                             " answers door_ask1",
                                             " let door_ask1 pass unjudged",
                                             " offers door_ask1 door_ask2",
                                             " asks door_ask1",
                                             " answers door_ask1",
                                             " judged door_ask1 right",
                                             " offers door_ask2",
                                             " asks door_ask2",
                                             " answers door_ask2",
                                             " judged door_ask2 right",
                                             ", subject 1 done",
                                             ", subject 2 faces the chart",
                                             " offers book_ask1"}));
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CLieDetectorTest, SolveDuringTheFirstSubjectShowsTheLastMessageAndWinsOnTheNextUpdate) {
  CLieDetector& room = interview();
  ask(room, "door_ask1");
  room.Solve();
  // Solve drops the open questions and moves straight to the last subject, index 1, skipping the
  // fades and the first subject's message. The win still waits for the last message to close and
  // for the update after it.
  EXPECT_EQ(room.GetAsksDialog()->GetAsksCount(), 0u);
  EXPECT_FALSE(room.GetAsksDialog()->IsVisible());
  EXPECT_FALSE(room.GetItem("#N_BTN_TRUTH")->IsVisible()) << "the answer goes with the interview";
  EXPECT_EQ(room.GetCurrentSubject(), 1);
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown());
  EXPECT_FALSE(room.IsWon());
  closeMessage();
  frame(room, 0.1f);
  EXPECT_TRUE(room.IsWon());
  EXPECT_TRUE(room.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(room.HasHints());
  // Solved, the room stands still.
  run(room, 5.f);
  EXPECT_FALSE(room.GetAsksDialog()->IsVisible());
}

TEST_F(CLieDetectorTest, AFidgetingAnswerWaitsTheFidgetsLengthAndShowsItsItems) {
  // A list holds pairs of an item and its seconds. The first gives HAND 0.5 s and EYES 0.75 s,
  // 1.25 s in all; the second has no time for its item and the third is empty, so neither can be
  // played.
  Subject door{"door", 2, "10", "01", "fidgetAnim1=HAND, 0.5, EYES, 0.75\nfidgetAnim2=HAND\nfidgetAnim3=\n"};
  CLieDetector& room = interview({.subjects = {door, {"book", 1, "1", "0", ""}}});
  ASSERT_EQ(room.GetFidgets()->GetAnimations().size(), 1u) << "an odd list and an empty one are skipped";
  click(room, "#N_ASK2");
  run(room, 0.75f); // the chart told, the fidget started
  EXPECT_EQ(room.GetFidgets()->GetCurrent(), 0);
  // A quarter of the one-second wait is left when the fidget starts, and the fidget's 1.25 s is
  // added to it, so the answer is 1.5 s away.
  EXPECT_FLOAT_EQ(room.GetAnswerTimer(), 0.25f + 1.25f);
  EXPECT_FALSE(room.GetItem("HAND")->IsVisible());
  // The frame that starts the fidget shows nothing yet; HAND appears in the next one. After 0.25 +
  // 0.5 = 0.75 s HAND's half second is over and EYES stands in its place, and at 1.25 s EYES goes
  // too. The remaining 0.25 s brings the answer.
  run(room, 0.25f);
  EXPECT_TRUE(room.GetItem("HAND")->IsVisible());
  run(room, 0.5f);
  EXPECT_FALSE(room.GetItem("HAND")->IsVisible());
  EXPECT_TRUE(room.GetItem("EYES")->IsVisible());
  run(room, 0.5f);
  EXPECT_FALSE(room.GetItem("EYES")->IsVisible());
  EXPECT_FALSE(room.GetItem("#N_RESPONSE")->IsVisible()) << "a second and a quarter of fidget on top";
  run(room, 0.25f);
  EXPECT_TRUE(room.GetItem("#N_RESPONSE")->IsVisible());
  EXPECT_EQ(room.GetFidgets()->GetCurrent(), -1);
}

TEST_F(CLieDetectorTest, TheHintShowsTheRoomsTextUntilTheWin) {
  CLieDetector& room = interview();
  EXPECT_TRUE(room.HasHints());
  room.ShowHint();
  const TipRecord& tip = dialogs.GetTipManager().GetTips().at(CTipManagerBase::kUserTip);
  EXPECT_EQ(tip.quarter, -1);
  EXPECT_EQ(tip.textFormatting, 1);
  // The hint stays available through the closing message and goes with the win itself, hence the
  // closed message and the frame before the check.
  room.Solve();
  closeMessage();
  frame(room, 0.1f);
  EXPECT_FALSE(room.HasHints());
}

// ---- the record ----

TEST_F(CLieDetectorTest, TheRecordRoundTripsAtEveryStageAndACutRecordFails) {
  Subject door{"door", 2, "10", "01", "fidgetAnim1=HAND, 0.5, EYES, 0.75\n"};
  CLieDetector& room = build({.subjects = {door, {"book", 1, "1", "0", ""}}});
  ExpectRoundTrip(room, {kRoom}); // fading in
  run(room, 3.f);
  click(room, "#N_ASK2");
  run(room, 0.75f); // the chart reacting, the fidget running
  // Without a running fidget the round trip below would not test the fidget's part of the record,
  // so the test stops if there is none.
  ASSERT_EQ(room.GetFidgets()->GetCurrent(), 0);
  ExpectRoundTrip(room, {kRoom});
  ExpectCutLoadsFail(room, {kRoom});
  // The 1.5 s still on the answer timer run out here, which puts the answer and its buttons up for
  // the click that follows.
  run(room, 1.5f);
  click(room, "#N_BTN_LIE");
  run(room, 1.f);
  ask(room, "door_ask1");
  click(room, "#N_BTN_TRUTH");
  closeMessage();
  // Half a second into the change the first subject is partly faded out and the second has yet to
  // appear, so the record has to carry a fade in progress.
  frame(room, 0.5f); // the second subject, changing
  ExpectRoundTrip(room, {kRoom});
  ExpectCutLoadsFail(room, {kRoom});
}

TEST_F(CLieDetectorTest, ARecordOfASubjectPhaseOrQuestionTheRoomHasNotFailsAndChangesNothing) {
  CLieDetector& room = interview();
  ask(room, "door_ask1");
  const std::vector<std::uint8_t> good = save(room);
  // The room's own payload comes at the end of the record, so the difference in length is the
  // offset where it begins.
  const std::size_t own = good.size() - ownPayload(room).size();
  // answerTimer, responseTimer, menuDelay, then the ask "door_ask1" and its NUL, two bytes.
  const std::size_t askAt = own + 12;
  // "door_ask1" takes nine characters and a NUL, and two single bytes follow it. The subject is
  // then a four-byte number, with the phase in the four bytes after it.
  const std::size_t subjectAt = askAt + 10 + 2;
  const auto patched = [&](std::size_t at, std::int32_t value) {
    std::vector<std::uint8_t> bytes = good;
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  std::vector<std::uint8_t> otherAsk = good;
  // Offset 8 is the digit that ends "door_ask1". Changing it in place keeps the string's length,
  // so every later field stays where it was and only the question's name is wrong.
  otherAsk[askAt + 8] = '7'; // door_ask7: not a question of the subject
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"subject -2", patched(subjectAt, -2)}, {"subject 3", patched(subjectAt, 3)},
      {"phase 0", patched(subjectAt + 4, 0)}, {"phase 5", patched(subjectAt + 4, 5)},
      {"an unknown ask", otherAsk},
  };
  for (const auto& [name, bytes] : cases) {
    // Each case loads into a newly built room, so a change made by one bad record could not hide
    // in the next comparison.
    CLieDetector& fresh = static_cast<CLieDetector&>(*rebuild({kRoom}).GetRoom(kRoom));
    const std::vector<std::uint8_t> before = ownPayload(fresh);
    EXPECT_FALSE(load(fresh, bytes)) << name;
    EXPECT_EQ(ownPayload(fresh), before) << name;
  }
  // The unpatched record must load; otherwise the failures above could have a cause other than the
  // patched fields.
  CLieDetector& fresh = static_cast<CLieDetector&>(*rebuild({kRoom}).GetRoom(kRoom));
  EXPECT_TRUE(load(fresh, good));
  EXPECT_EQ(fresh.GetCurrentAsk(), "door_ask1");
}

TEST_F(CLieDetectorTest, ARecordWithMoreSubjectsKeepsTheRoomsAndStepsOverTheRest) {
  CLieDetector& room = interview();
  std::vector<std::uint8_t> bytes = save(room);
  const std::size_t own = bytes.size() - ownPayload(room).size();
  // Between questions the ask is empty and takes only its NUL. Two single bytes follow, then eight
  // for subject and phase, and then the number of subjects. The check that this number is 2 proves
  // the sum before anything is overwritten.
  const std::size_t countAt = own + 12 + 1 + 2 + 8; // an empty ask
  std::int32_t count = 0;
  std::memcpy(&count, bytes.data() + countAt, 4);
  ASSERT_EQ(count, 2);
  count = 3;
  std::memcpy(bytes.data() + countAt, &count, 4);
  const std::uint8_t extra[] = {1, 1};
  // A subject takes two bytes, so the third goes in after the four-byte count and the four bytes
  // of the room's own two. The data behind it moves along, and the equal saves at the end show
  // that the load found it again.
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(countAt + 4 + 4), extra, extra + 2);
  CLieDetector& fresh = static_cast<CLieDetector&>(*rebuild({kRoom}).GetRoom(kRoom));
  EXPECT_TRUE(load(fresh, bytes));
  EXPECT_EQ(fresh.GetSubjects().size(), 2u);
  EXPECT_EQ(save(fresh), save(room));
}

// ---- the menu and the fidgets on their own ----

class CAsksDialogTest : public CLieDetectorTest {};

TEST_F(CAsksDialogTest, ALineWithoutItsSelectorIsLoggedAndCannotBeChosen) {
  LieOptions options;
  test::PuzzleFiles files = LieFiles(options);
  const std::string selector2 = "[#N_ASK_SELECTOR2]\nObject=selector2\n";
  // If the section's text ever changes, find returns npos and erase throws, so the test fails
  // openly and does not run on an undamaged room.
  files.items.erase(files.items.find(selector2), selector2.size());
  writePuzzle(kRoom, files);
  CLieDetector& room = play<CLieDetector>({kRoom});
  EXPECT_TRUE(log.contains("CAsksDialog: selector item '#N_ASK_SELECTOR2' is not found."));
  run(room, 3.f);
  ASSERT_EQ(room.GetAsksDialog()->GetLines().size(), 3u);
  // The line without a selector still holds its question; it is the click on it that does nothing,
  // leaving the menu up and no question asked.
  EXPECT_EQ(lineKeys(room), (std::vector<std::string>{"door_ask1", "door_ask2", ""}));
  click(room, "#N_ASK2");
  EXPECT_EQ(room.GetCurrentAsk(), "");
  EXPECT_TRUE(room.GetAsksDialog()->IsVisible());
  // The hovered line's selector shows, and hides again when the mouse leaves.
  const auto rect = room.GetItem("#N_ASK1")->GetObjectRect();
  input->setMousePos(rect.x + 2, rect.y + 2);
  frame(room, 0.f);
  EXPECT_TRUE(room.GetItem("#N_ASK_SELECTOR1")->IsVisible());
  // The point is far from the menu, which covers x 20 to 380 and y 400 to 550, so no line is
  // hovered.
  input->setMousePos(700, 50);
  frame(room, 0.f);
  EXPECT_FALSE(room.GetItem("#N_ASK_SELECTOR1")->IsVisible());
}

// A question line the data places at the edge of the 16-bit screen, shown where the game shows
// the room (right of the panel): the room opens and draws, that line is out of the mouse's
// reach, and the others still choose.
TEST_F(CAsksDialogTest, ALineBeyondTheScreenLeavesTheMenuWorking) {
  test::PuzzleFiles files = LieFiles();
  const std::string first = "[ask1]\nClass=strline\nX=30\n";
  files.objects.replace(files.objects.find(first), first.size(), "[ask1]\nClass=strline\nX=32767\n");
  writePuzzle(kRoom, files);
  CLieDetector& room = play<CLieDetector>({kRoom});
  room.SetPosition({179.f, 0.f}, nullptr);
  run(room, 3.f);
  ASSERT_TRUE(room.GetAsksDialog()->IsVisible());
  EXPECT_EQ(room.GetItem("#N_ASK1")->GetPosition().x, 32767.f) << "held at the edge, where its record keeps it";
  drawRoom(room);
  // The mouse is put at the right end of the screen at the height of the first line, 430 + 2, the
  // nearest it can come to a line placed beyond the edge. The selector must stay hidden there.
  input->setMousePos(1023, 400 + 30 + 2);
  frame(room, 0.f);
  EXPECT_FALSE(room.GetItem("#N_ASK_SELECTOR1")->IsVisible());
  ask(room, "door_ask2");
  EXPECT_TRUE(room.GetItem("#N_RESPONSE")->IsVisible());
}

TEST_F(CAsksDialogTest, WithoutTheBackgroundTheMenuHasNoLines) {
  test::PuzzleFiles files = LieFiles();
  const std::string background = "[#N_ASKS_DIALOG]\nObject=menu\n";
  files.items.erase(files.items.find(background), background.size());
  writePuzzle(kRoom, files);
  CLieDetector& room = play<CLieDetector>({kRoom});
  run(room, 3.f);
  EXPECT_TRUE(room.GetAsksDialog()->GetLines().empty());
  // The questions are kept apart from the lines that show them, so both of the subject's questions
  // remain open with nowhere to be offered, and Solve can still clear them.
  EXPECT_EQ(room.GetAsksDialog()->GetAsksCount(), 2u);
  room.Solve(); // still solvable
  closeMessage();
  frame(room, 0.1f);
  EXPECT_TRUE(room.IsWon());
}

class CFidgetAnimsTest : public CLieDetectorTest {};

TEST_F(CFidgetAnimsTest, PicksOneOfSeveralByTheGeneratorAndLoadsOnlyWhatItHas) {
  Subject door{"door", 2, "10", "11",
               "fidgetAnim1=HAND, 0.5\nfidgetAnim2=EYES, 0.25, HAND, 0.25\nfidgetAnim3=EYES, 2\n"};
  CLieDetector& room = build({.subjects = {door, {"book", 1, "1", "0", ""}}});
  CFidgetAnims& fidgets = *room.GetFidgets();
  ASSERT_EQ(fidgets.GetAnimations().size(), 3u);
  for (const std::uint32_t seed : {1u, 2u, 77u}) {
    // The reference yields the same numbers as the generator seeded alongside it, so the expected
    // pick is its next number modulo the three animations.
    test::ReferenceRand reference = seeded(seed);
    const int expected = reference.next() % 3;
    // The lengths are the sums of each list: 0.5, then 0.25 + 0.25, then 2. The first two are
    // equal, so the index is compared as well to tell them apart.
    const float seconds[] = {0.5f, 0.5f, 2.f};
    EXPECT_FLOAT_EQ(fidgets.Start(), seconds[expected]) << seed;
    EXPECT_EQ(fidgets.GetCurrent(), expected) << seed;
  }
  struct Case {
    std::int32_t current;
    std::int32_t step;
    bool loads;
  };
  for (const Case c :
       {Case{-1, 0, true}, Case{2, 1, true}, Case{3, 0, false}, Case{-2, 0, false}, Case{0, -1, false}}) {
    // The fidget record is three fields of four bytes each: the animation, the step within it, and
    // the timer.
    std::vector<std::uint8_t> bytes(12);
    const float timer = 0.25f;
    std::memcpy(bytes.data(), &c.current, 4);
    std::memcpy(bytes.data() + 4, &c.step, 4);
    std::memcpy(bytes.data() + 8, &timer, 4);
    // An animation is set running before each load, so a refused record has a real index to leave
    // alone and the record of -1 has something to stop.
    fidgets.Start();
    const std::int32_t before = fidgets.GetCurrent();
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    fidgets.Load(in);
    EXPECT_EQ(!in.failed(), c.loads) << c.current << " " << c.step;
    EXPECT_EQ(fidgets.GetCurrent(), c.loads ? c.current : before);
  }
}

} // namespace

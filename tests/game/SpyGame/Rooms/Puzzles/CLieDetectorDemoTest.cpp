// The demo's interview room as the game builds it from the program folder: case 2's room
// folder through the real rooms manager, its texts, pictures and sounds. Both subjects are
// questioned through the menu and judged as the data says, one wrong judgement first; the
// chart's traces stand on the machine's paper, left of its pens; and Solve wins without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CLieDetector.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CAsksDialog.h"
#include "game/SpyGame/Rooms/Puzzles/CLieDetectorMachine.h"

#include <utility>

namespace {

constexpr const char* kRoom = "LieDetector";
// The game panel's width: the room stands right of it on the screen.
constexpr int kPanelWidth = 179;
// The top of the panel's Back, Continue and Solve buttons (GameDialogs.agui).
constexpr int kPanelButtonsTop = 712;

class CLieDetectorDemoTest : public test::GaslightRoomFixture {
protected:
  // Every open question of the subject asked at its menu line and judged as the data says.
  void judgeAll(CLieDetector& room) {
    while (room.GetAsksDialog()->GetAsksCount() > 0) {
      const std::string key = room.GetAsksDialog()->GetLines().front().askKey;
      ASSERT_FALSE(key.empty());
      click(room, "#N_ASK1");
      ASSERT_EQ(room.GetCurrentAsk(), key);
      run(room, 3.f, 0.1f); // the answer, with any fidget
      ASSERT_TRUE(room.GetItem("#N_BTN_LIE")->IsVisible()) << key;
      const bool truth = room.GetSubjects()[static_cast<std::size_t>(room.GetCurrentSubject())].asks.at(key).isTruth;
      click(room, truth ? "#N_BTN_TRUTH" : "#N_BTN_LIE");
      if (room.GetAsksDialog()->GetAsksCount() > 0)
        run(room, 1.f);
    }
  }
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
};

TEST_F(CLieDetectorDemoTest, BothSubjectsQuestionedAndJudgedWinTheRoom) {
  CLieDetector& room = playCaseRoom<CLieDetector>(kRoom);
  ASSERT_EQ(room.GetSubjects().size(), 2u);
  EXPECT_EQ(room.GetSubjects()[0].asks.size(), 3u);
  EXPECT_EQ(room.GetSubjects()[1].asks.size(), 3u);
  EXPECT_EQ(room.GetAsksDialog()->GetLines().size(), 3u);
  EXPECT_NE(room.GetSound("polygraph"), nullptr);
  EXPECT_NE(room.GetSound("menu_click"), nullptr);
  // The chart lies on the paper, four strips of it.
  const auto paper = room.GetItem("PAPER")->GetObjectRect();
  const CLieDetectorMachine::SSettings& chart = room.GetMachine()->GetSettings();
  EXPECT_EQ(chart.x, paper.x + kPanelWidth);
  EXPECT_EQ(chart.y, paper.y);
  EXPECT_EQ(chart.width, paper.width);
  EXPECT_EQ(chart.height, paper.height);
  EXPECT_EQ(room.GetMachine()->GetTracks().size(), 4u);
  run(room, 3.f);
  ASSERT_TRUE(room.GetAsksDialog()->IsVisible());
  // The answer's empty slip, and its arrow, wait hidden for the first answer.
  EXPECT_FALSE(room.GetItem("#N_RESPONSE")->IsVisible());
  EXPECT_FALSE(room.GetItem("#N_RESPONSE_ARROW")->IsVisible());

  // A wrong judgement first: the question comes back.
  const std::string first = room.GetAsksDialog()->GetLines().front().askKey;
  click(room, "#N_ASK1");
  run(room, 3.f, 0.1f);
  EXPECT_TRUE(room.GetItem("#N_RESPONSE")->IsVisible());
  const bool truth = room.GetSubjects()[0].asks.at(first).isTruth;
  click(room, truth ? "#N_BTN_LIE" : "#N_BTN_TRUTH");
  EXPECT_EQ(room.GetAsksDialog()->GetAsksCount(), 3u);
  run(room, 1.f);

  judgeAll(room);
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown());
  closeMessage();
  run(room, 5.f);
  EXPECT_EQ(room.GetCurrentSubject(), 1);
  EXPECT_EQ(room.GetPhase(), CLieDetector::kInterview);
  EXPECT_TRUE(room.GetItem("SUBJECT_CRANE")->IsVisible());
  EXPECT_FALSE(room.GetItem("SUBJECT_REDDLE")->IsVisible());
  judgeAll(room);
  EXPECT_EQ(room.GetPhase(), CLieDetector::kLastSubjectDone);
  closeMessage();
  frame(room, 0.1f);
  EXPECT_TRUE(room.IsWon());
  EXPECT_TRUE(room.GetItem("WINPUZZLE")->IsVisible());
  // Every trace has run its samples across the paper.
  for (const auto& track : room.GetMachine()->GetTracks())
    EXPECT_NE(track->GetSamples().back(), CPolygraphTrack::kEmptySample);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CLieDetectorDemoTest, TheTracesRunOnThePaperLeftOfThePens) {
  CLieDetector& room = playCaseRoom<CLieDetector>(kRoom);
  room.SetPosition({static_cast<float>(kPanelWidth), 0.f}, nullptr); // as the game places it
  run(room, 3.f);
  click(room, "#N_ASK1");
  run(room, 8.f, 0.05f);
  const auto pixels = drawRoom(room);
  const auto paper = room.GetItem("PAPER")->GetObjectRect();
  const int penX = paper.x + paper.width * 3 / 4;
  const auto black = [&](int x, int y) {
    const std::uint32_t p = pixelAt(pixels, x, y);
    return ((p >> 16) & 0xFF) < 0x30 && ((p >> 8) & 0xFF) < 0x30 && (p & 0xFF) < 0x30;
  };
  int left = 0;
  int right = 0;
  for (int y = paper.y; y < paper.y + paper.height; ++y) {
    for (int x = paper.x; x < penX; ++x)
      left += black(x, y) ? 1 : 0;
    for (int x = penX + 2; x < paper.x + paper.width; ++x)
      right += black(x, y) ? 1 : 0;
  }
  EXPECT_GT(left, 4 * 100) << "four traces of many samples";
  EXPECT_EQ(right, 0) << "nothing right of the pens";
}

// A text line without a picture fills its box with its colour: the card's lines are clear,
// so the paper shows round the questions. Every line stands above the game panel's buttons
// over the room's foot, which would take a click meant for it.
TEST_F(CLieDetectorDemoTest, TheMenuLinesShowTheCardAboveThePanelButtons) {
  CLieDetector& room = playCaseRoom<CLieDetector>(kRoom);
  run(room, 3.f);
  ASSERT_TRUE(room.GetAsksDialog()->IsVisible());
  const auto pixels = drawRoom(room);
  for (const auto& line : room.GetAsksDialog()->GetLines()) {
    const auto box = line.askItem->GetObjectRect();
    int white = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
      for (int x = box.x; x < box.x + box.width; ++x)
        white += (pixelAt(pixels, x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    EXPECT_EQ(white, 0) << line.askItem->GetName();
    EXPECT_LE(box.y + box.height, kPanelButtonsTop) << line.askItem->GetName();
  }
}

TEST_F(CLieDetectorDemoTest, SolveShowsTheLastMessageThenWins) {
  CLieDetector& room = playCaseRoom<CLieDetector>(kRoom);
  room.Solve();
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown());
  closeMessage();
  frame(room, 0.1f);
  EXPECT_TRUE(room.IsWon());
  EXPECT_TRUE(room.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

// The demo's room 7 at the Blue Anchor as the game builds it from the program folder: its
// settings give the timer and the gas (cells of 48 with two puffs each over the room, seven
// zones, the clearing point at the window, the puff picture), its sounds are found, the table
// carried by Maren's behaviour file breaks the window, the clues answer a click on their
// middles, and nothing complains.
#include "game/SpyGame/Rooms/Puzzles/CMotelCrimeScene.h"

#include "PuzzleRoomFixture.h"

namespace {

class CMotelCrimeSceneDemoTest : public test::GaslightRoomFixture {};

TEST_F(CMotelCrimeSceneDemoTest, TheRoomBuildsItsGasAndTheTableBreaksTheWindow) {
  auto& room = playCaseRoom<CMotelCrimeScene>("Motel");
  room.SetPosition({179.f, 0.f}, nullptr);
  EXPECT_EQ(room.GetTimeLimit(), 25.f);
  const cCurveSprites& swarm = room.GetSwarm();
  // 845 x 768 in cells of 48: 18 columns, 16 rows.
  EXPECT_EQ(swarm.GetSprites().size(), 18u * 16u * 2u);
  ASSERT_FALSE(swarm.GetSprites().empty());
  EXPECT_NE(swarm.GetSprites()[0].image, nullptr);
  EXPECT_EQ(swarm.GetZones().size(), 7u);
  const CSpyItem* window = room.GetItemManager().GetItem("F_WINDOW");
  ASSERT_NE(window, nullptr);
  const auto rect = window->GetObjectRect();
  EXPECT_TRUE(aRect(rect.x, rect.y, rect.width, rect.height)
                  .contains(static_cast<int>(swarm.GetClearX()), static_cast<int>(swarm.GetClearY())))
      << "the gas leaves through the window";
  EXPECT_NE(room.GetSound("gas_hiss"), nullptr);
  EXPECT_NE(room.GetSound("window_break"), nullptr);

  room.GetItemManager().GetItem("START_PUZZLE")->SetVisible(true);
  personage().refused = {"TABLE", "TUFLI", "PHONE"};
  EXPECT_TRUE(personage().LoadRoomAiData(roomsFolder + "Motel/", "Motel"));
  personage().Reset();
  room.BindPersonage();
  // Maren's first words stand over the table: read, their window slides away.
  dialogs.GetDialogMessage().Update(1.f);
  dialogs.GetDialogMessage().Hide();
  for (int i = 0; i < 20; ++i) {
    dialogs.GetDialogMessage().Update(0.05f);
    frame(room, 0.05f, true);
  }
  click(room, "TABLE");
  EXPECT_EQ(room.GetPickedItem(), room.GetItemManager().GetItem("TABLE")) << "Maren carries the table";
  click(room, "F_WINDOW");
  EXPECT_EQ(room.GetPhase(), CMotelCrimeScene::kClearing);

  // Once the gas has gone, a click on the middle of each clue, where its sparkling area lies
  // over it, examines it.
  for (int i = 0; i < 400 && room.GetPhase() != CMotelCrimeScene::kCleared; ++i)
    frame(room, 0.05f);
  ASSERT_EQ(room.GetPhase(), CMotelCrimeScene::kCleared);
  const struct {
    const char* clue;
    int number;
  } clues[] = {{"IZOLENTA", 2}, {"SHEM", 3}, {"F_BED_CLUE", 4}};
  for (const auto& c : clues) {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
    run(room, 2.f);
    if (room.GetState() == CRoomBase::kPickWaits)
      room.PutPickedItemToInventory();
    ASSERT_TRUE(room.IsISpyStarted());
    click(room, c.clue);
    EXPECT_TRUE(room.IsClueExamined(c.number)) << c.clue;
  }
  EXPECT_TRUE(complaints().empty()) << complaints().front();
}

// A game continued in the room: Maren says the room's entry words again, as she did on coming
// in; a message that came back with the game keeps its place.
TEST_F(CMotelCrimeSceneDemoTest, PlayContinuedInTheRoomSaysItsEntryWords) {
  auto& room = playCaseRoom<CMotelCrimeScene>("Motel");
  EXPECT_TRUE(personage().LoadRoomAiData(roomsFolder + "Motel/", "Motel"));
  personage().Reset();
  room.Leave();
  room.Enter(nullptr);
  CDialogMessage& message = dialogs.GetDialogMessage();
  ASSERT_TRUE(message.IsShown());
  const std::string words = message.GetTextKey();
  EXPECT_EQ(words.rfind("motel_", 0), 0u) << words;
  message.Update(1.f);
  message.Hide();
  const std::vector<std::uint8_t> bytes = save(room);
  ASSERT_TRUE(load(room, bytes));
  ASSERT_TRUE(message.IsShown()) << "the room says nothing after a continue";
  EXPECT_EQ(message.GetTextKey(), words);

  dialogs.ShowMessage("BREAKWINDOW_TUFLI", "Motel", true);
  ASSERT_TRUE(load(room, bytes));
  EXPECT_EQ(message.GetTextKey(), "BREAKWINDOW_TUFLI");
  EXPECT_TRUE(complaints().empty()) << complaints().front();
}

} // namespace

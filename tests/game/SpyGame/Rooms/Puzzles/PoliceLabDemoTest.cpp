// The demo's police bureau close-ups as the game builds them from the program folder: the
// records engine (both inquiries, two names of two forms each, the profile's three rows) and
// the forensic shelf with the bench monitor it starts. The names are found, the profile put
// right, the shelf's tags swapped home by the lists it is built from, and the monitor runs to
// its finding, without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CPoliceComputer.h"
#include "game/SpyGame/Rooms/Puzzles/cCrimeLabButtles.h"
#include "game/SpyGame/Rooms/Puzzles/cCrimeLabMain.h"

#include "PuzzleRoomFixture.h"

#include <algorithm>

namespace {

class PoliceLabDemoTest : public test::GaslightRoomFixture {};

TEST_F(PoliceLabDemoTest, TheRecordsEngineFindsBothNamesAndTheProfile) {
  CPoliceComputer& pc = playCaseRoom<CPoliceComputer>("RecordsBureau");
  EXPECT_TRUE(pc.IsLookActive());
  EXPECT_TRUE(pc.IsKillerActive());
  ASSERT_EQ(pc.GetNames().size(), 2u);
  for (const auto& forms : pc.GetNames())
    EXPECT_EQ(forms.size(), 2u);
  ASSERT_EQ(pc.GetCells().GetMenus().size(), 3u);
  for (const char* sound : {"pc_button_mouseclick", "pc_button_mouseover", "pc_type_symbol", "pc_result_complete",
                            "pc_result_failed"})
    EXPECT_NE(pc.GetSound(sound), nullptr) << sound;

  click(pc, "BTN_LOOKNAME");
  for (const char* name : {"Ossian Crane", "A. Reddle"}) {
    pc.GetEditBox().SetText(name);
    click(pc, "SUBMIT");
    if (pc.GetErrorPage().IsVisible() && !pc.IsLookDone())
      click(pc, "ERR");
  }
  EXPECT_TRUE(pc.IsLookDone());
  dialogs.GetDialogMessage().Hide();
  click(pc, "ERR");
  click(pc, "ESCAPE");
  ASSERT_TRUE(pc.GetMainMenu().IsVisible());
  click(pc, "BTN_KILLER");
  ASSERT_TRUE(pc.GetProfilePage().IsVisible());
  pc.GetCells().ApplySolution();
  click(pc, "SUBMIT");
  EXPECT_TRUE(pc.IsKillerDone());
  EXPECT_TRUE(pc.GetResultPage().IsVisible());
  frame(pc, 0.f);
  EXPECT_TRUE(pc.GetItem("PUZZLE_COMPLITE")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(PoliceLabDemoTest, TheShelfSwappedHomeStartsTheMonitorWhichRunsToItsFinding) {
  cCrimeLabButtles& shelf = playCaseRoom<cCrimeLabButtles>("LabShelf", {"ForensicLabAnalysis"});
  ASSERT_EQ(shelf.GetSlots().size(), 4u);
  for (const auto& slot : shelf.GetSlots())
    EXPECT_NE(slot.label->GetText(), slot.expected) << "every tag starts on another bottle";
  auto* lab = shelf.GetLabMain();
  ASSERT_NE(lab, nullptr);
  // Each slot in turn takes its own tag from the slot that holds it.
  for (std::size_t slot = 0; slot < shelf.GetSlots().size(); ++slot) {
    const auto& slots = shelf.GetSlots();
    if (slots[slot].label->GetText() == slots[slot].expected)
      continue;
    const auto holder = std::find_if(slots.begin(), slots.end(),
                                     [&](const auto& other) { return other.label->GetText() == slots[slot].expected; });
    ASSERT_NE(holder, slots.end());
    click(shelf, slots[slot].bottle);
    click(shelf, holder->bottle);
  }
  EXPECT_TRUE(shelf.IsWon());
  EXPECT_FALSE(shelf.GetItem("SAMPLE_TRAY")->IsVisible());
  EXPECT_EQ(lab->GetItem("TB2")->GetText(), shelf.GetItem("TB2")->GetText());

  shelf.Leave();
  lab->Enter(nullptr);
  EXPECT_TRUE(lab->GetItem("MONITOR")->IsVisible());
  run(*lab, 2.5f, 0.1f);
  ASSERT_TRUE(lab->GetItem("LAB_RESULTS_IN")->IsVisible());
  click(*lab, "LAB_RESULTS_IN");
  EXPECT_TRUE(lab->GetItem("FINDING")->IsVisible());
  click(*lab, "CONTINUE_ON");
  EXPECT_TRUE(lab->GetItem("LAB_REPORT")->IsVisible());
  EXPECT_TRUE(lab->GetItem("WINPUZZLE")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

// The demo's torn letter as the game builds it from the program folder: case 2's rooms through
// the real rooms manager; the park's six scraps carried, the bench's letter laid out on its
// first entry with two pieces in place and their scraps taken, every piece paired with a
// scrap of the park; a carried scrap dropped on its place locks, and Solve completes the
// letter, without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CJigsawPaper.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CInventory.h"

#include <algorithm>

namespace {

class CJigsawPaperDemoTest : public test::GaslightRoomFixture {};

TEST_F(CJigsawPaperDemoTest, TheParksScrapsLayTheLetterOutAndSolveCompletesItWithoutAComplaint) {
  auto& letter = playCaseRoom<CJigsawPaper>("TornLetter", {"Park"});
  ASSERT_EQ(letter.GetPieces().size(), 6u);
  for (const char* sound : {"letter_assemble_grab", "letter_assemble_placeback", "letter_assemble_lock",
                            "letter_assemble_rotate", "letter_assemble_completed"})
    EXPECT_NE(letter.GetSound(sound), nullptr) << sound;
  // The scraps as the park's task leaves them: in Maren's inventory. The next entry lays out.
  letter.Leave();
  letter.Reset();
  // Where the investigation shows a close-up, clear of the panel.
  letter.SetPosition({301.f, 159.f}, nullptr);
  for (int n = 1; n <= 6; ++n) {
    CSpyItem* scrap = rooms.GetItem("Park", "SCRAP_" + std::to_string(n));
    ASSERT_NE(scrap, nullptr) << n;
    scrap->SetInInventory(true);
    personage().GetInventory().AddItem(scrap);
  }
  letter.Enter(nullptr);
  int locked = 0;
  for (CSpyItem* piece : letter.GetPieces()) {
    const std::string scrap = letter.GetPairs().GetInventoryName(piece->GetName());
    EXPECT_EQ(scrap, "SCRAP_" + piece->GetName().substr(5)) << piece->GetName();
    EXPECT_EQ(personage().GetInventory().HasItem(scrap), !piece->IsDisabled()) << scrap;
    locked += piece->IsDisabled() ? 1 : 0;
  }
  EXPECT_EQ(locked, 2);

  CSpyItem* loose = *std::find_if(letter.GetPieces().begin(), letter.GetPieces().end(),
                                  [](const CSpyItem* piece) { return !piece->IsDisabled(); });
  loose->SetAngle(0.f, false);
  CSpyItem* scrap = personage().GetInventory().RemoveItem(letter.GetPairs().GetInventoryName(loose->GetName()));
  letter.SetPickedItem(scrap, nullptr, nullptr);
  const aVector2 target = letter.TargetOf(*loose);
  clickAt(letter, static_cast<int>(target.x + loose->GetWidth() / 2), static_cast<int>(target.y + loose->GetHeight() / 2));
  EXPECT_TRUE(loose->IsDisabled()) << "dropped on its place, upright: locked";

  letter.Solve();
  EXPECT_TRUE(letter.IsSolved());
  EXPECT_TRUE(letter.GetItem(CJigsawPaper::kMarker)->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace

// The figure box on a lid of its own files, 3 rows x 4 columns, shuffled from a seeded
// generator: the golden opening, drops off the column's shape, on a locked slot, in the right
// and a wrong row, swaps from outside and from the lid, the shape test against a lid figure
// lying in another slot, the all-in-lid step, the hints, Solve and the opening, a box outside
// 2..9, figures without their items, and the record.
#include "game/SpyGame/Rooms/Puzzles/CTurantBox.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CTipManager.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

#include <algorithm>

namespace {

constexpr const char* kRoom = "FigureBox";
constexpr int kRows = 3;
constexpr int kCols = 4;
constexpr std::uint32_t kSeed = 4242;
constexpr const char* kSounds[] = {"tyrant_figure_take", "tyrant_figure_put", "tyrant_figure_put_correct",
                                   "tyrant_figure_put_wrong", "tyrant_padlock_open"};

// Slot (r, c): 60 x 60 at its home; the loose figures' own places lie below the box, six to a
// line, 50 x 50.
int SlotX(int col) { return 115 + 75 * (col - 1); }
int SlotY(int row) { return 55 + 70 * (row - 1); }
int SlotCentreX(int col) { return SlotX(col) + 30; }
int SlotCentreY(int row) { return SlotY(row) + 30; }
aVector2 LoosePlace(int index) { return {20.f + 95.f * static_cast<float>(index % 6), 320.f + 70.f * static_cast<float>(index / 6)}; }
std::string Number(int row, int col) { return std::to_string(row) + std::to_string(col); }
// Inside the box, clear of every slot.
constexpr int kOffSlotX = 470;
constexpr int kOffSlotY = 150;

test::PuzzleFiles BoxFiles(const std::string& options, const std::string& leaveOut = "") {
  test::PuzzleFiles files;
  files.className = "TurantBox";
  files.roomIni = "RoomSize=600 450\n" + options;
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@box {X=100, Y=40, Width=420, Height=230}\n";
  files.items = "[BACKGROUND]\nObject=background\n[BOX]\nObject=box\n[INSIDE]\nObject=inside\nVisible=0\n";
  // Items are made in the layout's order, which is their drawing order: the slot marks, the
  // lid figures over them, the loose figures.
  std::string markLayouts;
  std::string lidLayouts;
  std::string looseLayouts;
  std::string marks;
  std::string lids;
  std::string loose;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const std::string n = Number(row, col);
      const aVector2 place = LoosePlace((row - 1) * kCols + col - 1);
      markLayouts += a_format("@mark%s {X=%d, Y=%d, Width=60, Height=60}\n", n.c_str(), SlotX(col), SlotY(row));
      lidLayouts += a_format("@slot%s {X=%d, Y=%d, Width=60, Height=60}\n", n.c_str(), SlotX(col), SlotY(row));
      looseLayouts += a_format("@loose%s {X=%d, Y=%d, Width=50, Height=50}\n", n.c_str(), static_cast<int>(place.x),
                               static_cast<int>(place.y));
      if (n != leaveOut)
        marks += "[" + n + "]\nObject=mark" + n + "\n";
      lids += "[" + n + "COVER]\nObject=slot" + n + "\n";
      loose += "[S" + n + "]\nObject=loose" + n + "\n";
    }
  files.layouts += markLayouts + lidLayouts + looseLayouts +
                   "@inside {X=100, Y=40, Width=420, Height=230}\n@lock {X=540, Y=100, Width=30, Height=30}\n"
                   "@marker {X=0, Y=0, Width=10, Height=10}\n";
  files.items += marks + lids + loose + "[LOCK]\nObject=lock\n[WINPUZZLE]\nObject=marker\nVisible=0\n";
  files.texts = "LOCK_MSG = \"It sits fast\"\nWRONG_SHAPE_PUT_MS = \"It does not fit there\"\n"
                "WRONG_SHAPE_SWAP_MS = \"Change two figures over\"\nALL_IN_LID_MSG = \"Every slot is full\"\n"
                "HINT1 = \"Each column has its shape\"\nHINT2 = \"The grey ones are right\"\n";
  return files;
}

class CTurantBoxTest : public test::PuzzleRoomFixture {
protected:
  // The box built and played, then reset and entered again on the seeded generator.
  CTurantBox& build(const std::string& options = "[Options]\nrow=3\ncol=4\n", const std::string& leaveOut = "") {
    writePuzzle(kRoom, BoxFiles(options, leaveOut));
    std::string list;
    for (const char* sound : kSounds) {
      writeSound(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/" + sound + ".wav", 22050 * 8);
      list += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/_sounds.list", list);
    dir.write(std::string(kCase) + "/_rooms.list", std::string(kRoom) + "\n");
    CTurantBox& box = play<CTurantBox>({kRoom});
    box.Reset();
    seeded(kSeed);
    box.Enter(nullptr);
    return box;
  }
  CSpyItem* item(CTurantBox& box, const std::string& name) { return box.GetItemManager().GetItem(name); }
  CSpyItem* lid(CTurantBox& box, int row, int col) { return item(box, Number(row, col) + "COVER"); }
  CSpyItem* loose(CTurantBox& box, int row, int col) { return item(box, "S" + Number(row, col)); }
  CSpyItem* mark(CTurantBox& box, int row, int col) { return item(box, Number(row, col)); }
  static std::pair<float, float> at(const CSpyItem* figure) { return {figure->GetPosition().x, figure->GetPosition().y}; }
  static std::pair<float, float> slotHome(int row, int col) { return {SlotX(col), SlotY(row)}; }
  // The loose figure taken and dropped on the point.
  void carry(CTurantBox& box, int row, int col, int x, int y) {
    click(box, loose(box, row, col));
    ASSERT_EQ(box.GetPickedItem(), loose(box, row, col));
    clickAt(box, x, y);
  }
  void carryToSlot(CTurantBox& box, int row, int col, int slotRow, int slotCol) {
    carry(box, row, col, SlotCentreX(slotCol), SlotCentreY(slotRow));
  }
  bool playing(CTurantBox& box, const char* sound) {
    aSound* s = box.GetSound(sound);
    return s && s->IsPlaying();
  }
  void silence(CTurantBox& box) {
    for (const char* sound : kSounds)
      if (aSound* s = box.GetSound(sound))
        s->Stop();
  }
  std::string message() {
    return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : std::string();
  }
  // The message finished sliding in, then closed.
  void closeMessage() {
    if (!dialogs.GetDialogMessage().IsShown())
      return;
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
  int lockedCount(CTurantBox& box) {
    int count = 0;
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        count += lid(box, row, col)->IsDisabled() ? 1 : 0;
    return count;
  }
  // A figure in its own slot, as play leaves it.
  void expectHome(CTurantBox& box, int row, int col) {
    EXPECT_EQ(at(lid(box, row, col)), slotHome(row, col)) << Number(row, col);
    EXPECT_TRUE(lid(box, row, col)->IsVisible()) << Number(row, col);
    EXPECT_TRUE(lid(box, row, col)->IsDisabled()) << Number(row, col);
    EXPECT_EQ(lid(box, row, col)->GetColor(), CTurantBox::kLockedColour) << Number(row, col);
    EXPECT_TRUE(mark(box, row, col)->IsVisible()) << Number(row, col);
    EXPECT_FALSE(loose(box, row, col)->IsVisible()) << Number(row, col);
  }
};

TEST_F(CTurantBoxTest, TheSeededOpeningStartsTwoFiguresHomeAndDealsTheOthersTheLoosePlaces) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("TurantBox"));
  CTurantBox& box = build();
  EXPECT_EQ(box.GetClassName(), "TurantBox");
  EXPECT_EQ(box.GetRows(), kRows);
  EXPECT_EQ(box.GetCols(), kCols);
  EXPECT_FALSE(box.IsSetupPending());
  // The generator's draws: eleven for the places, three for the columns, two for the rows;
  // rows 2, 3 by columns 4, 3 start home.
  expectHome(box, 2, 4);
  expectHome(box, 3, 3);
  const std::vector<std::pair<std::string, int>> dealt = {{"11", 9}, {"12", 3}, {"13", 10}, {"14", 4}, {"21", 2},
                                                          {"22", 5}, {"23", 7}, {"31", 11}, {"32", 6}, {"34", 8}};
  for (const auto& [n, place] : dealt) {
    const int row = n[0] - '0';
    const int col = n[1] - '0';
    EXPECT_EQ(at(loose(box, row, col)), std::make_pair(LoosePlace(place).x, LoosePlace(place).y)) << n;
    EXPECT_TRUE(loose(box, row, col)->IsVisible()) << n;
    EXPECT_FALSE(lid(box, row, col)->IsVisible()) << n;
    EXPECT_FALSE(lid(box, row, col)->IsDisabled()) << n;
    EXPECT_FALSE(mark(box, row, col)->IsVisible()) << n;
  }
  EXPECT_TRUE(box.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_TRUE(box.HasHints());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CTurantBoxTest, DropsThatFindNoSlotOfTheirShapeGoBack) {
  struct Case {
    const char* what;
    int x;
    int y;
    const char* message;
  };
  const Case cases[] = {
      {"a slot of another column", SlotCentreX(2), SlotCentreY(1), "WRONG_SHAPE_PUT_MS"},
      {"the box clear of the slots", kOffSlotX, kOffSlotY, "WRONG_SHAPE_PUT_MS"},
      {"the floor beside the box", 300, 290, ""},
  };
  CTurantBox& box = build();
  for (const Case& c : cases) {
    closeMessage();
    silence(box);
    const std::size_t marks = box.GetClickMarkCount();
    // Figure 11 (column 1), lying at the tenth place.
    carry(box, 1, 1, c.x, c.y);
    EXPECT_EQ(box.GetPickedItem(), nullptr) << c.what;
    EXPECT_EQ(at(loose(box, 1, 1)), std::make_pair(LoosePlace(9).x, LoosePlace(9).y)) << c.what;
    EXPECT_TRUE(loose(box, 1, 1)->IsVisible()) << c.what;
    EXPECT_FALSE(lid(box, 1, 1)->IsVisible()) << c.what;
    EXPECT_EQ(message(), c.message) << c.what;
    EXPECT_EQ(box.GetClickMarkCount(), marks + 1) << c.what;
    EXPECT_TRUE(playing(box, "tyrant_figure_put")) << c.what;
  }
  EXPECT_FALSE(mark(box, 1, 2)->IsVisible()) << "no slot mark changed";
}

TEST_F(CTurantBoxTest, ALockedFigureKeepsItsSlotAndRefusesToBeTaken) {
  CTurantBox& box = build();
  // Figure 34 fits slot 24 by shape, but 24 sits there locked.
  const auto before = at(loose(box, 3, 4));
  carryToSlot(box, 3, 4, 2, 4);
  EXPECT_EQ(message(), "LOCK_MSG");
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  EXPECT_EQ(at(loose(box, 3, 4)), before);
  EXPECT_TRUE(loose(box, 3, 4)->IsVisible());
  expectHome(box, 2, 4);
  EXPECT_EQ(box.GetClickMarkCount(), 1u);
  closeMessage();
  click(box, lid(box, 3, 3));
  EXPECT_EQ(message(), "LOCK_MSG");
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  expectHome(box, 3, 3);
}

TEST_F(CTurantBoxTest, AFigureLocksInItsOwnRowAndSitsLooseInAnother) {
  CTurantBox& box = build();
  silence(box);
  carryToSlot(box, 1, 2, 1, 2);
  expectHome(box, 1, 2);
  EXPECT_TRUE(playing(box, "tyrant_figure_put_correct"));
  silence(box);
  carryToSlot(box, 2, 1, 1, 1);
  EXPECT_EQ(at(lid(box, 2, 1)), slotHome(1, 1));
  EXPECT_TRUE(lid(box, 2, 1)->IsVisible());
  EXPECT_FALSE(lid(box, 2, 1)->IsDisabled());
  EXPECT_TRUE(mark(box, 1, 1)->IsVisible());
  EXPECT_FALSE(mark(box, 2, 1)->IsVisible());
  EXPECT_FALSE(loose(box, 2, 1)->IsVisible());
  EXPECT_TRUE(playing(box, "tyrant_figure_put_wrong"));
  EXPECT_FALSE(box.IsSolved());
  EXPECT_EQ(box.GetPickedItem(), nullptr);

  // Taken out of the lid again: its loose figure on the cursor, the slot empty; dropped off
  // any slot it goes back into the slot it came from.
  click(box, lid(box, 2, 1));
  EXPECT_EQ(box.GetPickedItem(), loose(box, 2, 1));
  EXPECT_FALSE(lid(box, 2, 1)->IsVisible());
  EXPECT_FALSE(mark(box, 1, 1)->IsVisible());
  clickAt(box, kOffSlotX, kOffSlotY);
  EXPECT_EQ(at(lid(box, 2, 1)), slotHome(1, 1));
  EXPECT_TRUE(lid(box, 2, 1)->IsVisible());
  EXPECT_TRUE(mark(box, 1, 1)->IsVisible());
  EXPECT_FALSE(loose(box, 2, 1)->IsVisible());
}

TEST_F(CTurantBoxTest, ASwapFromOutsideHandsTheDisplacedFigureToTheCursor) {
  CTurantBox& box = build();
  carryToSlot(box, 1, 1, 2, 1);
  // Figure 11's lid figure lies in slot 21, right under the mouse: the shape test asks it at
  // its home, so the drop of figure 21 still finds slot 21, not 11.
  silence(box);
  carryToSlot(box, 2, 1, 2, 1);
  expectHome(box, 2, 1);
  EXPECT_FALSE(lid(box, 1, 1)->IsVisible());
  EXPECT_FALSE(mark(box, 1, 1)->IsVisible());
  ASSERT_EQ(box.GetPickedItem(), loose(box, 1, 1));
  EXPECT_TRUE(playing(box, "tyrant_figure_take"));
  clickAt(box, SlotCentreX(1), SlotCentreY(1));
  expectHome(box, 1, 1);
  EXPECT_EQ(box.GetPickedItem(), nullptr);
}

TEST_F(CTurantBoxTest, ASwapFromTheLidPutsTheDisplacedFigureWhereTheHeldOneCameFrom) {
  CTurantBox& box = build();
  carryToSlot(box, 1, 1, 2, 1);
  carryToSlot(box, 2, 1, 1, 1);
  // 21 taken out of slot 11 and dropped on slot 21, where 11 sits: 11 goes back to slot 11,
  // its home, and locks there.
  click(box, lid(box, 2, 1));
  ASSERT_EQ(box.GetPickedItem(), loose(box, 2, 1));
  clickAt(box, SlotCentreX(1), SlotCentreY(2));
  expectHome(box, 2, 1);
  expectHome(box, 1, 1);
  EXPECT_EQ(box.GetPickedItem(), nullptr);

  // 22 in slot 32, 32 in slot 12; 32 taken out of 12 onto slot 32: 22 goes to slot 12, not
  // its home, and stays loose there.
  carryToSlot(box, 2, 2, 3, 2);
  carryToSlot(box, 3, 2, 1, 2);
  click(box, lid(box, 3, 2));
  clickAt(box, SlotCentreX(2), SlotCentreY(3));
  expectHome(box, 3, 2);
  EXPECT_EQ(at(lid(box, 2, 2)), slotHome(1, 2));
  EXPECT_TRUE(lid(box, 2, 2)->IsVisible());
  EXPECT_FALSE(lid(box, 2, 2)->IsDisabled());
  EXPECT_TRUE(mark(box, 1, 2)->IsVisible());
  EXPECT_FALSE(box.IsSolved());
}

TEST_F(CTurantBoxTest, EverySlotFilledUnsolvedSwitchesTheTaskOnceAndTheWrongShapeMessage) {
  CTurantBox& box = build();
  // Columns 1 and 2 crossed over rows 1 and 2, the rest home.
  const int moves[][4] = {{1, 1, 2, 1}, {2, 1, 1, 1}, {1, 2, 2, 2}, {2, 2, 1, 2}, {3, 1, 3, 1}, {3, 2, 3, 2},
                          {1, 3, 1, 3}, {2, 3, 2, 3}, {1, 4, 1, 4}, {3, 4, 3, 4}};
  for (const auto& move : moves) {
    EXPECT_FALSE(box.IsAllInLid()) << move[0] << move[1];
    closeMessage();
    carryToSlot(box, move[0], move[1], move[2], move[3]);
  }
  EXPECT_TRUE(box.IsAllInLid());
  EXPECT_FALSE(box.IsSolved());
  EXPECT_EQ(message(), "ALL_IN_LID_MSG");
  EXPECT_EQ(personage().GetRoomInfos().at(kRoom).roomTask, "ROOM_TASK2");
  closeMessage();
  click(box, lid(box, 2, 1));
  clickAt(box, kOffSlotX, kOffSlotY);
  EXPECT_EQ(message(), "WRONG_SHAPE_SWAP_MS");
  EXPECT_EQ(at(lid(box, 2, 1)), slotHome(1, 1));
  closeMessage();
  // An exchange inside the full lid fires the step no more.
  click(box, lid(box, 2, 1));
  clickAt(box, SlotCentreX(1), SlotCentreY(2));
  EXPECT_EQ(message(), "");
  expectHome(box, 1, 1);
  expectHome(box, 2, 1);
}

TEST_F(CTurantBoxTest, TwoTextHintsThenEachHintPlacesAFigureAndMovesItsOccupant) {
  CTurantBox& box = build();
  carryToSlot(box, 2, 1, 1, 1);
  for (int hint = 1; hint <= 2; ++hint) {
    box.ShowHint();
    EXPECT_EQ(box.GetHintCount(), hint + 1);
    ASSERT_EQ(dialogs.GetTipManager().GetTips().count(CTipManagerBase::kUserTip), 1u);
    const TipRecord& tip = dialogs.GetTipManager().GetTips().at(CTipManagerBase::kUserTip);
    EXPECT_EQ(tip.quarter, -1);
    EXPECT_EQ(tip.textFormatting, 1);
    EXPECT_EQ(lockedCount(box), 2) << "a text only";
  }
  // The first open figure, 11, goes home from outside; 21, sitting there, goes out to 11's
  // place.
  const auto from = at(loose(box, 1, 1));
  box.ShowHint();
  expectHome(box, 1, 1);
  EXPECT_FALSE(lid(box, 2, 1)->IsVisible());
  EXPECT_TRUE(loose(box, 2, 1)->IsVisible());
  EXPECT_EQ(at(loose(box, 2, 1)), from);
  EXPECT_EQ(box.GetHintCount(), 4);
  // From a wrong slot: 12 sits in slot 22, 22 in slot 12; the hint takes 12 home and 22 to
  // slot 22, its own, where it locks.
  carryToSlot(box, 1, 2, 2, 2);
  carryToSlot(box, 2, 2, 1, 2);
  box.ShowHint();
  expectHome(box, 1, 2);
  EXPECT_EQ(at(lid(box, 2, 2)), slotHome(2, 2));
  EXPECT_TRUE(lid(box, 2, 2)->IsDisabled());
  EXPECT_EQ(lockedCount(box), 5);
}

TEST_F(CTurantBoxTest, AHintLeavesAFigureTakenOutOfItsSlotOutOfTheLid) {
  CTurantBox& box = build();
  box.ShowHint();
  box.ShowHint();
  // 21 in slot 11, displaced by 31 from outside and dropped back outside: its lid figure lies
  // hidden in slot 11 under 31. 11 goes to slot 21. The hint takes 11 home: 31 is what
  // occupies slot 11 and goes to slot 21; 21, outside, is neither moved in nor locked.
  carryToSlot(box, 2, 1, 1, 1);
  carryToSlot(box, 3, 1, 1, 1);
  ASSERT_EQ(box.GetPickedItem(), loose(box, 2, 1));
  clickAt(box, 300, 290);
  carryToSlot(box, 1, 1, 2, 1);
  box.ShowHint();
  expectHome(box, 1, 1);
  EXPECT_EQ(at(lid(box, 3, 1)), slotHome(2, 1));
  EXPECT_TRUE(lid(box, 3, 1)->IsVisible());
  EXPECT_FALSE(lid(box, 3, 1)->IsDisabled());
  EXPECT_FALSE(lid(box, 2, 1)->IsVisible());
  EXPECT_FALSE(lid(box, 2, 1)->IsDisabled());
  EXPECT_TRUE(loose(box, 2, 1)->IsVisible());
}

TEST_F(CTurantBoxTest, AHintPutsAFigureOnTheCursorBackBeforeItFillsASlot) {
  CTurantBox& box = build();
  box.ShowHint();
  box.ShowHint();
  carryToSlot(box, 2, 1, 1, 1);
  // 21 taken out of slot 11, the slot the hint fills with 11.
  click(box, lid(box, 2, 1));
  ASSERT_EQ(box.GetPickedItem(), loose(box, 2, 1));
  const auto from = at(loose(box, 1, 1));
  box.ShowHint();
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  expectHome(box, 1, 1);
  EXPECT_FALSE(lid(box, 2, 1)->IsVisible());
  EXPECT_TRUE(loose(box, 2, 1)->IsVisible());
  EXPECT_EQ(at(loose(box, 2, 1)), from);
  // Nothing comes back into slot 11 on a later click.
  clickAt(box, kOffSlotX, kOffSlotY);
  expectHome(box, 1, 1);
  EXPECT_FALSE(lid(box, 2, 1)->IsVisible());
}

TEST_F(CTurantBoxTest, SolveLocksEveryFigureAndOneClickOnTheBoxOpensIt) {
  CTurantBox& box = build();
  carryToSlot(box, 2, 1, 1, 1);
  click(box, loose(box, 1, 1));
  silence(box);
  box.Solve();
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      expectHome(box, row, col);
  EXPECT_TRUE(box.IsSolved());
  EXPECT_TRUE(playing(box, "tyrant_padlock_open"));
  EXPECT_TRUE(item(box, "LOCK")->IsMagicStarsShown());
  EXPECT_FALSE(box.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(box.HasHints());
  // Figures are no longer taken; the box opens on the first click.
  click(box, lid(box, 1, 1));
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  EXPECT_TRUE(item(box, "WINPUZZLE")->IsVisible()) << "a figure lies on the box";
  EXPECT_TRUE(item(box, "INSIDE")->IsVisible());
  EXPECT_FALSE(item(box, "LOCK")->IsMagicStarsShown());
}

TEST_F(CTurantBoxTest, PlayLockingTheLastFigureSolvesAndThePadlockOpensIt) {
  CTurantBox& box = build();
  const int own[][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 4}};
  for (const auto& figure : own) {
    EXPECT_FALSE(box.IsSolved());
    carryToSlot(box, figure[0], figure[1], figure[0], figure[1]);
  }
  EXPECT_TRUE(box.IsSolved());
  EXPECT_FALSE(box.IsAllInLid()) << "solved, not all in the lid";
  EXPECT_FALSE(item(box, "WINPUZZLE")->IsVisible());
  click(box, "LOCK");
  EXPECT_TRUE(item(box, "WINPUZZLE")->IsVisible());
}

// Row and column settings that no box of one-digit names can have.
class CTurantBoxSidesTest : public CTurantBoxTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CTurantBoxSidesTest, ABoxOutsideTwoToNineIsLoggedOnceAndPlaysAsAPlainRoom) {
  CTurantBox& box = build(GetParam());
  const auto& lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("is not 2..9 x 2..9") != std::string::npos; }),
            1);
  EXPECT_EQ(box.GetLidFigure(1, 1), nullptr);
  EXPECT_FALSE(box.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_EQ(at(loose(box, 1, 1)), std::make_pair(LoosePlace(0).x, LoosePlace(0).y)) << "nothing dealt";
  EXPECT_TRUE(lid(box, 1, 1)->IsVisible());
  click(box, loose(box, 1, 1));
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  box.ShowHint();
  box.Solve();
  EXPECT_FALSE(box.IsSolved());
  EXPECT_FALSE(item(box, "LOCK")->IsMagicStarsShown());
}

INSTANTIATE_TEST_SUITE_P(Sides, CTurantBoxSidesTest,
                         ::testing::Values("[Options]\nrow=1\ncol=4\n", "[Options]\nrow=3\ncol=10\n", ""));

TEST_F(CTurantBoxTest, AFigureWithoutAllItsItemsIsLeftOutOfPlay) {
  // Slot mark 13 is missing: figure 13 is neither dealt, placed, hinted nor needed.
  CTurantBox& box = build("[Options]\nrow=3\ncol=4\n", "13");
  EXPECT_EQ(complaintsAbout({"Cannot find item: 13"}).size(), 1u);
  EXPECT_EQ(box.GetLidFigure(1, 3), nullptr);
  EXPECT_NE(box.GetLidFigure(1, 4), nullptr);
  click(box, loose(box, 1, 3));
  EXPECT_EQ(box.GetPickedItem(), nullptr);
  for (int hint = 0; hint < 14; ++hint)
    box.ShowHint();
  EXPECT_TRUE(box.IsSolved());
  EXPECT_FALSE(lid(box, 1, 3)->IsDisabled());
}

TEST_F(CTurantBoxTest, TheRecordKeepsTheFlagsAndTheHintCount) {
  CTurantBox& box = build();
  box.ShowHint();
  carryToSlot(box, 1, 1, 1, 1);
  EXPECT_EQ(ownPayload(box), (std::vector<std::uint8_t>{0, 0, 0, 2, 0, 0, 0}));
  box.Solve();
  EXPECT_EQ(ownPayload(box), (std::vector<std::uint8_t>{0, 1, 0, 2, 0, 0, 0}));
  ExpectRoundTrip(box, {kRoom});
  auto* fresh = dynamic_cast<CTurantBox*>(freshRooms->GetRoom(kRoom));
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsSolved());
  EXPECT_FALSE(fresh->IsSetupPending());
  EXPECT_EQ(fresh->GetHintCount(), 2);
  ExpectCutLoadsFail(box, {kRoom});
}

} // namespace

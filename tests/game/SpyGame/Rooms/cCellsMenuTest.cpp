// Cells menus in a small test room: where the cells and the selector's copies go, with and
// without layout items; one choice and several choices by mouse; selections set by the
// room; and a row's record with the loads a row cannot take.
#include "game/SpyGame/Rooms/cCellsMenu.h"

#include "CellsRoomFixture.h"
#include "game/SaveLoadEntity.h"

#include <algorithm>
#include <limits>

namespace {

using Selection = std::vector<std::int16_t>;

class cCellsMenuTest : public test::CellsRoomFixture {};

// Compares exactly, without a tolerance; the places expected in these tests are whole numbers that
// a float holds exactly.
bool operator==(const aVector2& a, const aVector2& b) { return a.x == b.x && a.y == b.y; }

TEST_F(cCellsMenuTest, CellsFollowTheSelectorOrTheirLayoutItemAndNumbersRunOnAcrossRows) {
  // A layout item is matched by the running cell number, so counting has to start at 0 for the
  // row's second cell to become number 1 and land on the item at (300, 300).
  cellCounter = 0;
  cCellsMenu row(item("ROW"), 5, -1, 3, room, cellCounter);
  cCellsMenuMulti marks(item("MARK"), -1, 2, 4, room, cellCounter);
  EXPECT_EQ(cellCounter, 7);
  // A step is the selector's size plus the gap, and a gap of -1 means no step along that axis. ROW
  // is 20 wide with dx 5, so cell 2 is at 100 + 2 * 25 = 150, counted from the selector and not
  // from the moved cell 1. MARK is 10 high with dy 2, so its cells go down by 12.
  struct Cell {
    const char* name;
    aVector2 place;
  } rowCells[] = {{"empty_cellmenu_0", at(100, 50)},
                  {"empty_cellmenu_1", at(300, 300)},
                  {"empty_cellmenu_2", at(150, 50)}},
    markCells[] = {{"empty_cellmenu_3", at(100, 100)},
                   {"empty_cellmenu_4", at(100, 112)},
                   {"empty_cellmenu_5", at(100, 124)},
                   {"empty_cellmenu_6", at(100, 136)}};
  ASSERT_EQ(row.GetCells().size(), 3u);
  ASSERT_EQ(marks.GetCells().size(), 4u);
  for (std::size_t k = 0; k < 3; ++k) {
    // Compares pointers: the row refers to the very item the room finds under that name.
    EXPECT_EQ(row.GetCells()[k], item(rowCells[k].name)) << k;
    EXPECT_TRUE(row.GetCells()[k]->GetPosition() == rowCells[k].place) << rowCells[k].name;
    EXPECT_FALSE(row.GetCells()[k]->IsVisible());
    EXPECT_EQ(row.GetCells()[k]->GetWidth(), 20);
    EXPECT_EQ(row.GetCells()[k]->GetHeight(), 10);
  }
  ASSERT_EQ(marks.GetCopies().size(), 4u);
  // The selector itself serves as copy 0; only the further copies are new items, named with CLONE
  // and their index.
  EXPECT_EQ(marks.GetCopies()[0], item("MARK"));
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(marks.GetCells()[k]->GetPosition() == markCells[k].place) << markCells[k].name;
    EXPECT_TRUE(marks.GetCopies()[k]->GetPosition() == markCells[k].place) << k;
  }
  EXPECT_EQ(marks.GetCopies()[3]->GetName(), "MARKCLONE3");
  EXPECT_EQ(row.GetSelection(), Selection{cCellsMenu::kNoCell});
  EXPECT_FALSE(row.IsEnabled());
}

TEST_F(cCellsMenuTest, CellsPastTheSixteenBitsEndStayAtIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The selector's place is brought into the 16-bit range before the steps are added, and each sum
  // is held at the end. From 32700 the fourth cell would be at 32775 and stays at 32767; from
  // -1e10 the row starts at -32768 and then steps by 25 as usual. Not-a-number counts as 0.
  const struct {
    float selectorX;
    std::vector<float> cellXs;
  } kCases[] = {
      {32700.f, {32700.f, 32725.f, 32750.f, 32767.f}},
      {1e10f, {32767.f, 32767.f, 32767.f, 32767.f}},
      {-1e10f, {-32768.f, -32743.f, -32718.f, -32693.f}},
      {nan, {0.f, 25.f, 50.f, 75.f}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.selectorX);
    item("ROW")->SetPosition(at(c.selectorX, 50.f), false);
    cellCounter = 10; // clear of the layout item
    cCellsMenu row(item("ROW"), 5, -1, 4, room, cellCounter);
    ASSERT_EQ(row.GetCells().size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_EQ(row.GetCells()[k]->GetPosition().x, c.cellXs[k]) << k;
  }
}

TEST_F(cCellsMenuTest, OneChoiceMovesTheSelectorOntoThePressedCellWhileEnabled) {
  cCellsMenu row(item("ROW"), 5, -1, 3, room, cellCounter);
  CSpyItem* selector = item("ROW");
  press(155, 55);
  row.Update();
  EXPECT_EQ(row.GetSelection(), Selection{cCellsMenu::kNoCell}) << "disabled";
  row.SetEnabled(true);
  EXPECT_FALSE(selector->IsVisible()) << "nothing chosen yet";
  // Cells include their left and top edges but not the right one: cell 2 spans 150 to 170, so 169
  // hits and 170 misses. Cell 0 ends at 120 and the cell size plus gap is 25, so 124 lies in the
  // gap. A miss keeps the earlier choice and leaves the selector where it is.
  struct Press {
    int x, y;
    std::int16_t chosen;
    aVector2 selectorAt;
  } presses[] = {
      {155, 55, 2, at(150, 50)},   {169, 59, 2, at(150, 50)}, {170, 55, 2, at(150, 50)}, // right edge is outside
      {300, 300, 1, at(300, 300)}, {100, 50, 0, at(100, 50)}, {124, 55, 0, at(100, 50)}, // the gap
  };
  for (const Press& p : presses) {
    press(p.x, p.y);
    row.Update();
    EXPECT_EQ(row.GetSelection(), Selection{p.chosen}) << p.x << ", " << p.y;
    EXPECT_TRUE(selector->GetPosition() == p.selectorAt) << p.x << ", " << p.y;
    EXPECT_TRUE(selector->IsVisible());
  }
  // A held button is no new press.
  input->setMousePos(155, 55);
  input->update();
  // The mouse is now over cell 2, so a held button taken as a press would change the choice from 0
  // to 2.
  row.Update();
  EXPECT_EQ(row.GetSelection(), Selection{0});

  row.SetSelection({cCellsMenu::kNoCell});
  EXPECT_FALSE(selector->IsVisible());
  EXPECT_TRUE(selector->GetPosition() == at(100, 50)) << "parked on the first cell";
  row.SetEnabled(false);
  row.SetSelection({1});
  EXPECT_TRUE(selector->IsVisible()) << "a set choice shows even on a disabled row";
  EXPECT_TRUE(selector->GetPosition() == at(300, 300));
  // The value is stored although the row has only three cells; just the selector's move is
  // skipped. An empty selection, set next, is ignored altogether.
  row.SetSelection({7});
  EXPECT_EQ(row.GetSelection(), Selection{7});
  EXPECT_TRUE(selector->GetPosition() == at(300, 300)) << "no such cell: nothing moves";
  row.SetSelection({});
  EXPECT_EQ(row.GetSelection(), Selection{7});
  // The row is already disabled here, but the call still hides the selector that SetSelection had
  // shown.
  row.SetEnabled(false);
  EXPECT_FALSE(selector->IsVisible());
}

TEST_F(cCellsMenuTest, SeveralChoicesToggleTheirCopiesStartingFromNothingChosen) {
  // With dx 0 the cells touch, starting at 100, 120, 140 and 160, so x = 145 and x = 150 below
  // both fall in cell 2.
  cCellsMenuMulti marks(item("MARK"), 0, -1, 4, room, cellCounter);
  const auto copiesShown = [&marks] {
    std::vector<bool> shown;
    for (CSpyItem* copy : marks.GetCopies())
      shown.push_back(copy->IsVisible());
    return shown;
  };
  marks.SetEnabled(true);
  EXPECT_EQ(copiesShown(), (std::vector<bool>{false, false, false, false}));
  struct Press {
    int x;
    Selection selection;
    std::vector<bool> shown;
  } presses[] = {
      {145, {2}, {false, false, true, false}},     // the first press replaces the -1
      {105, {2, 0}, {true, false, true, false}},   // added in order
      {165, {2, 0, 3}, {true, false, true, true}}, // a third
      {150, {0, 3}, {true, false, false, true}},   // chosen again: given up
      {400, {0, 3}, {true, false, false, true}},   // no cell
  };
  for (const Press& p : presses) {
    press(p.x, 105);
    marks.Update();
    EXPECT_EQ(marks.GetSelection(), p.selection) << p.x;
    EXPECT_EQ(copiesShown(), p.shown) << p.x;
  }
  // Disabling hides every copy, including those of the cells still chosen.
  marks.SetEnabled(false);
  EXPECT_EQ(copiesShown(), (std::vector<bool>{false, false, false, false}));
  // Cell 9 has no copy to show, yet it stays in the selection beside 1.
  marks.SetSelection({1, 9});
  EXPECT_EQ(copiesShown(), (std::vector<bool>{false, true, false, false})) << "set without looking at enabled";
  EXPECT_EQ(marks.GetSelection(), (Selection{1, 9}));
}

TEST_F(cCellsMenuTest, ARowRecordRoundTripsAndAPendingEnableIsAppliedFirst) {
  cCellsMenu row(item("ROW"), 5, -1, 2, room, cellCounter);
  row.SetSelection({1});
  row.SetEnabled(true);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  row.Save(out, room);
  using namespace std::string_literals;
  // The record holds the cell count, each cell as its item name and room name, the selector in the
  // same form, the choices as a count and 16-bit values, and last the enabled and the pending
  // byte.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "\x02\0\0\0empty_cellmenu_0\0Office\0empty_cellmenu_1\0Office\0ROW\0Office\0"s
            "\x01\0\0\0\x01\0\x01\0"s);

  // The same row, saved disabled with an enable pending.
  bytes.back() = 1;
  bytes[bytes.size() - 2] = 0;
  // This row makes two cells of its own; the load replaces them with the saved row's items, found
  // by name, which is why both rows have equal cell pointers afterwards.
  cCellsMenu loaded(item("ROW"), 5, -1, 2, room, cellCounter);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in, loader);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(loaded.GetCells(), row.GetCells());
  EXPECT_EQ(loaded.GetSelection(), Selection{1});
  EXPECT_TRUE(loaded.IsPendingEnable());
  // Shown by hand so that there is something to hide: the next Update applies the saved disabled
  // state and ends without looking at the mouse.
  item("ROW")->SetVisible(true);
  press(305, 305);
  loaded.Update();
  EXPECT_FALSE(loaded.IsPendingEnable());
  EXPECT_FALSE(item("ROW")->IsVisible()) << "the saved disabled state applied, the press not taken";

  // A saved selector the room no longer has leaves the row its own.
  const std::string selectorRef("ROW\0Office", 10);
  // The searched text contains a zero byte, so its length of 10 was given explicitly. The
  // iterator's name hides the fixture's at() for the rest of this test.
  const auto at = std::search(bytes.begin(), bytes.end(), selectorRef.begin(), selectorRef.end());
  ASSERT_NE(at, bytes.end());
  *at = 'X';
  SaveReader renamedIn(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(renamedIn, loader);
  EXPECT_FALSE(renamedIn.failed());
  EXPECT_EQ(loaded.GetSelector(), item("ROW"));
  // The pending enable applies the row's current enabled flag, which the record has just set to
  // false. The flag has to be true before the Update that uses up the pending state, or the press
  // after it would be ignored.
  loaded.SetEnabled(true);
  loaded.Update(); // the loaded pending enable
  press(105, 55);
  loaded.Update();
  EXPECT_EQ(loaded.GetSelection(), Selection{0});
}

TEST_F(cCellsMenuTest, ALoadNamingCellsBeyondTheCopiesFailsAndChangesNothing) {
  cCellsMenuMulti wide(item("MARK"), 0, -1, 4, room, cellCounter);
  wide.SetSelection({0, 3});
  std::vector<std::uint8_t> wideRecord;
  SaveWriter wideOut(wideRecord, 4096);
  wide.Save(wideOut, room);

  cCellsMenuMulti narrow(item("MARK"), 0, -1, 2, room, cellCounter);
  // Chosen before the row is saved, so the value is both in its own record and the state that a
  // failed load must leave.
  narrow.SetSelection({1});
  const std::vector<CSpyItem*> cells = narrow.GetCells();
  std::vector<std::uint8_t> ownRecord;
  SaveWriter ownOut(ownRecord, 4096);
  narrow.Save(ownOut, room);
  std::vector<std::uint8_t> selectsCell2 = ownRecord; // the selection's one value, after its count
  // The fourth byte from the end is the low byte of the choice, ahead of the enabled and pending
  // bytes. The narrow row has cells 0 and 1, so 2 is the first number without a copy.
  selectsCell2[selectsCell2.size() - 4] = 2;

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"four cells into two copies", wideRecord},
      {"a selection naming cell 2 of 2", selectsCell2},
  };
  for (Case& c : cases) {
    SaveReader in(c.bytes.data(), c.bytes.data() + c.bytes.size());
    narrow.Load(in, loader);
    EXPECT_TRUE(in.failed()) << c.what;
    // The vectors hold pointers, so this also fails if cells were replaced by others in the same
    // places.
    EXPECT_EQ(narrow.GetCells(), cells) << c.what;
    EXPECT_EQ(narrow.GetSelection(), Selection{1}) << c.what;
  }

  // A one-choice row holds exactly one value.
  cCellsMenu row(item("ROW"), 5, -1, 2, room, cellCounter);
  // Both kinds of row write the same form, so a one-choice row can load the narrow row's record,
  // which has a single choice. The wide record has two, 0 and 3, and is refused.
  SaveReader in(ownRecord.data(), ownRecord.data() + ownRecord.size());
  row.Load(in, loader);
  EXPECT_FALSE(in.failed());
  SaveReader twoIn(wideRecord.data(), wideRecord.data() + wideRecord.size());
  row.Load(twoIn, loader);
  EXPECT_TRUE(twoIn.failed());
  // The row began without a choice; the 1 comes from the first load and survives the second.
  EXPECT_EQ(row.GetSelection(), Selection{1});
}

} // namespace

// The cells manager over a small test room: rows read from a section (with the groups it
// leaves out), the answer check and its error keys, the solution, the hand-over of choices
// when the rows are built again, and the manager's record.
#include "game/SpyGame/Rooms/cCellsManager.h"

#include "CellsRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "util/aOptionsFile.h"

namespace {

using Selection = std::vector<std::int16_t>;
using Keys = std::vector<std::string>;

// Row 0 takes one choice (cell 1 or 3 is right), row 1 several (0 and 2 expected, 3 allowed).
constexpr const char* kSection = "[Cells]\ndx = 5\ndy = -1\ngroups = ROW 3 s, MARK 5 m\n"
                                 "ROW = 1 3\nMARK = 0 2\nMARKA = 3\n";

class cCellsManagerTest : public test::CellsRoomFixture {
protected:
  // May be called again within a test: the same manager then rebuilds its rows, and cellCounter is
  // not set back, so the new cells get new numbers and names.
  void init(const std::string& text, const std::string& section = "Cells") {
    options.loadText(text, "room_ext.ini");
    cells.Init(options, section, room, cellCounter);
  }
  // Sets both rows directly, without the mouse, so it also works while they are disabled. It needs
  // the two rows of kSection to have been built.
  void choose(const Selection& row, const Selection& marks) {
    cells.GetMenus()[0]->SetSelection(row);
    cells.GetMenus()[1]->SetSelection(marks);
  }
  std::vector<std::uint8_t> recordOf() const {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 16);
    cells.Save(out, room);
    return bytes;
  }

  aOptionsFile options;
  cCellsManager cells;
};

TEST_F(cCellsManagerTest, ReadsTheRowsOfTheSectionAndLeavesOutGroupsItCannotBuild) {
  struct Case {
    const char* groups;
    std::vector<std::string> rows;
    std::vector<std::string> logged;
    int cellsMade;
  } cases[] = {
      {"ROW 3 s, MARK 5 m", {"ROW", "MARK"}, {}, 8},
      {"ROW 3 s, GHOST 2 s, MARK 5 x, TAIL 2",
       {"ROW", "MARK"},
       {"cCellsManager : section Cells, group 'GHOST' left out: no selector item",
        "cCellsManager : section Cells, group 'TAIL' left out: not a whole three"},
       8},
  };
  for (const Case& c : cases) {
    log.clear();
    // The case's index gives it its own hundred: the first numbers cells from 0, the second from
    // 100. Cell names in the shared room stay distinct, and the remainder by 100 is the number of
    // cells made, 3 + 5 = 8.
    cellCounter = 100 * static_cast<int>(&c - cases);
    cCellsManager manager;
    aOptionsFile ini;
    ini.loadText(std::string("[Cells]\ndx = 5\ndy = -1\ngroups = ") + c.groups + "\nROW = 1 3\nMARK = 0 2\nMARKA = 3\n",
                 "room_ext.ini");
    manager.Init(ini, "Cells", room, cellCounter);
    std::vector<std::string> rows;
    for (const auto& [name, count] : manager.GetGroups())
      rows.push_back(name);
    EXPECT_EQ(rows, c.rows) << c.groups;
    ASSERT_EQ(manager.GetMenus().size(), 2u) << c.groups;
    EXPECT_EQ(dynamic_cast<cCellsMenuMulti*>(manager.GetMenus()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<cCellsMenuMulti*>(manager.GetMenus()[1].get()), nullptr) << "any kind but s";
    // The lists are the same in both cases, so a group left out takes no place: MARK's answers
    // stay at index 1 although GHOST stood before it.
    EXPECT_EQ(manager.GetAnswers(), (std::vector<IntList>{{1, 3}, {0, 2}})) << c.groups;
    EXPECT_EQ(manager.GetExtraAnswers(), (std::vector<IntList>{{}, {3}})) << c.groups;
    EXPECT_EQ(cellCounter % 100, c.cellsMade) << c.groups;
    for (const std::string& line : c.logged)
      EXPECT_TRUE(log.contains(line)) << line;
  }
  EXPECT_EQ(cellCounter, 108);

  init(kSection, "Missing");
  EXPECT_TRUE(log.contains("cCellsManager : Can not find section Missing"));
  EXPECT_TRUE(cells.GetMenus().empty());
  // The old entry shows that CheckAnswers empties the list it is given, even when there are no
  // rows to check.
  Keys errors{"stale"};
  EXPECT_TRUE(cells.CheckAnswers(errors));
  EXPECT_TRUE(errors.empty());
}

TEST_F(cCellsManagerTest, CheckAnswersReportsEveryFaultAsItsKey) {
  init(kSection);
  // A row with nothing chosen gives ERROR_1, without its number. A wrong single choice gives
  // ERROR_2 and the row. In a row of several, each expected cell not chosen gives ERROR_3 with row
  // and cell, and each wrong cell gives ERROR_4 with row and cell, then ERROR_4 with the row
  // alone. Choosing 2, 3 and 4 in row 1 thus misses 0 and is wrong on 4, while the allowed 3
  // raises nothing.
  struct Case {
    Selection row, marks;
    Keys keys;
  } cases[] = {
      {{1}, {0, 2}, {}},
      {{3}, {2, 3, 0}, {}},
      {{cCellsMenu::kNoCell}, {}, {"ERROR_1", "ERROR_1"}},
      {{2}, {2, 0}, {"ERROR_2_0"}},
      {{1}, {2, 3, 4}, {"ERROR_3_1_0", "ERROR_4_1_4", "ERROR_4_1"}},
      {{1}, {1, 4}, {"ERROR_3_1_0", "ERROR_3_1_2", "ERROR_4_1_1", "ERROR_4_1", "ERROR_4_1_4", "ERROR_4_1"}},
  };
  for (const Case& c : cases) {
    choose(c.row, c.marks);
    Keys errors{"stale"};
    // The result is true exactly when no key was reported.
    EXPECT_EQ(cells.CheckAnswers(errors), c.keys.empty());
    EXPECT_EQ(errors, c.keys) << testing::PrintToString(c.row) << testing::PrintToString(c.marks);
  }
}

TEST_F(cCellsManagerTest, TheSolutionChoosesTheAnswersAndRebuiltRowsKeepTheChoices) {
  init(kSection);
  cells.SetEnabled(true);
  // A one-choice row takes the first of its right cells, 1 out of 1 and 3. A row of several takes
  // all its expected cells, 0 and 2, but not the merely allowed 3.
  cells.ApplySolution();
  EXPECT_EQ(cells.GetMenus()[0]->GetSelection(), Selection{1});
  EXPECT_EQ(cells.GetMenus()[1]->GetSelection(), (Selection{0, 2}));
  EXPECT_TRUE(item("ROW")->GetPosition().x == 300.f) << "on the cell _CELLMENU_1 placed";
  EXPECT_TRUE(item("MARKCLONE2")->IsVisible());
  EXPECT_FALSE(item("MARKCLONE1")->IsVisible());
  Keys errors;
  EXPECT_TRUE(cells.CheckAnswers(errors));

  init(kSection); // the rows built again from new cells
  // Eight cells from the first build and eight from the second. The new row 0 has numbers 8 to 10,
  // so the first cell of row 1 is number 11, as its name shows below.
  EXPECT_EQ(cellCounter, 16);
  EXPECT_EQ(cells.GetMenus()[0]->GetSelection(), Selection{1});
  EXPECT_EQ(cells.GetMenus()[1]->GetSelection(), (Selection{0, 2}));
  EXPECT_EQ(cells.GetMenus()[1]->GetCells()[0]->GetName(), "empty_cellmenu_11");

  cells.ClearSelections();
  EXPECT_EQ(cells.CheckAnswers(errors), false);
  EXPECT_EQ(errors, (Keys{"ERROR_1", "ERROR_1"}));
  EXPECT_FALSE(item("MARKCLONE2")->IsVisible());

  // New rows take no clicks until enabled; then a click goes to every row.
  press(155, 105);
  cells.Update();
  EXPECT_EQ(cells.GetMenus()[1]->GetSelection(), Selection{cCellsMenu::kNoCell});
  cells.SetEnabled(true);
  press(155, 105);
  cells.Update();
  // MARK's cells are 20 wide with a gap of 5, so cell 2 spans 150 to 170 and takes x = 155. Row 0
  // gets the same click, has no cell there and stays without a choice.
  EXPECT_EQ(cells.GetMenus()[1]->GetSelection(), Selection{2});
  EXPECT_EQ(cells.GetMenus()[0]->GetSelection(), Selection{cCellsMenu::kNoCell});
}

TEST_F(cCellsManagerTest, TheRecordHoldsTheLayoutAndTheRowsAndLoadsIntoTheBuiltRows) {
  init(kSection);
  choose({3}, {4});
  const std::vector<std::uint8_t> bytes = recordOf();
  using namespace std::string_literals;
  // The layout is dx 5 and dy -1 in 16 bits each, the number of groups, each name with its zero
  // and a 16-bit cell count, then the number of answer lists and each list with its own length.
  // The s suffix keeps the embedded zeros in the string.
  const std::string head = "\x05\0\xFF\xFF"s + "\x02\0\0\0ROW\0\x03\0MARK\0\x05\0"s +
                           "\x02\0\0\0\x02\0\0\0\x01\0\0\0\x03\0\0\0\x02\0\0\0\0\0\0\0\x02\0\0\0"s;
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  std::vector<std::uint8_t> rows;
  SaveWriter rowsOut(rows, 1 << 16);
  for (const auto& menu : cells.GetMenus())
    menu->Save(rowsOut, room);
  // The rows follow the answer lists directly, so the allowed extra answers from MARKA are not
  // part of the record.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(head.size()), bytes.end()), rows);

  // Saved with one answer list: the solution stops with the answers.
  std::vector<std::uint8_t> oneAnswer;
  SaveWriter out(oneAnswer, 1 << 16);
  out.writeInt16(7);
  out.writeInt16(8);
  SaveNameCountList(out, {{"ROW", 3}});
  SaveIntListVector(out, {{0}});
  // The row bytes saved earlier are used again behind the new layout; they still hold the choices
  // 3 and 4.
  out.writeBytes(rows.data(), rows.size());
  // The choices are changed before loading, so finding 3 and 4 afterwards proves that they came
  // from the record.
  choose({cCellsMenu::kNoCell}, {1});
  SaveReader in(oneAnswer.data(), oneAnswer.data() + oneAnswer.size());
  cells.Load(in, loader);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(cells.GetDx(), 7);
  EXPECT_EQ(cells.GetGroups().size(), 1u);
  EXPECT_EQ(cells.GetMenus()[0]->GetSelection(), Selection{3}) << "loaded";
  EXPECT_EQ(cells.GetMenus()[1]->GetSelection(), Selection{4});
  cells.ApplySolution();
  EXPECT_EQ(cells.GetMenus()[0]->GetSelection(), Selection{0});
  EXPECT_EQ(cells.GetMenus()[1]->GetSelection(), Selection{4}) << "no answer list for row 1";
  Keys errors;
  EXPECT_TRUE(cells.CheckAnswers(errors)) << "rows without answers are not checked";

  // A second row whose selection names cell 5 of 5 fails the whole record.
  std::vector<std::uint8_t> beyond = bytes;
  // A row ends with its 16-bit choice, the enabled byte and the pending byte, so the fourth byte
  // from the end is the low byte of MARK's choice. Its cells are 0 to 4.
  beyond[beyond.size() - 4] = 5;
  SaveReader beyondIn(beyond.data(), beyond.data() + beyond.size());
  cells.Load(beyondIn, loader);
  EXPECT_TRUE(beyondIn.failed());
  EXPECT_EQ(cells.GetDx(), 7) << "nothing changed";
  // Row 0's part of this record is sound and names cell 3. That its choice is still 0 shows that
  // no row is changed when a later one fails.
  EXPECT_EQ(cells.GetMenus()[0]->GetSelection(), Selection{0});
}

} // namespace

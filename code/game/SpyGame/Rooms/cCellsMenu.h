#pragma once
// A row (or column) of clickable cells on a puzzle screen with a selector item that marks
// the chosen cell. The cells are invisible hit items the menu makes in its room, named
// "empty_cellmenu_" + n after the room's cell counter, so that cell numbers are unique in
// the room; a layout item "_CELLMENU_" + n places cell n, otherwise the cells follow one
// another from the selector's place. cCellsMenu takes one choice and moves its selector onto
// it; cCellsMenuMulti takes several, with one copy of the selector per cell (the selector
// itself for cell 0, clones named selector + "CLONE" + k for the others) shown on every
// chosen cell. Members of their room (through cCellsManager), saved inside its record.
#include "gfx/a_image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CItemRefLoader;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;

class cCellsMenu {
public:
  // A selection holding only this chooses nothing.
  static constexpr std::int16_t kNoCell = -1;

  // A row's saved fields, read whole before any of them is taken.
  struct Record {
    std::vector<CSpyItem*> cells;
    CSpyItem* selector = nullptr;
    std::vector<std::int16_t> selection;
    bool enabled = false;
    bool pendingEnable = false;
  };

  // Makes the cells (none without a selector) and takes the counter's numbers; disabled,
  // nothing chosen. dx and dy are the gaps between cells; a negative one keeps that axis.
  cCellsMenu(CSpyItem* selector, std::int16_t dx, std::int16_t dy, std::int16_t cellCount, CRoomBase* room,
             int& cellCounter);
  virtual ~cCellsMenu() = default;
  cCellsMenu(const cCellsMenu&) = delete;
  cCellsMenu& operator=(const cCellsMenu&) = delete;

  // A pending enable is applied and nothing else happens; otherwise, while enabled, a press
  // of the left button on a cell chooses it and moves the selector there, shown.
  virtual void Update();
  virtual std::vector<std::int16_t> GetSelection() const;
  // The first index is the choice: none hides the selector on the first cell, a cell shows
  // it there (enabled or not), any other index moves nothing. An empty list does nothing.
  virtual void SetSelection(const std::vector<std::int16_t>& indices);
  // The cells as an item list, the selector's reference, the selection (int32 count, int16
  // each), bytes enabled and pending enable.
  virtual void Save(SaveWriter& out, const CRoomBase* room) const;
  // Reads the same. A damaged record, or a selection the row cannot hold, fails the reader
  // and changes nothing; cells that no longer resolve are left out, and a selector that no
  // longer resolves leaves the row its own.
  virtual void Load(SaveReader& in, const CItemRefLoader& loader);
  // The selector shows exactly while enabled with a choice.
  virtual void SetEnabled(bool enabled);

  // Reads a record into the fields given; false (the reader failed) when it is damaged or
  // the row cannot take it.
  bool ReadRecord(SaveReader& in, const CItemRefLoader& loader, Record& record) const;
  void TakeRecord(Record&& record);

  const std::vector<CSpyItem*>& GetCells() const { return m_Cells; }
  CSpyItem* GetSelector() const { return m_Selector; }
  bool IsEnabled() const { return m_Enabled; }
  bool IsPendingEnable() const { return m_PendingEnable; }

protected:
  // Whether the row can hold a loaded cell list and selection: one choice, here.
  virtual bool Accepts(const Record& record) const;
  // The first cell under the mouse on a press of the left button this frame, or -1.
  int PressedCell() const;
  // A pending enable is applied (through SetEnabled) and gives -1; otherwise the cell
  // pressed this frame on an enabled row, or -1.
  int NextPressedCell();
  // The place cell k was made at; (0, 0) for a cell that does not exist.
  aVector2 CellPosition(std::size_t cell) const;

  std::vector<CSpyItem*> m_Cells;
  CSpyItem* m_Selector = nullptr;
  std::vector<std::int16_t> m_Selection{kNoCell};
  bool m_Enabled = false;
  bool m_PendingEnable = false;
};

class cCellsMenuMulti : public cCellsMenu {
public:
  // The row's cells, then the copies of the selector at the cells' places.
  cCellsMenuMulti(CSpyItem* selector, std::int16_t dx, std::int16_t dy, std::int16_t cellCount, CRoomBase* room,
                  int& cellCounter);

  // A pending enable first; otherwise, while enabled, a pressed cell is chosen (its copy
  // shown) or, when chosen already, given up (its copy hidden). Nothing chosen yet: the
  // first press starts the list.
  void Update() override;
  // The copies of the cells listed show, the others hide; then the list is the selection.
  void SetSelection(const std::vector<std::int16_t>& indices) override;
  // A copy shows exactly while enabled and its cell is chosen.
  void SetEnabled(bool enabled) override;

  const std::vector<CSpyItem*>& GetCopies() const { return m_Copies; }

protected:
  // Any list of the cells this row has copies for; more cells than copies fail.
  bool Accepts(const Record& record) const override;

private:
  void ShowCopy(std::int16_t cell, bool shown);

  std::vector<CSpyItem*> m_Copies;
};

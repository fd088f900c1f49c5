/*
 * Lays out a row of clickable cells and marks the chosen ones with selector items. The one-choice
 * menu moves a single selector onto the pressed cell, while the multi menu keeps one copy of the
 * selector per cell and shows or hides it. Both get their clicks from NextPressedCell and keep the
 * choice as cell indices in m_Selection. A saved row is read into a Record, tested by Accepts and
 * only then taken over.
 */
#include "game/SpyGame/Rooms/cCellsMenu.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"
#include "kernel/aInputServer.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kCellsLeftButton = 0;
constexpr const char* kLayoutPrefix = "_CELLMENU_";
constexpr const char* kCellPrefix = "empty_cellmenu_";
constexpr const char* kCopyInfix = "CLONE";

bool HasCell(const std::vector<std::int16_t>& cells, int cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Where the next cell goes: the layout item "_CELLMENU_" + number when the room has one (set
// back to its ini state first), else the running place.
aVector2 CellPlace(CRoomBase& room, int number, std::int16_t x, std::int16_t y) {
  if (CSpyItem* layout = room.GetItem(kLayoutPrefix + std::to_string(number))) {
    // The layout item may have been moved since it was loaded, so its position is read only after
    // the reset.
    layout->Reset();
    return layout->GetPosition();
  }
  return aVector2{static_cast<float>(x), static_cast<float>(y)};
}

// The room's item of that name made anew, or the one a former build of the room left.
CSpyItem* EmptyCell(CRoomBase& room, const std::string& name, const aVector2& place, const CSpyItem& selector) {
  CSpyItemManager& items = room.GetItemManager();
  CSpyItem* cell = items.HasItem(name) ? items.GetItem(name)
                                       : items.CreateEmptyItem(ItemPath(room.GetName(), name), place,
                                                               selector.GetWidth(), selector.GetHeight(), false);
  // An item found by name still stands where a former build put it, so the place is set for old
  // and new cells alike.
  if (cell)
    cell->SetPosition(place, false);
  return cell;
}

} // namespace

cCellsMenu::cCellsMenu(CSpyItem* selector, std::int16_t dx, std::int16_t dy, std::int16_t cellCount, CRoomBase* room,
                       int& cellCounter)
    : m_Selector(selector) {
  if (!selector || !room)
    return;
  auto x = a_truncTo<std::int16_t>(selector->GetPosition().x);
  auto y = a_truncTo<std::int16_t>(selector->GetPosition().y);
  const auto width = a_truncTo<std::int16_t>(selector->GetWidth());
  const auto height = a_truncTo<std::int16_t>(selector->GetHeight());
  for (std::int16_t k = 0; k < cellCount; ++k) {
    // The counter belongs to the caller and runs on across rows: from 0, a row of four cells takes
    // numbers 0 to 3 and the next row starts at 4. It moves on even when no item could be made.
    const int number = cellCounter;
    const aVector2 place = CellPlace(*room, number, x, y);
    if (CSpyItem* cell = EmptyCell(*room, kCellPrefix + std::to_string(number), place, *selector))
      m_Cells.push_back(cell);
    ++cellCounter;
    // A negative gap keeps that axis still. From a selector at 100, 50 that is 40 wide, dx 5 and
    // dy -1 place the cells at x 100, 145 and 190, all at y 50. The running place advances even
    // for a cell that a layout item has placed.
    if (dx >= 0)
      x = a_truncTo<std::int16_t>(x + dx + width);
    if (dy >= 0)
      y = a_truncTo<std::int16_t>(y + dy + height);
  }
}

aVector2 cCellsMenu::CellPosition(std::size_t cell) const {
  return cell < m_Cells.size() ? m_Cells[cell]->GetPosition() : aVector2{};
}

int cCellsMenu::PressedCell() const {
  // Only the press itself counts; a button that is merely held down chooses nothing.
  if (GetMouseButtonState(kCellsLeftButton) != A_KEY_PRESSED)
    return -1;
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  // Where cells overlap, the one with the lowest index wins.
  for (std::size_t k = 0; k < m_Cells.size(); ++k) {
    const ItemScreenRect rect = GetItemScreenRect(*m_Cells[k]);
    if (IsPointInRect(rect.x, rect.y, rect.width, rect.height, static_cast<float>(mouseX), static_cast<float>(mouseY)))
      return static_cast<int>(k);
  }
  return -1;
}

int cCellsMenu::NextPressedCell() {
  // A pending enable takes up one whole frame: visibility is set again from m_Enabled, and a click
  // in that frame is not looked at.
  if (m_PendingEnable) {
    SetEnabled(m_Enabled);
    m_PendingEnable = false;
    return -1;
  }
  return m_Enabled ? PressedCell() : -1;
}

void cCellsMenu::Update() {
  const int cell = NextPressedCell();
  if (cell < 0 || !m_Selector)
    return;
  m_Selector->SetPosition(CellPosition(static_cast<std::size_t>(cell)), false);
  m_Selector->SetVisible(true);
  // A one-choice selection holds exactly one entry, which is overwritten and never removed;
  // front() is used without a test throughout this class.
  m_Selection.front() = static_cast<std::int16_t>(cell);
}

std::vector<std::int16_t> cCellsMenu::GetSelection() const { return m_Selection; }

void cCellsMenu::SetSelection(const std::vector<std::int16_t>& indices) {
  // An empty list would leave no entry to store, so it changes nothing; kNoCell is the way to
  // clear the row.
  if (indices.empty())
    return;
  m_Selection.front() = indices.front();
  if (!m_Selector)
    return;
  if (indices.front() == kNoCell) {
    // The hidden selector goes back to the first cell.
    if (!m_Cells.empty())
      m_Selector->SetPosition(CellPosition(0), false);
    m_Selector->SetVisible(false);
  } else if (indices.front() >= 0 && static_cast<std::size_t>(indices.front()) < m_Cells.size()) {
    m_Selector->SetPosition(CellPosition(static_cast<std::size_t>(indices.front())), false);
    m_Selector->SetVisible(true);
  }
}

// Hides the marker but keeps the choice, so enabling the row again shows it where it was.
void cCellsMenu::SetEnabled(bool enabled) {
  m_Enabled = enabled;
  if (m_Selector)
    m_Selector->SetVisible(enabled && m_Selection.front() != kNoCell);
}

// The order of the fields must match ReadRecord.
void cCellsMenu::Save(SaveWriter& out, const CRoomBase*) const {
  CRoomBase::SaveItemList(out, m_Cells);
  CRoomBase::SaveItemRef(out, m_Selector);
  SaveShortVector(out, m_Selection);
  out.writeBool(m_Enabled);
  out.writeBool(m_PendingEnable);
}

// Fills the record and leaves the menu itself untouched, so that a caller can read several rows
// before it takes over the first.
bool cCellsMenu::ReadRecord(SaveReader& in, const CItemRefLoader& loader, Record& record) const {
  loader.LoadItemList(in, record.cells);
  record.selector = loader.LoadItemRef(in);
  // A reference that yields no item falls back on the selector the menu was built with.
  if (!record.selector)
    record.selector = m_Selector;
  LoadShortVector(in, record.selection);
  record.enabled = in.readBool();
  record.pendingEnable = in.readBool();
  if (!in.failed() && !Accepts(record))
    in.fail();
  return !in.failed();
}

void cCellsMenu::TakeRecord(Record&& record) {
  m_Cells = std::move(record.cells);
  m_Selector = record.selector;
  m_Selection = std::move(record.selection);
  m_Enabled = record.enabled;
  m_PendingEnable = record.pendingEnable;
}

void cCellsMenu::Load(SaveReader& in, const CItemRefLoader& loader) {
  Record record;
  if (ReadRecord(in, loader, record))
    TakeRecord(std::move(record));
}

// One entry exactly, since the one-choice methods call front() without a test.
bool cCellsMenu::Accepts(const Record& record) const { return record.selection.size() == 1; }

cCellsMenuMulti::cCellsMenuMulti(CSpyItem* selector, std::int16_t dx, std::int16_t dy, std::int16_t cellCount,
                                 CRoomBase* room, int& cellCounter)
    : cCellsMenu(selector, dx, dy, cellCount, room, cellCounter) {
  if (!selector || !room)
    return;
  // The selector itself serves as the copy for cell 0. With three cells and a selector named
  // "sel", the copies are sel, selCLONE1 and selCLONE2, so an index into m_Copies is also the cell
  // index.
  m_Copies.push_back(selector);
  CSpyItemManager& items = room->GetItemManager();
  for (std::size_t k = 1; k < m_Cells.size(); ++k) {
    const std::string name = selector->GetName() + kCopyInfix + std::to_string(k);
    const aVector2 place = CellPosition(k);
    // A clone left by an earlier build is found by its name and used again instead of being made
    // twice.
    CSpyItem* copy =
        items.HasItem(name) ? items.GetItem(name) : items.CloneItem(selector->GetName(), name, &place, nullptr);
    if (!copy)
      break; // copies stay one per cell from the first on
    copy->SetPosition(place, false);
    m_Copies.push_back(copy);
  }
}

void cCellsMenuMulti::ShowCopy(std::int16_t cell, bool shown) {
  // Indices without a copy are passed over, negative ones included.
  if (cell >= 0 && static_cast<std::size_t>(cell) < m_Copies.size())
    m_Copies[static_cast<std::size_t>(cell)]->SetVisible(shown);
}

void cCellsMenuMulti::Update() {
  const int pressed = NextPressedCell();
  if (pressed < 0)
    return;
  const auto cell = static_cast<std::int16_t>(pressed);
  // The kNoCell entry has to go before a real cell joins the list, or the row would still read as
  // having no choice.
  if (!m_Selection.empty() && m_Selection.front() == kNoCell)
    m_Selection.clear();
  const auto chosen = std::find(m_Selection.begin(), m_Selection.end(), cell);
  // A click toggles its cell. From kNoCell, clicks on 2, 0 and 2 leave just 0; another click on 0
  // leaves the list empty, which CheckAnswers treats like kNoCell.
  if (chosen != m_Selection.end()) {
    m_Selection.erase(chosen);
    ShowCopy(cell, false);
  } else {
    m_Selection.push_back(cell);
    ShowCopy(cell, true);
  }
}

void cCellsMenuMulti::SetSelection(const std::vector<std::int16_t>& indices) {
  // Runs over every copy, so cells missing from the new list are hidden. Unlike in the one-choice
  // menu, an empty list is taken and clears the row.
  for (std::size_t k = 0; k < m_Copies.size(); ++k)
    m_Copies[k]->SetVisible(HasCell(indices, static_cast<int>(k)));
  m_Selection = indices;
}

void cCellsMenuMulti::SetEnabled(bool enabled) {
  m_Enabled = enabled;
  for (std::size_t k = 0; k < m_Copies.size(); ++k)
    m_Copies[k]->SetVisible(enabled && HasCell(m_Selection, static_cast<int>(k)));
}

bool cCellsMenuMulti::Accepts(const Record& record) const {
  // Copies are not part of the record, so the saved cells must not outnumber the copies that exist
  // now.
  if (record.cells.size() > m_Copies.size())
    return false;
  return std::all_of(record.selection.begin(), record.selection.end(), [this](std::int16_t cell) {
    // With three copies, cell 2 passes because 2 + 1 is within 3, and cell 3 fails. An empty
    // selection passes too.
    return cell >= kNoCell && static_cast<std::size_t>(cell + 1) <= m_Copies.size();
  });
}

/*
 * Runs a puzzle in which figures are sorted into a grid of slots in a box lid. Each figure has
 * three items at the same index of three parallel lists: a slot mark, the figure as it lies in the
 * lid, and a loose one that also serves as the figure on the cursor. Enter deals the figures once
 * after a Reset, clicks pick them up and Drop places, swaps or returns them, and LockCheck decides
 * whether all are home. A visible slot mark means that the slot is filled, and a locked lid figure
 * that it sits in its own slot. Empty lists mean that there is no puzzle, and the methods then
 * fall back on the base room.
 */
#include "game/SpyGame/Rooms/Puzzles/CTurantBox.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRandom.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/Rooms/RoomTaskTitles.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// These constants exist for their initialisers: the first registers the room type, the second the
// title of the task that AllInLidStep switches to.
const bool kTurantBoxRegistered = CTurantBox::RoomTypeRegistration();
const bool kTurantBoxTitlesRegistered = RegisterRoomTaskTitles(
    CTurantBox::GetClassStaticName(), [](const CRoomBase&) { return std::vector<std::string>{CTurantBox::kSecondTask}; });

constexpr const char* kFigureTakeSound = "tyrant_figure_take";
constexpr const char* kFigurePutSound = "tyrant_figure_put";
constexpr const char* kPutCorrectSound = "tyrant_figure_put_correct";
constexpr const char* kPutWrongSound = "tyrant_figure_put_wrong";
constexpr const char* kPadlockSound = "tyrant_padlock_open";
constexpr const char* kLidSuffix = "COVER";
constexpr const char* kLoosePrefix = "S";

// A sound that was not found is null, and play goes on silently.
void PlayBoxSound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

// One line of play for those who follow the room in the log (an unattended walk waits on them).
void LogBoxPlay(const CRoomBase& room, const char* operation, const std::string& text) {
  a_log("CTurantBox::%s(). Room '%s', %s", operation, room.GetName().c_str(), text.c_str());
}

// Exact comparison without tolerance: a figure a fraction of a pixel away counts as being
// somewhere else.
bool SamePoint(const aVector2& a, const aVector2& b) { return a.x == b.x && a.y == b.y; }

bool InRect(const CSpyItem* item, float x, float y) {
  if (!item)
    return false;
  const auto rect = item->GetObjectRect();
  // Rounded down and not towards zero, so that -0.5 becomes -1 and does not count as pixel 0.
  return IsPointInRect(rect.x, rect.y, rect.width, rect.height, static_cast<int>(std::floor(x)),
                       static_cast<int>(std::floor(y)));
}

} // namespace

bool CTurantBox::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CTurantBox>(); }

CTurantBox::CTurantBox() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true); }

// Rows and columns count from 1. With 4 columns, row 2 and column 3 give index 1 * 4 + 3 - 1 = 6,
// the order in which AfterLoadInit fills the lists.
CSpyItem* CTurantBox::Figure(const std::vector<CSpyItem*>& list, std::int32_t row, std::int32_t col) const {
  if (row < 1 || row > m_Rows || col < 1 || col > m_Cols)
    return nullptr;
  const auto index = static_cast<std::size_t>((row - 1) * m_Cols + col - 1);
  return index < list.size() ? list[index] : nullptr;
}

int CTurantBox::LooseIndex(const CSpyItem* item) const {
  // A null item is answered with -1 without searching, because the list itself holds nulls for
  // figures that were left out.
  const auto found = item ? std::find(m_LooseFigures.begin(), m_LooseFigures.end(), item) : m_LooseFigures.end();
  return found == m_LooseFigures.end() ? -1 : static_cast<int>(found - m_LooseFigures.begin());
}

int CTurantBox::LidIndex(const CSpyItem* item) const {
  const auto found = item ? std::find(m_LidFigures.begin(), m_LidFigures.end(), item) : m_LidFigures.end();
  return found == m_LidFigures.end() ? -1 : static_cast<int>(found - m_LidFigures.begin());
}

// The figure's own slot: the place the lid item was first given, moved by the room's position. An
// index out of range or a figure left out gives the zero point.
aVector2 CTurantBox::Home(std::int32_t index) const {
  const CSpyItem* lid = index >= 0 && static_cast<std::size_t>(index) < FigureCount() ? m_LidFigures[index] : nullptr;
  if (!lid)
    return {};
  const aVector2 at = lid->GetInitialPosition();
  return {at.x + GetPosition().x, at.y + GetPosition().y};
}

// ---- set-up ----

void CTurantBox::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Taken before the base call, so that it reflects the state in which the room arrived.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  m_TakeSound = GetSound(kFigureTakeSound);
  m_PutSound = GetSound(kFigurePutSound);
  m_PutCorrectSound = GetSound(kPutCorrectSound);
  m_PutWrongSound = GetSound(kPutWrongSound);
  m_PadlockSound = GetSound(kPadlockSound);
  aOptionsFile settings = GetRoomIni();
  const bool hasOptions = settings.selectSection("Options");
  // A missing section or key gives 0, which the range check below rejects.
  m_Rows = hasOptions ? settings.getInt("row", 0) : 0;
  m_Cols = hasOptions ? settings.getInt("col", 0) : 0;
  m_SlotMarks.clear();
  m_LidFigures.clear();
  m_LooseFigures.clear();
  // The upper limit keeps the item names unique, as they join two digits: row 1, column 11 and row
  // 11, column 1 would both read 111. The lower one matters to Enter, which uses the first two
  // entries of the row and the column order.
  if (m_Rows < kMinSide || m_Rows > kMaxSide || m_Cols < kMinSide || m_Cols > kMaxSide) {
    a_log("CTurantBox::AfterLoadInit(). Room '%s', %d x %d slots is not 2..9 x 2..9: no figures", GetName().c_str(),
          m_Rows, m_Cols);
    // Zeroed together with the empty lists, so Figure finds nothing for any row and column.
    m_Rows = 0;
    m_Cols = 0;
    return;
  }
  for (std::int32_t row = 1; row <= m_Rows; ++row)
    for (std::int32_t col = 1; col <= m_Cols; ++col) {
      // For row 1 and column 2 the three items are 12, 12COVER and S12.
      const std::string number = std::to_string(row) + std::to_string(col);
      CSpyItem* mark = GetItem(number);
      CSpyItem* lid = GetItem(number + kLidSuffix);
      CSpyItem* loose = GetItem(kLoosePrefix + number);
      // The lookups have logged what is missing; a figure short of an item is left out whole.
      const bool whole = mark && lid && loose;
      // An incomplete figure still takes up its index as three nulls, so the arithmetic from row
      // and column stays right. It also means that a lid figure that is not null has a mark and a
      // loose item.
      m_SlotMarks.push_back(whole ? mark : nullptr);
      m_LidFigures.push_back(whole ? lid : nullptr);
      m_LooseFigures.push_back(whole ? loose : nullptr);
    }
}

bool CTurantBox::HasHints() {
  if (m_LidFigures.empty())
    return CRoomBase::HasHints();
  return !m_Solved;
}

void CTurantBox::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // The dealing itself waits for the next Enter.
  m_SetupPending = true;
  m_Solved = false;
  m_AllInLid = false;
  m_HeldFromOutside = false;
  // The text hints are counted from 1 and begin again.
  m_HintCount = 1;
  if (m_LidFigures.empty())
    GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false);
  else
    GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
}

void CTurantBox::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  // Dealt once for each reset; coming back to the room later leaves the player's arrangement
  // alone.
  if (!m_SetupPending)
    return;
  m_SetupPending = false;
  if (m_LidFigures.empty())
    return;
  std::vector<aVector2> places;
  // The places are those where the loose figures lie now; shuffling them changes who lies where
  // but brings in no new spot.
  for (const CSpyItem* loose : m_LooseFigures)
    if (loose)
      places.push_back(loose->GetPosition());
  std::vector<std::int32_t> colOrder(static_cast<std::size_t>(m_Cols));
  std::vector<std::int32_t> rowOrder(static_cast<std::size_t>(m_Rows));
  std::iota(colOrder.begin(), colOrder.end(), 1);
  std::iota(rowOrder.begin(), rowOrder.end(), 1);
  RandomShuffle(places);
  RandomShuffle(colOrder);
  RandomShuffle(rowOrder);
  std::size_t nextPlace = 0;
  for (std::int32_t row = 1; row <= m_Rows; ++row)
    for (std::int32_t col = 1; col <= m_Cols; ++col) {
      const auto index = static_cast<std::size_t>((row - 1) * m_Cols + col - 1);
      CSpyItem* lid = m_LidFigures[index];
      if (!lid)
        continue;
      // Two figures start at home, in different rows and columns because each order is a
      // permutation. With rows shuffled to 3, 1, 2 and columns to 2, 4, 1, 3 these are figures 32
      // and 14. Fewer start at home when one of them was left out.
      const bool home = (row == rowOrder[0] && col == colOrder[0]) || (row == rowOrder[1] && col == colOrder[1]);
      if (home) {
        Lock(*lid);
        m_LooseFigures[index]->SetVisible(false);
        continue;
      }
      // There is one place for each whole figure and the ones at home take none, so the list
      // cannot run out.
      m_LooseFigures[index]->SetPosition(places[nextPlace++], true);
      // Hiding the mark records the slot as empty.
      m_SlotMarks[index]->SetVisible(false);
      lid->SetVisible(false);
    }
  LogBoxPlay(*this, "Enter", "the figures dealt");
}

// ---- the shared steps ----

void CTurantBox::Lock(CSpyItem& lidFigure) const {
  // Disabled is what Drop and PlaceByHint test; the colour shows the player that the figure is
  // fixed.
  lidFigure.SetDisabled(true);
  lidFigure.SetColor(kLockedColour, false);
}

// Asks whether the mouse is on the shape of this slot, using the slot's own lid figure as the
// stencil even while that figure lies elsewhere or is hidden. The mouse is moved by the distance
// between the two: with home at 300, the figure at 420 and the mouse at 310, the test is made at
// 430, again 10 pixels into the figure.
bool CTurantBox::ShapeHolds(std::int32_t index, int mouseX, int mouseY) const {
  CSpyItem* lid = m_LidFigures[static_cast<std::size_t>(index)];
  if (!lid)
    return false;
  const aVector2 home = Home(index);
  const aVector2 now = lid->GetPosition();
  return lid->HitTest(mouseX - static_cast<int>(std::trunc(home.x - now.x)),
                      mouseY - static_cast<int>(std::trunc(home.y - now.y)));
}

void CTurantBox::HoldCentred(CSpyItem& item) {
  // The hot spot is the item's corner as seen from the cursor: for an item 80 wide it is -40,
  // which puts the cursor in the middle.
  const aVector2 hotSpot{-item.GetScaledWidth() / 2.f, -item.GetScaledHeight() / 2.f};
  SetPickedItem(&item, &item, &hotSpot);
}

// Marks the slot at a point as filled, either where the mark's rectangle contains the point or
// where the mark stands exactly on it.
void CTurantBox::ShowSlotMarksAt(const aVector2& point, bool byRect) {
  for (CSpyItem* mark : m_SlotMarks)
    if (mark && (byRect ? InRect(mark, point.x, point.y) : SamePoint(mark->GetPosition(), point)))
      mark->SetVisible(true);
}

void CTurantBox::LockCheck() {
  // An empty lid is not a solved one. Figures left out do not count against the rest.
  bool all = !m_LidFigures.empty();
  for (const CSpyItem* lid : m_LidFigures)
    if (lid && !lid->IsLocked())
      all = false;
  if (all && !m_Solved)
    LogBoxPlay(*this, "LockCheck", "every figure is home: the padlock sparkles");
  // Recomputed from the figures on each call. The sound and the stars below run on every call that
  // finds the lid complete, while the log line above appears just on the change.
  m_Solved = all;
  if (!m_Solved)
    return;
  PlayBoxSound(m_PadlockSound);
  if (CSpyItem* padlock = GetItem(kLock))
    padlock->SetMagicStars(true);
  WithdrawSolve(*this);
}

// Undoes a pick-up. A figure taken from outside is put back itself; for one taken out of the lid,
// its lid item reappears where it was and the slot counts as filled again.
void CTurantBox::DropBack() {
  CSpyItem* held = GetPickedItem();
  SetPickedItem(nullptr, nullptr, nullptr);
  CSpyItem* restored = held;
  if (!m_HeldFromOutside) {
    const int index = LooseIndex(held);
    // An item that is no figure has no lid item, and nothing is put back for it.
    restored = index < 0 ? nullptr : m_LidFigures[static_cast<std::size_t>(index)];
    ShowSlotMarksAt(m_PickedFrom, false);
  }
  if (!restored)
    return;
  restored->SetPosition(m_PickedFrom, false);
  restored->SetVisible(true);
}

void CTurantBox::AllInLidStep() {
  // Happens once per reset, and not when the figure that fills the last slot also solves the
  // puzzle.
  if (m_AllInLid || m_Solved)
    return;
  // Every slot holds a figure: the player now only exchanges figures inside the lid.
  for (const CSpyItem* mark : m_SlotMarks)
    if (mark && !mark->IsVisible())
      return;
  ShowMessage(kAllInLidText);
  // From now on Drop uses the other text for a wrong shape, as figures can just be exchanged.
  m_AllInLid = true;
  if (CPersonage* personage = GetPersonage())
    personage->ChangeRoomInfo(GetName(), "RoomTask", kSecondTask);
  BindPersonage();
}

// ---- play ----

void CTurantBox::OnMouseClick(float dt) {
  CRoomBase::OnMouseClick(dt);
  CSpyItem* hovered = m_FocusedItem;
  if (!IsLeftButtonPressed() || m_LidFigures.empty())
    return;
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  if (!m_Solved && hovered) {
    if (const int loose = LooseIndex(hovered); loose >= 0 && !hovered->IsLocked()) {
      // Remembered before the figure goes on the cursor, because DropBack and the exchange in Drop
      // need the place it came from.
      m_PickedFrom = hovered->GetPosition();
      // Keeps the grip where the player clicked: a figure at 200 clicked at 215 gets a hot spot of
      // -15 and does not jump.
      const aVector2 hotSpot{m_PickedFrom.x - static_cast<float>(mouseX), m_PickedFrom.y - static_cast<float>(mouseY)};
      SetPickedItem(hovered, hovered, &hotSpot);
      m_HeldFromOutside = true;
      PlayBoxSound(m_TakeSound);
      LogBoxPlay(*this, "OnMouseClick", "figure " + hovered->GetName() + " taken");
      return;
    }
    if (const int lid = LidIndex(hovered); lid >= 0) {
      if (hovered->IsLocked()) {
        ShowMessage(kLockedText);
        return;
      }
      m_PickedFrom = hovered->GetPosition();
      // The lid item stays in its place and is hidden, while the loose item of the same index goes
      // on the cursor.
      HoldCentred(*m_LooseFigures[static_cast<std::size_t>(lid)]);
      hovered->SetVisible(false);
      // The slot under the mouse is now empty, so its mark goes; InRect is false for the null
      // marks of figures left out.
      for (CSpyItem* mark : m_SlotMarks)
        if (InRect(mark, static_cast<float>(mouseX), static_cast<float>(mouseY)))
          mark->SetVisible(false);
      m_HeldFromOutside = false;
      PlayBoxSound(m_TakeSound);
      LogBoxPlay(*this, "OnMouseClick", "figure " + hovered->GetName() + " taken out");
    }
    return;
  }
  CSpyItem* marker = OwnItem(kMarker);
  // A visible marker means that the box has been opened already, so opening happens once. An
  // unsolved click on nothing ends here too.
  if (!m_Solved || !marker || marker->IsVisible())
    return;
  const bool onBox = InRect(OwnItem(kBox), static_cast<float>(mouseX), static_cast<float>(mouseY));
  if (!onBox && !(hovered && hovered->IsName(kLock)))
    return;
  if (CSpyItem* inside = GetItem(kInside))
    inside->SetVisible(true);
  marker->SetVisible(true);
  if (CSpyItem* padlock = OwnItem(kLock))
    padlock->SetMagicStars(false);
  LogBoxPlay(*this, "OnMouseClick", "the box opens");
}

void CTurantBox::OnMouseClickWithItem(float dt) {
  const int figure = LooseIndex(GetPickedItem());
  // Items that are no figures, other buttons and a solved box are left to the base.
  if (m_Solved || figure < 0 || !IsLeftButtonPressed()) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  Drop(figure, mouseX, mouseY);
}

void CTurantBox::Drop(int figure, int mouseX, int mouseY) {
  // Undoes the index formula: with 4 columns, index 6 is row 2 and column 3.
  const std::int32_t figureRow = figure / m_Cols + 1;
  const std::int32_t figureCol = figure % m_Cols + 1;
  int target = -1;
  // Slots of one column share a shape, so the figure is tried in each row of its own column and
  // the first slot under the mouse is taken. The row decides further down whether it is the right
  // one.
  for (std::int32_t row = 1; row <= m_Rows && target < 0; ++row) {
    const std::int32_t index = (row - 1) * m_Cols + figureCol - 1;
    if (ShapeHolds(index, mouseX, mouseY))
      target = index;
  }
  const auto x = static_cast<float>(mouseX);
  const auto y = static_cast<float>(mouseY);
  const std::string figureName = m_LooseFigures[static_cast<std::size_t>(figure)]->GetName();
  if (target < 0) {
    LogBoxPlay(*this, "OnMouseClickWithItem", "figure " + figureName + " set back: no slot of its shape");
    // The figure is returned first; the text follows when the click was on the box, as a click
    // beside it is no attempt at a slot.
    DropBack();
    if (InRect(OwnItem(kBox), x, y))
      ShowMessage(m_AllInLid ? kWrongShapeSwapText : kWrongShapeText);
    AddClickMark(x, y);
    PlayBoxSound(m_PutSound);
    return;
  }
  // A figure is locked only at its own home, so a disabled lid figure of this index means that
  // this very slot is taken for good.
  if (m_LidFigures[static_cast<std::size_t>(target)]->IsDisabled()) {
    LogBoxPlay(*this, "OnMouseClickWithItem", "figure " + figureName + " set back: the slot is locked");
    ShowMessage(kLockedText);
    DropBack();
    AddClickMark(x, y);
    return;
  }
  CSpyItem* hovered = m_FocusedItem;
  // The unlocked lid figure under the mouse lies in the slot and has to make way. It is noted
  // before the cursor is emptied.
  CSpyItem* old = LidIndex(hovered) >= 0 && !hovered->IsDisabled() ? hovered : nullptr;
  SetPickedItem(nullptr, nullptr, nullptr);
  const aVector2 home = Home(target);
  CSpyItem* own = m_LidFigures[static_cast<std::size_t>(figure)];
  own->SetPosition(home, false);
  own->SetVisible(true);
  // The target passed ShapeHolds, so its lid figure exists and with it the mark.
  m_SlotMarks[static_cast<std::size_t>(target)]->SetVisible(true);
  LogBoxPlay(*this, "OnMouseClickWithItem",
             "figure " + figureName + " put in slot " + m_SlotMarks[static_cast<std::size_t>(target)]->GetName());
  // The column matches already, so the row alone decides: with 4 columns, figure 6 fits slots 2, 6
  // and 10 by shape but is locked in slot 6.
  if (target / m_Cols + 1 == figureRow) {
    PlayBoxSound(m_PutCorrectSound);
    Lock(*own);
  } else {
    PlayBoxSound(m_PutWrongSound);
  }
  if (old) {
    const int oldIndex = LidIndex(old);
    if (m_HeldFromOutside) {
      // The displaced figure goes on the cursor. m_HeldFromOutside and m_PickedFrom stay as they
      // are, so if it is dropped back it lands on the outside place that the first figure left
      // free.
      HoldCentred(*m_LooseFigures[static_cast<std::size_t>(oldIndex)]);
      old->SetVisible(false);
    } else {
      // Within the lid the two figures change places. The slot left behind is filled again, and
      // the displaced figure may have come home by this.
      old->SetPosition(m_PickedFrom, false);
      ShowSlotMarksAt(m_PickedFrom, true);
      if (SamePoint(Home(oldIndex), m_PickedFrom))
        Lock(*old);
    }
    PlayBoxSound(m_TakeSound);
  }
  // The solved flag must be fresh before AllInLidStep reads it, or the last figure would also
  // bring up the message about exchanging.
  LockCheck();
  AllInLidStep();
}

// ---- solve and hints ----

void CTurantBox::Solve() {
  if (m_LidFigures.empty()) {
    CRoomBase::Solve();
    return;
  }
  // The cursor is emptied first, since every loose item is hidden below.
  SetPickedItem(nullptr, nullptr, nullptr);
  for (std::size_t index = 0; index < FigureCount(); ++index) {
    CSpyItem* lid = m_LidFigures[index];
    if (!lid)
      continue;
    lid->SetPosition(Home(static_cast<std::int32_t>(index)), false);
    Lock(*lid);
    lid->SetVisible(true);
    m_LooseFigures[index]->SetVisible(false);
    m_SlotMarks[index]->SetVisible(true);
  }
  // Finds every figure locked and so sets the solved state with its sound and stars; opening the
  // box still takes a click.
  LockCheck();
}

void CTurantBox::ShowHint() {
  // Emptied before the base runs, so that the base finds no items listed for a hint.
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  if (m_LidFigures.empty())
    return;
  // The first hints are texts, HINT1 upwards; when the count has passed kTextHints, each further
  // hint places a figure.
  if (m_HintCount >= 1 && m_HintCount <= kTextHints) {
    ShowRoomHint(*this, GetRoomText("HINT" + std::to_string(m_HintCount), GetName()));
    ++m_HintCount;
    return;
  }
  PlaceByHint();
}

void CTurantBox::PlaceByHint() {
  std::size_t total = 0;
  std::size_t locked = 0;
  for (const CSpyItem* lid : m_LidFigures)
    if (lid) {
      ++total;
      locked += lid->IsDisabled() ? 1 : 0;
    }
  int chosen = -1;
  for (std::size_t index = 0; index < FigureCount() && chosen < 0; ++index) {
    CSpyItem* lid = m_LidFigures[index];
    if (!lid || lid->IsDisabled())
      continue;
    // The held figure is placed only when nothing else is left to place.
    if (GetPickedItem() && GetPickedItem() == m_LooseFigures[index] && locked + 1 < total)
      continue;
    chosen = static_cast<int>(index);
  }
  if (chosen < 0) {
    LockCheck();
    return;
  }
  if (GetPickedItem() == m_LooseFigures[static_cast<std::size_t>(chosen)])
    SetPickedItem(nullptr, nullptr, nullptr);
  else if (LooseIndex(GetPickedItem()) >= 0)
    // Another figure on the cursor goes back first: taken out of the slot the hint fills, it
    // would otherwise come back there on top of the placed one.
    DropBack();
  CSpyItem* placed = m_LidFigures[static_cast<std::size_t>(chosen)];
  CSpyItem* loose = m_LooseFigures[static_cast<std::size_t>(chosen)];
  const aVector2 home = Home(chosen);
  const bool wasOutside = loose->IsVisible();
  // The place the chosen figure leaves, read before it is moved, because an occupant of its slot
  // is sent there.
  const aVector2 from = wasOutside ? loose->GetPosition() : placed->GetPosition();
  // Only a figure shown in the slot occupies it: a lid figure hidden there was taken out
  // and must not be put back in (or locked) behind the player's back.
  CSpyItem* occupant = nullptr;
  for (CSpyItem* other : m_LidFigures) {
    if (!other || other == placed || !other->IsVisible())
      continue;
    const aVector2 at = other->GetPosition();
    const float centreX = at.x + other->GetScaledWidth() / 2.f;
    const float centreY = at.y + other->GetScaledHeight() / 2.f;
    // The occupant is the figure whose middle lies in the slot, so a neighbour that merely
    // overlaps the edge is not taken for it. For a slot from 100 and 60 wide, a middle at 130
    // counts and one at 160 does not.
    if (centreX >= home.x && centreX < home.x + placed->GetScaledWidth() && centreY >= home.y &&
        centreY < home.y + placed->GetScaledHeight()) {
      occupant = other;
      break;
    }
  }
  placed->SetVisible(true);
  placed->SetPosition(home, false);
  Lock(*placed);
  m_SlotMarks[static_cast<std::size_t>(chosen)]->SetVisible(true);
  loose->SetVisible(false);
  if (occupant) {
    const int occupantIndex = LidIndex(occupant);
    // The occupant takes over the chosen figure's former place: outside as its loose item, or
    // within the lid as it is, where it is locked if that happens to be its home.
    if (wasOutside) {
      occupant->SetVisible(false);
      CSpyItem* occupantLoose = m_LooseFigures[static_cast<std::size_t>(occupantIndex)];
      occupantLoose->SetPosition(from, false);
      occupantLoose->SetVisible(true);
    } else {
      occupant->SetPosition(from, false);
      if (SamePoint(Home(occupantIndex), from))
        Lock(*occupant);
    }
  }
  ++m_HintCount;
  LockCheck();
}

// ---- the record ----

void CTurantBox::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  // Saved so that a room already dealt is not dealt again by the first Enter after loading.
  // LoadSelf reads the four values in this same order.
  payload.writeBool(m_SetupPending);
  payload.writeBool(m_Solved);
  payload.writeBool(m_AllInLid);
  payload.writeInt32(m_HintCount);
}

void CTurantBox::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  const bool setupPending = payload.readBool();
  const bool solved = payload.readBool();
  const bool allInLid = payload.readBool();
  const std::int32_t hintCount = payload.readInt32();
  // The values wait in locals until all have been read, so a record that ends early leaves the
  // puzzle's own members unchanged.
  if (payload.failed())
    return;
  m_SetupPending = setupPending;
  m_Solved = solved;
  m_AllInLid = allInLid;
  m_HintCount = hintCount;
}

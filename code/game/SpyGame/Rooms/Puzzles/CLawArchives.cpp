/*
 * Runs a puzzle in which a rover moves through a field of cells and target words are crossed off
 * as it reaches the cells holding them. AfterLoadInit reads the cell grid, and Reset builds a new
 * field and a full task list. Each Update then stops or resumes the field, steers, advances it,
 * handles a collision and compares the rover's cell with the tasks. The remaining tasks drive the
 * rest: they decide when the puzzle ends, what a hint shows and where automatic solving sends the
 * rover.
 */
#include "game/SpyGame/Rooms/Puzzles/CLawArchives.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInvestigationCompleteEffect.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitText.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/Rooms/RoomTaskTitles.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>

namespace {

// The initialiser does the registering, so the room type is known to the factory once static
// initialisation has run.
const bool kLawArchivesRegistered = CLawArchives::RoomTypeRegistration();

constexpr const char* kFirstInset = "FIRST_INSET";
constexpr const char* kWarning = "#N_WARNING";
constexpr const char* kFoundSound = "rover_found_needed";
// Years whose pictures show when they are found.
constexpr std::pair<const char16_t*, const char*> kYearPictures[] = {{u"1972", "YEAR1972_FOUND"},
                                                                     {u"1987", "YEAR1987_FOUND"}};

// The least a saved task takes: its NUL.
constexpr std::size_t kTaskMinBytes = 2;

// The notepad's title once the year at that place (from 1) of the list left is found.
std::string YearFoundTitle(std::size_t place) { return a_format("task%d", static_cast<int>(place)); }

bool HasText(const std::string& key, const std::string& section) {
  CResManager* resources = CResManager::getSingleton();
  return resources && resources->GetTextTable().findText(key, section) != nullptr;
}

// The notepad's titles after each year found while more than one is left.
std::vector<std::string> YearFoundTitles(const CRoomBase& room) {
  std::vector<std::u16string> years;
  SplitBySpacesW(GetRoomText("TargetYears", room.GetName()), years);
  std::vector<std::string> titles;
  // Three years give task1, task2 and task3. CheckTask builds its key with the same helper from a
  // place in a list that only shrinks, so its keys stay among these.
  for (std::size_t place = 1; place <= years.size(); ++place)
    titles.push_back(YearFoundTitle(place));
  return titles;
}
const bool kLawArchivesTitlesRegistered = RegisterRoomTaskTitles(CLawArchives::GetClassStaticName(), &YearFoundTitles);

} // namespace

bool CLawArchives::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CLawArchives>(); }

CLawArchives::CLawArchives() = default;

// The field was given a pointer to this room, so it is destroyed explicitly while the room's other
// members still exist. The body stays in this file, where CArchivesArea is a complete type, as the
// unique_ptr needs.
CLawArchives::~CLawArchives() { m_Area.reset(); }

// Returns an initialised field without touching m_Area, which lets LoadSelf build one and discard
// it if the record fails.
std::unique_ptr<CArchivesArea> CLawArchives::MakeArea() {
  auto area = std::make_unique<CArchivesArea>(this, GetRoomIni(), this, &GetItemManager());
  area->Init();
  return area;
}

// ---- set-up ----

void CLawArchives::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  m_Cells.clear();
  // Reading stops at the first missing key: with Cells1, Cells2 and Cells4 present, two rows are
  // kept. Text row k is stored at index k - 1.
  for (int row = 1; HasText(a_format("Cells%d", row), GetName()); ++row) {
    std::vector<std::u16string> words;
    SplitBySpacesW(GetRoomText(a_format("Cells%d", row), GetName()), words);
    m_Cells.push_back(std::move(words));
  }
  m_FoundSound = GetSound(kFoundSound);
  aOptionsFile settings = GetRoomIni();
  // Without the section the speed stays 0, which Solve takes as having no speed of its own to set.
  if (settings.selectSection("ArchivesArea"))
    m_SolvingSpeed = DataRange::Read(settings, "PlatformSpeedSolving", 0.f, DataRange::kSpeed);
}

void CLawArchives::Reset() {
  CRoomBase::Reset();
  // The old field goes before the new one is made. A plain assignment would destroy it only after
  // the new field had been initialised with the same item manager.
  m_Area.reset();
  m_Area = MakeArea();
  m_RoomTaskKey = "task";
  m_FirstInsetShown = false;
  m_Done = false;
  m_Solving = false;
  m_CurrentCellText.clear();
  m_Tasks.clear();
  SplitBySpacesW(GetRoomText("TargetYears", GetName()), m_Tasks);
  if (m_Tasks.empty())
    a_log("TargetYears was not loaded from %s/room.txt.", GetName().c_str());
  OfferSolve(*this);
}

// ---- play ----

bool CLawArchives::IsRunning(bool passive) const {
  if (passive)
    return false;
  const CSpyGameDialogs* dialogs = GetDialogs();
  // Without a dialogs object nothing can block the room, so it counts as running.
  if (!dialogs)
    return true;
  return !dialogs->GetDialogMessage().IsShown() && !dialogs->GetDialogHint().IsShown() &&
         !dialogs->GetInvestigationCompleteEffect().IsActive();
}

std::int32_t CLawArchives::Update(float dt, bool passive) {
  // A blocked frame stops the field once and still updates the base, so the rest of the room goes
  // on while the rover waits.
  if (!IsRunning(passive)) {
    if (m_Area && !m_Area->IsStopped())
      m_Area->Stop();
    return CRoomBase::Update(dt, passive);
  }
  // A finished puzzle's field stays stopped.
  if (m_Area && m_Area->IsStopped() && !m_Done)
    m_Area->Resume();
  const CSpyGameDialogs* dialogs = GetDialogs();
  // The inset waits until the help dialog is closed. The flag is set even if the item does not
  // exist, so it is looked for only once.
  if (!m_FirstInsetShown && !(dialogs && dialogs->GetDialogHelpPers().IsShown())) {
    if (CSpyItem* inset = OwnItem(kFirstInset))
      inset->SetVisible(true);
    m_FirstInsetShown = true;
  }
  if (m_Area && !m_Area->IsStopped() && !m_Done) {
    // While solving, keys and clicks are ignored, so they cannot pull the rover off its route.
    if (!m_Solving)
      SteerByInput();
    m_Area->Update(dt);
    if (m_Area->HasCollided()) {
      a_log("CLawArchives: a platform hit the rover.");
      m_Area->Stop();
      if (CSpyItem* warning = OwnItem(kWarning))
        warning->SetVisible(true);
    }
    // The text is read after the field has moved, so the check below uses the rover's position of
    // this frame.
    m_CurrentCellText = GetCellText();
    CheckTask();
    // The second test keeps a frame that has just stopped on a collision from finishing the puzzle
    // as well.
    if (m_Tasks.empty() && !m_Area->IsStopped()) {
      m_Area->Stop();
      Finish();
    }
  }
  return CRoomBase::Update(dt, false);
}

void CLawArchives::SteerByInput() {
  // A click and a key in the same frame both reach the field, the click first.
  if (IsLeftButtonPressed()) {
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    m_Area->ClickAt(aVector2{static_cast<float>(x), static_cast<float>(y)});
  }
  constexpr std::pair<int, std::int32_t> kKeys[] = {{kKeyLeft, CArchivesArea::kSteerLeft},
                                                    {kKeyRight, CArchivesArea::kSteerRight},
                                                    {kKeyUp, CArchivesArea::kSteerUp},
                                                    {kKeyDown, CArchivesArea::kSteerDown}};
  // One direction is passed on per frame, the first held in table order: with Left and Up both
  // down, the rover is steered left.
  for (const auto& [key, steering] : kKeys)
    if (IsKeyDown(key)) {
      m_Area->SetSteering(steering);
      break;
    }
}

void CLawArchives::CheckTask() {
  // A year crossed off no longer matches, so standing on at its cell does not count it again
  // unless the list names it twice.
  const auto found = std::find(m_Tasks.begin(), m_Tasks.end(), m_CurrentCellText);
  if (found == m_Tasks.end())
    return;
  if (m_Tasks.size() > 1) {
    // The place must be taken before the erase below. With 1972, 1980 and 1987 left, finding 1980
    // gives index 1 and the key "task2". The last year left changes no key.
    m_RoomTaskKey = YearFoundTitle(static_cast<std::size_t>(found - m_Tasks.begin()) + 1);
    if (CPersonage* personage = GetPersonage()) {
      personage->ChangeRoomInfo(GetName(), "RoomTask", m_RoomTaskKey);
      // The notepad's title names the docket left at once, not at the next visit.
      BindPersonage();
    }
  }
  // The erase invalidates the iterator, so everything after it works from m_CurrentCellText
  // instead.
  m_Tasks.erase(found);
  a_log("CLawArchives: %s found.", a_toNarrow(m_CurrentCellText, kCodePageAnsi).c_str());
  // The finished route is dropped before RouteToFirstTask may lay the next one at the end of this
  // method.
  if (m_Area)
    m_Area->ClearRoute();
  if (m_FoundSound) {
    // A sound still playing from the previous find is cut off, so that each find is heard from the
    // start.
    if (m_FoundSound->IsPlaying())
      m_FoundSound->Stop();
    m_FoundSound->Play(false, false);
  }
  for (const auto& [year, picture] : kYearPictures)
    if (m_CurrentCellText == year)
      if (CSpyItem* item = OwnItem(picture))
        item->SetVisible(true);
  // While solving, every find sends the rover on to the next target, whatever year it was.
  if (m_Solving && !m_Tasks.empty())
    RouteToFirstTask();
}

void CLawArchives::RouteToFirstTask() {
  if (!m_Area || m_Tasks.empty())
    return;
  const auto [row, col] = FindCell(m_Tasks.front());
  m_Area->RouteRoverToCell(row, col);
}

void CLawArchives::Finish() {
  m_Solving = false;
  // This flag keeps Update from resuming the stopped field and makes HasHints answer no.
  m_Done = true;
  WithdrawSolve(*this);
}

std::u16string CLawArchives::GetCellText() {
  if (!m_Area)
    return {};
  const auto [row, col] = m_Area->GetRoverCell();
  // Negative indices are refused before the cast, which would turn -1 into a huge unsigned number.
  // Rows may differ in length, so the column is checked against its own row further down.
  if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= m_Cells.size())
    return {};
  const std::vector<std::u16string>& words = m_Cells[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(col) < words.size() ? words[static_cast<std::size_t>(col)] : std::u16string();
}

std::pair<int, int> CLawArchives::FindCell(const std::u16string& text) const {
  for (std::size_t row = 0; row < m_Cells.size(); ++row)
    for (std::size_t col = 0; col < m_Cells[row].size(); ++col)
      if (m_Cells[row][col] == text)
        return {static_cast<int>(row), static_cast<int>(col)};
  return {-1, -1};
}

void CLawArchives::Render() {
  CRoomBase::Render();
  if (m_Area)
    m_Area->Render();
}

void CLawArchives::PutPickedItemToInventory() {
  if (m_State != kPickWaits)
    return;
  CSpyItem* item = m_PickingItem;
  // A null item gets an empty name and goes to the base, so below that branch the item is known to
  // exist.
  const std::string name = item ? item->GetName() : std::string();
  if (name != kWarning && name != kFirstInset) {
    CRoomBase::PutPickedItemToInventory();
    return;
  }
  item->SetInInventory(false);
  item->SetVisible(false);
  // The pick disabled it; the next collision shows it again to be picked again.
  item->SetDisabled(false);
  // The base call that normally handles a pick is skipped for these two items, so the state has to
  // be put back here.
  m_State = kActive;
  if (name == kWarning) {
    a_log("CLawArchives: the hall starts afresh.");
    // Only the field is initialised again; m_Tasks is untouched, so years already found stay
    // crossed off.
    if (m_Area)
      m_Area->Init();
  } else {
    a_log("CLawArchives: the first inset is picked.");
    ShowMessage("firstMessage");
  }
}

void CLawArchives::Solve() {
  CRoomBase::Solve();
  // A second call while solving, or one with nothing left to find, ends here after the base has
  // run.
  if (!m_Area || m_Solving || m_Tasks.empty())
    return;
  m_Solving = true;
  m_Area->SetSolving(true);
  RouteToFirstTask();
  // A missing solving speed keeps the rover's own rather than leaving it standing.
  if (m_SolvingSpeed > 0.f)
    m_Area->SetSpeed(m_SolvingSpeed);
  WithdrawSolve(*this);
}

void CLawArchives::ShowHint() {
  // The lists are emptied first, so entries of an earlier hint do not remain beside the new ones.
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  ShowRoomHint(*this, GetRoomText("Hint", GetName()));
  if (!m_Area)
    return;
  std::vector<std::pair<int, int>> cells;
  // A task whose text is in no cell is left out: three tasks with one unknown give two cells.
  for (const std::u16string& task : m_Tasks)
    if (const auto cell = FindCell(task); cell.first >= 0)
      cells.push_back(cell);
  m_Area->ShowRoute(cells);
}

bool CLawArchives::HasHints() {
  // The base's answer is not used; hints stay on offer until the puzzle is done.
  CRoomBase::HasHints();
  return !m_Done;
}

// ---- the record ----

void CLawArchives::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  // The count goes ahead of the tasks because LoadSelf needs it to know how many strings follow.
  // The order of all these writes must match the reads there.
  payload.writeInt32(static_cast<std::int32_t>(m_Tasks.size()));
  for (const std::u16string& task : m_Tasks)
    payload.writeWString(task);
  payload.writeString(m_RoomTaskKey);
  payload.writeWString(m_CurrentCellText);
  payload.writeBool(m_FirstInsetShown);
  payload.writeBool(m_Done);
  payload.writeBool(m_Solving);
  if (m_Area)
    m_Area->Save(payload);
}

void CLawArchives::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  std::vector<std::u16string> tasks;
  const std::int32_t count = payload.readCount(kTaskMinBytes);
  // The loop also ends on the first failed read, so a cut record does not go on adding strings up
  // to the count.
  for (std::int32_t i = 0; i < count && !payload.failed(); ++i)
    tasks.push_back(payload.readWString());
  std::string taskKey = payload.readString();
  std::u16string cellText = payload.readWString();
  const bool insetShown = payload.readBool();
  const bool done = payload.readBool();
  const bool solving = payload.readBool();
  if (payload.failed())
    return;
  // A room loaded before its first reset reads the field's part into a field of its own.
  std::unique_ptr<CArchivesArea> built;
  CArchivesArea* area = m_Area.get();
  if (!area) {
    built = MakeArea();
    area = built.get();
  }
  // The field's part comes last in the record, and this room's own members are assigned only after
  // it has been read without failure.
  area->Load(payload);
  if (payload.failed())
    return;
  if (built)
    m_Area = std::move(built);
  m_Tasks = std::move(tasks);
  m_RoomTaskKey = std::move(taskKey);
  m_CurrentCellText = std::move(cellText);
  m_FirstInsetShown = insetShown;
  m_Done = done;
  m_Solving = solving;
}

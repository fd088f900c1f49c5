/*
 * Runs a database terminal with two stages: a password, then the names of records to look up. The
 * Enter key and the OK buttons both lead to RunCheck, which asks CheckInput and passes on to
 * AcceptInput or RejectInput. m_NameStage decides how the typed text is judged and which box is in
 * use. Names found are marked in m_ViewedRecords, and once enough are marked "EXIT" appears.
 * Clicking it, leaving the room under certain conditions, or Solve completes the puzzle.
 * AfterLoadInit has to fill the boxes, texts and item pointers first, and Reset then chooses the
 * starting stage.
 */
#include "game/SpyGame/Rooms/Puzzles/CLibraryDatabase.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/Rooms/RoomTaskTitles.h"
#include "game/SpyGame/aObjFactory.h"
#include "gui/EventSet.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

// Registers the class with the room factory while the program's statics are set up. The value
// itself is not needed.
const bool kLibraryDatabaseRegistered = CLibraryDatabase::RoomTypeRegistration();

// The boxes in the order of adding: the password box first.
constexpr const char* kPassBox = "EDIT_PASS";
constexpr const char* kNameBox = "EDIT_NAME";
constexpr const char* kPassLabel = "TEXT_PASS";
constexpr const char* kNameLabel = "TEXT_NAME";
constexpr const char* kPassButton = "OK_PASS";
constexpr const char* kNameButton = "OK_NAME";
constexpr const char* kErrorPanel = "ERR";
constexpr const char* kResult = "RESULT";
constexpr const char* kExit = "EXIT";
constexpr const char* kDatabaseMarker = "PUZZLE_COMPLITE";
// With this item in the room, leaving it once "EXIT" shows completes the puzzle.
constexpr const char* kLeaveCompletes = "INV9";

constexpr const char* kDatabaseOptionsSection = "options";
constexpr const char* kDatabaseTypingSound = "type_symbol";
constexpr std::uint16_t kMaxLength = 30;
constexpr std::uint32_t kDatabaseCaretColour = 0xFF000000;
constexpr unsigned kDatabaseCodePage = 0;
// Record names are split at these; the boxes type no commas, so typed words part at blanks.
const std::string kWordDelimiters = ", ";
// The personage's task once the password is accepted.
constexpr const char* kNameStageTask = "ROOM_TASK2";
// Announces the task key this room can hand out. AcceptInput later gives the personage the same
// key, so both use one constant.
const bool kLibraryDatabaseTitlesRegistered = RegisterRoomTaskTitles(
    CLibraryDatabase::GetClassStaticName(), [](const CRoomBase&) { return std::vector<std::string>{kNameStageTask}; });

bool TextExists(const std::string& key, const std::string& section) {
  CResManager* resources = CResManager::getSingleton();
  // Tells a text that is absent from one that is there. Without a resource manager the answer is
  // no.
  return resources && resources->GetTextTable().findText(key, section) != nullptr;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  a_split(text, words, kWordDelimiters);
  // A comma followed by a blank leaves an empty piece between them. Such pieces would count as
  // words that nobody can type, so they are removed.
  words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
  return words;
}

} // namespace

bool CLibraryDatabase::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CLibraryDatabase>(); }

CLibraryDatabase::CLibraryDatabase() { m_Propertys.Set(CRoomPropertys::kSolveAllowed, true); }

cEditBox* CLibraryDatabase::FindBox(const std::string& itemName) {
  // The pointer leads into the box set and is good until AfterLoadInit builds the set anew.
  // Callers must expect null, since a box is added only when the room has its item.
  for (cEditBox& box : m_EditBoxes.GetBoxes())
    if (box.GetItem() && box.GetItem()->IsName(itemName))
      return &box;
  return nullptr;
}

void CLibraryDatabase::ShowItem(CSpyItem* item, bool shown) {
  if (item)
    item->SetVisible(shown);
}

// ---- set-up ----

void CLibraryDatabase::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Judged before the base call, which may change the state that is tested here.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  // Starting from an empty set keeps a repeated set-up from adding the boxes twice.
  m_EditBoxes = cEditBoxManager();
  // A box without its item would take the focus of "no item": the room goes on without it.
  for (const char* name : {kPassBox, kNameBox})
    if (CSpyItem* item = GetItem(name))
      m_EditBoxes.AddBox(item, true).SetCaretColor(kDatabaseCaretColour);
  m_EditBoxes.SetTypingSound(GetSound(kDatabaseTypingSound));
  for (cEditBox& box : m_EditBoxes.GetBoxes())
    box.SetMaxLength(kMaxLength);
  m_EditBoxes.SetOnEnter(GUI::MakeSubscriber(this, &CLibraryDatabase::OnEnterPressed));

  m_NeedPass = true;
  m_ViewedRecords.clear();
  // Without the section the room has no records and needs nothing found.
  m_MustView = 0;
  aOptionsFile options = GetRoomExtIni();
  if (options.selectSection(kDatabaseOptionsSection)) {
    // Without the key the password stage stays on. Only a value of 0 starts the room at the names.
    if (options.hasKey("needpass"))
      m_NeedPass = options.getIntValue("needpass") != 0;
    const std::int32_t count = options.getIntValue("count");
    // A negative count is taken as 0 records, because cast to an unsigned size it would become
    // enormous.
    m_ViewedRecords.assign(static_cast<std::size_t>(std::max(count, 0)), false);
    m_MustView = options.getIntValue("mustview");
    m_PrefixName = options.getValue("prefixName");
    m_PrefixRes = options.getValue("prefixRes");
  }
  // CheckInput turns the typed text to lower case but compares it with this text as it stands, so
  // the password in the table has to be in lower case.
  m_Password = GetRoomText("PASSWORD", GetName());
  // Any of these may be null when the room lacks the item. They are used through ShowItem or
  // behind a test.
  m_TextPass = GetItem(kPassLabel);
  m_TextName = GetItem(kNameLabel);
  m_OkPass = GetItem(kPassButton);
  m_OkName = GetItem(kNameButton);
  m_Result = GetItem(kResult);
  m_Error = GetItem(kErrorPanel);
}

void CLibraryDatabase::Reset() {
  // Before the set-up has gone past the lists there is nothing to put back.
  if (GetState() <= kListsMade)
    return;
  CRoomBase::Reset();
  m_Propertys.Set(CRoomPropertys::kSolveAllowed, true);
  m_EditBoxes.Reset();
  // The password's line, hidden once a password was accepted, is back for the next one.
  if (cEditBox* passBox = FindBox(kPassBox))
    passBox->SetVisible(true);
  std::fill(m_ViewedRecords.begin(), m_ViewedRecords.end(), false);
  m_NameInputActive = false;
  m_Solved = false;
  m_EnterSwallowed = false;
  // The next Enter prepares the name box for the starting stage, which is set just below: names at
  // once when no password is needed.
  m_FirstEnter = true;
  m_NameStage = !m_NeedPass;
}

void CLibraryDatabase::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  cEditBox* nameBox = FindBox(kNameBox);
  // Only the first entry after a reset decides whether the name box shows: hidden while the
  // password is asked for, empty and open for typing otherwise. Later entries keep what
  // AcceptInput has changed since.
  if (m_FirstEnter) {
    m_FirstEnter = false;
    if (nameBox) {
      m_EditBoxes.SetFocus(nameBox->GetItem());
      if (!m_NameStage) {
        nameBox->SetVisible(false);
      } else {
        m_NameInputActive = true;
        nameBox->SetText(std::string());
        nameBox->SetVisible(true);
      }
    } else if (m_NameStage) {
      m_NameInputActive = true;
    }
  }
  // On each entry the box of the current stage takes the focus and is emptied. This also overrides
  // the focus given to the name box above. If the room has no password box, the focus stays where
  // it was.
  if (cEditBox* stageBox = m_NameStage ? nameBox : FindBox(kPassBox)) {
    m_EditBoxes.SetFocus(stageBox->GetItem());
    stageBox->SetText(std::string());
  }
}

void CLibraryDatabase::Leave() {
  // Checked before the base leaves the room, while it still counts as active.
  if (IsActive() && OwnItem(kLeaveCompletes)) {
    const CSpyItem* exitItem = OwnItem(kExit);
    if (exitItem && exitItem->IsVisible())
      CompletePuzzle();
  }
  CRoomBase::Leave();
}

// ---- play ----

bool CLibraryDatabase::MatchNameWords(const std::vector<std::string>& queries, const std::vector<std::string>& words,
                                      int firstCount) {
  // Counts down one for each typed word found among the first firstCount words, and fails at once
  // on a typed word that is not in the list. With the words "ann" and "lee" and a firstCount of 2,
  // "Lee Ann" reaches 0 and matches, "ann" alone leaves 1 and does not, and "ann bob" fails at
  // "bob". Order and letter case do not matter.
  int remaining = firstCount;
  for (const std::string& query : queries) {
    for (const std::string& typed : Words(query)) {
      if (words.empty())
        continue;
      const std::string lower = a_toLower(typed);
      const auto found = std::find_if(words.begin(), words.end(),
                                      [&](const std::string& word) { return a_toLower(word) == lower; });
      if (found == words.end())
        return false;
      if (found - words.begin() < firstCount)
        --remaining;
    }
  }
  return remaining <= 0;
}

std::int32_t CLibraryDatabase::FindRecord(const std::string& input) const {
  const std::string room = GetName();
  const auto matches = [&](const std::string& key) {
    const std::vector<std::string> words = Words(a_toNarrow(GetRoomText(key, room), kDatabaseCodePage));
    // Passing the full number of words makes all of them required, so a part of a name does not
    // find its record.
    return MatchNameWords({input}, words, static_cast<int>(words.size()));
  };
  // Records are numbered from 1, which leaves 0 free to mean that none was found. The lowest
  // matching record wins. With the prefix "N", record 2 tries "N2", then "N20", "N21" and so on.
  for (std::size_t record = 1; record <= m_ViewedRecords.size(); ++record) {
    const std::string key = m_PrefixName + a_intToStr(static_cast<int>(record));
    if (matches(key))
      return static_cast<std::int32_t>(record);
    // Further lists run up to the first gap; "1" + "0" is the same key as record 10's.
    for (int further = 0; TextExists(key + a_intToStr(further), room); ++further)
      if (matches(key + a_intToStr(further)))
        return static_cast<std::int32_t>(record);
  }
  return 0;
}

bool CLibraryDatabase::CheckInput() {
  cEditBox* focused = m_EditBoxes.GetFocused();
  // With no box in focus the input counts as empty.
  const std::string input = a_toLower(focused ? focused->TakeText() : std::string());
  // The password stage only compares. The name stage below also changes things: it marks the
  // record and sets the result text.
  if (!m_NameStage)
    return a_toWide(input, kDatabaseCodePage) == m_Password;
  const std::int32_t record = FindRecord(input);
  if (record == 0)
    return false;
  // Record 1 is kept at index 0. FindRecord returns no number above the size of the list, so the
  // index is in range.
  m_ViewedRecords[static_cast<std::size_t>(record - 1)] = true;
  const std::string room = GetName();
  // The key is the prefix and the number, so prefix "R" and record 3 give "R3". If that text is
  // missing the line shows "WRONG_NAME", yet the record still counts as found.
  const std::string resultKey = m_PrefixRes + a_intToStr(record);
  if (m_Result)
    m_Result->SetText(GetRoomText(TextExists(resultKey, room) ? resultKey : "WRONG_NAME", room));
  const std::string messageKey = "MSG_" + m_PrefixName + a_intToStr(record);
  if (TextExists(messageKey, room))
    ShowMessage(messageKey);
  return true;
}

void CLibraryDatabase::AcceptInput() {
  // Accepting the password swaps the screen over to the names and returns before the count of
  // records, since nothing has been looked up yet.
  if (!m_NameStage) {
    m_NameStage = true;
    ShowItem(m_TextPass, false);
    ShowItem(m_OkPass, false);
    // The accepted password goes with its label: the name line stands alone on the screen.
    if (cEditBox* passBox = FindBox(kPassBox))
      passBox->SetVisible(false);
    ShowItem(m_TextName, true);
    ShowItem(m_Result, true);
    ShowItem(m_OkName, true);
    m_NameInputActive = true;
    if (cEditBox* nameBox = FindBox(kNameBox)) {
      m_EditBoxes.SetFocus(nameBox->GetItem());
      nameBox->SetText(std::string());
      nameBox->SetVisible(true);
    }
    if (CPersonagesManager* personages = GetPersonagesManager())
      if (CPersonage* personage = personages->GetCurrentPersonage())
        personage->ChangeRoomInfo(GetName(), "RoomTask", kNameStageTask);
    BindPersonage();
    return;
  }
  // Flags are counted, not lookups, so finding the same record twice adds nothing. With "mustview"
  // at 3, three different records are needed; at 0 the first name found is enough.
  const auto found = std::count(m_ViewedRecords.begin(), m_ViewedRecords.end(), true);
  if (found >= m_MustView) {
    // Logged by the lookup when the room lacks it; the solve offer goes all the same.
    if (CSpyItem* exitItem = GetItem(kExit))
      exitItem->SetVisible(true);
    WithdrawSolve(*this);
  }
}

void CLibraryDatabase::RejectInput() {
  cEditBox* focused = m_EditBoxes.GetFocused();
  // A wrong password hides the box behind the error panel until CloseErrorPanel brings it back. A
  // wrong name only changes the result line, so typing can go on at once.
  if (!m_NameStage) {
    // Without the panel nothing could bring the box back: it stays.
    if (m_Error) {
      m_Error->SetVisible(true);
      m_Error->SetText(GetRoomText("WRONG_PASS", GetName()));
      if (focused)
        focused->SetVisible(false);
    }
  } else if (m_Result) {
    m_Result->SetText(GetRoomText("WRONG_NAME", GetName()));
  }
}

void CLibraryDatabase::CompletePuzzle() {
  // Ends typing and the room's own handling of clicks until Reset. Setting the name stage too
  // covers a puzzle solved before any password was accepted.
  m_Solved = true;
  m_NameStage = true;
  WithdrawSolve(*this);
  ShowItem(OwnItem(kDatabaseMarker), true);
}

void CLibraryDatabase::RunCheck() {
  if (CheckInput())
    AcceptInput();
  else
    RejectInput();
  // The key still counts as pressed when OnKeyboard looks at the error panel later in the same
  // call. Without this note, the Enter that opened the panel would close it again at once. A check
  // started by an OK button sets nothing.
  if (WasKeyPressed(kEnterKey))
    m_EnterSwallowed = true;
}

bool CLibraryDatabase::OnEnterPressed(const GUI::EventArgs&) {
  RunCheck();
  return true;
}

void CLibraryDatabase::CloseErrorPanel() {
  ShowItem(m_Error, false);
  // The box hidden by RejectInput still has the focus, which is how it is found again here.
  if (cEditBox* focused = m_EditBoxes.GetFocused())
    focused->SetVisible(true);
}

std::int32_t CLibraryDatabase::Update(float dt, bool passive) {
  // While the panel is up, a click anywhere in the view closes it; the panel itself need not be
  // hit.
  if (!m_Solved && m_Error && m_Error->IsVisible() && IsLeftButtonPressed()) {
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    if (IsInView(x, y))
      CloseErrorPanel();
  }
  return CRoomBase::Update(dt, passive);
}

void CLibraryDatabase::OnKeyboard(float dt) {
  if (m_Solved)
    return;
  // The boxes go first, and an Enter typed there can run the whole check from inside this call.
  // The panel is therefore tested afterwards, in the state the check left it in.
  if (!m_NameStage || m_NameInputActive)
    m_EditBoxes.Update(dt);
  if (!m_Error || !m_Error->IsVisible() || !WasKeyPressed(kEnterKey))
    return;
  // The Enter that raised the panel is used up here, and the next one closes it.
  if (m_EnterSwallowed)
    m_EnterSwallowed = false;
  else
    CloseErrorPanel();
}

bool CLibraryDatabase::ClickAtFocusedItem() {
  // Both OK buttons run the same check: the stage decides what is tested, not the button. The base
  // gets the click in any case, also once the puzzle is solved.
  if (!m_Solved && m_FocusedItem) {
    CSpyItem* focused = m_FocusedItem;
    if (focused->IsName(kPassBox) || focused->IsName(kNameBox))
      m_EditBoxes.SetFocus(focused);
    else if (focused->IsName(kPassButton) || focused->IsName(kNameButton))
      RunCheck();
    else if (focused->IsName(kExit))
      CompletePuzzle();
    else if (focused->IsName(kErrorPanel))
      CloseErrorPanel();
  }
  return CRoomBase::ClickAtFocusedItem();
}

void CLibraryDatabase::Solve() {
  // The base's Solve is not called, so the count is raised here.
  ++m_SolveCount;
  CompletePuzzle();
}

void CLibraryDatabase::RenderItems() {
  CRoomBase::RenderItems();
  // Drawn after the items, so the caret lies on top of its box.
  m_EditBoxes.RenderCaret();
}

// ---- the record ----

void CLibraryDatabase::SaveState(SaveWriter& out) {
  // LoadState reads these three in the same order.
  out.writeBool(m_NameStage);
  m_EditBoxes.Save(out, this);
  out.writeBool(m_EnterSwallowed);
}

void CLibraryDatabase::LoadState(SaveReader& in) {
  CItemRefLoader loader(GetRoomsManager());
  const bool nameStage = in.readBool();
  m_EditBoxes.Load(in, loader);
  const bool swallowed = in.readBool();
  // The two flags are stored only after a clean read. The boxes have loaded in place by then, so
  // undoing them is left to the caller.
  if (in.failed())
    return;
  m_NameStage = nameStage;
  m_EnterSwallowed = swallowed;
  // The name box takes typing from the moment the name stage begins; a game loaded in that
  // stage may be shown without a new Enter, and would otherwise take no keys at all.
  m_NameInputActive = nameStage;
}

void CLibraryDatabase::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveState(payload);
}

void CLibraryDatabase::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  // Both directions are handed over because a failing LoadState may already have changed the
  // boxes, and SaveState can write down how they were. Nothing is read if the base's part failed.
  if (!payload.failed())
    LoadOrKeep(
        payload, [this](SaveWriter& out) { SaveState(out); }, [this](SaveReader& in) { LoadState(in); });
}

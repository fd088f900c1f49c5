/*
 * Runs a computer screen made of menu pages, on which the player types names and fills in a
 * profile. AfterLoadInit finds the items, builds the pages and reads the accepted names; after
 * that the menu handlers switch pages, and CheckName and CheckProfile judge the input. The name
 * and profile pages share the SUBMIT and ESCAPE items, so the handlers that open them set the
 * state of both anew. m_LookDone and m_KillerDone record the two results and steer the menu and
 * the cells, while Update and OnKeyboard keep the input that closes a message from also closing
 * the page beneath it.
 */
#include "game/SpyGame/Rooms/Puzzles/CPoliceComputer.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitText.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/Rooms/RoomTaskTitles.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

// Initialising this constant makes the registration call, so the room type reaches the factory
// without a separate set-up step.
const bool kPoliceComputerRegistered = CPoliceComputer::RoomTypeRegistration();

constexpr const char* kSubmit = "SUBMIT";
constexpr const char* kEscape = "ESCAPE";
constexpr const char* kLookButton = "BTN_LOOKNAME";
constexpr const char* kKillerButton = "BTN_KILLER";
constexpr const char* kGrayedSuffix = "_GRAYED";
constexpr const char* kErrorItem = "ERR";
constexpr const char* kMessageBackground = "MESSAGE";
constexpr const char* kCompleteMarker = "PUZZLE_COMPLITE";
constexpr const char* kSingleNameMark = "INV5";
constexpr const char* kReportText = "REPORT_TEXT";
constexpr const char* kEditText = "EDITBOXTEXT";
constexpr const char* kFirstError = "ERROR_1";
constexpr const char* kSolvePanel = "SolveBtnPanel";
constexpr int kPoliceEnterKey = 28;
constexpr int kPadEnterKey = 156;

// The extras of the pages: single items, and item groups (by their Group key).
constexpr const char* kMainExtras[] = {"CAPTION_CRIME_COMPUTER", "CAPTION_CRIME_COMPUTER_TEXT", "CHECK_KILLER",
                                       "CHECK_LUN"};
constexpr const char* kNameGroup = "ENTERNAME";
constexpr const char* kProfileGroup = "PROFILE";
constexpr const char* kProfileNote = "MSG_EPD";
constexpr const char* kResultGroup = "RESULT";

bool EnterPressed() { return WasKeyPressed(kPoliceEnterKey) || WasKeyPressed(kPadEnterKey); }

bool Nothing(const GUI::EventArgs&) { return true; }

// The notepad's title once the name at that place of the table is found and others are left.
std::string NameFoundTitle(std::size_t index) { return "ROOM_TASK_" + std::to_string(index + 1); }
// The notepad's title once every name of several is found, when the room has its text: the
// others' titles name what is left.
constexpr const char* kNamesDoneTitle = "ROOM_TASK_DONE";

// The notepad's titles after each name found but the last, and after the last.
std::vector<std::string> NameFoundTitles(const CRoomBase& room) {
  std::vector<std::string> titles;
  // Names can be found in any order, so each may be the one that leaves others open, and each gets
  // its title listed. The cast relies on the function being registered below under this class's
  // name.
  for (std::size_t index = 0; index < static_cast<const CPoliceComputer&>(room).GetNames().size(); ++index)
    titles.push_back(NameFoundTitle(index));
  if (HasRoomText(kNamesDoneTitle, room.GetName()))
    titles.push_back(kNamesDoneTitle);
  return titles;
}
const bool kPoliceComputerTitlesRegistered =
    RegisterRoomTaskTitles(CPoliceComputer::GetClassStaticName(), &NameFoundTitles);

void AddGroup(cMenu& page, const CSpyItemManager& items, const std::string& group) {
  if (const auto* members = items.GetGroup(group))
    for (CSpyItem* item : *members)
      page.GetExtraItems().push_back(item);
}

} // namespace

bool CPoliceComputer::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CPoliceComputer>(); }

void CPoliceComputer::ShowItem(const char* name, bool shown) {
  if (CSpyItem* item = OwnItem(name))
    item->SetVisible(shown);
}

void CPoliceComputer::SetItemText(const char* name, const char* textKey) {
  if (CSpyItem* item = OwnItem(name))
    item->SetText(GetRoomText(textKey, GetName()));
}

void CPoliceComputer::PlayRoomSound(const char* name) const {
  if (aSound* sound = GetSound(name))
    sound->Play(false, false);
}

// ---- set-up ----

void CPoliceComputer::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Readiness is settled before the base call, so nothing the base does to the state can change
  // the answer.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  aOptionsFile roomIni = GetRoomIni();
  int cellCounter = 1;
  m_Cells.Init(roomIni, "CellsManager", this, cellCounter);
  m_SubmitItem = OwnItem(kSubmit);
  m_EscapeItem = OwnItem(kEscape);
  m_LookButton = OwnItem(kLookButton);
  m_CheckLunItem = OwnItem("CHECK_LUN");
  m_KillerButton = OwnItem(kKillerButton);
  m_CheckKillerItem = OwnItem("CHECK_KILLER");
  m_LookDone = false;
  m_KillerDone = false;
  if (!OwnItem(kErrorItem))
    LogRoomError("CPoliceComputer::AfterLoadInit", "the error page cannot show its message without the item ERR");
  m_ClickSound = GetSound("pc_button_mouseclick");
  m_HoverSound = GetSound("pc_button_mouseover");
  // The pages take the buttons and sounds as they are at this moment, so those have to be looked
  // up first; the menu settings further down then remove or replace entries that this call added.
  BuildPages();
  m_EditBox.SetOnEnter(GUI::MakeSubscriber(this, &CPoliceComputer::CheckName));
  m_EditBox.SetOnLockedKey(GUI::MakeSubscriber(&Nothing));
  ReadNameTable();

  m_LookActive = false;
  m_KillerActive = false;
  aOptionsFile ext = GetRoomExtIni();
  if (ext.selectSection("menu")) {
    m_LookActive = ApplyMenuSetting(ext.getIntValue("lookname"), m_LookButton, kLookButton);
    m_KillerActive = ApplyMenuSetting(ext.getIntValue("killer"), m_KillerButton, kKillerButton);
    // The name search alone permits Solve only when HasInv5 holds; the profile function permits it
    // whenever it is on.
    if ((m_LookActive && HasInv5()) || m_KillerActive)
      GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  }
}

void CPoliceComputer::BuildPages() {
  for (cMenu* page : {&m_MainMenu, &m_NamePage, &m_ProfilePage, &m_ErrorPage, &m_ResultPage}) {
    // Emptying the pages first lets this run again without doubling their entries.
    page->Clear();
    page->GetExtraItems().clear();
    page->SetBackground(nullptr);
  }
  auto entry = [&](cMenu& page, CSpyItem* item, bool (CPoliceComputer::*operation)(const GUI::EventArgs&)) {
    page.AddItem(item, GUI::MakeSubscriber(this, operation), nullptr, m_ClickSound, m_HoverSound);
  };
  auto extra = [&](cMenu& page, const char* name) {
    if (CSpyItem* item = OwnItem(name))
      page.GetExtraItems().push_back(item);
  };
  for (const char* name : kMainExtras)
    extra(m_MainMenu, name);
  entry(m_MainMenu, m_LookButton, &CPoliceComputer::OpenNamePage);
  entry(m_MainMenu, m_KillerButton, &CPoliceComputer::OpenProfilePage);

  AddGroup(m_NamePage, GetItemManager(), kNameGroup);
  // SUBMIT and ESCAPE are entries of several pages with a different handler on each, so what a
  // click does depends on the page that handles it.
  entry(m_NamePage, m_SubmitItem, &CPoliceComputer::CheckName);
  entry(m_NamePage, m_EscapeItem, &CPoliceComputer::CloseNamePage);

  m_ProfilePage.SetBackground(OwnItem(kMessageBackground));
  AddGroup(m_ProfilePage, GetItemManager(), kProfileGroup);
  extra(m_ProfilePage, kProfileNote);
  entry(m_ProfilePage, m_SubmitItem, &CPoliceComputer::CheckProfile);
  entry(m_ProfilePage, m_EscapeItem, &CPoliceComputer::CloseProfilePage);

  entry(m_ErrorPage, OwnItem(kErrorItem), &CPoliceComputer::CloseErrorPage);
  entry(m_ErrorPage, m_EscapeItem, &CPoliceComputer::CloseErrorPage);

  m_ResultPage.SetBackground(OwnItem(kMessageBackground));
  AddGroup(m_ResultPage, GetItemManager(), kResultGroup);
  entry(m_ResultPage, m_EscapeItem, &CPoliceComputer::CloseResultPage);
}

void CPoliceComputer::ReadNameTable() {
  m_Names.clear();
  aOptionsFile ext = GetRoomExtIni();
  if (!ext.selectSection("editbox"))
    return;
  std::vector<std::string> keys;
  ext.getList("name", keys);
  CResManager* resources = CResManager::getSingleton();
  for (const std::string& key : keys) {
    std::vector<std::u16string> forms;
    // Forms are numbered from 1 and the first missing number ends them: with KEY_1, KEY_2 and
    // KEY_4 in the text table, KEY_4 is not read.
    for (int number = 1;; ++number) {
      const std::string formKey = key + "_" + std::to_string(number);
      if (!resources || !resources->GetTextTable().findText(formKey, GetName()))
        break;
      // Lowered once here, as FindTypedName lowers the typed text before it compares the two.
      forms.push_back(a_toLowerW(GetRoomText(formKey, GetName())));
    }
    // A key is stored even when no form was found, so that a name's index stays its place in the
    // key list; titles and saved records use that index.
    m_Names.push_back(std::move(forms));
  }
}

// Returns whether the function is usable. A grayed one trades its button for the item with the
// suffix, such as BTN_KILLER_GRAYED, whose handler changes nothing; one that is off loses its
// button. It must follow BuildPages, which added the plain button.
bool CPoliceComputer::ApplyMenuSetting(std::int32_t setting, CSpyItem* button, const std::string& buttonName) {
  switch (setting) {
  case kFunctionOn:
    return true;
  case kFunctionGrayed:
    m_MainMenu.RemoveItem(button);
    m_MainMenu.AddItem(OwnItem(buttonName + kGrayedSuffix), GUI::MakeSubscriber(&Nothing), nullptr, nullptr, nullptr);
    return false;
  case kFunctionOff:
    m_MainMenu.RemoveItem(button);
    return false;
  default:
    return false;
  }
}

void CPoliceComputer::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // Cleared before ShowMainMenu below, which takes the check marks and the enabled buttons from
  // these two flags.
  m_LookDone = false;
  m_KillerDone = false;
  for (cMenu* page : {&m_MainMenu, &m_NamePage, &m_ProfilePage, &m_ErrorPage})
    page->Reset();
  HideAllPages();
  ShowMainMenu();
  m_EditBox.Attach(OwnItem(kEditText), GetSound("pc_type_symbol"));
  m_EditBox.SetVisible(false);
  m_EditBox.SetText(std::string());
  m_EditBox.SetMaxLength(kNameMaxLength);
  m_EditBox.SetCaretLook(kCaretScale, kCaretColour);
  m_FoundNames.clear();
  m_Cells.ClearSelections();
  m_Cells.SetEnabled(false);
  m_MessageQueue.clear();
  m_MessageQueueActive = false;
  m_EnterSwallowed = false;
  for (const char* name : {kLookButton, kKillerButton, kErrorItem})
    if (CSpyItem* item = OwnItem(name))
      GetItemManager().BringToFront(item, true);
  // Update withdraws this permission once the room is complete, so a fresh start has to grant it
  // again, by the same rule as AfterLoadInit.
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, m_KillerActive || (m_LookActive && HasInv5()));
}

void CPoliceComputer::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  m_EditBox.SetEditable(true);
}

// ---- pages ----

void CPoliceComputer::HideAllPages() {
  m_EditBox.SetVisible(false);
  for (cMenu* page : {&m_ProfilePage, &m_NamePage, &m_ErrorPage, &m_MainMenu, &m_ResultPage})
    page->SetVisible(false);
}

void CPoliceComputer::ShowMainMenu() {
  HideAllPages();
  m_MainMenu.SetVisible(true);
  if (m_CheckLunItem)
    m_CheckLunItem->SetVisible(m_LookDone);
  if (m_CheckKillerItem)
    m_CheckKillerItem->SetVisible(m_KillerDone);
  // A finished function shows its check mark and can no longer be opened from the menu.
  m_MainMenu.EnableItem(m_LookButton, !m_LookDone);
  m_MainMenu.EnableItem(m_KillerButton, !m_KillerDone);
}

bool CPoliceComputer::OpenNamePage(const GUI::EventArgs&) {
  // SUBMIT and ESCAPE are the profile page's too, which may have left them off.
  m_NamePage.EnableItem(m_SubmitItem, !m_LookDone);
  m_NamePage.EnableItem(m_EscapeItem, true);
  m_MainMenu.SetVisible(false);
  m_NamePage.SetVisible(true);
  m_EditBox.SetVisible(true);
  return true;
}

bool CPoliceComputer::CloseNamePage(const GUI::EventArgs&) {
  m_NamePage.SetVisible(false);
  m_EditBox.SetVisible(false);
  ShowMainMenu();
  return true;
}

bool CPoliceComputer::OpenProfilePage(const GUI::EventArgs&) {
  // The name page may have left SUBMIT off; a solved profile keeps it off.
  m_ProfilePage.EnableItem(m_SubmitItem, !m_KillerDone);
  m_ProfilePage.EnableItem(m_EscapeItem, true);
  m_MainMenu.SetVisible(false);
  m_ProfilePage.SetVisible(true);
  m_Cells.SetEnabled(true);
  return true;
}

bool CPoliceComputer::CloseProfilePage(const GUI::EventArgs&) {
  m_Cells.SetEnabled(false);
  m_ProfilePage.SetVisible(false);
  ShowMainMenu();
  return true;
}

bool CPoliceComputer::CloseErrorPage(const GUI::EventArgs&) {
  m_ErrorPage.SetVisible(false);
  // m_ErrorReturn was set by the check that raised the page, or worked out on loading. The profile
  // branch also turns SUBMIT and ESCAPE back on, because CheckProfile switched them off when it
  // raised the page.
  if (m_ErrorReturn == kReturnNamePage) {
    m_NamePage.SetVisible(true);
    m_EditBox.SetVisible(true);
  } else {
    m_ProfilePage.SetVisible(true);
    m_Cells.SetEnabled(true);
    m_ProfilePage.EnableItem(m_SubmitItem, true);
    m_ProfilePage.EnableItem(m_EscapeItem, true);
  }
  return true;
}

bool CPoliceComputer::CloseResultPage(const GUI::EventArgs&) {
  m_ResultPage.SetVisible(false);
  if (HasInv5())
    return true;
  // The solved profile stays on screen, frozen.
  m_ProfilePage.SetVisible(true);
  // Enabling the cells does not let the player change them: with m_KillerDone set, UpdateCells no
  // longer runs their update.
  m_Cells.SetEnabled(true);
  m_KillerDone = true;
  m_ProfilePage.EnableItem(m_SubmitItem, false);
  return true;
}

// ---- play ----

std::int32_t CPoliceComputer::Update(float dt, bool passive) {
  // The click that closes a queued message must not also close the error page under it (the
  // message is gone by the time the room sees the click): SUBMIT and ESCAPE stay off until
  // every message has been read.
  m_MessagesRunning = m_MessageQueueActive || IsMessageShown(*this);
  // One queued key per frame in which no message is up, so they follow as each is closed.
  if (m_MessageQueueActive && !IsMessageShown(*this)) {
    // The active flag outlives the last message by one frame. With keys A and B, A is shown, then
    // B once A is gone; the frame after B closes finds the queue empty and drops the flag, but
    // m_MessagesRunning was already set for that frame, so the click that closed B leaves the
    // error page open.
    if (m_MessageQueue.empty()) {
      m_MessageQueueActive = false;
    } else {
      const std::string key = m_MessageQueue.front();
      m_MessageQueue.erase(m_MessageQueue.begin());
      ShowMessage(key);
    }
  }
  if (IsComplete() && !IsMessageShown(*this)) {
    GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false);
    ShowPanelWidget(kSolvePanel, false);
    ShowItem(kCompleteMarker, true);
  }
  // A press anywhere in the view closes the error page, not just one on its entries; a press
  // outside the view is ignored.
  if (m_ErrorPage.IsVisible() && !m_MessagesRunning && IsLeftButtonPressed()) {
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    if (IsInView(x, y))
      CloseErrorPage(GUI::EventArgs());
  }
  return CRoomBase::Update(dt, passive);
}

void CPoliceComputer::OnKeyboard(float dt) {
  // The edit box goes first and may call CheckName on Enter, which can raise the error page. The
  // same press is then still seen below, where m_EnterSwallowed uses it up; only the next Enter
  // closes the page.
  m_EditBox.Update(dt);
  if (!m_ErrorPage.IsVisible() || !EnterPressed())
    return;
  if (m_EnterSwallowed)
    m_EnterSwallowed = false;
  else if (!m_MessagesRunning)
    CloseErrorPage(GUI::EventArgs());
}

void CPoliceComputer::Render() {
  CRoomBase::Render();
  m_EditBox.RenderCaret();
}

void CPoliceComputer::SetPickedItem(CSpyItem* item, CSpyItem* cursorBigItem, const aVector2* hotSpot) {
  if (item && item->IsName(kReportText)) {
    // The size is read with the item taken out of the inventory, and the flag is put back at once.
    // The hot spot is half of that size, so 200 x 80 gives (-100, -40) and the item is held by its
    // middle.
    const bool inInventory = item->IsInInventory();
    item->SetInInventory(false);
    const float width = item->GetWidth();
    const float height = item->GetHeight();
    item->SetInInventory(inInventory);
    const aVector2 centre{-width / 2.f, -height / 2.f};
    CRoomBase::SetPickedItem(item, item, &centre);
    return;
  }
  CRoomBase::SetPickedItem(item, cursorBigItem, hotSpot);
}

void CPoliceComputer::OnMouseClickWithItem(float dt) {
  CRoomBase::OnMouseClickWithItem(dt);
  UpdateCells();
}

void CPoliceComputer::OnMouseClick(float dt) {
  CRoomBase::OnMouseClick(dt);
  // The cells update after the base has handled the click and before the pages, whose handlers may
  // switch the cells on or off.
  UpdateCells();
  for (cMenu* page : {&m_MainMenu, &m_NamePage, &m_ErrorPage, &m_ProfilePage, &m_ResultPage})
    page->HandleMouse(m_FocusedItem);
}

void CPoliceComputer::UpdateCells() {
  if (!m_KillerDone)
    m_Cells.Update();
}

// ---- the checks ----

int CPoliceComputer::FindTypedName(const std::string& typedText) const {
  const std::u16string typed = a_toLowerW(a_toWide(typedText, 0, 0));
  for (std::size_t name = 0; name < m_Names.size(); ++name) {
    // A name already found is passed over, so typing it again ends as a failure.
    if (std::find(m_FoundNames.begin(), m_FoundNames.end(), name) != m_FoundNames.end())
      continue;
    for (const std::u16string& form : m_Names[name]) {
      std::vector<std::u16string> words;
      SplitStringW(words, form);
      // A form without words would take any text.
      if (!words.empty() && MatchWordLists({typed}, words))
        return static_cast<int>(name);
    }
  }
  return -1;
}

bool CPoliceComputer::CheckName(const GUI::EventArgs&) {
  SetItemText(kErrorItem, "NO_PERSON");
  m_ErrorReturn = kReturnNamePage;
  const int found = FindTypedName(m_EditBox.TakeText());
  if (found >= 0) {
    NameFound(static_cast<std::size_t>(found));
  } else {
    PlayRoomSound("pc_result_failed");
    // A room with its own wrong-name text shows that as a message and leaves the name page and
    // edit box as they are; another room hides the box and raises the error page.
    if (HasRoomText("MSG_ENTERWRONGNAME", GetName())) {
      ShowMessage("MSG_ENTERWRONGNAME");
    } else {
      m_EditBox.SetVisible(false);
      m_ErrorPage.SetVisible(true);
    }
  }
  // Set only when Enter is down during the check; a click on SUBMIT leaves no key press to use up.
  if (EnterPressed())
    m_EnterSwallowed = true;
  return true;
}

void CPoliceComputer::ShowTitle(const std::string& textKey) {
  if (CPersonage* personage = GetPersonage()) {
    personage->ChangeRoomInfo(GetName(), "RoomTask", textKey);
    BindPersonage();
  }
}

void CPoliceComputer::NameFound(std::size_t index) {
  m_FoundNames.push_back(static_cast<std::uint32_t>(index));
  m_EditBox.SetVisible(false);
  // There are three outcomes: names remain, all are found, or all are found where HasInv5 holds.
  // The title follows the name's place in the table and not the number found: with three names,
  // finding the second one first gives ROOM_TASK_2.
  if (m_FoundNames.size() < m_Names.size()) {
    ShowTitle(NameFoundTitle(index));
    m_ErrorPage.SetVisible(true);
  } else if (!HasInv5()) {
    if (HasRoomText(kNamesDoneTitle, GetName()))
      ShowTitle(kNamesDoneTitle);
    m_LookDone = true;
    PlayRoomSound("pc_result_complete");
    m_ErrorPage.SetVisible(true);
    // The message opens while the error page is up; as long as it is shown, m_MessagesRunning
    // keeps that page from closing under it.
    ShowMessage("MSG_NAMES_CHEK");
    CompleteWhenDone();
  } else {
    m_NamePage.SetVisible(false);
    // CheckProfile shows the same result page, so here the item's text is swapped and
    // PROFILE_TITLE_TEXT hidden to suit a name.
    SetItemText("FIND_RESULTS", "FIND_RESULTS2");
    m_ResultPage.SetVisible(true);
    ShowItem("PROFILE_TITLE_TEXT", false);
    m_LookDone = true;
    m_NamePage.EnableItem(m_SubmitItem, false);
    CompleteWhenDone();
  }
}

void CPoliceComputer::FindEveryName() {
  // Adds just the missing indexes, so no name is listed twice, which LoadOwn would refuse.
  for (std::uint32_t index = 0; index < m_Names.size(); ++index)
    if (std::find(m_FoundNames.begin(), m_FoundNames.end(), index) == m_FoundNames.end())
      m_FoundNames.push_back(index);
  if (!m_LookDone && HasRoomText(kNamesDoneTitle, GetName()))
    ShowTitle(kNamesDoneTitle);
  m_LookDone = true;
}

void CPoliceComputer::CompleteWhenDone() {
  if (!IsComplete())
    return;
  WithdrawSolve(*this);
  ShowItem(kCompleteMarker, true);
}

bool CPoliceComputer::CheckProfile(const GUI::EventArgs&) {
  SetItemText(kErrorItem, "NO_INF");
  m_ErrorReturn = kReturnProfilePage;
  // Keys left from an earlier check would otherwise stand ahead of the new ones.
  m_MessageQueue.clear();
  std::vector<std::string> errors;
  if (m_Cells.CheckAnswers(errors)) {
    m_ProfilePage.SetVisible(false);
    m_Cells.SetEnabled(false);
    m_ResultPage.SetVisible(true);
    PlayRoomSound("pc_result_complete");
    m_KillerDone = true;
    CompleteWhenDone();
    return true;
  }
  QueueErrors(errors);
  m_ErrorPage.SetVisible(true);
  m_ProfilePage.EnableItem(m_SubmitItem, false);
  m_ProfilePage.EnableItem(m_EscapeItem, false);
  PlayRoomSound("pc_result_failed");
  return true;
}

void CPoliceComputer::QueueErrors(const std::vector<std::string>& errors) {
  // Keys without a text in this room are dropped, and so are repeats. With texts for all, ERROR_3,
  // ERROR_1, ERROR_3, ERROR_2 queue as 3, 1, 2, and the rotation below makes that 3, 2, 1.
  for (const std::string& key : errors)
    if (HasRoomText(key, GetName()) && std::find(m_MessageQueue.begin(), m_MessageQueue.end(), key) == m_MessageQueue.end())
      m_MessageQueue.push_back(key);
  m_MessageQueueActive = true;
  // The general message closes the row of particular ones.
  const auto first = std::find(m_MessageQueue.begin(), m_MessageQueue.end(), kFirstError);
  if (first != m_MessageQueue.end())
    std::rotate(first, first + 1, m_MessageQueue.end());
}

void CPoliceComputer::Solve() {
  CRoomBase::Solve();
  if (GetState() != kActive)
    return;
  // The solution goes into the cells and then through CheckProfile like a player's answer, so
  // pages, flags and sounds change in the same way.
  if (m_KillerActive) {
    if (!m_ProfilePage.IsVisible())
      OpenProfilePage(GUI::EventArgs());
    m_Cells.ApplySolution();
    CheckProfile(GUI::EventArgs());
  }
  if (m_LookActive && HasInv5()) {
    if (!m_NamePage.IsVisible())
      OpenNamePage(GUI::EventArgs());
    // Only the first form of the first name is typed, in lower case as the table keeps it, and
    // CheckName does the rest.
    if (!m_Names.empty() && !m_Names.front().empty()) {
      m_EditBox.SetText(a_toNarrow(m_Names.front().front(), 0, 0));
      CheckName(GUI::EventArgs());
    }
  } else if (m_LookActive) {
    FindEveryName();
  }
  CompleteWhenDone();
  WithdrawSolve(*this);
}

// ---- the record ----

void CPoliceComputer::SaveOwn(SaveWriter& out) const {
  SaveItemRef(out, m_SubmitItem);
  SaveItemRef(out, m_EscapeItem);
  out.writeBool(m_EnterSwallowed);
  for (const cMenu* page : {&m_MainMenu, &m_NamePage, &m_ErrorPage, &m_ProfilePage, &m_ResultPage})
    page->Save(out, this);
  m_EditBox.Save(out, this);
  SaveItemRef(out, m_CheckLunItem);
  SaveItemRef(out, m_LookButton);
  out.writeBool(m_LookDone);
  SaveItemRef(out, m_CheckKillerItem);
  SaveItemRef(out, m_KillerButton);
  out.writeBool(m_KillerDone);
  m_Cells.Save(out, this);
  // The names found so far, so that a continued search asks only for those the notepad says
  // are still to come.
  out.writeInt32(static_cast<std::int32_t>(m_FoundNames.size()));
  for (const std::uint32_t name : m_FoundNames)
    out.writeUInt32(name);
}

void CPoliceComputer::LoadOwn(SaveReader& in) {
  CItemRefLoader loader(GetRoomsManager());
  m_SubmitItem = loader.LoadItemRef(in);
  m_EscapeItem = loader.LoadItemRef(in);
  m_EnterSwallowed = in.readBool();
  for (cMenu* page : {&m_MainMenu, &m_NamePage, &m_ErrorPage, &m_ProfilePage, &m_ResultPage})
    page->Load(in, loader);
  m_EditBox.Load(in, loader);
  m_CheckLunItem = loader.LoadItemRef(in);
  m_LookButton = loader.LoadItemRef(in);
  m_LookDone = in.readBool();
  m_CheckKillerItem = loader.LoadItemRef(in);
  m_KillerButton = loader.LoadItemRef(in);
  m_KillerDone = in.readBool();
  m_Cells.Load(in, loader);
  m_FoundNames.clear();
  // A record written before the found names were kept ends here: they are to be found again.
  if (in.failed() || in.remaining() == 0)
    return;
  const std::int32_t count = in.readCount(sizeof(std::uint32_t));
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    // The name table must have been read before a load, as each index is checked against it: with
    // three names 0 to 2 pass, while 3 or a second 1 fails the reader.
    const std::uint32_t name = in.readUInt32();
    // A name the table does not hold, or one found twice, is no record this room wrote.
    if (name >= m_Names.size() || std::find(m_FoundNames.begin(), m_FoundNames.end(), name) != m_FoundNames.end())
      in.fail();
    else
      m_FoundNames.push_back(name);
  }
}

void CPoliceComputer::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

void CPoliceComputer::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  // The base reads its part first, as SaveSelf wrote it; if that fails, this room's own part is
  // not read.
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  LoadOrKeep(payload, [this](SaveWriter& out) { SaveOwn(out); }, [this](SaveReader& in) { LoadOwn(in); });
  // The record does not say which page the error page returns to; the page under it does (a
  // name is checked over the name page, a profile over the profile page).
  m_ErrorReturn = m_NamePage.IsVisible() ? kReturnNamePage : kReturnProfilePage;
  // Waiting messages are not in the record, so those of the interrupted play are dropped.
  m_MessageQueue.clear();
  m_MessageQueueActive = false;
}

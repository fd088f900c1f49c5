/*
 * Runs a keyword search in which the player types words into boxes, and leaves what a successful
 * search shows to the derived terminal. AfterLoadInit reads the rule and binds the boxes that
 * later searches work on. Enter in a box and the search button both go through OnSearch to
 * RunSearch, which hands the texts to the rule and sets two flags: m_BoxesActive gates typing and
 * the caret, m_ManyArticles picks the failure message. Success closes the boxes, while m_Solved,
 * which stops typing and the terminal's own frame step, is set later by CompletePuzzle.
 */
#include "game/SpyGame/Rooms/Puzzles/CSearchTerminal.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "gui/EventArgs.h"
#include "gui/EventSet.h"
#include "kernel/aSound.h"
#include "util/a_string.h"

namespace {

// Item names go to the lookups exactly as spelled here, so a changed spelling needs the same
// change in the room's data.
constexpr const char* kTerminalPrompt = "PROMT";
constexpr const char* kTerminalResultText = "RESULT_TEXT";
constexpr const char* kSearchButton = "SEARCH_BTN";
constexpr const char* kTerminalContinueButton = "CONTINUE_BTN";
constexpr const char* kTerminalMarker = "WINPUZZLE";
constexpr const char* kBoxPrefix = "EDIT";
constexpr const char* kTerminalTypingSound = "pc_symbol_print";
constexpr std::uint32_t kTerminalCaretColour = 0xFF000000;

} // namespace

void CSearchTerminal::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  if (!AfterLoadInitBase(evidenceBox, investigationCards))
    return;
  m_SoundResultWrong = GetSound("pc_result_wrong");
  m_SoundResultRight = GetSound("pc_result_right");
  m_SoundClickButton = GetSound("pc_click_button");
  aOptionsFile options = GetRoomExtIni();
  m_SearchRule.Read(options, GetName(), CResManager::getSingleton()->GetTextTable());
  // A fresh manager drops the boxes of an earlier set-up; without it a second call would add the
  // same items again. The callback and typing sound are set below because this assignment would
  // discard them.
  m_EditBoxes = cEditBoxManager();
  // A missing item is skipped and the later boxes move up: without EDIT2, the text of EDIT3
  // reaches the rule as the second one.
  for (int box = 1; box <= kBoxCount; ++box)
    if (CSpyItem* item = GetItem(kBoxPrefix + a_intToStr(box)))
      m_EditBoxes.AddBox(item, true).SetCaretColor(kTerminalCaretColour);
  m_EditBoxes.SetOnEnter(GUI::MakeSubscriber(this, &CSearchTerminal::OnSearch));
  m_EditBoxes.SetTypingSound(GetSound(kTerminalTypingSound));
  // Runs last so that the hook finds the sounds, the rule and the boxes ready.
  SetUpScreen();
}

void CSearchTerminal::RequireItems(const std::vector<const char*>& names) {
  for (const char* name : names)
    GetItem(name);
}

void CSearchTerminal::Reset() {
  if (GetState() <= kListsMade)
    return;
  CRoomBase::Reset();
  m_EditBoxes.Reset();
  m_FirstEnter = true;
  m_BoxesActive = true;
  m_ManyArticles = false;
  m_Solved = false;
  ResetScreen();
}

void CSearchTerminal::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  if (!m_FirstEnter)
    return;
  // Cleared before the hook runs, so an Enter reached from inside OnFirstEnter would not start it
  // again.
  m_FirstEnter = false;
  OnFirstEnter();
}

std::int32_t CSearchTerminal::Update(float dt, bool passive) {
  if (!m_Solved)
    UpdateScreen();
  return CRoomBase::Update(dt, passive);
}

void CSearchTerminal::OnKeyboard(float dt) {
  if (!m_Solved && m_BoxesActive)
    m_EditBoxes.Update(dt);
}

void CSearchTerminal::ShowItem(const char* name, bool shown) {
  if (CSpyItem* item = Item(name))
    item->SetVisible(shown);
}

bool CSearchTerminal::IsItemShown(const char* name) {
  const CSpyItem* item = Item(name);
  return item && item->IsVisible();
}

void CSearchTerminal::PlayOnce(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

// ---- the search ----

bool CSearchTerminal::RunSearch() {
  std::vector<std::string> texts;
  for (const cEditBox& box : m_EditBoxes.GetBoxes())
    texts.push_back(box.GetText());
  std::uint16_t completed = 0;
  const bool success = m_SearchRule.Evaluate(texts, m_MarkAll, completed);
  m_BoxesActive = !success;
  // With completed at 1 a failed search sets the flag; at 0 the flag keeps its value.
  if (!success && completed > 0)
    m_ManyArticles = true;
  return success;
}

bool CSearchTerminal::OnSearch(const GUI::EventArgs&) {
  if (RunSearch()) {
    DisableSearchButton();
    ShowSearchResult();
    WithdrawSolve(*this);
  } else {
    ShowSearchFailed();
  }
  return true;
}

void CSearchTerminal::ShowSearchFailed() {
  if (m_ManyArticles) {
    ShowMessage(m_ManyArticlesKey);
    // The flag serves one message. Left set, it would give the next failure this text even if that
    // search completed no group.
    m_ManyArticles = false;
  } else {
    ShowMessage(m_FailedKey);
    m_EditBoxes.Reset();
  }
  PlayOnce(m_SoundResultWrong);
}

void CSearchTerminal::DisableSearchButton() {
  if (CSpyItem* button = Item(kSearchButton))
    button->SetDisabled(true);
}

void CSearchTerminal::FreezeBoxes() {
  for (cEditBox& box : m_EditBoxes.GetBoxes())
    box.SetEditable(false);
}

void CSearchTerminal::HideSearchScreen() {
  ShowItem(kTerminalPrompt, false);
  for (cEditBox& box : m_EditBoxes.GetBoxes())
    box.SetVisible(false);
  ShowItem(kTerminalResultText, false);
  ShowItem(kSearchButton, false);
}

void CSearchTerminal::SolveWithGroups(std::size_t groupCount) {
  if (m_BoxesActive) {
    m_EditBoxes.Reset();
    std::size_t group = 0;
    for (cEditBox& box : m_EditBoxes.GetBoxes()) {
      // Stops at the smaller of the two limits: with groupCount 2 and three groups in the rule,
      // the first two boxes are filled and the rest stay empty.
      if (group >= groupCount || group >= m_SearchRule.groups.size())
        break;
      box.SetText(m_SearchRule.groups[group++]);
    }
    m_BoxesActive = !RunSearch();
    DisableSearchButton();
    ShowSearchResult();
  }
  WithdrawSolve(*this);
}

bool CSearchTerminal::ClickAtFocusedItem() {
  if (!m_Solved && m_FocusedItem) {
    FocusClickedBox();
    if (m_FocusedItem->IsName(kSearchButton)) {
      PlayOnce(m_SoundClickButton);
      OnSearch(GUI::EventArgs());
    } else if (m_FocusedItem->IsName(kTerminalContinueButton)) {
      PlayOnce(m_SoundClickButton);
      // OnContinue runs while m_Solved is still false. This branch returns at once, whereas a
      // search click goes on to the base's handling.
      OnContinue();
      CompletePuzzle();
      ShowItem(kTerminalContinueButton, false);
      return true;
    }
  }
  return CRoomBase::ClickAtFocusedItem();
}

void CSearchTerminal::CompletePuzzle() {
  if (m_Solved)
    return;
  ShowItem(kTerminalMarker, true);
  m_Solved = true;
  WithdrawSolve(*this);
}

void CSearchTerminal::FocusClickedBox() {
  if (m_FocusedItem)
    m_EditBoxes.SetFocus(m_FocusedItem);
}

void CSearchTerminal::RenderItems() {
  CRoomBase::RenderItems();
  if (m_BoxesActive)
    m_EditBoxes.RenderCaret();
}

// ---- the record ----

void CSearchTerminal::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveState(payload);
}

void CSearchTerminal::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  // SaveState supplies the present state for LoadState to read back if the payload proves damaged,
  // so the two must agree on layout.
  if (!payload.failed())
    LoadOrKeep(
        payload, [this](SaveWriter& out) { SaveState(out); }, [this](SaveReader& in) { LoadState(in); });
}

void CSearchTerminal::SaveSounds(SaveWriter& out) const {
  SaveSoundState(out, m_SoundResultWrong);
  SaveSoundState(out, m_SoundResultRight);
  SaveSoundState(out, m_SoundClickButton);
}

void CSearchTerminal::LoadSounds(SaveReader& in) {
  // Records are read in the order SaveSounds writes them.
  LoadSoundState(in, m_SoundResultWrong);
  LoadSoundState(in, m_SoundResultRight);
  LoadSoundState(in, m_SoundClickButton);
}

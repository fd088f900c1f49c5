/*
 * Drives a search terminal by items that serve as signals: something shows an item such as
 * "INPUT_INV2", UpdateScreen finds it visible, does the step and hides it, so one showing is
 * handled once. ShowSearchResult writes the result, raises the investigation's own signal and puts
 * up a message. The follow-up steps for 2 and 5 then wait until that message has gone. They read
 * m_MessageShown, which UpdateScreen refreshes before it calls them, so they must not run without
 * it.
 */
#include "game/SpyGame/Rooms/Puzzles/CSFRegisterComputer.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "gui/Server.h"

namespace {

// The initialiser runs during static initialisation, so the class enters the room factory without
// a call from elsewhere.
const bool kSFRegisterComputerRegistered = CSFRegisterComputer::RoomTypeRegistration();

constexpr const char* kTitle = "TITLE_TEXT";
constexpr const char* kComputerResultText = "RESULT_TEXT";
constexpr const char* kSolveSignal = "SOLVE_BTN";
constexpr const char* kIndexIn = "#H_INDEX_IN";
constexpr const char* kIndexOut = "#H_INDEX_OUT";
constexpr const char* kClickPlayed = "#H_V2D5_IN";
constexpr const char* kLoopedIndex = "#H_V1D3_IN";
constexpr const char* kBetweenMessages = "PLUG_FOR_TALIAMSG";

// The items every investigation's screen needs, and those of each numbered investigation.
const std::vector<const char*> kComputerScreenItems = {
    "EDIT1", "EDIT2", "EDIT3", "EDIT4", "PROMT", "RESULT_TEXT", "SEARCH_BTN", "CONTINUE_BTN", "SOLVE_BTN", "WINPUZZLE"};
const std::vector<const char*> kInvestigation2Items = {"TITLE_TEXT",  "#H_INDEX_IN",  "#H_INDEX_OUT",     "INPUT_INV2",
                                                       "SEARCH_INV2", "#H_V1D3_IN",  "PLUG_FOR_TALIAMSG"};
const std::vector<const char*> kInvestigation3Items = {"TITLE_TEXT", "#H_INDEX_IN", "INPUT_INV3", "SEARCH_INV3",
                                                       "SHOW_TASK_CD_YELLOW"};
const std::vector<const char*> kInvestigation5Items = {"TITLE_TEXT", "#H_INDEX_OUT", "INPUT_INV5", "SEARCH_INV5"};

} // namespace

bool CSFRegisterComputer::RoomTypeRegistration() {
  return aObjFactory<CRoomBase>::RegisterClass<CSFRegisterComputer>();
}

// The message keys are fixed here for every investigation, because its number is not known until
// SetUpScreen reads it.
CSFRegisterComputer::CSFRegisterComputer() : CSearchTerminal(false, "MSG_INV2_MANYARTICLES", "MSG_INV2_SEARCH_FAILD") {
  // Solve waits for the events to show "SOLVE_BTN".
  m_Propertys.Set(CRoomPropertys::kSolveAllowed, false);
}

// ---- set-up ----

void CSFRegisterComputer::SetUpScreen() {
  aOptionsFile options = GetRoomExtIni();
  // Without the section or the key the number is 0, which matches no branch below, so only the
  // common items are required.
  m_InvestigationNumber = options.selectSection("SETUP") ? options.getInt("inv", 0) : 0;
  RequireItems(kComputerScreenItems);
  if (m_InvestigationNumber == 2)
    RequireItems(kInvestigation2Items);
  else if (m_InvestigationNumber == 3)
    RequireItems(kInvestigation3Items);
  else if (m_InvestigationNumber == 5)
    RequireItems(kInvestigation5Items);
}

// The investigation number stays, as it comes from the settings. Clearing m_IndexInPlayed lets
// "#H_INDEX_IN" play on a press again.
void CSFRegisterComputer::ResetScreen() {
  m_MessageShown = false;
  m_IndexInPlayed = false;
}

void CSFRegisterComputer::OnFirstEnter() {
  if (m_InvestigationNumber != 5)
    ShowItem(kIndexIn, true);
}

// ---- play ----

void CSFRegisterComputer::PlayItem(const char* name) {
  if (CSpyItem* item = Item(name)) {
    item->SetVisible(true);
    item->PlayAnim(false);
  }
}

// The signal is used up even when the title item is missing, so it is not tried again on each
// update.
void CSFRegisterComputer::ShowTitleOn(const char* signal, const char* titleKey) {
  if (!IsItemShown(signal))
    return;
  if (CSpyItem* title = Item(kTitle))
    title->SetText(GetRoomText(titleKey, GetName()));
  ShowItem(signal, false);
}

// Takes at most one step per update, the first that applies. After a search the order is: the
// result's message closes, the search screen gives way to a second message, that one closes, and
// "#H_INDEX_OUT" plays.
void CSFRegisterComputer::UpdateInvestigation2() {
  CSpyItem* looped = Item(kLoopedIndex);
  // An animation that has ended is started again for as long as its item is visible, which makes
  // it loop.
  if (looped && looped->IsVisible() && !looped->IsAnimPlaying()) {
    looped->PlayAnim(false);
  } else if (IsItemShown("INPUT_INV2")) {
    ShowTitleOn("INPUT_INV2", "TITLE_INV2_TEXT");
  } else if (IsItemShown("SEARCH_INV2") && !m_MessageShown) {
    ShowItem("SEARCH_INV2", false);
    HideSearchScreen();
    ShowMessage("MSG_INV2_INPUT_V1D3");
    // m_MessageShown still holds the value from before ShowMessage. The else-if keeps the next
    // branch from acting on it in this update; by the next one the flag is fresh.
    ShowItem(kBetweenMessages, true);
  } else if (IsItemShown(kBetweenMessages) && !m_MessageShown) {
    PlayItem(kIndexOut);
    ShowItem(kBetweenMessages, false);
  }
}

void CSFRegisterComputer::UpdateInvestigation5() {
  if (IsItemShown("SEARCH_INV5") && !m_MessageShown) {
    ShowItem("SEARCH_INV5", false);
    PlayItem(kIndexOut);
    HideSearchScreen();
  } else {
    ShowTitleOn("INPUT_INV5", "TITLE_INV5_TEXT");
  }
}

void CSFRegisterComputer::UpdateScreen() {
  m_MessageShown = IsMessageShown(*this);
  if (IsItemShown(kSolveSignal)) {
    OfferSolve(*this);
    ShowItem(kSolveSignal, false);
  }
  if (m_InvestigationNumber == 2)
    UpdateInvestigation2();
  else if (m_InvestigationNumber == 3)
    ShowTitleOn("INPUT_INV3", "TITLE_INV3_TEXT");
  else if (m_InvestigationNumber == 5)
    UpdateInvestigation5();
}

void CSFRegisterComputer::ShowSearchResult() {
  // The cast gives null for a missing host as well as for one of another type, and the result is
  // then shown without touching the focus.
  if (auto* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get())) {
    gui->SetFocus(nullptr);
    gui->SetMouseOverWidget(nullptr);
  }
  const auto showResult = [this](const char* key) {
    if (CSpyItem* result = Item(kComputerResultText))
      result->SetText(GetRoomText(key, GetName()));
  };
  switch (m_InvestigationNumber) {
  case 2:
    showResult("TEXT_INV2_RESULT");
    // The signal goes up together with the message, and UpdateInvestigation2 leaves it alone until
    // the message has closed.
    ShowItem("SEARCH_INV2", true);
    ShowMessage("MSG_INV2_GRIMSHAW");
    break;
  case 3:
    showResult("TEXT_INV3_RESULT");
    ShowItem("SEARCH_INV3", true);
    ShowItem("SHOW_TASK_CD_YELLOW", true);
    ShowMessage("MSG_INV3_FINDDISK5");
    // The property and the panel button change together, so the panel offers no Back while the
    // room disallows it.
    m_Propertys.Set(CRoomPropertys::kBackAllowed, false);
    ShowPanelWidget("BackBtnPanel", false);
    break;
  case 5:
    showResult("TEXT_INV5_RESULT");
    ShowItem("SEARCH_INV5", true);
    ShowMessage("MSG_INV5_FINDDISK");
    break;
  default:
    break;
  }
  FreezeBoxes();
  PlayOnce(m_SoundResultRight);
}

void CSFRegisterComputer::OnMouseClick(float dt) {
  if (m_Solved)
    return;
  if (IsLeftButtonPressed() && m_FocusedItem) {
    // "#H_INDEX_IN" is handled here on its first press only and later presses go to the base,
    // while "#H_V2D5_IN" plays on each press.
    const bool indexIn = m_FocusedItem->IsName(kIndexIn) && !m_IndexInPlayed;
    if (indexIn || m_FocusedItem->IsName(kClickPlayed)) {
      m_FocusedItem->SetMagicStars(false);
      m_FocusedItem->PlayAnim(false);
      // The old value is kept in the expression because a press on the other item must not clear
      // the flag.
      m_IndexInPlayed = m_IndexInPlayed || indexIn;
      return;
    }
  }
  CRoomBase::OnMouseClick(dt);
}

void CSFRegisterComputer::Solve() { SolveWithGroups(kBoxCount); }

void CSFRegisterComputer::OnContinue() {
  if (m_InvestigationNumber == 3)
    ShowPanelWidget("BackBtnPanel", false);
  else if (m_InvestigationNumber == 5)
    ShowMessage("MSG_INV5_FAXFORMAREN");
}

// ---- the record ----

void CSFRegisterComputer::SaveState(SaveWriter& out) {
  // LoadState reads in this same order; a field added or moved here must change there too.
  m_EditBoxes.Save(out, this);
  out.writeInt32(m_InvestigationNumber);
  out.writeBool(m_FirstEnter);
  out.writeBool(m_BoxesActive);
  out.writeBool(m_MessageShown);
  out.writeBool(m_IndexInPlayed);
  out.writeBool(m_ManyArticles);
  out.writeBool(m_Solved);
  SaveSounds(out);
}

void CSFRegisterComputer::LoadState(SaveReader& in) {
  CItemRefLoader loader(GetRoomsManager());
  m_EditBoxes.Load(in, loader);
  const std::int32_t investigation = in.readInt32();
  const bool firstEnter = in.readBool();
  const bool boxesActive = in.readBool();
  const bool messageShown = in.readBool();
  const bool indexInPlayed = in.readBool();
  const bool manyArticles = in.readBool();
  const bool solved = in.readBool();
  LoadSounds(in);
  // The seven fields below were read into locals, so a failed reader leaves them as they were. A
  // good record's investigation number replaces the one from the settings.
  if (in.failed())
    return;
  m_InvestigationNumber = investigation;
  m_FirstEnter = firstEnter;
  m_BoxesActive = boxesActive;
  m_MessageShown = messageShown;
  m_IndexInPlayed = indexInPlayed;
  m_ManyArticles = manyArticles;
  m_Solved = solved;
}

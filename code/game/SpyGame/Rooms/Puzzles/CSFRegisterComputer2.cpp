/*
 * Runs a search terminal with a single outcome that needs no steps between updates. A successful
 * search reaches ShowSearchResult, which writes the text, shows the link, gives the current
 * personage a new task and freezes the boxes. A press on the link then moves the player from the
 * search screen to the article, where the continue button leads on to OnContinue. The base holds
 * the boxes, the solved flag and the sounds that the record here saves.
 */
#include "game/SpyGame/Rooms/Puzzles/CSFRegisterComputer2.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/Rooms/RoomTaskTitles.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kSFRegisterComputer2Registered = CSFRegisterComputer2::RoomTypeRegistration();

constexpr const char* kComputer2ContinueButton = "CONTINUE_BTN";
constexpr const char* kLink = "HYPERLINK";
constexpr const char* kArticle = "ARTICLE";
constexpr const char* kComputer2ResultText = "RESULT_TEXT";
// The personage's task once the search found the article.
constexpr const char* kArticleTask = "ROOM_TASK_2";
// The list of titles is the same for every room of this class, so the callback ignores the room it
// is given.
const bool kSFRegisterComputer2TitlesRegistered = RegisterRoomTaskTitles(
    CSFRegisterComputer2::GetClassStaticName(), [](const CRoomBase&) { return std::vector<std::string>{kArticleTask}; });

const std::vector<const char*> kComputer2ScreenItems = {"EDIT1",   "EDIT2",        "EDIT3",      "EDIT4",
                                                        "PROMT",   "RESULT_TEXT",  "SEARCH_BTN", "HYPERLINK",
                                                        "ARTICLE", "CONTINUE_BTN", "WINPUZZLE"};

} // namespace

bool CSFRegisterComputer2::RoomTypeRegistration() {
  return aObjFactory<CRoomBase>::RegisterClass<CSFRegisterComputer2>();
}

CSFRegisterComputer2::CSFRegisterComputer2() : CSearchTerminal(true, "MSG_MANYARTICLES", "MSG_SEARCH_FAILD") {
  m_Propertys.Set(CRoomPropertys::kSolveAllowed, true);
}

void CSFRegisterComputer2::SetUpScreen() { RequireItems(kComputer2ScreenItems); }

void CSFRegisterComputer2::ResetScreen() { m_Propertys.Set(CRoomPropertys::kSolveAllowed, true); }

void CSFRegisterComputer2::ShowSearchResult() {
  if (CSpyItem* result = Item(kComputer2ResultText))
    result->SetText(GetRoomText("TEXT_RESULT", GetName()));
  ShowItem(kLink, true);
  // With no manager or no current personage the task change is left out, and the rest of the
  // result still takes effect.
  if (CPersonagesManager* personages = GetPersonagesManager())
    if (CPersonage* personage = personages->GetCurrentPersonage())
      personage->ChangeRoomInfo(GetName(), "RoomTask", kArticleTask);
  BindPersonage();
  FreezeBoxes();
  PlayOnce(m_SoundResultRight);
}

void CSFRegisterComputer2::OnMouseClick(float dt) {
  // Once solved, the press does not reach the base either, so no item of the room reacts.
  if (m_Solved)
    return;
  // There is no return after this step: the base handles the same press as well, unlike a press on
  // the first terminal's index items.
  if (IsLeftButtonPressed() && m_FocusedItem && m_FocusedItem->IsName(kLink)) {
    HideSearchScreen();
    ShowItem(kLink, false);
    ShowItem(kArticle, true);
    ShowItem(kComputer2ContinueButton, true);
  }
  CRoomBase::OnMouseClick(dt);
}

void CSFRegisterComputer2::Solve() { SolveWithGroups(1); }

void CSFRegisterComputer2::OnContinue() { ShowMessage("MSG_WIN"); }

// ---- the record ----

void CSFRegisterComputer2::SaveState(SaveWriter& out) {
  // LoadState must read in this same order, as the record carries no field names.
  m_EditBoxes.Save(out, this);
  out.writeBool(m_FirstEnter);
  out.writeBool(m_BoxesActive);
  out.writeBool(m_ManyArticles);
  out.writeBool(m_Solved);
  SaveSounds(out);
}

void CSFRegisterComputer2::LoadState(SaveReader& in) {
  CItemRefLoader loader(GetRoomsManager());
  m_EditBoxes.Load(in, loader);
  const bool firstEnter = in.readBool();
  const bool boxesActive = in.readBool();
  const bool manyArticles = in.readBool();
  const bool solved = in.readBool();
  LoadSounds(in);
  // The four flags wait in locals until the whole record, sounds included, has been read, so a cut
  // record cannot set some of them and leave others.
  if (in.failed())
    return;
  m_FirstEnter = firstEnter;
  m_BoxesActive = boxesActive;
  m_ManyArticles = manyArticles;
  m_Solved = solved;
}

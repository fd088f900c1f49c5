/*
 * Adds scripted finds to the crime scene's flashlight examination: blood traces, a wound, a jacket
 * and a comb. Lamp clicks are sorted in OnMouseClickWithItem and plain clicks in OnMouseClick, and
 * both open the unlocked jacket through OpenJacket, which also turns the comb over. AfterLight
 * then waits for the turned comb to reach the inventory and credits the original one.
 */
#include "game/SpyGame/Rooms/Puzzles/CDeadWomenExam.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/aObjFactory.h"

#include <algorithm>

namespace {

const bool kDeadWomenExamRegistered = CDeadWomenExam::RoomTypeRegistration();

constexpr const char* kHeadBlood = "BLOOD_HEAD_UV";
constexpr const char* kBellyBlood = "BLOOD_BELLY_OLD";
constexpr const char* kWoundBefore = "WOUND_BELLY_F";
constexpr const char* kWoundAfter = "WOUND_BELLY";
constexpr const char* kWoundText = "MSG_WOUND_BELLY";
constexpr const char* kJacket = "JACKET_PICK";
constexpr const char* kComb = "EVID_COMB";
constexpr const char* kCombTurned = "EVID_COMB_FLIP";
constexpr const char* kExamWinMarker = "WINPUZZLE";
constexpr const char* kExamPrompt = "SHOW_TIPS";

} // namespace

bool CDeadWomenExam::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CDeadWomenExam>(); }

std::vector<bool*> CDeadWomenExam::FlagsBeforeTimer() {
  // The order is the record's layout: these two flags stay ahead of the crime scene's own, or
  // saved records would be read into the wrong flags.
  std::vector<bool*> flags = {&m_CombFlipDone, &m_JacketDone};
  for (bool* flag : CCrimeScene::FlagsBeforeTimer())
    flags.push_back(flag);
  return flags;
}

void CDeadWomenExam::AfterMasking(bool fromRecord) {
  // The head trace is masked in both cases, since nothing in this class wipes it away.
  if (CSpyItem* head = OwnItem(kHeadBlood))
    m_RevealMasks.AddItem(head, kTraceCut);
  // A placement masks both traces, as every clue; only a record keeps the blood the opened
  // jacket wiped away unmasked.
  if (CSpyItem* belly = OwnItem(kBellyBlood); belly && !(fromRecord && m_JacketDone))
    m_RevealMasks.AddItem(belly, kTraceCut);
}

void CDeadWomenExam::Leave() {
  if (const CSpyItem* marker = OwnItem(kExamWinMarker); marker && marker->IsVisible())
    OpenInvestigationCard(kCard);
  CRoomBase::Leave();
}

void CDeadWomenExam::AfterLight() {
  const CSpyItem* turned = OwnItem(kCombTurned);
  if (turned && turned->IsInInventory() && !m_CombFlipDone) {
    // The credit goes through the original comb, which TurnComb has hidden: it is focused by name
    // and picked as if clicked.
    if (CPersonage* personage = GetPersonage(); personage && personage->SetFocusedItem(kComb))
      personage->OnPickFocusedItem();
    m_ActiveTips.erase(kComb);
    m_RevealMasks.Remove(OwnItem(kComb));
    // Set even when the personage could not focus the comb, so the credit is tried once.
    m_CombFlipDone = true;
  }
}

void CDeadWomenExam::TurnComb() {
  CSpyItem* comb = OwnItem(kComb);
  CSpyItem* turned = OwnItem(kCombTurned);
  if (!comb || !turned || comb->IsInInventory())
    return;
  // A comb on its way to the inventory is not in it yet, so both the item being picked and the
  // running pick animations are checked; turning it now would show a second comb.
  const bool picking = m_PickingItem == comb ||
                       std::any_of(m_PickAnimations.begin(), m_PickAnimations.end(),
                                   [comb](const PickAnimation& pick) { return pick.first == comb; });
  if (picking)
    return;
  turned->SetVisible(true);
  comb->SetVisible(false);
}

void CDeadWomenExam::OpenJacket(CSpyItem& jacket) {
  jacket.ClickUse();
  TurnComb();
}

void CDeadWomenExam::OnMouseClickWithItem(float dt) {
  if (!IsFlashlightClick()) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  CSpyItem& focused = *m_FocusedItem;
  // Active clues come first, so an item that is still a clue is taken as one before any scripted
  // find is considered.
  if (m_ActiveTips.count(focused.GetName())) {
    TakeClue(focused.GetName());
  } else if (focused.IsName(kWoundBefore)) {
    ShowMessage(kWoundText);
    focused.SetVisible(false);
    if (CSpyItem* wound = OwnItem(kWoundAfter))
      wound->SetVisible(true);
  } else if (focused.IsName(kJacket) && !focused.IsLocked()) {
    if (CSpyItem* belly = OwnItem(kBellyBlood)) {
      m_RevealMasks.Remove(belly);
      belly->SetVisible(false);
    }
    // Only the lamp sets this flag; a plain click opens the jacket but leaves the old blood and
    // its mask in place.
    m_JacketDone = true;
    OpenJacket(focused);
  } else {
    CRoomBase::OnMouseClickWithItem(dt);
  }
}

void CDeadWomenExam::OnMouseClick(float dt) {
  if (IsLeftButtonPressed() && m_FocusedItem) {
    if (m_FocusedItem->IsName(kJacket) && !m_FocusedItem->IsLocked()) {
      OpenJacket(*m_FocusedItem);
      return;
    }
    if (CSpyItem* prompt = OwnItem(kExamPrompt); prompt && !prompt->IsVisible())
      prompt->SetVisible(true);
  }
  CRoomBase::OnMouseClick(dt);
}

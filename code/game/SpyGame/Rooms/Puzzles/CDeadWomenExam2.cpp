/*
 * Runs a flashlight examination in which two clues, the legs and the card, lead to close-up rooms
 * instead of being taken on the spot. OnMouseClickWithItem looks the focused item up among the
 * active clues and hands those two to ClickCloseUpClue, which speaks first and jumps on a later
 * click. AfterLight watches the card's close-up and removes the card here once it is gone there.
 */
#include "game/SpyGame/Rooms/Puzzles/CDeadWomenExam2.h"

#include "game/SpyGame/Items/CSpyItemZoomRoom.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kDeadWomenExam2Registered = CDeadWomenExam2::RoomTypeRegistration();

constexpr const char* kLegs = "CLUE_LEGS";
constexpr const char* kCard = "CARD";
constexpr const char* kLegsMarker = "SHOW_LEGS";
constexpr const char* kCardMarker = "SHOW_CARD";
constexpr const char* kLegsShown = "ISSHOWED_LEGS";
constexpr const char* kCardShown = "ISSHOWED";

} // namespace

bool CDeadWomenExam2::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CDeadWomenExam2>(); }

void CDeadWomenExam2::Leave() {
  m_RevealMasks.HideAll();
  CRoomBase::Leave();
}

void CDeadWomenExam2::AfterLight() {
  if (!m_CardDone)
    if (CRoomsManager* rooms = GetRoomsManager()) {
      const CSpyItem* taken = rooms->GetItemByPath(kCardPath);
      // A close-up item that cannot be found does not count as taken; it has to exist and be
      // hidden.
      if (taken && !taken->IsVisible()) {
        CSpyItem* card = OwnItem(kCard);
        m_RevealMasks.Remove(card);
        if (card)
          card->SetVisible(false);
        // With the clue erased, lamp clicks on the card no longer find a tip and go to the base
        // room.
        m_ActiveTips.erase(kCard);
        m_CardDone = true;
      }
    }
}

void CDeadWomenExam2::ClickCloseUpClue(const CrimeSceneTip& tip, const char* marker, const char* shown, bool open) {
  CSpyItem* markerItem = OwnItem(marker);
  if (markerItem && !markerItem->IsVisible()) {
    ShowMessage(tip.textID);
    markerItem->SetVisible(true);
    return;
  }
  const CSpyItem* shownItem = OwnItem(shown);
  CSpyItem* focused = m_FocusedItem;
  // The class name is compared before the static_cast below, which is valid only for a zoom-room
  // item.
  if (!open || !shownItem || !shownItem->IsVisible() || focused->GetClassName() != CSpyItemZoomRoom::GetClassStaticName())
    return;
  m_JumpRoomName = static_cast<const CSpyItemZoomRoom*>(focused)->GetUseRoom();
  m_State = kLeavingToCloseUp;
}

void CDeadWomenExam2::OnMouseClickWithItem(float dt) {
  // Without a flashlight click the search result is end(), so plain clicks and lamp clicks on
  // other items share the base path.
  const auto found = IsFlashlightClick() ? m_ActiveTips.find(m_FocusedItem->GetName()) : m_ActiveTips.end();
  if (found == m_ActiveTips.end()) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  const CrimeSceneTip tip = found->second;
  if (found->first == kLegs)
    ClickCloseUpClue(tip, kLegsMarker, kLegsShown, true);
  else if (found->first == kCard)
    ClickCloseUpClue(tip, kCardMarker, kCardShown, !m_CardDone);
  else if (!tip.textID.empty())
    TakeClue(found->first);
}

void CDeadWomenExam2::UpdateHintLists() {
  // The base goes first, so the two close-up clues are added behind whatever it put in the list.
  CRoomBase::UpdateHintLists();
  if (const CSpyItem* marker = OwnItem(kCardMarker); marker && !marker->IsVisible())
    m_HintLists[0].push_back(kCard);
  if (const CSpyItem* marker = OwnItem(kLegsMarker); marker && !marker->IsVisible())
    m_HintLists[0].push_back(kLegs);
}

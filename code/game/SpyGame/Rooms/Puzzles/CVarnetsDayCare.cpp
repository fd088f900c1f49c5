/*
 * Ties the hollow's appearance to a click on the arrow through two saved flags. The click sets
 * m_ArrowClicked and may open a message; Update then polls until no message is shown and calls
 * RevealHollow, whose own flag ends the polling. Solve goes straight to RevealHollow without a
 * click, and Reset clears both flags.
 */
#include "game/SpyGame/Rooms/Puzzles/CVarnetsDayCare.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kVarnetsDayCareRegistered = CVarnetsDayCare::RoomTypeRegistration();

} // namespace

bool CVarnetsDayCare::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CVarnetsDayCare>(); }

void CVarnetsDayCare::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_ArrowClicked = false;
  m_HollowShown = false;
}

void CVarnetsDayCare::RevealHollow() {
  // Set even when the room lacks the item, so Update does not try again on each call.
  m_HollowShown = true;
  if (GetItemManager().HasItem(kHollowItem))
    GetItem(kHollowItem)->SetVisible(true);
}

std::int32_t CVarnetsDayCare::Update(float dt, bool passive) {
  if (!m_HollowShown && m_ArrowClicked && !IsMessageShown(*this))
    RevealHollow();
  return CRoomBase::Update(dt, passive);
}

void CVarnetsDayCare::Solve() {
  CRoomBase::Solve();
  RevealHollow();
}

bool CVarnetsDayCare::ClickAtFocusedItem() {
  // Both flags are tested because Solve can show the hollow without a click; the arrow then opens
  // no message.
  if (!m_HollowShown && !m_ArrowClicked && m_FocusedItem && m_FocusedItem->IsName(kArrowItem)) {
    m_ArrowClicked = true;
    // A missing or empty text would open an empty message and hold the hollow back for it.
    if (HasRoomText(kArrowText, GetName()))
      ShowMessage(kArrowText);
  }
  return CRoomBase::ClickAtFocusedItem();
}

void CVarnetsDayCare::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeBool(m_ArrowClicked);
  payload.writeBool(m_HollowShown);
}

void CVarnetsDayCare::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  const bool arrowClicked = payload.readBool();
  const bool hollowShown = payload.readBool();
  if (payload.failed())
    return;
  m_ArrowClicked = arrowClicked;
  m_HollowShown = hollowShown;
}

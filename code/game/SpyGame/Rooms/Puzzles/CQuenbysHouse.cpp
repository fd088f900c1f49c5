/*
 * Keeps the pile of books a permanent hint candidate that does not highlight under the mouse, and
 * withdraws the solve permission after a solve; every override that changes the room runs the base
 * version first.
 */
#include "game/SpyGame/Rooms/Puzzles/CQuenbysHouse.h"

#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kQuenbysHouseRegistered = CQuenbysHouse::RoomTypeRegistration();

} // namespace

bool CQuenbysHouse::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CQuenbysHouse>(); }

void CQuenbysHouse::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  if (GetItemManager().HasItem(kBooksItem))
    GetItem(kBooksItem)->SetHighlightOnHover(false);
}

void CQuenbysHouse::Solve() {
  CRoomBase::Solve();
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false);
}

void CQuenbysHouse::UpdateHintLists() {
  CRoomBase::UpdateHintLists();
  m_HintLists[0].push_back(kBooksItem);
}

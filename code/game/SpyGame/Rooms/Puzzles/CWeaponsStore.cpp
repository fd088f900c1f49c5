#include "game/SpyGame/Rooms/Puzzles/CWeaponsStore.h"

#include "game/CResManager.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kWeaponsStoreRegistered = CWeaponsStore::RoomTypeRegistration();

} // namespace

bool CWeaponsStore::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CWeaponsStore>(); }

void CWeaponsStore::LinkSubList() {
  m_SubList.SetLinks(&GetItemManager(), GetPersonage(), CResManager::getSingleton());
}

void CWeaponsStore::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  // The base re-enters a room saved active, which builds the list anew: a damaged record
  // leaves the list as it was before.
  const CISpySubList before = m_SubList;
  CRoomBase::LoadSelf(system, payload);
  if (!payload.failed()) {
    LinkSubList();
    m_SubList.Load(payload, *this);
  }
  if (payload.failed())
    m_SubList = before;
}

void CWeaponsStore::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  m_SubList.Save(payload);
}

void CWeaponsStore::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  LinkSubList();
  m_SubList.Init(GetName());
}

std::int32_t CWeaponsStore::Update(float dt, bool passive) {
  // Outside a visit the list's items may be gone with an unloaded room.
  if (IsActive())
    m_SubList.Update(m_FocusedItem, dt);
  return CRoomBase::Update(dt, passive);
}

void CWeaponsStore::Solve() {
  CRoomBase::Solve();
  WithdrawSolve(*this);
}

void CWeaponsStore::OnMouseClick(float dt) {
  if (IsLeftButtonPressed() && m_FocusedItem && m_SubList.Click(m_FocusedItem))
    return;
  CRoomBase::OnMouseClick(dt);
}

void CWeaponsStore::RenderItems() {
  CRoomBase::RenderItems();
  m_SubList.Render();
}

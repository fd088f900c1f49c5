/*
 * A location room that hands each stage of its life to the base room and to one fly manager.
 * Loading, resetting, solving and saving run the base first and the manager second, while a click
 * and the frame update go to the manager first.
 */
#include "game/SpyGame/Rooms/Puzzles/CActorsCafeWest.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

// Initialising this constant is what registers the room type; without it the factory would not
// learn of the class from this code.
const bool kActorsCafeWestRegistered = CActorsCafeWest::RoomTypeRegistration();

} // namespace

bool CActorsCafeWest::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CActorsCafeWest>(); }

void CActorsCafeWest::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The manager is set up only when the base initialisation reports success.
  if (AfterLoadInitBase(evidenceBox, investigationCards))
    m_FlyManager.SetUpIn(*this);
}

void CActorsCafeWest::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_FlyManager.Reset();
}

std::int32_t CActorsCafeWest::Update(float dt, bool passive) {
  if (IsActive())
    m_FlyManager.Update(dt);
  return CRoomBase::Update(dt, passive);
}

void CActorsCafeWest::Solve() {
  CRoomBase::Solve();
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false);
  m_FlyManager.FadeOutAll();
}

void CActorsCafeWest::OnMouseClick(float dt) {
  if (!m_FocusedItem)
    return;
  if (IsLeftButtonPressed())
    m_FlyManager.TryCatchLogged(m_FocusedItem, "CActorsCafeWest");
  // The catch may have changed the focused item, so it is tested again before the base handles the
  // click.
  if (m_FocusedItem)
    CRoomBase::OnMouseClick(dt);
}

void CActorsCafeWest::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  m_FlyManager.Save(payload);
}

void CActorsCafeWest::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  // After a failed base record the reader no longer stands at the manager's data, so the manager
  // keeps its state.
  if (payload.failed())
    return;
  const CItemRefLoader loader(GetRoomsManager());
  // The first function records the manager's present state, so that a damaged record can be
  // undone.
  LoadOrKeep(
      payload, [this](SaveWriter& out) { m_FlyManager.Save(out); },
      [this, &loader](SaveReader& in) { m_FlyManager.Load(in, loader); });
}

/*
 * Runs a timed swap of two room items on top of the base room. AfterLoadInit takes the mode and
 * pause length from the room's settings; Update then lets UpdatePause watch the start item, count
 * frame time and swap the items before the base frame runs. The started flag and elapsed time are
 * saved, while the settings are not.
 */
#include "game/SpyGame/Rooms/Puzzles/CMarketBookstore.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <cmath>

namespace {

const bool kMarketBookstoreRegistered = CMarketBookstore::RoomTypeRegistration();

// Infinity would pass the comparison alone, hence isfinite; NaN fails both tests.
bool IsSeconds(float value) { return std::isfinite(value) && value >= 0.f; }

} // namespace

bool CMarketBookstore::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CMarketBookstore>(); }

CMarketBookstore::CMarketBookstore() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false); }

void CMarketBookstore::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is sampled before the base call, which may move it on.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  aOptionsFile settings = GetRoomExtIni();
  if (!ready || !settings.selectSection(kSettingsSection))
    return;
  m_SetupInv = settings.getInt("inv", 0);
  // A pause that never compares as reached would hold the events forever.
  m_PauseTime = DataRange::Read(settings, "pause", 0.f, DataRange::kSeconds);
}

void CMarketBookstore::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_Started = false;
}

void CMarketBookstore::UpdatePause(float dt) {
  CSpyItemManager& items = GetItemManager();
  if (!items.HasItem(kPauseStartItem) || !items.HasItem(kPauseEndItem))
    return;
  CSpyItem* start = items.GetItem(kPauseStartItem);
  CSpyItem* end = items.GetItem(kPauseEndItem);
  if (!m_Started) {
    if (!start->IsVisible())
      return;
    m_Started = true;
    // Every pause counts its own time: one run out before a Reset does not end the next.
    m_Elapsed = 0.f;
    a_log("CMarketBookstore::Update(). Room '%s': the pause starts", GetName().c_str());
  } else if (!end->IsVisible()) {
    // The starting frame adds no time: with a pause of 2 and frames of 0.5, the swap comes on the
    // fourth frame after it. Once the end item shows, counting stops, but m_Started stays set
    // until Reset.
    m_Elapsed += dt;
    if (m_Elapsed >= m_PauseTime) {
      end->SetVisible(true);
      start->SetVisible(false);
      a_log("CMarketBookstore::Update(). Room '%s': the pause ends", GetName().c_str());
    }
  }
}

std::int32_t CMarketBookstore::Update(float dt, bool passive) {
  if (!passive && m_SetupInv == kPauseInv)
    UpdatePause(dt);
  return CRoomBase::Update(dt, passive);
}

void CMarketBookstore::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeBool(m_Started);
  payload.writeFloat(m_Elapsed);
}

void CMarketBookstore::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // Read in SaveSelf's order into locals, so a bad record leaves both members as they were.
  const bool started = payload.readBool();
  const float elapsed = payload.readFloat();
  if (!payload.failed() && !IsSeconds(elapsed))
    payload.fail();
  if (payload.failed())
    return;
  m_Started = started;
  m_Elapsed = elapsed;
}

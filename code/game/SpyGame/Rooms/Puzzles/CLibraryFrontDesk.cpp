/*
 * Runs a location room's scripted pause as a two-step latch driven from Update. AfterLoadInit must
 * first read the setting and fetch the murmur; UpdatePause then watches one item to start the
 * pause and shows another to end it, with m_Started telling the steps apart. The record carries
 * m_Started and the sound's state, so a pause under way at a save goes on after loading.
 */
#include "game/SpyGame/Rooms/Puzzles/CLibraryFrontDesk.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

namespace {

const bool kLibraryFrontDeskRegistered = CLibraryFrontDesk::RoomTypeRegistration();

} // namespace

bool CLibraryFrontDesk::RoomTypeRegistration() {
  return aObjFactory<CRoomBase>::RegisterClass<CLibraryFrontDesk>();
}

CLibraryFrontDesk::CLibraryFrontDesk() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false); }

void CLibraryFrontDesk::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Worked out before the base call, so that it judges the state the room came in with, whatever
  // the base makes of it.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  aOptionsFile settings = GetRoomExtIni();
  if (!ready || !settings.selectSection(kSettingsSection))
    return;
  m_SetupInv = settings.getInt("inv", 0);
  m_WaitSound = GetSound(kWaitSound);
  if (m_SetupInv == kPauseInv && !m_WaitSound)
    a_log("CLibraryFrontDesk::AfterLoadInit(). Cannot find sound \"%s\" in room '%s': its pause ends at once",
          kWaitSound, GetName().c_str());
}

void CLibraryFrontDesk::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_Started = false;
}

void CLibraryFrontDesk::UpdatePause() {
  CSpyItemManager& items = GetItemManager();
  if (!items.HasItem(kPauseStartItem) || !items.HasItem(kPauseEndItem))
    return;
  CSpyItem* end = items.GetItem(kPauseEndItem);
  // One step a frame: the frame that starts the murmur does not test for its end, so without a
  // sound the end item shows on the next unfrozen frame. Once that item is visible, neither branch
  // does anything.
  if (!m_Started) {
    if (!items.GetItem(kPauseStartItem)->IsVisible())
      return;
    // Without the murmur the pause still has to end, or the events waiting on it never go on.
    if (m_WaitSound)
      m_WaitSound->Play(false, false);
    m_Started = true;
    a_log("CLibraryFrontDesk::Update(). Room '%s': the pause starts", GetName().c_str());
  } else if (!end->IsVisible() && !(m_WaitSound && m_WaitSound->IsPlaying())) {
    end->SetVisible(true);
    a_log("CLibraryFrontDesk::Update(). Room '%s': the pause ends", GetName().c_str());
  }
}

std::int32_t CLibraryFrontDesk::Update(float dt, bool passive) {
  if (!passive && m_SetupInv == kPauseInv)
    UpdatePause();
  return CRoomBase::Update(dt, passive);
}

void CLibraryFrontDesk::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeBool(m_Started);
  SaveSoundState(payload, m_WaitSound);
}

void CLibraryFrontDesk::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // The sound's state is applied only from a record read whole.
  SaveReader trial = payload;
  // A dry run on a copy of the reader, with no sound to apply the state to. payload itself has not
  // moved, so the same bytes are read again below.
  trial.readBool();
  LoadSoundState(trial, nullptr);
  if (trial.failed()) {
    payload.fail();
    return;
  }
  m_Started = payload.readBool();
  LoadSoundState(payload, m_WaitSound);
}

/*
 * Reveals items by name as evidence is picked in other rooms, and remembers whether something was
 * revealed since the last visit. ShowEvidenceItem raises both the panel's signal and the saved
 * changed flag. Enter clears both after the base entry, since the player is now looking at the
 * box.
 */
#include "game/SpyGame/Rooms/CInvDockets.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/aObjFactory.h"

#include <algorithm>

namespace {

const bool kInvDocketsRegistered = CInvDockets::RoomTypeRegistration();

} // namespace

CInvDockets::CInvDockets() { m_Propertys.Set(CRoomPropertys::kInventoryShown, false); }

CRoomBase* CInvDockets::Create() { return new CInvDockets(); }

bool CInvDockets::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CInvDockets>(); }

void CInvDockets::SetNewEvidence(bool shown) {
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->GetGamePanel().m_NewEvidence = shown;
}

void CInvDockets::Enter(CSpyItem* entryItem) {
  // Same test as in the base, so a refused entry doesn't clear the new-evidence signal.
  if (!IsActive() && m_State != kLeft)
    return;
  CRoomBase::Enter(entryItem);
  SetNewEvidence(false);
  m_Changed = false;
}

void CInvDockets::Leave() {
  if (IsActive())
    CRoomBase::Leave();
}

void CInvDockets::ResetForStart(bool, const std::string&) {
  Reset();
  // Cleared even when the room is not initialised yet and the base Reset returns without effect.
  m_Changed = false;
}

bool CInvDockets::ShowEvidenceItem(const std::string& itemName) {
  if (!IsActive() && m_State != kLeft)
    return false;
  CSpyItemManager& items = GetItemManager();
  if (!items.HasItem(itemName))
    return false;
  // Visibility isn't checked first, so naming an item already shown raises the signal again.
  items.GetItem(itemName)->SetVisible(true);
  SetNewEvidence(true);
  m_Changed = true;
  return true;
}

std::uint32_t CInvDockets::CountUnopened() {
  const auto& items = GetItemManager().GetItems();
  // Counts hidden items of whatever kind: 10 items with 7 visible give 3.
  return static_cast<std::uint32_t>(
      std::count_if(items.begin(), items.end(), [](const auto& item) { return !item->IsVisible(); }));
}

void CInvDockets::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeBool(m_Changed);
}

void CInvDockets::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  // The byte is consumed in any case but taken only if neither the base record nor this read
  // failed.
  const bool changed = payload.readBool();
  if (!payload.failed())
    m_Changed = changed;
}

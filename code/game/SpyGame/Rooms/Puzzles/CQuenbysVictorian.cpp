/*
 * Runs the street room around one tracker, which Reset creates and which the house close-ups reach
 * through FindStreetTasks. Enter hands the tracker the personage and shows the tracked notepad
 * groups, Update drives it while the room is not passive, and Leave hides the groups again.
 * Whether Leave hides them rests on a flag that ClickAtFocusedItem sets from the clicked item.
 * Until the first Reset there is no tracker, so its users here test for null.
 */
#include "game/SpyGame/Rooms/Puzzles/CQuenbysVictorian.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kQuenbysVictorianRegistered = CQuenbysVictorian::RoomTypeRegistration();

} // namespace

bool CQuenbysVictorian::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CQuenbysVictorian>(); }

// The tracker goes before the room's items and settings it points into.
CQuenbysVictorian::~CQuenbysVictorian() { m_SpyTasks.reset(); }

CVictorianSpyTasks* CQuenbysVictorian::FindStreetTasks(const CRoomsManager* rooms) {
  if (!rooms || !rooms->HasRoom(CVictorianSpyTasks::kStreetRoom))
    return nullptr;
  const auto* street = dynamic_cast<const CQuenbysVictorian*>(rooms->GetRoom(CVictorianSpyTasks::kStreetRoom));
  return street ? street->GetSpyTasks() : nullptr;
}

void CQuenbysVictorian::Reset() {
  CRoomBase::Reset();
  m_HideGroupsOnLeave = true;
  m_SpyTasks = std::make_unique<CVictorianSpyTasks>(this, GetRoomsManager(), GetRoomIni(), false);
}

void CQuenbysVictorian::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  if (GetPersonage() && m_SpyTasks) {
    m_SpyTasks->SetPersonage(GetPersonage());
    // The personage has to be in the tracker before the list is built, and the hint lists are
    // refreshed afterwards so that they follow the finished list.
    m_SpyTasks->BuildTaskList();
    UpdateHintLists();
  }
  const CSpyItemManager& items = GetItemManager();
  if (items.HasItem(CVictorianSpyTasks::kSignalItem) && !items.GetItem(CVictorianSpyTasks::kSignalItem)->IsVisible())
    SetTrackedGroupsVisible(true);
  // Puts the default back, so an exit by the steps spares the groups for that one departure only.
  m_HideGroupsOnLeave = true;
}

void CQuenbysVictorian::Leave() {
  if (m_HideGroupsOnLeave)
    SetTrackedGroupsVisible(false);
  CRoomBase::Leave();
}

std::int32_t CQuenbysVictorian::Update(float dt, bool passive) {
  if (!passive && m_SpyTasks)
    m_SpyTasks->Update(dt);
  return CRoomBase::Update(dt, passive);
}

bool CQuenbysVictorian::HasHints() {
  return m_SpyTasks && m_SpyTasks->HasOpenItemIn(GetName()) && m_HintedItems.empty();
}

bool CQuenbysVictorian::ClickAtFocusedItem() {
  // Decided before the base handles the click, so the flag is already right if that click makes
  // the player leave. A click on another item turns hiding back on; a click on no item keeps the
  // last decision.
  if (const CSpyItem* item = GetItemUnderCursor())
    m_HideGroupsOnLeave = item->GetName().find(kStepsMark) == std::string::npos;
  return CRoomBase::ClickAtFocusedItem();
}

void CQuenbysVictorian::SetTrackedGroupsVisible(bool visible) {
  CPersonage* personage = GetPersonage();
  if (!personage || !m_SpyTasks)
    return;
  for (CFindItemsGroup& group : personage->GetInvestigationInfo().tasks)
    if (m_SpyTasks->HasGroup(group.GetName()))
      group.visible = visible;
}

void CQuenbysVictorian::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeBool(m_HideGroupsOnLeave);
  if (m_SpyTasks) {
    m_SpyTasks->SaveSelf(payload);
  } else {
    // A room never reset has no tracker: the record of a fresh one.
    CVictorianSpyTasks(this, GetRoomsManager(), GetRoomIni(), false).SaveSelf(payload);
  }
}

void CQuenbysVictorian::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // Held in a local until the whole record has been read; the members change only after the last
  // failure test.
  const bool hideGroupsOnLeave = payload.readBool();
  // The record goes into a tracker of its own first, so a cut one leaves the room's as it was.
  auto tracker = std::make_unique<CVictorianSpyTasks>(this, GetRoomsManager(), GetRoomIni(), false);
  tracker->LoadSelf(payload);
  if (payload.failed())
    return;
  // The new tracker was built without a personage, so the pointer is carried over while the old
  // tracker still exists; the move below destroys it.
  if (m_SpyTasks)
    tracker->SetPersonage(m_SpyTasks->GetPersonage());
  m_HideGroupsOnLeave = hideGroupsOnLeave;
  m_SpyTasks = std::move(tracker);
}

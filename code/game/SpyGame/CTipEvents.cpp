#include "game/SpyGame/CTipEvents.h"

#include "game/Profile.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Dialogs/GamePanelControls.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <algorithm>
#include <iterator>

namespace {

// The rooms where the UV lamp's tip waits, and the items it needs there.
constexpr const char* kUvLampRooms[] = {"DeadWomenExam", "CrimeScene", "DeadWomenExam2"};
constexpr const char* kUvLamp = "FLASH";
constexpr const char* kUvLampTrigger = "SHOW_TIPS";
constexpr const char* kUvLampFirst = "SHOW_TIPS_FIRST";
// The uv_lighter balloon points this far right of and below the lamp in the inventory.
constexpr float kUvLampOffsetX = 35.f;
constexpr float kUvLampOffsetY = 20.f;

constexpr const char* kMapPuzzleRoom = "PoliceStationNight";
constexpr const char* kMapPuzzleItem = "#N_MAPPUZZLE";
constexpr const char* kMapPuzzleTrigger = "SHOWTIPMAPPUZZLE";

// The rooms where the hints are off by nature: pressing the disabled Hints explains why.
constexpr const char* kRoomsWithoutHints[] = {"EvidenceBox", "InvCards", "GlobalMap"};

// A tip shown at its own X and Y, with its own text.
constexpr std::int32_t kTipsOwnPlace = -1;

CSpyItem* VisibleItem(CRoomBase& room, const char* name) {
  CSpyItem* item = room.GetItemManager().FindItem(name);
  return item && item->IsVisible() ? item : nullptr;
}

bool IsOneOf(const std::string& name, const auto& names) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

} // namespace

CTipEvents::CTipEvents() : SaveLoadEntity(kSaveKey) {}

void CTipEvents::Attach(CSpyGameDialogs* dialogs, CInvestigation* investigation) {
  m_Dialogs = dialogs;
  m_Investigation = investigation;
  m_Attached = true;
  m_LastBalloon = kToolTip;
}

void CTipEvents::Clear() { m_HelpShown.fill(0); }

bool CTipEvents::TryToolTip(const char* name) {
  if (!m_Dialogs || !m_Dialogs->GetTipManager().TryShowTip(name, kTipsOwnPlace, kTipsOwnPlace, std::u16string()))
    return false;
  m_LastBalloon = kToolTip;
  return true;
}

bool CTipEvents::CheckTips(float) {
  if (!m_Attached || !m_Investigation || !currentProfile().showTips)
    return false;
  CRoomBase* room = m_Investigation->GetCurrentRoom();
  const std::string className = room ? room->GetClassName() : std::string();
  CPersonagesManager* personages = m_Investigation->GetPersonagesManager();
  CPersonage* personage = personages ? personages->GetCurrentPersonage() : nullptr;
  const std::string personageName = personage ? personage->GetName() : std::string();

  for (std::size_t index = 0; index < m_HelpShown.size(); ++index) {
    if (m_HelpShown[index] || personageName != CDialogHelpPers::kPersonages[index])
      continue;
    GamePanelControls::SetVisible("BlockWidget", true);
    if (m_Dialogs)
      m_Dialogs->GetDialogHelpPers().ShowForPersonage(personageName);
    m_HelpShown[index] = 1;
    m_LastBalloon = kToolTip;
    return true;
  }
  if (className == "InvCards" && TryToolTip("inv_cards"))
    return true;
  if (room && room->HasHints() && (TryToolTip("notepad") || TryToolTip("use_hints")))
    return true;
  if (room && ((personage && CheckUvLampTip(*room, *personage)) || CheckMapPuzzleTip(*room)))
    return true;
  if (!m_Dialogs || m_Dialogs->GetGamePanel().GetState() != CDialogSpyGamePanel::kResultHintDisabled)
    return false;
  if (room && room->GetPropertys()->Get(CRoomPropertys::kSolveAllowed) && TryToolTip("click_disabled_hints"))
    return true;
  return IsOneOf(className, kRoomsWithoutHints) && TryToolTip("click_hints_on_map");
}

bool CTipEvents::CheckUvLampTip(CRoomBase& room, const CPersonage& personage) {
  if (!IsOneOf(room.GetName(), kUvLampRooms))
    return false;
  const std::vector<CSpyItem*>& carried = personage.GetInventory().GetItems();
  const auto lamp = std::find_if(carried.begin(), carried.end(),
                                 [](const CSpyItem* item) { return item && item->GetName() == kUvLamp; });
  CSpyItem* trigger = VisibleItem(room, kUvLampTrigger);
  if (lamp == carried.end() || !trigger)
    return false;
  trigger->SetVisible(false);
  CSpyItemManager& items = room.GetItemManager();
  if (items.HasItem(kUvLampFirst) && !items.GetItem(kUvLampFirst)->IsVisible())
    items.GetItem(kUvLampFirst)->SetVisible(true);
  const aVector2 at = (*lamp)->GetPosition();
  if (!m_Dialogs ||
      !m_Dialogs->GetTipManager2().TryShowTip("uv_lighter", a_truncTo<std::int32_t>(at.x + kUvLampOffsetX),
                                              a_truncTo<std::int32_t>(at.y + kUvLampOffsetY), std::u16string()))
    return false;
  m_LastBalloon = kBalloon2;
  return true;
}

bool CTipEvents::CheckMapPuzzleTip(CRoomBase& room) {
  if (room.GetName() != kMapPuzzleRoom)
    return false;
  CSpyItem* puzzle = VisibleItem(room, kMapPuzzleItem);
  CSpyItem* trigger = VisibleItem(room, kMapPuzzleTrigger);
  if (!puzzle || !trigger)
    return false;
  trigger->SetVisible(false);
  const aVector2 at = puzzle->GetPosition();
  if (!m_Dialogs || !m_Dialogs->GetTipManager2().TryShowTip(
                        "map_puzzle", a_truncTo<std::int32_t>(at.x + puzzle->GetScaledWidth() / 2),
                        a_truncTo<std::int32_t>(at.y + puzzle->GetScaledHeight() / 2), std::u16string()))
    return false;
  m_LastBalloon = kBalloon2;
  return true;
}

void CTipEvents::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  for (const std::uint8_t shown : m_HelpShown)
    payload.writeByte(shown);
  payload.writeByte(m_LastBalloon);
}

void CTipEvents::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  std::array<std::uint8_t, 4> helpShown{};
  for (std::uint8_t& shown : helpShown)
    shown = payload.readByte();
  const std::uint8_t lastBalloon = payload.readByte();
  if (payload.failed())
    return;
  m_HelpShown = helpShown;
  m_LastBalloon = lastBalloon;
}

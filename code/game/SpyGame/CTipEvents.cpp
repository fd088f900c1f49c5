/*
 * Picks at most one help element per CheckTips call and reports whether it did so. Help pages of
 * personages come first, then the rows of kRoomTips in table order: each row has a test of the
 * room and, where the tip needs a position of its own, a show method. A row whose tip is refused
 * lets the next one try. TipsOfRoom runs the same tests without showing anything. A successful
 * show records its balloon in m_LastBalloon, which is saved together with the help-shown bytes.
 * Attach must come before CheckTips, which otherwise returns false.
 */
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

constexpr const char* kCardsRoomClass = "InvCards";
// The rooms where the hints are off by nature: pressing the disabled Hints explains why.
constexpr const char* kRoomsWithoutHints[] = {"EvidenceBox", "InvCards", "GlobalMap"};

// A tip shown at its own X and Y, with its own text.
constexpr std::int32_t kTipsOwnPlace = -1;

// A missing item and a hidden one both give null, so hiding a trigger item is enough to withdraw
// the tip that waits for it.
CSpyItem* VisibleItem(CRoomBase& room, const char* name) {
  CSpyItem* item = room.GetItemManager().FindItem(name);
  return item && item->IsVisible() ? item : nullptr;
}

// The comparison is exact, letter case included. The list is taken by reference to keep its array
// type; as a plain pointer it would have no end for std::end to find.
bool IsOneOf(const std::string& name, const auto& names) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsCardsRoom(CRoomBase& room, const CTipEvents::Carries&) { return room.GetClassName() == kCardsRoomClass; }

bool OffersHints(CRoomBase& room, const CTipEvents::Carries&) { return room.HasHints(); }

bool WaitsForUvLamp(CRoomBase& room, const CTipEvents::Carries& carries) {
  return IsOneOf(room.GetName(), kUvLampRooms) && VisibleItem(room, kUvLampTrigger) && carries(kUvLamp);
}

bool WaitsForMapPuzzle(CRoomBase& room, const CTipEvents::Carries&) {
  return room.GetName() == kMapPuzzleRoom && VisibleItem(room, kMapPuzzleItem) && VisibleItem(room, kMapPuzzleTrigger);
}

bool AllowsSolve(CRoomBase& room, const CTipEvents::Carries&) {
  return room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed);
}

bool HasNoHints(CRoomBase& room, const CTipEvents::Carries&) { return IsOneOf(room.GetClassName(), kRoomsWithoutHints); }

// Gives the first carried item of that exact name, with null entries passed over. Without a
// personage nothing is carried, so the lamp's tip is not offered.
CSpyItem* CarriedItem(const CPersonage* personage, const std::string& name) {
  if (!personage)
    return nullptr;
  const std::vector<CSpyItem*>& carried = personage->GetInventory().GetItems();
  const auto found =
      std::find_if(carried.begin(), carried.end(), [&name](const CSpyItem* item) { return item && item->GetName() == name; });
  return found == carried.end() ? nullptr : *found;
}

} // namespace

// A tip bound to a room: offered by the room as it stands, or as the answer to a press of the
// disabled Hints; shown by the first manager at its own place unless it has a show of its own.
struct CTipEvents::RoomTip {
  const char* name;
  bool onDisabledHints;
  bool (*offered)(CRoomBase& room, const Carries& carries);
  bool (CTipEvents::*show)(CRoomBase& room, const CPersonage* personage);
};

// In the order they are tried.
const CTipEvents::RoomTip CTipEvents::kRoomTips[] = {
    {"inv_cards", false, IsCardsRoom, nullptr},
    {"notepad", false, OffersHints, nullptr},
    {"use_hints", false, OffersHints, nullptr},
    {"uv_lighter", false, WaitsForUvLamp, &CTipEvents::ShowUvLampTip},
    {"map_puzzle", false, WaitsForMapPuzzle, &CTipEvents::ShowMapPuzzleTip},
    {"click_disabled_hints", true, AllowsSolve, nullptr},
    {"click_hints_on_map", true, HasNoHints, nullptr},
};

CTipEvents::CTipEvents() : SaveLoadEntity(kSaveKey) {}

// The onDisabledHints flag is not looked at, so a room that passes AllowsSolve lists
// click_disabled_hints without any press. The show methods are not run, so trigger items stay as
// they are.
std::vector<std::string> CTipEvents::TipsOfRoom(CRoomBase& room, const Carries& carries) {
  std::vector<std::string> tips;
  for (const RoomTip& tip : kRoomTips)
    if (tip.offered(room, carries))
      tips.emplace_back(tip.name);
  return tips;
}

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
  // With tips off the help pages are held back too and their bytes stay 0, so a page still due can
  // appear once tips are on again.
  if (!m_Attached || !m_Investigation || !currentProfile().showTips)
    return false;
  CRoomBase* room = m_Investigation->GetCurrentRoom();
  CPersonagesManager* personages = m_Investigation->GetPersonagesManager();
  CPersonage* personage = personages ? personages->GetCurrentPersonage() : nullptr;
  const std::string personageName = personage ? personage->GetName() : std::string();

  // The index ties each byte of m_HelpShown to the same place in kPersonages. The bytes are saved
  // in this order, so reordering the names would give the marks of existing saves to other
  // personages.
  for (std::size_t index = 0; index < m_HelpShown.size(); ++index) {
    if (m_HelpShown[index] || personageName != CDialogHelpPers::kPersonages[index])
      continue;
    GamePanelControls::SetVisible("BlockWidget", true);
    if (m_Dialogs)
      m_Dialogs->GetDialogHelpPers().ShowForPersonage(personageName);
    // Without this mark the same page would be opened again on the next call and the room tips
    // below would not be reached.
    m_HelpShown[index] = 1;
    m_LastBalloon = kToolTip;
    return true;
  }
  if (!room)
    return false;
  const bool disabledHintsPressed =
      m_Dialogs && m_Dialogs->GetGamePanel().GetState() == CDialogSpyGamePanel::kResultHintDisabled;
  const Carries carries = [personage](const std::string& item) { return CarriedItem(personage, item) != nullptr; };
  for (const RoomTip& tip : kRoomTips) {
    if ((tip.onDisabledHints && !disabledHintsPressed) || !tip.offered(*room, carries))
      continue;
    // Only a tip that was really shown ends the search. The notepad and use_hints rows share one
    // test, so when notepad is refused, use_hints is tried in the same call.
    if (tip.show ? (this->*tip.show)(*room, personage) : TryToolTip(tip.name))
      return true;
  }
  return false;
}

bool CTipEvents::ShowUvLampTip(CRoomBase& room, const CPersonage* personage) {
  const CSpyItem* lamp = CarriedItem(personage, kUvLamp);
  CSpyItem* trigger = VisibleItem(room, kUvLampTrigger);
  if (!lamp || !trigger)
    return false;
  // Hiding the trigger makes WaitsForUvLamp fail from now on, so this tip gets a single try for as
  // long as the trigger stays hidden.
  trigger->SetVisible(false);
  CSpyItemManager& items = room.GetItemManager();
  if (items.HasItem(kUvLampFirst) && !items.GetItem(kUvLampFirst)->IsVisible())
    items.GetItem(kUvLampFirst)->SetVisible(true);
  // With the lamp at (100, 50) the balloon is asked for at (135, 70).
  const aVector2 at = lamp->GetPosition();
  if (!m_Dialogs ||
      !m_Dialogs->GetTipManager2().TryShowTip("uv_lighter", a_truncTo<std::int32_t>(at.x + kUvLampOffsetX),
                                              a_truncTo<std::int32_t>(at.y + kUvLampOffsetY), std::u16string()))
    return false;
  m_LastBalloon = kBalloon2;
  return true;
}

bool CTipEvents::ShowMapPuzzleTip(CRoomBase& room, const CPersonage*) {
  CSpyItem* puzzle = VisibleItem(room, kMapPuzzleItem);
  CSpyItem* trigger = VisibleItem(room, kMapPuzzleTrigger);
  if (!puzzle || !trigger)
    return false;
  trigger->SetVisible(false);
  // The balloon's point is half the scaled size in from the item's position: an item at (200, 100)
  // that measures 80 by 60 gives (240, 130).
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
  // Reading into locals first keeps the members untouched when the record ends early.
  std::array<std::uint8_t, 4> helpShown{};
  for (std::uint8_t& shown : helpShown)
    shown = payload.readByte();
  const std::uint8_t lastBalloon = payload.readByte();
  if (payload.failed())
    return;
  m_HelpShown = helpShown;
  m_LastBalloon = lastBalloon;
}

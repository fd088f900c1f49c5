/*
 * Turns a room's door items into travel targets by adding to the base room's binding and click
 * handling. BindPersonage recomputes which locations show from the current personage's UseTo data,
 * and the last visible item then selects the background. DisableLocationForCurrPersonage edits
 * that data alone, so its effect reaches the screen at the next binding. OnMouseClick lets the
 * base act on the focused item first, then uses the same item for the hover sound, fetched in
 * AfterLoadInit, and for the tooltip.
 */
#include "game/SpyGame/Rooms/CGlobalMap.h"

#include "game/CResManager.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Dialogs/GamePanelControls.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_log.h"
#include "util/aLocaleServer.h"

namespace {

// Initialising this constant runs the registration during static initialisation, so the room
// factory learns the class without an explicit call.
const bool kGlobalMapRegistered = CGlobalMap::RoomTypeRegistration();

// The UseTo that takes a location off the map and disables it.
constexpr const char* kUseToNone = "NONE";

// A location is a Door by class; a close-up spot (a ZoomRoom, a kind of door) is not one.
const CSpyItemDoor* AsLocation(const CSpyItem* item) {
  // The exact class-name match is what justifies the static_cast; a null item simply gives null.
  return item && item->GetClassName() == CSpyItemDoor::GetClassStaticName() ? static_cast<const CSpyItemDoor*>(item)
                                                                            : nullptr;
}

} // namespace

// The base Enter passes this flag to the personage's inventory, so clearing it here is enough to
// switch the inventory off on entry.
CGlobalMap::CGlobalMap() { m_Propertys.Set(CRoomPropertys::kInventoryShown, false); }

CGlobalMap::~CGlobalMap() = default;

CRoomBase* CGlobalMap::Create() { return new CGlobalMap(); }

bool CGlobalMap::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CGlobalMap>(); }

void CGlobalMap::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  CResManager* resources = aSingleton<CResManager>::getSingleton();
  // The base's own condition is repeated here because the base call moves the state on to
  // kInitialised; tested afterwards, it would no longer hold.
  if (m_State != kListsMade || !resources || !resources->IsLoaded())
    return;
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  aSoundManager& sounds = resources->GetSoundManager();
  // Existence is asked first, so a room without this sound gets null, which OnMouseClick takes as
  // silence.
  m_HoverSound = sounds.IsSoundExist(kHoverSound, GetName()) ? sounds.GetSound(kHoverSound, GetName()) : nullptr;
}

void CGlobalMap::Enter(CSpyItem* entryItem) {
  // Same test as in the base Enter, so the panel's buttons don't change when the base refuses the
  // entry.
  if (!IsActive() && m_State != kLeft)
    return;
  CRoomBase::Enter(entryItem);
  GamePanelControls::SetEnabled("Map", false);
  GamePanelControls::SetVisible("BackBtnPanel", false);
  m_Hover = false;
}

void CGlobalMap::Leave() {
  // Tested before the base call, which sets the state to kLeft; a second Leave therefore doesn't
  // touch the panel again.
  if (!IsActive())
    return;
  CRoomBase::Leave();
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->GetDialogHint().Hide();
  GamePanelControls::SetEnabled("Map", true);
}

void CGlobalMap::BindPersonage() {
  // Must run first: the base disables each door the personage can't use on itself, and the loop
  // below then replaces that flag for locations whose room exists.
  CRoomBase::BindPersonage();
  CPersonagesManager* personages = GetPersonagesManager();
  CPersonage* personage = personages ? personages->GetCurrentPersonage() : nullptr;
  const CRoomsManager* rooms = GetRoomsManager();
  const CSpyItem* lastVisible = nullptr;
  for (const auto& item : GetItemManager().GetItems()) {
    if (personage)
      personage->SetFocusedItem(item->GetName());
    if (const CSpyItemDoor* location = AsLocation(item.get())) {
      const ItemPath path = item->GetItemPath();
      const bool roomExists = rooms && rooms->HasRoom(location->GetUseRoom());
      // A location whose room is missing keeps the disabled flag from the base binding; the
      // visibility line hides it in either case.
      if (roomExists)
        item->SetDisabled(personage && personage->IsItemUseToNone(path));
      item->SetVisible(roomExists && personage && personage->IsItemUseToOneself(path));
    }
    // A background stays out of the choice, or the one shown last would keep itself.
    if (item->IsVisible() && item->GetUserData() != kBackgroundUserData)
      lastVisible = item.get();
  }
  // The last item wins even with an empty Group: visible items with Groups "NORTH" then "SOUTH"
  // give "SOUTH", while "NORTH" then an empty one gives the default background.
  const std::string group = lastVisible ? lastVisible->GetGroup() : std::string();
  ShowBackground(group.empty() ? kDefaultBackground : group);
}

void CGlobalMap::ShowBackground(const std::string& groupName) {
  const auto& items = GetItemManager().GetItems();
  for (const auto& item : items)
    if (item->GetUserData() == kBackgroundUserData)
      item->SetVisible(item->GetGroup() == groupName);
  // A second pass, so that shadows follow the final visibility of backgrounds and also of the
  // locations BindPersonage has just shown or hidden.
  for (const auto& item : items)
    item->SetShadowVisible(item->IsVisible());
}

void CGlobalMap::OnMouseClick(float dt) {
  CRoomBase::OnMouseClick(dt);
  const CSpyItem* location = AsLocation(m_FocusedItem);
  if (!location) {
    // Leaving the locations rearms the sound for the next one the mouse reaches.
    m_Hover = false;
    return;
  }
  // The flag tells being over some location, not which one: moving straight from one location to a
  // neighbour plays nothing new.
  if (!m_Hover && m_HoverSound)
    m_HoverSound->Play(false, false);
  m_Hover = true;
  CSpyGameDialogs* dialogs = GetDialogs();
  int mouseX = 0;
  int mouseY = 0;
  if (!dialogs || !GetMousePosition(mouseX, mouseY))
    return;
  const aLocaleServer* texts = aLocaleServer::getInstance();
  CDialogHint& hint = dialogs->GetDialogHint();
  // The text is looked up before showing, so a location without a text in the map room's section
  // gets no tooltip.
  if (hint.CanShowAt(mouseX, mouseY) && texts && texts->findText(location->GetName(), GetName()))
    hint.ShowAt(mouseX, mouseY, kTooltipWidth, location->GetName(), GetName());
}

CSpyItem* CGlobalMap::FindLocation(const std::string& roomName) {
  for (const auto& item : GetItemManager().GetItems())
    if (const CSpyItemDoor* location = AsLocation(item.get()); location && location->GetUseRoom() == roomName)
      return item.get();
  return nullptr;
}

void CGlobalMap::DisableLocationForCurrPersonage(const std::string& roomName, bool hideOnly) {
  if (!IsActive() && m_State != kLeft)
    return;
  const CSpyItem* location = FindLocation(roomName);
  if (!location) {
    a_log("CGlobalMap::DisableLocationForCurrPersonage(). Not exist location with name '%s'", roomName.c_str());
    return;
  }
  CPersonagesManager* personages = GetPersonagesManager();
  // Either value ends the UseTo ONESELF that BindPersonage needs to show the location; with no
  // current personage nothing is changed.
  if (CPersonage* personage = personages ? personages->GetCurrentPersonage() : nullptr)
    personage->ChangeItemInfo(location->GetItemPath(), "UseTo", hideOnly ? "" : kUseToNone);
}

/*
 * Tracks which cards have been opened by writing the investigation's name into the UserData of the
 * card's thumbnail. OpenNewCard sets that mark, ShowGroup shows just the marked items of a page,
 * and ResetForStart wipes the marks of an investigation that is continued. The new-card flag is
 * held both here, where it is saved, and in the game panel; OpenNewCard raises both and Enter
 * clears both.
 */
#include "game/SpyGame/Rooms/CInvCards.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Dialogs/GamePanelControls.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/a_image.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"

namespace {

const bool kInvCardsRegistered = CInvCards::RoomTypeRegistration();

// Where a card's big picture may lie, under each image folder of the room.
constexpr const char* kBigImagesFolder = "Images/BigImages/";
// The picture kinds a card may come in, in the order they are looked for.
constexpr const char* kBigImageExtensions[] = {"jng", "jpg", "png"};

} // namespace

CInvCards::CInvCards() { m_Propertys.Set(CRoomPropertys::kInventoryShown, false); }

CInvCards::~CInvCards() = default;

CRoomBase* CInvCards::Create() { return new CInvCards(); }

bool CInvCards::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CInvCards>(); }

void CInvCards::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  // These three bytes follow the base record, and LoadSelf must read them in the same order.
  payload.writeBool(m_NewCard);
  payload.writeBool(m_NotLeft);
  payload.writeBool(m_CardOpened);
}

void CInvCards::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  // Read into locals first, so a reader that has failed, whether in the base record or here,
  // leaves the three members unchanged.
  const bool newCard = payload.readBool();
  const bool notLeft = payload.readBool();
  const bool cardOpened = payload.readBool();
  if (payload.failed())
    return;
  m_NewCard = newCard;
  m_NotLeft = notLeft;
  m_CardOpened = cardOpened;
}

void CInvCards::Enter(CSpyItem* entryItem) {
  if (!IsActive() && m_State != kLeft)
    return;
  CRoomBase::Enter(entryItem);
  GamePanelControls::SetEnabled("Clues", false);
  GamePanelControls::SetVisible("BackBtnPanel", true);
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->GetGamePanel().m_NewCard = false;
  m_NewCard = false;
}

void CInvCards::Leave() {
  if (!IsActive())
    return;
  CRoomBase::Leave();
  GamePanelControls::SetEnabled("Clues", true);
  // Set by ResetForStart for a new game and dropped at the first exit, so it tells whether the
  // cards have been left since then.
  m_NotLeft = false;
}

void CInvCards::PutPickedItemToInventory() {
  // Unlike the base version, nothing goes to the inventory or the evidence box; returning to
  // kActive lets Update pass input to the room again.
  if (m_State == kPickWaits)
    m_State = kActive;
}

void CInvCards::OnMouseClick(float dt) {
  CSpyItem* item = m_FocusedItem;
  // No item, no press or a locked item is left to the base, which handles the miss sound and the
  // locked item's message.
  if (!item || !IsLeftButtonPressed() || item->IsLocked()) {
    CRoomBase::OnMouseClick(dt);
    return;
  }
  // Passing false for byClick makes PickItem skip the fade for a plain inventory item and go
  // straight to kPickWaits.
  if (item->IsInventoryItem() && PickItem(item, false))
    return;
  if (!item->ClickUse()) {
    CRoomBase::OnMouseClick(dt);
    return;
  }
  // An item "CLOSE_A" with UserData "PAGE1" calls ShowGroup("PAGE1", false) and hides that page;
  // without the prefix the same item shows it.
  ShowGroup(item->GetUserData(), !item->GetName().starts_with(kCloseItemPrefix));
  // The visible items have just changed, so door flags and hint lists are worked out again.
  BindPersonage();
}

void CInvCards::ResetForStart(bool continueGame, const std::string& investigationName) {
  if (m_State < kInitialised)
    return;
  m_NewCard = false;
  if (continueGame) {
    // Just the thumbnails marked with this investigation are closed; cards opened in other
    // investigations keep their mark.
    for (const auto& item : GetItemManager().GetItems())
      if (item->IsInventoryItem() && item->GetUserData() == investigationName)
        item->SetUserData(std::string());
    return;
  }
  Reset();
  m_NotLeft = true;
  m_CardOpened = false;
}

bool CInvCards::OpenNewCard(const std::string& cardName, const std::string& investigationName) {
  if (!IsActive() && m_State != kLeft)
    return false;
  CSpyItemManager& items = GetItemManager();
  // The item is looked up under the prefixed name: card "KNIFE" means thumbnail "ICO_KNIFE".
  const std::string thumbnailName = kThumbnailPrefix + cardName;
  if (!items.HasItem(thumbnailName)) {
    a_log("%s Not find thumbnail for card with name '%s'.", "CInvCards::OpenNewCard().", cardName.c_str());
    return false;
  }
  CSpyItem* thumbnail = items.GetItem(thumbnailName);
  // This mark is what makes ShowGroup reveal the thumbnail later if its page is closed now.
  thumbnail->SetUserData(investigationName);
  // The item manager logs a page without its open-page item.
  const CSpyItem* openPage = items.GetItem(thumbnail->GetGroup() + kOpenPageSuffix);
  if (openPage && openPage->IsVisible())
    thumbnail->SetVisible(true);
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->GetGamePanel().m_NewCard = true;
  m_NewCard = true;
  m_CardOpened = true;
  return true;
}

std::shared_ptr<aImage> CInvCards::GetBigImage(const std::string& cardName) const {
  if (!IsActive() && m_State != kLeft)
    return nullptr;
  // The size test is strict, so "ICO_KNIFE" becomes "KNIFE" while a bare "ICO_" is kept as it is
  // rather than becoming an empty name.
  const std::string card =
      cardName.size() > std::string(kThumbnailPrefix).size() && cardName.starts_with(kThumbnailPrefix)
          ? cardName.substr(std::string(kThumbnailPrefix).size())
          : cardName;
  const std::string folders[] = {GetDataFolder() + kBigImagesFolder, GetTextFolder() + kBigImagesFolder};
  // The extension is the outer loop, so a jng in the localized folder is chosen before a jpg in
  // the room's own folder.
  for (const char* extension : kBigImageExtensions)
    for (const std::string& folder : folders) {
      const std::string path = folder + card + "." + extension;
      if (file_exists(path))
        return std::make_shared<aImage>(path, A_FMT_A4R4G4B4, A_FMT_A8R8G8B8);
    }
  return nullptr;
}

void CInvCards::ShowGroup(const std::string& pageName, bool show) {
  if (pageName.empty())
    return;
  // With show set, an item of the page with empty UserData is actively hidden, which keeps
  // unopened cards out of sight.
  for (const auto& item : GetItemManager().GetItems())
    if (item->GetGroup() == pageName)
      item->SetVisible(show && !item->GetUserData().empty());
}

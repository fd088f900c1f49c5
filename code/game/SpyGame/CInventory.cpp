/*
 * Shows a personage's items as a row of slots that slides when scrolled. m_Items holds pointers to
 * items in order, and m_ScrollIndex and m_ScrollOffset say which item stands first and how far the
 * row is from rest. UpdateLayout turns these into item positions, the range to draw and the
 * panel's arrows, so changes to the list or the scroll end with a call to it. Render and
 * TakeItemAt rely on the positions it set.
 */
#include "game/SpyGame/CInventory.h"

#include "game/CResManager.h"
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gfx/aGraphServer.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

#include <algorithm>
#include <cmath>

void CInventory::Init(const std::string& personageName, CDialogSpyGamePanel* panel, CRoomsManager* roomsManager) {
  SetKey(kKeyPrefix + personageName);
  m_Panel = panel;
  m_RoomsManager = roomsManager;
  m_Area = panel ? panel->GetInventoryArea() : aRect();
  // An area narrower than 4 gives no slots instead of a negative number.
  const int inner = std::max(0, static_cast<int>(m_Area.width) - 4);
  m_VisibleSlots = inner / kSlotWidth;
  const int remainder = inner - kSlotWidth * m_VisibleSlots;
  // The width left over by whole slots is split between both sides. If a slot were 60 wide, an
  // area of 334 would give 330 inside, 5 slots and 30 over, so the first slot would start 15 past
  // the margin.
  m_FirstSlotX = m_Area.x + kMargin + static_cast<int>(remainder * 0.5f);
  // Cleared first, so without a resource manager both stay null and PlaySound does nothing.
  m_PutSound = m_TakeSound = nullptr;
  if (CResManager* resources = CResManager::getSingleton()) {
    m_PutSound = resources->GetSoundManager().GetSound("inventory_item_put", "");
    m_TakeSound = resources->GetSoundManager().GetSound("inventory_item_take", "");
  }
}

void CInventory::UpdateLayout() {
  const int count = ItemCount();
  // One empty slot at the right end is allowed, more are not. With 5 slots and 6 items, index 2
  // stays (2 + 5 - 1 = 6), while index 3 is pulled back to 1.
  if (m_ScrollIndex + m_VisibleSlots - 1 > count)
    m_ScrollIndex = std::max(0, count - m_VisibleSlots);
  m_FirstDrawn = m_ScrollIndex;
  float x = static_cast<float>(m_FirstSlotX) + m_ScrollOffset;
  if (m_ScrollOffset > 0.f && m_ScrollIndex != 0) {
    // The item sliding out on the left stays drawn until it has gone.
    m_FirstDrawn = m_ScrollIndex - 1;
    x -= kSlotWidth;
  }
  // While sliding, one item past the last slot is drawn too, as after a scroll to the left it is
  // still on its way out.
  m_EndDrawn = std::min(count, m_ScrollIndex + m_VisibleSlots + (m_ScrollOffset != 0.f ? 1 : 0));
  for (int index = m_FirstDrawn; index < m_EndDrawn; ++index, x += kSlotWidth) {
    CSpyItem* item = m_Items[static_cast<std::size_t>(index)];
    const int y = m_Area.y + (static_cast<int>(m_Area.height) - static_cast<int>(item->GetHeight())) / 2;
    item->SetPosition({x, static_cast<float>(y)}, false);
  }
  SetArrows(m_ScrollIndex != 0, m_ScrollIndex + m_VisibleSlots < count);
}

void CInventory::SetArrows(bool left, bool right) {
  if (m_Panel)
    m_Panel->SetInventoryArrows(left, right);
}

// A scroll moves the index at once and the offset by one slot the other way, so the items first
// stay where they were on the screen. The offset then shrinks to 0 and the row glides into place,
// taking kSlotWidth / kSlideSpeed seconds for a slot.
void CInventory::Update(float dt) {
  for (CSpyItem* item : m_Items)
    item->UpdateAnimation(dt);
  const std::int32_t result = m_Panel ? m_Panel->GetState() : CDialogBase::kNotCreated;
  if (result == CDialogSpyGamePanel::kResultScrollLeft && m_ScrollIndex > 0) {
    --m_ScrollIndex;
    m_ScrollOffset -= kSlotWidth;
    UpdateLayout();
  } else if (result == CDialogSpyGamePanel::kResultScrollRight && m_ScrollIndex + m_VisibleSlots < ItemCount()) {
    ++m_ScrollIndex;
    m_ScrollOffset += kSlotWidth;
    UpdateLayout();
  }
  if (m_ScrollOffset != 0.f) {
    const float step = kSlideSpeed * dt;
    // The max and min stop the slide exactly at 0, so a long frame cannot carry it past its rest.
    m_ScrollOffset = m_ScrollOffset > 0.f ? std::max(0.f, m_ScrollOffset - step) : std::min(0.f, m_ScrollOffset + step);
    UpdateLayout();
  }
}

void CInventory::Render() {
  aGraphServer* graphics = aGraphServer::getInstance();
  if (!graphics)
    return;
  const aRect saved = graphics->getClipRect();
  // Keeps the loop inside m_Items even if the list were shorter than at the last layout.
  const int end = std::min(m_EndDrawn, ItemCount());
  for (int index = std::max(0, m_FirstDrawn); index < end; ++index) {
    CSpyItem* item = m_Items[static_cast<std::size_t>(index)];
    const aRect cell(a_truncTo<std::int16_t>(item->GetPosition().x), m_Area.y, kIconWidth, m_Area.height);
    // Each icon is cut to its own cell and to the area, so one sliding in or out does not draw
    // over the panel beside it. The caller's clip is put back after the loop.
    graphics->setClipRect(m_Area.intersection(cell));
    item->RenderIcon();
  }
  graphics->setClipRect(saved);
}

// A null item or one already held is refused silently, so an item cannot stand in the list twice;
// only an item of the wrong sort is logged, under the operation's name.
bool CInventory::TakesItem(const CSpyItem* item, const char* operation) const {
  if (!item || std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end())
    return false;
  if (!item->IsInventoryItem()) {
    a_log("CInventory::%s(). Error, item '%s' is not quest!", operation, item->GetItemPath().ToString().c_str());
    return false;
  }
  return true;
}

void CInventory::AddItem(CSpyItem* item) {
  if (!TakesItem(item, "AddItem"))
    return;
  item->SetInInventory(true);
  m_Items.push_back(item);
  // Scrolls so that the new item takes the last slot: with 5 slots and 8 items the index becomes 3
  // and items 3 to 7 show.
  if (m_ScrollIndex + m_VisibleSlots < ItemCount())
    m_ScrollIndex = ItemCount() - m_VisibleSlots;
  m_ScrollOffset = 0.f;
  UpdateLayout();
}

// False means that nothing changed and the item is still the caller's to place. On success the
// item goes in before the one whose slot was hit.
bool CInventory::InsertItem(int x, int y, CSpyItem* item) {
  if (!IsPointInside(x, y) || !TakesItem(item, "InsertItem"))
    return false;
  item->SetInInventory(true);
  int slot = 0;
  if (x < m_Area.x + kMargin)
    slot = 0;
  else if (x > m_Area.right() - kMargin)
    slot = m_VisibleSlots;
  else
    slot = (x - m_Area.x - kMargin) / kSlotWidth;
  // Slots count from the first visible item: slot 2 at scroll index 3 is place 5, and the items
  // from there on move right. A place past the end appends.
  const int position = slot + m_ScrollIndex;
  if (position < ItemCount())
    m_Items.insert(m_Items.begin() + position, item);
  else
    m_Items.push_back(item);
  m_ScrollOffset = 0.f;
  UpdateLayout();
  PlaySound(m_PutSound);
  return true;
}

CSpyItem* CInventory::TakeItemAt(int x, int y) {
  if (!IsPointInside(x, y))
    return nullptr;
  // Only the items of the visible slots can be taken, not the extra one drawn during a slide.
  for (int index = m_ScrollIndex; index < m_ScrollIndex + m_VisibleSlots && index < ItemCount(); ++index) {
    CSpyItem* item = m_Items[static_cast<std::size_t>(index)];
    const aRect hit(a_truncTo<std::int16_t>(item->GetPosition().x), m_Area.y, item->GetWidth(), m_Area.height);
    if (!hit.contains(x, y))
      continue;
    // The erase shifts the later items down, so the loop must not go on after it; the method
    // returns at once.
    m_Items.erase(m_Items.begin() + index);
    UpdateLayout();
    PlaySound(m_TakeSound);
    return item;
  }
  return nullptr;
}

CSpyItem* CInventory::RemoveItem(const std::string& itemName) {
  const auto found =
      std::find_if(m_Items.begin(), m_Items.end(), [&](const CSpyItem* item) { return item->IsName(itemName); });
  if (found == m_Items.end())
    return nullptr;
  // The pointer is copied out first, as the erase makes the iterator invalid.
  CSpyItem* item = *found;
  m_Items.erase(found);
  UpdateLayout();
  return item;
}

CSpyItem* CInventory::FindItem(const std::string& itemName) const {
  const auto found =
      std::find_if(m_Items.begin(), m_Items.end(), [&](const CSpyItem* item) { return item->IsName(itemName); });
  return found == m_Items.end() ? nullptr : *found;
}

CSpyItem* CInventory::GetItemAt(int index) const {
  return index >= 0 && index < ItemCount() ? m_Items[static_cast<std::size_t>(index)] : nullptr;
}

// Only the pointers are dropped; the items themselves are not destroyed here.
void CInventory::Clear() {
  m_Items.clear();
  m_ScrollIndex = 0;
  m_ScrollOffset = 0.f;
  UpdateLayout();
}

void CInventory::SetEnabled(bool enabled) {
  if (m_Panel)
    m_Panel->m_InventoryEnabled = enabled;
  // Enabling works the arrows out again from the scroll position; disabling turns both off.
  if (enabled)
    UpdateLayout();
  else
    SetArrows(false, false);
}

bool CInventory::IsPointInside(int x, int y) const { return m_Area.contains(x, y); }

void CInventory::PlaySound(aSound* sound) const {
  if (sound)
    sound->Play(false, false);
}

// Items are saved by path, since pointers mean nothing in another run. The count goes in as well,
// so that loading can tell how many were not found. LoadSelf must read the fields in this same
// order.
void CInventory::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  std::vector<std::string> paths;
  paths.reserve(m_Items.size());
  for (const CSpyItem* item : m_Items)
    paths.push_back(item->GetItemPath().ToString());
  payload.writeInt32(ItemCount());
  WriteStringList(payload, paths);
  payload.writeInt32(m_ScrollIndex);
  payload.writeFloat(m_ScrollOffset);
}

void CInventory::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  const std::int32_t savedCount = payload.readInt32();
  std::vector<std::string> paths;
  ReadStringList(payload, paths);
  const std::int32_t scrollIndex = payload.readInt32();
  const float scrollOffset = payload.readFloat();
  // All fields are read before the list is touched, so a damaged record changes nothing.
  if (payload.failed()) {
    a_log("CInventory::LoadSelf(). Damaged record of '%s', the inventory keeps its items", GetKey().c_str());
    return;
  }
  m_Items.clear();
  for (const std::string& path : paths) {
    CSpyItem* item = m_RoomsManager ? m_RoomsManager->GetItemByPath(path) : nullptr;
    if (item && std::find(m_Items.begin(), m_Items.end(), item) == m_Items.end())
      m_Items.push_back(item);
  }
  // With 5 saved and one path that no longer leads to an item, 4 are held and 1 is reported. A
  // path met twice is also held once.
  if (savedCount > ItemCount())
    a_log("CInventory::LoadSelf(). Not found %u saved item(s)!", static_cast<unsigned>(savedCount - ItemCount()));
  // A slide never starts more than one slot away from rest.
  const bool restful = scrollIndex >= 0 && scrollIndex < ItemCount() && std::isfinite(scrollOffset) &&
                       std::fabs(scrollOffset) <= static_cast<float>(kSlotWidth);
  // Index and offset are taken or dropped together: a saved index of 4 with only 4 items found is
  // out of range, so both become 0.
  m_ScrollIndex = restful ? scrollIndex : 0;
  m_ScrollOffset = restful ? scrollOffset : 0.f;
  UpdateLayout();
}

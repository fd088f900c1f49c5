/*
 * Turns a room's task groups into a picture list laid over slot items. Init builds a map from
 * group key to entry out of the personage's live task list, or Load refills it from a saved
 * record; Update then finds each group's entry by the same key and copies progress into it, and
 * Render only reads the result. The entry's group index ties it to its slot, so map order has no
 * effect on placement. SetLinks must come before either, and until one of them enables the list,
 * Update, Click and Render do nothing.
 */
#include "game/SpyGame/Rooms/Puzzles/CISpySubList.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CFindItemsGroup.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "gfx/aImageManager.h"
#include "gfx/a_font.h"
#include "gfx/a_image.h"
#include "kernel/aInputServer.h"
#include "kernel/a_log.h"
#include "kernel/a_types.h"

#include <limits>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGrey = 0xFF808080;
// The count sits this far above the slot's bottom edge, centred on that point.
constexpr float kCountRise = 10.f;
constexpr std::uint32_t kCountFlags = aFont::ALIGN_CENTER | aFont::ALIGN_MIDDLE | aFont::SNAP_TO_PIXELS;
// The least bytes of a saved item reference (two NULs) and of a saved entry.
constexpr std::size_t kItemRefBytes = 2;
// In record order: the lone NUL of an empty key, remaining, found, group index, 10 bytes in all.
constexpr std::size_t kSubListEntryBytes = 1 + 4 + 1 + 4;

} // namespace

// The pointers are kept, not copied from: the personage is read again on every enabled Update, so
// it must outlive the list's use.
void CISpySubList::SetLinks(CSpyItemManager* items, CPersonage* personage, CResManager* resources) {
  m_Items = items;
  m_Personage = personage;
  m_Resources = resources;
}

std::string CISpySubList::GroupKey(const CFindItemsGroup& group, std::uint16_t* count) {
  if (count)
    *count = group.name.empty() ? 1 : a_truncTo<std::uint16_t>(static_cast<double>(group.items.size()));
  return group.GetName();
}

// Looked up afresh on each call and never stored, so a changed or replaced room record cannot
// leave a stale pointer here.
const std::vector<CFindItemsGroup>* CISpySubList::TaskGroups() const {
  if (!m_Personage)
    return nullptr;
  const auto& infos = m_Personage->GetRoomInfos();
  const auto found = infos.find(m_RoomName);
  return found == infos.end() ? nullptr : &found->second.tasks;
}

// Asks HasImage first because GetImage logs a miss; a caller that passes false can probe for
// optional pictures quietly.
aImage* CISpySubList::RoomImage(const std::string& name, bool logMissing) const {
  if (!m_Resources)
    return nullptr;
  aImageManager& images = m_Resources->GetImageManager();
  if (images.HasImage(name, m_RoomName))
    return images.GetImage(name, m_RoomName);
  if (logMissing)
    images.GetImage(name, m_RoomName); // the image manager's miss line
  return nullptr;
}

// The two miss flags are never cleared, not even by Init or Load. A missed overlay is still looked
// for each time, only silently, while a missed font is not asked for again by this list.
void CISpySubList::TakeOverlayAndFont() {
  m_FoundImage = RoomImage(kFoundImage, !m_FoundImageMissLogged);
  m_FoundImageMissLogged = m_FoundImageMissLogged || !m_FoundImage;
  // Looked up by the GUI only while it has not been missed: the GUI logs every miss.
  m_Font = m_FontMissLogged ? nullptr : GetGuiFont(kFont);
  m_FontMissLogged = m_FontMissLogged || !m_Font;
}

bool CISpySubList::Init(const std::string& roomName) {
  if (!m_Items || !m_Items->HasItem(kPanelItem))
    return false;
  // Set before the entries are built, since TaskGroups and RoomImage both look things up by this
  // name.
  m_RoomName = roomName;
  m_SpyPanel = m_Items->GetItem(kPanelItem);
  m_SpyPanel->SetVisible(true);
  m_ArrowRight = m_Items->FindItem(kArrowRight);
  m_ArrowLeft = m_Items->FindItem(kArrowLeft);
  for (CSpyItem* arrow : {m_ArrowRight, m_ArrowLeft})
    if (arrow)
      arrow->SetVisible(false);

  m_Slots.clear();
  // Stops at the first gap: with SPYOBJ_1, SPYOBJ_2 and SPYOBJ_4 the list has two slots.
  for (int n = 1; m_Items->HasItem(kSlotPrefix + std::to_string(n)); ++n)
    m_Slots.push_back(m_Items->GetItem(kSlotPrefix + std::to_string(n)));
  m_SlotCount = static_cast<std::int32_t>(m_Slots.size());

  m_Entries.clear();
  if (const std::vector<CFindItemsGroup>* groups = TaskGroups()) {
    for (std::size_t i = 0; i < groups->size(); ++i) {
      std::uint16_t count = 0;
      const std::string key = GroupKey((*groups)[i], &count);
      if (key.empty())
        continue;
      // The index is the group's place in the whole task list, skipped groups included. If the
      // second of three groups has no picture, the others still go to slots 1 and 3 and slot 2
      // stays bare.
      if (aImage* image = RoomImage(kImagePrefix + key, false))
        m_Entries[key] = Entry{image, count, false, static_cast<std::int32_t>(i)};
    }
  }
  TakeOverlayAndFont();
  m_PressedArrow = nullptr;
  m_Pressed = false;
  m_Enabled = true;
  return true;
}

void CISpySubList::Update(CSpyItem* /*focusedItem*/, float /*dt*/) {
  if (!m_Enabled)
    return;
  const int button = GetMouseButtonState(0);
  // Neither pressed nor held means the button is up, so the arrow kept by Click is let go here.
  if (button != A_KEY_PRESSED && button != A_KEY_HELD && m_Pressed && m_PressedArrow) {
    m_PressedArrow->SetColor(kWhite, false);
    m_PressedArrow = nullptr;
    m_Pressed = false;
  }
  const std::vector<CFindItemsGroup>* groups = TaskGroups();
  if (!groups)
    return;
  for (const CFindItemsGroup& group : *groups) {
    const auto found = m_Entries.find(GroupKey(group));
    // Found is final: a completed entry is passed over even if its group's open count rises again.
    if (found == m_Entries.end() || found->second.found)
      continue;
    Entry& entry = found->second;
    const auto open = a_truncTo<std::uint16_t>(group.openCount);
    // A named group shows its open count as it falls. An unnamed one stands for a single thing, so
    // it keeps its starting 1 while anything is open and drops straight to 0.
    if (!group.name.empty())
      entry.remaining = open;
    else if (open == 0)
      entry.remaining = 0;
    entry.found = entry.remaining == 0 && open == 0;
  }
}

bool CISpySubList::Click(CSpyItem* item) {
  if (!m_Enabled)
    return false;
  if (item && (item == m_ArrowLeft || item == m_ArrowRight)) {
    m_Pressed = true;
    m_PressedArrow = item;
  }
  // Not limited to clicks on an arrow: until Update sees the release, a click on any other item,
  // or on none, is claimed too.
  if (!m_Pressed || !m_PressedArrow)
    return false;
  m_PressedArrow->SetColor(kGrey, false);
  return true;
}

void CISpySubList::Render() {
  if (!m_Enabled)
    return;
  // The slot count is checked as well as the vector's size because Load takes both from the
  // record, where they may disagree.
  for (const auto& [key, entry] : m_Entries) {
    // A loaded record may name a slot the room no longer has.
    if (entry.groupIndex < 0 || entry.groupIndex >= m_SlotCount ||
        static_cast<std::size_t>(entry.groupIndex) >= m_Slots.size())
      continue;
    const CSpyItem* slot = m_Slots[static_cast<std::size_t>(entry.groupIndex)];
    if (!slot || !entry.image)
      continue;
    const aVector2 at = slot->GetPosition();
    if (entry.found) {
      // The overlay is drawn second so that it lies on top of the greyed picture.
      entry.image->drawAtF(at.x, at.y, kGrey);
      if (m_FoundImage)
        m_FoundImage->drawAtF(at.x, at.y, kWhite);
      continue;
    }
    entry.image->drawAtF(at.x, at.y, kWhite);
    if (m_Font) {
      m_Font->setColor(kWhite);
      // For a slot at (100, 50) measuring 80 by 60 when scaled, the text is centred on (140, 100).
      m_Font->drawText(at.x + slot->GetScaledWidth() * 0.5f, at.y + slot->GetScaledHeight() - kCountRise,
                       "(" + std::to_string(entry.remaining) + ")", kCountFlags);
    }
  }
}

// The order and widths here are the record's format, and Load must read them back in step.
// Pictures are left out, as they are found again from the key.
void CISpySubList::Save(SaveWriter& out) const {
  CRoomBase::SaveItemList(out, m_Slots);
  out.writeInt32(static_cast<std::int32_t>(m_Entries.size()));
  for (const auto& [key, entry] : m_Entries) {
    out.writeString(key);
    out.writeInt32(entry.remaining);
    out.writeBool(entry.found);
    out.writeInt32(entry.groupIndex);
  }
  for (const CSpyItem* item : {m_SpyPanel, m_ArrowRight, m_ArrowLeft, m_PressedArrow})
    CRoomBase::SaveItemRef(out, item);
  out.writeBool(m_Pressed);
  out.writeInt32(m_SlotCount);
  out.writeBool(m_Enabled);
}

// Everything is read into locals first, and members change only after the last read has succeeded,
// so a failure at any point leaves the current list whole.
void CISpySubList::Load(SaveReader& in, const CRoomBase& room) {
  std::vector<CSpyItem*> slots;
  const std::int32_t slotCount = in.readCount(kItemRefBytes);
  for (std::int32_t i = 0; i < slotCount && !in.failed(); ++i)
    slots.push_back(room.LoadItemRef(in)); // kept in place when unresolved: slot n stays slot n
  const std::string roomName = room.GetName();
  std::map<std::string, Entry> entries;
  const std::int32_t entryCount = in.readCount(kSubListEntryBytes);
  for (std::int32_t i = 0; i < entryCount && !in.failed(); ++i) {
    const std::string key = in.readString();
    const std::uint32_t remaining = in.readUInt32();
    const bool found = in.readBool();
    const std::int32_t groupIndex = in.readInt32();
    // Checked before the narrowing cast, which would turn 70000 into 4464. A negative saved value
    // reads as a huge unsigned one and fails as well.
    if (remaining > std::numeric_limits<std::uint16_t>::max())
      in.fail();
    entries[key] = Entry{nullptr, static_cast<std::uint16_t>(remaining), found, groupIndex};
  }
  CSpyItem* refs[4] = {};
  for (CSpyItem*& ref : refs)
    ref = room.LoadItemRef(in);
  const bool pressed = in.readBool();
  const std::int32_t savedSlotCount = in.readInt32();
  const bool enabled = in.readBool();
  if (in.failed())
    return;

  m_RoomName = roomName;
  m_Slots = std::move(slots);
  m_Entries = std::move(entries);
  // Needs m_RoomName already replaced. Unlike in Init, an entry whose picture is missing stays in
  // the map: Update still tracks it and Render passes over it.
  for (auto& [key, entry] : m_Entries)
    entry.image = RoomImage(kImagePrefix + key, false);
  m_SpyPanel = refs[0];
  m_ArrowRight = refs[1];
  m_ArrowLeft = refs[2];
  m_PressedArrow = refs[3];
  m_Pressed = pressed;
  m_SlotCount = savedSlotCount;
  m_Enabled = enabled;
  TakeOverlayAndFont();
}

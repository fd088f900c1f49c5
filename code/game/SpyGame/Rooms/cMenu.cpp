/*
 * Turns the item under the cursor and the state of the left mouse button into sounds, a pressed
 * picture and a callback for a list of buttons. The owner fills the list with AddItem, shows it
 * with SetVisible and then passes the cursor's item to HandleMouse; m_Hovered carries that item
 * over to the next call, so arriving on a button can be told from staying on it. AddItem,
 * ReplaceItem and Load keep null out of entry.item, and the other methods use it unchecked because
 * of that.
 */
#include "game/SpyGame/Rooms/cMenu.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"

namespace {

constexpr int kMenuLeftButton = 0;

void Show(CSpyItem* item, bool visible) {
  if (item)
    item->SetVisible(visible);
}

void Draw(CSpyItem* item, float alpha) {
  if (!item || !item->IsVisible())
    return;
  item->SetAlpha(alpha, false);
  item->Render();
}

} // namespace

cMenu::Entry* cMenu::FindEntry(const CSpyItem* item) {
  if (!item)
    return nullptr;
  for (Entry& entry : m_Entries) {
    if (entry.item == item)
      return &entry;
  }
  return nullptr;
}

void cMenu::AddItem(CSpyItem* item, GUI::SubscriberPtr onClick, CSpyItem* pressedItem, aSound* clickSound,
                    aSound* hoverSound) {
  if (!item)
    return;
  item->SetHighlightOnHover(true);
  m_Entries.push_back(Entry{item, pressedItem, std::move(onClick), clickSound, hoverSound});
}

void cMenu::RemoveItem(const CSpyItem* item) {
  for (auto it = m_Entries.begin(); item && it != m_Entries.end(); ++it) {
    if (it->item == item) {
      it->item->SetHighlightOnHover(false);
      m_Entries.erase(it);
      // Erasing invalidates the iterator, so the loop has to end here.
      return;
    }
  }
}

void cMenu::ReplaceItem(const CSpyItem* oldItem, CSpyItem* item, CSpyItem* pressedItem) {
  if (!item)
    return;
  // Null selects the first button here, while FindEntry answers null with no entry, so the two
  // cases are split before the lookup.
  Entry* entry = oldItem ? FindEntry(oldItem) : (m_Entries.empty() ? nullptr : &m_Entries.front());
  if (!entry)
    return;
  entry->item = item;
  entry->pressedItem = pressedItem;
}

void cMenu::EnableItem(const CSpyItem* item, bool enabled) {
  if (Entry* entry = FindEntry(item)) {
    entry->item->SetHighlightOnHover(enabled);
    entry->item->SetDisabled(!enabled);
  }
}

void cMenu::Clear() {
  // The highlight goes off while the pointers are still held; after the clear the menu can no
  // longer reach these items.
  for (Entry& entry : m_Entries)
    entry.item->SetHighlightOnHover(false);
  m_Entries.clear();
}

void cMenu::Reset() {
  m_Hovered = nullptr;
  m_Visible = false;
  for (Entry& entry : m_Entries) {
    entry.item->SetDisabled(false);
    entry.item->SetHighlightOnHover(true);
  }
}

void cMenu::SetVisible(bool visible) {
  m_Visible = visible;
  Show(m_Background, visible);
  for (Entry& entry : m_Entries) {
    entry.item->SetVisible(visible);
    if (entry.pressedItem && entry.pressedItem->IsVisible())
      entry.pressedItem->SetVisible(visible);
  }
  for (CSpyItem* item : m_ExtraItems)
    Show(item, visible);
}

void cMenu::HandleMouse(CSpyItem* itemUnderCursor) {
  if (!m_Visible)
    return;
  const int button = GetMouseButtonState(kMenuLeftButton);
  GUI::SubscriberPtr click;
  for (Entry& entry : m_Entries) {
    if (itemUnderCursor && entry.item == itemUnderCursor) {
      // A locked button ends the pass without sound or click, but m_Hovered is still updated
      // below.
      if (entry.item->IsLocked())
        break;
      // m_Hovered still holds the previous call's item here, so resting on the button does not
      // repeat the sound.
      if (entry.hoverSound && itemUnderCursor != m_Hovered)
        entry.hoverSound->Play(false, false);
      if (button == A_KEY_PRESSED) {
        if (entry.pressedItem) {
          // From here on the picture stands in the button's place, which is why the release test
          // below compares the cursor's item with the picture and not with the button.
          entry.item->SetVisible(false);
          entry.pressedItem->SetVisible(true);
        }
        if (entry.clickSound && !entry.clickSound->IsPlaying())
          entry.clickSound->Play(false, false);
        // Copied out of the entry, because the entry may be gone while the callback runs.
        click = entry.onClick;
      }
      break;
    }
    if (!entry.pressedItem || !entry.pressedItem->IsVisible())
      continue;
    const bool down = button == A_KEY_PRESSED || button == A_KEY_HELD;
    // Holding the mouse button over the picture changes nothing. Sliding off it swaps the button
    // back at once, and a release does so wherever the cursor is; the click was already sent on
    // the press.
    if (button == A_KEY_RELEASED || (down && itemUnderCursor != entry.pressedItem)) {
      entry.item->SetVisible(true);
      entry.pressedItem->SetVisible(false);
    }
  }
  m_Hovered = itemUnderCursor;
  // Last of all: the owner's callback may rebuild or clear the menu.
  if (click) {
    GUI::EventArgs args;
    click->call(args);
  }
}

void cMenu::UpdateItems(float dt) {
  for (CSpyItem* item : m_ExtraItems) {
    if (item)
      item->Update(dt);
  }
}

void cMenu::Render(float alpha) {
  Draw(m_Background, alpha);
  for (CSpyItem* item : m_ExtraItems)
    Draw(item, alpha);
  for (Entry& entry : m_Entries) {
    Draw(entry.item, alpha);
    Draw(entry.pressedItem, alpha);
  }
}

void cMenu::Save(SaveWriter& out, const CRoomBase*) const {
  out.writeBool(m_Visible);
  CRoomBase::SaveItemRef(out, m_Background);
  CRoomBase::SaveItemRef(out, m_Hovered);
  CRoomBase::SaveItemList(out, m_ExtraItems);
  for (const Entry& entry : m_Entries) {
    CRoomBase::SaveItemRef(out, entry.item);
    CRoomBase::SaveItemRef(out, entry.pressedItem);
  }
}

void cMenu::Load(SaveReader& in, const CItemRefLoader& loader) {
  const bool visible = in.readBool();
  CSpyItem* background = loader.LoadItemRef(in);
  CSpyItem* hovered = loader.LoadItemRef(in);
  std::vector<CSpyItem*> extraItems;
  loader.LoadItemList(in, extraItems);
  // Working on a copy carries the callbacks and sounds over, and leaves m_Entries alone if the
  // read fails.
  std::vector<Entry> entries = m_Entries;
  // One pair of references is read per existing button, so the owner must have built as many
  // buttons, in the same order, as when saving; otherwise the pairs land on the wrong buttons.
  for (Entry& entry : entries) {
    if (CSpyItem* item = loader.LoadItemRef(in))
      entry.item = item;
    // Unlike the button itself, the pressed picture may be null, so an unresolved reference leaves
    // the button without one.
    entry.pressedItem = loader.LoadItemRef(in);
  }
  if (in.failed())
    return;
  // The flag is set directly and not through SetVisible, so no item is shown or hidden here.
  m_Visible = visible;
  m_Background = background;
  m_Hovered = hovered;
  m_ExtraItems = std::move(extraItems);
  m_Entries = std::move(entries);
}

#pragma once
// A panel of clickable room items shown, hidden and drawn together: an optional background,
// the buttons (each with its click callback, an optional picture shown while it is held
// down, and its click and hover sounds) and further pictures. The menu does no hit test of
// its own: each frame its room hands it the item under the cursor, and the menu turns that
// into hover sounds, the pressed look and the click, which happens on the press. The hover
// look is the items' own highlight. A member of its room; it owns none of the items, sounds
// or callbacks and is saved inside the room's record.
#include "gui/EventSet.h"

#include <vector>

class CItemRefLoader;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aSound;

class cMenu {
public:
  struct Entry {
    CSpyItem* item = nullptr;        // the button, never null
    CSpyItem* pressedItem = nullptr; // shown in the button's place while it is held down
    GUI::SubscriberPtr onClick;
    aSound* clickSound = nullptr;
    aSound* hoverSound = nullptr;
  };

  cMenu() = default;
  virtual ~cMenu() = default;

  // byte visible, the background's and the hovered item's references, the extra items as an
  // item list, then per button its item's and its pressed item's references. No button
  // count: the buttons are the ones the owner builds before loading.
  virtual void Save(SaveWriter& out, const CRoomBase* room) const;
  // Reads the same into the buttons that exist; a button whose saved item no longer resolves
  // keeps its own, and extra items that no longer resolve are left out. A damaged record
  // fails the reader and changes nothing.
  virtual void Load(SaveReader& in, const CItemRefLoader& loader);

  // A new button at the end, its hover highlight on. A null item adds nothing.
  void AddItem(CSpyItem* item, GUI::SubscriberPtr onClick, CSpyItem* pressedItem, aSound* clickSound,
               aSound* hoverSound);
  // The first button of that item loses its highlight and goes.
  void RemoveItem(const CSpyItem* item);
  // The first button of oldItem (of all, when oldItem is null) shows the new item and pressed
  // item; its callback and sounds stay, no highlight changes. A null item replaces nothing.
  void ReplaceItem(const CSpyItem* oldItem, CSpyItem* item, CSpyItem* pressedItem);
  // The first button of that item: highlight on and not disabled, or the other way round.
  void EnableItem(const CSpyItem* item, bool enabled);
  // Every button loses its highlight and goes; the background and extra items stay.
  void Clear();
  // Nothing hovered and the flag not visible (no item is hidden), every button enabled.
  void Reset();
  // The flag, the background, the buttons and the extra items take it; a pressed picture is
  // only ever hidden here, so showing a menu never shows one.
  void SetVisible(bool visible);
  // While visible, with the item under the cursor (or null): the first button of that item
  // sounds its hover sound when the cursor comes to it, and on a press of the left button
  // shows its pressed picture, sounds its click and calls back; a locked or disabled button
  // does nothing. A shown pressed picture goes back to its button when the left button is
  // released, or when it is down away from the picture.
  void HandleMouse(CSpyItem* itemUnderCursor);
  // The extra items' updates.
  void UpdateItems(float dt);
  // The background, the extra items, then each button and its pressed picture, each only
  // when shown and at that alpha, whatever the visible flag says.
  void Render(float alpha);

  void SetBackground(CSpyItem* item) { m_Background = item; }
  CSpyItem* GetBackground() const { return m_Background; }
  // The owner fills this list directly.
  std::vector<CSpyItem*>& GetExtraItems() { return m_ExtraItems; }
  const std::vector<Entry>& GetEntries() const { return m_Entries; }
  bool IsVisible() const { return m_Visible; }
  CSpyItem* GetHoveredItem() const { return m_Hovered; }

private:
  Entry* FindEntry(const CSpyItem* item);

  CSpyItem* m_Background = nullptr;
  std::vector<Entry> m_Entries;
  std::vector<CSpyItem*> m_ExtraItems;
  bool m_Visible = false;
  CSpyItem* m_Hovered = nullptr;
};

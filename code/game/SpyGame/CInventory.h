#pragma once
// A personage's inventory: the quest items it carries, in display order, shown by the game
// panel in its "InventoryArea" strip as a row of 41-pixel slots that scrolls one slot at a
// time with a short slide. Items are borrowed: each stays owned by its room's item manager.
// Item names are compared exactly with the item's own name. Saved under "Inventory : " and
// the personage's name, as a child of its personage.
//
// Calling order: Init once the panel is created; each frame Update after the GUI update (it
// reads the panel's arrow results), Render from the panel's drawing. Main thread only.
#include "game/SaveLoadEntity.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <string>
#include <vector>

class CDialogSpyGamePanel;
class CRoomsManager;
class CSpyItem;
class aSound;

class CInventory : public SaveLoadEntity {
public:
  static constexpr const char* kKeyPrefix = "Inventory : ";
  static constexpr int kSlotWidth = 41;
  // The part of a slot an icon may draw into; the rest is the gap to the next slot.
  static constexpr int kIconWidth = 39;
  // The strip's inner margin: slots start this far in from its left edge (plus half the
  // width that no whole slot fills), and drops this close to an edge go to that end.
  static constexpr int kMargin = 3;
  // A slide eases back to rest at this many pixels a second.
  static constexpr float kSlideSpeed = 300.f;

  CInventory() = default;
  CInventory(const CInventory&) = delete;
  CInventory& operator=(const CInventory&) = delete;

  // The key, the strip's area from the panel's "InventoryArea" (empty, logged, without one),
  // the slots that fit in it and the put and take sounds. The panel and the rooms manager
  // are borrowed and must outlive the inventory's use; either may be null.
  void Init(const std::string& personageName, CDialogSpyGamePanel* panel, CRoomsManager* roomsManager);
  // The items' animations, the panel's arrow clicks and the slide.
  void Update(float dt);
  // Each placed item's icon, clipped to its cell of the strip; the clip is restored after.
  void Render();

  // A quest item joins the end of the row and the view jumps to it. Anything else is logged
  // and left out; an item held already, or none, changes nothing.
  void AddItem(CSpyItem* item);
  // Drops a quest item at the slot under the point (in front of the first visible item in
  // the strip's left margin, after the last visible slot in its right margin); false when
  // the point is outside the strip, or for an item that is not a quest item (logged), held
  // already or none.
  bool InsertItem(int x, int y, CSpyItem* item);
  // Takes out the visible item whose own width, over the strip's height, holds the point.
  CSpyItem* TakeItemAt(int x, int y);
  // Takes out the first item of that name without a sound; the item keeps its in-inventory
  // mark for the caller to change.
  CSpyItem* RemoveItem(const std::string& itemName);
  bool HasItem(const std::string& itemName) const { return FindItem(itemName) != nullptr; }
  CSpyItem* FindItem(const std::string& itemName) const;
  // Null for an index outside the row.
  CSpyItem* GetItemAt(int index) const;
  void Clear();
  // Whether the strip can be used in the current room: the panel covers it when it cannot,
  // and the arrows go.
  void SetEnabled(bool enabled);
  bool IsPointInside(int x, int y) const;
  // Places the items in view (and the one sliding out) and shows the arrows that can scroll.
  void UpdateLayout();
  const aRect& GetArea() const { return m_Area; }

  const std::vector<CSpyItem*>& GetItems() const { return m_Items; }
  int GetVisibleSlots() const { return m_VisibleSlots; }
  int GetFirstSlotX() const { return m_FirstSlotX; }
  int GetScrollIndex() const { return m_ScrollIndex; }
  float GetScrollOffset() const { return m_ScrollOffset; }
  // The items from the first drawn up to, not including, the end drawn are placed and drawn.
  int GetFirstDrawn() const { return m_FirstDrawn; }
  int GetEndDrawn() const { return m_EndDrawn; }

  // Item count, the items' paths as a string list, scroll index, scroll offset.
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // Items whose path no longer resolves are dropped (logged with their number); a scroll
  // position that the loaded row cannot show starts at rest at the front. A damaged record
  // fails the reader and leaves the inventory as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;

private:
  int ItemCount() const { return static_cast<int>(m_Items.size()); }
  bool TakesItem(const CSpyItem* item, const char* operation) const;
  void SetArrows(bool left, bool right);
  void PlaySound(aSound* sound) const;

  CDialogSpyGamePanel* m_Panel = nullptr;
  CRoomsManager* m_RoomsManager = nullptr;
  aRect m_Area;
  int m_VisibleSlots = 0;
  int m_FirstSlotX = 0;
  aSound* m_PutSound = nullptr; // owned by the sound manager
  aSound* m_TakeSound = nullptr;
  int m_FirstDrawn = 0;
  int m_EndDrawn = 0;
  std::vector<CSpyItem*> m_Items;
  int m_ScrollIndex = 0;
  float m_ScrollOffset = 0.f;
};

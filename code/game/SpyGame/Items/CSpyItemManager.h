#pragma once
// The items of one room together with the room's drawable objects. It builds the items from
// the room's items.ini and its investigation's items_ext.ini once the objects exist, deciding
// which objects become items of their own; keeps the creation order (the update and save
// order) apart from the draw order; finds items by exact name and by their two group keys;
// makes items at run time (empty items, clones); and saves and restores every item's state.
// It owns its items and its object manager. Main thread only.
//
// How the item files become items:
//   - every section of items.ini is an I-spy item unless items_ext.ini declares a section of
//     that name a quest item (IsQuestItem);
//   - items_ext.ini's keys override items.ini's; a section only items_ext.ini has shows the
//     object named like the section in lower case, when there is one;
//   - an object that no section names becomes an item named like the object in upper case;
//   - a section whose Object list names several objects becomes one item per object, named
//     like the object in upper case, all in the I-spy group named like the section;
//   - a section without Object is an item without object.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Items/Objects/CSpyObjManager.h"
#include "game/SpyGame/aObjFactory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CRoomsManager;
class aOptionsFile;

class CSpyItemManager : public aObjFactory<CSpyItem>, public SaveLoadEntity {
public:
  using ItemList = std::vector<CSpyItem*>;
  using GroupMap = std::map<std::string, ItemList>;

  static constexpr const char* kKeyPrefix = "SpyItemManager : ";

  CSpyItemManager();
  // Every item goes, then the objects.
  ~CSpyItemManager() override;
  CSpyItemManager(const CSpyItemManager&) = delete;
  CSpyItemManager& operator=(const CSpyItemManager&) = delete;

  // Builds the room's objects from its object files, then its items from itemsFolder +
  // "items.ini" and extFolder + "items_ext.ini" (a missing file counts as empty), and the
  // group maps. The draw order follows at the next ResetItems.
  void CreateItems(CRoomsManager* roomsManager, const std::string& roomName, const std::string& itemsFolder,
                   const std::string& extFolder, const std::string& objectsIniPath,
                   const std::string& layoutsListPath);
  // The list of items CreateItems builds from the merged item files and the room's objects,
  // one section per item in creation order (for the rooms' tools and tests).
  static void BuildItemList(const aOptionsFile& items, const aOptionsFile& itemsExt, CSpyObjManager& objects,
                            aOptionsFile& itemList);

  // Joins the item list and the name map under the item's name (not the draw order or the
  // groups). False (logged, with the origin when given: the file and line the item came
  // from) when the name is taken: the caller still owns the item.
  bool AddItem(std::unique_ptr<CSpyItem>& item, const std::string& origin = std::string());
  // Null and a log line when there is no such item.
  CSpyItem* GetItem(const std::string& name) const;
  const CSpyItem* GetItemConst(const std::string& name) const;
  bool HasItem(const std::string& name) const { return m_Names.count(name) != 0; }
  // The item of that name, or null without a log (for items the caller can do without).
  CSpyItem* FindItem(const std::string& name) const { return HasItem(name) ? GetItem(name) : nullptr; }
  // The items whose Group (ISpyGroup) is that name, in creation order; null for none.
  const ItemList* GetGroup(const std::string& name) const { return FindItemList(m_Groups, name); }
  const ItemList* GetISpyGroup(const std::string& name) const { return FindItemList(m_ISpyGroups, name); }

  // A plain item of that path with an invisible plain object of that size (named like the
  // item in lower case); null (logged) when the name is taken.
  CSpyItem* CreateEmptyItem(const ItemPath& path, const aVector2& position, std::uint32_t width,
                            std::uint32_t height, bool visible);
  // A new item of the source's class with a copy of its members and state, named newName,
  // showing a clone of its main object (lower-cased newName, at the position and colour
  // given, null: the source's); it joins the source's groups. Null (logged) when newName is
  // taken, the source is missing or its class cannot be made.
  CSpyItem* CloneItem(const std::string& sourceName, const std::string& newName, const aVector2* position,
                      const std::uint32_t* color);

  // Every item in creation order.
  void Update(float dt);
  // Every item in draw order; with a factor other than 1 each item is drawn at its alpha
  // times the factor, and its alpha is put back afterwards.
  void Render(float alphaScale);
  // The item goes to the end of the draw order (its shadow first, just beneath it, when
  // withShadow); false for an item that is not in the draw order.
  bool BringToFront(CSpyItem* item, bool withShadow);
  bool BringItemToFront(const std::string& name, bool withShadow);
  // Every item's Reset, then every item's UnlockIfAccessible, both in creation order; then
  // the draw order becomes the creation order.
  void ResetItems();
  // Every item goes; the lists, the name map and both group maps are emptied.
  void Clear();

  // The one walk over the items in creation order; SaveSelf and CreateItems move it, so no
  // caller may hold a walk across them.
  void BeginIteration() { m_Cursor = 0; }
  bool IsIterationEnd() const { return m_Cursor >= m_Items.size(); }
  void NextItem() {
    if (m_Cursor < m_Items.size())
      ++m_Cursor;
  }
  // Null at the end.
  CSpyItem* GetCurrentItem() const { return IsIterationEnd() ? nullptr : m_Items[m_Cursor].get(); }

  // Read-only walks: creation order, draw order (last drawn on top), the I-spy groups.
  const std::vector<std::unique_ptr<CSpyItem>>& GetItems() const { return m_Items; }
  const ItemList& GetDrawOrder() const { return m_DrawOrder; }
  const GroupMap& GetISpyGroups() const { return m_ISpyGroups; }
  CSpyObjManager& GetObjManager() { return m_ObjManager; }
  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }

  // The object manager's record comes first.
  void SaveChildren(SaveLoadSystem& system) override;
  void LoadChildren(SaveLoadSystem& system) override;
  // int32 item count, then each item's name with its NUL and its record, in creation order;
  // then int32 draw-order count and the names in draw order.
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // Each saved item that exists reads its record; the record of an item the room no longer
  // has is read and dropped. Items the save does not name keep their state; a draw-order
  // name that names no item leaves no entry.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;

private:
  // The two item files the list was built from.
  struct ItemFiles {
    const aOptionsFile& items;
    const aOptionsFile& ext;
    // "'<file>' [<section>]": where the list's current item got the key from.
    std::string SourceOf(const aOptionsFile& itemList, const char* key) const;
    // "'<file>' [<item>]" of the first file with a section of that name; "" for none.
    std::string SectionOf(const std::string& item) const;
  };

  static const ItemList* FindItemList(const GroupMap& map, const std::string& name);
  // Loads an item file that is there; one that stands there and cannot be read is named.
  static void LoadItemFile(const std::string& path, aOptionsFile& file);
  // Creates the items of the list's sections in order. An unknown class (the item is not
  // made), a UseRoom leading out of the rooms' folders and an item name a record cannot hold
  // whole (SaveLoadEntity::NameFault: the item is not made) are logged with the item file and
  // section that give them.
  void CreateListedItems(aOptionsFile& itemList, const std::string& roomName, const ItemFiles& files);
  // Where the item list's current section came from: its section of the item files, or the
  // layout line or object-file section of the object it shows.
  std::string ItemOrigin(const aOptionsFile& itemList, const ItemFiles& files) const;
  void RebuildGroups();
  void JoinGroups(CSpyItem* item);

  CRoomsManager* m_RoomsManager = nullptr;
  CSpyObjManager m_ObjManager;
  std::vector<std::unique_ptr<CSpyItem>> m_Items;
  std::size_t m_Cursor = 0;
  ItemList m_DrawOrder;
  std::map<std::string, CSpyItem*> m_Names;
  GroupMap m_Groups;
  GroupMap m_ISpyGroups;
};

#include "game/SpyGame/Items/CSpyItemManager.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// The class of a section without Class.
constexpr const char* kDefaultClass = "Item";
// The smallest saved item: its name's NUL, the fixed fields, an empty user data, an absent
// loop sound and the loop-started byte.
constexpr std::size_t kMinSavedItemBytes = 1 + 27 + 1 + 1 + 1;

using Section = aOptionsFile::Section;

std::vector<std::string> ObjectList(const Section& section) {
  std::vector<std::string> objects;
  if (const std::string* value = section.find("Object"))
    aOptionsFile::splitList(*value, objects);
  return objects;
}

// The value of the key when the section holds it and it is not empty.
const std::string* NonEmpty(const Section& section, const char* key) {
  const std::string* value = section.find(key);
  return value && !value->empty() ? value : nullptr;
}

} // namespace

CSpyItemManager::CSpyItemManager() : SaveLoadEntity(kKeyPrefix) {}

CSpyItemManager::~CSpyItemManager() { Clear(); }

// ---- building the items ----

void CSpyItemManager::BuildItemList(const aOptionsFile& items, const aOptionsFile& itemsExt, CSpyObjManager& objects,
                                    aOptionsFile& itemList) {
  std::vector<Section> merged = items.getSections();
  const std::vector<Section>& ext = itemsExt.getSections();
  // The sections of each name, so that a list of many (or many repeated) names merges in
  // linear time.
  std::unordered_map<std::string, std::vector<std::size_t>> byName;
  for (std::size_t i = 0; i < merged.size(); ++i)
    byName[merged[i].name].push_back(i);
  std::unordered_set<std::string> quests;
  for (const Section& section : ext)
    if (section.find("IsQuestItem"))
      quests.insert(section.name);
  // Every item of items.ini is an I-spy item unless the extension file makes it a quest item.
  for (Section& section : merged)
    if (!quests.count(section.name))
      section.set("IsISpyItem", "1");
  // The extension's keys override; a section only it has shows the object named like it.
  for (const Section& section : ext) {
    for (const aOptionsFile::KeyValue& pair : section.keys) {
      const auto [named, added] = byName.try_emplace(section.name);
      if (added) {
        named->second.push_back(merged.size());
        merged.push_back({section.name, {}});
        const std::string object = a_toLower(section.name);
        if (objects.HasObject(object))
          merged.back().set("Object", object);
      }
      for (const std::size_t target : named->second)
        merged[target].set(pair.key, pair.value);
    }
  }
  // Each object belongs to the last section that names it.
  std::unordered_map<std::string, std::size_t> owner;
  for (std::size_t i = 0; i < merged.size(); ++i) {
    for (const std::string& object : ObjectList(merged[i]))
      owner[object] = i;
    for (const char* key : {"ObjectOnMouseHover", "ObjectOnItemLocked"})
      if (const std::string* object = NonEmpty(merged[i], key))
        owner[*object] = i;
  }

  itemList.clear();
  for (objects.BeginIteration(); !objects.IsIterationEnd(); objects.NextObject()) {
    const std::string& object = objects.GetCurrentObject()->GetName();
    const auto found = owner.find(object);
    if (found == owner.end()) {
      itemList.addSection(Section{a_toUpper(object), {{"Object", object}}});
      continue;
    }
    const Section& section = merged[found->second];
    const std::string* hover = section.find("ObjectOnMouseHover");
    const std::string* locked = section.find("ObjectOnItemLocked");
    if ((hover && *hover == object) || (locked && *locked == object))
      continue; // shown by the section's own item
    if (ObjectList(section).size() < 2) {
      itemList.addSection(section);
      continue;
    }
    // One item per object of a multi-object section, in the I-spy group of the section.
    Section expanded = section;
    expanded.name = a_toUpper(object);
    expanded.set("Object", object);
    expanded.set("ISpyGroup", section.name);
    itemList.addSection(expanded);
  }
  for (const Section& section : merged)
    if (!NonEmpty(section, "Object"))
      itemList.addSection(section);
  itemList.firstSection();
}

void CSpyItemManager::CreateItems(CRoomsManager* roomsManager, const std::string& roomName,
                                  const std::string& itemsFolder, const std::string& extFolder,
                                  const std::string& objectsIniPath, const std::string& layoutsListPath) {
  SetKey(kKeyPrefix + roomName);
  m_RoomsManager = roomsManager;
  // A slip repeated through the room's files (a layout line copied many times, a picture
  // missing for many objects) is logged once with its count.
  const aLogRepeats folding;
  m_ObjManager.CreateObjects(objectsIniPath, layoutsListPath, roomName, itemsFolder);
  aOptionsFile items;
  LoadItemFile(itemsFolder + "items.ini", items);
  aOptionsFile itemsExt;
  LoadItemFile(extFolder + "items_ext.ini", itemsExt);
  aOptionsFile itemList;
  BuildItemList(items, itemsExt, m_ObjManager, itemList);
  itemList.setName(itemsFolder + "items.ini, " + extFolder + "items_ext.ini");
  CreateListedItems(itemList, roomName, {items, itemsExt});
  RebuildGroups();
  // An item whose object is missing is not made: without its layout file a room that names
  // objects in its item files would lose those items without a word. The file is named once,
  // with the first object named in vain.
  if (file_state(layoutsListPath) != aFileState::Absent)
    return;
  for (const aOptionsFile* file : {&items, &itemsExt})
    for (const Section& section : file->getSections())
      for (const std::string& object : ObjectList(section))
        if (!m_ObjManager.HasObject(object)) {
          a_log("CSpyItemManager::CreateItems(). '%s' is missing: room '%s' has no object '%s', which '%s' [%s] shows",
                layoutsListPath.c_str(), roomName.c_str(), object.c_str(), file->getName().c_str(),
                LogName(section.name).c_str());
          return;
        }
}

void CSpyItemManager::LoadItemFile(const std::string& path, aOptionsFile& file) {
  if (file_canRead(path, aFileNeed::Optional, "CSpyItemManager::CreateItems()"))
    file.load(path);
}

std::string CSpyItemManager::ItemFiles::SectionOf(const std::string& item) const {
  for (const aOptionsFile* file : {&ext, &items})
    for (const Section& section : file->getSections())
      if (section.name == item)
        return "'" + file->getName() + "' [" + LogName(item) + "]";
  return std::string();
}

std::string CSpyItemManager::ItemFiles::SourceOf(const aOptionsFile& itemList, const char* key) const {
  // An item made from one object of a multi-object section has that section's name as its
  // I-spy group.
  const std::string names[] = {itemList.getSectionName(), itemList.getString("ISpyGroup", "")};
  for (const std::string& name : names)
    for (const aOptionsFile* file : {&ext, &items})
      if (!name.empty() && file->hasSectionKey(name, key))
        return "'" + file->getName() + "' [" + name + "]";
  return "'" + itemList.getName() + "' [" + names[0] + "]";
}

void CSpyItemManager::CreateListedItems(aOptionsFile& itemList, const std::string& roomName, const ItemFiles& files) {
  for (itemList.firstSection(); !itemList.isSectionEnd(); itemList.nextSection()) {
    const ItemPath path(roomName, itemList.getSectionName());
    // Records and item references name each item; one whose name they cannot hold whole
    // would come back as another item, or as none. (The files' reader refuses a line holding
    // a NUL byte, an ISpyGroup's among them: what is left to refuse here is an empty name.)
    if (const char* fault = NameFault(path.item)) {
      a_log("CSpyItemManager::CreateItems(). %s: item name '%s' %s, which a save cannot keep: refused",
            ItemOrigin(itemList, files).c_str(), LogName(path.item).c_str(), fault);
      continue;
    }
    const std::string className = itemList.getString("Class", kDefaultClass);
    std::unique_ptr<CSpyItem> item(Create(className));
    if (!item) {
      a_log("CSpyObjManager::CreateItems(). Not find class '%s' for item '%s'", className.c_str(),
            path.ToString().c_str());
      a_log("CSpyItemManager::CreateItems(). %s Class '%s' is no item class: item '%s' is not made",
            files.SourceOf(itemList, "Class").c_str(), className.c_str(), path.ToString().c_str());
      continue;
    }
    item->Attach(path, m_RoomsManager, this, &m_ObjManager);
    item->OneTimeInit(itemList);
    CheckClassName(className, *item);
    // No room bears a name that leads out of the rooms' folders: such a door opens on nothing.
    if (const auto* door = dynamic_cast<const CSpyItemDoor*>(item.get());
        door && !CRoomsManager::StaysInItsFolder(door->GetUseRoom()))
      a_log("CSpyItemManager::CreateItems(). %s UseRoom '%s' leads out of the rooms' folders: refused",
            files.SourceOf(itemList, "UseRoom").c_str(), door->GetUseRoom().c_str());
    // A rejected duplicate goes with the pointer, its line naming where the repeat stands.
    AddItem(item, HasItem(item->GetName()) ? ItemOrigin(itemList, files) : std::string());
  }
}

std::string CSpyItemManager::ItemOrigin(const aOptionsFile& itemList, const ItemFiles& files) const {
  std::string origin = files.SectionOf(itemList.getSectionName());
  if (!origin.empty())
    return origin;
  // An item the item files do not name is made from an object: where the object is given.
  std::vector<std::string> objects;
  aOptionsFile::splitList(itemList.getString("Object", ""), objects);
  for (const std::string& object : objects) {
    origin = m_ObjManager.GetOrigin(object);
    if (!origin.empty())
      return origin;
  }
  return itemList.getName();
}

void CSpyItemManager::RebuildGroups() {
  m_Groups.clear();
  m_ISpyGroups.clear();
  for (BeginIteration(); !IsIterationEnd(); NextItem()) {
    CSpyItem* item = GetCurrentItem();
    item->LinkObjects();
    JoinGroups(item);
  }
}

void CSpyItemManager::JoinGroups(CSpyItem* item) {
  if (!item->GetGroup().empty())
    m_Groups[item->GetGroup()].push_back(item);
  if (!item->GetISpyGroup().empty())
    m_ISpyGroups[item->GetISpyGroup()].push_back(item);
}

// ---- the table ----

bool CSpyItemManager::AddItem(std::unique_ptr<CSpyItem>& item, const std::string& origin) {
  if (!item)
    return false;
  const std::string name = item->GetName();
  if (m_Names.count(name)) {
    if (origin.empty())
      a_log("CSpyItemManager::AddItem(). Error, item '%s' already exist!", name.c_str());
    else
      a_log("CSpyItemManager::AddItem(). Error, item '%s' already exist! (%s)", name.c_str(), origin.c_str());
    return false;
  }
  m_Names.emplace(name, item.get());
  m_Items.push_back(std::move(item));
  return true;
}

CSpyItem* CSpyItemManager::GetItem(const std::string& name) const {
  const auto found = m_Names.find(name);
  if (found == m_Names.end()) {
    a_log("CSpyItemManager::GetItem(). Cannot find item: %s", name.c_str());
    return nullptr;
  }
  return found->second;
}

const CSpyItem* CSpyItemManager::GetItemConst(const std::string& name) const {
  const auto found = m_Names.find(name);
  if (found == m_Names.end()) {
    a_log("CSpyItemManager::GetItemConst(). Cannot find item: %s", name.c_str());
    return nullptr;
  }
  return found->second;
}

const CSpyItemManager::ItemList* CSpyItemManager::FindItemList(const GroupMap& map, const std::string& name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

CSpyItem* CSpyItemManager::CreateEmptyItem(const ItemPath& path, const aVector2& position, std::uint32_t width,
                                           std::uint32_t height, bool visible) {
  if (HasItem(path.item)) {
    a_log("CSpyItemManager::CreateEmptyItem(). Error, item '%s' already exist!", path.item.c_str());
    return nullptr;
  }
  CSpyObject* object = m_ObjManager.CreateEmptyObject(a_toLower(path.item), path.room, position, width, height);
  std::unique_ptr<CSpyItem> item = std::make_unique<CSpyItem>();
  item->Attach(path, m_RoomsManager, this, &m_ObjManager);
  item->SetMainObject(object->GetName(), object);
  item->SetVisible(visible);
  CSpyItem* added = item.get();
  return AddItem(item) ? added : nullptr;
}

CSpyItem* CSpyItemManager::CloneItem(const std::string& sourceName, const std::string& newName,
                                     const aVector2* position, const std::uint32_t* color) {
  if (HasItem(newName)) {
    a_log("CSpyItemManager::CloneItem(). Error, item '%s' already exist!", newName.c_str());
    return nullptr;
  }
  const CSpyItem* source = GetItem(sourceName);
  if (!source)
    return nullptr;
  CSpyObject* object = nullptr;
  if (!source->GetMainObjectName().empty() && !newName.empty())
    object = m_ObjManager.CloneObject(source->GetMainObjectName(), a_toLower(newName), position, color);
  std::unique_ptr<CSpyItem> item(Create(source->GetClassName()));
  if (!item)
    return nullptr;
  item->CopyFrom(*source);
  item->SetName(newName);
  item->SetMainObject(object ? object->GetName() : std::string(), object);
  CSpyItem* added = item.get();
  if (!AddItem(item))
    return nullptr;
  JoinGroups(added);
  return added;
}

// ---- frames ----

void CSpyItemManager::Update(float dt) {
  // By index: an item's update may lead to items being added (a clone made by its room).
  for (std::size_t i = 0; i < m_Items.size(); ++i)
    m_Items[i]->Update(dt);
}

void CSpyItemManager::Render(float alphaScale) {
  for (CSpyItem* item : m_DrawOrder) {
    if (alphaScale == 1.f) {
      item->Render();
      continue;
    }
    const float alpha = item->GetAlpha();
    item->SetAlpha(alpha * alphaScale, false);
    item->Render();
    item->SetAlpha(alpha, false);
  }
}

bool CSpyItemManager::BringToFront(CSpyItem* item, bool withShadow) {
  if (!item)
    return false;
  if (withShadow && item->GetShadowItem())
    BringToFront(item->GetShadowItem(), false);
  const auto found = std::find(m_DrawOrder.begin(), m_DrawOrder.end(), item);
  if (found == m_DrawOrder.end())
    return false;
  m_DrawOrder.erase(found);
  m_DrawOrder.push_back(item);
  return true;
}

bool CSpyItemManager::BringItemToFront(const std::string& name, bool withShadow) {
  CSpyItem* item = GetItem(name);
  return item && BringToFront(item, withShadow);
}

void CSpyItemManager::ResetItems() {
  for (const auto& item : m_Items)
    item->Reset();
  for (const auto& item : m_Items)
    item->UnlockIfAccessible();
  m_DrawOrder.clear();
  for (const auto& item : m_Items)
    m_DrawOrder.push_back(item.get());
}

void CSpyItemManager::Clear() {
  // Nothing may keep a pointer to a deleted item, so the group maps go with the items; the
  // objects go too, so that the room's next CreateItems builds them afresh.
  m_DrawOrder.clear();
  m_Names.clear();
  m_Groups.clear();
  m_ISpyGroups.clear();
  m_Items.clear();
  m_Cursor = 0;
  m_ObjManager.Clear();
}

// ---- the record ----

void CSpyItemManager::SaveChildren(SaveLoadSystem& system) { system.SaveEntity(m_ObjManager); }

void CSpyItemManager::LoadChildren(SaveLoadSystem& system) { system.LoadEntity(m_ObjManager); }

void CSpyItemManager::SaveSelf(SaveLoadSystem& system, SaveWriter& out) {
  out.writeInt32(static_cast<std::int32_t>(m_Items.size()));
  for (BeginIteration(); !IsIterationEnd(); NextItem()) {
    CSpyItem* item = GetCurrentItem();
    out.writeString(item->GetName());
    item->SaveSelf(system, out);
  }
  out.writeInt32(static_cast<std::int32_t>(m_DrawOrder.size()));
  for (const CSpyItem* item : m_DrawOrder)
    out.writeString(item->GetName());
}

void CSpyItemManager::LoadSelf(SaveLoadSystem& system, SaveReader& in) {
  const std::int32_t count = in.readCount(kMinSavedItemBytes);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    const std::string name = in.readString();
    if (in.failed())
      return;
    const auto found = m_Names.find(name);
    if (found != m_Names.end()) {
      found->second->LoadSelf(system, in);
      continue;
    }
    // Read into a stand-in to step over the record of an item the room no longer has.
    CSpyItem dropped;
    dropped.Attach(ItemPath(), m_RoomsManager, this, &m_ObjManager);
    dropped.LoadSelf(system, in);
  }
  const std::int32_t drawn = in.readCount(1);
  ItemList order;
  for (std::int32_t i = 0; i < drawn && !in.failed(); ++i) {
    const std::string name = in.readString();
    if (in.failed())
      break;
    // A name the room no longer has is logged by GetItem and leaves no entry.
    if (CSpyItem* item = GetItem(name))
      order.push_back(item);
  }
  if (!in.failed())
    m_DrawOrder = std::move(order);
}

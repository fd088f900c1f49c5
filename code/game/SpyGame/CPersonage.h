#pragma once
// One playable investigator: its name, its inventory, and what it knows of the rooms and
// items of the investigation, read from its behaviour files (".ai", one per room) and kept
// in records: per item the texts it says, where the item can be used, its scores and the
// scripts an item runs; per room the entry texts, the room's task list and its hidden-object
// list; and the investigation's task list (the notepad). Rooms report the player's actions
// to the personage, which marks its tasks and runs the item's scripts.
//
// A question about a room or an item it has no record of gets the answer of a personage that
// has done nothing there. The queries that events ask are virtual, so a test personage can
// answer from records of its own.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CFindItemsGroup.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/PersonageScript.h"
#include "util/aOptionsFile.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CPersonagesManager;
class CRoomBase;

class CPersonage : public SaveLoadEntity {
public:
  using GroupList = std::vector<CFindItemsGroup>;
  using GroupMark = bool (CFindItemsGroup::*)(const std::string&);

  static constexpr const char* kKeyPrefix = "<Personage:";
  // A behaviour file is the personage's name with this extension.
  static constexpr const char* kFileExtension = ".ai";
  // The first UseTo entry of an item used by clicking it, and of an item without any use.
  static constexpr const char* kUseToOneself = "ONESELF";
  static constexpr const char* kUseToNone = "NONE";
  // The item name of a script entry that changes the room's record.
  static constexpr const char* kRoomScriptItem = "ROOM";
  // The difficulty of a room's draw is capped here.
  static constexpr std::int32_t kMaxISpyDiffLevel = 5;

  // What the personage knows of one item. Current values are what queries return and scripts
  // change; initial values are the behaviour file's. Only the current state is saved.
  class CItemInfo : public SaveLoadEntity {
  public:
    // Least bytes of a record: state, count, About, ClickUse, UseTo count, SuccessApply, BadUse.
    static constexpr std::size_t kMinRecordBytes = 4 + 4 + 1 + 1 + 4 + 1 + 1;

    // State and count to 0, the initial texts and UseTo become the current ones.
    void Reset();
    // int32 state, int32 examine count, About, ClickUse, UseTo (int32 count, then item and
    // room of each), SuccessApply, BadUse. A damaged record fails the reader.
    void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
    void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

    std::int32_t state = 0;
    std::int32_t examineCount = 0;
    std::string about, initialAbout;
    std::string clickUse, initialClickUse;
    std::vector<ItemPath> useTo, initialUseTo;
    std::string successApply, initialSuccessApply;
    std::string badUse, initialBadUse;
    std::vector<StateChangeEntry> stateChanges;
    std::vector<ItemScriptEntry> scriptsAtUse;
    std::vector<ItemScriptEntry> scriptsAtPick;
    // Follows the cursor in place of this item while held; an empty room is the item's own.
    ItemPath cursorBigItem;
    bool hideCursorInRoom = false;
    std::int32_t scoreOnPick = 0;
    std::int32_t scoreOnApply = 0;
  };

  // What the personage knows of one room.
  class CRoomInfo : public SaveLoadEntity {
  public:
    // Least bytes of a record: enter count, three texts, the render flag, two group lists.
    static constexpr std::size_t kMinRecordBytes = 4 + 3 + 1 + 4 + 4;

    // Enter count 0, the initial texts become the current ones, every group of both lists reset.
    void Reset();
    // int32 enter count, FirstEnter, EnterToRoom, RoomTask, the render byte, the hidden-object
    // list, the room tasks. A damaged record fails the reader.
    void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
    void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

    std::string initialFirstEnter, initialEnterToRoom, initialRoomTask;
    GroupList initialTasks; // as the Must*Items keys define them
    std::uint32_t iSpyItemsCount = 0;
    std::int32_t iSpyDiffLevel = 2;
    bool shuffleTasks = false;
    bool iSpyTaskRender = true; // the game panel shows the room's task list
    std::int32_t enterCount = 0;
    std::string firstEnter, enterToRoom, roomTask;
    GroupList iSpyTasks; // the hidden-object groups drawn for the room
    GroupList tasks;     // resolved; holds the drawn hidden-object groups too
  };

  // The investigation's task list (the notepad) and the text key of its title.
  class CInvestigationInfo : public SaveLoadEntity {
  public:
    // The task list only.
    void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
    void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

    std::string invTask;
    GroupList tasks;
  };

  using ItemInfos = std::map<ItemPath, CItemInfo>;
  using RoomInfos = std::map<std::string, CRoomInfo>;

  // Save key "<Personage:" + name. Joins the registry of all personages.
  explicit CPersonage(const std::string& name);
  // Leaves the registry.
  ~CPersonage() override;
  CPersonage(const CPersonage&) = delete;
  CPersonage& operator=(const CPersonage&) = delete;

  // Every living personage, in the order they were made: the audience of "ALL" scripts.
  static const std::vector<CPersonage*>& GetAllPersonages();

  void SetOwner(CPersonagesManager* owner) { m_Owner = owner; }
  std::string GetName() const { return m_Name; }
  std::string GetCurrentRoom() const { return m_FocusedItem.room; }
  std::string GetInvTask() const { return m_InvestigationInfo.invTask; }
  CInventory& GetInventory() { return m_Inventory; }
  const CInventory& GetInventory() const { return m_Inventory; }
  const ItemInfos& GetItemInfos() const { return m_ItemInfos; }
  const RoomInfos& GetRoomInfos() const { return m_RoomInfos; }
  CInvestigationInfo& GetInvestigationInfo() { return m_InvestigationInfo; }
  const CInvestigationInfo& GetInvestigationInfo() const { return m_InvestigationInfo; }

  // --- behaviour files and lifecycle ---
  // Reads folder + name + ".ai" for the room: INVESTIGATION adds to the notepad, ROOM sets
  // the room's record, any other section replaces the record of the room's item of that
  // name. False, silently, when the name is empty or there is no such file. A key that its
  // section does not read, and a ROOM text that the room's texts lack, are logged with the
  // file and section (a file cut short shows so). A file without any section (empty, or
  // only comments or stray lines), and one that stands there but cannot be read (a folder, a
  // link to nothing), are logged and false: nothing read says the room's tasks are none, so
  // none of them counts as done (IsRoomTaskDone) for this personage.
  bool LoadRoomAiData(const std::string& folder, const std::string& roomName);
  // The room's tasks held as not done, as for a file without sections: for a room whose
  // tasks the case's events ask for while its behaviour file is missing.
  void HoldRoomTasks(const std::string& roomName) { m_UnreadRooms.insert(roomName); }
  // New-game state: notepad groups reset, every room's task list rebuilt and its hidden
  // objects drawn, every record reset, the inventory emptied.
  void Reset();
  // The room becomes current and counts one more entry; an empty name is logged and ignored.
  void EnterToRoom(const std::string& roomName);
  // The item part of the focused item; true when the personage has a record of it.
  bool SetFocusedItem(const std::string& itemName);
  const ItemPath& GetFocusedItem() const { return m_FocusedItem; }

  // --- item queries (a missing record answers as noted, without a log) ---
  virtual std::int32_t GetItemState(const ItemPath& path) const;        // 0
  virtual std::int32_t GetItemExamineCount(const ItemPath& path) const; // 0
  ItemPath GetCursorBigItem(const ItemPath& path) const;                // empty
  bool GetHideCursorInRoom(const ItemPath& path) const;
  std::int32_t GetAddScoreOnPick(const ItemPath& path) const;
  std::int32_t GetAddScoreOnApplyItem(const ItemPath& path) const;
  // The current UseTo list starts with "ONESELF": the item is used by clicking it.
  virtual bool IsItemUseToOneself(const ItemPath& path) const;
  // The current UseTo list starts with "NONE": the item has no use.
  bool IsItemUseToNone(const ItemPath& path) const;
  // Not for an item used by clicking; otherwise it has somewhere to go, or a hidden-object
  // task of its room lists it.
  bool IsItemNeeded(const ItemPath& path) const;
  // The first record (in path order) of an item of that name lists the target in its UseTo.
  bool CanApplyItemTo(const std::string& itemName, const ItemPath& target) const;
  std::string GetClickUseText(const ItemPath& path) const;
  // itemText: room, colon, item.
  std::string GetSuccessApplyText(const std::string& itemText) const;
  std::string GetBadUseText(const ItemPath& path) const;

  // --- reactions to the player (they return the text key to say) ---
  // Examining: the item counts as clicked and examined once more; its About.
  std::string GetThinkAboutItem(const ItemPath& path);
  // A click that does nothing: the same marks; its BadUse.
  std::string GetSayAtBadClickUseItem(const ItemPath& path);
  std::string GetThinkAboutFocusedItem() { return GetThinkAboutItem(m_FocusedItem); }
  std::string GetSayAtBadClickUseFocusedItem() { return GetSayAtBadClickUseItem(m_FocusedItem); }
  std::string GetClickUseTextOfFocusedItem() const { return GetClickUseText(m_FocusedItem); }
  // A click-use of an item used by clicking: its state and count go up, it counts as used and
  // clicked, and its use scripts run. Any other item is logged.
  void OnClickAtFocusedItem(const ItemPath& path);
  // The held item of that name was applied to the focused item.
  void OnApplyItemToFocusedItem(const std::string& appliedItemName);
  // The focused item was picked: its pick mark, then its pick scripts.
  void OnPickFocusedItem();

  // --- room queries ---
  // Null, logged, when the personage has no record of the room.
  const CRoomInfo* GetRoomInfoConst(const std::string& roomName) const;
  std::int32_t GetRoomEnterCount(const std::string& roomName) const;
  // The current room's FirstEnter on the first entry (when set), else its EnterToRoom.
  std::string GetEnterRoomText() const;
  std::string GetCurrentRoomTask();
  bool GetISpyTaskRender(const std::string& roomName) const;

  // --- scripts ---
  void ChangeState(const std::string& script, std::vector<StateChangeEntry>& out) const;
  void ParseKey_ChangeItemInfo(const std::string& script, std::vector<ItemScriptEntry>& out) const;
  void ApplyItemScripts(const std::vector<ItemScriptEntry>& scripts);
  // "ROOM" changes the room's record, a name with "?" every matching item of the room.
  void ApplyItemScript(const ItemPath& path, const std::string& type, const std::string& value);
  void ChangeItemInfo(const ItemPath& path, const std::string& type, const std::string& value);
  void ChangeRoomInfo(const std::string& roomName, const std::string& type, const std::string& value);

  // --- task lists ---
  void MarkItemDone(const ItemPath& path);
  void MarkItemClicked(const ItemPath& path);
  void MarkItemUsed(const ItemPath& path);
  void MarkItemApplied(const ItemPath& path);
  // Every group of the room's task list is done; true without a record (logged). False for a
  // room whose behaviour file held no section.
  virtual bool IsRoomTaskDone(const std::string& roomName) const;
  // The same for the room's hidden-object list.
  virtual bool IsRoomISpyTaskDone(const std::string& roomName) const;
  // The last notepad task of that name becomes done; false when there is none.
  bool CompleteInvTask(const std::string& taskName);
  void SetInvTaskVisible(const std::string& taskName, bool visible, bool moveToEnd);
  void SetRoomTaskVisible(const std::string& roomName, const std::string& taskName, bool visible, bool moveToEnd);
  // The room's task list anew from its definition and the room's items, then its hidden
  // objects drawn. A room the rooms manager does not hold keeps the copied definition and
  // draws nothing.
  void GenItemsListToFind(const std::string& roomName, CRoomInfo& record);
  // Draws count hidden-object groups from the room's pool into its lists; a dry pool is
  // refilled once when allowed.
  void GenISpyTaskInRoom(const std::string& roomName, std::uint32_t count, bool refillAllowed);
  // "'<room's items.ini>' and '<its items_ext.ini>'": where a task's missing items should be.
  static std::string ItemFilesOf(const CRoomBase& room);

  // --- save ---
  // The record's counts are bounded by its payload before anything is created; a damaged
  // record fails the reader and leaves every record as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // The inventory's record.
  void SaveChildren(SaveLoadSystem& system) override;
  void LoadChildren(SaveLoadSystem& system) override;

private:
  const CItemInfo* FindItemInfo(const ItemPath& path) const;
  CItemInfo& ItemInfo(const ItemPath& path) { return m_ItemInfos[path]; }
  CRoomInfo& RoomInfo(const std::string& roomName) { return m_RoomInfos[roomName]; }
  // The first record in path order of an item of that name.
  ItemInfos::const_iterator FindItemInfoByName(const std::string& itemName) const;
  // The item's current UseTo list starts with the word.
  bool IsFirstUseTo(const ItemPath& path, const char* word) const;
  // The room's record, or null with the missing-record line when logMissing.
  CRoomInfo* FindRoomInfo(const std::string& roomName, bool logMissing);
  std::string Reaction(const ItemPath& path, const char* operation, std::string CItemInfo::*text);
  void Mark(const ItemPath& path, GroupMark mark, bool withISpyList, bool logMissingRoom);
  // Every group of the room's list is done (see IsRoomTaskDone).
  bool IsRoomListDone(const std::string& roomName, GroupList CRoomInfo::*list) const;

  void ReadInvestigationSection(const aOptionsFile::Section& section);
  void ReadRoomSection(const aOptionsFile::Section& section, const std::string& roomName);
  CItemInfo ReadItemSection(const aOptionsFile::Section& section) const;
  void AppendTaskList(const std::string& value, std::int32_t kind, bool roomList, GroupList& groups) const;

  CPersonagesManager* m_Owner = nullptr;
  std::string m_Name;
  ItemPath m_FocusedItem; // item: pointed at or clicked last; room: the current room
  std::map<std::string, std::string> m_Properties, m_InitialProperties;
  ItemInfos m_ItemInfos;
  CInventory m_Inventory;
  CInvestigationInfo m_InvestigationInfo;
  RoomInfos m_RoomInfos;
  // Rooms whose behaviour file held no section: their search is never finished.
  std::set<std::string> m_UnreadRooms;
};

#pragma once
// One playable investigator: its name, its inventory, and what it knows of the rooms and
// items of the investigation (its records). A question about a room or an item it has no
// record of gets the answer of a personage that has done nothing there. The queries that
// events and rooms ask of a personage are virtual, so a personage can answer from records of
// its own.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInventory.h"

#include <cstdint>
#include <string>

class CPersonagesManager;
struct ItemPath;

class CPersonage : public SaveLoadEntity {
public:
  // The personage's record of one room.
  struct RoomInfo;

  // Save key "<Personage:" + name.
  explicit CPersonage(const std::string& name);
  ~CPersonage() override;
  CPersonage(const CPersonage&) = delete;
  CPersonage& operator=(const CPersonage&) = delete;

  void SetOwner(CPersonagesManager* owner) { m_Owner = owner; }
  std::string GetName() const { return m_Name; }
  CInventory& GetInventory() { return m_Inventory; }
  const CInventory& GetInventory() const { return m_Inventory; }

  // Reads the personage's behaviour file "<name>.ai" in the folder for the room; false when
  // there is none.
  bool LoadRoomAiData(const std::string& folder, const std::string& roomName);
  // The new-game state: nothing carried.
  void Reset();

  // The record of the room; null, logged, when the personage has none.
  const RoomInfo* GetRoomInfoConst(const std::string& roomName) const;
  // No entry of the room's task list is still open; true without a record (logged).
  virtual bool IsRoomTaskDone(const std::string& roomName) const;
  // The same for the room's hidden-object list.
  virtual bool IsRoomISpyTaskDone(const std::string& roomName) const;
  // The item's UseTo list starts with "ONESELF": the item is used by clicking it.
  virtual bool IsItemUseToOneself(const ItemPath& path) const;
  // The state number of the item's record; 0 without a record.
  virtual std::int32_t GetItemState(const ItemPath& path) const;
  // How often the item was examined; 0 without a record.
  virtual std::int32_t GetItemExamineCount(const ItemPath& path) const;

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

private:
  CPersonagesManager* m_Owner = nullptr;
  std::string m_Name;
  CInventory m_Inventory;
};

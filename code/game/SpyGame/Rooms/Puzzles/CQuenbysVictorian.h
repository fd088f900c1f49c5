#pragma once
// The street of Victorian houses ("QuenbysVictorian"): a search room that owns the I-spy
// tracker of the street and its house close-ups. The tracked groups show in the notepad while
// the player is in the street and after he leaves it by the steps (an item whose name holds
// "#N_STEPS") into a house; leaving any other way hides them until he comes back. Once
// "ALL_SPY_ITEMS_FOUND" shows, coming back no longer shows them.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CVictorianSpyTasks.h"

#include <memory>

class CQuenbysVictorian : public CRoomBase {
public:
  static constexpr const char* kStepsMark = "#N_STEPS";

  CQuenbysVictorian() = default;
  ~CQuenbysVictorian() override;

  static std::string GetClassStaticName() { return "QuenbysVictorian"; }
  static CRoomBase* Create() { return new CQuenbysVictorian(); }
  static bool RoomTypeRegistration();

  // After the room record: hideGroupsOnLeave (byte), then the tracker's record. A cut record
  // changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // A new tracker every time, whatever the room's state.
  void Reset() override;
  // The tracker gets the personage and arranges the notepad (once); the groups show again
  // while the sign is hidden.
  void Enter(CSpyItem* entryItem) override;
  void Leave() override;
  std::int32_t Update(float dt, bool passive) override;
  // Only while a kept group has an open item here and no hint is running.
  bool HasHints() override;
  bool ClickAtFocusedItem() override;

  CVictorianSpyTasks* GetSpyTasks() const { return m_SpyTasks.get(); }
  // The street's tracker for its house close-ups: the room "QuenbysVictorian" of the rooms
  // manager when it is a street room; null (nothing logged) otherwise or before its first reset.
  static CVictorianSpyTasks* FindStreetTasks(const CRoomsManager* rooms);
  bool IsHideGroupsOnLeave() const { return m_HideGroupsOnLeave; }
  // The visibility of every notepad group the tracker keeps.
  void SetTrackedGroupsVisible(bool visible);

private:
  std::unique_ptr<CVictorianSpyTasks> m_SpyTasks;
  bool m_HideGroupsOnLeave = true;
};

#pragma once
// The actors' café ("ActorsCafeWest"): a location room whose flying objects (the fly manager
// of its room_ext.ini) circle while the player is in it and are caught by a click near them.
// A caught object fades out and is then clicked or picked as the personage's data says.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/FlyManager.h"

class CActorsCafeWest : public CRoomBase {
public:
  CActorsCafeWest() = default;

  static std::string GetClassStaticName() { return "ActorsCafeWest"; }
  static CRoomBase* Create() { return new CActorsCafeWest(); }
  static bool RoomTypeRegistration();

  // After the room record: the fly manager's record. A damaged record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  void Reset() override;
  // The objects fly only while the room is active, frozen frames included.
  std::int32_t Update(float dt, bool passive) override;
  // The base's picks, then every flying object fades out.
  void Solve() override;
  // A click on no item does nothing at all; a press first tries to catch a flying object,
  // which then stands as the clicked item.
  void OnMouseClick(float dt) override;

  const FlyManager& GetFlyManager() const { return m_FlyManager; }

private:
  FlyManager m_FlyManager;
};

#pragma once
// The library's front desk ("LibraryFrontDesk"): a location room with a scripted pause. With
// inv = 8 in the section SETUPINV of its room_ext.ini, the events' showing "PAUSE_START" plays
// the murmur "maren_wait" once, and the first frame after it has stopped shows "PAUSE_END",
// on which the events go on. Solve is never offered here.
#include "game/SpyGame/Rooms/CRoomBase.h"

class aSound;

class CLibraryFrontDesk : public CRoomBase {
public:
  static constexpr const char* kSettingsSection = "SETUPINV";
  static constexpr std::int32_t kPauseInv = 8;
  static constexpr const char* kWaitSound = "maren_wait";
  static constexpr const char* kPauseStartItem = "PAUSE_START";
  static constexpr const char* kPauseEndItem = "PAUSE_END";

  CLibraryFrontDesk();

  static std::string GetClassStaticName() { return "LibraryFrontDesk"; }
  static CRoomBase* Create() { return new CLibraryFrontDesk(); }
  static bool RoomTypeRegistration();

  // After the room record: started (byte), then the sound-state record of the murmur, which
  // plays on from its saved place. A damaged record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The settings; the murmur is taken only when the section is there.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Back to idle: the next "PAUSE_START" seen starts a pause again.
  void Reset() override;
  // The pause moves on unfrozen frames only, before the base frame.
  std::int32_t Update(float dt, bool passive) override;

  std::int32_t GetSetupInv() const { return m_SetupInv; }
  bool IsStarted() const { return m_Started; }
  aSound* GetWaitSound() const { return m_WaitSound; }

private:
  void UpdatePause();

  std::int32_t m_SetupInv = 0;
  bool m_Started = false;
  aSound* m_WaitSound = nullptr;
};

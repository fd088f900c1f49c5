#pragma once
// The market bookstore ("MarketBookstore"): a location room with a timed pause. With inv = 4
// in the section SETUPINV of its room_ext.ini, the events' showing "PAUSE_START" starts a
// wait of `pause` seconds of unfrozen frames, after which "PAUSE_END" shows and
// "PAUSE_START" hides in the same frame. Solve is never offered here.
#include "game/SpyGame/Rooms/CRoomBase.h"

class CMarketBookstore : public CRoomBase {
public:
  static constexpr const char* kSettingsSection = "SETUPINV";
  static constexpr std::int32_t kPauseInv = 4;
  static constexpr const char* kPauseStartItem = "PAUSE_START";
  static constexpr const char* kPauseEndItem = "PAUSE_END";

  CMarketBookstore();

  static std::string GetClassStaticName() { return "MarketBookstore"; }
  static CRoomBase* Create() { return new CMarketBookstore(); }
  static bool RoomTypeRegistration();

  // After the room record: started (byte), elapsed (float). A damaged record, or a time that
  // is not a finite number of seconds from 0, changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The settings; a pause that is not a finite number of seconds from 0 is read as 0.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Back to idle: the next "PAUSE_START" seen starts a pause again.
  void Reset() override;
  // The pause moves on unfrozen frames only, before the base frame.
  std::int32_t Update(float dt, bool passive) override;

  std::int32_t GetSetupInv() const { return m_SetupInv; }
  bool IsStarted() const { return m_Started; }
  float GetElapsed() const { return m_Elapsed; }
  float GetPauseTime() const { return m_PauseTime; }

private:
  void UpdatePause(float dt);

  std::int32_t m_SetupInv = 0;
  bool m_Started = false;
  float m_Elapsed = 0.f;
  float m_PauseTime = 0.f;
};

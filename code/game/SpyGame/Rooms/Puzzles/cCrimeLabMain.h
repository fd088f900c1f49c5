#pragma once
// The forensic lab's bench monitor. It waits dark until the bottle shelf is put right and
// starts it; then its processing text gains a dot every targetTime seconds, targetCount dots
// in all, and turns to the complete text with the results button lit. The button shows the
// finding on its own item with the continue button; continue shows the finding's item and
// the marker "WINPUZZLE", which ends the monitor's work.
//
// Items: "MONITOR" (text), "LAB_RESULTS_IN", "CONTINUE_ON", "SUBSTANCE_FOUND", "WINPUZZLE";
// room_ext.ini [Progress]: targetTime (seconds per dot, 0.5), targetCount (dots, 1),
// winMonitor (the item that shows the finding), winText (its text key), winItem (shown on
// continue). Texts "PROCESSING", "COMPLETE" and winText in the room's section.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <string>

class cCrimeLabMain : public CRoomBase {
public:
  static constexpr float kDefaultTargetTime = 0.5f;
  static constexpr std::int32_t kDefaultTargetCount = 1;

  cCrimeLabMain() = default;
  ~cCrimeLabMain() override = default;

  static std::string GetClassStaticName() { return "CrimeLabMain"; }
  static CRoomBase* Create() { return new cCrimeLabMain(); }
  static bool RoomTypeRegistration();

  // After the room record: float dot timer, int32 dots. A cut record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The monitor's items by name (each missing one logged: the monitor then stays idle) and
  // the [Progress] settings.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  void Reset() override;
  // Not passive and not yet solved: the dots, then the two buttons on a press of the left
  // button with nothing held. The base last.
  std::int32_t Update(float dt, bool passive) override;
  void UpdateHintLists() override {}

  // The monitor lights up with the processing text.
  void StartProcessing();

  std::int32_t GetDots() const { return m_Dots; }
  float GetDotTimer() const { return m_DotTimer; }
  float GetTargetTime() const { return m_TargetTime; }
  std::int32_t GetTargetCount() const { return m_TargetCount; }
  // Every item the monitor needs is there.
  bool IsComplete() const { return m_Monitor && m_ResultsIn && m_ContinueOn && m_Marker; }

private:
  void StepProgress(float dt);
  void PressButton(const CSpyItem* pressed);

  CSpyItem* m_Monitor = nullptr;
  CSpyItem* m_WinMonitor = nullptr;
  CSpyItem* m_ResultsIn = nullptr;
  CSpyItem* m_ContinueOn = nullptr;
  CSpyItem* m_WinItem = nullptr;
  CSpyItem* m_Marker = nullptr;
  float m_DotTimer = 0.f;
  std::int32_t m_Dots = 0;
  float m_TargetTime = kDefaultTargetTime;
  std::int32_t m_TargetCount = kDefaultTargetCount;
  std::string m_WinText;
};

#pragma once
// A boiler's pipes the liquid runs through on its own, from the start point "N_START" to the
// end point "N_END" (no leading "#"). The player cannot move pipes, only turn the valves
// (CLockPairs) before the liquid gets there; a valve the liquid has reached no longer turns.
// The liquid arriving at the end wins: "SLUSH_ANIM" plays and "WINPUZZLE" shows 1.5 s later
// (counted while no message is up). Liquid that gets stuck five updates running says
// "DidntWork" and, once the message is closed, starts again from the beginning with the
// valves as the player left them but valve 1 closed upwards alone. The yellow reset button
// "#N_RESET_BUTTON_YELLOW" starts everything afresh (the red one, drawn over it, hides while
// hovered). Solve opens the valves its [PuzzleData] UnlockToSolve words name ("<valve>_<up|
// down|left|right>"), seeds the liquid inside the first of those entries it can, and lets it
// run at FlowSpeedSolving, seeding it at random whenever it stalls.
//
// room.ini [PuzzleData]: FlowSpeed and FlowSpeedSolving (steps per second, 0 to
// kMaxFlowSpeed: another value is logged and held to that range), UnlockToSolve;
// [Lock<k>]: the valves' starting positions (CLockPairs.h). Sounds "pipe_liquid_move",
// "pipe_valve_turn", "pipe_done", "pipe_corrupted"; texts "DidntWork", "Hint".
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CLockPairs.h"
#include "game/SpyGame/Rooms/Puzzles/CPipeFlowItemStorage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aSound;

class CPipeFlow : public CRoomBase {
public:
  // Updates the liquid must be stuck in a row before the room gives up on it.
  static constexpr std::uint8_t kStuckUpdates = 5;
  static constexpr float kWinDelaySeconds = 1.5f;
  // The most steps a second a flow speed may ask: more would hold a frame for seconds.
  static constexpr float kMaxFlowSpeed = 4000.f;

  CPipeFlow() = default;
  // The valves go before the storage that points to them.
  ~CPipeFlow() override;

  static std::string GetClassStaticName() { return "PipeFlow"; }
  static CRoomBase* Create() { return new CPipeFlow(); }
  static bool RoomTypeRegistration();

  // After the room record: solving and won (bytes), the flow speed in force (float), the
  // storage's record, the valves' records. A damaged record, or a speed outside
  // 0..kMaxFlowSpeed, fails the reader and leaves the room as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // FlowSpeedSolving, UnlockToSolve (appended), the sounds and a new storage.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // FlowSpeed; playing with fresh valves and the liquid at the start; Solve offered.
  void Reset() override;
  // The panel's Back is hidden: the way out is the puzzle's end.
  void Enter(CSpyItem* entryItem) override;
  std::int32_t Update(float dt, bool passive) override;
  void Solve() override;
  void ShowHint() override;
  // While playing.
  bool HasHints() override;
  // The yellow reset button, or a valve's handle the liquid has not reached; then the base.
  bool ClickAtFocusedItem() override;

  // The liquid back at "N_START" and the end point read; the valves kept (shown as they
  // stand, valve 1 closed upwards alone) or built afresh from the settings.
  void InitFlow(bool keepValves);
  void StartSolveFlow();
  void OnFlowArrived();
  void ReadUnlockToSolve(const aOptionsFile& settings);
  // The key of [PuzzleData] (withoutSection when the section is missing), logged when it is 0
  // and held to 0..kMaxFlowSpeed with a log line.
  float ReadFlowSpeed(const aOptionsFile& settings, const char* key, float withoutSection) const;

  CPipeFlowItemStorage* GetStorage() const { return m_Storage.get(); }
  CLockPairs* GetLocks() const { return m_Locks.get(); }
  const aVector2& GetEndPoint() const { return m_EndPoint; }
  float GetAccumulator() const { return m_Accumulator; }
  float GetFlowSpeed() const { return m_FlowSpeed; }
  float GetWinDelay() const { return m_WinDelay; }
  bool IsWon() const { return m_Won; }
  bool IsSolving() const { return m_Solving; }
  bool IsRestartPending() const { return m_RestartPending; }
  const std::vector<std::string>& GetUnlockToSolve() const { return m_UnlockToSolve; }
  // Shared by every pipe-flow room of the game.
  static std::uint8_t GetStuckCounter() { return s_StuckCounter; }

private:
  // The steps the accumulated time allows; ends early at the win.
  void AdvanceFlow(float dt);
  void CheckStuck();
  void UpdateResetButtonHover();
  void PlayOnce(aSound* sound);
  static void StopIfPlaying(aSound* sound);

  std::unique_ptr<CPipeFlowItemStorage> m_Storage;
  aVector2 m_EndPoint;
  float m_Accumulator = 0.f;
  std::unique_ptr<CLockPairs> m_Locks;
  bool m_Won = false;
  bool m_Solving = false;
  bool m_RestartPending = false;
  std::vector<std::string> m_UnlockToSolve;
  float m_FlowSpeed = 0.f;
  float m_SolvingFlowSpeed = 0.f;
  float m_WinDelay = 0.f;
  aSound* m_MoveSound = nullptr;  // the sound manager's
  aSound* m_TurnSound = nullptr;  // the sound manager's
  aSound* m_DoneSound = nullptr;  // the sound manager's
  aSound* m_BrokenSound = nullptr; // the sound manager's

  static std::uint8_t s_StuckCounter;
};

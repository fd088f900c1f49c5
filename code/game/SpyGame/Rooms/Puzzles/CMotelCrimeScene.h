#pragma once
// Room 7 of the motel filling with gas. Once the investigation shows "START_PUZZLE" a timer
// runs ("Limit" seconds of [TIMER] in room_ext.ini) and the gas hisses; the player must carry
// the table ("TABLE") to the window ("F_WINDOW") before it runs out. The shoes ("TUFLI") and
// the phone ("PHONE") do not break it and bring a remark; any of the three dropped elsewhere
// goes back to its place. In the last 3 seconds the room darkens; when the time is up
// "TRYAGAIN" shows, and taking it starts the gas again. The break clears the gas through the
// window (cCurveSprites, built from [AUTOFRAME] and the zones of the "WIN1".."WIN7" items);
// once it has gone and its message is read, the I-spy search begins ("DEP_ISPY") and three
// clues can be examined, each giving its "CLUE_n" item. The last seconds, the time-out, the
// retry, the break and the clearing are logged, a line each, for whoever drives the room from
// outside.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/cCurveSprites.h"

#include <cstdint>
#include <string>

class aSound;

class CMotelCrimeScene : public CRoomBase {
public:
  enum Phase : std::int32_t { kGas = 0, kClearing = 1, kCleared = 2 };

  // Seconds of gas without a [TIMER] Limit.
  static constexpr float kDefaultLimit = 10.f;
  // The darkening starts when this many seconds are left and grows by kDarkeningRate a second.
  static constexpr float kWarningSeconds = 3.f;
  static constexpr float kDarkeningRate = 0.3f;
  // The remaining time shown after a retry: minutes and seconds.
  static constexpr std::int32_t kRetryMinutes = 0;
  static constexpr std::int32_t kRetrySeconds = 15;
  // The area the gas is scattered over, relative to the room.
  static constexpr int kGasWidth = 845;
  static constexpr int kGasHeight = 768;
  static constexpr int kZoneCount = 7;

  CMotelCrimeScene();
  ~CMotelCrimeScene() override = default;

  static std::string GetClassStaticName() { return "MotelCrimeScene"; }
  static CRoomBase* Create() { return new CMotelCrimeScene(); }
  static bool RoomTypeRegistration();

  // After the room record: phase int32; swarm-saved byte and, when set, the swarm's record,
  // limit and elapsed floats, minutes and seconds int32, warning byte, darkness float; I-spy
  // started byte and, when set, a reserved byte and the three clue bytes; the first-hint and
  // puzzle-seen bytes; the gas and break sounds' states. A phase outside 0..2, a time that is
  // not a number or a cut record fails the reader and leaves the room as it was. Loaded into
  // the room being played (a continued game), the personage's entry words show again unless
  // a message came back with the game.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Gas phase with a full timer; the swarm keeps its state (positioning and the retry reset it).
  void Reset() override;
  void Enter(CSpyItem* entryItem) override;
  void Leave() override;
  // Nothing of the room's own runs while passive, nor in the gas while "START_PUZZLE" is hidden.
  std::int32_t Update(float dt, bool passive) override;
  void Render() override;
  void SetPosition(const aVector2& point, const aRect* view) override;
  // Taking "TRYAGAIN" in the gas phase starts the gas again.
  void PutPickedItemToInventory() override;
  // The window broken without the table, also before the gas has started; once the search
  // runs, the base's solve.
  void Solve() override;
  // In the gas phase a remark, and the hint the panel took is given back.
  void ShowHint() override;
  bool HasHints() override;
  void OnMouseClickWithItem(float dt) override;
  void OnMouseClick(float dt) override;
  // The clues not yet examined go first in the search.
  void UpdateHintLists() override;

  std::int32_t GetPhase() const { return m_Phase; }
  bool IsSwarmSaved() const { return m_SwarmSaved; }
  float GetTimeLimit() const { return m_TimeLimit; }
  float GetElapsed() const { return m_Elapsed; }
  std::int32_t GetMinutes() const { return m_Minutes; }
  std::int32_t GetSeconds() const { return m_Seconds; }
  bool IsWarning() const { return m_Warning; }
  float GetDarkness() const { return m_Darkness; }
  bool IsISpyStarted() const { return m_ISpyStarted; }
  // Clue 2, 3 or 4 examined.
  bool IsClueExamined(int clue) const;
  bool IsFirstHintGiven() const { return m_FirstHintGiven; }
  bool IsPuzzleSeen() const { return m_PuzzleSeen; }
  const cCurveSprites& GetSwarm() const { return m_Swarm; }

private:
  bool IsStartShown();
  // The gas has started, or the window is broken: the room's own play runs.
  bool IsInPlay();
  void UpdateGas(float dt);
  // The window breaks: the gas starts to clear, the glass and the mirror show broken and
  // nothing more can be carried or solved. byTable: the table went through it.
  void BreakWindow(bool byTable);
  // A carried table, pair of shoes or phone back at its place in the room, and let go.
  void ReturnHome(CSpyItem& item);
  void ExamineClues();
  aImage* GasImage() const;
  void SaveOwn(SaveWriter& out);
  void LoadOwn(SaveReader& in);

  std::int32_t m_Phase = kGas;
  bool m_SwarmSaved = true;
  float m_TimeLimit = kDefaultLimit;
  float m_Elapsed = 0.f;
  std::int32_t m_Minutes = kRetryMinutes;
  std::int32_t m_Seconds = kRetrySeconds;
  bool m_Warning = false;
  float m_Darkness = 0.f;
  bool m_ISpyStarted = false;
  bool m_Clue2 = false;
  bool m_Clue3 = false;
  bool m_Clue4 = false;
  bool m_FirstHintGiven = false;
  bool m_PuzzleSeen = false;
  aSound* m_GasSound = nullptr; // the sound manager's
  aSound* m_BreakSound = nullptr;
  cCurveSprites m_Swarm;
};

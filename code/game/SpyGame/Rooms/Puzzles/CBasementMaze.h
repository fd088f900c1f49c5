#pragma once
// The dark basement chase. The heroine crosses a corridor laid over a cell path map, lit only
// by a light that turns with her; the player walks her by clicking a cell or with the arrow
// keys. Twelve rats run along the room's recorded curves, steam vents blow now and then, and
// standing still too long brings the killer. A rat, the steam or the killer catches her: the
// run stops, an explanation item shows, and picking it starts the run again. Reaching the
// alarm (clicking it inside her light, or walking against it) wins: the darkness fades, the
// final pictures and messages follow and the arrest item shows the completion marker.
//
// Items the room needs (a missing one is logged once after loading, and the room then builds
// no chase and plays as a plain room): "LIGHT", "REGION", "ALARM", the killer pictures
// "#H_ANI10I".."#H_ANI13I", "#H_AREST", "PUZZLE_COMPLITE", "#N_KILLER", and the rat item
// MouseAni names; sounds "basement_door_close", "basement_pers_caught" and
// "basement_warning". Without the explanations "#N_RATS" or "#N_STEAM" the chase runs but
// never catches her. Texts: "FIRST_ENTRY", "TURN_LIGHT", "WIN_MSG", "WIN_MSG2",
// "HINT0".."HINT2". The path map is "PathMap/dormhallway.map" and the rat curves
// "Curves/trajectory_<n>.data" in the room's folder, n from 0 up to the first missing file (in
// screen coordinates, as the curve editor records them with the room in place); a file that
// cannot be read is logged and adds no curve, and rat i runs on the i-th curve read.
//
// The steam catches her when the corner of the cell she stands in lies in a blowing vent's
// box (CBasementWalker::IsInSteam).
//
// The log follows the chase for whoever drives it from outside ("DormHallway: ..."): the
// first words, the lamp coming on, where she stands after each walk, the prowler coming, her
// capture and by what, the note shown, the run starting again, the bell, the win's second
// message and the cuffs.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementUnit.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementVent.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"
#include "game/SpyGame/Rooms/cFadeItems.h"
#include "gfx/aCurvesEditor.h"
#include "util/a_PathfindMap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aParticleSystem;
class aSound;

class CBasementMaze : public CRoomBase {
public:
  static constexpr int kRatCount = 12;
  static constexpr float kCaughtSeconds = 2.f;
  static constexpr float kKillerFadeInSeconds = 2.f;
  static constexpr float kKillerFadeOutSeconds = 0.2f;
  // The steam warning sounds once while the countdown lies strictly between these.
  static constexpr float kWarningFromSeconds = 3.f;
  static constexpr float kWarningToSeconds = 2.f;
  // Route searches: a one-cell walker, at most this many steps.
  static constexpr int kRouteMaxLength = 8000;
  static constexpr const char* kPathMapFile = "PathMap/dormhallway.map";
  static constexpr const char* kCurveFileFormat = "Curves/trajectory_%u.data";

  CBasementMaze() = default;
  // Members go before the base: they hold the base's items only by pointer.
  ~CBasementMaze() override;

  static std::string GetClassStaticName() { return "BasementMaze"; }
  static CRoomBase* Create() { return new CBasementMaze(); }
  static bool RoomTypeRegistration();

  // After the room record: steam on, the fading items, the heroine, the twelve rats, the
  // caught countdown and flag, the three hit flags, five flags (two spare, solved, darkness
  // pending, first entry), the hint count, rats sound on, t1 and t2, the killer picture, the
  // fading items again (these count) and killer shown. Read whole before anything changes: a
  // cut or damaged record fails the reader and leaves the room as it was. The steam countdown
  // and its warning flag are not in the record.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // [Alpha], [Units] (switch and sounds), the twelve rats' items (clones of the first), the
  // vents, the rat curves, the lights; checks what the room needs.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // A fresh game: black until "TURN_LIGHT", the path map, the walkers' first run, steam off.
  void Reset() override;
  // The first entry: the door sound and "FIRST_ENTRY" once. Then the rats loop, when it
  // belongs to the run.
  void Enter(CSpyItem* entryItem) override;
  void Leave() override;
  std::int32_t Update(float dt, bool passive) override;
  void SetPosition(const aVector2& point, const aRect* view) override;
  // Only while a pick waits to be finished: the explanation items start a new run; the arrest
  // item shows the completion marker.
  void PutPickedItemToInventory() override;
  // She rings the alarm.
  void Solve() override;
  // The room's hint texts in turn, in the tip balloon.
  void ShowHint() override;
  bool HasHints() override;
  // The arrow keys walk her, wherever the mouse rests, unless an item is held.
  void OnKeyboard(float dt) override;
  // A click walks her to the cell clicked (or to the alarm), unless the arrows did this frame.
  void OnMouseClick(float dt) override;
  // The darkness around her, the winning fade, the rats' eyes on top, and above all what the
  // player is to pick (an explanation, the arrest item) and the completion marker.
  void RenderItems() override;
  void StopSounds() override;

  // ---- state, for the game around the room and its tests ----
  // The items and sounds the room needs were all there after loading.
  bool IsChaseBuilt() const { return m_ChaseBuilt; }
  bool IsSolved() const { return m_Solved; }
  bool IsDarknessPending() const { return m_DarknessPending; }
  bool IsFirstEntryPending() const { return m_FirstEntry; }
  bool IsCaught() const { return m_Caught; }
  float GetCaughtCountdown() const { return m_CaughtCountdown; }
  bool IsSteamOn() const { return m_SteamOn; }
  float GetSteamCountdown() const { return m_SteamCountdown; }
  bool IsSteamWarningGiven() const { return m_SteamWarningGiven; }
  bool IsRatHit() const { return m_RatHit; }
  bool IsSteamHit() const { return m_SteamHit; }
  bool IsSpotted() const { return m_Spotted; }
  bool IsKillerShown() const { return m_KillerShown; }
  CSpyItem* GetKillerPicture() const { return m_KillerPicture; }
  bool IsRatsSoundOn() const { return m_RatsSoundOn; }
  float GetFinalT1() const { return m_FinalT1; }
  float GetFinalT2() const { return m_FinalT2; }
  std::int32_t GetHintCount() const { return m_HintCount; }
  float GetCellSize() const { return m_CellSize; }
  // The steam pause: minTimeBetween and the range above it.
  int GetMinSteamPause() const { return m_MinSteamPause; }
  int GetSteamPauseRange() const { return m_SteamPauseRange; }
  bool IsMouseClickMove() const { return m_MouseClickMove; }
  const CBasementWalker& GetHeroine() const { return *m_Heroine; }
  const std::array<CBasementUnit, kRatCount>& GetRats() const { return m_Rats; }
  const std::vector<CBasementVent>& GetVents() const { return m_Vents; }
  const cFadeItems& GetFadeItems() const { return m_Fades; }
  const aPathfindMap& GetPathMap() const { return m_PathMap; }
  const aCurvesEditor& GetCurvesEditor() const { return m_CurvesEditor; }

  // The cell a click in the room lands on: the clicked cell when it is free, else the free
  // neighbour nearest to (fromX, fromY), trying (0,-1), (0,+1), (-1,0), (+1,0), (+1,-1),
  // (+1,+1), (-1,+1), (-1,-1) and keeping the first of equal distances. Cells outside the
  // grid count as blocked. False when neither it nor a neighbour is free.
  bool FindFreeTarget(int cellX, int cellY, int fromX, int fromY, int& targetX, int& targetY) const;

private:
  struct NamedItems {
    CSpyItem* light = nullptr;
    CSpyItem* region = nullptr;
    CSpyItem* alarm = nullptr;
    std::array<CSpyItem*, 4> killers{}; // facing up, right, down, left
    CSpyItem* marenStop = nullptr;
    CSpyItem* killerStop = nullptr;
    CSpyItem* arrest = nullptr;
    CSpyItem* marker = nullptr;
    CSpyItem* ratsNote = nullptr;
    CSpyItem* steamNote = nullptr;
    CSpyItem* killerNote = nullptr;
  };
  struct RatItems {
    CSpyItem* rat = nullptr;
    CSpyItem* eyes = nullptr;
  };

  // The room's own record as read, before any of it is taken.
  struct Record {
    CBasementWalker* heroine = nullptr;
    std::array<CBasementUnit, kRatCount> rats{};
    bool steamOn = false;
    cFadeItems fades;
    float caughtCountdown = 0.f;
    bool caught = false;
    // Rat hit, steam hit, spotted, the map's spare flag, solved, darkness pending, the
    // reset's spare flag, first entry.
    std::array<bool, 8> flags{};
    std::int32_t hintCount = 0;
    bool ratsSoundOn = false;
    float t1 = 0.f;
    float t2 = 0.f;
    CSpyItem* killerPicture = nullptr;
    bool killerShown = false;
  };

  // Reads the record into the heroine and the rats given and the rest; false (the reader
  // failed) for a cut or damaged one.
  bool ReadRecord(SaveReader& in, Record& record) const;
  // [Alpha] (with [Units] only), [Units]' switch and sounds, the fixed sounds, [VentInfo]'s
  // steam pause and [Path]'s cell size.
  void ReadSettings(bool hasUnits);
  void FindNamedItems();
  // The rats' items: the first ones named, clones of them for the other eleven.
  void BuildRatItems();
  // Logs each item and sound the chase needs that is not there; true when none is missing.
  bool CheckRequirements();
  void LoadPathMap();
  // The heroine and the rats take their settings, items, sounds and curves.
  void BindWalkers();
  // Bound, then the first run.
  void SetUpWalkers();
  // minTimeBetween + random mod range; a range of 0 or less gives a fixed minTimeBetween.
  float DrawSteamPause() const;
  // An explanation item is up: no capture and no walking until it is picked.
  bool IsExplanationShown() const;
  // Neither a message, a conversation, a tip balloon nor an explanation is up.
  bool IsInputFree() const;

  void StepWinningSequence(float dt);
  void PauseRats(bool paused);
  void PauseRatsSound(bool paused);
  void PlayRatsSoundLooped();
  void StepKillerRule();
  void StepSteam(float dt);
  void RestartIdleRats();
  void TestHits();
  void Capture();

  bool WalkByArrowKeys();
  // A click of the left button in the room; false when the base should handle it.
  bool WalkByClick(int x, int y);
  // A route from her cell to the target: straight, one segment to it; else along the
  // straightened route. False (she stays) when no route is found.
  bool WalkTo(int targetX, int targetY, bool straight);
  // Her feet box meets the ALARM item's rectangle.
  bool AlarmTouchesFeet() const;
  // She stands facing down where the alarm is; on the ALARM item itself when clicked.
  void ReachAlarm(bool onAlarmItem);
  void Win();
  void CentreOnHer(CSpyItem* light) const;
  // Draws LIGHT or REGION on top with its initial colour faded by the factor and (1 - t1).
  void RenderLightOnTop(CSpyItem* light, float factor);
  void FillView(float alpha) const;

  bool m_ChaseBuilt = false;
  aPathfindMap m_PathMap;
  aPathfinder m_Searcher;
  float m_CellSize = 0.f;
  std::unique_ptr<CBasementWalker> m_Heroine = std::make_unique<CBasementWalker>(*this);
  std::array<CBasementUnit, kRatCount> m_Rats{};
  std::array<RatItems, kRatCount> m_RatItems{};
  std::vector<CBasementVent> m_Vents;
  cFadeItems m_Fades;
  aCurvesEditor m_CurvesEditor;
  NamedItems m_Items;

  bool m_SteamOn = false;
  float m_SteamCountdown = 0.f;
  bool m_SteamWarningGiven = false;
  int m_MinSteamPause = 0;
  int m_SteamPauseRange = 0;
  bool m_RatHit = false;
  bool m_SteamHit = false;
  bool m_Spotted = false;
  bool m_Caught = false;
  float m_CaughtCountdown = 0.f;
  bool m_KillerShown = false;
  CSpyItem* m_KillerPicture = nullptr;
  bool m_RatsSoundOn = false;
  bool m_Solved = false;
  bool m_DarknessPending = false;
  bool m_FirstEntry = false;
  std::int32_t m_HintCount = 0;
  float m_FinalT1 = 0.f;
  float m_FinalT2 = 0.f;
  float m_DarkFactor = 1.f;
  float m_LightFactor = 1.f;
  bool m_MouseClickMove = false;
  // The arrows sent her off in this frame's keyboard step.
  bool m_WalkedByKeys = false;
  // Kept in the record only: one cleared when the path map loads, one set by Reset and
  // cleared when a run starts.
  bool m_SpareMapFlag = false;
  bool m_SpareResetFlag = false;

  // The sound manager's.
  aSound* m_StepSound = nullptr;
  aSound* m_RatsSound = nullptr;
  aSound* m_WarningSound = nullptr;
  aSound* m_SteamSound = nullptr;
  aSound* m_CaughtSound = nullptr;
  aSound* m_DoorSound = nullptr;
  aSound* m_AlarmSound = nullptr;
  aSound* m_RetrySound = nullptr;
  // The resource manager's templates of the vents' steam.
  const aParticleSystem* m_SteamRight = nullptr;
  const aParticleSystem* m_SteamLeft = nullptr;
};

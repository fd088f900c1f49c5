#pragma once
// A walker of the archive maze: it carries out a plan of walk steps one after the other
// (moves along a route line, animations played in place, waits and room switches), shows
// itself only through room items (one animation item at a time, placed so that the
// animation's anchor lies on its position), fades the doors it passes through, fades itself
// in and out at doors and applies the planner's teleport fades. The heroine and the
// companion derive from it; the maze room owns and updates them and is their delegate.
// Main thread only.
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoutePlanner.h"

#include <cstdint>
#include <map>
#include <string>

class CArchiveMazeMap;
class CArchivePersonageDelegate;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aOptionsFile;
class aSound;

class CArchivePersonage {
public:
  // A door opens over this long and closes over the last this long of kDoorFadeSeconds.
  static constexpr float kDoorPhaseSeconds = 0.3f;
  static constexpr float kDoorFadeSeconds = 1.f;
  // A walker fades in (or out) over this long as it comes out of (or goes into) a door.
  static constexpr float kWalkerFadeSeconds = 1.f;
  static constexpr float kDefaultTeleportDistance = 50.f;

  CArchivePersonage(CRoomBase* room, const aOptionsFile* ini, CArchiveRoutePlanner* planner, CArchiveMazeMap* map);
  virtual ~CArchivePersonage() = default;
  CArchivePersonage(const CArchivePersonage&) = delete;
  CArchivePersonage& operator=(const CArchivePersonage&) = delete;

  // The door fade, the fade at a door and the teleport fade; walkers add their steps.
  virtual void Update(float dt);
  // Plans a walk to the item (a door) or the clicked spot; the base plans nothing.
  virtual bool WalkTo(CSpyItem* target) { return false; }
  virtual void Hide() {}
  virtual void StopSound();
  // Position, direction, speed, archive room, the steps, the fades' state, the door number
  // and the door animation; walkers append their own fields.
  virtual void Save(SaveWriter& out) const;
  // Read whole before anything changes: a cut record or a value that is not a number fails
  // the reader and keeps the walker as it was.
  virtual void Load(SaveReader& in);

  // The position becomes the first step's start and the direction its direction; without
  // steps the walker is fully seen.
  void NextStep();
  // Shows the item (hiding the walker's other visible animations when it was hidden) at the
  // walker's alpha.
  void ShowAnimation(const std::string& name, const std::string& suffix);
  // Hides every visible item whose name holds "ANIM_" and the suffix (every walker's with an
  // empty suffix).
  void HideAnimations(const std::string& suffix);
  // Puts the item's anchor on the walker's position, in the room's place and scale.
  void PlaceAnimation(const std::string& name);
  // Restarts the step's animation at its start frame (which then becomes 0).
  void StartStepAnimation(ArchiveWalkStep& step);
  // Restarts the animation and pauses it on its first frame.
  void StopAnimation(const std::string& name);
  bool IsAnimationPlaying(const std::string& name) const;
  // Anchors from room.ini keys "anim1", "anim2", ... of the section: "name x y".
  void LoadAnimationPoints(const std::string& section);

  void SetDelegate(CArchivePersonageDelegate* delegate) { m_Delegate = delegate; }
  float GetX() const { return m_State.x; }
  float GetY() const { return m_State.y; }
  void SetPosition(float x, float y) {
    m_State.x = x;
    m_State.y = y;
  }
  std::int32_t GetDirection() const { return m_State.direction; }
  float GetSpeed() const { return m_State.speed; }
  std::int32_t GetArchiveRoom() const { return m_State.archiveRoom; }
  const ArchiveWalkSteps& GetSteps() const { return m_State.steps; }
  bool HasSteps() const { return !m_State.steps.empty(); }
  float GetAlphaFactor() const { return m_State.alphaFactor; }
  std::int32_t GetDoorNumber() const { return m_State.doorNumber; }
  const std::string& GetDoorAnimation() const { return m_State.doorAnimation; }
  const std::map<std::string, aVector2>& GetAnimationPoints() const { return m_AnimationPoints; }

protected:
  // What the record holds.
  struct SState {
    float x = 0.f, y = 0.f;
    std::int32_t direction = ArchiveWalkStep::kLeft;
    float speed = 0.f;
    std::int32_t archiveRoom = 0;
    bool animationStarted = false;
    ArchiveWalkSteps steps;
    bool doorFadeActive = false, doorOpening = false, doorClosing = false;
    float doorFadeTime = 0.f, doorPhaseTime = 0.f, doorAlpha = 0.f;
    bool doorAnimationFadeStarted = false;
    float doorAnimationFadeTime = 0.f;
    float alphaFactor = 0.f;
    std::uint8_t reserved[2] = {0, 0};
    std::int32_t doorNumber = 0;
    std::string doorAnimation;
  };

  // Reads the base record into the state; false when the reader failed.
  static bool ReadState(SaveReader& in, SState& state);
  // An in-place step's animation begins: the walker takes the step's direction and start,
  // the delegate hears of it, a door's fades start, and the animation is placed, shown (when
  // `shown`) and started.
  void BeginInPlaceStep(ArchiveWalkStep& step, const std::string& suffix, bool shown);
  // The animation has run out: the walker stands at the step's end and the delegate hears of
  // it. The caller removes the step.
  void EndInPlaceStep(const ArchiveWalkStep& step);
  // A frame of a move step at the walker's speed, its animation placed and shown (when
  // `shown`); on arrival the walker stands at the end, facing the step's way, its animation
  // stopped, and true is returned. The caller removes the step.
  bool MoveAlong(ArchiveWalkStep& step, float dt, const std::string& suffix, bool shown);
  CSpyItem* FindItem(const std::string& name) const;
  void ApplyAlpha(const std::string& name) const;
  // Starts the door fade of that door, or the walker's own fade at a door, from the start.
  void BeginDoorFade(std::int32_t door);
  void BeginDoorAnimationFade(const std::string& name);

  CRoomBase* m_Room = nullptr;
  const aOptionsFile* m_Ini = nullptr;
  CArchiveMazeMap* m_Map = nullptr;
  CArchiveRoutePlanner* m_Planner = nullptr;
  std::map<std::string, aVector2> m_AnimationPoints;
  CArchivePersonageDelegate* m_Delegate = nullptr;
  float m_TeleportDistance = kDefaultTeleportDistance;
  aSound* m_StepSound = nullptr;
  SState m_State;

private:
  void UpdateDoorFade(float dt);
  void UpdateDoorAnimationFade(float dt);
  void UpdateTeleportFade();
};

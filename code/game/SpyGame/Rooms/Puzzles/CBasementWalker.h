#pragma once
// The heroine of the basement chase: she walks along a curve built from a route over the
// room's cell grid, shows one of up to sixteen animation items (walking and standing in
// eight directions), turns the room's light and lit region with her, and counts how long she
// has stood still. A plain record owned by the room, which drives it every frame and reads
// her curve into her position while it draws. Main thread only.
#include "gfx/aCurve.h"
#include "gfx/a_image.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class CBasementUnit;
class CBasementVent;
class CItemRefLoader;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aOptionsFile;
class aSound;

class CBasementWalker {
public:
  enum State : std::int32_t {
    kStanding = 0,
    kStopped = 1, // caught or won
    kWalking = 3,
  };
  // The animation index of no animation.
  static constexpr std::int32_t kNoAnimation = 16;
  // Index d walks in a direction, d + kStandingOffset stands facing it.
  static constexpr std::int32_t kStandingOffset = 4;
  static constexpr std::int32_t kStandingUp = 4;
  static constexpr std::int32_t kStandingDown = 6;
  // She counts as idle once she has stood this long.
  static constexpr float kIdleSeconds = 4.f;
  static constexpr float kDefaultSpeed = 10.f;

  explicit CBasementWalker(CRoomBase& room) : m_Room(room) {}

  // From the room's [Units] section (nothing without one; false): start cell, render delta,
  // zoom, light radius, speed, step sound, and the animation items of PersMarenAni (those
  // that exist, brought to the front, started, zoomed and hidden); standing up on her start
  // cell. The light and region are the room's "LIGHT" and "REGION".
  bool Setup(const aOptionsFile& roomIni, float cellSize);
  // A new run: unless she is kept, she stands up on her start cell at her speed, the light
  // and region are sized to the light radius, centred on her and turned to 0, and the idle
  // time starts again. The step sound stops in both cases.
  void StartRun(bool keepHeroine);

  void SetCell(int cellX, int cellY);
  // The cell under the centre of her animation item at her position (render delta left out,
  // so that it gives back the cell SetCell put her on).
  void GetCell(int& cellX, int& cellY) const;
  // Where her animation item stands when she is in that cell: the cell's centre on screen
  // less half her item's size, truncated. The room builds her curves from these points.
  aVector2 GetCellPosition(int cellX, int cellY) const;
  // Starts a walk along the points (a polyline through them).
  void WalkAlong(const std::vector<aVector2>& points);
  // kNoAnimation changes nothing. Standing indices stop the step sound, walking ones play it
  // looped. Every item is hidden; an index below the item count shows, resumes and places
  // its item and becomes current, any other keeps the previous index with no item shown.
  void SetAnimation(std::int32_t index);
  // The walking index of the current curve angle (kNoAnimation, logged, when none matches).
  std::int32_t GetWalkingDirection() const;
  // The standing index of the current animation's direction; kNoAnimation without one.
  std::int32_t GetStandingIndex() const;
  // The walking index of a segment angle among directionCount directions (8 or 4).
  static std::int32_t WalkingDirectionOf(float angle, int directionCount);
  // The light's angle for an animation index; false for kNoAnimation.
  static bool LightAngleOf(std::int32_t index, float& radians);

  void Pause(bool paused);
  void ResumeStepSound();
  // Stands idle, or walks on along her curve and stands at its end.
  void Step(float dt);
  // Her position and segment angle from her curve while she walks (the room's drawing does this).
  void FollowCurve();
  // Caught or won.
  void Stop() { m_State = kStopped; }
  // The room moved to p: her position grows by p and her origin becomes p.
  void RoomMoved(const aVector2& p);
  // Reaching the alarm: the step sound stops and is no longer hers, the current animation
  // item is paused and dropped.
  void DropAnimation();

  // Her feet box overlaps the rat's body box (strict on every side).
  bool HitsRat(const CBasementUnit& rat) const;
  // The top-left corner of the cell she stands in now (GetCell, not the cell she was last set
  // on) lies in the vent's steam box: the room's steam test.
  bool IsInSteam(const CBasementVent& vent) const;

  // The record: cells, position, geometry, state and speed, the curve state, the animation
  // index and item, the animation items, the step sound's state, idle time and flag. Load
  // reads it whole before it changes anything; a cut record, an index outside 0..16 or a
  // curve state the curve refuses fails the reader and keeps her as she was.
  void Save(SaveWriter& out) const;
  void Load(SaveReader& in, const CItemRefLoader& loader);

  std::int32_t GetState() const { return m_State; }
  float GetX() const { return m_X; }
  float GetY() const { return m_Y; }
  float GetAngle() const { return m_Angle; }
  float GetSpeed() const { return m_Speed; }
  std::int32_t GetAnimation() const { return m_Animation; }
  CSpyItem* GetAnimationItem() const { return m_AnimationItem; }
  const std::vector<CSpyItem*>& GetAnimationItems() const { return m_AnimationItems; }
  bool IsStepSoundOn() const { return m_StepSoundOn; }
  float GetIdleTime() const { return m_IdleTime; }
  bool IsIdle() const { return m_IdleFlag; }
  void ClearIdleFlag() { m_IdleFlag = false; }
  const aCurve& GetCurve() const { return m_Curve; }
  aVector2 GetRenderDelta() const { return m_RenderDelta; }

private:
  // Pauses the current animation item and lets it go.
  void ReleaseAnimationItem();
  void PlaceItem(CSpyItem* item) const;
  // The light or region centred on her animation item.
  void CentreOnHer(CSpyItem* item) const;
  void TurnLights();

  CRoomBase& m_Room;
  std::int32_t m_CellX = 0;
  std::int32_t m_CellY = 0;
  float m_X = 0.f;
  float m_Y = 0.f;
  aVector2 m_RenderDelta;
  aVector2 m_Zoom;
  aVector2 m_Origin;
  std::int32_t m_State = kStanding;
  float m_Speed = kDefaultSpeed;
  float m_CellSize = 0.f;
  float m_HalfCell = 0.f;
  float m_Spare = 0.f; // kept in the record only
  float m_Angle = 0.f;
  aCurve m_Curve;
  std::int32_t m_Animation = kNoAnimation;
  CSpyItem* m_AnimationItem = nullptr;
  std::vector<CSpyItem*> m_AnimationItems;
  aSound* m_StepSound = nullptr;
  bool m_StepSoundOn = false;
  CSpyItem* m_Light = nullptr;
  CSpyItem* m_Region = nullptr;
  std::int32_t m_DirectionCount = 8;
  float m_IdleTime = 0.f;
  bool m_IdleFlag = false;
  // From [Units], for every run start.
  int m_StartCellX = 0;
  int m_StartCellY = 0;
  float m_ConfiguredSpeed = kDefaultSpeed;
  float m_LightRadius = 0.f;
};

// The curve record of the basement walkers: an int32 byte count, then the curve's state.
void SaveCurveState(SaveWriter& out, const aCurve& curve);
// A cut record or a state the curve refuses fails the reader and leaves the curve as it was.
bool LoadCurveState(SaveReader& in, aCurve& curve);
// Reads the floats in order; a value that is not a finite number fails the reader.
void ReadFiniteFloats(SaveReader& in, std::initializer_list<float*> fields);

#pragma once
// A rat of the basement chase: it runs along its own copy of one of the room's recorded
// curves, slowing down as it goes, waits a moment at the start and runs again. Its eyes show
// only where the room's lit region covers it. A plain record owned by the room, which
// restarts idle rats and reads their curves into their positions while it draws. Main
// thread only.
#include "gfx/aCurve.h"
#include "gfx/a_image.h"

#include <cstdint>

class CItemRefLoader;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aOptionsFile;

class CBasementUnit {
public:
  enum State : std::int32_t {
    kIdle = 0,
    kStopped = 1,
    kWaiting = 2,
    kRunning = 3,
  };
  // A running rat slows by kSlowdown px/s every second down to kSlowestSpeed.
  static constexpr float kSlowestSpeed = 40.f;
  static constexpr float kSlowdown = 5.f;

  // Render delta, zoom and speed from the room's [Units] (MouseRenderDelta, MouseZoom,
  // MouseSpeed), the rat's two items, the room's lit region, and a copy of its curve (none:
  // an empty one). A MouseSpeed below 1 counts as 1.
  void Setup(const aOptionsFile& roomIni, CSpyItem* ratItem, CSpyItem* eyesItem, CSpyItem* region,
             const aCurve* curve);
  // A new run: the configured speed and a random start speed, the curve rewound and its start
  // taken, idle; both items started, zoomed, hidden and opaque.
  void StartRun();
  // The room restarts an idle rat: both items at the curve's position, paused; it waits.
  void StartWaiting(float seconds);
  // Waits, or runs on and turns with its curve; idle at the curve's end. The eyes follow the
  // lit region in every state.
  void Step(float dt);
  // A waiting rat is not resumed.
  void Pause(bool paused);
  // Caught or won: stopped, both items paused.
  void Stop();
  // Its position and segment angle from its curve while it runs (the room's drawing does this).
  void FollowCurve();
  // The room moved to p: the position grows by p, the origin becomes p and both items are
  // placed at the position.
  void RoomMoved(const aVector2& p);

  // The record: position, geometry, state, speed, wait, angle, the curve state and both
  // items. Read whole before anything changes; a cut record, an unknown state or a curve
  // state the curve refuses fails the reader and keeps the rat as it was.
  void Save(SaveWriter& out) const;
  void Load(SaveReader& in, const CItemRefLoader& loader);

  std::int32_t GetState() const { return m_State; }
  float GetX() const { return m_X; }
  float GetY() const { return m_Y; }
  float GetSpeed() const { return m_Speed; }
  float GetBaseSpeed() const { return m_BaseSpeed; }
  float GetWait() const { return m_Wait; }
  float GetAngle() const { return m_Angle; }
  CSpyItem* GetRatItem() const { return m_RatItem; }
  CSpyItem* GetEyesItem() const { return m_EyesItem; }
  const aCurve& GetCurve() const { return m_Curve; }

private:
  // base + random mod base, the base taken as a whole number.
  float DrawSpeed() const;
  void PlaceItems(bool withDelta);
  void PauseItems(bool paused);
  void UpdateEyes();

  float m_X = 0.f;
  float m_Y = 0.f;
  aVector2 m_RenderDelta;
  aVector2 m_Zoom;
  aVector2 m_Origin;
  std::int32_t m_State = kIdle;
  float m_Speed = 0.f;
  float m_Wait = 0.f;
  float m_Angle = 0.f;
  aCurve m_Curve;
  CSpyItem* m_RatItem = nullptr;
  CSpyItem* m_EyesItem = nullptr;
  float m_BaseSpeed = 1.f;
  float m_ConfiguredSpeed = 1.f;
  CSpyItem* m_Region = nullptr;
};

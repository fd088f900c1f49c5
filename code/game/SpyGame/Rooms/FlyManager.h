#pragma once
// Room items that fly around the room, each on the block animation of its main object, that
// the player catches by clicking near the frame drawn now. Caught objects fade out; after a
// while every animation slows toward a minimum speed. An object plays all the time or in
// bursts with random waits between them. A plain member of its room, read from the room's
// room_ext.ini, reset, updated and saved by the room.
//
//   [FlyManager]
//   Animations = moth1, moth2          the flying items, in order
//   GlobalAnimationSpeed = 1.0         the speed of objects without their own
//   CursorSize = 8 8                   the catch rectangle around the mouse (1 by 1 without)
//   MinGlobalSpeed = 0.3               what the slow-down approaches
//   TimeForSlowDown = 10               seconds before the slow-down
//   TimerSlow = 5                      seconds it slows down for
//   [moth2]
//   Timer = 0.5 2.0                    bursts with waits between these (it makes the object timed)
//   Speed = 1.5                        its own animation speed
#include "game/SpyGame/Rooms/cFadeItems.h"

#include <cstdint>
#include <vector>

class CItemRefLoader;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aAdvAnim;
class aOptionsFile;

class FlyObject {
public:
  enum Mode : std::int32_t { kContinuous = 0, kTimed = 1 };

  // wait = min + r x (max - min) / 32767 with a draw r of 0..32767.
  void RandomWait();
  // Slows the animation by the factor toward minSpeed (reference speed taken at the first
  // slowing), then runs a timed object's waits and bursts.
  void Update(float dt, float minSpeed, float slowFactor);
  // The block animation of the item's main object, or null.
  aAdvAnim* Animation() const;

  std::int32_t mode = kContinuous;
  CSpyItem* item = nullptr;
  float wait = 0.f;
  float minWait = 0.f;
  float maxWait = 0.f;
  float referenceSpeed = 0.f;
  bool waiting = true;
  bool active = false;
};

class FlyManager {
public:
  enum SlowDownPhase : std::int32_t { kWaitingToSlow = 0, kSlowing = 1, kSlowed = 2 };

  FlyManager();
  // Forgets the objects and the fade set; no item is touched.
  ~FlyManager() = default;

  void SetRoom(CRoomBase* room) { m_Room = room; }
  // The room's flying objects: SetRoom, then Init from the room's room_ext.ini.
  void SetUpIn(CRoomBase& room);
  // Reads the settings and builds the objects from the room's items (hidden until Reset);
  // names without an item are left out.
  void Init(const aOptionsFile& ini);
  // Fades, the slow-down timer, every object.
  void Update(float dt);
  // The catch test at the mouse for a left click: an active object that is not waiting and
  // whose current frame meets the catch rectangle is caught (paused, fading out, inactive)
  // and item becomes its item; true. Otherwise an item that is fading out becomes null.
  bool TryCatch(CSpyItem*& item);
  // TryCatch, and on a catch the log line "<roomClass>::OnMouseClick(). Room '<room>': '<item>'
  // caught".
  bool TryCatchLogged(CSpyItem*& item, const char* roomClass);
  // Every object shown, active and started again; no fades, the slow-down from the start.
  void Reset();
  // Every active object paused and fading out; they stay active.
  void FadeOutAll();

  // The fade set's record, int32 object count, per object int32 mode, the item reference,
  // floats wait, min wait, max wait, bytes waiting and active, float reference speed; then
  // float slow-down time and int32 phase.
  void Save(SaveWriter& out) const;
  // Rebuilds the objects from the record (those whose item no longer resolves are dropped);
  // the animations are not touched. A damaged record fails the reader.
  void Load(SaveReader& in, const CItemRefLoader& loader);

  const std::vector<FlyObject>& GetObjects() const { return m_Objects; }
  const cFadeItems& GetFadeItems() const { return m_FadeItems; }
  std::int32_t GetSlowDownPhase() const { return m_SlowDownPhase; }

private:
  // Of the slow-down timer this frame: 0 outside the slowing phase, else its part gone by.
  float SlowDownFactor(float dt);
  CRoomBase* m_Room = nullptr;
  std::vector<FlyObject> m_Objects;
  cFadeItems m_FadeItems;
  float m_SlowDownTime = 0.f;
  std::int32_t m_SlowDownPhase = kWaitingToSlow;
  std::uint16_t m_CatchWidth = 1;
  std::uint16_t m_CatchHeight = 1;
  float m_MinGlobalSpeed = 1.f;
  float m_TimeForSlowDown = 1.f;
  float m_SlowTime = 1.f;
  float m_GlobalAnimationSpeed = 1.f;
};

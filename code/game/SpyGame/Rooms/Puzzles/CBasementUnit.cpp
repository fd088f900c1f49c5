/*
 * Moves one rat and its pair of pictures through a cycle of idle, waiting and running, with a
 * stopped state from which Step does not move on. Setup must come before StartRun, which turns the
 * configured speed into the one DrawSpeed works from. StartWaiting arms the countdown, Step ends
 * it and then pushes the curve forward, and FollowCurve reads the curve back into the position
 * that the next Step places the pictures at. Step alone therefore moves the curve but not the
 * stored position.
 */
#include "game/SpyGame/Rooms/Puzzles/CBasementUnit.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <numbers>

namespace {


} // namespace

void CBasementUnit::Setup(const aOptionsFile& roomIni, CSpyItem* ratItem, CSpyItem* eyesItem, CSpyItem* region,
                          const aCurve* curve) {
  // Choosing a section changes the options object, so this works on a copy and leaves the room's
  // own settings as they were.
  aOptionsFile ini = roomIni;
  ini.selectSection("Units");
  const auto delta = DataRange::ReadPair(ini, "MouseRenderDelta", 0.f, 0.f, DataRange::kPosition);
  m_RenderDelta = {delta.first, delta.second};
  const float zoom = DataRange::Read(ini, "MouseZoom", 0.f, DataRange::kZoom);
  m_Zoom = {zoom, zoom};
  // The start speed is drawn modulo the whole speed: below 1 there is nothing to draw from.
  m_ConfiguredSpeed = std::max(1.f, DataRange::Read(ini, "MouseSpeed", 1.f, DataRange::kSpeed));
  m_RatItem = ratItem;
  m_EyesItem = eyesItem;
  m_Region = region;
  m_Origin = {};
  m_Curve = curve ? *curve : aCurve();
}

// With a base of 120 the result is a whole step from 120 to 239. The lower bound of 1 on the
// divisor prevents a modulo by zero.
float CBasementUnit::DrawSpeed() const {
  const auto whole = static_cast<unsigned>(m_BaseSpeed);
  return m_BaseSpeed + static_cast<float>(static_cast<unsigned>(a_rand()) % std::max(whole, 1u));
}

void CBasementUnit::StartRun() {
  m_BaseSpeed = m_ConfiguredSpeed;
  m_Speed = DrawSpeed();
  m_Curve.reset();
  m_Curve.getPosition(m_X, m_Y, &m_Angle);
  m_State = kIdle;
  for (CSpyItem* item : {m_RatItem, m_EyesItem}) {
    if (!item)
      continue;
    item->PlayAnim(false);
    item->SetZoom(m_Zoom, false, false);
    item->SetVisible(false);
    item->SetAlpha(1.f, false);
  }
}

void CBasementUnit::StartWaiting(float seconds) {
  m_Curve.getPosition(m_X, m_Y, &m_Angle);
  PlaceItems(true);
  m_Wait = seconds;
  PauseItems(true);
  m_State = kWaiting;
}

void CBasementUnit::Step(float dt) {
  if (m_State == kWaiting) {
    if (m_Wait > 0.f)
      m_Wait -= dt;
    // Tested separately from the countdown above, so a wait that runs out in this step, or was
    // zero from the start, sets the rat running at once.
    if (m_Wait <= 0.f) {
      m_Wait = 0.f;
      m_Curve.reset();
      PlaceItems(true);
      m_Speed = DrawSpeed();
      m_State = kRunning;
    }
  } else if (m_State == kRunning) {
    // From 200 px/s the floor of 40 is reached after 32 seconds; a rat that starts below 40 keeps
    // its speed.
    if (m_Speed > kSlowestSpeed)
      m_Speed = std::max(kSlowestSpeed, m_Speed - kSlowdown * dt);
    PlaceItems(true);
    for (CSpyItem* item : {m_RatItem, m_EyesItem})
      if (item)
        item->SetAngle(-std::numbers::pi_v<float> / 2.f - m_Angle, false);
    if (m_Curve.advance(dt * m_Speed) != aCurve::ADVANCE_MOVING) {
      m_State = kIdle;
      PauseItems(true);
    }
  }
  UpdateEyes();
}

void CBasementUnit::UpdateEyes() {
  if (!m_EyesItem || !m_RatItem)
    return;
  // Taking the render delta off again and adding half the eyes' scaled size tests the middle of
  // the eyes' picture, not its corner, against the lit region.
  const aVector2 at = m_RatItem->GetPosition();
  const int x = static_cast<int>(at.x - m_RenderDelta.x + m_EyesItem->GetScaledWidth() * 0.5f);
  const int y = static_cast<int>(at.y - m_RenderDelta.y + m_EyesItem->GetScaledHeight() * 0.5f);
  m_EyesItem->SetVisible(m_Region && m_Region->HitTest(x, y));
}

void CBasementUnit::Pause(bool paused) {
  if (!paused && m_State == kWaiting)
    return;
  PauseItems(paused);
}

void CBasementUnit::Stop() {
  m_State = kStopped;
  PauseItems(true);
}

// The other states keep their last position, so drawing does not shift a rat that is not running.
void CBasementUnit::FollowCurve() {
  if (m_State != kRunning)
    return;
  m_Curve.getPosition(m_X, m_Y, &m_Angle);
}

void CBasementUnit::RoomMoved(const aVector2& p) {
  m_X += p.x;
  m_Y += p.y;
  m_Origin = p;
  PlaceItems(false);
}

void CBasementUnit::PlaceItems(bool withDelta) {
  const aVector2 at = withDelta ? aVector2{m_X + m_RenderDelta.x, m_Y + m_RenderDelta.y} : aVector2{m_X, m_Y};
  for (CSpyItem* item : {m_RatItem, m_EyesItem})
    if (item)
      item->SetPosition(at, withDelta);
}

void CBasementUnit::PauseItems(bool paused) {
  for (CSpyItem* item : {m_RatItem, m_EyesItem})
    if (item)
      item->SetAnimPaused(paused, false);
}

void CBasementUnit::Save(SaveWriter& out) const {
  for (const float value : {m_X, m_Y, m_RenderDelta.x, m_RenderDelta.y, m_Zoom.x, m_Zoom.y, m_Origin.x, m_Origin.y})
    out.writeFloat(value);
  out.writeInt32(m_State);
  for (const float value : {m_Speed, m_Wait, m_Angle})
    out.writeFloat(value);
  SaveCurveState(out, m_Curve);
  WriteItemRef(out, m_RatItem);
  WriteItemRef(out, m_EyesItem);
}

void CBasementUnit::Load(SaveReader& in, const CItemRefLoader& loader) {
  // Reading into a copy leaves this rat untouched on failure, and what the record lacks, such as
  // the region and the configured speed, carries over from the current rat.
  CBasementUnit fresh = *this;
  ReadFiniteFloats(in, {&fresh.m_X, &fresh.m_Y, &fresh.m_RenderDelta.x, &fresh.m_RenderDelta.y, &fresh.m_Zoom.x,
                        &fresh.m_Zoom.y, &fresh.m_Origin.x, &fresh.m_Origin.y});
  fresh.m_State = in.readInt32();
  if (fresh.m_State < kIdle || fresh.m_State > kRunning)
    in.fail();
  ReadFiniteFloats(in, {&fresh.m_Speed, &fresh.m_Wait, &fresh.m_Angle});
  if (in.failed() || !LoadCurveState(in, fresh.m_Curve))
    return;
  fresh.m_RatItem = loader.LoadItemRef(in);
  fresh.m_EyesItem = loader.LoadItemRef(in);
  if (in.failed())
    return;
  *this = fresh;
}

/*
 * Counts elapsed time while active and calls the owner back for ticks and for the end, with at
 * most one callback per update. Set gives the duration and tick count, Start clears the progress,
 * and Update drives the rest.
 */
#include "game/SpyGame/Rooms/cSimpleTimer.h"

#include "game/SaveLoadEntity.h"

#include <cmath>

void cSimpleTimer::Set(float durationSeconds, std::uint16_t tickCount) {
  m_duration = durationSeconds;
  m_tickCount = tickCount;
}

void cSimpleTimer::Start() {
  m_active = true;
  m_elapsed = 0.f;
  m_ticksFired = 0;
}

void cSimpleTimer::call(const GUI::SubscriberPtr& callback) {
  if (!callback)
    return;
  GUI::EventArgs args;
  callback->call(args);
}

void cSimpleTimer::Update(float dt) {
  if (!m_active)
    return;
  // Tested before dt is added, so the finish comes on the update after the one that passed the
  // duration.
  if (m_elapsed > m_duration) {
    // Cleared before the callback, so a finish callback that calls Start leaves the timer running.
    m_active = false;
    call(m_onFinish);
    return;
  }
  m_elapsed += dt;
  // The zero test keeps the division valid; a duration of 10 with 5 ticks gives thresholds 0, 2, 4
  // and so on.
  if (m_tickCount != 0 && m_elapsed > m_duration * m_ticksFired / m_tickCount) {
    ++m_ticksFired;
    call(m_onTick);
  }
}

void cSimpleTimer::Save(SaveWriter& out, const CRoomBase*) const {
  out.writeBool(m_active);
  out.writeInt16(static_cast<std::int16_t>(m_ticksFired));
  out.writeInt16(static_cast<std::int16_t>(m_tickCount));
  out.writeFloat(m_duration);
  out.writeFloat(m_elapsed);
}

void cSimpleTimer::Load(SaveReader& in, const CItemRefLoader&) {
  const bool active = in.readBool();
  const auto ticksFired = static_cast<std::uint16_t>(in.readInt16());
  const auto tickCount = static_cast<std::uint16_t>(in.readInt16());
  const float duration = in.readFloat();
  const float elapsed = in.readFloat();
  if (!std::isfinite(duration) || !std::isfinite(elapsed))
    in.fail();
  if (in.failed())
    return;
  m_active = active;
  m_ticksFired = ticksFired;
  m_tickCount = tickCount;
  m_duration = duration;
  m_elapsed = elapsed;
}

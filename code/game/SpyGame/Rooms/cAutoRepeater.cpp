/*
 * Decides when a held key fires again and runs a caret's blink phase beside it. Press starts the
 * first delay, Update runs the timers down once per frame, and TakeRepeat hands out a repeat when
 * both countdowns are spent and the key is still held.
 */
#include "game/SpyGame/Rooms/cAutoRepeater.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "kernel/aInputServer.h"

#include <cmath>

namespace {

constexpr int kNoKey = -1;

} // namespace

void cAutoRepeater::Reset() {
  m_trackedKey = kNoKey;
  m_blinkPhase = 0.f;
  m_firstDelayCountdown = 0.f;
  m_repeatCountdown = 0.f;
}

void cAutoRepeater::Update(float dt) {
  // A key that came and went, however many frames its presses kept it reading as down, is
  // not held: it never repeats.
  if (m_trackedKey != kNoKey && !IsKeyHeld(m_trackedKey)) {
    m_firstDelayCountdown = 0.f;
    m_trackedKey = kNoKey;
  }
  m_blinkPhase += dt;
  // The phase climbs to 0.7 and jumps to -0.7, so a caret shown above 0 is on for 0.7 seconds and
  // off for 0.7.
  if (m_blinkPhase > m_firstDelay)
    m_blinkPhase = -m_firstDelay;
  if (m_repeatCountdown > 0.f)
    m_repeatCountdown -= dt;
  if (m_firstDelayCountdown > 0.f)
    m_firstDelayCountdown -= dt;
}

void cAutoRepeater::Press(int key) {
  m_firstDelayCountdown = m_firstDelay;
  m_trackedKey = key;
  m_blinkPhase = 0.f;
}

int cAutoRepeater::TakeRepeat() {
  if (m_trackedKey == kNoKey || m_repeatCountdown > 0.f || m_firstDelayCountdown > 0.f ||
      !IsKeyHeld(m_trackedKey))
    return kNoKey;
  // A full interval is set whatever time has overrun, so a frame of 0.2 seconds yields one repeat,
  // not four.
  m_repeatCountdown = kRepeatInterval;
  m_blinkPhase = 0.f;
  return m_trackedKey;
}

bool cAutoRepeater::IsKeyFired(int key) {
  if (WasKeyPressed(key)) {
    Press(key);
    return true;
  }
  // The key is compared first because TakeRepeat restarts the interval: asking after another key
  // must not use up the tracked key's repeat.
  return key == m_trackedKey && TakeRepeat() == key;
}

void cAutoRepeater::SetState(float blinkPhase, float firstDelayCountdown, float repeatCountdown, int trackedKey) {
  m_blinkPhase = blinkPhase;
  m_firstDelayCountdown = firstDelayCountdown;
  m_repeatCountdown = repeatCountdown;
  m_trackedKey = trackedKey;
}

void cAutoRepeater::Save(SaveWriter& out, const CRoomBase*) const {
  out.writeFloat(m_blinkPhase);
  out.writeFloat(m_firstDelayCountdown);
  out.writeFloat(m_repeatCountdown);
  out.writeInt32(m_trackedKey);
}

void cAutoRepeater::Load(SaveReader& in, const CItemRefLoader&) {
  const float blinkPhase = in.readFloat();
  const float firstDelayCountdown = in.readFloat();
  const float repeatCountdown = in.readFloat();
  const std::int32_t trackedKey = in.readInt32();
  if (!std::isfinite(blinkPhase) || !std::isfinite(firstDelayCountdown) || !std::isfinite(repeatCountdown) ||
      trackedKey < kNoKey || trackedKey >= aInputServer::kKeyCount)
    in.fail();
  if (!in.failed())
    SetState(blinkPhase, firstDelayCountdown, repeatCountdown, trackedKey);
}

/*
 * Steps pulses of brightness along a row of lamps and saves and restores that state. Start goes
 * through Reset and picks a random lamp; Update then advances lamp times, which GetBrightness
 * turns into brightness on demand. The plain row and the wave share m_Lamps, m_Current and
 * m_BaseLevel, and both pass ReadyToStep before they index the lamps. Loading reads into Fields
 * first and hands them to TakeFields only once the whole record proves sound.
 */
#include "game/SpyGame/Rooms/cAnimatedLights.h"

#include "game/SaveLoadEntity.h"
#include "kernel/a_rand.h"

#include <cmath>

namespace {

// x, y and time.
constexpr std::size_t kLampBytes = 12;

void SaveLampVector(SaveWriter& out, const std::vector<cAnimatedLights::Lamp>& lamps) {
  out.writeInt32(static_cast<std::int32_t>(lamps.size()));
  for (const cAnimatedLights::Lamp& lamp : lamps) {
    out.writeFloat(lamp.x);
    out.writeFloat(lamp.y);
    out.writeFloat(lamp.time);
  }
}

// The lamps read into the vector, resized to the saved count; a time that is not a number
// fails the reader.
void LoadLampVector(SaveReader& in, std::vector<cAnimatedLights::Lamp>& lamps) {
  lamps.resize(static_cast<std::size_t>(in.readCount(kLampBytes)));
  for (cAnimatedLights::Lamp& lamp : lamps) {
    lamp.x = in.readFloat();
    lamp.y = in.readFloat();
    lamp.time = in.readFloat();
    if (!std::isfinite(lamp.time))
      in.fail();
  }
}

} // namespace

void cAnimatedLights::Reset() {
  m_Current = 0;
  m_Running = false;
  for (Lamp& lamp : m_Lamps)
    lamp.time = m_BaseLevel;
}

void cAnimatedLights::Start() {
  if (m_Lamps.empty())
    return;
  // Has to come before m_Running is set, since Reset stops the row.
  Reset();
  m_Running = true;
  // The row is not empty here, so the divisor is not 0, and unsigned operands keep the result
  // within 0 to size - 1 whatever the sign of a_rand.
  m_Current = static_cast<std::uint32_t>(a_rand()) % static_cast<std::uint32_t>(m_Lamps.size());
}

bool cAnimatedLights::ReadyToStep() {
  if (!m_Running || m_Lamps.empty())
    return false;
  if (m_Current >= m_Lamps.size())
    m_Current = 0;
  return true;
}

void cAnimatedLights::Update(float dt) {
  if (!ReadyToStep())
    return;
  Lamp& current = m_Lamps[m_Current];
  current.time += dt;
  // With base level 0.2 the pulse ends past 1.8, after 1.6 seconds. Time beyond the end is
  // dropped, and the next lamp begins to swell on the next call.
  if (current.time > PulseEnd()) {
    current.time = m_BaseLevel;
    ++m_Current;
  }
  if (m_Current >= m_Lamps.size())
    m_Current = 0;
  for (std::size_t i = 0; i < m_Lamps.size(); ++i) {
    if (i != m_Current)
      m_Lamps[i].time = m_BaseLevel;
  }
}

float cAnimatedLights::GetBrightness(std::size_t lamp) const {
  if (lamp >= m_Lamps.size())
    return 0.f;
  const float time = m_Lamps[lamp].time;
  // Brightness mirrors around time 1: times 0.6 and 1.4 both give 0.6.
  return time <= 1.f ? time : 2.f - time;
}

void cAnimatedLights::Save(SaveWriter& out) const {
  out.writeInt32(static_cast<std::int32_t>(m_Current));
  SaveLampVector(out, m_Lamps);
  out.writeBool(m_Running);
  out.writeFloat(m_BaseLevel);
}

bool cAnimatedLights::LoadFields(SaveReader& in, Fields& fields) {
  fields.current = in.readUInt32();
  LoadLampVector(in, fields.lamps);
  fields.running = in.readBool();
  fields.baseLevel = in.readFloat();
  // Lamp 0 is current in a row without lamps too (the reset state).
  const bool currentExists = fields.current < fields.lamps.size() || (fields.current == 0 && fields.lamps.empty());
  if (!currentExists || !std::isfinite(fields.baseLevel))
    in.fail();
  return !in.failed();
}

void cAnimatedLights::TakeFields(Fields&& fields) {
  m_Current = fields.current;
  m_Lamps = std::move(fields.lamps);
  m_Running = fields.running;
  m_BaseLevel = fields.baseLevel;
}

void cAnimatedLights::Load(SaveReader& in) {
  Fields fields;
  if (LoadFields(in, fields))
    TakeFields(std::move(fields));
}

void cAnimatedLightsWave::Reset() {
  cAnimatedLights::Reset();
  m_WaveStartLevel = m_BaseLevel;
}

void cAnimatedLightsWave::Update(float dt) {
  if (!ReadyToStep())
    return;
  for (std::size_t i = 0; i < m_Lamps.size(); ++i) {
    Lamp& lamp = m_Lamps[i];
    // Idle lamps hold an exact copy of the base level, so plain equality tells them from lit ones.
    // The current lamp is let through, or its pulse could never begin.
    if (lamp.time == m_BaseLevel && i != m_Current)
      continue;
    lamp.time += dt;
    if (lamp.time > PulseEnd())
      lamp.time = m_BaseLevel;
  }
  const float currentTime = m_Lamps[m_Current].time;
  // Four lamps and a period of 2 give steps of 0.5 seconds: the wave moves on once the current
  // lamp passes 0.7, while that lamp's pulse runs on to 1.8. A current time back at the base level
  // means the pulse ended in the loop above, and the wave moves on as well.
  const float stepSeconds = m_WavePeriod / static_cast<float>(m_Lamps.size());
  if (currentTime != m_BaseLevel && currentTime - m_WaveStartLevel <= stepSeconds)
    return;
  ++m_Current;
  m_WaveStartLevel = m_BaseLevel;
  if (m_Current >= m_Lamps.size())
    m_Current = 0;
}

void cAnimatedLightsWave::Save(SaveWriter& out) const {
  cAnimatedLights::Save(out);
  out.writeFloat(m_WaveStartLevel);
  out.writeFloat(m_WavePeriod);
}

void cAnimatedLightsWave::Load(SaveReader& in) {
  Fields fields;
  // The result can be ignored: a failure stays with the reader and is tested below, after the
  // wave's own two values.
  LoadFields(in, fields);
  const float waveStartLevel = in.readFloat();
  const float wavePeriod = in.readFloat();
  if (!std::isfinite(waveStartLevel) || !std::isfinite(wavePeriod))
    in.fail();
  if (in.failed())
    return;
  TakeFields(std::move(fields));
  m_WaveStartLevel = waveStartLevel;
  m_WavePeriod = wavePeriod;
}

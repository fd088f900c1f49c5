/*
 * Drives a light's level through randomly chosen patterns, each a pause and a list of levels.
 * Update holds the level during the pause, then moves it to one level after another and at last
 * down to 0, where StartPattern takes the next pattern. The sign of m_Step is the direction of
 * travel and decides when a target counts as reached. Reset chooses the first pattern and needs
 * the patterns to be filled in before it.
 */
#include "game/SpyGame/Rooms/cFlickerLight.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/SoundState.h"
#include "kernel/aSound.h"
#include "kernel/a_rand.h"

#include <cmath>

namespace {

constexpr std::size_t kFloatBytes = 4;
// The least a saved pattern takes: its level count and its pause.
constexpr std::size_t kPatternMinBytes = 4 + kFloatBytes;

// The count must not be 0, for which the remainder is undefined; both callers return earlier when
// there are no patterns.
std::int32_t randomIndex(std::size_t count) { return static_cast<std::int32_t>(static_cast<std::size_t>(a_rand()) % count); }

} // namespace

// Level, step and target are left alone: Reset sets the target itself, and Update relies on it
// staying 0.
void cFlickerLight::StartPattern(std::int32_t index) {
  m_Current = index;
  m_PauseTimer = 0.f;
  m_StepCount = static_cast<std::int32_t>(m_Patterns[static_cast<std::size_t>(index)].levels.size());
  m_StepIndex = 0;
  m_FadingOut = false;
}

void cFlickerLight::Reset() {
  if (m_Patterns.empty())
    return;
  StartPattern(randomIndex(m_Patterns.size()));
  const std::vector<float>& levels = m_Patterns[static_cast<std::size_t>(m_Current)].levels;
  m_Target = levels.empty() ? 0.f : levels.front();
}

bool cFlickerLight::TargetReached() const {
  // The target may be overshot, so the test is by side and not for equality. With a step of 0 it
  // is never reached.
  return (m_Step > 0.f && m_Level >= m_Target) || (m_Step < 0.f && m_Level <= m_Target);
}

float cFlickerLight::Update(float dt) {
  if (m_Patterns.empty())
    return 0.f;
  const SPattern& pattern = m_Patterns[static_cast<std::size_t>(m_Current)];
  // The frame that ends the pause still returns the held level, and the timer then keeps this
  // branch closed, so the sound plays once per pattern. A pause of 0 skips the branch and the
  // sound with it.
  if (m_PauseTimer < pattern.pauseSeconds) {
    m_PauseTimer += dt;
    if (m_PauseTimer >= pattern.pauseSeconds && m_Sound)
      m_Sound->Play(false, false);
    return m_Level;
  }
  m_Level += dt * m_Speed * m_Step;
  if (!TargetReached())
    return m_Level;

  ++m_StepIndex;
  // While fading the index is already at or past the count, so this case must be tested before the
  // next one, which would start the fade again.
  if (m_StepIndex >= m_StepCount && m_FadingOut) {
    // The target stays 0: once the new pause is over the first level counts as reached at
    // once and the light heads for the second.
    m_Level = 0.f;
    StartPattern(randomIndex(m_Patterns.size()));
    return 0.f;
  }
  if (m_StepIndex >= m_StepCount) {
    // The last level is not set exactly: the fade starts from one frame's step past it.
    if (m_Step > 0.f)
      m_Step = -m_Step;
    m_Target = 0.f;
    m_FadingOut = true;
    return m_Level;
  }
  m_NextTarget = pattern.levels[static_cast<std::size_t>(m_StepIndex)];
  // Drops the overshoot: a level of 0.53 on the way up to 0.5 is set back to 0.5.
  m_Level = m_Target;
  // For levels 0.8, 0.3, 0.6 the rising step turns at 0.8 and again at 0.3. An equal next level
  // keeps the direction and is reached on the next step.
  if ((m_Step > 0.f && m_NextTarget < m_Target) || (m_Step < 0.f && m_NextTarget > m_Target))
    m_Step = -m_Step;
  m_Target = m_NextTarget;
  return m_Level;
}

void cFlickerLight::ReducePauses(float amount) {
  for (SPattern& pattern : m_Patterns) {
    const float reduced = pattern.pauseSeconds - amount;
    // A pause of 2 less 0.5 becomes 1.5, and a pause of 1 less 2 becomes kShortestReducedPause; a
    // difference of exactly 0 stays 0.
    pattern.pauseSeconds = reduced < 0.f ? kShortestReducedPause : reduced;
  }
}

void cFlickerLight::Save(SaveWriter& out) const {
  out.writeInt32(static_cast<std::int32_t>(m_Patterns.size()));
  for (const SPattern& pattern : m_Patterns) {
    out.writeInt32(static_cast<std::int32_t>(pattern.levels.size()));
    for (const float level : pattern.levels)
      out.writeFloat(level);
    out.writeFloat(pattern.pauseSeconds);
  }
  out.writeInt32(m_Current);
  for (const float value : {m_Level, m_Step, m_PauseTimer, m_PauseMin, m_PauseMax, m_Speed})
    out.writeFloat(value);
  out.writeInt32(m_StepCount);
  out.writeInt32(m_StepIndex);
  out.writeFloat(m_Target);
  out.writeFloat(m_NextTarget);
  out.writeBool(m_FadingOut);
  SaveSoundState(out, m_Sound);
}

void cFlickerLight::Load(SaveReader& in) {
  bool finite = true;
  const auto readFinite = [&in, &finite]() {
    const float value = in.readFloat();
    finite = finite && std::isfinite(value);
    return value;
  };
  std::vector<SPattern> patterns;
  const std::int32_t patternCount = in.readCount(kPatternMinBytes);
  for (std::int32_t i = 0; i < patternCount && !in.failed(); ++i) {
    SPattern pattern;
    const std::int32_t levelCount = in.readCount(kFloatBytes);
    for (std::int32_t level = 0; level < levelCount && !in.failed(); ++level)
      pattern.levels.push_back(readFinite());
    pattern.pauseSeconds = readFinite();
    patterns.push_back(std::move(pattern));
  }
  const std::int32_t current = in.readInt32();
  // Declarators are initialised from left to right, so these reads follow the order Save writes.
  const float level = readFinite(), step = readFinite(), pauseTimer = readFinite();
  const float pauseMin = readFinite(), pauseMax = readFinite(), speed = readFinite();
  const std::int32_t stepCount = in.readInt32();
  const std::int32_t stepIndex = in.readInt32();
  const float target = readFinite(), nextTarget = readFinite();
  const bool fadingOut = in.readBool();
  // Update reads the current pattern's pause and its level at the step index (while that is
  // below the step count): both must lie inside what was loaded.
  const bool positionsFit =
      patterns.empty() ||
      (current >= 0 && static_cast<std::size_t>(current) < patterns.size() && stepIndex >= 0 && stepCount >= 0 &&
       static_cast<std::size_t>(stepCount) <= patterns[static_cast<std::size_t>(current)].levels.size());
  // The step index has no upper limit because the fade runs with it at or past the count: with two
  // levels it is 2 while the light falls to 0.
  if (!finite || !positionsFit)
    in.fail();
  if (!in.failed())
    LoadSoundState(in, m_Sound); // applied to the sound only when the whole record reads
  if (in.failed())
    return;
  m_Patterns = std::move(patterns);
  m_Current = current;
  m_Level = level;
  m_Step = step;
  m_PauseTimer = pauseTimer;
  m_PauseMin = pauseMin;
  m_PauseMax = pauseMax;
  m_Speed = speed;
  m_StepCount = stepCount;
  m_StepIndex = stepIndex;
  m_Target = target;
  m_NextTarget = nextTarget;
  m_FadingOut = fadingOut;
}

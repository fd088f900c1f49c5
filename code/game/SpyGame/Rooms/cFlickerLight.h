#pragma once
// The brightness of a flickering lamp. The light holds blink patterns, each a list of target
// levels and a pause: it waits the pattern's pause (its sound marks the end), ramps from
// target to target at speed x step per second, fades to 0 after the last target and starts a
// pattern drawn at random. The owner calls Update every frame and draws with the level it
// returns; it sets speed, step, the pause range and the sound itself and saves the light
// inside its own record.
#include <cstdint>
#include <vector>

class SaveReader;
class SaveWriter;
class aSound;

class cFlickerLight {
public:
  struct SPattern {
    std::vector<float> levels;
    float pauseSeconds = 0.f;
  };

  // A pause reduced below 0 becomes this.
  static constexpr float kShortestReducedPause = 0.05f;

  cFlickerLight() = default;

  void AddPattern(const SPattern& pattern) { m_Patterns.push_back(pattern); }
  // Draws the pattern to run and rewinds it: its pause runs again and the first level is
  // the target. Level and step stay. Without patterns nothing happens.
  void Reset();
  // Advances the light by dt seconds and returns the level; 0 without patterns.
  float Update(float dt);
  // Every pause shrinks by amount seconds; one that would go below 0 becomes 0.05.
  void ReducePauses(float amount);

  // The record: int32 pattern count, per pattern int32 level count, the levels and the pause
  // (floats); int32 current; floats level, step, pause timer, pause min, pause max, speed;
  // int32 step count and step index; floats target and next target; byte fading out; the
  // sound-state record of the sound.
  void Save(SaveWriter& out) const;
  // Reads the record into the light. A cut record, a number that is not finite, or a
  // current pattern or step position the saved patterns do not have fails the reader and
  // changes nothing.
  void Load(SaveReader& in);

  // The owner's settings: the ramp rate, the signed rate factor (its sign flips at turning
  // points) and the range it draws the patterns' pauses from.
  void SetSpeed(float speed) { m_Speed = speed; }
  void SetStep(float step) { m_Step = step; }
  void SetPauseRange(float minSeconds, float maxSeconds) {
    m_PauseMin = minSeconds;
    m_PauseMax = maxSeconds;
  }
  // Played once when a pause ends; not owned, may be null.
  void SetSound(aSound* sound) { m_Sound = sound; }

  const std::vector<SPattern>& GetPatterns() const { return m_Patterns; }
  float GetLevel() const { return m_Level; }
  float GetStep() const { return m_Step; }
  float GetPauseMin() const { return m_PauseMin; }
  float GetPauseMax() const { return m_PauseMax; }
  std::int32_t GetCurrent() const { return m_Current; }
  bool IsFadingOut() const { return m_FadingOut; }

private:
  // The pattern at index becomes the running one, from its pause and first step.
  void StartPattern(std::int32_t index);
  bool TargetReached() const;

  std::vector<SPattern> m_Patterns;
  std::int32_t m_Current = 0;
  float m_Level = 0.f;
  float m_Step = 0.f;
  float m_PauseTimer = 0.f;
  float m_PauseMin = 0.f;
  float m_PauseMax = 0.f;
  float m_Speed = 0.f;
  std::int32_t m_StepCount = 0;
  std::int32_t m_StepIndex = 0;
  float m_Target = 0.f;
  float m_NextTarget = 0.f;
  bool m_FadingOut = false;
  aSound* m_Sound = nullptr;
};

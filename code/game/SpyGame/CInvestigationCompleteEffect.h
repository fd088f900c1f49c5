#pragma once
// The overlay shown when an investigation is won: the screen darkens, particles burst from the
// centre and a caption grows from half to 1.8 times its size over the first half of the sting,
// holds until the sting's end and fades out in one more second. The timeline follows the
// length of the "investigation_completed" sound in whole seconds; without a usable sound it
// lasts 7 seconds.
#include <cstdint>
#include <memory>

class CResManager;
class aImage;
class aSound;
class aParticleSystem;

class CInvestigationCompleteEffect {
public:
  enum State : std::int32_t { NotCreated = 0, Growing = 1, Holding = 2, Fading = 3, Idle = 4 };

  static constexpr float kDefaultDuration = 7.f;
  static constexpr float kStartScale = 0.5f;
  static constexpr float kEndScale = 1.8f;
  static constexpr float kFadeSeconds = 1.f;
  static constexpr float kParticlesWarmUp = 0.4f;

  CInvestigationCompleteEffect();
  ~CInvestigationCompleteEffect();
  CInvestigationCompleteEffect(const CInvestigationCompleteEffect&) = delete;
  CInvestigationCompleteEffect& operator=(const CInvestigationCompleteEffect&) = delete;

  // Looks up the sting, the particles and the duration. Only once; afterwards the effect is idle.
  void Create();
  // Silences the music and every sound, plays the sting and starts the timeline with the
  // caption "The_end" (endOfGame) or "Investigation_complete". Nothing before Create.
  void Start(bool endOfGame);
  // Advances the timeline; at most one phase change per call.
  void Update(float dt);
  // The darkened screen, the particles and the caption, on top of everything.
  void Render();
  // Ends a running timeline at once; the sting goes on playing.
  void Stop();

  bool IsActive() const { return m_State >= Growing && m_State <= Fading; }
  std::int32_t GetState() const { return m_State; }
  float GetDuration() const { return m_Duration; }
  float GetElapsed() const { return m_Elapsed; }
  const aImage* GetCaption() const { return m_Caption; }
  aSound* GetSound() const { return m_Sound; }
  // The effect's own copy of the particle template; null without one.
  const aParticleSystem* GetParticles() const { return m_Particles.get(); }

private:
  std::int32_t m_State = NotCreated;
  CResManager* m_ResManager = nullptr;
  const aImage* m_Caption = nullptr;
  aSound* m_Sound = nullptr;
  std::shared_ptr<aParticleSystem> m_Particles;
  float m_Duration = kDefaultDuration;
  float m_Elapsed = 0.f;
};

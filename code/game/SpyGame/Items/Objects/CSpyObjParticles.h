#pragma once
// The kind "particles": its own copy of the room's particle effect named like the object,
// fired at the object's position. Every reset copies the effect afresh from its template,
// scales it to the object's zoom and simulates five seconds at once, so it shows at full
// flow from the first frame. Its size is the box around its live particles; it is never hit.
#include "game/SpyGame/Items/Objects/CSpyObject.h"

#include <memory>

class aParticleSystem;

class CSpyObjParticles : public CSpyObject {
public:
  // The seconds a reset simulates at once.
  static constexpr float kWarmUpSeconds = 5.f;

  CSpyObjParticles();
  ~CSpyObjParticles() override;

  static std::string GetClassStaticName() { return "particles"; }
  static CSpyObject* Create();

  // The same template and a new copy of the other's system, when it is of this kind.
  void CopyFrom(const CSpyObject& other) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The object keys (alpha click forced to 255) and the template of the object's name.
  void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
            const std::string& folder) override;
  // The system draws with its own colours; the object's alpha reaches it through SetAlpha.
  void Render() override;
  void Update(float dt) override;
  // Inside the box of the live particles, unless the alpha click is 255.
  bool HitTest(int x, int y) const override;
  void ResetToInitial() override;
  // The emitter and the live particles move with the object.
  void SetPosition(const aVector2& position) override;
  void SetAngle(float radians) override {}
  // Scales the sizes, the emitter and the lives of the effect and its live particles by the
  // new zoom over the zoom before (an axis whose zoom before was 0 is not scaled).
  void SetZoom(const aVector2& zoom, bool keepCentre) override;
  void SetAlpha(float newAlpha) override;
  float GetScaledWidth() const override;
  float GetScaledHeight() const override;
  void SetIconMode(bool iconMode) override {}
  // Kills every particle and fires the emitter afresh at the position, tracking the box.
  void Play() override;
  // The emitter runs or live particles remain.
  bool IsPlaying() const override;

  const aParticleSystem* GetSystem() const { return m_System.get(); }
  const aParticleSystem* GetTemplate() const { return m_Template; }

private:
  aParticleSystem* m_Template = nullptr; // the particle manager's
  std::shared_ptr<aParticleSystem> m_System;
};

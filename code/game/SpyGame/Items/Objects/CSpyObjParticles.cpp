/*
 * Runs a particle effect as a room object, keeping a borrowed template beside a simulated copy
 * that it owns. Init looks the template up and copies it, and ResetToInitial overwrites the copy
 * from it and runs it ahead. In between, position, zoom and alpha changes are passed on to the
 * copy. Without a template there is no system, and the methods fall back to doing nothing, to zero
 * size or to false.
 */
#include "game/SpyGame/Items/Objects/CSpyObjParticles.h"

#include "game/CResManager.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/aParticleSystem.h"

namespace {

const bool kSpyObjParticlesRegistered = aObjFactory<CSpyObject>::RegisterClass<CSpyObjParticles>();

} // namespace

CSpyObjParticles::CSpyObjParticles() = default;
CSpyObjParticles::~CSpyObjParticles() = default;

CSpyObject* CSpyObjParticles::Create() { return new CSpyObjParticles(); }

void CSpyObjParticles::Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
                            const std::string& folder) {
  CSpyObject::Init(name, room, ini, folder);
  SetAlphaClick(255);
  CResManager* resources = CResManager::getSingleton();
  m_Template = resources ? resources->FindParticle(name, room) : nullptr;
  m_System = m_Template ? std::make_shared<aParticleSystem>(*m_Template) : nullptr;
}

// The new system is a deep copy, so the two objects share the template but no live particles.
// Another kind of object leaves template and system as they were.
void CSpyObjParticles::CopyFrom(const CSpyObject& other) {
  CSpyObject::CopyFrom(other);
  if (const auto* particles = dynamic_cast<const CSpyObjParticles*>(&other)) {
    m_Template = particles->m_Template;
    m_System = particles->m_System ? std::make_shared<aParticleSystem>(*particles->m_System) : nullptr;
  }
}

// The order matters: the system is restored first, the base reset then applies the initial values
// to it, and only after that does the warm-up run, so its particles are born with those values.
void CSpyObjParticles::ResetToInitial() {
  if (m_System && m_Template) {
    *m_System = *m_Template;
    // The fresh copy carries no zoom: the reset's zoom applies in full, so a zoomed effect
    // has the same size after every reset.
    StoreZoom({1.f, 1.f});
  }
  CSpyObject::ResetToInitial();
  if (m_System)
    m_System->update(kWarmUpSeconds);
  SetPaused(false);
}

void CSpyObjParticles::Play() {
  if (!m_System)
    return;
  m_System->killAll();
  m_System->setBoundsTracking(true);
  m_System->fireAt(GetPosition());
}

bool CSpyObjParticles::IsPlaying() const { return m_System && (m_System->isRunning() || m_System->getLiveCount() > 0); }

void CSpyObjParticles::SetPosition(const aVector2& position) {
  CSpyObject::SetPosition(position);
  if (m_System)
    m_System->moveTo(GetPosition());
}

void CSpyObjParticles::SetZoom(const aVector2& zoom, bool keepCentre) {
  // Read before the base call stores the new zoom. Going from 1 to 2 gives a factor of 2, and from
  // 2 to 3 a factor of 1.5, so successive calls multiply up to the total zoom.
  const aVector2 before = GetZoom();
  CSpyObject::SetZoom(zoom, keepCentre);
  if (!m_System)
    return;
  // The requested factors, before negatives become 0; nothing to scale from a zoom of 0.
  const float fx = before.x != 0.f ? zoom.x / before.x : 1.f;
  const float fy = before.y != 0.f ? zoom.y / before.y : 1.f;
  aParticleSystem::Params& params = m_System->editParams();
  params.size.start *= fx;
  params.size.end *= fx;
  params.size.variance *= fx;
  params.emitterSize[0] *= fx;
  params.emitterSize[1] *= fy;
  params.particleLife.min *= fx;
  params.particleLife.max *= fx;
  // Live particles hold their own life and size, so editing the parameters alone would not change
  // those already in flight.
  for (aParticleSystem::Particle* particle = m_System->getParticles(); particle; particle = particle->next) {
    particle->life *= fx;
    particle->size *= fx;
    particle->sizeChange *= fx;
  }
}

void CSpyObjParticles::SetAlpha(float newAlpha) {
  CSpyObject::SetAlpha(newAlpha);
  if (m_System)
    m_System->setAlpha(newAlpha);
}

void CSpyObjParticles::Update(float dt) {
  if (m_System && !IsPaused())
    m_System->update(dt);
}

void CSpyObjParticles::Render() {
  if (m_System)
    m_System->render();
}

float CSpyObjParticles::GetScaledWidth() const { return m_System ? m_System->getBounds().width : 0.f; }
float CSpyObjParticles::GetScaledHeight() const { return m_System ? m_System->getBounds().height : 0.f; }

bool CSpyObjParticles::HitTest(int x, int y) const {
  // Init sets the alpha click to 255, so the test fails until something lowers it.
  return m_System && GetAlphaClick() != 255 &&
         m_System->getBounds().contains(a_truncTo<std::int16_t>(x), a_truncTo<std::int16_t>(y));
}

/*
 * Drives the won-investigation overlay as a small state machine over one elapsed-time counter.
 * Create looks up the resources and fixes the duration, Start rewinds the counter and begins
 * Growing, Update moves the phase on, and Render only reads phase and time to work out size and
 * opacity. Create has to succeed first, because the other methods do nothing before it, and Update
 * has to run every frame, since nothing else ends the overlay but Stop.
 */
#include "game/SpyGame/CInvestigationCompleteEffect.h"

#include "game/CResManager.h"
#include "gfx/aGraphServer.h"
#include "gfx/aParticleSystem.h"
#include "gfx/a_image.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

#include <cstdint>

namespace {

constexpr const char* kSoundName = "investigation_completed";
constexpr const char* kParticlesName = "InvestigationComplete";
constexpr const char* kCaptionEndOfGame = "The_end";
constexpr const char* kCaptionInvestigation = "Investigation_complete";

struct ScreenSize {
  float width;
  float height;
};

// Without a graphics server the layout falls back to 1024 by 768.
ScreenSize screenSize() {
  const aGraphServer* graphics = aGraphServer::getInstance();
  return graphics ? ScreenSize{static_cast<float>(graphics->getGameWidth()), static_cast<float>(graphics->getGameHeight())}
                  : ScreenSize{1024.f, 768.f};
}

std::uint32_t alphaChannel(float opacity) {
  if (opacity <= 0.f)
    return 0;
  return opacity >= 1.f ? 255u : a_truncTo<std::uint32_t>(opacity * 255.f);
}

} // namespace

CInvestigationCompleteEffect::CInvestigationCompleteEffect() = default;

CInvestigationCompleteEffect::~CInvestigationCompleteEffect() = default;

void CInvestigationCompleteEffect::Create() {
  if (m_State != NotCreated)
    return;
  // Without a resource manager the state stays NotCreated, so Create can be tried again later.
  m_ResManager = aSingleton<CResManager>::getSingleton();
  if (!m_ResManager)
    return;
  m_Sound = m_ResManager->GetSoundManager().GetSound(kSoundName, "");
  if (const aParticleSystem* particles = m_ResManager->FindParticle(kParticlesName, ""))
    m_Particles = std::make_shared<aParticleSystem>(*particles);
  // Whole seconds of the sting; under one second there is no timeline to follow (and
  // halving a zero duration would divide by zero), so it gets the silent length.
  const std::uint32_t wholeSeconds = m_Sound ? m_Sound->GetLength() / 1000u : 0u;
  // A length of 5800 gives 5: growing ends past 2.5, holding past 5 and fading past 6 seconds.
  m_Duration = wholeSeconds > 0 ? static_cast<float>(wholeSeconds) : kDefaultDuration;
  m_State = Idle;
}

void CInvestigationCompleteEffect::Start(bool endOfGame) {
  if (m_State == NotCreated)
    return;
  // Both stops come before Play, or they would cut the sting as well.
  m_ResManager->GetMusicManager().Stop(false);
  aSound::GetEngine().Stop();
  if (m_Sound)
    m_Sound->Play(false, false);
  m_Caption = m_ResManager->GetImageManager().GetImage(endOfGame ? kCaptionEndOfGame : kCaptionInvestigation, "");
  if (m_Particles) {
    const ScreenSize screen = screenSize();
    // Clears what an earlier run left; the warm-up below then shows the burst already under way in
    // the first frame.
    m_Particles->killAll();
    m_Particles->fireAt(aVector2{screen.width * 0.5f, screen.height * 0.5f});
    m_Particles->update(kParticlesWarmUp);
  }
  m_Elapsed = 0.f;
  m_State = Growing;
}

void CInvestigationCompleteEffect::Update(float dt) {
  if (!IsActive())
    return;
  m_Elapsed += dt;
  if (m_Particles)
    m_Particles->update(dt);
  if (m_State == Growing && m_Elapsed > m_Duration * 0.5f) {
    m_State = Holding;
    a_log("CInvestigationCompleteEffect: the caption stands at its full size");
  } else if (m_State == Holding && m_Elapsed > m_Duration)
    m_State = Fading;
  else if (m_State == Fading && m_Elapsed > m_Duration + kFadeSeconds)
    m_State = Idle;
}

void CInvestigationCompleteEffect::Stop() {
  if (IsActive())
    m_State = Idle;
}

void CInvestigationCompleteEffect::Render() {
  if (!IsActive())
    return;
  float scale = kEndScale;
  float captionOpacity = 1.f;
  float overlayOpacity = 1.f;
  if (m_State == Growing) {
    // Runs from 0 to 1 over the first half; at 0.5 the scale is 1.15, the caption's opacity 0.8
    // and the black's 0.5.
    const float t = m_Elapsed / (m_Duration * 0.5f);
    scale = kStartScale + (kEndScale - kStartScale) * t;
    captionOpacity = 0.6f + 0.4f * t;
    overlayOpacity = t;
  } else if (m_State == Fading) {
    // Only the caption fades, the black stays full. A late frame can go below zero here, which
    // alphaChannel clamps.
    captionOpacity = 1.f - (m_Elapsed - m_Duration);
  }
  const ScreenSize screen = screenSize();
  aGDI& gdi = m_ResManager->GetGDI();
  gdi.setColor(alphaChannel(overlayOpacity) << 24);
  gdi.drawRect(0.f, 0.f, screen.width, screen.height, true);
  if (m_Particles)
    m_Particles->render();
  if (m_Caption && m_Caption->getWidth() > 0) {
    const aVector2 scales{scale, scale};
    // The scaled width is what gets centred: 400 pixels at 1.8 on a 1024 screen start at 152.
    const float x = (screen.width - static_cast<float>(m_Caption->getWidth()) * scale) * 0.5f;
    const float y = (screen.height - static_cast<float>(m_Caption->getHeight()) * scale) * 0.5f;
    m_Caption->drawAtF(x, y, (alphaChannel(captionOpacity) << 24) | 0x00FFFFFFu, &scales);
  }
}

/*
 * Draws, plays and saves an object shown as a frame animation, together with its icon's animation.
 * The play direction has no field of its own: it is part of the mode flags, which Play reads to
 * choose the starting end and which the record carries along with the frame. Play and SetPlayFlags
 * act on both animations, while SetFrame moves the main one only, so LoadSelf sets the icon's
 * frame itself.
 */
#include "game/SpyGame/Items/Objects/CSpyObjAnimation.h"

#include "game/CResManager.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/a_anim.h"

namespace {

// The initialiser's call does the registering; the bool only gives it a place to run.
const bool kSpyObjAnimationRegistered = aObjFactory<CSpyObject>::RegisterClass<CSpyObjAnimation>();

} // namespace

CSpyObjAnimation::CSpyObjAnimation() = default;
CSpyObjAnimation::~CSpyObjAnimation() = default;

const aAnim* AnimTraits<aAnim>::Find(const std::string& name, const std::string& room, bool required) {
  CResManager* resources = CResManager::getSingleton();
  if (!resources || (!required && !resources->GetAnimManager().HasAnimation(name, room)))
    return nullptr;
  return resources->GetAnimManager().FindAnimation(name, room);
}

CSpyObject* CSpyObjAnimation::Create() { return new CSpyObjAnimation(); }

void CSpyObjAnimation::CopyFrom(const CSpyObject& other) {
  CSpyObject::CopyFrom(other);
  // An object of another kind passes on its base members only, and this one keeps the animations
  // it has.
  if (const auto* animation = dynamic_cast<const CSpyObjAnimation*>(&other))
    CopyAnimations(animation->m_Anim.get(), animation->m_IconAnim.get());
}

void CSpyObjAnimation::Render() {
  if (!m_Anim)
    return;
  const aVector2 zoom = GetZoom(), pivot = GetPivot();
  m_Anim->draw(GetPosition(), GetDrawColor(), &zoom, GetAngle(), &pivot);
}

void CSpyObjAnimation::RenderIcon() {
  const aAnim* picture = IconPicture();
  if (!picture)
    return;
  // The icon keeps the object's angle and pivot but, unlike Render, takes neither its zoom nor its
  // colour.
  const aVector2 pivot = GetPivot();
  picture->draw(GetPosition(), 0xFFFFFFFF, nullptr, GetAngle(), &pivot);
}

void CSpyObjAnimation::Play() {
  // The main animation's direction decides for the icon too; with no main animation the icon
  // starts at its first frame.
  const bool backwards = m_Anim && (m_Anim->getMode() & aAnim::BACKWARDS) != 0;
  for (aAnim* anim : {m_Anim.get(), m_IconAnim.get()}) {
    if (!anim)
      continue;
    if (backwards)
      anim->lastFrame();
    else
      anim->firstFrame();
    anim->play();
  }
}

bool CSpyObjAnimation::IsPlaying() const { return m_Anim && !m_Anim->isStopped() && !IsPaused(); }

std::uint16_t CSpyObjAnimation::GetFrameCount() const {
  return m_Anim ? static_cast<std::uint16_t>(m_Anim->getFrameCount()) : 0;
}

void CSpyObjAnimation::SetFrame(int index) {
  if (m_Anim)
    m_Anim->setFrame(index, 0);
}

void CSpyObjAnimation::SetPlayFlags(std::int32_t flags) {
  for (aAnim* anim : {m_Anim.get(), m_IconAnim.get()})
    if (anim)
      anim->setMode(flags);
}

void CSpyObjAnimation::SaveSelf(SaveLoadSystem& system, SaveWriter& out) {
  CSpyObject::SaveSelf(system, out);
  // Without an icon the part after the base record takes 7 bytes (2 for the frame, 4 for the mode,
  // 1 for the flag); an icon adds 6.
  out.writeInt16(m_Anim ? static_cast<std::int16_t>(m_Anim->getFrame()) : 0);
  out.writeInt32(m_Anim ? m_Anim->getMode() : 0);
  out.writeBool(m_IconAnim != nullptr);
  if (m_IconAnim) {
    out.writeInt16(static_cast<std::int16_t>(m_IconAnim->getFrame()));
    out.writeInt32(m_IconAnim->getMode());
  }
}

void CSpyObjAnimation::LoadSelf(SaveLoadSystem& system, SaveReader& in) {
  CSpyObject::LoadSelf(system, in);
  const std::int16_t frame = in.readInt16();
  const std::int32_t flags = in.readInt32();
  const bool hasIcon = in.readBool();
  std::int16_t iconFrame = 0;
  std::int32_t iconFlags = 0;
  // The record's own flag decides what is read, not this object's icon, so the reader ends at the
  // right place even when the object has none.
  if (hasIcon) {
    iconFrame = in.readInt16();
    iconFlags = in.readInt32();
  }
  if (in.failed())
    return;
  SetFrame(frame);
  if (m_Anim)
    m_Anim->setMode(flags);
  if (hasIcon && m_IconAnim) {
    m_IconAnim->setFrame(iconFrame, 0);
    m_IconAnim->setMode(iconFlags);
  }
}

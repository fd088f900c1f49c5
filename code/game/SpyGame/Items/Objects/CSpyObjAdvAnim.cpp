/*
 * Draws, plays and saves an object shown as a block animation. Init copies the room's loaded
 * animations and notes whether the main one starts by itself; ResetToInitial uses that note to
 * decide whether the object begins paused. The object's pause and the animation's own pause are
 * separate, and the object counts as playing only with both off. WriteState and ReadState must
 * keep the same field order, since the record carries no field names.
 */
#include "game/SpyGame/Items/Objects/CSpyObjAdvAnim.h"

#include "game/CResManager.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/aAdvAnim.h"

namespace {

const bool kSpyObjAdvAnimRegistered = aObjFactory<CSpyObject>::RegisterClass<CSpyObjAdvAnim>();

// The saved play state of one block animation.
struct PlayState {
  bool running = false;
  bool paused = false;
  bool pingPong = false;
  bool reverse = false;
  std::int32_t frame = 0;
};

void WriteState(SaveWriter& out, const aAdvAnim* anim) {
  // An animation paused midway writes false here and true next, so the first byte means running,
  // not merely started.
  out.writeBool(anim && anim->m_playing && !anim->m_paused);
  out.writeBool(anim && anim->m_paused);
  out.writeBool(anim && anim->m_pingPong);
  out.writeBool(anim && anim->GetReverse());
  // A missing animation still writes its zeros, which keeps the length fixed: 4 bools and an int32
  // make 8 bytes, and the icon flag brings the main part to 9.
  out.writeInt32(anim ? anim->GetGlobalFrame() : 0);
}

PlayState ReadState(SaveReader& in) {
  PlayState state;
  state.running = in.readBool();
  state.paused = in.readBool();
  state.pingPong = in.readBool();
  state.reverse = in.readBool();
  state.frame = in.readInt32();
  return state;
}

// Puts the animation where its saved counter says: played from the start in the saved
// direction up to the frame, then paused or stopped as it was.
void ApplyState(aAdvAnim& anim, const PlayState& state) {
  // Play goes back to the beginning of the play list, so it has to come before the saved frame is
  // set, or that frame would be lost.
  anim.Play();
  anim.m_pingPong = state.pingPong;
  anim.SetReverse(state.reverse);
  anim.SetFrame(state.frame);
  anim.m_paused = state.paused;
  if (!state.running)
    anim.m_playing = false;
}

} // namespace

CSpyObjAdvAnim::CSpyObjAdvAnim() = default;
CSpyObjAdvAnim::~CSpyObjAdvAnim() = default;

const aAdvAnim* AnimTraits<aAdvAnim>::Find(const std::string& name, const std::string& room, bool required) {
  CResManager* resources = CResManager::getSingleton();
  if (!resources || (!required && !resources->GetAdvAnimManager().HasAnimation(name, room)))
    return nullptr;
  return resources->GetAdvAnimManager().GetAnimation(name, room);
}

CSpyObject* CSpyObjAdvAnim::Create() { return new CSpyObjAdvAnim(); }

void CSpyObjAdvAnim::Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
                          const std::string& folder) {
  CSpyObjAnimated<aAdvAnim>::Init(name, room, ini, folder);
  // The loaded animation plays unpaused exactly when its file says AutoStart.
  m_AutoStarted = m_Anim && m_Anim->m_playing && !m_Anim->m_paused;
}

void CSpyObjAdvAnim::CopyFrom(const CSpyObject& other) {
  CSpyObject::CopyFrom(other);
  if (const auto* animation = dynamic_cast<const CSpyObjAdvAnim*>(&other)) {
    CopyAnimations(animation->m_Anim.get(), animation->m_IconAnim.get());
    // A copy does not pass through Init here; without this line its next reset would leave an
    // auto-starting animation paused.
    m_AutoStarted = animation->m_AutoStarted;
  }
}

void CSpyObjAdvAnim::Render() {
  if (!m_Anim)
    return;
  const aVector2 zoom = GetZoom();
  m_Anim->Draw(GetPosition(), GetDrawColor(), &zoom);
}

void CSpyObjAdvAnim::RenderIcon() {
  // The fixed colour and the null zoom keep the object's own tint and scale off the icon.
  if (const aAdvAnim* picture = IconPicture())
    picture->Draw(GetPosition(), 0xFFFFFFFF, nullptr);
}

void CSpyObjAdvAnim::ResetToInitial() {
  CSpyObject::ResetToInitial();
  SetPaused(!m_AutoStarted);
}

void CSpyObjAdvAnim::Play() {
  SetPaused(false);
  for (aAdvAnim* anim : {m_Anim.get(), m_IconAnim.get()})
    if (anim)
      anim->Play();
}

bool CSpyObjAdvAnim::IsPlaying() const { return m_Anim && m_Anim->m_playing && !m_Anim->m_paused && !IsPaused(); }

int CSpyObjAdvAnim::GetFrameCount() const { return m_Anim ? m_Anim->GetTotalFrames() : 0; }

void CSpyObjAdvAnim::SetFrame(int index) {
  if (m_Anim)
    m_Anim->SetFrame(index);
}

void CSpyObjAdvAnim::SaveSelf(SaveLoadSystem& system, SaveWriter& out) {
  CSpyObject::SaveSelf(system, out);
  WriteState(out, m_Anim.get());
  out.writeBool(m_IconAnim != nullptr);
  if (m_IconAnim)
    WriteState(out, m_IconAnim.get());
}

void CSpyObjAdvAnim::LoadSelf(SaveLoadSystem& system, SaveReader& in) {
  CSpyObject::LoadSelf(system, in);
  // Both states are read in full before either is applied, so a record that breaks off leaves the
  // two animations as they were, though the base part has already been loaded.
  const PlayState state = ReadState(in);
  const bool hasIcon = in.readBool();
  const PlayState iconState = hasIcon ? ReadState(in) : PlayState{};
  if (in.failed())
    return;
  if (m_Anim)
    ApplyState(*m_Anim, state);
  if (hasIcon && m_IconAnim)
    ApplyState(*m_IconAnim, iconState);
}

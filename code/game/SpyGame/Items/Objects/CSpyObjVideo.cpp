/*
 * Plays a looping video clip as a room object through a player of its own. The constructor, Init
 * and CopyFrom each create a player, so the other methods use it without a null check. Play opens
 * the clip, Update advances it unless paused, and both render methods go through Draw, which needs
 * an open clip.
 */
#include "game/SpyGame/Items/Objects/CSpyObjVideo.h"

#include "game/SpyGame/aObjFactory.h"
#include "gfx/aTheoraVideo.h"

namespace {

const bool kSpyObjVideoRegistered = aObjFactory<CSpyObject>::RegisterClass<CSpyObjVideo>();

} // namespace

CSpyObjVideo::CSpyObjVideo() : m_Player(std::make_shared<aTheoraVideo>()) {}
CSpyObjVideo::~CSpyObjVideo() = default;

CSpyObject* CSpyObjVideo::Create() { return new CSpyObjVideo(); }

void CSpyObjVideo::Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
                        const std::string& folder) {
  CSpyObject::Init(name, room, ini, folder);
  m_Player = std::make_shared<aTheoraVideo>();
}

void CSpyObjVideo::CopyFrom(const CSpyObject& other) {
  CSpyObject::CopyFrom(other);
  // Playback is not copied: the copy shows nothing until its own Play.
  m_Player = std::make_shared<aTheoraVideo>();
}

// No separator is added after the folder, so the folder must end with one.
std::string CSpyObjVideo::GetClipPath() const { return GetFolder() + "Video/" + GetName() + ".ogv"; }

void CSpyObjVideo::Play() { m_Player->open(GetClipPath(), true); }

bool CSpyObjVideo::IsPlaying() const { return m_Player->isOpen(); }

void CSpyObjVideo::Update(float dt) {
  if (!IsPaused())
    m_Player->update(dt);
}

void CSpyObjVideo::Draw(std::uint32_t argb, const aVector2* scale) {
  if (!m_Player->isOpen())
    return;
  const aVector2 position = GetPosition(), pivot = GetPivot();
  m_Player->draw(position.x, position.y, argb, nullptr, scale, GetAngle(), &pivot);
}

void CSpyObjVideo::Render() {
  const aVector2 zoom = GetZoom();
  Draw(GetDrawColor(), &zoom);
}

// The icon is drawn in plain opaque white without the zoom, but still at the object's position and
// angle.
void CSpyObjVideo::RenderIcon() { Draw(0xFFFFFFFF, nullptr); }

float CSpyObjVideo::GetScaledWidth() const { return static_cast<float>(m_Player->getWidth()) * GetZoom().x; }
float CSpyObjVideo::GetScaledHeight() const { return static_cast<float>(m_Player->getHeight()) * GetZoom().y; }

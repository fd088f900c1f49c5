/*
 * Builds the vents from the room's numbered items and drives a private particle system for each.
 * BuildVents picks side and template; StartBurst, Update, Render and Kill then act on the copy and
 * leave a vent without steam alone. Contains reads the item's position at the time of the call, so
 * the steam box follows an item that moves.
 */
#include "game/SpyGame/Rooms/Puzzles/CBasementVent.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "gfx/aParticleSystem.h"
#include "util/aOptionsFile.h"

#include <cmath>

CBasementVent::CBasementVent(CSpyItem* item, const aParticleSystem* steamTemplate, bool rightSide)
    : m_Item(item), m_Steam(steamTemplate ? std::make_unique<aParticleSystem>(*steamTemplate) : nullptr),
      m_RightSide(rightSide) {}

// Defined here because destroying the unique_ptr needs the complete aParticleSystem, which the
// header only forward-declares.
CBasementVent::CBasementVent(CBasementVent&&) noexcept = default;
CBasementVent& CBasementVent::operator=(CBasementVent&&) noexcept = default;
CBasementVent::~CBasementVent() = default;

std::vector<CBasementVent> CBasementVent::BuildVents(CRoomBase& room, const aOptionsFile& roomIni,
                                                     const aParticleSystem* rightTemplate,
                                                     const aParticleSystem* leftTemplate) {
  std::vector<CBasementVent> vents;
  CSpyItemManager& items = room.GetItemManager();
  // The numbers must run without a gap: with V1, V2 and V4 the loop ends at 3 and V4 gets no vent.
  for (int n = 1; items.HasItem("V" + std::to_string(n)); ++n) {
    const std::string key = std::to_string(n);
    const bool right = roomIni.hasSectionKey("VentInfo", key) && roomIni.getSectionValue("VentInfo", key) == kRightSide;
    vents.emplace_back(items.GetItem("V" + key), right ? rightTemplate : leftTemplate, right);
  }
  return vents;
}

void CBasementVent::StartBurst(float dt) {
  if (!m_Steam)
    return;
  m_Steam->killAll();
  aVector2 at = m_Item ? m_Item->GetPosition() : aVector2{};
  if (m_Item)
    at.x += std::round(m_Item->GetScaledHeight() * 0.5f);
  m_Steam->fireAt(at);
  m_Steam->update(dt);
}

void CBasementVent::Update(float dt) {
  if (m_Steam)
    m_Steam->update(dt);
}

void CBasementVent::Render() {
  if (m_Steam)
    m_Steam->render();
}

void CBasementVent::Kill() {
  if (m_Steam)
    m_Steam->killAll();
}

bool CBasementVent::IsEmitting() const { return m_Steam && m_Steam->isRunning(); }

bool CBasementVent::Contains(int x, int y) const {
  if (!m_Item)
    return false;
  const aVector2 at = m_Item->GetPosition();
  // With the item at x 300, a right-side vent covers 236..299 and a left-side one 300..363; the
  // far edges are exclusive.
  const int left = static_cast<int>(at.x) - (m_RightSide ? kSteamWidth : 0);
  const int top = static_cast<int>(at.y);
  return left <= x && x < left + kSteamWidth && top <= y && y < top + kSteamHeight;
}

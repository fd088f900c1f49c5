/*
 * Keeps one mask per item name and opens the beam's circle in those whose items meet the lit item.
 * AddItem fills the map, Update finds each item again by name on every call, and Remove and Reset
 * restore a picture before its mask leaves the map.
 */
#include "game/SpyGame/Rooms/cRevealMaskSet.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"

namespace {

bool Overlap(const CSpyObject::Rect& a, const CSpyObject::Rect& b) {
  // Strict on both axes, so rectangles that only touch do not overlap: x 0 with width 10 against x
  // 10 fails on 10 < 10.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

void cRevealMaskSet::Reset(CSpyItem* owner, float radius) {
  m_Owner = owner;
  m_Radius = radius;
  for (auto& [name, mask] : m_Masks)
    mask.Restore();
  m_Masks.clear();
}

void cRevealMaskSet::AddItem(CSpyItem* item, std::uint8_t reduction) {
  if (!item)
    return;
  const auto* object = dynamic_cast<const CSpyObjImage*>(item->GetMainObject());
  const aVector2 position = item->GetPosition();
  cRevealMask mask;
  if (!mask.Init(object ? object->GetImage() : nullptr, reduction, position.x, position.y))
    return;
  m_Masks.emplace(item->GetName(), mask); // a name masked already keeps its first mask
}

void cRevealMaskSet::Update(float x, float y, CSpyItemManager& items) {
  const CSpyObject::Rect lit = m_Owner ? m_Owner->GetObjectRect() : CSpyObject::Rect{};
  for (auto& [name, mask] : m_Masks) {
    const CSpyItem* item = items.GetItem(name);
    // An item that is gone or hidden is passed over but keeps its entry in the map.
    if (!item || !item->IsVisible() || !Overlap(lit, item->GetObjectRect()))
      continue;
    mask.RevealAt(x, y, m_Radius);
    mask.Upload();
  }
}

void cRevealMaskSet::Remove(const CSpyItem* item) {
  if (!item)
    return;
  const auto found = m_Masks.find(item->GetName());
  if (found == m_Masks.end())
    return;
  found->second.Restore();
  m_Masks.erase(found);
}

void cRevealMaskSet::HideAll() {
  for (auto& [name, mask] : m_Masks)
    mask.HideAll();
}

#pragma once
// The reveal masks of a room's items, one per item name: every frame the items that meet the
// lit item's rectangle show inside the beam's circle; removed items and a reset give the
// pictures back whole.
#include "game/SpyGame/Rooms/cRevealMask.h"

#include <cstdint>
#include <map>
#include <string>

class CSpyItem;
class CSpyItemManager;

class cRevealMaskSet {
public:
  cRevealMaskSet() = default;

  // Keeps the lit item (not owned) and the radius, gives every masked picture back and
  // forgets the masks.
  void Reset(CSpyItem* owner, float radius);
  // Masks the picture of the item's drawable object (hidden from now on) at the item's
  // position. A name masked already keeps its first mask.
  void AddItem(CSpyItem* item, std::uint8_t reduction);
  // Every masked item that is visible and whose object rectangle overlaps the lit item's
  // shows the circle around (x, y).
  void Update(float x, float y, CSpyItemManager& items);
  // Gives the item's picture back and forgets its mask.
  void Remove(const CSpyItem* item);
  void HideAll();

  const std::map<std::string, cRevealMask>& GetMasks() const { return m_Masks; }

private:
  CSpyItem* m_Owner = nullptr;
  float m_Radius = 0.f;
  std::map<std::string, cRevealMask> m_Masks;
};

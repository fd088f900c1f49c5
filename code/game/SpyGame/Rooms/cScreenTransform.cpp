/*
 * Converts points and sizes between a board's coordinates and screen pixels, and gives items'
 * screen rectangles and centres. Points take both scale and offset, while sizes take the scale
 * alone. The transform holds references to its owner's offset and scale, so each conversion uses
 * their current values.
 */
#include "game/SpyGame/Rooms/cScreenTransform.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "gfx/a_font.h"

namespace {
// Half of 1 / 0.9: the boards were laid out at nine tenths of their fonts' size.
constexpr float kFontScaleFactor = 0.5555555f;
} // namespace

bool IsPointInRect(float x, float y, float width, float height, float px, float py) {
  return x <= px && px < x + width && y <= py && py < y + height;
}

ItemScreenRect GetItemScreenRect(const CSpyItem& item) {
  const aVector2 position = item.GetPosition();
  ItemScreenRect rect;
  rect.x = a_truncTo<std::int16_t>(position.x);
  rect.y = a_truncTo<std::int16_t>(position.y);
  rect.width = a_truncTo<std::int16_t>(item.GetWidth());
  rect.height = a_truncTo<std::int16_t>(item.GetHeight());
  return rect;
}

aVector2 GetItemCenter(const CSpyItem& item) {
  const aVector2 position = item.GetPosition();
  const std::uint16_t width = item.GetWidth();
  const std::uint16_t height = item.GetHeight();
  // The shift drops the odd pixel: a width of 25 adds 12.
  return aVector2{position.x + static_cast<float>(width >> 1), position.y + static_cast<float>(height >> 1)};
}

aVector2 cScreenTransform::ToLocal(float x, float y) const {
  // The inverse of ToScreen, so neither scale may be zero: with offset 100 and scale 0.5, screen x
  // 150 gives board x 100.
  return aVector2{(x - m_offset.x) / m_scale.x, (y - m_offset.y) / m_scale.y};
}

aVector2 cScreenTransform::ToScreen(float x, float y) const {
  return aVector2{x * m_scale.x + m_offset.x, y * m_scale.y + m_offset.y};
}

aVector2 cScreenTransform::SizeToLocal(float width, float height) const {
  return aVector2{width / m_scale.x, height / m_scale.y};
}

aVector2 cScreenTransform::SizeToScreen(float width, float height) const {
  return aVector2{width * m_scale.x, height * m_scale.y};
}

void cScreenTransform::ScaleFont(aFont& font, float size) const {
  // The factor also halves the sum of the two scales: at 0.9 on both axes, size 20 gives 20 x 1.8
  // x 0.5555555, about 20.
  font.setSize(size * (m_scale.x + m_scale.y) * kFontScaleFactor);
}

aVector2 cScreenTransform::GetObjectLocalPos() const {
  if (!m_item)
    return aVector2{};
  const aVector2 position = m_item->GetPosition();
  return ToLocal(position.x, position.y);
}

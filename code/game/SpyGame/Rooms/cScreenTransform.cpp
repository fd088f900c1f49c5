#include "game/SpyGame/Rooms/cScreenTransform.h"

#include "gfx/a_font.h"

namespace {
// Half of 1 / 0.9: the boards were laid out at nine tenths of their fonts' size.
constexpr float kFontScaleFactor = 0.5555555f;
} // namespace

bool IsPointInRect(float x, float y, float width, float height, float px, float py) {
  return x <= px && px < x + width && y <= py && py < y + height;
}

aVector2 cScreenTransform::ToLocal(float x, float y) const {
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
  font.setSize(size * (m_scale.x + m_scale.y) * kFontScaleFactor);
}

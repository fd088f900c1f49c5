#pragma once
// The link between a puzzle board's coordinates and screen pixels, screen = board x scale
// + offset per axis, and the rectangle test the boards share.
#include "gfx/a_image.h"

class aFont;

// x <= px < x + width and y <= py < y + height: the left and top edges are inside, the
// right and bottom ones are not.
bool IsPointInRect(float x, float y, float width, float height, float px, float py);

class cScreenTransform {
public:
  // The owner keeps the offset (screen pixels) and the scale and may change them at any
  // time; both must outlive the transform.
  cScreenTransform(const aVector2& offset, const aVector2& scale) : m_offset(offset), m_scale(scale) {}

  aVector2 ToLocal(float x, float y) const;
  aVector2 ToScreen(float x, float y) const;
  aVector2 SizeToLocal(float width, float height) const;
  aVector2 SizeToScreen(float width, float height) const;
  // The font's size becomes size x the mean scale / 0.9: a board drawn at 0.9 keeps the
  // font's own size.
  void ScaleFont(aFont& font, float size) const;

private:
  const aVector2& m_offset;
  const aVector2& m_scale;
};

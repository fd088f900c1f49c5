#pragma once
// The link between a puzzle board's coordinates and screen pixels, screen = board x scale
// + offset per axis, and the rectangle test the boards share.
#include "gfx/a_image.h"

#include <cstdint>

class CSpyItem;
class aFont;

// An item's place on the screen in whole pixels.
struct ItemScreenRect {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
};

// x <= px < x + width and y <= py < y + height: the left and top edges are inside, the
// right and bottom ones are not.
bool IsPointInRect(float x, float y, float width, float height, float px, float py);
// The item's position truncated toward zero, and its scaled width and height.
ItemScreenRect GetItemScreenRect(const CSpyItem& item);
// The item's position plus half its width and height (halves of whole pixels, rounded down).
aVector2 GetItemCenter(const CSpyItem& item);

class cScreenTransform {
public:
  // The owner keeps the offset (screen pixels) and the scale and may change them at any
  // time; both must outlive the transform.
  // The bound item (not owned, may be null) is a piece on the board.
  cScreenTransform(const aVector2& offset, const aVector2& scale, CSpyItem* item = nullptr)
      : m_offset(offset), m_scale(scale), m_item(item) {}

  aVector2 ToLocal(float x, float y) const;
  aVector2 ToScreen(float x, float y) const;
  aVector2 SizeToLocal(float width, float height) const;
  aVector2 SizeToScreen(float width, float height) const;
  // The font's size becomes size x the mean scale / 0.9: a board drawn at 0.9 keeps the
  // font's own size.
  void ScaleFont(aFont& font, float size) const;
  // The board point of the bound item's position; (0, 0) without an item.
  aVector2 GetObjectLocalPos() const;
  void SetItem(CSpyItem* item) { m_item = item; }
  CSpyItem* GetItem() const { return m_item; }

private:
  const aVector2& m_offset;
  const aVector2& m_scale;
  CSpyItem* m_item = nullptr;
};

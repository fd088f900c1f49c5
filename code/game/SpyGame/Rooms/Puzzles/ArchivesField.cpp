/*
 * Stateless helpers that read a field's settings, look up its pictures in the room and draw them
 * cut to a display rectangle. The lookups answer a missing section, item or picture with an empty
 * optional or null, so callers must test the result before using it. The colour helper supplies
 * the faded white that a caller can hand to the drawing helper.
 */
#include "game/SpyGame/Rooms/Puzzles/ArchivesField.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <algorithm>
#include <vector>

std::optional<aOptionsFile> ArchivesSection(const aOptionsFile* settings) {
  if (!settings)
    return std::nullopt;
  for (const aOptionsFile::Section& section : settings->getSections()) {
    if (section.name != kArchivesSection)
      continue;
    aOptionsFile own;
    own.addSection(section);
    own.firstSection();
    return own;
  }
  return std::nullopt;
}

aRect ArchivesDisplayRect(const aOptionsFile& section) {
  std::vector<int> values;
  if (section.hasKey("DisplayRect"))
    section.getIntList("DisplayRect", values);
  return values.size() == 4 ? aRect(values[0], values[1], values[2], values[3]) : aRect();
}

CSpyItem* ArchivesFindItem(CRoomBase& room, const std::string& name) {
  return room.GetItemManager().FindItem(name);
}

aImage* ArchivesItemImage(const CSpyItem* item) {
  // The cast also gives null for a main object of another kind, so such an item counts as having
  // no picture.
  const auto* object = item ? dynamic_cast<const CSpyObjImage*>(item->GetMainObject()) : nullptr;
  return object ? object->GetImage() : nullptr;
}

std::uint32_t ArchivesRoomColour(const CRoomBase& room) {
  // The clamp keeps the product within 0..255, so it fits the top byte: alpha 0.5 gives 127 and
  // the colour 0x7FFFFFFF.
  const float alpha = std::clamp(room.GetItemsAlpha(), 0.f, 1.f);
  return static_cast<std::uint32_t>(alpha * 255.f) << 24 | 0xFFFFFFu;
}

void ArchivesDrawClipped(const aImage& image, int left, int top, int width, int height, const aRect& display,
                         std::uint32_t argb) {
  const int right = left + width, bottom = top + height;
  if (!(left < display.right() && right > display.x && top < display.bottom() && bottom > display.y))
    return;
  const int clipLeft = std::max(left, int{display.x}), clipTop = std::max(top, int{display.y});
  const int clipRight = std::min({right, display.right(), left + image.getWidth()});
  const int clipBottom = std::min({bottom, display.bottom(), top + image.getHeight()});
  // An empty display can pass the overlap test: with an all-zero display and a picture spanning
  // -10 to 10, clipLeft and clipRight both come out as 0 and nothing is drawn.
  if (clipRight <= clipLeft || clipBottom <= clipTop)
    return;
  // The source is counted from the picture's own corner: with left -30, width 100 and a display
  // from 0 to 80, columns 30 to 99 are drawn at x 0.
  const aRect source(clipLeft - left, clipTop - top, clipRight - clipLeft, clipBottom - clipTop);
  image.draw(aVector2{static_cast<float>(clipLeft), static_cast<float>(clipTop)}, source, argb, nullptr, 0.f, nullptr,
             true);
}

#include "gui/ImageDrawing.h"

#include "gfx/a_image.h"

#include <algorithm>

namespace GUI {

namespace {

bool drawsNothing(const aImage* image, const aRect& source, std::uint32_t argb) {
  return !image || (argb >> 24) == 0 || source.width == 0 || source.height == 0;
}

} // namespace

void DrawImageTiled(const aImage* image, const aRect& source, int x, int y, int width, int height, std::uint32_t argb) {
  // A part of no size would never advance the loops below.
  if (drawsNothing(image, source, argb) || width <= 0 || height <= 0)
    return;
  const aGraphServer* server = aGraphServer::getInstance();
  if (!server)
    return;
  // Tiles wholly outside the clip rectangle would not show: the loops start at the first
  // row and column that can, and stop after the last, so a tiny part over a huge area
  // costs no more than the visible tiles.
  const aRect& clip = server->getClipRect();
  const int right = std::min(x + width, clip.right());
  const int bottom = std::min(y + height, clip.bottom());
  const int firstTop = y + std::max(0, (clip.y - y) / source.height) * source.height;
  const int firstLeft = x + std::max(0, (clip.x - x) / source.width) * source.width;
  for (int top = firstTop; top < bottom; top += source.height) {
    const int tileHeight = std::min<int>(source.height, y + height - top);
    for (int left = firstLeft; left < right; left += source.width) {
      const int tileWidth = std::min<int>(source.width, x + width - left);
      image->draw(aVector2{static_cast<float>(left), static_cast<float>(top)},
                  aRect(source.x, source.y, tileWidth, tileHeight), argb, nullptr, 0.f, nullptr, true);
    }
  }
}

} // namespace GUI

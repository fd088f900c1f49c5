#include "gui/ImageDrawing.h"

#include "gfx/a_image.h"

#include <algorithm>

namespace GUI {

namespace {

bool drawsNothing(const aImage* image, const aRect& source, std::uint32_t argb) {
  return !image || (argb >> 24) == 0 || source.width == 0 || source.height == 0;
}

} // namespace

void DrawImageStretched(const aImage* image, const aRect& source, const aRect& destination, std::uint32_t argb,
                        float angle, const aVector2* centre) {
  if (drawsNothing(image, source, argb))
    return;
  const aVector2 scale{static_cast<float>(destination.width) / source.width,
                       static_cast<float>(destination.height) / source.height};
  image->draw(aVector2{static_cast<float>(destination.x), static_cast<float>(destination.y)}, source, argb, &scale,
              angle, centre, true);
}

void DrawImageTiled(const aImage* image, const aRect& source, int x, int y, int width, int height, std::uint32_t argb) {
  // A part of no size would never advance the loops below.
  if (drawsNothing(image, source, argb) || width <= 0 || height <= 0)
    return;
  const int right = x + width;
  const int bottom = y + height;
  for (int top = y; top < bottom; top += source.height) {
    const int tileHeight = std::min<int>(source.height, bottom - top);
    for (int left = x; left < right; left += source.width) {
      const int tileWidth = std::min<int>(source.width, right - left);
      image->draw(aVector2{static_cast<float>(left), static_cast<float>(top)},
                  aRect(source.x, source.y, tileWidth, tileHeight), argb, nullptr, 0.f, nullptr, true);
    }
  }
}

} // namespace GUI

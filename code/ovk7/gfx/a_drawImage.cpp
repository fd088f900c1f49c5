/*
 * Works out where image parts go when stretched or repeated over a rectangle, and leaves the
 * drawing to aImage and aSprite. The tile walkers only compute positions and source parts and hand
 * each tile to a callback, through which the tiled draw functions draw it. Scrolled tiling uses
 * one stepper type for both rows and columns. rebindImage stands apart and looks after an image
 * handle its caller owns.
 */
#include "gfx/a_drawImage.h"

#include <algorithm>

namespace {

bool invisible(std::uint32_t argb) { return (argb >> 24) == 0; }

} // namespace

void forEachTile(const aRect& source, const aRect& destination, const aTileVisitor& visit) {
  // A tile of no width or height would never move on.
  if (source.width == 0 || source.height == 0)
    return;
  const int right = destination.right(), bottom = destination.bottom();
  int tileHeight = std::min<int>(source.height, destination.height);
  for (int y = destination.y; y < bottom;) {
    // Set again for each row, because the row before may have cut it down. A 32 pixel source over
    // a width of 100 gives tiles at 0, 32, 64 and 96, the last 4 wide.
    int tileWidth = std::min<int>(source.width, destination.width);
    for (int x = destination.x; x < right;) {
      visit(aTile{aVector2{static_cast<float>(x), static_cast<float>(y)},
                  aRect(source.x, source.y, tileWidth, tileHeight)});
      x += tileWidth;
      if (x + tileWidth > right)
        tileWidth = right - x;
    }
    y += tileHeight;
    if (y + tileHeight > bottom)
      tileHeight = bottom - y;
  }
}

namespace {

// One axis of scrolled tiling: where the next tile starts and how long it is.
struct ScrollAxis {
  float position;
  int sourceStart; // first tile: the source start moved by the offset
  int length;      // first tile: the source length less the offset
  int fullStart, fullLength;
  int end;
  bool overlap;

  // Moves past the tile just drawn; false when the step would not move forwards, or the
  // next tile would have no length.
  bool advance() {
    const float before = position;
    position += static_cast<float>(length);
    // A tile that already reaches the end is not stepped back, or a one-pixel strip would follow
    // it.
    if (overlap && position < static_cast<float>(end))
      position -= 1.f;
    if (!(position > before))
      return false;
    sourceStart = fullStart;
    length = fullLength;
    // The position is truncated, so a last tile at 85.5 with the end at 100 gets length 15 and
    // still covers the edge.
    const int left = end - static_cast<int>(position);
    if (left < length)
      length = left;
    // Past the end the length may be zero or negative and no longer matters.
    return done() || length > 0;
  }
  bool done() const { return !(position < static_cast<float>(end)); }
};

ScrollAxis scrollAxis(int sourceStart, int sourceLength, int destinationStart, int destinationLength, float offset,
                      bool overlap) {
  // An offset of 10.5 into a 32 pixel source starts the first tile at source pixel 10 with length
  // 22, half a pixel before the destination.
  const int whole = static_cast<int>(offset);
  const float fraction = offset - static_cast<float>(whole);
  return ScrollAxis{static_cast<float>(destinationStart) - fraction,
                    sourceStart + whole,
                    sourceLength - whole,
                    sourceStart,
                    sourceLength,
                    destinationStart + destinationLength,
                    overlap};
}

// A tile length that cannot make the loop move on: nothing is drawn at all.
bool stalls(int length, bool overlap) { return length <= (overlap ? 1 : 0); }

} // namespace

// The vertical offset comes before the horizontal one. Offsets are not wrapped to the source size,
// so a caller that keeps scrolling has to do that.
void forEachScrolledTile(const aRect& source, const aRect& destination, float offsetY, float offsetX, bool overlap,
                         const aTileVisitor& visit) {
  ScrollAxis rows = scrollAxis(source.y, source.height, destination.y, destination.height, offsetY, overlap);
  const ScrollAxis firstColumn = scrollAxis(source.x, source.width, destination.x, destination.width, offsetX, overlap);
  // Both lengths of both axes are tested before the first visit, so a source that cannot repeat
  // does not leave a few tiles behind.
  if (stalls(rows.length, overlap) || stalls(rows.fullLength, overlap) || stalls(firstColumn.length, overlap) ||
      stalls(firstColumn.fullLength, overlap))
    return;
  while (!rows.done()) {
    for (ScrollAxis columns = firstColumn; !columns.done();) {
      visit(aTile{aVector2{columns.position, rows.position},
                  aRect(columns.sourceStart, rows.sourceStart, columns.length, rows.length)});
      // Ends the whole walk, not just the row, since each row steps through the same columns and
      // would stop at the same place.
      if (!columns.advance())
        return;
    }
    if (!rows.advance())
      return;
  }
}

void drawImageStretched(const aImage* image, const aRect& source, const aRect& destination, std::uint32_t argb,
                        float angle, const aVector2* centre) {
  // The size tests also guard the divisions below. A source 32 wide in a destination 96 wide gets
  // a scale of 3.
  if (!image || invisible(argb) || source.width == 0 || source.height == 0) // nothing to scale
    return;
  const aVector2 scale{static_cast<float>(destination.width) / static_cast<float>(source.width),
                       static_cast<float>(destination.height) / static_cast<float>(source.height)};
  image->drawPartAt(destination.x, destination.y, source, argb, &scale, angle, centre);
}

void drawSpriteStretched(const aSprite* sprite, const aRect& destination, std::uint32_t argb, float angle,
                         const aVector2* centre) {
  if (!sprite || invisible(argb))
    return;
  // Both are 0 without a current frame, so an empty sprite stops below. A hidden frame passes and
  // is dropped by the sprite's draw.
  const int frameWidth = sprite->getFrameWidth(), frameHeight = sprite->getFrameHeight();
  if (frameWidth == 0 || frameHeight == 0) // no frame, or one that shows nothing
    return;
  const aVector2 scale{static_cast<float>(destination.width) / static_cast<float>(frameWidth),
                       static_cast<float>(destination.height) / static_cast<float>(frameHeight)};
  sprite->draw(aVector2{static_cast<float>(destination.x), static_cast<float>(destination.y)}, argb, &scale, angle,
               centre);
}

void drawImageTiled(const aImage* image, const aRect& source, const aRect& destination, std::uint32_t argb) {
  if (!image || invisible(argb))
    return;
  // Capturing by reference works because forEachTile calls the visitor only before it returns.
  forEachTile(source, destination,
              [&](const aTile& tile) { image->draw(tile.position, tile.source, argb, nullptr, 0.f, nullptr, true); });
}

void drawImageTiledScrolled(const aImage* image, const aRect& source, const aRect& destination, std::uint32_t argb,
                            float offsetY, float offsetX, bool overlap) {
  if (!image || invisible(argb))
    return;
  forEachScrolledTile(source, destination, offsetY, offsetX, overlap, [&](const aTile& tile) {
    image->draw(tile.position, tile.source, argb, nullptr, 0.f, nullptr, true);
  });
}

void rebindImage(const aImage* image, const aRect* source, aImage** slot, aRect* out) {
  if (!slot || !out)
    return;
  // Addresses are compared, so passing the slot's own handle keeps it instead of deleting it and
  // then copying from it. The slot must hold null or an image made with new.
  if (image != *slot) {
    delete *slot;
    *slot = image ? new aImage(*image) : nullptr;
  }
  if (source) {
    *out = *source;
  } else {
    out->x = 0;
    out->y = 0;
    if (image) {
      out->width = static_cast<std::uint16_t>(image->getWidth());
      out->height = static_cast<std::uint16_t>(image->getHeight());
    }
  }
}

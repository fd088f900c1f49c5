#pragma once
// Image and sprite drawing helpers: an image part or a sprite stretched into a rectangle, an
// image part tiled over a rectangle (plainly, or scrolled by an offset), and re-binding an
// owned image handle. A colour whose alpha byte is 0 draws nothing and costs nothing. Main
// thread only.
#include "gfx/a_anim.h"
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <functional>

// One tile: the source part drawn unscaled with its top-left corner at the position.
struct aTile {
  aVector2 position;
  aRect source;
};
using aTileVisitor = std::function<void(const aTile&)>;

// The tiles of drawImageTiled: rows and columns from the destination's top-left corner,
// every tile starting at the source's top-left corner, the last column and row cut short.
// A source of no width or height gives no tiles.
void forEachTile(const aRect& source, const aRect& destination, const aTileVisitor& visit);
// The tiles of drawImageTiledScrolled: the first row starts offsetY (truncated) pixels down
// the source and the first tile of each row offsetX pixels right, both shifted back by the
// offsets' fractions; with overlap the tiles overlap by one pixel. The first row and the first
// tile of each row are not cut short. Whenever a step would not move on (no source width or
// height, an offset at least as large as the tile, a one-pixel tile with overlap) there are no
// tiles at all, or none further.
void forEachScrolledTile(const aRect& source, const aRect& destination, float offsetY, float offsetX, bool overlap,
                         const aTileVisitor& visit);

// The source part scaled to fill the destination, drawn at its top-left corner.
void drawImageStretched(const aImage* image, const aRect& source, const aRect& destination, std::uint32_t argb,
                        float angle, const aVector2* centre);
// The sprite's current frame scaled to fill the destination.
void drawSpriteStretched(const aSprite* sprite, const aRect& destination, std::uint32_t argb, float angle,
                         const aVector2* centre);
void drawImageTiled(const aImage* image, const aRect& source, const aRect& destination, std::uint32_t argb);
void drawImageTiledScrolled(const aImage* image, const aRect& source, const aRect& destination, std::uint32_t argb,
                            float offsetY, float offsetX, bool overlap);

// Points the owned handle in *slot at the image: a different image replaces the handle (the
// old one deleted; null leaves the slot empty), the same one keeps it. *out becomes the source
// rectangle, or (0, 0, image width, image height) without one (without an image only x and y
// become 0). Nothing happens without a slot or an out rectangle.
void rebindImage(const aImage* image, const aRect* source, aImage** slot, aRect* out);

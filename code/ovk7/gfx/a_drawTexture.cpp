/*
 * Draws part of a texture through the graph server's sprite, with a scale of 1 and a pivot at the
 * middle unless others are given.
 */
#include "gfx/a_drawTexture.h"

#include "gfx/aGraphServer.h"

void a_drawTexture(platform::Texture* texture, float x, float y, const aRect& source, std::uint32_t argb,
                   const aPointF* scale, float angle, const aPointF* centre) {
  aGraphServer* server = aGraphServer::getInstance();
  if (!server || !server->getSprite() || !texture || source.width == 0 || source.height == 0)
    return;
  const aPointF factor = scale ? *scale : aPointF{1.f, 1.f};
  // The pivot is scaled along with the image: a 64 x 32 source at scale 2 turns about (64, 32) by
  // default.
  const aPointF pivot = centre ? aPointF{centre->x * factor.x, centre->y * factor.y}
                               : aPointF{source.width * 0.5f * factor.x, source.height * 0.5f * factor.y};
  server->getSprite()->draw(texture, source, factor.x, factor.y, pivot.x, pivot.y, angle, x, y,
                            server->applyGlobalColor(argb));
}

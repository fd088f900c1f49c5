#pragma once
// Drawing a texture the way images are drawn, for the media players that fill a texture
// of their own (video frames, Flash frames).
#include "kernel/a_types.h"

#include <cstdint>

namespace platform {
class Texture;
}

// A pair of floats: a scale, or a rotation centre in unscaled pixels of the source part.
struct aPointF {
  float x = 0.f;
  float y = 0.f;
};

// Draws the source part (texture pixels) through the graphics server's sprite batch: the
// colour's channels are each multiplied by the server's global colour and divided by 255;
// scale (1, 1) when null; the rotation centre is the given point times the scale, or half
// the scaled source size when null; the scaled part's top-left corner goes to (x, y) and
// it turns by the angle (radians) about the centre. Nothing without a graphics server,
// without a texture or with an empty source.
void a_drawTexture(platform::Texture* texture, float x, float y, const aRect& source, std::uint32_t argb,
                   const aPointF* scale, float angle, const aPointF* centre);

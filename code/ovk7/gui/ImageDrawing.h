#pragma once
// Image drawing shared by the GUI's styles and buttons: a source part scaled into a
// rectangle, and a source part repeated over a rectangle. Both draw through aImage, so
// they go into the frame's sprite batch; a null image, an empty part or a colour whose
// alpha byte is 0 draws nothing.
#include "kernel/a_types.h"

#include <cstdint>

class aImage;
struct aVector2;

namespace GUI {

// The source part scaled to the destination's size, its top-left corner at the
// destination's; turned by the angle (radians) about the centre (part pixels; null: the
// part's middle).
void DrawImageStretched(const aImage* image, const aRect& source, const aRect& destination, std::uint32_t argb,
                        float angle = 0.f, const aVector2* centre = nullptr);

// The source part drawn unscaled from the destination's top-left corner, row by row;
// only the last column and the last row are cut short. Nothing for a destination of no
// width or height.
void DrawImageTiled(const aImage* image, const aRect& source, int x, int y, int width, int height, std::uint32_t argb);

} // namespace GUI

#pragma once
// Tiling for the GUI's styles: the engine's plain tiling, limited to the tiles that can
// show. A null image, an empty part or a colour whose alpha byte is 0 draws nothing.
#include "kernel/a_types.h"

#include <cstdint>

class aImage;

namespace GUI {

// The source part drawn unscaled from the destination's top-left corner, row by row;
// only the last column and the last row are cut short. Nothing for a destination of no
// width or height. Unlike drawImageTiled, the destination may be larger than 16 bits, and
// tiles wholly outside the graphics server's clip rectangle are not even placed.
void DrawImageTiled(const aImage* image, const aRect& source, int x, int y, int width, int height, std::uint32_t argb);

} // namespace GUI

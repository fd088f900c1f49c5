#pragma once
// JPEG pictures held in memory decoded with libjpeg into 32-bit ARGB pixels (the image
// decoder's JPEG part). Any thread; several may decode at once.
#include "platform/UninitialisedAllocator.h"

#include <cstddef>
#include <string>

namespace platform {

// Grey, YCbCr and RGB pictures, and CMYK and YCCK ones in their colours (the ink values
// inverted when an Adobe marker says the file was written so, as Adobe's programs write
// them), every pixel opaque, rows top-down. A picture whose data ends early or is damaged
// part-way, which the library would finish in grey, is refused, and so is one wider or
// taller than maxSide: false with the reason in error.
bool decodeJpeg(const void* data, std::size_t size, int maxSide, PixelBuffer& argb, int& width, int& height,
                std::string& error);

} // namespace platform

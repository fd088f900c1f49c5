#pragma once
// Decoding of picture files held in memory (PNG, JPEG, BMP, TGA and whatever else the
// image library knows) into 32-bit ARGB pixels.
#include "platform/UninitialisedAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;           // the file carries transparency (an alpha channel or a colour key)
  PixelBuffer argb;      // width x height pixels, rows top-down
};

// Decodes the bytes; the file name's extension helps formats that carry no signature
// (TGA). Pictures larger than maxSide on either side are refused. False with the reason
// in error.
bool decodeImage(const void* data, std::size_t size, const std::string& fileName, int maxSide, DecodedImage& out,
                 std::string& error);

} // namespace platform

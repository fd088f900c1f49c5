#pragma once
// Decoding of picture files held in memory (PNG, JPEG, BMP and TGA) into 32-bit ARGB
// pixels. Any thread; several may decode at once.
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

// Decodes the bytes. PNG, JPEG and BMP are told by their first bytes, whatever the name
// says; a file of none of them is read as TGA (which has no signature) only when its name
// ends in ".tga"; every other format is refused. Pictures whose header states no size or
// a side larger than maxSide are refused before decoding, and so are pictures whose data
// ends early or is damaged. CMYK and YCCK JPEGs are drawn in their colours (decodeJpeg).
// False with the reason in error.
bool decodeImage(const void* data, std::size_t size, const std::string& fileName, int maxSide, DecodedImage& out,
                 std::string& error);
// The checks decodeImage makes before it decodes, and the size the header states: true when
// decodeImage would go on to decode the bytes (it may still find them damaged further on).
bool checkImageHeader(const void* data, std::size_t size, const std::string& fileName, int maxSide, int& width,
                      int& height, std::string& error);
// Gives back what decoding keeps for the calling thread (the image library's last error
// text): a thread the program made itself calls it once it decodes no more, before it ends.
void endDecodingThread();

} // namespace platform

#pragma once
// Encodes JPEG pictures in memory with libjpeg, in the colour spaces a picture file may use,
// for tests of the decoder. Compiled apart from the tests' joined sources: libjpeg's header
// defines names no other source should see.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

enum class JpegKind {
  YCbCr,     // as cameras and most programs write
  Grey,      // the pixels' luma only
  Cmyk,      // CMYK inks as they are, no Adobe marker
  AdobeCmyk, // CMYK inks inverted, with Adobe's marker (as Adobe's programs write them)
  AdobeYcck, // the same inks stored as YCCK, with Adobe's marker
};

// Rows top-down, each pixel 0xRRGGBB (the top byte is ignored); quality 95. The ink kinds
// hold each pixel's colour as inks: black for what the three colours share, the rest in
// cyan, magenta and yellow.
std::string makeJpeg(int width, int height, const std::vector<std::uint32_t>& rgb, JpegKind kind = JpegKind::YCbCr,
                     bool progressive = false);
// The grey a pixel is written as by JpegKind::Grey.
int jpegLuma(std::uint32_t rgb);

} // namespace test

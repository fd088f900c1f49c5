#pragma once
// Builds uncompressed 32-bit TGA pictures in memory: the one format a test can write with
// an exact alpha channel and no encoder. Header-only so that the benchmarks can use it too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Rows top-down, each pixel ARGB.
inline std::string makeTga(int width, int height, const std::vector<std::uint32_t>& argb) {
  std::string out(18, '\0');
  out[2] = 2; // uncompressed true colour
  out[12] = static_cast<char>(width & 0xFF);
  out[13] = static_cast<char>((width >> 8) & 0xFF);
  out[14] = static_cast<char>(height & 0xFF);
  out[15] = static_cast<char>((height >> 8) & 0xFF);
  out[16] = 32;
  out[17] = 0x28; // 8 alpha bits, first row at the top
  out.reserve(out.size() + argb.size() * 4);
  for (std::uint32_t pixel : argb) {
    out += static_cast<char>(pixel & 0xFF);
    out += static_cast<char>((pixel >> 8) & 0xFF);
    out += static_cast<char>((pixel >> 16) & 0xFF);
    out += static_cast<char>(pixel >> 24);
  }
  return out;
}

// A picture whose every pixel is pixelAt(x, y).
template <class PixelAt> std::string makeTga(int width, int height, PixelAt pixelAt) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      argb[static_cast<std::size_t>(y) * width + x] = pixelAt(x, y);
  return makeTga(width, height, argb);
}

} // namespace test

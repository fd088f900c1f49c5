#pragma once
// A 32-bit TGA file of ARGB pixels, rows from the top: test pictures that keep their alpha.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline std::string TgaBytes(int width, int height, const std::vector<std::uint32_t>& argb) {
  std::string bytes(18, '\0');
  bytes[2] = 2; // uncompressed true colour
  bytes[12] = static_cast<char>(width & 0xFF);
  bytes[13] = static_cast<char>(width >> 8);
  bytes[14] = static_cast<char>(height & 0xFF);
  bytes[15] = static_cast<char>(height >> 8);
  bytes[16] = 32;
  bytes[17] = 0x28; // 8 alpha bits, top-left origin
  for (const std::uint32_t pixel : argb)
    for (const int shift : {0, 8, 16, 24})
      bytes.push_back(static_cast<char>((pixel >> shift) & 0xFF));
  return bytes;
}

} // namespace test

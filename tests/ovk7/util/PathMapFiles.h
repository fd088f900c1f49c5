#pragma once
// Path-map files for tests, written with the engine's own encoder from rows of text:
// '#' blocked, '.' free (cost 0), a digit a cost.
#include "util/aRleCodec.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace test {

// The decoded content of a path-map file: header, then the cells packed in `bits` bits.
inline std::vector<std::uint8_t> pathMapContent(int width, int height, int bits, int blocked,
                                                const std::vector<std::uint8_t>& cells) {
  std::vector<std::uint8_t> content = {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
                                       static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8),
                                       static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(blocked)};
  if (bits < 1 || bits > 8)
    return content; // a header no reader takes: its cells do not matter
  std::vector<std::uint8_t> packed(aRleCodec::packedSize(cells.size(), bits));
  aRleCodec::packBits(packed.data(), cells.data(), cells.size(), bits);
  content.insert(content.end(), packed.begin(), packed.end());
  return content;
}

// The content as a run-length block.
inline std::string pathMapBlock(std::vector<std::uint8_t> content) {
  const std::size_t size = content.size();
  content.resize(aRleCodec::maxEncodedSize(size));
  const std::uint8_t* end = aRleCodec::encode(content.data(), content.data() + size);
  return std::string(reinterpret_cast<const char*>(content.data()), static_cast<std::size_t>(end - content.data()));
}

inline std::vector<std::uint8_t> gridCells(const std::vector<std::string>& rows, int bits, int blocked) {
  std::vector<std::uint8_t> cells;
  for (const std::string& row : rows) {
    for (const char mark : row) {
      const bool wall = mark == '#';
      const int value = mark == '.' ? 0 : mark - '0';
      cells.push_back(static_cast<std::uint8_t>(bits == 1 ? (wall ? 1 : 0) : (wall ? blocked : value)));
    }
  }
  return cells;
}

// Writes the rows as a map file and returns its path.
inline std::string writePathMap(const std::string& path, const std::vector<std::string>& rows, int bits = 1,
                                int blocked = 15) {
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  std::ofstream(path, std::ios::binary)
      << pathMapBlock(pathMapContent(width, height, bits, blocked, gridCells(rows, bits, blocked)));
  return path;
}

// A map of free cells.
inline std::vector<std::string> openRows(int width, int height) {
  return std::vector<std::string>(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
}

} // namespace test

/*
 * Holds a mask of one byte per pixel and answers whether a point lies inside it. LoadFromBitmap
 * checks a BMP's header fields against the file's size, expands its bits into bytes from the top
 * row down and hands them to SetMask, the one place that changes the members. A failure on the way
 * therefore leaves the previous mask working.
 */
#include "gui/Region.h"

#include "kernel/a_file.h"
#include "kernel/a_log.h"

#include <memory>

namespace GUI {

namespace {

// Offsets of the BMP file and info headers.
constexpr std::size_t kPixelDataOffset = 10;
constexpr std::size_t kWidthOffset = 18;
constexpr std::size_t kHeightOffset = 22;
constexpr std::size_t kBitsPerPixelOffset = 28;
constexpr std::size_t kPaletteOffset = 54;
// The headers and the first 4-byte palette entry: in a file of at least this size the fixed fields
// can be read without further checks.
constexpr std::size_t kHeadersBytes = kPaletteOffset + 4;

// Builds the number byte by byte, independent of the machine's byte order and alignment: 02 01
// gives 0x0102. The result holds at most four bytes.
std::uint32_t readLE(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i)
    value |= std::uint32_t{bytes[i]} << (8 * i);
  return value;
}

} // namespace

bool Region::LoadFromBitmap(const std::string& file) {
  std::size_t size = 0;
  const std::unique_ptr<char[]> data = file_readFullAndMalloc(file, size);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.get());
  // Every field is checked against the file's size before it is read.
  const bool headers =
      size >= kHeadersBytes && bytes[0] == 'B' && bytes[1] == 'M' && readLE(bytes + kBitsPerPixelOffset, 2) == 1;
  const std::int64_t width = headers ? static_cast<std::int32_t>(readLE(bytes + kWidthOffset, 4)) : 0;
  const std::int64_t height = headers ? static_cast<std::int32_t>(readLE(bytes + kHeightOffset, 4)) : 0;
  const std::int64_t pixels = headers ? static_cast<std::int32_t>(readLE(bytes + kPixelDataOffset, 4)) : 0;
  // Rows are padded to whole groups of four bytes: a width of 33 takes (33 + 31) / 32 * 4 = 8
  // bytes.
  const std::int64_t rowBytes = (width + 31) / 32 * 4;
  // A negative height, which BMP uses for rows stored top-down, is refused. The 64-bit arithmetic
  // cannot overflow for 32-bit header values.
  if (!headers || width <= 0 || height <= 0 || pixels < 0 ||
      pixels + rowBytes * height > static_cast<std::int64_t>(size)) {
    a_log("Region::LoadFromBitmap - invalid bitmap file '%s'", file.c_str());
    return false;
  }
  const bool setBitInside = readLE(bytes + kPaletteOffset, 4) == 0;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width * height));
  for (std::int64_t row = 0; row < height; ++row) {
    // Rows are stored bottom-up.
    const std::uint8_t* line = bytes + pixels + (height - 1 - row) * rowBytes;
    for (std::int64_t column = 0; column < width; ++column) {
      // The leftmost pixel is the highest bit: column 10 tests byte 1 with 0x80 >> 2 = 0x20.
      const bool set = (line[column / 8] & (0x80 >> (column % 8))) != 0;
      mask[static_cast<std::size_t>(row * width + column)] = set == setBitInside ? 1 : 0;
    }
  }
  return SetMask(static_cast<int>(width), static_cast<int>(height), std::move(mask));
}

bool Region::SetMask(int width, int height, std::vector<std::uint8_t> mask) {
  if (width <= 0 || height <= 0 || mask.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  m_width = width;
  m_height = height;
  m_mask = std::move(mask);
  return true;
}

bool Region::Test(int x, int y) const {
  if (m_mask.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height)
    return false;
  return m_mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] != 0;
}

} // namespace GUI

/*
 * Feeds GUI::Region hand-built 1-bit BMP files and compares the mask it loads with rows of text.
 * One helper writes the file bytes from such rows and another turns the loaded mask back into the
 * same form, so a failure shows as a picture. The second test damages single header fields or the
 * length of a good file and expects each load to fail with the old mask untouched.
 */
#include "gui/Region.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Writes the lowest byte first, over bytes that must already exist: value 8 with count 2 gives 08
// 00.
void putLE(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 1-bit BMP of the rows given top row first ('#' a set bit), with the first palette entry.
std::string bitmap(const std::vector<std::string>& rows, std::uint32_t firstPaletteEntry) {
  // The first row sets the width, so there must be at least one row and all must be equally long.
  const std::size_t width = rows.front().size();
  // BMP rows are padded to whole 4-byte words: 2 pixels take 4 bytes, 33 pixels take 8.
  const std::size_t rowBytes = (width + 31) / 32 * 4;
  // 14 bytes of file header, 40 of info header and two palette entries of 4.
  const std::size_t pixels = 62;
  std::string bytes(pixels + rowBytes * rows.size(), '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  putLE(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  putLE(bytes, 10, pixels, 4);
  putLE(bytes, 14, 40, 4);
  putLE(bytes, 18, static_cast<std::uint32_t>(width), 4);
  putLE(bytes, 22, static_cast<std::uint32_t>(rows.size()), 4);
  putLE(bytes, 26, 1, 2);
  putLE(bytes, 28, 1, 2);
  putLE(bytes, 54, firstPaletteEntry, 4);
  putLE(bytes, 58, firstPaletteEntry == 0 ? 0xFFFFFF : 0, 4);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Bottom-up.
    const std::size_t line = pixels + (rows.size() - 1 - row) * rowBytes;
    // The leftmost pixel is the highest bit of its byte: column 10 is bit 0x20 of byte 1.
    for (std::size_t column = 0; column < width; ++column)
      if (rows[row][column] == '#')
        bytes[line + column / 8] = static_cast<char>(bytes[line + column / 8] | (0x80 >> (column % 8)));
  }
  return bytes;
}

// The mask as rows of '#' (inside) and '.'.
std::vector<std::string> maskRows(const GUI::Region& region) {
  std::vector<std::string> rows;
  for (int y = 0; y < region.GetHeight(); ++y) {
    std::string row;
    for (int x = 0; x < region.GetWidth(); ++x)
      row += region.Test(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(RegionBitmapTest, SetBitsAreInsideUnderABlackPaletteClearOnesUnderAnotherColour) {
  test::TempDir dir;
  // Wider than 32 pixels, so rows take two 4-byte words.
  const std::vector<std::string> rows = {"#...................................#", "..#..#", "#.#.#."};
  std::vector<std::string> padded = rows;
  // The short rows are filled up with clear pixels to the width of the first.
  for (std::string& row : padded)
    row.resize(rows.front().size(), '.');
  GUI::Region region;
  ASSERT_TRUE(region.LoadFromBitmap(dir.write("black.bmp", bitmap(padded, 0))));
  EXPECT_EQ(maskRows(region), padded);

  // The bits are the same; only the palette is swapped, so inside and outside must trade places.
  ASSERT_TRUE(region.LoadFromBitmap(dir.write("white.bmp", bitmap(padded, 0xFFFFFF))));
  std::vector<std::string> inverted = padded;
  for (std::string& row : inverted)
    for (char& c : row)
      c = c == '#' ? '.' : '#';
  EXPECT_EQ(maskRows(region), inverted);
}

TEST(RegionBitmapTest, InvalidFilesKeepThePreviousMask) {
  test::TempDir dir;
  test::LogCapture log;
  const std::string good = bitmap({"#.", ".#"}, 0);
  GUI::Region region;
  ASSERT_TRUE(region.LoadFromBitmap(dir.write("good.bmp", good)));

  std::string notBm = good;
  notBm[0] = 'X';
  std::string eightBits = good;
  putLE(eightBits, 28, 8, 2);
  std::string negativeHeight = good;
  // In the BMP format a negative height means rows stored top first; the loader is expected to
  // refuse it.
  putLE(negativeHeight, 22, static_cast<std::uint32_t>(-2), 4);
  std::string zeroWidth = good;
  putLE(zeroWidth, 18, 0, 4);
  std::string farPixels = good;
  putLE(farPixels, 10, 0x7FFFFFF0u, 4);
  // Row data far beyond the file, whose size only 64-bit arithmetic gets right.
  std::string huge = good;
  putLE(huge, 18, 0x7FFFFFFFu, 4);
  putLE(huge, 22, 0x7FFFFFFFu, 4);
  // The good file has 62 + 2 * 4 = 70 bytes. Only a padding byte of the last row is lost, and that
  // is enough to refuse it.
  const std::string cutShort = good.substr(0, good.size() - 1);
  const std::string tiny = "BM";
  for (const std::string& bytes : {notBm, eightBits, negativeHeight, zeroWidth, farPixels, huge, cutShort, tiny}) {
    log.clear();
    const std::string path = dir.write("bad.bmp", bytes);
    EXPECT_FALSE(region.LoadFromBitmap(path));
    EXPECT_TRUE(log.contains("Region::LoadFromBitmap - invalid bitmap file '" + path + "'"));
    // The region is reused for all cases, so a partly applied bad file would show here.
    EXPECT_EQ(maskRows(region), (std::vector<std::string>{"#.", ".#"}));
  }
  EXPECT_FALSE(region.LoadFromBitmap(dir.str() + "missing.bmp"));
  EXPECT_EQ(maskRows(region), (std::vector<std::string>{"#.", ".#"}));
}

} // namespace

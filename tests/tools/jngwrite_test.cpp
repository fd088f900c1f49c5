// Checks the JNG files made by jngwrite: their chunk structure, and that libmng, the
// engine's JNG decoder, shows exactly the pixels of the PNG twin.
#include "ToolCommon.h"
#include "support/MngDecode.h"

#include <gtest/gtest.h>
#include <libmng.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string fixture(const std::string& name) { return std::string(OVK_TOOLS_FIXTURES) + "/" + name; }

std::vector<unsigned char> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first byte is the highest: 00 00 01 2C gives 300.
std::uint32_t bigEndian(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// One chunk as read, with its checksum already compared, so that the test can name the type of a
// damaged one.
struct Chunk {
  std::string type;
  std::vector<unsigned char> data;
  bool crcGood;
};

// Every chunk after the signature; an empty list when the signature or a length is wrong.
std::vector<Chunk> readChunks(const std::vector<unsigned char>& file) {
  const unsigned char signature[8] = {0x8B, 'J', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<Chunk> chunks;
  if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0)
    return chunks;
  for (size_t at = 8; at < file.size();) {
    // A chunk takes 12 bytes besides its data: length, type and checksum. Testing this first keeps
    // the subtraction in the next check from wrapping below zero.
    if (file.size() - at < 12)
      return {};
    std::uint32_t length = bigEndian(&file[at]);
    if (file.size() - at - 12 < length)
      return {};
    const unsigned char* type = &file[at + 4];
    // The checksum covers the four type bytes and the data, but not the length.
    uLong crc = crc32(0L, type, length + 4);
    chunks.push_back({std::string(type, type + 4), {type + 4, type + 4 + length}, crc == bigEndian(type + 4 + length)});
    // A header chunk at 8 with 16 data bytes takes 28 in all, so the next chunk starts at 36.
    at += 12 + length;
  }
  return chunks;
}

// A JNG file with the PNG it must decode to. The last field is the least number of JDAT chunks
// expected, so a value of 2 demands that the colour data be split.
struct JngCase {
  const char* jng;
  const char* twin;
  bool alpha;
  int minimumJdatChunks;
};

class JngwriteTest : public ::testing::TestWithParam<JngCase> {};

TEST_P(JngwriteTest, ChunksAreWellFormedAndLibmngShowsTheTwin) {
  const JngCase& c = GetParam();
  std::vector<unsigned char> file = readBytes(fixture(c.jng));
  std::vector<Chunk> chunks = readChunks(file);
  // The header, one data chunk and the end make three. An unreadable file gives an empty list and
  // stops here, before front() is used.
  ASSERT_GE(chunks.size(), 3u);
  media::Picture twin;
  std::string error;
  ASSERT_TRUE(media::loadPicture(fixture(c.twin), twin, error)) << error;

  // JHDR, the JDAT run, the IDAT run when there is alpha, IEND; every CRC right.
  ASSERT_EQ(chunks.front().type, "JHDR");
  ASSERT_EQ(chunks.front().data.size(), 16u);
  const unsigned char* h = chunks.front().data.data();
  EXPECT_EQ(bigEndian(h), static_cast<std::uint32_t>(twin.width));
  EXPECT_EQ(bigEndian(h + 4), static_cast<std::uint32_t>(twin.height));
  // Colour type 14 is colour with alpha and 10 is colour alone. The fifth byte, the alpha depth,
  // follows the same choice: 8 or 0.
  const unsigned char expected[8] = {static_cast<unsigned char>(c.alpha ? 14 : 10), 8, 8, 0,
                                     static_cast<unsigned char>(c.alpha ? 8 : 0), 0, 0, 0};
  EXPECT_EQ(std::memcmp(h + 8, expected, 8), 0);
  std::string order;
  int jdatChunks = 0;
  for (const Chunk& chunk : chunks) {
    EXPECT_TRUE(chunk.crcGood) << chunk.type;
    // A type is added only when it differs from the last four letters, so a run collapses: JHDR,
    // JDAT, JDAT, IEND reads "JHDRJDATIEND". A run broken up by another type would appear twice
    // and fail the comparison.
    if (order.empty() || order.substr(order.size() - 4) != chunk.type)
      order += chunk.type;
    jdatChunks += chunk.type == "JDAT";
  }
  EXPECT_EQ(order, c.alpha ? "JHDRJDATIDATIEND" : "JHDRJDATIEND");
  EXPECT_GE(jdatChunks, c.minimumJdatChunks);
  EXPECT_TRUE(chunks.back().data.empty());
  // The second chunk is the first JDAT, so the JPEG data must start here.
  ASSERT_GE(chunks[1].data.size(), 2u);
  EXPECT_EQ(chunks[1].data[0], 0xFF); // a JPEG stream begins with its start-of-image marker
  EXPECT_EQ(chunks[1].data[1], 0xD8);

  test::MngDecode decoded;
  ASSERT_TRUE(decoded.run(file));
  // Equal sizes are required before the loop, because the twin's width also serves to index the
  // decoded canvas.
  ASSERT_EQ(decoded.width, static_cast<std::uint32_t>(twin.width));
  ASSERT_EQ(decoded.height, static_cast<std::uint32_t>(twin.height));
  int mismatches = 0;
  for (int y = 0; y < twin.height; ++y)
    for (int x = 0; x < twin.width; ++x) {
      // Four bytes a pixel, rows without padding: at width 10, pixel (3, 2) starts at (2 * 10 + 3)
      // * 4 = 92. The canvas is BGRA and the twin RGBA, hence the crossed indices 0 and 2 below.
      const unsigned char* bgra = &decoded.canvas[(static_cast<size_t>(y) * twin.width + x) * 4];
      const unsigned char* rgba = twin.at(x, y);
      // The colour of a wholly transparent pixel is not shown; only its alpha counts.
      bool same = bgra[3] == rgba[3] &&
                  (rgba[3] == 0 || (bgra[2] == rgba[0] && bgra[1] == rgba[1] && bgra[0] == rgba[2]));
      // Mismatches are counted and checked once, so a wrong picture gives one failure instead of
      // one for each pixel.
      mismatches += !same;
    }
  EXPECT_EQ(mismatches, 0);
}

// The pairs cover both header layouts, with alpha and without.
INSTANTIATE_TEST_SUITE_P(Pairs, JngwriteTest,
                         ::testing::Values(JngCase{"blocks.jng", "blocks_twin.png", true, 1},
                                           JngCase{"backdrop.jng", "backdrop_twin.png", false, 2}));

TEST(jngwrite, FlatAlignedBlocksAtFullQualityKeepTheSourceColours) {
  media::Picture source, twin;
  std::string error;
  ASSERT_TRUE(media::loadPicture(fixture("blocks_source.png"), source, error)) << error;
  ASSERT_TRUE(media::loadPicture(fixture("blocks_twin.png"), twin, error)) << error;
  // The loop indexes both pictures by the size of the source, so the sizes must agree first.
  ASSERT_EQ(source.rgba.size(), twin.rgba.size());
  int worst = 0;
  // Runs over all the bytes, alpha included, and keeps the largest difference.
  for (size_t i = 0; i < source.rgba.size(); ++i)
    worst = std::max(worst, std::abs(source.rgba[i] - twin.rgba[i]));
  EXPECT_LE(worst, 1); // only the colour-space rounding of the codec
}

} // namespace

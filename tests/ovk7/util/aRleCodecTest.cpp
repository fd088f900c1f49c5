/*
 * Checks the run-length codec in both directions: fixed blocks against their exact bytes, random
 * buffers by round trip, malformed blocks by refusal, and the bit packer by itself. Small helpers
 * build a block from an 8-byte header, which holds the block size and then the decoded size,
 * followed by the items. Expected and damaged blocks are put together by hand from these helpers,
 * while encoded() runs the real encoder. decode takes its cursor by reference, so a test can also
 * check where it ends: at the block's end on success, at its start on refusal.
 */
#include "util/aRleCodec.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes a copy of the bytes in place, as a save record does, and returns the block.
Bytes encoded(const Bytes& input) {
  // The buffer needs room for the largest block, not just for the input, because encode writes
  // over the input and the block can come out longer: a single zero byte becomes 8 header bytes
  // and 2 item bytes.
  Bytes memory(aRleCodec::maxEncodedSize(input.size()), 0xEE);
  std::copy(input.begin(), input.end(), memory.begin());
  const std::uint8_t* end = aRleCodec::encode(memory.data(), memory.data() + input.size());
  memory.resize(static_cast<std::size_t>(end - memory.data()));
  return memory;
}

// The sizes are copied in the machine's byte order and are not checked, so a test can also state
// wrong ones, such as a block size of 7 or a decoded size of -1.
Bytes header(std::int32_t blockSize, std::int32_t decodedSize) {
  Bytes bytes(8);
  std::memcpy(bytes.data(), &blockSize, 4);
  std::memcpy(bytes.data() + 4, &decodedSize, 4);
  return bytes;
}

// A block made of the given items with a correct header.
Bytes block(const Bytes& items, std::int32_t decodedSize) {
  // The block size counts the header too: two item bytes give 10.
  Bytes bytes = header(static_cast<std::int32_t>(8 + items.size()), decodedSize);
  bytes.insert(bytes.end(), items.begin(), items.end());
  return bytes;
}

Bytes range(int first, int count, int step = 1) {
  Bytes bytes;
  for (int i = 0; i < count; ++i)
    bytes.push_back(static_cast<std::uint8_t>(first + i * step));
  return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct EncodeCase {
  const char* name;
  Bytes input;
  Bytes items; // the block after its header
};

// The low six bits of a run or literal item hold its length less one: 0x01 is two zeros, 0x42
// three copies of the next byte, 0x84 five literal bytes. The packed items stand for 64 bytes
// each, stored as differences from a base: 6-bit ones from 0x20 after 0xE2, 4-bit ones from 0x50
// after 0xC5.
TEST(aRleCodecTest, EncodesEachItemKindByteForByteAndDecodesBack) {
  Bytes packed6(48), packed4(32);
  aRleCodec::packBits(packed6.data(), range(0, 64).data(), 64, 6);
  // The values 0x50, 0x51 and 0x52 in turn: no two neighbours are equal, so no run can form and
  // the small spread decides.
  Bytes threes;
  for (int i = 0; i < 64; ++i)
    threes.push_back(static_cast<std::uint8_t>(0x50 + i % 3));
  Bytes threeDifferences;
  for (int i = 0; i < 64; ++i)
    threeDifferences.push_back(static_cast<std::uint8_t>(i % 3));
  aRleCodec::packBits(packed4.data(), threeDifferences.data(), 64, 4);

  // One run item reaches at most 64 bytes, so 65 zeros leave one over, which becomes a literal.
  // Where a literal gives way to a run, the first 9 still belongs to the literal and the other
  // five form the run 0x44.
  const EncodeCase cases[] = {
      {"empty", {}, {}},
      {"one zero is a literal", {0}, {0x80, 0x00}},
      {"two zeros are a zero run", {0, 0}, {0x01}},
      {"two equal bytes are a literal", {0x41, 0x41}, {0x81, 0x41, 0x41}},
      {"three equal bytes are a repeat run", {0x41, 0x41, 0x41}, {0x42, 0x41}},
      {"65 zeros", Bytes(65, 0), {0x3F, 0x80, 0x00}},
      {"a literal gives way to a run", {1, 2, 3, 4, 9, 9, 9, 9, 9, 9}, {0x84, 1, 2, 3, 4, 9, 0x44, 9}},
      {"64 bytes in 6 bits", range(0x20, 64), concat({{0xE2}, packed6})},
      {"64 bytes of full spread stay literal", range(0, 64, 4), concat({{0xBF}, range(0, 64, 4)})},
      {"a small spread is packed in 4 bits", threes, concat({{0xC5}, packed4})},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes block = encoded(c.input);
    EXPECT_EQ(block, concat({header(static_cast<std::int32_t>(8 + c.items.size()),
                                    static_cast<std::int32_t>(c.input.size())),
                             c.items}));
    const std::uint8_t* cursor = block.data();
    const auto decoded = aRleCodec::decode(cursor, block.data() + block.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.input);
    EXPECT_EQ(cursor, block.data() + block.size());
  }
}

// 0x00 stands for one zero and 0x42 for three copies of 7, together the 4 bytes the header
// promises.
TEST(aRleCodecTest, DecodesAOneZeroRunTheEncoderNeverWrites) {
  const Bytes input = block({0x00, 0x42, 7}, 4);
  const std::uint8_t* cursor = input.data();
  EXPECT_EQ(aRleCodec::decode(cursor, input.data() + input.size()), Bytes({0, 7, 7, 7}));
}

// Random buffers of several kinds: every block fits the size bound and decodes to its input,
// and the cursor stops at the block's end even with bytes after it.
TEST(aRleCodecTest, RandomBuffersRoundTripWithinTheSizeBound) {
  // A fixed seed, with values drawn by % rather than through a distribution, gives the same
  // buffers on each run.
  std::mt19937 random(20240611);
  for (int round = 0; round < 600; ++round) {
    const std::size_t size = random() % 2500;
    // The kinds favour different items: plain noise, mostly zeros, values within 0x70 to 0x87, and
    // short runs of the values 0 to 3.
    const int kind = round % 4;
    Bytes input(size);
    std::uint8_t current = 0;
    for (std::uint8_t& byte : input) {
      if (kind == 0)
        byte = static_cast<std::uint8_t>(random());
      else if (kind == 1)
        byte = random() % 5 == 0 ? static_cast<std::uint8_t>(random()) : 0;
      else if (kind == 2)
        byte = static_cast<std::uint8_t>(0x70 + random() % 24);
      else
        byte = current = random() % 7 == 0 ? static_cast<std::uint8_t>(random() % 4) : current;
    }
    Bytes block = encoded(input);
    ASSERT_LE(block.size(), aRleCodec::maxEncodedSize(size)) << "round " << round;
    block.push_back(0xAB);
    const std::uint8_t* cursor = block.data();
    const auto decoded = aRleCodec::decode(cursor, block.data() + block.size());
    ASSERT_TRUE(decoded.has_value()) << "round " << round;
    ASSERT_EQ(*decoded, input) << "round " << round;
    EXPECT_EQ(cursor, block.data() + block.size() - 1);
  }
}

struct MalformedCase {
  const char* name;
  Bytes input;
};

TEST(aRleCodecTest, RefusesMalformedBlocksWithoutReadingOrWritingOutside) {
  // Several cases miss by a single byte: 0x3F gives 64 bytes where 65 are promised, and 0xC0 needs
  // 32 packed bytes but has 31. In "literal past the block" the missing bytes 2 and 3 do lie in
  // the input, so the literal must be held to the block's end, not the input's.
  const MalformedCase cases[] = {
      {"cut header", {8, 0, 0, 0}},
      {"block size below the header", header(7, 0)},
      {"block size past the input", concat({header(12, 1), {0x80, 1}})},
      {"negative decoded size", header(8, -1)},
      {"decoded size more than the items can give", concat({header(9, 65), {0x3F}})},
      {"huge decoded size", header(8, 0x7FFFFFFF)},
      {"repeat run without its value", block({0x42}, 3)},
      {"literal past the block", concat({header(10, 4), {0x83, 1}, {2, 3}})},
      {"packed block past the block", block(concat({{0xC0}, Bytes(31, 0)}), 64)},
      {"zero run past the decoded size", block({0x03}, 3)},
      {"literal past the decoded size", block({0x81, 1, 2}, 1)},
      {"packed block past the decoded size", block(concat({{0xC0}, Bytes(32, 0)}), 63)},
      {"fewer bytes than the decoded size", block({0x01}, 3)},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    // An exact-size heap copy, so that any read past the input shows under the sanitizer.
    const auto copy = std::make_unique<std::uint8_t[]>(c.input.size());
    std::copy(c.input.begin(), c.input.end(), copy.get());
    const std::uint8_t* cursor = copy.get();
    EXPECT_FALSE(aRleCodec::decode(cursor, copy.get() + c.input.size()).has_value());
    // A refused block leaves the cursor where it was.
    EXPECT_EQ(cursor, copy.get());
    EXPECT_TRUE(log.contains("aRleCodec::decode(). Bad block")) << log.raw();
  }
}

TEST(aRleCodecTest, PacksBitsMostSignificantFirstAtEveryWidth) {
  Bytes out(4, 0xFF);
  EXPECT_EQ(aRleCodec::packBits(out.data(), Bytes({1, 0, 1}).data(), 3, 1), out.data() + 1);
  EXPECT_EQ(out[0], 0xA0);
  // 5, 3 and 7 are 101 011 111, which fill 0xAF and one bit of the next byte; the rest of that
  // byte is padded with zeros.
  EXPECT_EQ(aRleCodec::packBits(out.data(), Bytes({5, 3, 7}).data(), 3, 3), out.data() + 2);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), Bytes({0xAF, 0x80}));
  // No values still write (and read) one zero byte.
  out[0] = 0xFF;
  EXPECT_EQ(aRleCodec::packBits(out.data(), nullptr, 0, 5), out.data() + 1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(aRleCodec::unpackBits(nullptr, out.data(), 0, 5), out.data() + 1);

  std::mt19937 random(7);
  for (int bits = 1; bits <= 8; ++bits) {
    // The counts start at 1 because the size formula below gives 0 for no values, while packBits
    // still writes one byte then.
    for (const std::size_t count : {1u, 7u, 8u, 9u, 64u, 333u}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << count << " values");
      Bytes values(count);
      for (std::uint8_t& value : values)
        value = static_cast<std::uint8_t>(random() & ((1u << bits) - 1));
      Bytes packed(aRleCodec::packedSize(count, bits));
      ASSERT_EQ(packed.size(), (count * bits + 7) / 8);
      EXPECT_EQ(aRleCodec::packBits(packed.data(), values.data(), count, bits), packed.data() + packed.size());
      Bytes unpacked(count);
      // unpackBits returns the end of the packed bytes it read, not the end of its output.
      EXPECT_EQ(aRleCodec::unpackBits(unpacked.data(), packed.data(), count, bits), packed.data() + packed.size());
      EXPECT_EQ(unpacked, values);
    }
  }
}

} // namespace

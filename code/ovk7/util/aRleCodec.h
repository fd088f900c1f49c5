#pragma once
// A byte buffer packed into one self-describing block and expanded again. Path-map files
// are one such block; puzzle rooms pack large masks inside their save records with it.
//
// Block: int32 block size (the 8 header bytes included), int32 decoded size, then items.
// Each item starts with a control byte, its top two bits the kind and its low six bits a
// count n:
//   00nnnnnn  n + 1 zeros
//   01nnnnnn  one value byte, repeated n + 1 times
//   10nnnnnn  n + 1 literal bytes
//   11wwbbbb  64 bytes packed in 4 + ww bits each (8 x (4 + ww) bytes), bbbb x 16 added
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace aRleCodec {

constexpr std::size_t kHeaderBytes = 8;

// The largest block encode can make of n bytes: 9 + floor(1.016 n).
constexpr std::size_t maxEncodedSize(std::size_t n) { return 9 + n * 1016 / 1000; }

// Packs [begin, end) into a block written over the same memory from begin and returns the
// address just past the block. The memory from begin must hold maxEncodedSize(end - begin)
// bytes; the input is destroyed. The block is built in one work buffer of that size.
std::uint8_t* encode(std::uint8_t* begin, std::uint8_t* end);

// Expands the block at cursor, reading nothing at or past end. On success the cursor is
// left just past the block and the result holds exactly the decoded size. A block whose
// header or items do not fit (sizes outside the input, items that would write past the
// decoded size or read past the block, fewer bytes than the decoded size) is logged and
// gives no result, the cursor unchanged. Makes one allocation, of the decoded size.
std::optional<std::vector<std::uint8_t>> decode(const std::uint8_t*& cursor, const std::uint8_t* end);

// The bytes packBits writes for count values: ceil(count x bits / 8), and 1 for count 0.
constexpr std::size_t packedSize(std::size_t count, int bits) {
  return count == 0 ? 1 : (count * static_cast<std::size_t>(bits) + 7) / 8;
}

// Writes count values of bits bits (1..8) as one bit stream, most significant bit first,
// the last byte padded with zeros; returns the address past the last byte written. Only the
// low bits of each value are taken.
std::uint8_t* packBits(std::uint8_t* out, const std::uint8_t* values, std::size_t count, int bits);
// The reverse: one value per output byte; returns the address past the last input byte read
// (in + packedSize(count, bits)).
const std::uint8_t* unpackBits(std::uint8_t* out, const std::uint8_t* in, std::size_t count, int bits);

} // namespace aRleCodec

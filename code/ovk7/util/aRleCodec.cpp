#include "util/aRleCodec.h"

#include "kernel/a_log.h"
#include "util/a_bytes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace aRleCodec {

namespace {

// Item kinds: the top two bits of a control byte.
constexpr std::uint8_t kZeroRun = 0x00;
constexpr std::uint8_t kRepeatRun = 0x40;
constexpr std::uint8_t kLiteral = 0x80;
constexpr std::uint8_t kPacked = 0xC0;
constexpr std::uint8_t kCountMask = 0x3F;

constexpr std::size_t kMaxItemBytes = 64; // the most one item produces
constexpr std::size_t kPackedValues = 64; // a packed block always holds 64 values
constexpr int kMinPackedBits = 4;
constexpr int kMaxPackedBits = 7;
// A literal gives way to a run once this many bytes at its end equal the byte before them.
constexpr int kRunTakeover = 3;

// Why decode refused a block; logged as "aRleCodec::decode(). Bad block (%s), ignored."
constexpr const char* kCutHeader = "shorter than its header";
constexpr const char* kBadBlockSize = "block size below 8 or past the input";
constexpr const char* kBadDecodedSize = "decoded size negative or more than its items can give";
constexpr const char* kItemPastBlock = "an item reads past the block";
constexpr const char* kItemPastOutput = "an item writes past the decoded size";
constexpr const char* kShortOutput = "items give fewer bytes than the decoded size";

std::optional<std::vector<std::uint8_t>> refuse(const char* reason) {
  a_log("aRleCodec::decode(). Bad block (%s), ignored.", reason);
  return std::nullopt;
}

// The bytes that follow an item's control byte.
std::size_t itemInputBytes(std::uint8_t kind, std::size_t count, int packedBits) {
  switch (kind) {
  case kZeroRun:
    return 0;
  case kRepeatRun:
    return 1;
  case kLiteral:
    return count;
  default:
    return packedSize(kPackedValues, packedBits);
  }
}

// Bytes equal to the first one from there, at most 64, inside [at, end).
std::size_t runLength(const std::uint8_t* at, const std::uint8_t* end) {
  const std::size_t limit = std::min<std::size_t>(kMaxItemBytes, static_cast<std::size_t>(end - at));
  std::size_t length = 1;
  while (length < limit && at[length] == at[0])
    ++length;
  return length;
}

// The literal that starts at `at` with `length` bytes already in it, grown one byte at a
// time; it stops short of a run of equal bytes that has begun at its end.
std::size_t literalLength(const std::uint8_t* at, const std::uint8_t* end, std::size_t length) {
  int equalTail = 0;
  while (at + length < end && length < kMaxItemBytes) {
    const std::size_t heldBefore = length++;
    if (at[length - 1] != at[length - 2])
      equalTail = 0;
    else if (heldBefore > 2)
      ++equalTail;
    if (equalTail == kRunTakeover)
      return length - kRunTakeover;
  }
  return length;
}

// Writes the 64 bytes as a packed block when their spread above a shared high nibble fits
// in 7 bits; false (nothing written) otherwise.
bool writePacked(aByteWriter& out, const std::uint8_t* bytes) {
  const std::uint8_t base = static_cast<std::uint8_t>(*std::min_element(bytes, bytes + kPackedValues) & 0xF0);
  std::uint8_t differences[kPackedValues];
  unsigned spread = 0;
  for (std::size_t i = 0; i < kPackedValues; ++i) {
    differences[i] = static_cast<std::uint8_t>(bytes[i] - base);
    spread |= differences[i];
  }
  const int width = std::max(1, static_cast<int>(std::bit_width(spread)));
  if (width > kMaxPackedBits)
    return false;
  const int bits = std::max(width, kMinPackedBits);
  out.writeUInt8(static_cast<std::uint8_t>(kPacked | (bits - kMinPackedBits) << 4 | base >> 4));
  std::uint8_t packed[kPackedValues * kMaxPackedBits / 8];
  const std::uint8_t* packedEnd = packBits(packed, differences, kPackedValues, bits);
  out.writeBytes(packed, static_cast<std::size_t>(packedEnd - packed));
  return true;
}

} // namespace

std::uint8_t* encode(std::uint8_t* begin, std::uint8_t* end) {
  const std::size_t inputSize = static_cast<std::size_t>(end - begin);
  const std::size_t capacity = maxEncodedSize(inputSize);
  const auto work = std::make_unique<std::uint8_t[]>(capacity);
  aByteWriter out(work.get(), capacity);
  out.writeInt32(0); // block size, known at the end
  out.writeInt32(static_cast<std::int32_t>(inputSize));

  const std::uint8_t* at = begin;
  while (at < end) {
    const std::size_t run = runLength(at, end);
    if (run >= 2 && *at == 0) {
      out.writeUInt8(static_cast<std::uint8_t>(kZeroRun | (run - 1)));
      at += run;
      continue;
    }
    if (run >= 3) {
      out.writeUInt8(static_cast<std::uint8_t>(kRepeatRun | (run - 1)));
      out.writeUInt8(*at);
      at += run;
      continue;
    }
    const std::size_t length = literalLength(at, end, run);
    if (length != kPackedValues || !writePacked(out, at)) {
      out.writeUInt8(static_cast<std::uint8_t>(kLiteral | (length - 1)));
      out.writeBytes(at, length);
    }
    at += length;
  }

  const std::size_t blockSize = out.position();
  aByteWriter header(work.get(), 4);
  header.writeInt32(static_cast<std::int32_t>(blockSize));
  std::memcpy(begin, work.get(), blockSize);
  return begin + blockSize;
}

std::optional<std::vector<std::uint8_t>> decode(const std::uint8_t*& cursor, const std::uint8_t* end) {
  const std::size_t available = cursor != nullptr && end > cursor ? static_cast<std::size_t>(end - cursor) : 0;
  aByteReader header(cursor, available);
  std::int32_t blockSize = 0, decodedSize = 0;
  if (!header.readInt32(blockSize) || !header.readInt32(decodedSize))
    return refuse(kCutHeader);
  if (blockSize < static_cast<std::int32_t>(kHeaderBytes) || static_cast<std::size_t>(blockSize) > available)
    return refuse(kBadBlockSize);
  const std::size_t itemBytes = static_cast<std::size_t>(blockSize) - kHeaderBytes;
  if (decodedSize < 0 || static_cast<std::size_t>(decodedSize) > itemBytes * kMaxItemBytes)
    return refuse(kBadDecodedSize);

  std::vector<std::uint8_t> out(static_cast<std::size_t>(decodedSize));
  const std::uint8_t* in = cursor + kHeaderBytes;
  const std::uint8_t* const blockEnd = cursor + blockSize;
  std::size_t written = 0;
  while (in < blockEnd) {
    const std::uint8_t control = *in++;
    const std::size_t count = (control & kCountMask) + 1u;
    const std::uint8_t kind = control & static_cast<std::uint8_t>(~kCountMask);
    const int packedBits = kMinPackedBits + (control >> 4 & 3);
    const std::size_t produced = kind == kPacked ? kPackedValues : count;
    const std::size_t needed = itemInputBytes(kind, count, packedBits);
    if (needed > static_cast<std::size_t>(blockEnd - in))
      return refuse(kItemPastBlock);
    if (produced > out.size() - written)
      return refuse(kItemPastOutput);
    std::uint8_t* to = out.data() + written;
    if (kind == kRepeatRun) {
      std::memset(to, *in, count);
    } else if (kind == kLiteral) {
      std::memcpy(to, in, count);
    } else if (kind == kPacked) {
      unpackBits(to, in, kPackedValues, packedBits);
      const std::uint8_t base = static_cast<std::uint8_t>((control & 0x0F) << 4);
      for (std::size_t i = 0; i < kPackedValues; ++i)
        to[i] = static_cast<std::uint8_t>(to[i] + base);
    } // a zero run: the output starts zeroed
    in += needed;
    written += produced;
  }
  if (written != out.size())
    return refuse(kShortOutput);
  cursor = blockEnd;
  return out;
}

std::uint8_t* packBits(std::uint8_t* out, const std::uint8_t* values, std::size_t count, int bits) {
  A_HARD_ASSERT(bits >= 1 && bits <= 8);
  if (count == 0) {
    *out = 0;
    return out + 1;
  }
  const unsigned valueMask = (1u << bits) - 1u;
  unsigned pending = 0; // bits not yet written, right-aligned
  int pendingBits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    pending = pending << bits | (values[i] & valueMask);
    pendingBits += bits;
    if (pendingBits >= 8) {
      pendingBits -= 8;
      *out++ = static_cast<std::uint8_t>(pending >> pendingBits);
      pending &= (1u << pendingBits) - 1u;
    }
  }
  if (pendingBits > 0)
    *out++ = static_cast<std::uint8_t>(pending << (8 - pendingBits));
  return out;
}

const std::uint8_t* unpackBits(std::uint8_t* out, const std::uint8_t* in, std::size_t count, int bits) {
  A_HARD_ASSERT(bits >= 1 && bits <= 8);
  if (count == 0)
    return in + 1;
  const unsigned valueMask = (1u << bits) - 1u;
  unsigned pending = 0; // bits read and not yet given out, right-aligned
  int pendingBits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (pendingBits < bits) {
      pending = (pending << 8 | *in++) & 0xFFFFu;
      pendingBits += 8;
    }
    pendingBits -= bits;
    out[i] = static_cast<std::uint8_t>(pending >> pendingBits & valueMask);
  }
  return in;
}

} // namespace aRleCodec

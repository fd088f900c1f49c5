#include "game/SaveLoadSystem.h"

#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/AtomicFile.h"

#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

constexpr std::size_t kInitialSaveBytes = 64 * 1024;
// A record is at least its key's NUL and the length field.
constexpr std::size_t kMinRecordBytes = 5;

std::uint32_t loadUInt32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void storeUInt32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Scrambles the bytes from `from` to `to`. The mask repeats every 255 bytes; applying it a
// period at a time lets the compiler vectorise.
void scrambleRange(std::uint8_t* data, std::size_t from, std::size_t to) {
  static const auto mask = [] {
    std::array<std::uint8_t, 255> period{};
    for (std::size_t j = 0; j < period.size(); ++j)
      period[j] = static_cast<std::uint8_t>(j ^ SaveLoadSystem::kScrambleKey);
    return period;
  }();
  for (std::size_t start = from; start < to;) {
    const std::size_t phase = start % mask.size();
    const std::size_t count = std::min(mask.size() - phase, to - start);
    for (std::size_t j = 0; j < count; ++j)
      data[start + j] ^= mask[phase + j];
    start += count;
  }
}

// The checksum taken from the end of the data towards its start: x is the XOR of every byte
// from the current one to the end, and sum adds x at every byte. Each step moves i (the
// number of bytes not yet taken) down to stop.
struct ChecksumRun {
  std::uint8_t x = 0;
  std::uint32_t sum = 0;

  void bytes(const std::uint8_t* data, std::size_t& i, std::size_t stop) {
    while (i > stop) {
      x ^= data[--i];
      sum += x;
    }
  }

  // Eight bytes at a time (little-endian words): byte k of the running value is the XOR of
  // bytes k..7 (a suffix XOR by shifts) with x carried in from above. The carry, kept in
  // every byte of a word, is all one word hands to the next and takes one XOR to update,
  // so the words' other work overlaps.
  void words(const std::uint8_t* data, std::size_t& i, std::size_t stop) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kEvenBytes = 0x00FF00FF00FF00FFull;
    std::uint64_t carry = kOnes * x;
    while (i >= stop + 8) {
      i -= 8;
      std::uint64_t local;
      std::memcpy(&local, data + i, sizeof local);
      local ^= local >> 8;
      local ^= local >> 16;
      local ^= local >> 32;
      const std::uint64_t running = local ^ carry;
      carry ^= kOnes * (local & 0xFF);
      const std::uint64_t pairs = (running & kEvenBytes) + ((running >> 8) & kEvenBytes);
      sum += static_cast<std::uint32_t>((pairs * 0x0001000100010001ull) >> 48);
    }
    x = static_cast<std::uint8_t>(carry);
  }

#if defined(__SSE2__)
  // The same sixteen bytes at a time, down to the start; the bytes are summed in 64 bits.
  void blocks(const std::uint8_t* data, std::size_t& i) {
    __m128i carry = _mm_set1_epi8(static_cast<char>(x));
    __m128i sums = _mm_setzero_si128();
    while (i >= 16) {
      i -= 16;
      block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), carry, sums);
    }
    endBlocks(carry, sums);
  }

  // One block: byte k of its fold is the XOR of bytes k..15, which with the carry (the XOR of
  // every byte after the block, in every byte) is the running value at byte k.
  static void block(__m128i bytes, __m128i& carry, __m128i& sums) {
    __m128i local = _mm_xor_si128(bytes, _mm_srli_si128(bytes, 1));
    local = _mm_xor_si128(local, _mm_srli_si128(local, 2));
    local = _mm_xor_si128(local, _mm_srli_si128(local, 4));
    local = _mm_xor_si128(local, _mm_srli_si128(local, 8));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_xor_si128(local, carry), _mm_setzero_si128()));
    // Byte 0 of the block into every byte.
    const __m128i first = _mm_shuffle_epi32(_mm_shufflelo_epi16(_mm_unpacklo_epi8(local, local), 0), 0);
    carry = _mm_xor_si128(carry, first);
  }

  void endBlocks(__m128i carry, __m128i sums) {
    std::uint64_t halves[2];
    std::memcpy(halves, &sums, sizeof halves);
    sum += static_cast<std::uint32_t>(halves[0] + halves[1]);
    x = static_cast<std::uint8_t>(_mm_cvtsi128_si32(carry));
  }
#endif
};

#if defined(__SSE2__)
// The scrambling mask over a whole number of its periods that is also a whole number of
// sixteen-byte blocks (255 x 16 bytes), and 64 bytes more, so that the mask of any block
// of 16, 32 or 64 bytes whose position is a multiple of 16 is one unaligned load at
// position mod kMaskCycle.
constexpr std::size_t kMaskCycle = 255 * 16;
const std::array<std::uint8_t, kMaskCycle + 64>& maskCycle() {
  static const auto cycle = [] {
    std::array<std::uint8_t, kMaskCycle + 64> bytes{};
    for (std::size_t j = 0; j < bytes.size(); ++j)
      bytes[j] = static_cast<std::uint8_t>((j % 255) ^ SaveLoadSystem::kScrambleKey);
    return bytes;
  }();
  return cycle;
}

// The blocks of `width` bytes from i down to stop (both multiples of width) go in runs that
// end where the mask's phase wraps, so that within a run the phase only steps down.
std::size_t blocksBeforeWrap(std::size_t i, std::size_t stop, std::size_t width, std::size_t& phase) {
  phase = (i - width) % kMaskCycle;
  return std::min((i - stop) / width, phase / width + 1);
}

template <bool PlainIn>
void scrambleBlocks16(std::uint8_t* data, std::size_t& end, std::size_t stop, ChecksumRun& run) {
  std::size_t i = end; // a local: the stores through data could otherwise change it
  const std::uint8_t* cycle = maskCycle().data();
  __m128i carry = _mm_set1_epi8(static_cast<char>(run.x));
  __m128i sums = _mm_setzero_si128();
  while (i >= stop + 16) {
    std::size_t phase;
    for (std::size_t count = blocksBeforeWrap(i, stop, 16, phase); count > 0; --count, phase -= 16) {
      i -= 16;
      const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      const __m128i out = _mm_xor_si128(in, _mm_loadu_si128(reinterpret_cast<const __m128i*>(cycle + phase)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(data + i), out);
      ChecksumRun::block(PlainIn ? in : out, carry, sums);
    }
  }
  end = i;
  run.endBlocks(carry, sums);
}
#endif

#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#define OVK_SAVE_AVX2 1
bool haveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}

// The sixteen-byte step over 32 bytes: each half folded, then the upper half's total (its
// byte 0) XORed into every byte of the lower half, which comes before it.
template <bool PlainIn>
__attribute__((target("avx2"))) void scrambleBlocks32(std::uint8_t* data, std::size_t& end, std::size_t stop,
                                                      ChecksumRun& run) {
  std::size_t i = end; // a local: the stores through data could otherwise change it
  const std::uint8_t* cycle = maskCycle().data();
  const __m256i zero = _mm256_setzero_si256();
  // Byte 8 into bytes 0 to 7 of each half, zeros above (an index with its top bit set).
  const __m256i upperFirst = _mm256_setr_epi64x(0x0808080808080808ll, -1, 0x0808080808080808ll, -1);
  __m256i carry = _mm256_set1_epi8(static_cast<char>(run.x));
  __m256i sums = zero;
  while (i >= stop + 32) {
    std::size_t phase;
    for (std::size_t count = blocksBeforeWrap(i, stop, 32, phase); count > 0; --count, phase -= 32) {
      i -= 32;
      const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
      const __m256i out = _mm256_xor_si256(in, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cycle + phase)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(data + i), out);
      const __m256i bytes = PlainIn ? in : out;
      // Folded within each eight bytes by shifts of whole words (no byte shuffles), then
      // the upper eight's total, their byte 0, XORed into the lower eight of each half.
      __m256i local = _mm256_xor_si256(bytes, _mm256_srli_epi64(bytes, 8));
      local = _mm256_xor_si256(local, _mm256_srli_epi64(local, 16));
      local = _mm256_xor_si256(local, _mm256_srli_epi64(local, 32));
      local = _mm256_xor_si256(local, _mm256_shuffle_epi8(local, upperFirst));
      // Each half's byte 0 in every byte of that half.
      const __m256i firsts = _mm256_shuffle_epi8(local, zero);
      local = _mm256_xor_si256(local, _mm256_permute2x128_si256(firsts, firsts, 0x81));
      sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_xor_si256(local, carry), zero));
      // The block's total, byte 0 of the lower half after the fix, is both halves' firsts.
      carry = _mm256_xor_si256(carry, _mm256_xor_si256(firsts, _mm256_permute2x128_si256(firsts, firsts, 0x01)));
    }
  }
  end = i;
  std::uint64_t quarters[4];
  std::memcpy(quarters, &sums, sizeof quarters);
  run.sum += static_cast<std::uint32_t>(quarters[0] + quarters[1] + quarters[2] + quarters[3]);
  run.x = static_cast<std::uint8_t>(_mm256_cvtsi256_si32(carry));
}

#define OVK_SAVE_AVX512 1
// Byte shuffles over the whole register and carry-less products of 64-bit words.
bool haveAvx512() {
  static const bool have = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("vpclmulqdq");
  return have;
}

// Sixty-four bytes a step. A word's carry-less product with 0x0101010101010101 holds, in its
// bytes 7 to 14, the XOR of the word's bytes k..7 for k = 0..7: one product folds a word.
// The eight words' totals, gathered into one word, fold the same way into what every word
// takes from the words above it, and their product's byte 7 is the block's total.
// The byte indexes of the step's shuffles.
struct Block64Indexes {
  std::uint8_t folded[64], gathered[64], fromAbove[64], total[64];
};
constexpr Block64Indexes kBlock64Indexes = [] {
  Block64Indexes indexes{};
  for (int b = 0; b < 64; ++b) {
    // In each sixteen bytes: bytes 7..14 of the low word's product, then of the high word's
    // (the second table, index bit 6).
    indexes.folded[b] = static_cast<std::uint8_t>((b & 8 ? 64 : 0) + (b & ~15) + 7 + (b & 7));
    indexes.gathered[b] = static_cast<std::uint8_t>(b < 8 ? 8 * b : 0);
    // Word q takes the totals of words q+1..7, byte 8 + q of the product (byte 15 is zero).
    indexes.fromAbove[b] = static_cast<std::uint8_t>(8 + b / 8);
    indexes.total[b] = 7;
  }
  return indexes;
}();

template <bool PlainIn>
__attribute__((target("avx512f,avx512bw,avx512vbmi,vpclmulqdq"))) void
scrambleBlocks64(std::uint8_t* data, std::size_t& end, std::size_t stop, ChecksumRun& run) {
  std::size_t i = end; // a local: the stores through data could otherwise change it
  const std::uint8_t* cycle = maskCycle().data();
  const __m512i zero = _mm512_setzero_si512();
  const __m512i ones = _mm512_set1_epi64(0x0101010101010101ll);
  const __m512i foldedIndex = _mm512_loadu_si512(kBlock64Indexes.folded);
  const __m512i gatheredIndex = _mm512_loadu_si512(kBlock64Indexes.gathered);
  const __m512i fromAboveIndex = _mm512_loadu_si512(kBlock64Indexes.fromAbove);
  const __m512i totalIndex = _mm512_loadu_si512(kBlock64Indexes.total);
  __m512i carry = _mm512_set1_epi8(static_cast<char>(run.x));
  __m512i sums = zero;
  while (i >= stop + 64) {
    std::size_t phase;
    for (std::size_t count = blocksBeforeWrap(i, stop, 64, phase); count > 0; --count, phase -= 64) {
      i -= 64;
      const __m512i in = _mm512_loadu_si512(data + i);
      const __m512i out = _mm512_xor_si512(in, _mm512_loadu_si512(cycle + phase));
      _mm512_storeu_si512(data + i, out);
      const __m512i bytes = PlainIn ? in : out;
      const __m512i local = _mm512_permutex2var_epi8(_mm512_clmulepi64_epi128(bytes, ones, 0x00), foldedIndex,
                                                     _mm512_clmulepi64_epi128(bytes, ones, 0x01));
      const __m512i totals =
          _mm512_clmulepi64_epi128(_mm512_maskz_permutexvar_epi8(~0ull, gatheredIndex, local), ones, 0x00);
      // local ^ from above ^ carry: the running value at every byte.
      const __m512i running =
          _mm512_ternarylogic_epi64(local, _mm512_maskz_permutexvar_epi8(~0ull, fromAboveIndex, totals), carry, 0x96);
      sums = _mm512_add_epi64(sums, _mm512_sad_epu8(running, zero));
      carry = _mm512_xor_si512(carry, _mm512_maskz_permutexvar_epi8(~0ull, totalIndex, totals));
    }
  }
  end = i;
  std::uint64_t eighths[8];
  std::memcpy(eighths, &sums, sizeof eighths);
  for (std::uint64_t eighth : eighths)
    run.sum += static_cast<std::uint32_t>(eighth);
  std::memcpy(&run.x, &carry, sizeof run.x);
}
#endif

} // namespace

// A file's bytes go through the processor once.
std::uint32_t SaveLoadSystem::ScrambleWithChecksum(std::uint8_t* data, std::size_t size, bool plainIn, Blocks widest) {
  ScrambleRun run(data, size, plainIn, widest);
  run.DownTo(0);
  return run.Checksum();
}

void SaveLoadSystem::ScrambleRun::DownTo(std::size_t stop) {
  if (stop >= m_position)
    return;
  std::uint8_t* const data = m_data;
  const bool plainIn = m_plainIn;
  ChecksumRun run{m_x, m_sum};
  std::size_t i = m_position;
  const auto scalar = [&](std::size_t to) {
    while (i > to) {
      --i;
      const std::uint8_t in = data[i];
      const std::uint8_t out = in ^ static_cast<std::uint8_t>(i % 255) ^ kScrambleKey;
      run.x ^= plainIn ? in : out;
      run.sum += run.x;
      data[i] = out;
    }
  };
#if defined(__SSE2__)
  // The blocks lie at multiples of their width (the mask's table is laid out for those); the
  // bytes on either side of them go one by one.
  const auto inBlocks = [&](std::size_t width, auto blocks) {
    const std::size_t blockStop = (stop + width - 1) / width * width;
    const std::size_t blockStart = i - i % width;
    if (blockStart > blockStop) {
      scalar(blockStart);
      blocks(data, i, blockStop, run);
    }
  };
  bool wide = false;
#if defined(OVK_SAVE_AVX512)
  if (m_widest == Blocks::Avx512 && haveAvx512()) {
    inBlocks(64, plainIn ? scrambleBlocks64<true> : scrambleBlocks64<false>);
    wide = true;
  }
#endif
#if defined(OVK_SAVE_AVX2)
  if (!wide && m_widest >= Blocks::Avx2 && haveAvx2()) {
    inBlocks(32, plainIn ? scrambleBlocks32<true> : scrambleBlocks32<false>);
    wide = true;
  }
#endif
  if (!wide && m_widest != Blocks::Bytes)
    inBlocks(16, plainIn ? scrambleBlocks16<true> : scrambleBlocks16<false>);
#else
  if (m_widest != Blocks::Bytes) {
    // Without vector blocks, two passes of word-wise work beat one of single bytes.
    const auto checksumDown = [&](std::size_t at) {
      if constexpr (std::endian::native == std::endian::little)
        run.words(data, at, stop);
      run.bytes(data, at, stop);
    };
    if (plainIn)
      checksumDown(i);
    scrambleRange(data, stop, i);
    if (!plainIn)
      checksumDown(i);
    i = stop;
  }
#endif
  scalar(stop);
  m_position = stop;
  m_x = run.x;
  m_sum = run.sum;
}

std::string SaveLoadSystem::DiskPath(const std::string& path) {
  const aFileServer* server = aFileServer::getInstance();
  return file_withSlashes(server ? server->manglePath(path) : path);
}

std::string SaveLoadSystem::KeepUnreadable(const std::string& path, const char* owner, const char* what) {
  const std::string disk = DiskPath(path);
  if (!platform::isFile(disk))
    return {};
  const std::string aside = platform::moveFileAside(disk);
  if (aside.empty())
    a_log("%s: unreadable %s \"%s\" could not be moved aside", owner, what, disk.c_str());
  else
    a_log("%s: unreadable %s \"%s\" kept as \"%s\"", owner, what, disk.c_str(), aside.c_str());
  return aside;
}

std::uint32_t SaveLoadSystem::Checksum(const std::uint8_t* data, std::size_t size) {
  ChecksumRun run;
  std::size_t i = size;
  if constexpr (std::endian::native == std::endian::little) {
    run.bytes(data, i, i - i % 8);
#if defined(__SSE2__)
    run.words(data, i, i - i % 16);
    run.blocks(data, i);
#else
    run.words(data, i, 0);
#endif
  }
  run.bytes(data, i, 0);
  return run.sum;
}

void SaveLoadSystem::Scramble(std::uint8_t* data, std::size_t size) { scrambleRange(data, 0, size); }

void SaveLoadSystem::release() {
  m_keys.clear(); // the payload pointers die with the buffer's content
  // The memory is kept for the next save or load (saves recur, and fresh pages cost more to
  // fill than the bytes themselves), so it holds the largest file handled so far.
  m_buffer.clear();
  m_file.clear();
  m_recordCount = 0;
  m_overflow = false;
}

void SaveLoadSystem::BeginSave(const std::string& path, std::int32_t version) {
  m_path = path;
  release();
  m_buffer.reserve(std::max(kInitialSaveBytes, m_lastSaveBytes + m_lastSaveBytes / 8));
  SaveWriter header(m_buffer, m_maxFileBytes);
  header.writeInt32(version);
  header.writeUInt32(0); // the record count, filled in by Close
  m_mode = ModeSave;
}

void SaveLoadSystem::SaveEntity(SaveLoadEntity& entity) {
  if (m_mode == ModeLoad) {
    a_log("SaveLoadSystem: Error call to SaveEntity() in load progress!");
    return;
  }
  if (m_mode != ModeSave) {
    a_log("SaveLoadSystem: Error call to SaveEntity() without BeginSave()!");
    return;
  }
  entity.SaveChildren(*this);
  ++m_recordCount;

  // The checksum's 4 bytes must still fit after the last record.
  SaveWriter out(m_buffer, m_maxFileBytes - 4);
  out.writeString(entity.GetKey());
  const std::size_t lengthAt = out.position();
  out.writeUInt32(0);
  const std::size_t payloadStart = out.position();
  entity.SaveSelf(*this, out);
  if (out.failed()) {
    m_overflow = true;
    return;
  }
  storeUInt32(m_buffer.data() + lengthAt, static_cast<std::uint32_t>(out.position() - payloadStart));
}

bool SaveLoadSystem::Close() {
  bool written = true;
  if (m_mode == ModeSave) {
    m_saveError = platform::WriteError::None;
    if (m_overflow) {
      a_log("SaveLoadSystem: file \"%s\" is larger than %zu bytes!", m_path.c_str(), m_maxFileBytes);
      m_saveError = platform::WriteError::TooLarge;
    } else {
      storeUInt32(m_buffer.data() + 4, m_recordCount);
      const std::size_t dataBytes = m_buffer.size();
      m_buffer.resize(dataBytes + 4);
      m_lastSaveBytes = m_buffer.size();
      // Each piece is scrambled just before it is written, from the end (where the checksum
      // starts); the checksum goes last, scrambled at its positions.
      ScrambleRun run(m_buffer.data(), dataBytes, true);
      const auto ready = [&](std::size_t from, std::size_t) {
        if (from < dataBytes) {
          run.DownTo(from);
          return;
        }
        storeUInt32(m_buffer.data() + dataBytes, run.Checksum());
        for (std::size_t j = dataBytes; j < m_buffer.size(); ++j)
          m_buffer[j] ^= static_cast<std::uint8_t>(j % 255) ^ kScrambleKey;
      };
      platform::WriteError unsynced = platform::WriteError::None;
      platform::replaceFileDurably(DiskPath(m_path), m_buffer.data(), m_buffer.size(), 4, ready, &m_saveError,
                                   &unsynced);
      // The save stands whole under its name: only its folder entry may not be on the disk yet.
      if (unsynced != platform::WriteError::None)
        a_log("SaveLoadSystem: file \"%s\" saved; its folder could not be synced: %s", m_path.c_str(),
              platform::describe(unsynced));
    }
    written = m_saveError == platform::WriteError::None;
    if (!written) {
      a_log("SaveLoadSystem: file \"%s\" save failed!", m_path.c_str());
      a_log("SaveLoadSystem: file \"%s\" not saved: %s", m_path.c_str(), platform::describe(m_saveError));
    }
  }
  release();
  m_mode = ModeIdle;
  return written;
}

bool SaveLoadSystem::BeginLoad(const std::string& path, std::int32_t version) {
  m_path = path;
  release();
  m_damaged = false;
  bool valid = platform::readWholeFile(DiskPath(path), m_maxFileBytes, m_file) == platform::ReadStatus::Ok &&
               m_file.size() >= kFrameBytes;
  if (valid) {
    const std::size_t dataBytes = m_file.size() - 4;
    for (std::size_t j = dataBytes; j < m_file.size(); ++j)
      m_file[j] ^= static_cast<std::uint8_t>(j % 255) ^ kScrambleKey;
    const std::uint32_t checksum = ScrambleWithChecksum(m_file.data(), dataBytes, false);
    valid = static_cast<std::int32_t>(loadUInt32(m_file.data())) == version &&
            checksum == loadUInt32(m_file.data() + dataBytes) && indexRecords();
  }
  if (!valid) {
    release();
    // Idle, not the mode from before: a save begun earlier has lost its buffer.
    m_mode = ModeIdle;
    a_log("SaveLoadSystem: file \"%s\" load failed!", path.c_str());
    return false;
  }
  m_mode = ModeLoad;
  return true;
}

// Every record must lie wholly before the checksum, and the last one must end exactly there.
bool SaveLoadSystem::indexRecords() {
  const std::uint8_t* pos = m_file.data() + 8;
  const std::uint8_t* end = m_file.data() + m_file.size() - 4;
  const std::uint32_t count = loadUInt32(m_file.data() + 4);
  if (count > static_cast<std::size_t>(end - pos) / kMinRecordBytes)
    return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(pos, 0, static_cast<std::size_t>(end - pos)));
    if (!nul || end - (nul + 1) < 4)
      return false;
    std::string key(reinterpret_cast<const char*>(pos), static_cast<std::size_t>(nul - pos));
    const std::uint8_t* payload = nul + 5;
    const auto length = static_cast<std::int32_t>(loadUInt32(nul + 1));
    if (length < 0 || static_cast<std::size_t>(length) > static_cast<std::size_t>(end - payload))
      return false;
    m_keys.emplace(std::move(key), Record{payload, static_cast<std::size_t>(length)}); // the first keeps a key
    pos = payload + length;
  }
  return pos == end;
}

bool SaveLoadSystem::LoadEntity(SaveLoadEntity& entity) {
  if (m_mode == ModeSave) {
    a_log("SaveLoadSystem: Error call to LoadEntity() in save progress!");
    return false;
  }
  entity.LoadChildren(*this);
  auto found = m_keys.find(entity.GetKey());
  if (found == m_keys.end())
    return false;
  SaveReader payload(found->second.payload, found->second.payload + found->second.length);
  entity.LoadSelf(*this, payload);
  if (payload.failed()) {
    m_damaged = true;
    a_log("SaveLoadSystem: record \"%s\" of file \"%s\" is damaged!", entity.GetKey().c_str(), m_path.c_str());
    return false;
  }
  return true;
}

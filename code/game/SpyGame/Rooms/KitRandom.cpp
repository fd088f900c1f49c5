#include "game/SpyGame/Rooms/KitRandom.h"

#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "platform/Clock.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::size_t kWordBytes = 4;

struct RotatingSeed {
  std::array<std::uint8_t, kRotatingSeedBlockBytes> block{};
  bool filled = false;
  std::size_t offset = 0;
  std::uint32_t lastWord = 0;
};
RotatingSeed g_seed;

// Bytes that differ from run to run and from word to word: clock readings spread by a
// 64-bit mixer.
void fillFromClock(RotatingSeed& seed) {
  std::uint64_t state = platform::clock().nowNanoseconds();
  for (std::size_t i = 0; i < seed.block.size(); i += 8) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    std::memcpy(seed.block.data() + i, &z, std::min<std::size_t>(8, seed.block.size() - i));
  }
  seed.filled = true;
}

std::uint32_t wordAt(const RotatingSeed& seed, std::size_t offset) {
  const std::uint8_t* bytes = seed.block.data() + offset;
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

void SetRotatingSeedBlockForTest(const std::uint8_t* bytes) {
  g_seed = RotatingSeed{};
  if (bytes) {
    std::memcpy(g_seed.block.data(), bytes, g_seed.block.size());
    g_seed.filled = true;
  }
}

std::uint32_t GetRotatingSeedWord() {
  if (!g_seed.filled)
    fillFromClock(g_seed);
  // At most one lap of the block: a block whose every word equals the last one gives that
  // word changed instead, so two calls never return the same word.
  std::uint32_t word = g_seed.lastWord;
  for (std::size_t tries = 0; tries < kRotatingSeedBlockBytes && word == g_seed.lastWord; ++tries) {
    if (g_seed.offset + kWordBytes > kRotatingSeedBlockBytes)
      g_seed.offset = 0;
    word = wordAt(g_seed, g_seed.offset++);
  }
  if (word == g_seed.lastWord)
    word = ~word;
  g_seed.lastWord = word;
  return word;
}

int RandomWithSeed(std::uint32_t seed) {
  a_srand(seed + GetRotatingSeedWord());
  return a_rand();
}

void RandomIndices(int count, int range, std::vector<std::int16_t>& out, const std::vector<std::int16_t>* exclude) {
  out.clear();
  if (count <= 0)
    return;
  std::vector<int> usable;
  for (int index = 0; index < range; ++index) {
    if (!exclude || std::find(exclude->begin(), exclude->end(), index) == exclude->end())
      usable.push_back(index);
  }
  if (usable.empty() || (usable.size() == 1 && count > 1)) {
    a_log("RandomIndices(). No order of %d indices out of %d with %zu usable exists", count, range, usable.size());
    return;
  }

  const int perPass = static_cast<int>(usable.size());
  std::vector<int> usage(static_cast<std::size_t>(range), 0);
  std::vector<int> candidates, ownIncluded;
  int previous = -1;
  for (int i = 0; i < count; ++i) {
    const int pass = i / perPass;
    const bool ownAllowed = i % range == range - 1;
    candidates.clear();
    ownIncluded.clear();
    for (const int index : usable) {
      if (usage[index] > pass || index == previous)
        continue;
      ownIncluded.push_back(index);
      if (index != i || ownAllowed)
        candidates.push_back(index);
    }
    // Within a pass the index used last is spent, and at a pass's start every usable index
    // is free again, so with two usable indices something is always left.
    const std::vector<int>& from = candidates.empty() ? ownIncluded : candidates;
    const int index = from[static_cast<std::size_t>(a_rand()) % from.size()];
    out.push_back(static_cast<std::int16_t>(index));
    ++usage[index];
    previous = index;
  }
}

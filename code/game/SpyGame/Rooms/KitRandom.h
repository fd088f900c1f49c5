#pragma once
// The puzzle kit's random draws, all on the project's generator (a_srand/a_rand).
#include <cstddef>
#include <cstdint>
#include <vector>

// Reseeds the generator with seed + GetRotatingSeedWord() (wrapping) and returns its next
// value (0..32767).
int RandomWithSeed(std::uint32_t seed);

// A 32-bit word of a private 448-byte block filled from the clock on first use, read at a
// byte offset that moves on by one each call (wrapping); never the word the previous call
// returned.
std::uint32_t GetRotatingSeedWord();

// Tests replace the block's bytes (448 of them; null fills it from the clock again on next
// use) and rewind the offset.
void SetRotatingSeedBlockForTest(const std::uint8_t* bytes);
constexpr std::size_t kRotatingSeedBlockBytes = 448;

// Fills out with count indices from 0..range-1 drawn in a shuffled order: each pass of as
// many positions as there are usable indices (those in range and not excluded) uses each
// usable index once; no index follows itself; and no index stands at its own position,
// except at the last position of each pass of range positions (i % range == range - 1) or
// when nothing else is left for it. With no usable index, or a single one and a count above
// 1, no answer exists: that is logged and out stays empty.
void RandomIndices(int count, int range, std::vector<std::int16_t>& out,
                   const std::vector<std::int16_t>* exclude = nullptr);
